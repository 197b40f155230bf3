// The checks of the Modbus TCP master, HTTP/REST and BACnet tables over plain rows.
#include "common/LangTexts.h"
#include "protocols/bacnet/BACnetObjects.h"
#include "protocols/bacnet/BacnetTexts.h"
#include "protocols/bacnet/EngUnits.h"
#include "protocols/httprest/HttpRestCheck.h"
#include "protocols/httprest/HttprestTexts.h"
#include "protocols/modbus/ModbusCheck.h"
#include "protocols/modbus/ModbusTexts.h"

#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace tess {
namespace {

// Runs the rule checks for the three protocol tables, and the engineering unit lists, on plain
// string rows without opening a dialog. The fixture registers the protocol texts and loads their
// defaults, because the tests compare complete messages. The larger tests walk a table of cases: a
// valid row goes in first and the row under test second, which is why their messages name row 2.
// Cells are addressed by a zero-based index, while reported rows count from 1. The last test
// checks that the unit categories and the lookup from code to name agree.
class Checks : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture and runs this before each test, so the registrations are
    // repeated within one process and must tolerate that.
    void SetUp() override
    {
        Register_Modbus_Texts();
        Register_Httprest_Texts();
        Register_Bacnet_Texts();
        // Comes after the three registrations, in the same order as in the dialog tests. The
        // expected messages below are these default texts, so a change of wording there has to be
        // made here too.
        Lang_Texts().Load_Default_Texts();
    }
};

// ---- Modbus TCP master ------------------------------------------------------------

QStringList Read_Row() { return {"Y", "192.168.1.10", "502", "1", "Holding Register", "0", "10", "1000", "0", "0",
                                 "", "N", "N", "", "Temp"}; }
// A Write row has 16 cells against 15 in a Read row: On Change and On CMD stand before Max Error,
// and there is no Topic. Start Bit is empty in both because a holding register needs none.
QStringList Write_Row() { return {"Y", "192.168.1.11", "502", "1", "Holding Register", "0", "10", "1000", "N", "N",
                                  "0", "0", "", "N", "N", "Out"}; }

// One rule case, kept as a change to a valid row, so the case shows just the cells that matter to
// it.
struct Modbus_Case {
    const char* name;
    // Picks the table whose second row is edited. It has to agree with the index names used in
    // edit, because the Read and Write columns differ from cell 8 on.
    bool write;
    std::function<void(QStringList&)> edit;
    const char* message;  // empty: passes
};

// Expects the complete message, so section name, row and limits are checked together. Where a
// limit depends on the type, cases sit on both sides of it, such as 2000 and 2001 points for an
// input status or 1968 and 1969 for written coils. Poll Time differs by table: 0 fails in Read and
// passes in Write.
TEST_F(Checks, ModbusRulesGiveTheFirstFailingTextWithRowAndLimit)
{
    using namespace modbus_read;
    namespace w = modbus_write;
    // A register takes two bytes of the area 0 to 1499: from position 1400, 50 registers end at
    // byte 1499 and 51 run past it. Coils are packed from Start Bit on: at position 1499, bit 7
    // with 1 point makes 8 bits and fits one byte, while 2 points make 9 bits and would need byte
    // 1500. Type is accepted in lower case and with a trailing blank, but a blank before a number
    // makes the number invalid.
    const Modbus_Case cases[] = {
        {"valid read", false, [](QStringList&) {}, ""},
        {"three-part IP", false, [](QStringList& r) { r[IP_Address] = "192.168.1"; },
         "Error row 2!! [Modbus Read] Slave IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
        {"IP part above 255", false, [](QStringList& r) { r[IP_Address] = "192.168.1.256"; },
         "Error row 2!! [Modbus Read] Slave IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
        {"IP empty part", false, [](QStringList& r) { r[IP_Address] = "192..1.2"; },
         "Error row 2!! [Modbus Read] Slave IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
        {"IP five parts", false, [](QStringList& r) { r[IP_Address] = "1.2.3.4.5"; },
         "Error row 2!! [Modbus Read] Slave IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
        {"port", false, [](QStringList& r) { r[Port] = "65536"; }, "Error row 2!! [Modbus Read] Port must be between 0 and 65535"},
        {"port not a number", false, [](QStringList& r) { r[Port] = "50x"; }, "Error row 2!! [Modbus Read] Port must be between 0 and 65535"},
        {"slave 0", false, [](QStringList& r) { r[Slave_ID] = "0"; }, "Error row 2!! [Modbus Read] Slave ID must be between 1 and 247"},
        {"slave 248", false, [](QStringList& r) { r[Slave_ID] = "248"; }, "Error row 2!! [Modbus Read] Slave ID must be between 1 and 247"},
        {"type empty", false, [](QStringList& r) { r[Type] = " "; },
         "Error row 2!! [Modbus Read] Type must be Coil Status or Input Status or Holding Register or Input Register"},
        {"address", false, [](QStringList& r) { r[Address] = "-1"; }, "Error row 2!! [Modbus Read] Address must be between 0 and 65535"},
        {"input status 2000", false, [](QStringList& r) { r[Type] = "Input Status"; r[NPoint] = "2000"; r[Bit] = "0"; }, ""},
        {"input status 2001", false, [](QStringList& r) { r[Type] = "Input Status"; r[NPoint] = "2001"; r[Bit] = "0"; },
         "Error row 2!! [Modbus Read] NPoint must be between 1 and 2000"},
        {"input register 126", false, [](QStringList& r) { r[Type] = "Input Register"; r[NPoint] = "126"; },
         "Error row 2!! [Modbus Read] NPoint must be between 1 and 125"},
        {"read poll 0", false, [](QStringList& r) { r[PollTime] = "0"; },
         "Error row 2!! [Modbus Read] Poll Time must be between 1 and 100000000"},
        {"max error", false, [](QStringList& r) { r[MaxError] = "100000001"; },
         "Error row 2!! [Modbus Read] Max Error must be between 0 and 100000000"},
        {"position", false, [](QStringList& r) { r[Position] = "1500"; },
         "Error row 2!! [Modbus Read] Position must be between 0 and 1499"},
        {"registers end at 1499", false, [](QStringList& r) { r[Position] = "1400"; r[NPoint] = "50"; }, ""},
        {"registers beyond 1499", false, [](QStringList& r) { r[Position] = "1400"; r[NPoint] = "51"; },
         "Error row 2!! [Modbus Read] Too many bytes to save starting from the Position indicate"},
        {"coil without start bit", false, [](QStringList& r) { r[Type] = "Coil Status"; },
         "Error row 2!! [Modbus Read] Bit must be between 0 and 7"},
        {"coil last byte 1499", false, [](QStringList& r) { r[Type] = "coil status "; r[Position] = "1499"; r[Bit] = "7"; r[NPoint] = "1"; }, ""},
        {"coil beyond", false, [](QStringList& r) { r[Type] = "Coil Status"; r[Position] = "1499"; r[Bit] = "7"; r[NPoint] = "2"; },
         "Error row 2!! [Modbus Read] Too many bytes to save starting from the Position indicate"},
        {"blank around a number", false, [](QStringList& r) { r[Port] = " 502"; },
         "Error row 2!! [Modbus Read] Port must be between 0 and 65535"},
        {"valid write", true, [](QStringList&) {}, ""},
        {"write IP", true, [](QStringList& r) { r[w::IP_Address] = "a.b.c.d"; },
         "Error row 2!! [Modbus Write] Slave IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
        {"write type empty", true, [](QStringList& r) { r[w::Type] = ""; },
         "Error row 2!! [Modbus Write] Type must be Coil Status or Holding Register"},
        {"write coils 1968", true, [](QStringList& r) { r[w::Type] = "Coil Status"; r[w::NPoint] = "1968"; r[w::Bit] = "0"; }, ""},
        {"write coils 1969", true, [](QStringList& r) { r[w::Type] = "Coil Status"; r[w::NPoint] = "1969"; r[w::Bit] = "0"; },
         "Error row 2!! [Modbus Write] NPoint must be between 1 and 1968"},
        {"write holding 124", true, [](QStringList& r) { r[w::NPoint] = "124"; },
         "Error row 2!! [Modbus Write] NPoint must be between 1 and 123"},
        {"write poll 0", true, [](QStringList& r) { r[w::PollTime] = "0"; }, ""},
        {"write max error", true, [](QStringList& r) { r[w::MaxError] = "x"; },
         "Error row 2!! [Modbus Write] Max Error must be between 0 and 100000000"},
        {"write position", true, [](QStringList& r) { r[w::Position] = ""; },
         "Error row 2!! [Modbus Write] Position must be between 0 and 1499"},
        {"write coil without bit", true, [](QStringList& r) { r[w::Type] = "Coil Status"; },
         "Error row 2!! [Modbus Write] Bit must be between 0 and 7"},
        {"write beyond", true, [](QStringList& r) { r[w::Position] = "1499"; r[w::NPoint] = "1"; },
         "Error row 2!! [Modbus Write] Too many bytes to read starting from the Position indicate"},
        {"disabled row breaking rules", false, [](QStringList& r) { r[Enable] = "N"; r[IP_Address] = "300.1.1.1"; }, ""},
    };
    for (const Modbus_Case& c : cases) {
        // Built anew for each case so that no edit carries over. Both tables are passed and the
        // other one stays valid, so an error can come from the edited row alone.
        Modbus_Rows read{Read_Row(), Read_Row()}, write{Write_Row(), Write_Row()};
        // Index 1 is the second row. The valid row before it also shows that the check goes on
        // past the first row.
        c.edit(c.write ? write[1] : read[1]);
        const Modbus_Check_Result r = Check_Modbus_Tables(read, write);
        // The flag and the text are tested apart: a pass must leave the message empty, and a
        // failure must carry one.
        EXPECT_EQ(r.ok, QString(c.message).isEmpty()) << c.name;
        EXPECT_EQ(r.message, QString::fromUtf8(c.message)) << c.name;
    }
}

// Uses a bad port as a marker: whether and where it is reported shows which rows were reached and
// in what order.
TEST_F(Checks, ModbusStopsAtTheFirstEmptyAddressAndChecksReadFirst)
{
    QStringList bad_read = Read_Row();
    bad_read[modbus_read::Port] = "x";
    QStringList bad_write = Write_Row();
    bad_write[modbus_write::Port] = "x";
    QStringList empty = Read_Row();
    // Blanks count as an empty address. The row is still enabled, so it is the missing address,
    // not the Enable cell, that ends the table.
    empty[modbus_read::IP_Address] = "  ";
    // Rows after the first empty address are neither checked nor in use.
    EXPECT_TRUE(Check_Modbus_Tables({Read_Row(), empty, bad_read}, {}).ok);
    // The Read table is wrong in row 2 and the Write table already in row 1. A result of row 2
    // therefore proves that the Read table is gone through first.
    const Modbus_Check_Result r = Check_Modbus_Tables({Read_Row(), bad_read}, {bad_write});
    EXPECT_EQ(r.slot, 2340);
    EXPECT_EQ(r.row, 2);
    // The hidden Topic column is required only when shown.
    EXPECT_EQ(Check_Modbus_Tables({Read_Row()}, {}, 1500, 1500, true).slot, 2398);
}

// ---- HTTP/REST --------------------------------------------------------------------

TEST_F(Checks, HttpEndpointsAndMethods)
{
    struct Case { QStringList row; const char* message; };
    // Blanks around an endpoint are accepted, blanks inside are not. Letters outside ASCII are
    // refused, and so are ? and #, which keeps a query or a fragment out of the endpoint. A Method
    // of one blank counts as not selected. The disabled row breaks both rules and still passes.
    const Case cases[] = {
        {{"Y", "/api/values", "GET", "{}", "x"}, ""},
        {{"Y", "  /api/v1/a-b.c_d~e!$&'()*+,;=:%40@  ", "POST", "", ""}, ""},
        {{"Y", "\\api", "GET", "", ""}, "Error row 2!! Endpoints cannot be start with backslash \"\\\""},
        {{"Y", "/api/a b", "GET", "", ""}, "Error row 2!! Endpoints has invalid character"},
        {{"Y", "/api?x", "GET", "", ""}, "Error row 2!! Endpoints has invalid character"},
        {{"Y", "/api#x", "GET", "", ""}, "Error row 2!! Endpoints has invalid character"},
        {{"Y", "/\u00e9t\u00e9", "GET", "", ""}, "Error row 2!! Endpoints has invalid character"},
        {{"Y", "/\u0416", "GET", "", ""}, "Error row 2!! Endpoints has invalid character"},
        {{"Y", "/api", " ", "", ""}, "Error row 2!! Method must be selected"},
        {{"N", "/api with blank", "", "", ""}, ""},
    };
    for (const Case& c : cases) {
        const HTTP_Check_Result r = Check_HTTP_Rules({{"Y", "/ok", "GET", "", ""}, c.row});
        // These cases have no name, so the joined cells identify the one that failed.
        EXPECT_EQ(r.message, QString::fromUtf8(c.message)) << c.row.join('|').toStdString();
    }
    // An empty endpoint ends the table: the rule after it is not checked.
    EXPECT_TRUE(Check_HTTP_Rules({{"Y", " ", "", "", ""}, {"Y", "/bad here", "", "", ""}}).ok);
}

// ---- BACnet -----------------------------------------------------------------------

QStringList Obj(const char* type, const char* length = "4", const char* position = "0", const char* bit = "",
                const char* unit = "62", const char* mnemonic = "Obj")
{
    // The arguments are not in cell order: Length comes second in the call but fifth in the row.
    // Obj("Analog Input", "5") gives Analog Input, 62, 0, an empty bit, 5, N, N, Obj. The defaults
    // form a valid analog row of 4 bytes at position 0.
    return {type, unit, position, bit, length, "N", "N", mnemonic};
}

// The same type can have other limits in the other grid: Length 9 for Integer Value passes in
// Read, but Write allows 1 to 4.
TEST_F(Checks, BacnetRulesPerGridAndType)
{
    struct Case { bool write; QStringList row; const char* message; };
    // An object must end within bytes 0 to 1499: 4 bytes from 1496 fit, from 1497 they do not.
    // Binary types need a bit and ignore Length here, so Binary Input with Length 77 passes even
    // at position 1499. The row with both a bad unit and an empty position expects the unit
    // message, which fixes the order of these two checks.
    const Case cases[] = {
        {false, Obj("Analog Input"), ""},
        {false, Obj("Analog Input", "4", "0", "", "70000"), "Error row 2!! [BACnet in Read] Eng. Unit must be between 0 and 65535"},
        {true, Obj("Analog Out", "4", "0", "", "70000"), "Error row 2!! [BACnet in Write] Eng. Unit must be between 0 and 65535"},
        {false, Obj("Analog Input", "4", "", "", "x"), "Error row 2!! [BACnet in Read] Eng. Unit must be between 0 and 65535"},
        {false, Obj("Analog Input", "4", "1500"), "Error row 2!! [BACnet in Read] Position must be between 0 and 1499"},
        {true, Obj("Analog Out", "4", "-1"), "Error row 2!! [BACnet in Write] Position must be between 0 and 1499"},
        {false, Obj("Binary Input", "77", "3", ""), "Error row 2!! [BACnet in Read] Bit must be between 0 and 7"},
        {false, Obj("Binary Input", "77", "1499", "3"), ""},
        {true, Obj("Binary Out", "", "0", " "), "Error row 2!! [BACnet in Write] Bit must be between 0 and 7"},
        {false, Obj("Analog Input", "4", "1497"), "Error row 2!! [BACnet in Read] Too many bytes to save starting from the Position indicate"},
        {false, Obj("Analog Input", "4", "1496"), ""},
        {false, Obj("Analog Input", "5"), "Error row 2!! [BACnet in Read] Length with variable \"Analog Input\" must be between 1 and 4"},
        {false, Obj("Large Analog Value", "9"), "Error row 2!! [BACnet in Read] Length with variable \"Large Analog Value\" must be between 1 and 8"},
        {false, Obj("Life Safety Zone", "3"), "Error row 2!! [BACnet in Read] Length with variable \"Life Safety Zone\" must be 1 or 2"},
        {false, Obj("Access Door", "x"), "Error row 2!! [BACnet in Read] Length with variable \"Access Door\" must be equal to 1"},
        {true, Obj("Access Door", "2"), "Error row 2!! [BACnet in Write] Length with variable \"Access Door\" must be equal to 1"},
        {false, Obj("Integer Value", "9"), ""},
        {true, Obj("Integer Value", "9"), "Error row 2!! [BACnet in Write] Length with variable \"Integer Value\" must be between 1 and 4"},
        // A type without a range of its own still needs a Length the device's byte can hold.
        {false, Obj("Integer Value", "256"), "Error row 2!! [BACnet in Read] Length with variable \"Integer Value\" must be between 1 and 255"},
        {false, Obj("Integer Value", ""), "Error row 2!! [BACnet in Read] Length with variable \"Integer Value\" must be between 1 and 255"},
        {false, Obj("Analog Input", "4", "0", "", "62", "a;b"), "Error row 2!! [BACnet in Read] Mnemonic cannot contain \";\" or a line break"},
        {true, Obj("Analog Out", "4", "0", "", "62", "a\nb"), "Error row 2!! [BACnet in Write] Mnemonic cannot contain \";\" or a line break"},
    };
    for (const Case& c : cases) {
        // One valid row in each grid, so the appended row is the second of its grid and the
        // messages name row 2.
        BACnet_Rows read{Obj("Analog Input")}, write{Obj("Analog Out")};
        (c.write ? write : read).push_back(c.row);
        // The last argument is the description option, which lowers the object limit when true.
        // These tables are far too small for it to matter.
        const BACnet_Check_Result r = Check_BACnet_Tables(read, write, false);
        EXPECT_EQ(r.message, QString::fromUtf8(c.message)) << c.row.join('|').toStdString();
        EXPECT_EQ(r.ok, QString(c.message).isEmpty());
    }
}

// The limit applies to both tables together: 600 and 600 rows make 1200 objects, which pass
// without the option and fail with it. The message names no row, since no single row is at fault.
TEST_F(Checks, BacnetObjectLimitFollowsTheDescriptionOption)
{
    const BACnet_Rows six_hundred(600, Obj("Analog Value"));
    EXPECT_TRUE(Check_BACnet_Tables(six_hundred, six_hundred, false).ok);
    const BACnet_Check_Result r = Check_BACnet_Tables(six_hundred, six_hundred, true);
    EXPECT_EQ(r.message, QStringLiteral("Error!! Too many Requests. Max requests 1000"));
    // Rows after the first empty Data Type do not count.
    BACnet_Rows with_gap = six_hundred;
    // Index 400 is the 401st row, so 400 Read rows still count. With 600 Write rows that makes
    // exactly 1000, which shows that the limit itself is allowed.
    with_gap[400][bacnet_col::Data_Type] = " ";
    EXPECT_TRUE(Check_BACnet_Tables(with_gap, six_hundred, true).ok);
}

TEST_F(Checks, BacnetWritePresetsAndBinaryLengths)
{
    // For types with a Length rule in the Write grid the preset must satisfy that rule: Access
    // Door accepts nothing but 1, and Integer Value gets 4, the top of its range. A type without a
    // preset, here Accumulator, gives an empty text.
    const std::pair<const char*, const char*> presets[] = {
        {"Analog Out", "4"}, {"Binary Value", "1"}, {"Large Analog Value", "8"}, {"Multi State Output", "4"},
        {"Access Door", "1"}, {"Octet String", "1"}, {"Integer Value", "4"}, {"Accumulator", ""}};
    for (const auto& [type, length] : presets) EXPECT_EQ(BACnet_Write_Length_Preset(type), QString(length)) << type;

    BACnet_Rows rows{Obj("Binary Input", ""), Obj("Binary Value", " "), Obj("Binary Out", ""), Obj("Analog Input", ""),
                     Obj("Binary Value", "3")};
    // The rows are changed in place and the result is the number of cells filled. Rows 0 and 1 are
    // binary with an empty or blank Length, so it is 2. The 3 already entered in the last row is
    // kept and not counted.
    EXPECT_EQ(Fill_Binary_Lengths(rows, false), 2);
    EXPECT_EQ(rows[0][bacnet_col::Length], "1");
    EXPECT_EQ(rows[1][bacnet_col::Length], "1");
    EXPECT_EQ(rows[2][bacnet_col::Length], "");  // not a binary type of the Read grid
    EXPECT_EQ(rows[3][bacnet_col::Length], "");
    EXPECT_EQ(rows[4][bacnet_col::Length], "3");
}

// ---- Engineering units ------------------------------------------------------------

TEST_F(Checks, UnitCategoriesHoldEveryCodeOnceWithItsName)
{
    const auto& cats = Eng_Unit_Categories();
    // Asserted, not expected, because the lines below read the first, the last and index 22 of the
    // list.
    ASSERT_EQ(cats.size(), 23u);
    EXPECT_STREQ(cats.front().name, "Acceleration");
    EXPECT_STREQ(cats.back().name, "Other");
    // A multiset keeps duplicates, so a code listed in two categories is counted twice. A plain
    // set would hide it.
    std::multiset<int> codes;
    for (const auto& c : cats) codes.insert(c.codes.begin(), c.codes.end());
    // The total and the loop work together: 237 entries, with 0 to 236 found once each, leave no
    // room for a duplicate, a gap or a code out of range.
    ASSERT_EQ(codes.size(), 237u);
    for (int i = 0; i < 237; ++i) EXPECT_EQ(codes.count(i), 1u) << i;

    // Index 22 is the last of the 23 categories, Other, and index 29 its 30th unit. The unit
    // picker test selects the same pair by index, so the order within a category matters as well
    // as its content.
    EXPECT_EQ(cats[22].codes[29], 207);
    EXPECT_EQ(Desc_Unit(207), "per-mille");
    EXPECT_EQ(cats[1].codes[2], 1);
    EXPECT_EQ(Desc_Unit(1), "square-feet");
    EXPECT_EQ(Desc_Unit(0), "square-meters");
    EXPECT_EQ(Desc_Unit(3), "amperes");
    EXPECT_EQ(Desc_Unit(62), "degrees-celsius");
    EXPECT_EQ(Desc_Unit(236), "minutes-per-degree-kelvin");
    // The first code past the table. Numbers beyond it and text that is no number give the same
    // name instead of an error.
    EXPECT_EQ(Desc_Unit(237), "unknown");
    EXPECT_EQ(Desc_Unit_Text("300"), "unknown");
    EXPECT_EQ(Desc_Unit_Text("abc"), "unknown");
    EXPECT_EQ(Desc_Unit_Text("95"), "no-units");
}

} // namespace
} // namespace tess
