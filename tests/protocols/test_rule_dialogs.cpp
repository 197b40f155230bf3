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
#include "tests/support/Recorders.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace tess {
namespace {

using test::Read_All;
using test::Write_All;

class Dialogs : public ::testing::Test {
protected:
    Scoped_Recorders rec;
    std::unique_ptr<test::Temp_Project> project;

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
    void TearDown() override { Reset_State(); }

    // Presses OK; true when the dialog accepted.
    static bool Press_OK(Table_Editor& d)
    {
        d.setResult(QDialog::Rejected);
        d.Btn_OK()->click();
        return d.result() == QDialog::Accepted;
    }
    static void Set_Row(Table_Grid* g, int row, const QStringList& cells)
    {
        for (int c = 0; c < cells.size(); ++c) g->Set_Cell(row, c + 1, cells[c]);
    }
};

// ---- Modbus TCP master ------------------------------------------------------------

TEST_F(Dialogs, ModbusLoadsDefaultsWritesEveryRowAndTheBuilderTakesTheEnabledOnes)
{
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
    EXPECT_EQ(r->Row_Count(), 513);
    EXPECT_EQ(w->Row_Count(), 513);
    EXPECT_TRUE(r->Is_Hidden(14));
    EXPECT_EQ(r->Items_At(1, 5), QStringList({"Coil Status", "Input Status", "Holding Register", "Input Register"}));
    EXPECT_EQ(w->Items_At(1, 5), QStringList({"Coil Status", "Holding Register"}));
    EXPECT_EQ(r->Items_At(1, 10).last(), "1499");
    EXPECT_EQ(d.Pages()->currentIndex(), 0);
    EXPECT_EQ(r->Row_Cells(1), QStringList({"Y", "192.168.1.10", "502", "1", "Holding Register", "100", "10", "1000", "3",
                                            "20", "", "N", "N", "", "Temp"}));
    EXPECT_EQ(r->Cell(2, 1), "Y");  // an empty row is enabled
    EXPECT_EQ(r->Cell(0, 2), "Slave IP Address");
    EXPECT_EQ(d.windowTitle(), "Set Modbus TCP Master Access");
    EXPECT_EQ(d.Btn_CopyRow()->text(), "Copy Row");

    r->Set_Cell(1, 12, "Y");
    // A disabled row that breaks the rules, then an enabled one.
    Set_Row(r, 2, {"N", "300.1.1.1", "x", "", "", "", "", "", "", "", "", "", "", "", "off"});
    Set_Row(r, 3, {"Y", "10.0.0.1", "502", "247", "Coil Status", "0", "9", "1", "0", "0", "7", "N", "N", "", ""});
    // A write row without Bit: a register request needs none.
    Set_Row(w, 1, {"Y", "10.0.0.2", "503", "2", "Holding Register", "5", "1", "0", "Y", "", "0", "7", "", "N", "Y", "Out"});
    ASSERT_TRUE(Press_OK(d)) << rec.messages.Last_Text().toStdString();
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

    ASSERT_TRUE(BuildDeviceFiles(State()));
    const QByteArray bank2 = project->Bin_Bytes("bank2.bin");
    ASSERT_EQ(bank2.size(), 0x8000);
    const QByteArray entries = QByteArray::fromHex(
        "1400" "0000" "e8030000" "01" "03" "6400" "0a00" "f601" "0a01a8c0" "ffff" "0000" "03000000" "00" "00" "14" "04"
        "0000" "0700" "01000000" "f7" "01" "0000" "0900" "f601" "0100000a" "ffff" "0000" "00000000" "00" "00" "02" "00"
        "0700" "0000" "00000000" "02" "06" "0500" "0100" "f701" "0200000a" "0000" "0000" "00000000" "00" "00" "02" "09");
    EXPECT_EQ(test::Hex(bank2.left(entries.size())), test::Hex(entries));
    EXPECT_EQ(bank2.mid(entries.size()), QByteArray(0x8000 - entries.size(), '\0'));
}

TEST_F(Dialogs, ModbusCheckKeepsTheDialogOpenAndTheFileUnwritten)
{
    TFModbus_TCP_Master_Set_Access d;
    ASSERT_TRUE(d.Prepare_Show());
    Set_Row(d.ACG_Modbus_Write(), 1, {"Y", "10.0.0.2", "502", "1", "Holding Register", "0", "124", "0", "N", "N", "0", "0"});
    EXPECT_FALSE(Press_OK(d));
    EXPECT_EQ(rec.messages.Last_Text(), "Error row 1!! [Modbus Write] NPoint must be between 1 and 123");
    EXPECT_EQ(rec.messages.shown.back().icon, MsgIcon::Error);
    EXPECT_FALSE(QFileInfo::exists(State().ModbusTCPM_SetAccess_Path));
    // An empty table writes the root and its two empty sections.
    Open_Project(103);
    TFModbus_TCP_Master_Set_Access e;
    ASSERT_TRUE(e.Prepare_Show());
    ASSERT_TRUE(Press_OK(e));
    EXPECT_EQ(Read_All(State().ModbusTCPM_SetAccess_Path).toStdString(),
              "<PROFINET_Master_to_Modbus_TCP_Master>\n  <Modbus_Read />\n  <Modbus_Write />\n"
              "</PROFINET_Master_to_Modbus_TCP_Master>\n<!--SW_VERSION = 1.000-->\n");
}

TEST_F(Dialogs, UnreadableFilesKeepEveryDialogClosed)
{
    struct Case { QString Shared_State::*path; const char* content; const char* reason; };
    const Case cases[] = {
        {&Shared_State::ModbusTCPM_SetAccess_Path, "<PROFINET_Master_to_Modbus_TCP_Master><Modbus_Read>", "ModbusTCPM_SetAccess.xml"},
        {&Shared_State::ModbusTCPM_SetAccess_Path, "<PROFINET_Master_to_Modbus_TCP_Master><Modbus_Read/></PROFINET_Master_to_Modbus_TCP_Master>",
         "section Modbus_Write is missing"},
        {&Shared_State::HTTP_REST_Server_Path, "<HTTP_REST_Server><row Enable=\"Y\" Endpoint=\"/a\" Method=\"GET\" Template=\"\"/></HTTP_REST_Server>",
         "HTTP_REST_Server.xml, row 1"},
        {&Shared_State::BACnet_Slave_Path, "<BACnet_to_Modbus><BACnet_in_Read><row Data_Type=\"Analog Input\"/></BACnet_in_Read>"
         "<BACnet_in_Write/></BACnet_to_Modbus>", "BACnet_Slave.xml, BACnet_in_Read row 1"},
    };
    for (const Case& c : cases) {
        Open_Project(9);
        ASSERT_TRUE(Write_All(State().*c.path, c.content));
        rec.messages.shown.clear();
        std::unique_ptr<Table_Editor> d;
        if (c.path == &Shared_State::ModbusTCPM_SetAccess_Path) d = std::make_unique<TFModbus_TCP_Master_Set_Access>();
        else if (c.path == &Shared_State::HTTP_REST_Server_Path) d = std::make_unique<TFHTTPREST_Server>();
        else d = std::make_unique<TFBACnetSlaveSetAccess>();
        EXPECT_FALSE(d->Prepare_Show()) << c.content;
        ASSERT_EQ(rec.messages.shown.size(), 1u) << c.content;
        EXPECT_TRUE(rec.messages.shown[0].text.contains(QLatin1String(c.reason))) << rec.messages.shown[0].text.toStdString();
        EXPECT_EQ(rec.messages.shown[0].icon, MsgIcon::Error);
    }
}

// ---- HTTP/REST --------------------------------------------------------------------

TEST_F(Dialogs, HttpRulesRoundTripAndReachTheServerDocument)
{
    ASSERT_TRUE(Write_All(State().HTTP_REST_Server_Path,
                          "<HTTP_REST_Server><row Endpoint=\"/api/a\" Method=\"GET\" Template=\"{&quot;v&quot;:1}\" Mnemonic=\"A\"/>"
                          "</HTTP_REST_Server><!--SW_VERSION = 1.000-->"));
    TFHTTPREST_Server d;
    ASSERT_TRUE(d.Prepare_Show());
    Table_Grid* g = d.ACG_HTTP_REST();
    EXPECT_EQ(g->Row_Count(), 513);
    EXPECT_EQ(g->Row_Cells(1), QStringList({"Y", "/api/a", "GET", "{\"v\":1}", "A"}));
    Set_Row(g, 2, {"N", "/with blank", "", "t", ""});
    Set_Row(g, 3, {"Y", "  /api/b", "POST", "x", "B"});
    Set_Row(g, 5, {"Y", "/lost", "GET", "", ""});  // after the empty row 4
    ASSERT_TRUE(Press_OK(d)) << rec.messages.Last_Text().toStdString();
    EXPECT_EQ(Read_All(State().HTTP_REST_Server_Path).toStdString(),
              "<HTTP_REST_Server>\n"
              "  <row Enable=\"Y\" Endpoint=\"/api/a\" Method=\"GET\" Template=\"{&quot;v&quot;:1}\" Mnemonic=\"A\" />\n"
              "  <row Enable=\"N\" Endpoint=\"/with blank\" Method=\"\" Template=\"t\" Mnemonic=\"\" />\n"
              "  <row Enable=\"Y\" Endpoint=\"  /api/b\" Method=\"POST\" Template=\"x\" Mnemonic=\"B\" />\n"
              "</HTTP_REST_Server>\n"
              "<!--SW_VERSION = 1.000-->\n");
    ASSERT_TRUE(BuildDeviceFiles(State()));
    EXPECT_EQ(project->Bin_Bytes("httpServerConverter.json").toStdString(),
              "{\"https_only\":false,\"rules\":[{\"endpoint\":\"\\/api\\/a\",\"method\":\"GET\",\"template_string\":"
              "\"{\\\"v\\\":1}\"},{\"endpoint\":\"  \\/api\\/b\",\"method\":\"POST\",\"template_string\":\"x\"}]}\r\n");

    // A bad enabled rule: the message names its row; the delete question too.
    ASSERT_TRUE(d.Prepare_Show());
    Set_Row(g, 2, {"Y", "/a?b", "GET", "", ""});
    EXPECT_FALSE(Press_OK(d));
    EXPECT_EQ(rec.messages.Last_Text(), "Error row 2!! Endpoints has invalid character");
    rec.messages.answers = {MsgResult::No};
    g->Set_Current(2, 2);
    d.Btn_DelRow()->click();
    EXPECT_EQ(rec.messages.Last_Text(), "Are you sure to delete the Row number 2?");
    EXPECT_EQ(g->Cell(2, 2), "/a?b");
}

// ---- BACnet -----------------------------------------------------------------------

TEST_F(Dialogs, BacnetLoadsWritesAndBuildsTheObjectTable)
{
    Open_Project(9);
    project->Write_ParGen({{"Select_Product_Code", "DVQ4K09-IP-B2"}, {"BACnet_DEV_IDE", "1234"}});
    ASSERT_TRUE(Write_All(State().BACnet_Slave_Path,
                          "<BACnet_to_Modbus><BACnet_in_Read>"
                          "<row Data_Type=\"Binary Value\" Eng_Unit=\"95\" Position=\"3\" Bit=\"2\" Length=\"\" Mnemonic=\"Alarm\"/>"
                          "</BACnet_in_Read><BACnet_in_Write/></BACnet_to_Modbus>"));
    TFBACnetSlaveSetAccess d;
    ASSERT_TRUE(d.Prepare_Show());
    EXPECT_FALSE(d.Desc_Lenght);
    Table_Grid* r = d.ACG_BACnet_in_Read();
    Table_Grid* w = d.ACG_BACnet_in_Write();
    EXPECT_EQ(r->Row_Count(), 2001);
    EXPECT_EQ(w->Row_Count(), 2001);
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
    emit w->Combo_Change(1, 1, 5, "Large Analog Value");
    EXPECT_EQ(w->Cell(1, 5), "8");
    Set_Row(w, 1, {"Large Analog Value", "0", "0", "", "8", "", "Y", ""});
    // Choosing a type in a Read row leaves Length alone.
    r->Set_Cell(3, 5, "");
    emit r->Combo_Change(3, 1, 5, "Large Analog Value");
    EXPECT_EQ(r->Cell(3, 5), "");

    ASSERT_TRUE(Press_OK(d)) << rec.messages.Last_Text().toStdString();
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
    EXPECT_EQ(test::Hex(bank2.left(entries.size())), test::Hex(entries));
    EXPECT_EQ(bank2.mid(0x7FF0, 12), QByteArray("\0Temp\0Alarm\0", 12));
    const QByteArray bank1 = project->Bin_Bytes("bank1.bin");
    EXPECT_EQ(bank1.mid(308, 4), QByteArray::fromHex("d2040000"));  // the device instance the EDE file names
}

TEST_F(Dialogs, BacnetRowLimitFollowsTheDescriptionOption)
{
    Open_Project(9);
    project->Write_ParGen({{"BACnet_Desc_Chars_Limit", "1"}});
    TFBACnetSlaveSetAccess d;
    ASSERT_TRUE(d.Prepare_Show());
    EXPECT_TRUE(d.Desc_Lenght);
    EXPECT_EQ(d.ACG_BACnet_in_Read()->Row_Count(), 1001);
    for (int g = 0; g < 2; ++g)
        for (int row = 1; row <= 600; ++row) Set_Row(d.Grid(g), row, {"Analog Value", "0", "0", "", "4", "N", "N", "v"});
    EXPECT_FALSE(Press_OK(d));
    EXPECT_EQ(rec.messages.Last_Text(), "Error!! Too many Requests. Max requests 1000");

    // A file written with 16-character descriptions holding more rows than the grid is not opened.
    QByteArray rows;
    for (int i = 0; i < 1001; ++i)
        rows += "<row Data_Type=\"Analog Value\" Eng_Unit=\"0\" Position=\"0\" Bit=\"\" Length=\"4\" Mnemonic=\"v\"/>";
    ASSERT_TRUE(Write_All(State().BACnet_Slave_Path,
                          "<BACnet_to_Modbus><BACnet_in_Read/><BACnet_in_Write>" + rows + "</BACnet_in_Write></BACnet_to_Modbus>"));
    EXPECT_FALSE(d.Prepare_Show());
    EXPECT_EQ(rec.messages.Last_Text(), "BACnet_Slave.xml: BACnet_in_Write holds 1001 objects; with 32-character "
                                        "descriptions a table holds at most 1000.");
    project->Write_ParGen({{"BACnet_Desc_Chars_Limit", "0"}});
    ASSERT_TRUE(d.Prepare_Show());
    EXPECT_EQ(d.ACG_BACnet_in_Write()->Row_Count(), 2001);
    EXPECT_EQ(d.ACG_BACnet_in_Write()->Cell(1001, 1), "Analog Value");
}

TEST_F(Dialogs, UnitPickerReturnsTheChosenCodeOnlyOnOk)
{
    Open_Project(9);
    TFBACnet_Eng_Unit picker;
    TFBACnetSlaveSetAccess d;
    d.Unit_Picker = &picker;
    ASSERT_TRUE(d.Prepare_Show());
    Table_Grid* r = d.ACG_BACnet_in_Read();
    r->Set_Cell(1, 2, "300");

    QString label_at_open;
    int answer = QDialog::Rejected;
    std::function<void(TFBACnet_Eng_Unit&)> pick;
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

} // namespace
} // namespace tess
