// The second tab: the Ethernet connection and the model's field-bus panel.
#include "pargen/ParGen.h"
#include "pargen/ParGenGeometry.h"

#include "common/LangTexts.h"
#include "common/Models.h"
#include "common/ProductCodes.h"
#include "pargen/ParGenData.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tess {

using namespace pargen;

// Builds, selects and lays out the panels of the second tab. All panels and their controls are
// created once for every model; Order_TAB_Panels then shows the connection panel together with the
// one protocol panel that Protocol_Of finds for the model, and Move_GroupBoxs positions the
// controls of those two. The steps share no pointers but find controls by the names registered
// here, so building must come first and a renamed control has to be renamed in the layout methods
// and the caption tables too.
void TFParGen::Build_Field_Bus_Panels(Builder& b)
{
    // Panel() makes this the panel being filled, and the controls that follow go into it until the
    // next Panel() call. Moving a line across such a call moves its control to another panel.
    b.Panel(cpg_, "CP_Ethernet_Connection");
    b.Label("L_EthConn_Device_Name");
    b.Edit("E_EthConn_Device_Name", ".{0,31}");
    b.Check("CB_EthConn_En_DHCP_Cable");
    b.Check("CB_EthConn_En_DHCP_WiFi")->setEnabled(false);
    b.Check("CB_EthConn_Enable_DNS");
    b.Label("L_EthConn_Primary_DNS");
    b.Octets("E_EthConn_Pri_DNS_IP");
    b.Label("L_EthConn_Secondary_DNS");
    b.Octets("E_EthConn_Sec_DNS_IP");

    b.Panel(cpg_, "CP_Modbus_TCP_Master");
    b.Label("L_ModbusTCPMaster_IP");
    b.Octets("E_ModbusTCPMaster_IP");
    b.Label("L_ModbusTCPMaster_SM");
    b.Octets("E_ModbusTCPMaster_SM");
    b.Check("CB_ModbusTCPMaster_En_GAT");
    b.Octets("E_ModbusTCPMaster_GAT");
    b.Label("L_ModbusTCPMaster_TimeOut");
    b.Edit("E_ModbusTCPMaster_TimeOut");
    b.Label("L_ModbusTCPMaster_CyclicDelay");
    b.Edit("E_ModbusTCPMaster_CyclicDelay");

    b.Panel(cpg_, "CP_Modbus_TCP_Slave");
    b.Label("L_ModbusTCPSlave_IP");
    b.Octets("E_ModbusTCPSlave_IP");
    b.Label("L_ModbusTCPSlave_SM");
    b.Octets("E_ModbusTCPSlave_SM");
    b.Check("CB_ModbusTCPSlave_En_GAT");
    b.Octets("E_ModbusTCPSlave_GAT");
    b.Label("L_ModbusTCPSlave_Port");
    b.Edit("E_ModbusTCPSlave_Port");
    b.Check("CB_ModbusTCPSlave_ReadInput");

    b.Panel(cpg_, "CP_BACnet_Slave");
    b.Label("L_BACnet_IP_Slave_IP");
    b.Octets("E_BACnet_IP_Slave_IP");
    b.Label("L_BACnet_IP_Slave_SM");
    b.Octets("E_BACnet_IP_Slave_SM");
    b.Check("CB_BACnet_IP_Slave_GAT");
    b.Octets("E_BACnet_IP_Slave_GAT");
    b.Label("L_BACnet_IP_Slave_Port");
    b.Edit("E_BACnet_IP_Slave_Port");
    b.Label("L_BACnet_IP_Slave_Device_Name");
    // The pattern limits the name to 15 characters, and an empty text still matches. The last
    // argument turns typed capitals into small letters; the false before it leaves the field
    // unmasked.
    b.Edit("E_BACnet_IP_Slave_Device_Name", ".{0,15}", false, true);
    b.Label("L_BACnet_IP_Slave_Device_Identifier");
    b.Edit("E_BACnet_IP_Slave_Device_Identifier");
    b.Label("L_BACnet_MSTP_Slave_Baudrate");
    // Preselects the fourth entry, as the index counts from 0. The list comes from Items_Of, so a
    // change in the order of its entries changes this preselection.
    b.Combo("CB_BACnet_MSTP_Slave_Baudrate", Items_Of(Item_List::Baud_Rate, model_))->setCurrentIndex(3);
    b.Label("L_BACnet_MSTP_Slave_Parity");
    b.Combo("CB_BACnet_MSTP_Slave_Parity", Items_Of(Item_List::Parity, model_));
    b.Label("L_BACnet_MSTP_Slave_Device_Name");
    b.Edit("E_BACnet_MSTP_Slave_Device_Name", ".{0,15}", false, true);
    b.Label("L_BACnet_MSTP_Slave_MAC_Address");
    b.Edit("E_BACnet_MSTP_Slave_MAC_Address");
    b.Label("L_BACnet_MSTP_Slave_Max_Master");
    b.Edit("E_BACnet_MSTP_Slave_Max_Master");
    b.Label("L_BACnet_MSTP_Slave_Max_Info_Frame");
    b.Edit("E_BACnet_MSTP_Slave_Max_Info_Frame");
    b.Label("L_BACnet_MSTP_Slave_Device_Instance");
    b.Edit("E_BACnet_MSTP_Slave_Device_Instance");
    b.Label("L_BACnet_MSTP_Slave_Network");
    b.Edit("E_BACnet_MSTP_Slave_Network");
    b.Check("CB_BACnet_Slave_Desc_32_Chars");

    b.Panel(cpg_, "CP_PROFINET");
    b.Label("L_PROFINET_IP");
    b.Octets("E_PROFINET_IP");
    b.Label("L_PROFINET_SM");
    b.Octets("E_PROFINET_SM");
    b.Check("CB_PROFINET_GAT");
    b.Octets("E_PROFINET_GAT");
    b.Label("L_PROFINET_TunnelPort");
    b.Edit("E_PROFINET_TunnelPort");
    b.Label("L_PROFINET_NameStation");
    b.Edit("E_PROFINET_NameStation", ".{0,15}", false, true);
    b.Label("L_PROFINET_NByte_In");
    b.Edit("E_PROFINET_NByte_In");
    b.Label("L_PROFINET_NByte_Out");
    b.Edit("E_PROFINET_NByte_Out");
    b.Check("CB_PROFINET_Diagnostic");
    b.Edit("E_PROFINET_Diagnostic");

    b.Panel(cpg_, "CP_PROFINET_Master");
    b.Label("L_PROFINET_Master_IP");
    b.Octets("E_PROFINET_Master_IP");
    b.Label("L_PROFINET_Master_SM");
    b.Octets("E_PROFINET_Master_SM");
    b.Check("CB_PROFINET_Master_GAT");
    b.Octets("E_PROFINET_Master_GAT");
    b.Label("L_PROFINET_Master_NameStation");
    // This station name may have up to 31 characters, while the one in CP_PROFINET stops at 15.
    b.Edit("E_PROFINET_Master_NameStation", ".{0,31}", false, true);
}

namespace {
// The registered name of a panel and the text slot of its caption, which Order_Protocol_Panels
// puts behind the number.
struct Protocol_Panel { const char* panel; int caption_slot; };
// The second panel of tab 1 for the models that have one.
bool Protocol_Of(int model, Protocol_Panel* out)
{
    // The output is written only in the cases that return true, so callers must test the result
    // before they read it. A new field group needs a case here, a panel in Build_Field_Bus_Panels
    // and a branch in RePosition_Protocol.
    switch (Model_Info(model).field_group) {
    case Field_Group::Modbus_TCP_Master: *out = {"CP_Modbus_TCP_Master", 790}; return true;
    case Field_Group::Modbus_TCP_Slave: *out = {"CP_Modbus_TCP_Slave", 525}; return true;
    case Field_Group::BACnet_Slave: *out = {"CP_BACnet_Slave", 559}; return true;
    case Field_Group::PROFINET: *out = {"CP_PROFINET", 721}; return true;
    case Field_Group::PROFINET_Master: *out = {"CP_PROFINET_Master", 702}; return true;
    case Field_Group::None: return false;
    }
    return false;
}
} // namespace

void TFParGen::Order_TAB_Panels()
{
    Protocol_Panel pp;
    // Hiding everything first, the connection panel included, means that only the pair shown
    // afterwards is visible, whatever was shown before.
    for (Category_Panel* p : cpg_->Panels()) p->hide();
    if (!Protocol_Of(model_, &pp)) return;  // tab 1 stays empty
    Order_Protocol_Panels(P(pp.panel), pp.caption_slot);
}

// Shows the connection panel and the given protocol panel in this order. The numbers in front of
// the captions are fixed text, so they have to agree with the order passed to Set_Order.
void TFParGen::Order_Protocol_Panels(Category_Panel* second, int caption_slot)
{
    Category_Panel* first = P("CP_Ethernet_Connection");
    first->Set_Caption(QStringLiteral("1. ") + Txt(651));
    second->Set_Caption(QStringLiteral("2. ") + Txt(caption_slot));
    first->show();
    second->show();
    cpg_->Set_Order({first, second});
}

void TFParGen::Move_GroupBoxs()
{
    Protocol_Panel pp;
    if (Protocol_Of(model_, &pp)) RePosition_Protocol(P(pp.panel));
    // The layout methods above set new panel heights, so the group is arranged after them. This
    // also runs for a model without a protocol panel, where no control was moved.
    cpg_->Relayout();
}

// Lays out the connection panel, then picks the layout of the second panel by its object name. The
// pointer must not be null, and a name without a branch here leaves that panel as it was.
void TFParGen::RePosition_Protocol(Category_Panel* second)
{
    RePosition_Object_Ethernet_Connection();
    const QString n = second->objectName();
    if (n == QLatin1String("CP_Modbus_TCP_Master")) RePosition_Object_Modbus_TCP_Master();
    else if (n == QLatin1String("CP_Modbus_TCP_Slave")) RePosition_Object_Modbus_TCP_Slave();
    else if (n == QLatin1String("CP_BACnet_Slave")) RePosition_Object_BACnet_Slave();
    else if (n == QLatin1String("CP_PROFINET")) RePosition_Object_PROFINET();
    else if (n == QLatin1String("CP_PROFINET_Master")) RePosition_Object_PROFINET_Master();
}

void TFParGen::RePosition_Object_Ethernet_Connection()
{
    Row_Label("L_EthConn_Device_Name", 12);
    Row_Field("E_EthConn_Device_Name", 12);
    // Check boxes with a row to themselves get kWide. Those that share their row with fields, like
    // the GAT boxes of the protocol panels, keep the default width of 170.
    Row_Check("CB_EthConn_En_DHCP_Cable", 40, kWide);
    Row_Check("CB_EthConn_En_DHCP_WiFi", 68, kWide);
    // Repeats the state set when the box was built, so each layout pass leaves it disabled even if
    // it was enabled in between.
    B("CB_EthConn_En_DHCP_WiFi")->setEnabled(false);
    Row_Check("CB_EthConn_Enable_DNS", 96, kWide);
    Row_Label("L_EthConn_Primary_DNS", 124);
    Row_Octets("E_EthConn_Pri_DNS_IP", 124);
    Row_Label("L_EthConn_Secondary_DNS", 152);
    Row_Octets("E_EthConn_Sec_DNS_IP", 152);
    // Octet fields are registered with their number, so the last control of the panel is the
    // fourth field; the bare prefix names no control.
    Set_Height_From(P("CP_Ethernet_Connection"), "E_EthConn_Sec_DNS_IP4");
}

// Rows are 28 px apart, from 12 down to 124. Only positions and the panel height change here; no
// control of this panel is shown, hidden, enabled or disabled.
void TFParGen::RePosition_Object_Modbus_TCP_Master()
{
    Row_Label("L_ModbusTCPMaster_IP", 12);
    Row_Octets("E_ModbusTCPMaster_IP", 12);
    Row_Label("L_ModbusTCPMaster_SM", 40);
    Row_Octets("E_ModbusTCPMaster_SM", 40);
    Row_Check("CB_ModbusTCPMaster_En_GAT", 68);
    Row_Octets("E_ModbusTCPMaster_GAT", 68);
    Row_Label("L_ModbusTCPMaster_TimeOut", 96);
    Row_Field("E_ModbusTCPMaster_TimeOut", 96);
    Row_Label("L_ModbusTCPMaster_CyclicDelay", 124);
    Row_Field("E_ModbusTCPMaster_CyclicDelay", 124);
    Set_Height_From(P("CP_Modbus_TCP_Master"), "E_ModbusTCPMaster_CyclicDelay");
}

void TFParGen::RePosition_Object_Modbus_TCP_Slave()
{
    Row_Label("L_ModbusTCPSlave_IP", 12);
    Row_Octets("E_ModbusTCPSlave_IP", 12);
    Row_Label("L_ModbusTCPSlave_SM", 40);
    Row_Octets("E_ModbusTCPSlave_SM", 40);
    Row_Check("CB_ModbusTCPSlave_En_GAT", 68);
    Row_Octets("E_ModbusTCPSlave_GAT", 68);
    Row_Label("L_ModbusTCPSlave_Port", 96);
    Row_Field("E_ModbusTCPSlave_Port", 96);
    Row_Check("CB_ModbusTCPSlave_ReadInput", 124, kWide);
    Set_Height_From(P("CP_Modbus_TCP_Slave"), "CB_ModbusTCPSlave_ReadInput");
}

void TFParGen::RePosition_Object_BACnet_Slave()
{
    // The variant follows the product code selected at this moment, not the model, so the layout
    // has to run again after another code is chosen.
    const bool ip = Is_BACnet_IP_Code(C("CB_ProductCode")->currentText());
    static const char* const ip_rows[] = {"L_BACnet_IP_Slave_Port", "E_BACnet_IP_Slave_Port",
                                          "L_BACnet_IP_Slave_Device_Name", "E_BACnet_IP_Slave_Device_Name",
                                          "L_BACnet_IP_Slave_Device_Identifier", "E_BACnet_IP_Slave_Device_Identifier",
                                          "L_BACnet_IP_Slave_IP", "L_BACnet_IP_Slave_SM", "CB_BACnet_IP_Slave_GAT"};
    struct Row { const char* label; const char* field; };
    static const Row mstp[] = {{"L_BACnet_MSTP_Slave_Baudrate", "CB_BACnet_MSTP_Slave_Baudrate"},
                               {"L_BACnet_MSTP_Slave_Parity", "CB_BACnet_MSTP_Slave_Parity"},
                               {"L_BACnet_MSTP_Slave_Device_Name", "E_BACnet_MSTP_Slave_Device_Name"},
                               {"L_BACnet_MSTP_Slave_MAC_Address", "E_BACnet_MSTP_Slave_MAC_Address"},
                               {"L_BACnet_MSTP_Slave_Max_Master", "E_BACnet_MSTP_Slave_Max_Master"},
                               {"L_BACnet_MSTP_Slave_Max_Info_Frame", "E_BACnet_MSTP_Slave_Max_Info_Frame"},
                               {"L_BACnet_MSTP_Slave_Device_Instance", "E_BACnet_MSTP_Slave_Device_Instance"},
                               {"L_BACnet_MSTP_Slave_Network", "E_BACnet_MSTP_Slave_Network"}};
    // The IP rows and the MSTP rows are switched in opposite directions, so just one set is
    // visible. The octet families need their own loop because each prefix stands for several
    // controls. The lookup result is used unchecked, so every name in the list must have been
    // built.
    for (const char* n : ip_rows) W(N(n))->setVisible(ip);
    for (const char* p : {"E_BACnet_IP_Slave_IP", "E_BACnet_IP_Slave_SM", "E_BACnet_IP_Slave_GAT"}) Show_Octets(p, ip);
    for (const Row& r : mstp) Show({r.label, r.field}, !ip);
    int desc_y;
    if (ip) {
        Row_Label("L_BACnet_IP_Slave_IP", 12);
        Row_Octets("E_BACnet_IP_Slave_IP", 12);
        Row_Label("L_BACnet_IP_Slave_SM", 40);
        Row_Octets("E_BACnet_IP_Slave_SM", 40);
        Row_Check("CB_BACnet_IP_Slave_GAT", 68);
        Row_Octets("E_BACnet_IP_Slave_GAT", 68);
        Row_Label("L_BACnet_IP_Slave_Port", 96);
        Row_Field("E_BACnet_IP_Slave_Port", 96);
        Row_Label("L_BACnet_IP_Slave_Device_Name", 124);
        Row_Field("E_BACnet_IP_Slave_Device_Name", 124);
        Row_Label("L_BACnet_IP_Slave_Device_Identifier", 152);
        Row_Field("E_BACnet_IP_Slave_Device_Identifier", 152);
        // The IP variant enables its address fields on every pass and does not look at the DHCP
        // box, unlike the PROFINET layouts.
        for (const char* p : {"E_BACnet_IP_Slave_IP", "E_BACnet_IP_Slave_SM", "E_BACnet_IP_Slave_GAT"}) Enable_Octets(p, true);
        B("CB_BACnet_IP_Slave_GAT")->setEnabled(true);
        desc_y = 152 + 28;
    } else {
        // The eight MSTP rows take y = 12 to 208, which leaves y at 236 for the shared check box.
        // In the IP variant that box sits at 180, right below the identifier row at 152.
        int y = 12;
        for (const Row& r : mstp) {
            Row_Label(r.label, y);
            Row_Field(r.field, y);
            y += 28;
        }
        desc_y = y;
    }
    Row_Check("CB_BACnet_Slave_Desc_32_Chars", desc_y, kWide);
    // The shared check box is the lowest control in both variants, so measuring from it makes the
    // panel height follow the variant.
    Set_Height_From(P("CP_BACnet_Slave"), "CB_BACnet_Slave_Desc_32_Chars");
}

void TFParGen::RePosition_Object_PROFINET()
{
    Row_Label("L_PROFINET_IP", 12);
    Row_Octets("E_PROFINET_IP", 12);
    Row_Label("L_PROFINET_SM", 40);
    Row_Octets("E_PROFINET_SM", 40);
    Row_Check("CB_PROFINET_GAT", 68);
    Row_Octets("E_PROFINET_GAT", 68);
    // These four are hidden but still get positions below. The tunnel port is placed at y = 96,
    // the same row as the station name, so the two must not be visible together. Visibility also
    // matters beyond the layout, as Check_Context hands it to the validation rules.
    Show({"L_PROFINET_TunnelPort", "E_PROFINET_TunnelPort", "CB_PROFINET_Diagnostic", "E_PROFINET_Diagnostic"}, false);
    Row_Label("L_PROFINET_TunnelPort", 96);
    Row_Field("E_PROFINET_TunnelPort", 96);
    Row_Label("L_PROFINET_NameStation", 96);
    Row_Field("E_PROFINET_NameStation", 96);
    Row_Label("L_PROFINET_NByte_In", 124);
    Row_Field("E_PROFINET_NByte_In", 124);
    Row_Label("L_PROFINET_NByte_Out", 152);
    Row_Field("E_PROFINET_NByte_Out", 152);
    Row_Check("CB_PROFINET_Diagnostic", 180);
    Row_Field("E_PROFINET_Diagnostic", 180);
    // Addresses can be typed only while DHCP on the cable is off. The box belongs to the
    // connection panel and is read at layout time, so a change to it reaches these fields when
    // this method runs.
    const bool fixed = !B("CB_EthConn_En_DHCP_Cable")->isChecked();
    for (const char* p : {"E_PROFINET_IP", "E_PROFINET_SM", "E_PROFINET_GAT"}) Enable_Octets(p, fixed);
    // Measured from the output byte count at 152, the last visible row; the hidden diagnostic row
    // at 180 adds no height.
    Set_Height_From(P("CP_PROFINET"), "E_PROFINET_NByte_Out");
}

void TFParGen::RePosition_Object_PROFINET_Master()
{
    Row_Label("L_PROFINET_Master_IP", 12);
    Row_Octets("E_PROFINET_Master_IP", 12);
    Row_Label("L_PROFINET_Master_SM", 40);
    Row_Octets("E_PROFINET_Master_SM", 40);
    Row_Check("CB_PROFINET_Master_GAT", 68);
    Row_Octets("E_PROFINET_Master_GAT", 68);
    Row_Label("L_PROFINET_Master_NameStation", 96);
    Row_Field("E_PROFINET_Master_NameStation", 96);
    const bool fixed = !B("CB_EthConn_En_DHCP_Cable")->isChecked();
    for (const char* p : {"E_PROFINET_Master_IP", "E_PROFINET_Master_SM", "E_PROFINET_Master_GAT"}) Enable_Octets(p, fixed);
    // The gateway box follows the DHCP state together with its octets, so it cannot be ticked
    // while the address fields are disabled.
    B("CB_PROFINET_Master_GAT")->setEnabled(fixed);
    Set_Height_From(P("CP_PROFINET_Master"), "E_PROFINET_Master_NameStation");
}

} // namespace tess
