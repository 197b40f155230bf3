/*
 * Checks the 2048-byte image of bank1.bin in two ways. Whole builds run BuildDeviceFiles on a
 * temporary project and compare the file with a stored golden block. The narrower tests fill a
 * Bank1 from a ParGen_File in memory and read single fields back by byte offset. Finish() writes
 * the checksum into the last four bytes, so it has to run after the last field is stored.
 */
#include "devicefiles/Bank1.h"
#include "devicefiles/DeviceFiles.h"
#include "projectfiles/ParGenReader.h"
#include "tests/support/Recorders.h"
#include "tests/devicefiles/ProjectFixture.h"

#include <gtest/gtest.h>

using namespace tess;
using namespace tess::test;

namespace {

QString Golden(const char* name) { return Join_Path(QStringLiteral(TESS_GOLDEN_DIR), QString::fromLatin1(name)); }

// Compares with a stored golden block; TESS_WRITE_GOLDENS=1 writes it instead (then check it by hand).
void Expect_Golden(const QByteArray& bytes, const char* name)
{
    // GTEST_SKIP leaves this helper and marks the test as skipped, so a run that writes goldens
    // does not look like one that compared them.
    if (qEnvironmentVariable("TESS_WRITE_GOLDENS") == QLatin1String("1")) {
        ASSERT_TRUE(Write_All(Golden(name), bytes));
        GTEST_SKIP() << "golden written: " << name;
    }
    const QByteArray golden = Read_All(Golden(name));
    ASSERT_EQ(golden.size(), 2048) << name;
    for (int i = 0; i < 2048; ++i)
        ASSERT_EQ(uint8_t(bytes[i]), uint8_t(golden[i])) << name << " differs at offset " << i;
}

// Values for both BACnet sides are present and differ, such as the instances 99 and 123456, while
// the product code selects MSTP. A mix-up of the two sides would therefore change the image.
const Elements kMstpProject = {
    {"Select_Product_Code", "DVQ4K09-MSTP-B2"},
    {"Ethernet_Interfaces_Configuration", "Single Ethernet Interface"},
    {"MQTT_Broker_Port", "1883"},
    {"NTP_Server_URL", "pool.ntp.org"},
    {"Eth_Conn_Device_Name", "field-dev"},
    {"Eth_Conn_DHCP_Cable", "1"},
    {"Eth_Conn_DHCP_WiFi", "0"},
    {"Eth_Conn_Enable_DNS", "0"},
    {"Eth_Conn_Primary_DNS1", "1"}, {"Eth_Conn_Primary_DNS2", "1"},
    {"Eth_Conn_Primary_DNS3", "1"}, {"Eth_Conn_Primary_DNS4", "1"},
    {"BACnet_IP1", "10"}, {"BACnet_IP2", "0"}, {"BACnet_IP3", "0"}, {"BACnet_IP4", "9"},
    {"BACnet_EN_GAT", "1"},
    {"BACnet_PORT", "47809"},
    {"BACnet_NAME_STA", "ipname"},
    {"BACnet_DEV_IDE", "99"},
    {"BACnet_Ser_Baudrate", "5"},
    {"BACnet_Ser_Parity", "1"},
    {"BACnet_Ser_ID", "17"},
    {"BACnet_Ser_NAME_STA", "mstpdev"},
    {"BACnet_Ser_Max_Master", "127"},
    {"BACnet_Ser_Max_Info_Frames", "3"},
    {"BACnet_Ser_DEV_IDE", "123456"},
    {"BACnet_Ser_Network", "2001"},
    {"BACnet_Desc_Chars_Limit", "1"},
};

} // namespace

// 2899 is the 2891 of the reset values, which the checksum test below confirms, plus 8 from the
// bytes 00 00 08 00 of 0x80000. The sum fits in 16 bits, so reading the two low bytes of the field
// is enough.
TEST(Bank1, EmptyProjectGolden)
{
    Scoped_Recorders rec;
    Temp_Project p(9);
    ASSERT_TRUE(BuildDeviceFiles(p.state));
    const QByteArray bank = p.Bin_Bytes("bank1.bin");
    ASSERT_EQ(bank.size(), 2048);
    // Reset values, 0x80000 at 248, no version text; the checksum is the byte sum counted by hand.
    EXPECT_EQ(uint32_t(uint8_t(bank[2044])) | uint32_t(uint8_t(bank[2045])) << 8, 2899u);
    Expect_Golden(bank, "bank1_empty_model9.bin");
}

TEST(Bank1, MstpProjectGolden)
{
    Scoped_Recorders rec;
    Temp_Project p(9);
    p.Write_ParGen(kMstpProject);
    ASSERT_TRUE(BuildDeviceFiles(p.state));
    Expect_Golden(p.Bin_Bytes("bank1.bin"), "bank1_mstp_model9.bin");
}

TEST(Bank1, ChecksumCoversBytesBeforeItAndIsStoredLast)
{
    Bank1 b;
    EXPECT_EQ(b.Checksum(), 2891u);  // reset values only
    for (int i = 0; i < 2044; ++i) b.Set_U8(i, 0xFF);
    b.Set_U32(2044, 0xFFFFFFFF);     // the old checksum field itself is not summed
    b.Finish();
    // 2044 * 255 = 521220; summing the four 0xFF bytes of the field as well would give 1020 more.
    EXPECT_EQ(b.U32(2044), 2044u * 255u);
    // A field stored after the fill (a table count) must be in the sum.
    b.Init();
    // 1 to 19 add up to 190, and each value fits in one byte, so each adds exactly itself to the
    // byte sum. The distinct values also show that the scan order is not the offset order: the 2nd
    // counter is not at 320, the 13th is.
    b.Store_BACnet_Counters({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19});
    b.Finish();
    EXPECT_EQ(b.U32(2044), 2891u + 190u);
    EXPECT_EQ(b.U32(312), 1u);   // ANALOG INPUT
    EXPECT_EQ(b.U32(320), 13u);  // ANALOG VALUE, scanned 13th
    EXPECT_EQ(b.U32(332), 14u);  // BINARY VALUE
    EXPECT_EQ(b.U32(380), 18u);  // ACCUMULATOR
    EXPECT_EQ(b.U32(1792), 19u); // OCTET STRING
}

TEST(Bank1, MstpBaudRateAndParity)
{
    struct Case { const char* baud; uint32_t rate; const char* parity; uint8_t code; };
    // The baud text is an index from 0 to 5. A number outside that range gives 9600, but a missing
    // or unreadable text gives 57600, and the leading blank makes " 5" unreadable. Parity texts 1
    // and 2 become codes 2 and 1; a missing or unknown one gives 0. Both settings are stored at
    // two offsets that must agree.
    const Case cases[] = {
        {"0", 9600, "0", 0},      {"1", 19200, "1", 2},   {"2", 38400, "2", 1},
        {"3", 57600, nullptr, 0}, {"4", 76800, "x", 0},   {"5", 115200, "", 0},
        {"9", 9600, "0", 0},      {"-1", 9600, "0", 0},   {nullptr, 57600, "0", 0},
        {"abc", 57600, "0", 0},   {" 5", 57600, "0", 0},
    };
    for (const Case& c : cases) {
        ParGen_File pg;
        pg.Set("Select_Product_Code", "DVQ4K09-MSTP-B2");
        if (c.baud) pg.Set("BACnet_Ser_Baudrate", c.baud);
        if (c.parity) pg.Set("BACnet_Ser_Parity", c.parity);
        Bank1 b;
        Fill_Bank1(pg, 9, b);
        EXPECT_EQ(b.U32(412), c.rate) << (c.baud ? c.baud : "(missing)");
        EXPECT_EQ(b.U32(400), c.rate) << (c.baud ? c.baud : "(missing)");
        EXPECT_EQ(b.U8(427), c.code) << (c.parity ? c.parity : "(missing)");
        EXPECT_EQ(b.U8(424), c.code) << (c.parity ? c.parity : "(missing)");
    }
}

TEST(Bank1, BACnetTypeSelectsTheSide)
{
    struct Case { const char* code; bool ip_side; };
    // The IP side needs the upper-case code. A missing code also means IP, whereas an empty one
    // means MSTP.
    for (const Case c : {Case{"DVQ4K09-IP-B2", true}, Case{"DVQ4K09-MSTP-R71-B2", false}, Case{"", false},
                         Case{nullptr, true}, Case{"dvq4k09-ip-b2", false}}) {
        ParGen_File pg;
        // Without this element the missing-code case would pass an empty ParGen_File, which leaves
        // the block at its reset values.
        pg.Set("Eth_Conn_Device_Name", "");
        if (c.code) pg.Set("Select_Product_Code", c.code);
        Bank1 b;
        Fill_Bank1(pg, 9, b);
        EXPECT_EQ(b.U16(58), c.ip_side ? 47808 : 0) << (c.code ? c.code : "(missing)");
        EXPECT_EQ(b.U32(412), c.ip_side ? 0u : 57600u) << (c.code ? c.code : "(missing)");
    }
}

// The EDE export describes the device by the same rule, so the stored instance must be that rule's.
TEST(Bank1, DeviceInstanceIsTheSharedRule)
{
    for (const char* code : {"DVQ4K09-IP-B2", "DVQ4K09-MSTP-B2"}) {
        // 4294967298 is 2^32 + 2 and does not fit in 32 bits. The expected value comes from
        // BACnet_Device_Instance itself, so the test pins the agreement of the two and not the
        // number.
        for (const char* id : std::initializer_list<const char*>{"1234", "abc", "-1", "4294967298", "", nullptr}) {
            ParGen_File pg;
            pg.Set("Select_Product_Code", code);
            if (id) {
                pg.Set("BACnet_DEV_IDE", id);
                pg.Set("BACnet_Ser_DEV_IDE", id);
            }
            const bool ip = BACnet_IP_Selected(pg);
            Bank1 b;
            Fill_Bank1(pg, 9, b);
            EXPECT_EQ(b.U32(ip ? 308 : 300), BACnet_Device_Instance(pg, ip)) << code << " " << (id ? id : "(missing)");
            EXPECT_EQ(b.U32(ip ? 300 : 308), 0u) << code;
        }
    }
}

TEST(Bank1, ReadsNothingWithoutParGenAndKeepsTheOption)
{
    ParGen_File none;
    Bank1 b;
    // Set beforehand so that a fill which returns early without clearing the option is noticed.
    b.BACnet_Long_Desc = true;
    Fill_Bank1(none, 9, b);
    EXPECT_FALSE(b.BACnet_Long_Desc);
    EXPECT_EQ(b.Bytes(), Bank1().Bytes());

    ParGen_File pg;
    pg.Set("BACnet_Desc_Chars_Limit", "1");
    Fill_Bank1(pg, 9, b);
    EXPECT_TRUE(b.BACnet_Long_Desc);
    // The same ParGen switches the option on for model 9 but not for model 7.
    Fill_Bank1(pg, 7, b);
    EXPECT_FALSE(b.BACnet_Long_Desc);
    // The version text is the configurator's for every known model, empty for an unknown number.
    Fill_Bank1(pg, 200, b);
    EXPECT_EQ(b.Bytes().mid(1644, 8), QByteArray(8, '\0'));
}
