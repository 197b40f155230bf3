// The BACnet EDE export from the project files.
#include "common/LangTexts.h"
#include "projectfiles/RuleFiles.h"
#include "protocols/bacnet/BACnetObjects.h"
#include "protocols/bacnet/BacnetTexts.h"
#include "protocols/bacnet/EDEFile.h"
#include "tests/devicefiles/ProjectFixture.h"

#include <QFile>
#include <gtest/gtest.h>

namespace tess {
namespace {

using test::Temp_Project;

// Present gets one bit for each cell, so the row counts as having every attribute it is given:
// eight cells make (1 << 8) - 1 = 255. The shift is only defined for fewer than 64 cells.
Rule_Row Row(const QStringList& cells)
{
    Rule_Row r;
    r.Cells = cells;
    r.Present = (quint64(1) << cells.size()) - 1;
    return r;
}
// Cells stand in table column order: the type first, the unit second, the mnemonic last. The
// export uses just these three; the five between are constant filler.
QStringList Obj(const char* type, const char* mnemonic, const char* unit = "62")
{
    return {type, unit, "0", "", "4", "N", "N", mnemonic};
}

// The order within the lists matters, because the export numbers objects in row order. A failed
// ASSERT leaves only this helper, not the calling test, which then runs on without the file.
void Write_Objects(const Temp_Project& p, const std::vector<QStringList>& read, const std::vector<QStringList>& write)
{
    Rule_File f(BACnet_Slave_File());
    for (const auto& r : read) f.Rows(rule_sections::kBACnet_Read).push_back(Row(r));
    for (const auto& r : write) f.Rows(rule_sections::kBACnet_Write).push_back(Row(r));
    ASSERT_TRUE(Write_Rule_File(f, p.state.BACnet_Slave_Path, p.state.Product_Model));
}

// Hour, minute, second, day and month are all single digits, so a missing leading zero shows. Day
// 7 and month 3 differ, so swapped fields show too: 09:05:03 07/03/2025.
const QDateTime kTime(QDate(2025, 3, 7), QTime(9, 5, 3));

// The object lines of an export (the seven header lines dropped).
QStringList Export_Lines(Temp_Project& p, QString* error = nullptr)
{
    // The name is fixed, so a second call in the same test exports over the first result.
    const QString out = p.Path("out.csv");
    QString e;
    if (!Create_EDE_File(p.state, out, &e, kTime)) {
        if (error) *error = e;
        // One marker line makes the caller's comparison fail visibly, where an empty list could
        // pass for an export without objects.
        return {QStringLiteral("failed")};
    }
    // Latin-1 turns each byte into one character, which is enough for the ASCII names compared
    // through this helper. The encoding test compares raw bytes instead.
    QStringList lines = QString::fromLatin1(test::Read_All(out)).split(QStringLiteral("\r\n"));
    // Splitting text that ends in CR LF leaves an empty last element. Seven header lines plus that
    // element make 8, the least a complete export can give.
    EXPECT_EQ(lines.size() >= 8 ? lines.last() : QStringLiteral("short"), QString());  // ends with CR LF
    lines.removeLast();
    return lines.mid(7);
}

// A keyname is device instance, mnemonic and object instance joined by underscores, as in
// 1234_Temp2_1. Setpoint gets instance 0 again because Analog Value, code 2, is counted apart from
// Analog Input, code 0.
TEST(EdeExport, WritesTheExampleByteForByte)
{
    Temp_Project p(9);
    p.state.Active_Project = QStringLiteral("Plant");
    p.Write_ParGen({{"Select_Product_Code", "DVQ4K09-IP-B2"}, {"BACnet_DEV_IDE", "1234"}, {"BACnet_Desc_Chars_Limit", "0"}});
    Write_Objects(p, {Obj("Analog Input", "Temp1"), Obj("Analog Input", "Temp2")}, {Obj("Analog Value", "Setpoint")});
    const QString out = p.Path("Plant.csv");
    QString error;
    ASSERT_TRUE(Create_EDE_File(p.state, out, &error, kTime)) << error.toStdString();
    // Comparing the whole file also pins the blank after "PROJECT_NAME;", the number of semicolons
    // and the closing CR LF, which other software reading the file may depend on.
    EXPECT_EQ(test::Read_All(out),
              QByteArray("PROJECT_NAME; Kavrix-DVQ4K09-Plant;;;;;;\r\n"
                         "VERSION_OF_REFERENCEFILE;1.0;;;;;;\r\n"
                         "TIMESTAMP_OF_LAST_CHANGE;09:05:03 07/03/2025;;;;;;\r\n"
                         "AUTHOR_OF_LAST_CHANGE;Kavrix;;;;;;\r\n"
                         "VERSION_OF_LAYOUT;2;;;;;;\r\n"
                         "# mandatory;mandatory;mandatory;mandatory;mandatory;optional;optional;\r\n"
                         "# keyname;device obj.-instance;object-name;object-type;object-instance;description;unit-code;\r\n"
                         "1234_Temp1_0;1234;Temp1;0;0;Temp1;62;\r\n"
                         "1234_Temp2_1;1234;Temp2;0;1;Temp2;62;\r\n"
                         "1234_Setpoint_0;1234;Setpoint;2;0;Setpoint;62;\r\n"));
    // Day 31 cannot be a month, which settles the day-first order, and hour 23 settles the 24-hour
    // clock.
    EXPECT_EQ(Get_EDE_TimeStamp(QDateTime(QDate(2025, 12, 31), QTime(23, 59, 9))), "23:59:09 31/12/2025");
}

// Model 103 yields an empty hardware code, yet both hyphens stay, giving "Kavrix--P". The export
// still succeeds without ParGen.xml, and a null error pointer is accepted.
TEST(EdeExport, HeaderNamesTheModelsHardwareCode)
{
    for (const auto& [model, line] : {std::pair{106, "PROJECT_NAME; Kavrix-DVQ4M16-P;;;;;;"},
                                      std::pair{9, "PROJECT_NAME; Kavrix-DVQ4K09-P;;;;;;"},
                                      std::pair{103, "PROJECT_NAME; Kavrix--P;;;;;;"}}) {
        Temp_Project p(model);
        p.state.Active_Project = QStringLiteral("P");
        const QString out = p.Path("x.csv");
        ASSERT_TRUE(Create_EDE_File(p.state, out, nullptr, kTime));
        const QByteArray bytes = test::Read_All(out);
        // The CR LF belongs to the prefix, so nothing may follow the sixth semicolon.
        EXPECT_TRUE(bytes.startsWith(QByteArray(line) + "\r\n")) << model;
        // No objects without BACnet_Slave.xml: the seven header lines only.
        EXPECT_EQ(bytes.count("\r\n"), 7);
    }
}

// Option 1 cuts object-name and description to 32 characters, option 0 to 16. The 20-character
// name therefore passes whole in the first export and loses QRST in the second, while the
// 40-character one is cut after 012345 in the first.
TEST(EdeExport, NamesAreCutToTheOptionsLengthAndKeynamesKeepThemWhole)
{
    Temp_Project p(9);
    const char* twenty = "ABCDEFGHIJKLMNOPQRST";
    const char* forty = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd";
    Write_Objects(p, {Obj("Analog Input", twenty), Obj("Analog Input", forty)}, {});
    p.Write_ParGen({{"Select_Product_Code", "DVQ4K09-IP-B2"}, {"BACnet_DEV_IDE", "7"}, {"BACnet_Desc_Chars_Limit", "1"}});
    EXPECT_EQ(Export_Lines(p), QStringList({"7_ABCDEFGHIJKLMNOPQRST_0;7;ABCDEFGHIJKLMNOPQRST;0;0;ABCDEFGHIJKLMNOPQRST;62;",
                                            QStringLiteral("7_%1_1;7;ABCDEFGHIJKLMNOPQRSTUVWXYZ012345;0;1;"
                                                           "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345;62;").arg(forty)}));
    // The option is read afresh: switched off, the next export uses 16 characters.
    p.Write_ParGen({{"Select_Product_Code", "DVQ4K09-IP-B2"}, {"BACnet_DEV_IDE", "7"}, {"BACnet_Desc_Chars_Limit", "0"}});
    const QStringList lines = Export_Lines(p);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "7_ABCDEFGHIJKLMNOPQRST_0;7;ABCDEFGHIJKLMNOP;0;0;ABCDEFGHIJKLMNOP;62;");
}

// Instances are counted per type code, not per type text. "Something Else" falls back to code 0
// and takes instance 0, so " analog input " gets 1. The counters run on from the read table into
// the write table: m1 and m2 take 0 and 1, m3 takes 2.
TEST(EdeExport, InstancesRunPerTypeOverReadThenWrite)
{
    Temp_Project p(9);
    p.Write_ParGen({{"Select_Product_Code", "DVQ4K09-IP-B2"}, {"BACnet_DEV_IDE", "5"}});
    Write_Objects(p,
                  {Obj("Multi State Value", "m1"), Obj("Analog Value", "a1"), Obj("Multi State Value", "m2"),
                   Obj("Octet String", "o1"), Obj("Something Else", "x1"), Obj(" analog input ", "i1")},
                  {Obj("Analog Value", "a2"), Obj("Multi State Value", "m3"), Obj("OCTET STRING", "o2")});
    EXPECT_EQ(Export_Lines(p), QStringList({
                                   "5_m1_0;5;m1;19;0;m1;62;",
                                   "5_a1_0;5;a1;2;0;a1;62;",
                                   "5_m2_1;5;m2;19;1;m2;62;",
                                   "5_o1_0;5;o1;47;0;o1;62;",
                                   "5_x1_0;5;x1;0;0;x1;62;",
                                   "5_i1_1;5;i1;0;1;i1;62;",
                                   "5_a2_1;5;a2;2;1;a2;62;",
                                   "5_m3_2;5;m3;19;2;m3;62;",
                                   "5_o2_1;5;o2;47;1;o2;62;",
                               }));
}

TEST(EdeExport, ObjectTypeCodes)
{
    // Case is ignored and the ends are trimmed, but inner blanks are not merged, so "Analog  Out"
    // with two blanks is unknown. Unknown and empty texts give 0, the same code as Analog Input.
    // The literal after \x01 is split because the A would otherwise be read as another hex digit.
    const std::pair<const char*, int> cases[] = {
        {"Analog Input", 0},        {"Analog Out", 1},           {"analog value", 2},       {"Binary Input", 3},
        {"Binary Out", 4},          {"Binary Value", 5},         {"Multi State Input", 13}, {"Multi State Output", 14},
        {"Multi State Value", 19},  {"Life Safety Point", 21},   {"Life Safety Zone", 22},  {"Accumulator", 23},
        {"Access Door", 30},        {"CharacterString Value", 40}, {"DateTime Value", 44},  {"Integer Value", 45},
        {"Large Analog Value", 46}, {"Positive Integer Value", 48}, {"Octet String", 47},
        {"\t Binary Out \r\n", 4}, {"\x01" "Analog Out", 1},  // blanks and control characters trimmed
        {"Analog  Out", 0},         {"", 0},
    };
    for (const auto& [type, code] : cases) EXPECT_EQ(Get_Object_Type(QString::fromUtf8(type)), code) << type;
}

// The product code picks the element: with -IP- it is BACnet_DEV_IDE, without it
// BACnet_Ser_DEV_IDE. The fallback differs as well: a missing element gives 1 for the IP code but
// 0 for the other, and a missing file gives 0.
TEST(EdeExport, DeviceInstanceIsTheOneTheBuilderStores)
{
    struct Case { test::Elements pargen; bool write_pargen; const char* instance; };
    const Case cases[] = {
        {{{"Select_Product_Code", "DVQ4K09-IP-B2"}, {"BACnet_DEV_IDE", "1234"}, {"BACnet_Ser_DEV_IDE", "99"}}, true, "1234"},
        {{{"Select_Product_Code", "DVQ4K09-B2"}, {"BACnet_DEV_IDE", "1234"}, {"BACnet_Ser_DEV_IDE", "99"}}, true, "99"},
        {{{"BACnet_DEV_IDE", "42"}}, true, "42"},                          // no product code: BACnet/IP
        {{{"Select_Product_Code", "DVQ4K09-IP-B2"}}, true, "1"},           // element missing
        {{{"Select_Product_Code", "DVQ4K09-B2"}}, true, "0"},
        {{}, false, "0"},                                                   // no ParGen.xml
    };
    for (const Case& c : cases) {
        Temp_Project p(9);
        // Skipping the write tests an absent file, which is a different case from a file that
        // lacks the elements.
        if (c.write_pargen) p.Write_ParGen(c.pargen);
        Write_Objects(p, {Obj("Analog Input", "T")}, {});
        // The single arg call fills both %1 places, so keyname and device column must show the
        // same instance.
        EXPECT_EQ(Export_Lines(p), QStringList(QStringLiteral("%1_T_0;%1;T;0;0;T;62;").arg(c.instance))) << c.instance;
    }
}

// The euro sign becomes byte 80, which tells Windows-1252 from Latin-1, and the Cyrillic letter
// has no code there and becomes "?". The degree sign is byte B0; its literal is split so that the
// following C is not taken as a hex digit.
TEST(EdeExport, TextIsWindows1252WithoutMark)
{
    Temp_Project p(9);
    Write_Objects(p, {Obj("Analog Input", "T\u00b0C \u20ac \u0416")}, {});
    const QString out = p.Path("x.csv");
    ASSERT_TRUE(Create_EDE_File(p.state, out, nullptr, kTime));
    const QByteArray bytes = test::Read_All(out);
    EXPECT_TRUE(bytes.startsWith("PROJECT_NAME"));
    EXPECT_TRUE(bytes.endsWith("\r\n0_T\xb0" "C \x80 ?_0;0;T\xb0" "C \x80 ?;0;0;T\xb0" "C \x80 ?;62;\r\n")) << bytes.toStdString();
}

TEST(EdeExport, UnreadableFilesAndTargetsWriteNothing)
{
    struct Case { const char* name; QByteArray slave; const char* reason; };
    const Case cases[] = {
        {"not XML", "<BACnet_to_Modbus><BACnet_in_Read>", "BACnet_Slave.xml"},
        {"section missing", "<BACnet_to_Modbus><BACnet_in_Read/></BACnet_to_Modbus>", "section BACnet_in_Write is missing"},
        {"mnemonic missing",
         "<BACnet_to_Modbus><BACnet_in_Read/><BACnet_in_Write><row Data_Type=\"Analog Out\" Eng_Unit=\"1\"/>"
         "</BACnet_in_Write></BACnet_to_Modbus>",
         "BACnet_Slave.xml, BACnet_in_Write row 1: attribute \"Mnemonic\" is missing"},
    };
    for (const Case& c : cases) {
        Temp_Project p(9);
        // The text is written raw, since these broken forms could not be built from rule rows.
        ASSERT_TRUE(test::Write_All(p.state.BACnet_Slave_Path, c.slave));
        const QString out = p.Path("x.csv");
        QString error;
        EXPECT_FALSE(Create_EDE_File(p.state, out, &error, kTime)) << c.name;
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << c.name << ": " << error.toStdString();
        EXPECT_FALSE(QFileInfo::exists(out)) << c.name;
    }
    // Only the three attributes the export uses are needed.
    Temp_Project p(9);
    // An empty BACnet_in_Write element is accepted here, whereas leaving the element out is an
    // error in the cases above.
    ASSERT_TRUE(test::Write_All(p.state.BACnet_Slave_Path,
                                "<BACnet_to_Modbus><BACnet_in_Read><row Data_Type=\"Analog Input\" Eng_Unit=\"3\" "
                                "Mnemonic=\"A\"/></BACnet_in_Read><BACnet_in_Write/></BACnet_to_Modbus>"));
    EXPECT_EQ(Export_Lines(p), QStringList("0_A_0;0;A;0;0;A;3;"));

    // A target in a folder that does not exist.
    QString error;
    // The object file is valid by now, so the failure can only come from the target.
    EXPECT_FALSE(Create_EDE_File(p.state, p.Path("missing/x.csv"), &error, kTime));
    EXPECT_FALSE(error.isEmpty());
    // An existing read-only file stays as it was.
    const QString ro = p.Path("ro.csv");
    ASSERT_TRUE(test::Write_All(ro, "old"));
    // Write permission is taken from the folder, not from ro.csv. On Unix this prevents creating
    // or renaming files in it.
    QFile::setPermissions(p.dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    const bool refused = !Create_EDE_File(p.state, ro, &error, kTime);
    // Restored before the check, so the temporary folder can be cleaned up whatever the outcome.
    QFile::setPermissions(p.dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (refused) {
        EXPECT_EQ(test::Read_All(ro), "old");  // root may write anyway
    }
}

TEST(EdeExport, SeparatorsInUnitOrMnemonicRefuseTheExport)
{
    // The cases compare complete messages, so the texts have to be in place before the first
    // export.
    Register_Bacnet_Texts();
    Lang_Texts().Load_Default_Texts();
    // A hand-edited file: a ";" or a line break would make fields and lines of their own.
    struct Case { QByteArray read_row, write_row; const char* message; };
    // A valid row placed ahead of a bad one shows that the message counts rows from 1 within their
    // own section: one good row gives row 2, two give row 3.
    const QByteArray good = "<row Data_Type=\"Analog Value\" Eng_Unit=\"62\" Mnemonic=\"ok\"/>";
    // Line breaks are written as character references because an XML parser turns a literal one
    // inside an attribute into a blank. A lone CR is refused like LF, and a unit of 62 followed by
    // CR LF is refused rather than trimmed.
    const Case cases[] = {
        {"<row Data_Type=\"Analog Input\" Eng_Unit=\"62\" Mnemonic=\"a;b\"/>", "",
         "BACnet_Slave.xml: Error row 1!! [BACnet in Read] Mnemonic cannot contain \";\" or a line break"},
        {"", good + "<row Data_Type=\"Analog Out\" Eng_Unit=\"62\" Mnemonic=\"x&#10;1234_y_0;1234;y;1;0;y;62;\"/>",
         "BACnet_Slave.xml: Error row 2!! [BACnet in Write] Mnemonic cannot contain \";\" or a line break"},
        {"<row Data_Type=\"Analog Input\" Eng_Unit=\"62\" Mnemonic=\"cr&#13;\"/>", "",
         "BACnet_Slave.xml: Error row 1!! [BACnet in Read] Mnemonic cannot contain \";\" or a line break"},
        {good + good + "<row Data_Type=\"Analog Input\" Eng_Unit=\"62;x\" Mnemonic=\"u\"/>", "",
         "BACnet_Slave.xml: Error row 3!! [BACnet in Read] Eng. Unit must be between 0 and 65535"},
        {"", "<row Data_Type=\"Analog Out\" Eng_Unit=\"62&#13;&#10;\" Mnemonic=\"u\"/>",
         "BACnet_Slave.xml: Error row 1!! [BACnet in Write] Eng. Unit must be between 0 and 65535"},
    };
    for (const Case& c : cases) {
        Temp_Project p(9);
        ASSERT_TRUE(test::Write_All(p.state.BACnet_Slave_Path, "<BACnet_to_Modbus><BACnet_in_Read>" + c.read_row +
                                                                   "</BACnet_in_Read><BACnet_in_Write>" + c.write_row +
                                                                   "</BACnet_in_Write></BACnet_to_Modbus>"));
        const QString out = p.Path("x.csv");
        // The target exists beforehand, so the test also shows that a refused export leaves
        // earlier content alone.
        ASSERT_TRUE(test::Write_All(out, "old"));
        QString error;
        EXPECT_FALSE(Create_EDE_File(p.state, out, &error, kTime)) << c.message;
        EXPECT_EQ(error.toStdString(), c.message);
        EXPECT_EQ(test::Read_All(out), "old") << c.message;
    }
    // The editor refuses the same rows with the same texts.
    BACnet_Rows read{{"Analog Input", "62", "0", "", "4", "N", "N", "a;b"}};
    // The text equals the export's message without the leading file name.
    EXPECT_EQ(Check_BACnet_Tables(read, {}, false).message.toStdString(),
              "Error row 1!! [BACnet in Read] Mnemonic cannot contain \";\" or a line break");
    // This rule sees a single row and knows no row number, so its text starts at "!!". Passing
    // true names the write table.
    EXPECT_EQ(BACnet_EDE_Field_Rule({"Analog Out", "1\n", "0", "", "4", "N", "N", "m"}, true).toStdString(),
              "!! [BACnet in Write] Eng. Unit must be between 0 and 65535");
    // An empty result means the row is accepted: commas, quotes, hyphens, blanks and the degree
    // sign are all allowed in a mnemonic.
    EXPECT_TRUE(BACnet_EDE_Field_Rule({"Analog Out", "1", "0", "", "4", "N", "N", "T\u00b0C, 1-2 \"x\""}, true).isEmpty());
}

} // namespace
} // namespace tess
