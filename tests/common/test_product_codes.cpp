/*
 * Checks the list of order codes per model, the options read back from a code and the lookup of a
 * code's position. Positions matter as much as the texts, since the lookup returns an index into
 * the same list.
 */
#include "common/ProductCodes.h"
#include <gtest/gtest.h>

using namespace tess;

TEST(ProductCodes, Model9ListAndOptions)
{
    const QStringList codes = Product_Codes(9);
    // An assertion that ends the test, because the loop below indexes ten entries.
    ASSERT_EQ(codes.size(), 10);
    // Entries 0 to 4 are the IP codes and 5 to 9 the MSTP codes, with the same five option sets in
    // the same order.
    const char* expected[] = {"DVQ4K09-IP-B2", "DVQ4K09-IP-R71-B2", "DVQ4K09-IP-R71-E-B2", "DVQ4K09-IP-R71-VPN-B2",
                              "DVQ4K09-IP-R71-E-VPN-B2", "DVQ4K09-MSTP-B2", "DVQ4K09-MSTP-R71-B2",
                              "DVQ4K09-MSTP-R71-E-B2", "DVQ4K09-MSTP-R71-VPN-B2", "DVQ4K09-MSTP-R71-E-VPN-B2"};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(codes[i], QString(expected[i]));
    auto o = Options_Of_Code(codes[9]);
    EXPECT_TRUE(o.R71 && o.ESim && o.VPN);
    EXPECT_FALSE(Is_BACnet_IP_Code(codes[9]));
    o = Options_Of_Code(codes[0]);
    EXPECT_FALSE(o.R71 || o.ESim || o.VPN);
    EXPECT_TRUE(Is_BACnet_IP_Code(codes[0]));
    o = Options_Of_Code("  dvq4k09-ip-r71-vpn-b2 ");
    EXPECT_TRUE(o.R71 && !o.ESim && o.VPN);
    // Case is ignored: the MSTP block starts at 5 and this option set is third in it, so 5 + 2 =
    // 7.
    EXPECT_EQ(Product_Code_Index(9, "dvq4k09-mstp-r71-e-b2"), 7);
    // An unknown code gives 0, which is also the index of the first code, so the result alone
    // cannot tell them apart.
    EXPECT_EQ(Product_Code_Index(9, "nonsense"), 0);
}

TEST(ProductCodes, ListSizesPerModel)
{
    struct Case { int model; int count; const char* first; };
    const Case cases[] = {
        {0, 0, ""}, {8, 0, ""}, {27, 0, ""}, {7, 5, "DVQ4K07-B2"}, {100, 10, "DVQ4M04-2-B2"},
        {103, 5, "DVQ4M10-B2"}, {106, 10, "DVQ4M16-IP-B2"}, {117, 10, "DVQ4M41-2-B2"}, {131, 5, "DVQ4M69-B2"},
    };
    for (const auto& c : cases) {
        const QStringList codes = Product_Codes(c.model);
        EXPECT_EQ(codes.size(), c.count) << c.model;
        // Guards codes[0] for models with an empty list.
        if (c.count) { EXPECT_EQ(codes[0], QString(c.first)) << c.model; }
    }
    EXPECT_EQ(Product_Codes(117)[5], QString("DVQ4M41-5-B2"));
    auto o = Options_Of_Code("");
    EXPECT_FALSE(o.R71 || o.ESim || o.VPN);
}
