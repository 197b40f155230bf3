/*
 * Checks the tables stored in bank2.bin, a BACnet object table for model 9 and a Modbus request
 * table for model 103. XML text built by the row helpers is parsed, filled into a cleared table
 * and serialised, and the image is then compared byte by byte with hex written out by hand. Other
 * tests cover the capacity limits and the exact error texts. The build tests go through
 * BuildDeviceFiles to show that the entry counts reach bank1.bin and that a table error leaves
 * both banks unwritten.
 */
#include "devicefiles/Bank1.h"
#include "devicefiles/Bank2Tables.h"
#include "devicefiles/DeviceFiles.h"
#include "tests/support/Recorders.h"
#include "tests/devicefiles/ProjectFixture.h"

#include <gtest/gtest.h>

using namespace tess;
using namespace tess::test;

namespace {

using Attrs = std::vector<std::pair<const char*, const char*>>;

// Attributes come out in the given order and values are not escaped, so they must not contain
// quotes, & or <. Leaving a pair out is how a test makes a missing attribute.
QByteArray Row(const Attrs& attrs)
{
    QByteArray out = "<row";
    for (const auto& [name, value] : attrs) out += QByteArray(" ") + name + "=\"" + value + "\"";
    return out + "/>";
}

QByteArray BACnet_Row(const char* type, const char* unit, const char* pos, const char* bit, const char* len,
                      const char* mnemonic)
{
    return Row({{"Data_Type", type}, {"Eng_Unit", unit}, {"Position", pos}, {"Bit", bit}, {"Length", len},
                {"Swap", "N"}, {"SwapWord", "N"}, {"Mnemonic", mnemonic}});
}

// The comment stands after the root element because the fill helpers take the document's first
// child as the root.
QByteArray BACnet_Xml(const QByteArray& read_rows, const QByteArray& write_rows)
{
    return "<BACnet_to_Modbus><BACnet_in_Read>" + read_rows + "</BACnet_in_Read><BACnet_in_Write>" + write_rows +
           "</BACnet_in_Write></BACnet_to_Modbus><!--SW_VERSION = 1.000-->";
}

QByteArray Modbus_Xml(const QByteArray& read_rows, const QByteArray& write_rows)
{
    return "<PROFINET_Master_to_Modbus_TCP_Master><Modbus_Read>" + read_rows + "</Modbus_Read><Modbus_Write>" +
           write_rows + "</Modbus_Write></PROFINET_Master_to_Modbus_TCP_Master>";
}

// A valid request with small values. Tests alter it by replacing exact text such as NPoint="1"
// with its trailing blank, so a changed default or spacing here would make those replacements do
// nothing.
QByteArray Modbus_Read_Row(const char* enable = "Y")
{
    return Row({{"Enable", enable}, {"IP_Address", "1.2.3.4"}, {"Port", "502"}, {"Slave_ID", "1"},
                {"Type", "Holding Register"}, {"Address", "0"}, {"NPoint", "1"}, {"PollTime", "1"},
                {"MaxError", "0"}, {"Position", "0"}, {"Bit", "0"}, {"Swap", "N"}, {"SwapWord", "N"},
                {"Index_Topic", "-1"}, {"Mnemonic", ""}});
}

QByteArray Modbus_Write_Row(const char* enable = "Y")
{
    return Row({{"Enable", enable}, {"IP_Address", "1.2.3.4"}, {"Port", "502"}, {"Slave_ID", "1"},
                {"Type", "Holding Register"}, {"Address", "0"}, {"NPoint", "1"}, {"PollTime", "0"},
                {"OnChange", "N"}, {"OnCMD", "N"}, {"MaxError", "0"}, {"Position", "0"}, {"Bit", ""},
                {"Swap", "N"}, {"SwapWord", "N"}, {"Mnemonic", ""}});
}

QByteArray Repeat(const QByteArray& row, int n)
{
    QByteArray out;
    for (int i = 0; i < n; ++i) out += row;
    return out;
}

// Turns spaced hex into bytes. The qualified tess::test::Hex is a different function, applied to
// both sides of a comparison.
QByteArray Hex(const char* spaced) { return QByteArray::fromHex(QByteArray(spaced).replace(' ', "")); }

// Lets a test show that nothing was written outside the ranges it compares: the count for the
// whole image must equal the sum of the counts for those ranges.
int Nonzero_Bytes(const QByteArray& b)
{
    int n = 0;
    for (char c : b) n += c != 0;
    return n;
}

// The entries and the counters are cleared by separate calls, and both are needed before a fill.
// The base address goes in because entries hold absolute description addresses. Parsing is checked
// with EXPECT because ASSERT cannot be used in a function that returns a value.
bool Fill_BACnet(const QByteArray& xml, bool long_desc, BACnet_Table& table, QString* error)
{
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_buffer(xml.constData(), size_t(xml.size())));
    Clear_BACnet_Table(table);
    Clear_BACnet_Counters(table);
    return Fill_BACnet_Table(table, doc.first_child(), long_desc, kBank2_Base_Address, error);
}

bool Fill_Modbus(const QByteArray& xml, Modbus_Table& table, QString* error)
{
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_buffer(xml.constData(), size_t(xml.size())));
    Clear_Modbus_Table(table);
    return Fill_Modbus_Table(table, doc.first_child(), error);
}

} // namespace

// Entries are grouped by type in scan order, not file order. The stored row number still runs
// through both sections and counts the ignored row 4, so the first write row is 5. In each 16-byte
// entry follow position, unit, length, flags, description address, row number, bit and a zero
// byte, low byte first. An empty length becomes 1 for the binary types.
TEST(BACnetTable, EntriesInScanOrderWithDescriptions)
{
    const QByteArray xml = BACnet_Xml(
        BACnet_Row("Binary Value", "95", "5", "3", "", "Door") +
        BACnet_Row("Analog Input", "62", "10", "", "4", "Temp") +
        Row({{"Data_Type", "analog input"}, {"Eng_Unit", "98"}, {"Position", "20"}, {"Bit", ""}, {"Length", "2"},
             {"Swap", "Y"}, {"SwapWord", "Y"}, {"Mnemonic", ""}}) +
        BACnet_Row("Not A Type", "1", "0", "", "1", "ignored"),
        Row({{"Data_Type", "Analog Value"}, {"Eng_Unit", "98"}, {"Position", "0"}, {"Bit", ""}, {"Length", "4"},
             {"Mnemonic", "ABCDEFGHIJKLMNOPQRST"}}) +
        Row({{"Data_Type", "Binary Out"}, {"Eng_Unit", "95"}, {"Position", "7"}, {"Bit", ""}, {"Length", ""},
             {"Swap", "Y"}, {"SwapWord", "y"}, {"Mnemonic", "Fan"}}));
    BACnet_Table table;
    QString error;
    ASSERT_TRUE(Fill_BACnet(xml, false, table, &error)) << error.toStdString();
    // The flags byte has 1 for a write row, 2 for Swap and 4 for SwapWord. Binary Out has 3
    // because its lower-case "y" in SwapWord does not count. Descriptions start at 0x87FF1: "Temp"
    // and its end byte take 5, so "Fan" is at 0x87FF6 and the next at 0x87FFA. The 20-letter text
    // is cut to 16 and takes 17 bytes, which puts "Door" at 0x8800B. An empty description points
    // at the zero byte at 0x87FF0.
    const QByteArray image = Serialize_BACnet_Table(table);
    ASSERT_EQ(image.size(), 0x10800);
    // Analog Input (read 2, read 3), Binary Out (write 2 = row 6), Analog Value (write 1 = row 5), Binary Value.
    EXPECT_EQ(tess::test::Hex(image.left(80)), tess::test::Hex(Hex(
        "0a000000 3e00 04 00 f17f0800 0200 00 00"
        "14000000 6200 02 06 f07f0800 0300 00 00"
        "07000000 5f00 01 03 f67f0800 0600 00 00"
        "00000000 6200 04 01 fa7f0800 0500 00 00"
        "05000000 5f00 01 00 0b800800 0100 03 00")));
    EXPECT_EQ(tess::test::Hex(image.mid(0x7FF0, 32)), tess::test::Hex(Hex(
        "00 54656d70 00 46616e 00 4142434445464748494a4b4c4d4e4f50 00 446f6f72 00")));
    EXPECT_EQ(Nonzero_Bytes(image), Nonzero_Bytes(image.left(80)) + Nonzero_Bytes(image.mid(0x7FF0, 32)));

    // Comparing whole blocks shows that the other counters stayed at zero. Finish() is called on
    // neither block, so the checksum plays no part.
    Bank1 block;
    block.Store_BACnet_Counters(table.Counters);
    Bank1 expected;
    expected.Set_U32(312, 2);
    expected.Set_U32(328, 1);
    expected.Set_U32(320, 1);
    expected.Set_U32(332, 1);
    EXPECT_EQ(block.Bytes(), expected.Bytes());
}

TEST(BACnetTable, DataTypeWithoutRegardToCase)
{
    struct Case { const char* type; int index; };  // index in kBACnet_Type_Names, -1: not a type
    // An unknown type is no error: the fill succeeds and counts nothing. The name must match in
    // full, so a trailing blank or a mere beginning fails. U+017F, the long s, matches "s" only
    // when case is folded by Unicode rules.
    const Case cases[] = {
        {"analog input", 0}, {"BINARY out", 3}, {"Octet String", 18}, {"Analog Input ", -1}, {"Analog", -1},
        {"Po\u017Fitive Integer Value", 6}, {"Characterstring Value of a long name", -1}, {"", -1},
    };
    for (const Case& c : cases) {
        BACnet_Table table;
        QString error;
        ASSERT_TRUE(Fill_BACnet(BACnet_Xml(BACnet_Row(c.type, "1", "0", "", "4", ""), ""), false, table, &error))
            << error.toStdString();
        for (int t = 0; t < kBACnet_Type_Count; ++t)
            EXPECT_EQ(table.Counters[size_t(t)], t == c.index ? 1u : 0u) << c.type << " " << kBACnet_Type_Names[size_t(t)];
    }
}

TEST(BACnetTable, LongDescriptionsMoveTheStringArea)
{
    // The option allows 32 characters and 1023 entries, so the string area moves to 1023 * 16 =
    // 0x3FF0. This 40-character text is cut after "012345".
    const QByteArray xml = BACnet_Xml(BACnet_Row("Accumulator", "0", "1", "", "4", "abcdefghijklmnopqrstuvwxyz0123456789ABCD"), "");
    BACnet_Table table;
    ASSERT_TRUE(Fill_BACnet(xml, true, table, nullptr));
    const QByteArray image = Serialize_BACnet_Table(table);
    ASSERT_EQ(image.size(), 0x10800);
    EXPECT_EQ(tess::test::Hex(image.left(16)), tess::test::Hex(Hex("01000000 0000 04 00 f13f0800 0100 00 00")));
    // The length 35 is given because the text begins with a zero byte, at which a plain C string
    // would end.
    EXPECT_EQ(image.mid(0x3FF0, 35), QByteArray("\0abcdefghijklmnopqrstuvwxyz012345\0\0", 35));
    EXPECT_EQ(Nonzero_Bytes(image), Nonzero_Bytes(image.left(16)) + 32);
    EXPECT_EQ(table.Counters[17], 1u);
}

TEST(BACnetTable, CapacityOfBothOptions)
{
    struct Case { bool long_desc; int reads; int writes; bool fits; };
    // The limit applies to both sections together: 1000 + 24 is one too many for 1023, and 1024 +
    // 1023 is exactly 2047.
    for (const Case c : {Case{true, 1023, 0, true}, Case{true, 1000, 24, false}, Case{false, 1024, 1023, true},
                         Case{false, 1024, 1024, false}}) {
        // At 36 characters the description is longer than either option allows, so each string
        // takes its full width, the worst case for the area.
        const QByteArray row = BACnet_Row("Analog Value", "0", "0", "", "4", "abcdefghijklmnopqrstuvwxyz0123456789");
        BACnet_Table table;
        QString error;
        EXPECT_EQ(Fill_BACnet(BACnet_Xml(Repeat(row, c.reads), Repeat(row, c.writes)), c.long_desc, table, &error), c.fits)
            << c.reads << "+" << c.writes;
        if (c.fits) {
            const QByteArray image = Serialize_BACnet_Table(table);
            // With short descriptions the last one starts at offset 2047 * 16 + 1 + 17 * 2046 =
            // 67535 and ends before 67552, inside the 67584 bytes of the image. With long ones it
            // ends before 50128.
            const int capacity = c.long_desc ? 1023 : 2047;
            EXPECT_EQ(image.size(), 0x10800);
            EXPECT_EQ(table.Entries.size(), size_t(capacity));
            // The last description ends inside the string area.
            EXPECT_EQ(table.Entries.back().Desc_Address,
                      0x80000u + 16u * capacity + 1u + (c.long_desc ? 33u : 17u) * (capacity - 1));
        } else {
            EXPECT_EQ(error, QStringLiteral("BACnet_Slave.xml: too many objects, the table holds at most %1")
                                 .arg(c.long_desc ? 1023 : 2047));
        }
    }
}

TEST(BACnetTable, ReadErrorsNameTheRow)
{
    struct Case { QByteArray xml; const char* text; };
    // Rows in messages are counted from 1 within their section, unlike the row number stored in an
    // entry. A missing Data_Type is an error although an unknown one is skipped, and an empty
    // Length is refused for an analog type. An empty section is accepted, a missing one is not.
    const Case cases[] = {
        {BACnet_Xml(Row({{"Data_Type", "Analog Input"}, {"Eng_Unit", "1"}, {"Bit", ""}, {"Length", "4"}, {"Mnemonic", ""}}), ""),
         "BACnet_Slave.xml, BACnet_in_Read row 1: attribute \"Position\" is missing"},
        {BACnet_Xml("", BACnet_Row("Analog Out", "1", "0", "", "4", "") + BACnet_Row("Analog Out", "abc", "0", "", "4", "")),
         "BACnet_Slave.xml, BACnet_in_Write row 2: attribute \"Eng_Unit\" is not a number: \"abc\""},
        {BACnet_Xml(BACnet_Row("Analog Input", "1", "0", "", "", ""), ""),
         "BACnet_Slave.xml, BACnet_in_Read row 1: attribute \"Length\" is not a number: \"\""},
        {BACnet_Xml(Row({{"Eng_Unit", "1"}}), ""), "BACnet_Slave.xml, BACnet_in_Read row 1: attribute \"Data_Type\" is missing"},
        {"<BACnet_to_Modbus><BACnet_in_Read/></BACnet_to_Modbus>", "BACnet_Slave.xml: section BACnet_in_Write is missing"},
    };
    for (const Case& c : cases) {
        BACnet_Table table;
        QString error;
        EXPECT_FALSE(Fill_BACnet(c.xml, false, table, &error)) << c.text;
        EXPECT_EQ(error.toStdString(), c.text);
    }
}

// The disabled row has a bad address and lacks most attributes, yet causes no error, so Enable is
// looked at before the rest. " y " counts as enabled, an empty Port becomes 502, and empty
// PollTime and MaxError become 0. Write rows have no Index_Topic and store 0 there, while a read
// row with -1 stores ffff.
TEST(ModbusTable, EnabledRowsWithFunctionCodesAndAddresses)
{
    const QByteArray xml = Modbus_Xml(
        Row({{"Enable", "Y"}, {"IP_Address", "192.168.1.20"}, {"Port", "502"}, {"Slave_ID", "1"},
             {"Type", "Holding Register"}, {"Address", "100"}, {"NPoint", "10"}, {"PollTime", "1000"},
             {"MaxError", "3"}, {"Position", "0"}, {"Bit", ""}, {"Swap", "Y"}, {"SwapWord", "y"},
             {"Index_Topic", "-1"}, {"Mnemonic", ""}}) +
        Row({{"Enable", "N"}, {"IP_Address", "bad"}, {"Mnemonic", ""}}) +
        Row({{"Enable", " y "}, {"IP_Address", " 10 . 0 .0. 7"}, {"Port", ""}, {"Slave_ID", "247"},
             {"Type", "COIL STATUS"}, {"Address", "0"}, {"NPoint", "9"}, {"PollTime", "50"}, {"MaxError", "0"},
             {"Position", "1499"}, {"Bit", "3"}, {"Swap", "y"}, {"SwapWord", "N"}, {"Index_Topic", "2"},
             {"Mnemonic", ""}}) +
        Row({{"Enable", "Y"}, {"IP_Address", "1.2.3.4"}, {"Port", "502"}, {"Slave_ID", "1"},
             {"Type", "Input Register"}, {"Address", "0"}, {"NPoint", "200"}, {"PollTime", "1"}, {"MaxError", "0"},
             {"Position", "0"}, {"Bit", "0"}, {"Swap", "N"}, {"SwapWord", "N"}, {"Index_Topic", "-1"},
             {"Mnemonic", ""}}),
        Row({{"Enable", "Y"}, {"IP_Address", "192.168.1.21"}, {"Port", "1502"}, {"Slave_ID", "2"},
             {"Type", "Holding Register"}, {"Address", "40"}, {"NPoint", "1"}, {"PollTime", ""}, {"OnChange", "Y"},
             {"OnCMD", "y"}, {"MaxError", ""}, {"Position", "8"}, {"Bit", ""}, {"Swap", "y"}, {"SwapWord", ""},
             {"Mnemonic", ""}}) +
        Row({{"Enable", "Y"}, {"IP_Address", "1.2.3.4"}, {"Port", "502"}, {"Slave_ID", "3"},
             {"Type", "Holding Register"}, {"Address", "0"}, {"NPoint", "10"}, {"PollTime", "100"},
             {"OnChange", "N"}, {"OnCMD", "N"}, {"MaxError", "5"}, {"Position", "0"}, {"Bit", "0"}, {"Swap", "N"},
             {"SwapWord", "Y"}, {"Mnemonic", ""}}) +
        Row({{"Enable", "Y"}, {"IP_Address", "1.2.3.4"}, {"Port", "502"}, {"Slave_ID", "3"}, {"Type", "Coil Status"},
             {"Address", "7"}, {"NPoint", "1"}, {"PollTime", "0"}, {"OnChange", ""}, {"OnCMD", ""},
             {"MaxError", "0"}, {"Position", "2"}, {"Bit", "5"}, {"Swap", ""}, {"SwapWord", ""}, {"Mnemonic", ""}}) +
        Row({{"Enable", "Y"}, {"IP_Address", "1.2.3.4"}, {"Port", "502"}, {"Slave_ID", "3"}, {"Type", "Coil Status"},
             {"Address", "7"}, {"NPoint", "20"}, {"PollTime", "0"}, {"OnChange", ""}, {"OnCMD", ""},
             {"MaxError", "0"}, {"Position", "2"}, {"Bit", "5"}, {"Swap", ""}, {"SwapWord", ""}, {"Mnemonic", ""}}));
    Modbus_Table table;
    QString error;
    ASSERT_TRUE(Fill_Modbus(xml, table, &error)) << error.toStdString();
    EXPECT_EQ(Modbus_Entry_Count(table), 7u);
    const QByteArray image = Serialize_Modbus_Table(table);
    ASSERT_EQ(image.size(), 0x8000);
    EXPECT_EQ(tess::test::Hex(image.left(7 * 32)), tess::test::Hex(Hex(
        // pos  bit  poll     id fc addr npt  port ip       index 0    maxerr   0  0  db fl
        "0000 0000 e8030000 01 03 6400 0a00 f601 1401a8c0 ffff 0000 03000000 00 00 14 0c"
        "db05 0300 32000000 f7 01 0000 0900 f601 0700000a 0200 0000 00000000 00 00 02 00"
        "0000 0000 01000000 01 04 0000 c800 f601 04030201 ffff 0000 00000000 00 00 90 00"
        "0800 0000 00000000 02 06 2800 0100 de05 1501a8c0 0000 0000 00000000 00 00 02 15"
        "0000 0000 64000000 03 10 0000 0a00 f601 04030201 0000 0000 05000000 00 00 14 08"
        "0200 0500 00000000 03 05 0700 0100 f601 04030201 0000 0000 00000000 00 00 01 00"
        "0200 0500 00000000 03 0f 0700 1400 f601 04030201 0000 0000 00000000 00 00 03 00")));
    EXPECT_EQ(Nonzero_Bytes(image), Nonzero_Bytes(image.left(7 * 32)));
}

TEST(ModbusTable, CapacityAndRowsWithoutEnable)
{
    Modbus_Table table;
    QString error;
    // Disabled rows take no entry; 1024 enabled rows fill the table.
    ASSERT_TRUE(Fill_Modbus(Modbus_Xml(Repeat(Modbus_Read_Row(), 512) + Repeat(Modbus_Read_Row("N"), 10),
                                       Repeat(Modbus_Write_Row(), 512)), table, &error));
    EXPECT_EQ(Modbus_Entry_Count(table), 1024u);
    // Each entry has 32 bytes with the data byte count second to last. One register gives 2, which
    // proves that the 1024th entry was really filled.
    EXPECT_EQ(Serialize_Modbus_Table(table).at(0x8000 - 2), char(2));  // data bytes of the last entry

    EXPECT_FALSE(Fill_Modbus(Modbus_Xml(Repeat(Modbus_Read_Row(), 513), Repeat(Modbus_Write_Row(), 512)), table, &error));
    EXPECT_EQ(error, "ModbusTCPM_SetAccess.xml: too many enabled requests, the table holds at most 1024");

    // A row whose Enable cannot be read is taken.
    QByteArray no_enable = Modbus_Write_Row();
    // The blank goes with the attribute, and the replaced text has to match the row helper
    // exactly, or the row would simply stay enabled.
    no_enable.replace("Enable=\"Y\" ", "");
    ASSERT_TRUE(Fill_Modbus(Modbus_Xml("", no_enable), table, &error));
    EXPECT_EQ(Modbus_Entry_Count(table), 1u);
}

TEST(ModbusTable, ReadErrorsNameTheRow)
{
    // Each row differs from a valid one in a single attribute. Replacing Address="0" leaves
    // IP_Address alone because its value differs, and Swap="N" does not match inside SwapWord="N".
    // A missing Swap is an error here, although an empty one passes and the BACnet table does
    // without it.
    QByteArray no_npoint = Modbus_Read_Row();
    no_npoint.replace("NPoint=\"1\" ", "");
    QByteArray bad_address = Modbus_Write_Row();
    bad_address.replace("Address=\"0\"", "Address=\"x1\"");
    QByteArray short_ip = Modbus_Read_Row();
    short_ip.replace("1.2.3.4", "1.2.3");
    QByteArray long_ip = Modbus_Write_Row();
    long_ip.replace("1.2.3.4", "1.2.3.4.5");
    QByteArray no_swap = Modbus_Read_Row();
    no_swap.replace("Swap=\"N\" ", "");
    struct Case { QByteArray xml; const char* text; };
    const Case cases[] = {
        {Modbus_Xml(Modbus_Read_Row() + no_npoint, ""), "ModbusTCPM_SetAccess.xml, Modbus_Read row 2: attribute \"NPoint\" is missing"},
        {Modbus_Xml("", bad_address), "ModbusTCPM_SetAccess.xml, Modbus_Write row 1: attribute \"Address\" is not a number: \"x1\""},
        {Modbus_Xml(short_ip, ""), "ModbusTCPM_SetAccess.xml, Modbus_Read row 1: attribute \"IP_Address\" is not an IPv4 address: \"1.2.3\""},
        {Modbus_Xml("", long_ip), "ModbusTCPM_SetAccess.xml, Modbus_Write row 1: attribute \"IP_Address\" is not an IPv4 address: \"1.2.3.4.5\""},
        {Modbus_Xml(no_swap, ""), "ModbusTCPM_SetAccess.xml, Modbus_Read row 1: attribute \"Swap\" is missing"},
        {"<PROFINET_Master_to_Modbus_TCP_Master><Modbus_Read/></PROFINET_Master_to_Modbus_TCP_Master>",
         "ModbusTCPM_SetAccess.xml: section Modbus_Write is missing"},
    };
    for (const Case& c : cases) {
        Modbus_Table table;
        QString error;
        EXPECT_FALSE(Fill_Modbus(c.xml, table, &error)) << c.text;
        EXPECT_EQ(error.toStdString(), c.text);
    }
}

// The counters exist only once the table is filled, yet they belong in bank1.bin and its checksum.
// The build therefore has to fill the table before it finishes that block. The ParGen option also
// has to reach the table, which shows in the description addresses.
TEST(Bank2Build, Model9WritesAllFiveFilesWithTheCountsInBank1)
{
    Scoped_Recorders rec;
    Temp_Project p(9);
    p.Write_ParGen({{"Select_Product_Code", "DVQ4K09-IP-B2"}, {"BACnet_Desc_Chars_Limit", "1"}});
    ASSERT_TRUE(Write_All(p.state.BACnet_Slave_Path,
                          BACnet_Xml(BACnet_Row("Analog Input", "62", "10", "", "4", "Temp") +
                                         BACnet_Row("Binary Input", "95", "4", "", "", ""),
                                     BACnet_Row("Octet String", "0", "0", "", "1", ""))));
    ASSERT_TRUE(BuildDeviceFiles(p.state));
    EXPECT_TRUE(rec.messages.shown.empty());
    for (const char* name : {"network.json", "mqttBroker.json", "mqttClientConverter.json"})
        EXPECT_TRUE(p.Bin_Exists(name)) << name;
    const QByteArray bank1 = p.Bin_Bytes("bank1.bin");
    const QByteArray bank2 = p.Bin_Bytes("bank2.bin");
    ASSERT_EQ(bank1.size(), 2048);
    ASSERT_EQ(bank2.size(), 0x10800);
    auto u32 = [&bank1](int at) { return uint32_t(uint8_t(bank1[at])) | uint32_t(uint8_t(bank1[at + 1])) << 8 |
                                         uint32_t(uint8_t(bank1[at + 2])) << 16 | uint32_t(uint8_t(bank1[at + 3])) << 24; };
    EXPECT_EQ(u32(312), 1u);
    EXPECT_EQ(u32(324), 1u);
    EXPECT_EQ(u32(1792), 1u);
    EXPECT_EQ(u32(248), 0x80000u);
    // Sums the file again from its bytes, so a counter stored after the checksum was taken would
    // be noticed.
    uint32_t sum = 0;
    for (int i = 0; i < 2044; ++i) sum += uint8_t(bank1[i]);
    EXPECT_EQ(u32(2044), sum);
    // 32-character option: descriptions at 0x83FF0; the empty ones point at its first byte.
    EXPECT_EQ(tess::test::Hex(bank2.left(48)), tess::test::Hex(Hex("0a000000 3e00 04 00 f13f0800 0100 00 00"
                                                      "04000000 5f00 01 00 f03f0800 0200 00 00"
                                                      "00000000 0000 01 01 f03f0800 0300 00 00")));
}

TEST(Bank2Build, Model103WritesTheModbusTableAndItsCount)
{
    Scoped_Recorders rec;
    // No ParGen is written, so this also shows that the Modbus table does not depend on it.
    Temp_Project p(103);
    ASSERT_TRUE(Write_All(p.state.ModbusTCPM_SetAccess_Path,
                          Modbus_Xml(Modbus_Read_Row() + Modbus_Read_Row("N"), Modbus_Write_Row())));
    ASSERT_TRUE(BuildDeviceFiles(p.state));
    const QByteArray bank1 = p.Bin_Bytes("bank1.bin");
    const QByteArray bank2 = p.Bin_Bytes("bank2.bin");
    ASSERT_EQ(bank1.size(), 2048);
    ASSERT_EQ(bank2.size(), 0x8000);
    // Two entries, because the disabled read row is not counted. The next check is the table
    // address 0x80000, low byte first.
    EXPECT_EQ(bank1.mid(72, 4), Hex("02000000"));
    EXPECT_EQ(bank1.mid(196, 4), Hex("00000800"));
    // Byte 9 of an entry is the function code, after position, bit, poll time and slave number; 32
    // skips the read entry.
    EXPECT_EQ(uint8_t(bank2[32 + 9]), 6u);  // the write row: Holding Register, NPoint 1
    EXPECT_EQ(Nonzero_Bytes(bank2.mid(64)), 0);
}

// The failure text goes back to the caller and no message is shown. network.json is already
// written when the table fails, but neither bank is, so no bank1.bin is left with counts for a
// table that does not exist.
TEST(Bank2Build, TableErrorStopsBeforeTheBanks)
{
    struct Case { int model; QByteArray xml; const char* text; };
    const Case cases[] = {
        {9, BACnet_Xml(BACnet_Row("Analog Input", "1", "0", "", "x", ""), ""),
         "BACnet_Slave.xml, BACnet_in_Read row 1: attribute \"Length\" is not a number: \"x\""},
        {9, BACnet_Xml(Repeat(BACnet_Row("Analog Input", "1", "0", "", "4", ""), 2048), ""),
         "BACnet_Slave.xml: too many objects, the table holds at most 2047"},
        {103, Modbus_Xml(Repeat(Modbus_Read_Row(), 1025), ""),
         "ModbusTCPM_SetAccess.xml: too many enabled requests, the table holds at most 1024"},
    };
    for (const Case& c : cases) {
        Scoped_Recorders rec;
        // A fresh folder for each case, so a bank file found later can only come from this build.
        Temp_Project p(c.model);
        ASSERT_TRUE(Write_All(c.model == 9 ? p.state.BACnet_Slave_Path : p.state.ModbusTCPM_SetAccess_Path, c.xml));
        QString failure;
        EXPECT_FALSE(BuildDeviceFiles(p.state, &failure)) << c.text;
        EXPECT_TRUE(rec.messages.shown.empty()) << c.text;
        EXPECT_EQ(failure.toStdString(), c.text);
        EXPECT_TRUE(p.Bin_Exists("network.json"));
        EXPECT_FALSE(p.Bin_Exists("bank1.bin")) << c.text;
        EXPECT_FALSE(p.Bin_Exists("bank2.bin")) << c.text;
    }
}
