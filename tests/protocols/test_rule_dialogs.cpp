// The Modbus TCP master, HTTP/REST and BACnet dialogs: load, check, write, and what the builder makes of it.
#include "common/LangTexts.h"
#include "devicefiles/DeviceFiles.h"
#include "platform/Modal.h"
#include "platform/Services.h"
#include "protocols/bacnet/BACnetEngUnit.h"
#include "protocols/bacnet/BACnetObjects.h"
#include "protocols/bacnet/BACnetSlaveSetAccess.h"
#include "protocols/bacnet/BacnetTexts.h"
#include "protocols/httprest/HTTPRESTServer.h"
#include "protocols/httprest/HttprestTexts.h"
#include "protocols/modbus/ModbusTCPMasterSetAccess.h"
#include "protocols/modbus/ModbusTexts.h"
#include "tests/devicefiles/ProjectFixture.h"
#include "tests/support/KeyWindow.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RealModal.h"
#include "tests/support/Recorders.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace tess {
namespace {

using test::Read_All;
using test::Write_All;

// Fixture for all the tests below. It keeps the global State() pointed at a temporary project, so
// a dialog opened in a test reads and writes that project's files, and message boxes are recorded
// in rec rather than waited on.
class Dialogs : public ::testing::Test {
protected:
    // messages.shown collects the boxes a dialog raises. messages.answers holds the replies, which
    // a test sets before the click that asks the question.
    Scoped_Recorders rec;
    std::unique_ptr<test::Temp_Project> project;

    // May be called again inside a test to switch to a fresh project; assigning the pointer
    // destroys the previous one. Reset_State must run before State() is assigned, or it would wipe
    // the new project's paths. A dialog created earlier keeps its cells, so tests that switch
    // projects build a new dialog or call Prepare_Show after it.
    void Open_Project(int model)
    {
        Register_Modbus_Texts();
        Register_Httprest_Texts();
        Register_Bacnet_Texts();
        Lang_Texts().Load_Default_Texts();
        project = std::make_unique<test::Temp_Project>(model);
        Reset_State(model);
        State() = project->state;
    }
    void SetUp() override { Open_Project(103); }
    // State() outlives the test, so it is reset here; otherwise the next test could start with the
    // paths of a project that is gone.
    void TearDown() override { Reset_State(); }

    // Presses OK; true when the dialog accepted.
    static bool Press_OK(Table_Editor& d)
    {
        // A QDialog keeps its last result. Without this reset, a refused OK after an earlier
        // accepted one would still read as Accepted.
        d.setResult(QDialog::Rejected);
        d.Btn_OK()->click();
        return d.result() == QDialog::Accepted;
    }
    // cells[0] goes to column 1, because column 0 holds the row number. A list shorter than the
    // table leaves the remaining columns as they were, which some tests use to fill just the first
    // cells of a row.
    static void Set_Row(Table_Grid* g, int row, const QStringList& cells)
    {
        for (int c = 0; c < cells.size(); ++c) g->Set_Cell(row, c + 1, cells[c]);
    }
};

// ---- Modbus TCP master ------------------------------------------------------------

TEST_F(Dialogs, ModbusLoadsDefaultsWritesEveryRowAndTheBuilderTakesTheEnabledOnes)
{
    // The row has no Enable, Swap or SwapWord attribute. The load must supply Y, N and N for them,
    // and show Index_Topic -1 as an empty Topic cell.
    ASSERT_TRUE(Write_All(State().ModbusTCPM_SetAccess_Path,
                          "<PROFINET_Master_to_Modbus_TCP_Master><Modbus_Read>"
                          "<row IP_Address=\"192.168.1.10\" Port=\"502\" Slave_ID=\"1\" Type=\"Holding Register\" "
                          "Address=\"100\" NPoint=\"10\" PollTime=\"1000\" MaxError=\"3\" Position=\"20\" Bit=\"\" "
                          "Index_Topic=\"-1\" Mnemonic=\"Temp\"/></Modbus_Read><Modbus_Write/>"
                          "</PROFINET_Master_to_Modbus_TCP_Master>"));
    TFModbus_TCP_Master_Set_Access d;
    ASSERT_TRUE(d.Prepare_Show());
    Table_Grid* r = d.ACG_Modbus_Read();
    Table_Grid* w = d.ACG_Modbus_Write();
    // The count includes the header in row 0, so 513 means 512 rows for rules.
    EXPECT_EQ(r->Row_Count(), 513);
    EXPECT_EQ(w->Row_Count(), 513);
    EXPECT_TRUE(r->Is_Hidden(14));
    EXPECT_EQ(r->Items_At(1, 5), QStringList({"Coil Status", "Input Status", "Holding Register", "Input Register"}));
    // A write cannot target an input, so the two input types offered for reading are absent here.
    EXPECT_EQ(w->Items_At(1, 5), QStringList({"Coil Status", "Holding Register"}));
    EXPECT_EQ(r->Items_At(1, 10).last(), "1499");
    EXPECT_EQ(d.Pages()->currentIndex(), 0);
    // Row_Cells starts at column 1, so the fifteen strings are columns 1 to 15, with the hidden
    // Topic as the fourteenth.
    EXPECT_EQ(r->Row_Cells(1), QStringList({"Y", "192.168.1.10", "502", "1", "Holding Register", "100", "10", "1000", "3",
                                            "20", "", "N", "N", "", "Temp"}));
    EXPECT_EQ(r->Cell(2, 1), "Y");  // an empty row is enabled
    EXPECT_EQ(r->Cell(0, 2), "Slave IP Address");
    EXPECT_EQ(d.windowTitle(), "Set Modbus TCP Master Access");
    EXPECT_EQ(d.Btn_CopyRow()->text(), "Copy Row");

    // Column 12 is Swap in the read table. The change has to show up as Swap="Y" in the saved
    // first row.
    r->Set_Cell(1, 12, "Y");
    // A disabled row that breaks the rules, then an enabled one.
    Set_Row(r, 2, {"N", "300.1.1.1", "x", "", "", "", "", "", "", "", "", "", "", "", "off"});
    // Values at the edges of their ranges that must pass: slave 247, address 0, position 0, start
    // bit 7 and zero errors. Nine coils from bit 7 end at bit 15, so the request runs over into a
    // second byte.
    Set_Row(r, 3, {"Y", "10.0.0.1", "502", "247", "Coil Status", "0", "9", "1", "0", "0", "7", "N", "N", "", ""});
    // A write row without Bit: a register request needs none.
    Set_Row(w, 1, {"Y", "10.0.0.2", "503", "2", "Holding Register", "5", "1", "0", "Y", "", "0", "7", "", "N", "Y", "Out"});
    ASSERT_TRUE(Press_OK(d)) << rec.messages.Last_Text().toStdString();
    // The disabled row is saved just as typed, so the user can finish it later. The defaults
    // filled in on load are now written out, and the empty Topic cells go back to
    // Index_Topic="-1". Write rows have no such attribute.
    EXPECT_EQ(Read_All(State().ModbusTCPM_SetAccess_Path).toStdString(),
              "<PROFINET_Master_to_Modbus_TCP_Master>\n"
              "  <Modbus_Read>\n"
              "    <row Enable=\"Y\" IP_Address=\"192.168.1.10\" Port=\"502\" Slave_ID=\"1\" Type=\"Holding Register\" "
              "Address=\"100\" NPoint=\"10\" PollTime=\"1000\" MaxError=\"3\" Position=\"20\" Bit=\"\" Swap=\"Y\" "
              "SwapWord=\"N\" Index_Topic=\"-1\" Mnemonic=\"Temp\" />\n"
              "    <row Enable=\"N\" IP_Address=\"300.1.1.1\" Port=\"x\" Slave_ID=\"\" Type=\"\" Address=\"\" NPoint=\"\" "
              "PollTime=\"\" MaxError=\"\" Position=\"\" Bit=\"\" Swap=\"\" SwapWord=\"\" Index_Topic=\"-1\" Mnemonic=\"off\" />\n"
              "    <row Enable=\"Y\" IP_Address=\"10.0.0.1\" Port=\"502\" Slave_ID=\"247\" Type=\"Coil Status\" Address=\"0\" "
              "NPoint=\"9\" PollTime=\"1\" MaxError=\"0\" Position=\"0\" Bit=\"7\" Swap=\"N\" SwapWord=\"N\" "
              "Index_Topic=\"-1\" Mnemonic=\"\" />\n"
              "  </Modbus_Read>\n"
              "  <Modbus_Write>\n"
              "    <row Enable=\"Y\" IP_Address=\"10.0.0.2\" Port=\"503\" Slave_ID=\"2\" Type=\"Holding Register\" "
              "Address=\"5\" NPoint=\"1\" PollTime=\"0\" OnChange=\"Y\" OnCMD=\"\" MaxError=\"0\" Position=\"7\" Bit=\"\" "
              "Swap=\"N\" SwapWord=\"Y\" Mnemonic=\"Out\" />\n"
              "  </Modbus_Write>\n"
              "</PROFINET_Master_to_Modbus_TCP_Master>\n"
              "<!--SW_VERSION = 1.000-->\n");

    // The builder is handed State(), not the dialog, so this also proves that the file saved above
    // can be read back.
    ASSERT_TRUE(BuildDeviceFiles(State()));
    const QByteArray bank2 = project->Bin_Bytes("bank2.bin");
    // The size is asserted first because the comparisons below cut the array at fixed places.
    ASSERT_EQ(bank2.size(), 0x8000);
    const QByteArray entries = QByteArray::fromHex(
        "1400" "0000" "e8030000" "01" "03" "6400" "0a00" "f601" "0a01a8c0" "ffff" "0000" "03000000" "00" "00" "14" "04"
        "0000" "0700" "01000000" "f7" "01" "0000" "0900" "f601" "0100000a" "ffff" "0000" "00000000" "00" "00" "02" "00"
        "0700" "0000" "00000000" "02" "06" "0500" "0100" "f701" "0200000a" "0000" "0000" "00000000" "00" "00" "02" "09");
    EXPECT_EQ(test::Hex(bank2.left(entries.size())), test::Hex(entries));
    // Three entries of 32 bytes take 96 bytes and the other 32672 must be zero. A disabled row
    // that reached the builder would leave a fourth entry here.
    EXPECT_EQ(bank2.mid(entries.size()), QByteArray(0x8000 - entries.size(), '\0'));
}

// Rows typed key by key, Tab between the cells: every value lands in its column, row after row.
TEST_F(Dialogs, ModbusRowsTypedWithTabKeepTheirColumns)
{
    TFModbus_TCP_Master_Set_Access d;
    ASSERT_TRUE(d.Prepare_Show());
    d.show();
    d.activateWindow();
    // Typed keys depend on keyboard focus, so the test cannot go on until the window is really
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    Table_Grid* r = d.ACG_Modbus_Read();
    r->setFocus();
    // Typing starts at the IP address, which leaves the Enable cell with its default Y.
    r->Set_Current(1, 2);
    // The target window is looked up again for each key, since a cell editor or list can take over
    // the input between two keys. The cast to char limits the text to plain characters.
    auto type = [&d](const QString& keys) {
        for (QChar ch : keys) {
            if (ch == u'\t') QTest::keyClick(test::Key_Window(&d), Qt::Key_Tab);
            else QTest::keyClick(test::Key_Window(&d), char(ch.unicode()));
        }
    };
    // Address, port, slave, type, register, points, poll time, errors, position, bit, two swap
    // boxes, mnemonic; then past the Enable box of the next row.
    type(QStringLiteral("10.0.0.1\t502\t1\th\t100\t10\t1000\t3\t37\t\t\t\tTemp\t\t"));
    // Trace of the end of this row: 5 goes to Position, the next Tab leads to Start Bit for 7, and
    // three more pass Swap and Swap Word to reach Mnemonic, jumping over the hidden Topic. The Tab
    // after Lamp wraps to column 1 of row 3. The single letter c picks Coil Status from the list.
    type(QStringLiteral("10.0.0.2\t503\t2\tc\t0\t9\t1\t0\t5\t7\t\t\tLamp\t"));
    EXPECT_EQ(r->Row(), 3);
    EXPECT_EQ(r->Col(), 1);
    // Tabbing across the two swap boxes leaves them empty, not N; the N seen in the first test
    // comes from loading a file. The typed h became Holding Register, and 37 was picked from the
    // Position list by its two digits.
    EXPECT_EQ(r->Row_Cells(1), QStringList({"Y", "10.0.0.1", "502", "1", "Holding Register", "100", "10", "1000", "3", "37",
                                            "", "", "", "", "Temp"}));
    EXPECT_EQ(r->Row_Cells(2), QStringList({"Y", "10.0.0.2", "503", "2", "Coil Status", "0", "9", "1", "0", "5", "7", "",
                                            "", "", "Lamp"}));
    d.hide();
}

TEST_F(Dialogs, ModbusCheckKeepsTheDialogOpenAndTheFileUnwritten)
{
    TFModbus_TCP_Master_Set_Access d;
    ASSERT_TRUE(d.Prepare_Show());
    // 124 points is one above the limit of 123 for writing registers; the other cells are filled
    // so that NPoint is what the check stops at. The twelve cells end at Position, and the later
    // columns stay untouched.
    Set_Row(d.ACG_Modbus_Write(), 1, {"Y", "10.0.0.2", "502", "1", "Holding Register", "0", "124", "0", "N", "N", "0", "0"});
    EXPECT_FALSE(Press_OK(d));
    EXPECT_EQ(rec.messages.Last_Text(), "Error row 1!! [Modbus Write] NPoint must be between 1 and 123");
    EXPECT_EQ(rec.messages.shown.back().icon, MsgIcon::Error);
    // The temporary project starts without this file, so its absence proves that the refused OK
    // wrote nothing.
    EXPECT_FALSE(QFileInfo::exists(State().ModbusTCPM_SetAccess_Path));
    // An empty table writes the root and its two empty sections.
    Open_Project(103);
    // A second dialog is needed because the first still holds the bad row.
    TFModbus_TCP_Master_Set_Access e;
    ASSERT_TRUE(e.Prepare_Show());
    ASSERT_TRUE(Press_OK(e));
    // Both sections are written even when empty. The loader insists on them: a file without
    // Modbus_Write is refused in the next test.
    EXPECT_EQ(Read_All(State().ModbusTCPM_SetAccess_Path).toStdString(),
              "<PROFINET_Master_to_Modbus_TCP_Master>\n  <Modbus_Read />\n  <Modbus_Write />\n"
              "</PROFINET_Master_to_Modbus_TCP_Master>\n<!--SW_VERSION = 1.000-->\n");
}

// Runs one damaged file per case through the matching dialog. Prepare_Show must return false and
// raise one error box that names the file, row, section or root element at fault.
TEST_F(Dialogs, UnreadableFilesKeepEveryDialogClosed)
{
    // path is a pointer to member, not a string, because State() is replaced for each case and the
    // actual path is known only afterwards. reason is a part of the expected message, not the
    // whole text.
    struct Case { QString Shared_State::*path; const char* content; const char* reason; };
    // The cases are an unclosed document, a missing section, a row without Mnemonic, a wrong root
    // element and a row with nothing but its type. A missing Enable or Swap is filled in on load,
    // as other tests show, but a missing Mnemonic is an error.
    const Case cases[] = {
        {&Shared_State::ModbusTCPM_SetAccess_Path, "<PROFINET_Master_to_Modbus_TCP_Master><Modbus_Read>", "ModbusTCPM_SetAccess.xml"},
        {&Shared_State::ModbusTCPM_SetAccess_Path, "<PROFINET_Master_to_Modbus_TCP_Master><Modbus_Read/></PROFINET_Master_to_Modbus_TCP_Master>",
         "section Modbus_Write is missing"},
        {&Shared_State::HTTP_REST_Server_Path, "<HTTP_REST_Server><row Enable=\"Y\" Endpoint=\"/a\" Method=\"GET\" Template=\"\"/></HTTP_REST_Server>",
         "HTTP_REST_Server.xml, row 1"},
        {&Shared_State::HTTP_REST_Server_Path, "<Other><row Enable=\"Y\" Endpoint=\"/a\" Method=\"GET\" Template=\"\" Mnemonic=\"\"/></Other>",
         "root element HTTP_REST_Server is missing"},
        {&Shared_State::BACnet_Slave_Path, "<BACnet_to_Modbus><BACnet_in_Read><row Data_Type=\"Analog Input\"/></BACnet_in_Read>"
         "<BACnet_in_Write/></BACnet_to_Modbus>", "BACnet_Slave.xml, BACnet_in_Read row 1"},
    };
    for (const Case& c : cases) {
        Open_Project(9);
        ASSERT_TRUE(Write_All(State().*c.path, c.content));
        // Cleared so that the count of one below covers this case alone.
        rec.messages.shown.clear();
        std::unique_ptr<Table_Editor> d;
        // The member pointer also selects the dialog, so a case for another file type needs its
        // own branch here; anything unmatched falls through to BACnet.
        if (c.path == &Shared_State::ModbusTCPM_SetAccess_Path) d = std::make_unique<TFModbus_TCP_Master_Set_Access>();
        else if (c.path == &Shared_State::HTTP_REST_Server_Path) d = std::make_unique<TFHTTPREST_Server>();
        else d = std::make_unique<TFBACnetSlaveSetAccess>();
        EXPECT_FALSE(d->Prepare_Show()) << c.content;
        // Asserted, not merely expected, since the next lines read element 0.
        ASSERT_EQ(rec.messages.shown.size(), 1u) << c.content;
        EXPECT_TRUE(rec.messages.shown[0].text.contains(QLatin1String(c.reason))) << rec.messages.shown[0].text.toStdString();
        EXPECT_EQ(rec.messages.shown[0].icon, MsgIcon::Error);
    }
}

// Columns as the dialogs show them: header, width and editor (T text, C check box, L list, - fixed).
TEST_F(Dialogs, ColumnsSizesAndTabsOfTheThreeDialogs)
{
    Open_Project(106);
    TFModbus_TCP_Master_Set_Access modbus;
    TFHTTPREST_Server http;
    TFBACnetSlaveSetAccess bacnet;
    // The element type of the list is spelled out because the three pointers have different types
    // and it could not be deduced.
    for (Table_Editor* d : std::initializer_list<Table_Editor*>{&modbus, &http, &bacnet}) ASSERT_TRUE(d->Prepare_Show());
    // Renders a grid as one string, with name, width and kind per column, so a mismatch shows the
    // whole layout at once. The editor is taken from row 1 and the name from row 0. A hidden
    // column gets an h: Topic, 120 wide with a list, becomes "Topic|120|Lh".
    auto describe = [](const Table_Grid* g) {
        QStringList out;
        for (int c = 0; c < g->All_Col_Count(); ++c) {
            const Cell_Editor e = g->Editor_At(1, c);
            const char* kind = c == 0 ? "-" : e == Cell_Editor::Check_Box ? "C" : e == Cell_Editor::Combo_List ? "L" : "T";
            out << QStringLiteral("%1|%2|%3%4").arg(g->Cell(0, c)).arg(g->Column_Width(c)).arg(QLatin1String(kind),
                                                                                              g->Is_Hidden(c) ? "h" : "");
        }
        return out.join(QStringLiteral(", ")).toStdString();
    };
    EXPECT_EQ(describe(modbus.ACG_Modbus_Read()),
              "N|40|-, Enable|50|C, Slave IP Address|101|T, Port|45|T, Slave ID|55|T, Type|100|L, Address|55|T, "
              "NPoint|45|T, Poll Time|60|T, Max Error|64|T, Position|60|L, Start Bit|60|L, Swap|40|C, Swap Word|80|C, "
              "Topic|120|Lh, Mnemonic|140|T");
    // On Change and On CMD sit between Poll Time and Max Error, so from there on the column
    // numbers differ from the read table: Position is 10 there and 12 here.
    EXPECT_EQ(describe(modbus.ACG_Modbus_Write()),
              "N|40|-, Enable|50|C, Slave IP Address|101|T, Port|45|T, Slave ID|55|T, Type|100|L, Address|55|T, "
              "NPoint|45|T, Poll Time|60|T, On Change|66|C, On CMD|56|C, Max Error|62|T, Position|55|L, Start Bit|55|L, "
              "Swap|40|C, Swap Word|80|C, Mnemonic|150|T");
    EXPECT_EQ(describe(http.ACG_HTTP_REST()),
              "N|40|-, Enable|50|C, Endpoint|300|T, Method|80|L, Template|450|T, Mnemonic|200|T");
    EXPECT_EQ(http.ACG_HTTP_REST()->Items_At(1, 3), QStringList({"GET", "POST"}));
    for (const Table_Grid* g : {bacnet.ACG_BACnet_in_Read(), bacnet.ACG_BACnet_in_Write()})
        EXPECT_EQ(describe(g), "N|40|-, Data Type|150|L, Eng. Unit|100|T, Position|64|L, Start Bit|64|L, Length|64|T, "
                               "Swap|40|C, Swap Word|75|C, Mnemonic|215|T");
    // Column 12 is Position in the write table, with the 1500 values 0 to 1499.
    EXPECT_EQ(modbus.ACG_Modbus_Write()->Items_At(1, 12).size(), 1500);
    EXPECT_EQ(modbus.ACG_Modbus_Write()->Items_At(1, 13), QStringList({"0", "1", "2", "3", "4", "5", "6", "7"}));

    struct Size_Case { Table_Editor* d; QSize size; QStringList tabs; QStringList tab_names; };
    const Size_Case sizes[] = {
        {&modbus, {1150, 337}, {"Modbus Read", "Modbus Write"}, {"TS_Modbus_Read", "TS_Modbus_Write"}},
        {&http, {1150, 337}, {}, {}},
        {&bacnet, {850, 337}, {"BACnet in Read", "BACnet in Write"}, {"TS_BACnet_in_Read", "TS_BACnet_in_Write"}},
    };
    for (const Size_Case& c : sizes) {
        EXPECT_EQ(c.d->size(), c.size) << c.d->objectName().toStdString();
        QStringList tabs, names;
        // The HTTP dialog has one grid and no tabs, so Pages() is null. Both lists then stay empty
        // and match the empty lists of its case.
        if (QTabWidget* p = c.d->Pages()) {
            EXPECT_EQ(p->objectName(), "PageControl1");
            for (int i = 0; i < p->count(); ++i) tabs << p->tabText(i), names << p->widget(i)->objectName();
        }
        EXPECT_EQ(tabs, c.tabs);
        EXPECT_EQ(names, c.tab_names);
    }
    EXPECT_EQ(http.windowTitle(), "Set HTTP/REST Access");
    EXPECT_EQ(http.L_SW_Desc()->text(), "Set HTTP/REST Access");
    EXPECT_EQ(modbus.L_SW_Desc()->text(), "Set Modbus TCP Master Access");
    EXPECT_EQ(bacnet.L_SW_Desc()->text(), "BACnet Set Access");
}

// Row buttons of the three dialogs: Insert Row marks the Enable column, and a row copied on one
// tab is refused on the other and after the next show.
TEST_F(Dialogs, RowButtonsPerDialog)
{
    Open_Project(106);
    TFModbus_TCP_Master_Set_Access modbus;
    TFHTTPREST_Server http;
    TFBACnetSlaveSetAccess bacnet;
    // grid serves both as the index for Grid() and as the tab to bring to the front. inserted is
    // what column 1 of the new row must hold: Y where that column is Enable, empty where it is the
    // BACnet Data Type.
    struct Case { Table_Editor* d; int grid; const char* inserted; };
    const Case cases[] = {{&modbus, 0, "Y"}, {&modbus, 1, "Y"}, {&http, 0, "Y"}, {&bacnet, 0, ""}, {&bacnet, 1, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d->objectName().toStdString() + " grid " + std::to_string(c.grid));
        ASSERT_TRUE(c.d->Prepare_Show());
        // The row buttons work on the tab in front, so it has to be chosen after Prepare_Show and
        // before the click.
        if (c.d->Pages()) c.d->Pages()->setCurrentIndex(c.grid);
        Table_Grid* g = c.d->Grid(c.grid);
        // N differs from both expected values, so a row that was not really inserted is noticed.
        // The x in column 2 marks the old row and must turn up in row 2.
        g->Set_Cell(1, 1, "N");
        g->Set_Cell(1, 2, "x");
        g->Set_Current(1, 2);
        c.d->Btn_InsRow()->click();
        EXPECT_EQ(g->Cell(1, 1), c.inserted);
        EXPECT_EQ(g->Cell(2, 2), "x");
        // The new row has to carry number 1 itself, so column 0 does not move down with the old
        // contents.
        EXPECT_EQ(g->Cell(1, 0), "1");
    }
    ASSERT_TRUE(modbus.Prepare_Show());
    modbus.ACG_Modbus_Read()->Set_Current(1, 2);
    modbus.Btn_CopyRow()->click();
    // Each tab remembers its own copied row, and the paste on the other tab below is refused
    // because that tab has none.
    EXPECT_TRUE(modbus.Do_Copy_In_Read());
    EXPECT_FALSE(modbus.Do_Copy_In_Write());
    modbus.Pages()->setCurrentIndex(1);
    modbus.ACG_Modbus_Write()->Set_Current(1, 2);
    rec.messages.shown.clear();
    modbus.Btn_PasteRow()->click();
    ASSERT_EQ(rec.messages.shown.size(), 1u);
    EXPECT_EQ(rec.messages.Last_Text(), Txt(1302));
    // Showing the dialog again drops the copied row, so a row from an earlier session cannot be
    // pasted.
    ASSERT_TRUE(modbus.Prepare_Show());
    EXPECT_FALSE(modbus.Do_Copy_In_Read());
    ASSERT_TRUE(bacnet.Prepare_Show());
    bacnet.Pages()->setCurrentIndex(1);
    bacnet.ACG_BACnet_in_Write()->Set_Current(1, 1);
    bacnet.Btn_CopyRow()->click();
    EXPECT_TRUE(bacnet.Do_Copy_Write());
    EXPECT_FALSE(bacnet.Do_Copy_Read());
    // Selecting a row is not enough to count as a copy; the button was not pressed here.
    http.ACG_HTTP_REST()->Set_Current(1, 2);
    EXPECT_FALSE(http.Do_Copy());
}

// Header hints, by the column under the mouse: the Modbus read hints skip the hidden Topic column.
TEST_F(Dialogs, HeaderHintsOfTheShownColumns)
{
    Open_Project(106);
    TFModbus_TCP_Master_Set_Access modbus;
    TFHTTPREST_Server http;
    TFBACnetSlaveSetAccess bacnet;
    for (Table_Editor* d : std::initializer_list<Table_Editor*>{&modbus, &http, &bacnet}) ASSERT_TRUE(d->Prepare_Show());
    struct Case { Table_Grid* grid; int row, col; const char* hint; };
    // Hidden Topic shifts the lookup by one: column 15 is the fourteenth hint, so using the column
    // number directly would run past the list. Cells below the header and the number column give
    // an empty hint, and so do the two BACnet headers tried.
    const Case cases[] = {
        {modbus.ACG_Modbus_Read(), 0, 1, "Enable or Disable the Modbus Rule"},
        {modbus.ACG_Modbus_Read(), 0, 13, "Swap the Words of the Double Registers"},
        {modbus.ACG_Modbus_Read(), 0, 15, "Insert the Description of Modbus Rule"},
        {modbus.ACG_Modbus_Read(), 0, 14, ""},  // hidden Topic
        {modbus.ACG_Modbus_Read(), 1, 15, ""},
        {modbus.ACG_Modbus_Write(), 0, 10, "Send the Write request on command"},
        {modbus.ACG_Modbus_Write(), 0, 15, "Swap the Words of the Double Registers"},
        {modbus.ACG_Modbus_Write(), 0, 16, "Insert the Description of Modbus Rule"},
        {http.ACG_HTTP_REST(), 0, 2, "Insert the Endpoint of HTTP/REST request"},
        {http.ACG_HTTP_REST(), 0, 5, "Insert the Description of HTTP/REST request"},
        {http.ACG_HTTP_REST(), 0, 0, ""},
        {http.ACG_HTTP_REST(), 3, 2, ""},
        {bacnet.ACG_BACnet_in_Read(), 0, 2, ""},
        {bacnet.ACG_BACnet_in_Write(), 0, 8, ""},
    };
    for (const Case& c : cases) {
        // The start value separates a hint that was set to empty from a signal that nothing
        // answered.
        QString hint = QStringLiteral("unset");
        // hint is passed by reference and filled in by the connected slot, so the answer is there
        // when emit returns.
        emit c.grid->Grid_Hint(c.row, c.col, hint);
        EXPECT_EQ(hint, QString::fromUtf8(c.hint)) << c.grid->objectName().toStdString() << " " << c.row << "," << c.col;
    }
    // The read list holds the hints of the shown columns 1 to 13 and 15.
    EXPECT_EQ(modbus.Hints(0).size(), 14);
    EXPECT_EQ(modbus.Hints(0).last(), "Insert the Description of Modbus Rule");
    // The write table hides nothing, so it has one hint for each of its columns 1 to 16.
    EXPECT_EQ(modbus.Hints(1).size(), 16);
    EXPECT_EQ(modbus.Btn_OK()->toolTip(), "Confirm and save the Modbus TCP Master rules List");
    EXPECT_EQ(http.Btn_PasteRow()->toolTip(), "Paste the Copied Fields in the Selected Row");
    EXPECT_EQ(bacnet.Btn_DelRow()->toolTip(), "Delete the selected Row in the table");
}

// ---- HTTP/REST --------------------------------------------------------------------

TEST_F(Dialogs, HttpRulesRoundTripAndReachTheServerDocument)
{
    // The row lacks Enable and its template contains escaped quotes. It must load as enabled with
    // plain quotes, and be escaped again when saved.
    ASSERT_TRUE(Write_All(State().HTTP_REST_Server_Path,
                          "<HTTP_REST_Server><row Endpoint=\"/api/a\" Method=\"GET\" Template=\"{&quot;v&quot;:1}\" Mnemonic=\"A\"/>"
                          "</HTTP_REST_Server><!--SW_VERSION = 1.000-->"));
    TFHTTPREST_Server d;
    ASSERT_TRUE(d.Prepare_Show());
    Table_Grid* g = d.ACG_HTTP_REST();
    EXPECT_EQ(g->Row_Count(), 513);
    EXPECT_EQ(g->Row_Cells(1), QStringList({"Y", "/api/a", "GET", "{\"v\":1}", "A"}));
    // A blank in the endpoint and an empty method are tolerated because the row is disabled. It is
    // kept in the XML but must not appear in the JSON rules.
    Set_Row(g, 2, {"N", "/with blank", "", "t", ""});
    Set_Row(g, 3, {"Y", "  /api/b", "POST", "x", "B"});
    ASSERT_TRUE(Press_OK(d)) << rec.messages.Last_Text().toStdString();
    EXPECT_EQ(Read_All(State().HTTP_REST_Server_Path).toStdString(),
              "<HTTP_REST_Server>\n"
              "  <row Enable=\"Y\" Endpoint=\"/api/a\" Method=\"GET\" Template=\"{&quot;v&quot;:1}\" Mnemonic=\"A\" />\n"
              "  <row Enable=\"N\" Endpoint=\"/with blank\" Method=\"\" Template=\"t\" Mnemonic=\"\" />\n"
              "  <row Enable=\"Y\" Endpoint=\"  /api/b\" Method=\"POST\" Template=\"x\" Mnemonic=\"B\" />\n"
              "</HTTP_REST_Server>\n"
              "<!--SW_VERSION = 1.000-->\n");
    ASSERT_TRUE(BuildDeviceFiles(State()));
    // Just the two enabled rules arrive, in table order and without their mnemonics. Slashes are
    // escaped and the document ends with a carriage return and line feed; the comparison is byte
    // for byte.
    EXPECT_EQ(project->Bin_Bytes("httpServerConverter.json").toStdString(),
              "{\"https_only\":false,\"rules\":[{\"endpoint\":\"\\/api\\/a\",\"method\":\"GET\",\"template_string\":"
              "\"{\\\"v\\\":1}\"},{\"endpoint\":\"  \\/api\\/b\",\"method\":\"POST\",\"template_string\":\"x\"}]}\r\n");

    // A bad enabled rule: the message names its row; the delete question too.
    ASSERT_TRUE(d.Prepare_Show());
    // g is still valid after the second Prepare_Show, which refills the same grid. The row that
    // was accepted while disabled is now an enabled one with a question mark in its endpoint.
    Set_Row(g, 2, {"Y", "/a?b", "GET", "", ""});
    EXPECT_FALSE(Press_OK(d));
    EXPECT_EQ(rec.messages.Last_Text(), "Error row 2!! Endpoints has invalid character");
    // The reply has to be set before the click, because Delete Row asks its question at once. No
    // must leave the row in place.
    rec.messages.answers = {MsgResult::No};
    g->Set_Current(2, 2);
    d.Btn_DelRow()->click();
    EXPECT_EQ(rec.messages.Last_Text(), "Are you sure to delete the Row number 2?");
    EXPECT_EQ(g->Cell(2, 2), "/a?b");
}

// ---- Rows after an empty row -------------------------------------------------------

TEST_F(Dialogs, RowsAfterAnEmptyKeyAreRefusedBeforeTheCheck)
{
    // 2000 BACnet objects, Insert Row on row 1: the table would end there and lose them all.
    Open_Project(9);
    QByteArray rows;
    // 2000 rows fill the table completely, as its 2001 rows include the header.
    for (int i = 0; i < 2000; ++i)
        rows += "<row Data_Type=\"Analog Value\" Eng_Unit=\"0\" Position=\"0\" Bit=\"\" Length=\"4\" Mnemonic=\"v\"/>";
    ASSERT_TRUE(Write_All(State().BACnet_Slave_Path,
                          "<BACnet_to_Modbus><BACnet_in_Read>" + rows + "</BACnet_in_Read><BACnet_in_Write/></BACnet_to_Modbus>"));
    // The exact bytes are kept so that a refused OK can be shown to leave the file as it was.
    const QByteArray before = Read_All(State().BACnet_Slave_Path);
    TFBACnetSlaveSetAccess bacnet;
    ASSERT_TRUE(bacnet.Prepare_Show());
    bacnet.ACG_BACnet_in_Read()->Set_Current(1, 1);
    bacnet.Btn_InsRow()->click();
    EXPECT_FALSE(Press_OK(bacnet));
    EXPECT_EQ(rec.messages.Last_Text(),
              "Error row 1!! [BACnet in Read] Data Type is empty, but rows follow it: fill in the row or delete it");
    EXPECT_EQ(Read_All(State().BACnet_Slave_Path), before);
    // The refused OK loses nothing in the dialog either: the former first row is still there, one
    // row down.
    EXPECT_EQ(bacnet.ACG_BACnet_in_Read()->Cell(2, 8), "v");

    // The same in the other tables whose rows end at the first empty key, whatever the row's other cells.
    TFModbus_TCP_Master_Set_Access modbus;
    ASSERT_TRUE(modbus.Prepare_Show());
    // Row 3 counts as a following row even though it is disabled and almost empty. The message
    // names row 1, the first one without an address, because that is where the table would have
    // ended.
    Set_Row(modbus.ACG_Modbus_Write(), 3, {"N", "10.0.0.9"});
    EXPECT_FALSE(Press_OK(modbus));
    EXPECT_EQ(rec.messages.Last_Text(),
              "Error row 1!! [Modbus Write] Slave IP Address is empty, but rows follow it: fill in the row or delete it");
    // The dialog opened on the read tab and has to turn to the tab that holds the error.
    EXPECT_EQ(modbus.Pages()->currentIndex(), 1);
    EXPECT_FALSE(QFileInfo::exists(State().ModbusTCPM_SetAccess_Path));

    TFHTTPREST_Server http;
    ASSERT_TRUE(http.Prepare_Show());
    Set_Row(http.ACG_HTTP_REST(), 1, {"Y", "/a", "GET", "", ""});
    // A key made of blanks counts as empty, although the other cells of the row are filled.
    Set_Row(http.ACG_HTTP_REST(), 2, {"Y", "  ", "GET", "t", "m"});
    Set_Row(http.ACG_HTTP_REST(), 3, {"Y", "/last", "GET", "", ""});
    EXPECT_FALSE(Press_OK(http));
    EXPECT_EQ(rec.messages.Last_Text(), "Error row 2!! Endpoint is empty, but rows follow it: fill in the row or delete it");
    EXPECT_FALSE(QFileInfo::exists(State().HTTP_REST_Server_Path));
    // Deleting the empty row closes the gap.
    rec.messages.answers = {MsgResult::Yes};
    // Deleting row 2 moves /last up from row 3. The rows are then contiguous and the same OK
    // succeeds.
    http.ACG_HTTP_REST()->Set_Current(2, 2);
    http.Btn_DelRow()->click();
    ASSERT_TRUE(Press_OK(http)) << rec.messages.Last_Text().toStdString();
    EXPECT_TRUE(Read_All(State().HTTP_REST_Server_Path).contains("Endpoint=\"/last\""));
}

// ---- BACnet -----------------------------------------------------------------------

TEST_F(Dialogs, BacnetLoadsWritesAndBuildsTheObjectTable)
{
    Open_Project(9);
    // The device instance 1234 given here is looked for in bank1.bin at the end of this test.
    project->Write_ParGen({{"Select_Product_Code", "DVQ4K09-IP-B2"}, {"BACnet_DEV_IDE", "1234"}});
    ASSERT_TRUE(Write_All(State().BACnet_Slave_Path,
                          "<BACnet_to_Modbus><BACnet_in_Read>"
                          "<row Data_Type=\"Binary Value\" Eng_Unit=\"95\" Position=\"3\" Bit=\"2\" Length=\"\" Mnemonic=\"Alarm\"/>"
                          "</BACnet_in_Read><BACnet_in_Write/></BACnet_to_Modbus>"));
    TFBACnetSlaveSetAccess d;
    ASSERT_TRUE(d.Prepare_Show());
    // The project does not set the description option, so the flag is off and the tables have
    // their full 2000 rows.
    EXPECT_FALSE(d.Desc_Lenght);
    Table_Grid* r = d.ACG_BACnet_in_Read();
    Table_Grid* w = d.ACG_BACnet_in_Write();
    EXPECT_EQ(r->Row_Count(), 2001);
    EXPECT_EQ(w->Row_Count(), 2001);
    // The file gives no Length and no swap attributes. Length stays empty on screen, while the
    // swaps are shown as N.
    EXPECT_EQ(r->Row_Cells(1), QStringList({"Binary Value", "95", "3", "2", "", "N", "N", "Alarm"}));
    EXPECT_EQ(r->Cell(0, 7), "Swap Word");
    EXPECT_EQ(r->Items_At(1, 1), BACnet_Read_Types());
    EXPECT_EQ(r->Items_At(1, 1).size(), 13);
    EXPECT_EQ(w->Items_At(1, 1), BACnet_Write_Types());
    EXPECT_EQ(w->Items_At(1, 1).value(2), "Binary Out");
    EXPECT_EQ(w->Items_At(1, 3).size(), 1500);
    EXPECT_EQ(w->Items_At(1, 4).last(), "7");
    EXPECT_EQ(d.windowTitle(), "BACnet Set Access");

    Set_Row(r, 2, {"Analog Input", "62", "10", "", "4", "Y", "", "Temp"});
    // Picking a type in a Write row presets its Length.
    w->Set_Cell(1, 1, "Large Analog Value");
    // Set_Cell alone stands for the changed text; the signal is emitted by hand to imitate a
    // choice from the list, which is what fills in the Length.
    emit w->Combo_Change(1, 1, 5, "Large Analog Value");
    EXPECT_EQ(w->Cell(1, 5), "8");
    Set_Row(w, 1, {"Large Analog Value", "0", "0", "", "8", "", "Y", ""});
    // Choosing a type in a Read row leaves Length alone.
    r->Set_Cell(3, 5, "");
    emit r->Combo_Change(3, 1, 5, "Large Analog Value");
    EXPECT_EQ(r->Cell(3, 5), "");

    ASSERT_TRUE(Press_OK(d)) << rec.messages.Last_Text().toStdString();
    // The empty Length of the Binary Value is saved as 1. Empty swap cells, by contrast, are saved
    // empty and not turned into N.
    EXPECT_EQ(Read_All(State().BACnet_Slave_Path).toStdString(),
              "<BACnet_to_Modbus>\n"
              "  <BACnet_in_Read>\n"
              "    <row Data_Type=\"Binary Value\" Eng_Unit=\"95\" Position=\"3\" Bit=\"2\" Length=\"1\" Swap=\"N\" "
              "SwapWord=\"N\" Mnemonic=\"Alarm\" />\n"
              "    <row Data_Type=\"Analog Input\" Eng_Unit=\"62\" Position=\"10\" Bit=\"\" Length=\"4\" Swap=\"Y\" "
              "SwapWord=\"\" Mnemonic=\"Temp\" />\n"
              "  </BACnet_in_Read>\n"
              "  <BACnet_in_Write>\n"
              "    <row Data_Type=\"Large Analog Value\" Eng_Unit=\"0\" Position=\"0\" Bit=\"\" Length=\"8\" Swap=\"\" "
              "SwapWord=\"Y\" Mnemonic=\"\" />\n"
              "  </BACnet_in_Write>\n"
              "</BACnet_to_Modbus>\n"
              "<!--SW_VERSION = 1.000-->\n");

    ASSERT_TRUE(BuildDeviceFiles(State()));
    const QByteArray bank2 = project->Bin_Bytes("bank2.bin");
    ASSERT_EQ(bank2.size(), 0x10800);
    // Scan order: Analog Input, Large Analog Value, Binary Value.
    const QByteArray entries = QByteArray::fromHex(
        "0a000000" "3e00" "04" "02" "f17f0800" "0200" "00" "00"
        "00000000" "0000" "08" "05" "f07f0800" "0300" "00" "00"
        "03000000" "5f00" "01" "00" "f67f0800" "0100" "02" "00");
    // Read and write rows share one table of three 16-byte entries, ordered by object type: the
    // Binary Value, first in its grid, comes last.
    EXPECT_EQ(test::Hex(bank2.left(entries.size())), test::Hex(entries));
    // The texts follow the same order as the entries. The leading zero is the empty mnemonic of
    // the Large Analog Value, Temp starts one byte further and Alarm at the sixth. The length 12
    // must be given, because a literal beginning with a zero byte would otherwise be read as
    // empty.
    EXPECT_EQ(bank2.mid(0x7FF0, 12), QByteArray("\0Temp\0Alarm\0", 12));
    const QByteArray bank1 = project->Bin_Bytes("bank1.bin");
    // 1234 is 0x04D2, stored here in four bytes with the lowest first: d2 04 00 00.
    EXPECT_EQ(bank1.mid(308, 4), QByteArray::fromHex("d2040000"));  // the device instance the EDE file names
}

TEST_F(Dialogs, BacnetRowLimitFollowsTheDescriptionOption)
{
    Open_Project(9);
    // Turning the option on allows longer descriptions and halves the table from 2000 to 1000
    // rows.
    project->Write_ParGen({{"BACnet_Desc_Chars_Limit", "1"}});
    TFBACnetSlaveSetAccess d;
    ASSERT_TRUE(d.Prepare_Show());
    EXPECT_TRUE(d.Desc_Lenght);
    EXPECT_EQ(d.ACG_BACnet_in_Read()->Row_Count(), 1001);
    // 600 rows fit in either table, but together they make 1200. The limit of 1000 covers both
    // tables, so the message names neither a row nor a tab.
    for (int g = 0; g < 2; ++g)
        for (int row = 1; row <= 600; ++row) Set_Row(d.Grid(g), row, {"Analog Value", "0", "0", "", "4", "N", "N", "v"});
    EXPECT_FALSE(Press_OK(d));
    EXPECT_EQ(rec.messages.Last_Text(), "Error!! Too many Requests. Max requests 1000");

    // A file written with 16-character descriptions holding more rows than the grid is not opened.
    QByteArray rows;
    // 1001 rows are one too many with the option on, yet fit easily with it off, so the same file
    // serves both halves of the test.
    for (int i = 0; i < 1001; ++i)
        rows += "<row Data_Type=\"Analog Value\" Eng_Unit=\"0\" Position=\"0\" Bit=\"\" Length=\"4\" Mnemonic=\"v\"/>";
    ASSERT_TRUE(Write_All(State().BACnet_Slave_Path,
                          "<BACnet_to_Modbus><BACnet_in_Read/><BACnet_in_Write>" + rows + "</BACnet_in_Write></BACnet_to_Modbus>"));
    EXPECT_FALSE(d.Prepare_Show());
    EXPECT_EQ(rec.messages.Last_Text(), "BACnet_Slave.xml: BACnet_in_Write holds 1001 objects; with 32-character "
                                        "descriptions a table holds at most 1000.");
    project->Write_ParGen({{"BACnet_Desc_Chars_Limit", "0"}});
    // The dialog object is the same as before. It opens now because Prepare_Show reads the option
    // again and resizes the tables.
    ASSERT_TRUE(d.Prepare_Show());
    EXPECT_EQ(d.ACG_BACnet_in_Write()->Row_Count(), 2001);
    // The last object sits in row 1001, which shows that nothing was cut off at the smaller limit.
    EXPECT_EQ(d.ACG_BACnet_in_Write()->Cell(1001, 1), "Analog Value");
}

TEST_F(Dialogs, UnitPickerReturnsTheChosenCodeOnlyOnOk)
{
    Open_Project(9);
    TFBACnet_Eng_Unit picker;
    TFBACnetSlaveSetAccess d;
    // The dialog just holds a pointer to the picker. The picker is declared first and therefore
    // destroyed last, so the pointer stays valid for as long as the dialog lives.
    d.Unit_Picker = &picker;
    ASSERT_TRUE(d.Prepare_Show());
    Table_Grid* r = d.ACG_BACnet_in_Read();
    // 300 matches no unit the picker knows, so its label has to say unknown.
    r->Set_Cell(1, 2, "300");

    QString label_at_open;
    int answer = QDialog::Rejected;
    std::function<void(TFBACnet_Eng_Unit&)> pick;
    // Stands in for the modal loop: it is called with the picker, plays the user's part and
    // returns the result. The captures are by reference, so changing answer and pick between
    // double clicks scripts the next opening.
    Scoped_Modal_Runner runner([&](QDialog* dlg) {
        EXPECT_EQ(dlg, &picker);
        label_at_open = picker.Label5()->text();
        if (pick) pick(picker);
        return answer;
    });
    // Cancel leaves the cell.
    emit r->Dbl_Click_Cell(1, 2);
    EXPECT_EQ(label_at_open, "-> unknown");
    EXPECT_EQ(r->Cell(1, 2), "300");

    // "Other", 30th unit: per-mille.
    answer = QDialog::Accepted;
    // Indexes count from 0, so 29 is the 30th unit. The type handler has to run before the unit is
    // chosen, because it fills the unit list; changing the index does not replace that call. The
    // Select handler then takes the unit over as the result.
    pick = [](TFBACnet_Eng_Unit& p) {
        p.CB_Select_Type()->setCurrentIndex(22);
        p.CB_Select_TypeSelect();
        p.CB_Select_Unit()->setCurrentIndex(29);
        p.Btn_Select_Eng_UnitClick();
        EXPECT_EQ(p.Label5()->text(), "-> per-mille");
    };
    emit r->Dbl_Click_Cell(1, 2);
    EXPECT_EQ(r->Cell(1, 2), "207");

    // The category stays for the next showing; OK without Select returns the code the picker opened with.
    pick = [](TFBACnet_Eng_Unit& p) {
        EXPECT_EQ(p.CB_Select_Type()->currentText(), "Other");
        EXPECT_EQ(p.CB_Select_Unit()->currentText(), "degrees-angular");
        p.CB_Select_Type()->setCurrentIndex(1);
        p.CB_Select_TypeSelect();
        EXPECT_EQ(p.CB_Select_Unit()->itemText(2), "square-feet");
    };
    emit r->Dbl_Click_Cell(1, 2);
    EXPECT_EQ(label_at_open, "-> per-mille");
    EXPECT_EQ(r->Cell(1, 2), "207");
    // Other columns do not open the picker.
    label_at_open.clear();
    emit r->Dbl_Click_Cell(1, 3);
    EXPECT_TRUE(label_at_open.isEmpty());
}

TEST_F(Dialogs, DoubleClickOnAnEngUnitCellOpensThePickerWhateverWasOpen)
{
    Open_Project(9);
    TFBACnet_Eng_Unit picker;
    TFBACnetSlaveSetAccess d;
    d.Unit_Picker = &picker;
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    Table_Grid* g = d.ACG_BACnet_in_Read();
    // Through the dialog's window, as the platform delivers the mouse.
    auto at = [&](int row, int col) { return g->viewport()->mapTo(&d, g->visualRect(g->model()->index(row - 1, col)).center()); };
    QStringList opened_with;
    // The picker never appears here. The runner notes the code it was opened with and answers 62
    // with OK.
    Scoped_Modal_Runner runner([&](QDialog* dlg) {
        EXPECT_EQ(dlg, &picker);
        opened_with << picker.Selected();
        picker.Set_Selected(QStringLiteral("62"));
        return int(QDialog::Accepted);
    });

    // The Data Type list of the row is dropped down by one click.
    QTest::mouseClick(d.windowHandle(), Qt::LeftButton, {}, at(1, 1));
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    // With the list still open, a double click elsewhere must both close the list and open the
    // picker. The Data Type cell under the list must stay empty.
    QTest::mouseDClick(d.windowHandle(), Qt::LeftButton, {}, at(1, 2));
    EXPECT_EQ(opened_with, QStringList({""}));
    EXPECT_EQ(g->Cell(1, 2), "62");
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(g->Cell(1, 1), "");

    // A code being typed into the cell: the picker opens with it.
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    g->setFocus();
    g->Set_Current(2, 2);
    // The first key goes to the grid and opens the cell editor; the second has to go to the
    // editor, which has the focus by then.
    QTest::keyClicks(g, QStringLiteral("5"));
    ASSERT_TRUE(g->Editing());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
    QTest::mouseDClick(d.windowHandle(), Qt::LeftButton, {}, at(2, 2));
    // The picker received 55, so the unfinished text was handed over although the user had not
    // left the cell.
    EXPECT_EQ(opened_with, QStringList({"", "55"}));
    // Should an editor still be open, committing it must not put 55 back over the chosen 62.
    g->Commit_Editor();
    EXPECT_EQ(g->Cell(2, 2), "62");

    // The picker in its own window and loop, closed by Escape or Cancel: the typed code stays.
    for (test::Close_By how : {test::Close_By::Escape, test::Close_By::Cancel}) {
        SCOPED_TRACE(int(how));
        // Takes the place of the scripted runner for this pass and really runs the dialog, so
        // focus changes and closing happen as they do for a user.
        Scoped_Modal_Runner real([how](QDialog* dlg) { return test::Exec_Then_Close(dlg, how); });
        // Editors from earlier steps may still be waiting for deletion. They are removed now so
        // that the findChild call below meets the current editor and not an old one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Waits out the double-click time, so the next click is not joined to those of the
        // previous step.
        QTest::qWait(QApplication::doubleClickInterval() + 20);
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        g->setFocus();
        g->Set_Current(3, 2);
        // The first key replaces the cell's contents. In the second pass the cell already holds
        // 95, and typing 9 and 5 must give 95 again, not 9595.
        QTest::keyClicks(g, QStringLiteral("9"));
        ASSERT_TRUE(g->Editing());
        // The editor is looked up under the grid's viewport instead of through the application's
        // focus.
        QTest::keyClicks(g->viewport()->findChild<QLineEdit*>(), QStringLiteral("5"));
        QTest::mouseDClick(d.windowHandle(), Qt::LeftButton, {}, at(3, 2));
        QTest::qWait(20);
        EXPECT_FALSE(picker.isVisible());
        EXPECT_FALSE(g->Editing());
        // Cancelling the picker discards its choice but not the typing: the editor is closed and
        // its 95 is stored in the cell.
        EXPECT_EQ(g->Cell(3, 2), "95");
    }
    d.hide();
}

} // namespace
} // namespace tess
