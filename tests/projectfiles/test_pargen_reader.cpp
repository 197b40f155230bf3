/*
 * Pins down how ParGen_File turns element text into flags, numbers and strings, how it loads a
 * file, and which BACnet instance number follows from its elements. Most checks fill the object
 * with Set and need no disk; only the loading test writes an XML file, into a temporary directory.
 */
#include "projectfiles/ParGenReader.h"
#include "tests/support/TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tess;

namespace {

TEST(ParGenReader, Conventions)
{
    ParGen_File pg;
    // Only the exact text "1" switches a flag on; a blank, a leading zero or the word true leaves
    // it off.
    for (const char* t : {"1", " 1", "1 ", "01", "true", "TRUE", "Y", ""}) {
        pg.Set("F", t);
        EXPECT_EQ(pg.Flag("F"), QString(t) == "1") << t;
    }
    EXPECT_FALSE(pg.Flag("Missing"));
    struct Num { const char* text; qint64 value; };
    // The fallback 9 differs from each parsed result, so a 9 means that the text was refused.
    // Leading zeros stay decimal, so "007" is 7. The 19-digit number would fit into qint64 and is
    // refused all the same.
    for (const Num n : {Num{"42", 42}, Num{"007", 7}, Num{"-1", -1}, Num{"+3", 3}, Num{"", 9}, Num{" 4", 9},
                        Num{"4 ", 9}, Num{"0x10", 9}, Num{"$10", 9}, Num{"1.5", 9}, Num{"abc", 9}, Num{"-", 9},
                        Num{"1234567890123456789", 9}}) {
        pg.Set("N", n.text);
        EXPECT_EQ(pg.Number("N", 9), n.value) << n.text;
    }
    EXPECT_EQ(pg.Number("Missing", 9), 9);
    pg.Set("E", "");
    EXPECT_EQ(pg.Text("E", "def"), "");
    EXPECT_EQ(pg.Text("Missing", "def"), "def");
}

TEST(ParGenReader, FirstNodeIsTheRootAndTheFirstElementOfANameCounts)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ParGen.xml"));
    ASSERT_TRUE(test::Write_All(path,
                                "<Other><A>first</A><A>second</A><B/><C><![CDATA[x<y]]></C><D>a &amp; b</D></Other>\n"
                                "<!--SW_VERSION = 1.000-->"));
    ParGen_File pg;
    QString error;
    ASSERT_TRUE(pg.Load(path, &error)) << error.toStdString();
    EXPECT_TRUE(pg.Exists());
    EXPECT_EQ(pg.Text("A"), "first");
    EXPECT_TRUE(pg.Has("B"));
    EXPECT_EQ(pg.Text("B", "def"), "");
    EXPECT_EQ(pg.Text("C"), "x<y");
    EXPECT_EQ(pg.Text("D"), "a & b");

    ParGen_File none;
    // A missing file counts as a successful load; Exists is what tells it apart.
    EXPECT_TRUE(none.Load(dir.filePath(QStringLiteral("nothing.xml")), &error));
    EXPECT_FALSE(none.Exists());
}

TEST(ParGenReader, BACnetDeviceInstanceOfEachSide)
{
    // A null pointer leaves that element unset, which is not the same as an empty text.
    struct Case { const char* code; const char* ip_id; const char* mstp_id; bool ip; uint32_t instance; };
    const Case cases[] = {
        {"DVQ4K09-IP-B2", "1234", "99", true, 1234},
        {"DVQ4K09-MSTP-B2", "1234", "99", false, 99},
        {nullptr, "42", "99", true, 42},                      // no product code: BACnet/IP
        {"dvq4k09-ip-b2", "42", "99", false, 99},             // the code is compared as written
        {"DVQ4K09-IP-B2", nullptr, "99", true, 1},            // the table's value for a missing element
        {"DVQ4K09-IP-B2", "abc", "99", true, 1},
        {"DVQ4K09-MSTP-B2", "1234", nullptr, false, 0},       // MS/TP falls back to 0
        {"DVQ4K09-MSTP-B2", "1234", " 7", false, 0},
        {"DVQ4K09-IP-B2", "-1", "99", true, 4294967295u},     // kept to 32 bits as the device stores it
        {"DVQ4K09-MSTP-B2", "1234", "4294967298", false, 2},
    };
    for (const Case& c : cases) {
        ParGen_File pg;
        // Gives each case at least one element, so none of them equals the empty object checked
        // after the loop, where the IP default is 0 instead of 1.
        pg.Set("Eth_Conn_Device_Name", "");
        if (c.code) pg.Set("Select_Product_Code", c.code);
        if (c.ip_id) pg.Set("BACnet_DEV_IDE", c.ip_id);
        if (c.mstp_id) pg.Set("BACnet_Ser_DEV_IDE", c.mstp_id);
        const char* what = c.ip ? (c.ip_id ? c.ip_id : "(missing)") : (c.mstp_id ? c.mstp_id : "(missing)");
        EXPECT_EQ(BACnet_IP_Selected(pg), c.ip) << what;
        // Large values wrap at 32 bits: 4294967298 - 4294967296 = 2.
        EXPECT_EQ(BACnet_Device_Instance(pg, c.ip), c.instance) << what;
    }
    ParGen_File none;
    EXPECT_TRUE(BACnet_IP_Selected(none));
    EXPECT_EQ(BACnet_Device_Instance(none, true), 0u);
    EXPECT_EQ(BACnet_Device_Instance(none, false), 0u);
}

} // namespace
