// The first tab: product code, Ethernet interfaces, MQTT broker or HTTP/REST server, NTP,
// mobile Internet and VPN.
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
#include <utility>

namespace tess {

using namespace pargen;

// Creates the controls of this tab for any model, including both the MQTT and the HTTP/REST panel.
// Order_TAB_Panels_MQTT_Broker shows the one that fits the model, and Move_GroupBoxs_MQTT_Broker
// places the controls. Those methods find the controls by the names given here, so the strings
// must stay the same on both sides.
void TFParGen::Build_Network_Panels(Builder& b)
{
    const QStringList eth_ports = Items_Of(Item_List::Eth_Port, model_);
    const char* k32 = ".{0,32}";
    // Up to eight digits; an empty PIN is allowed too.
    const char* kPin = "[0-9]{0,8}";

    b.Panel(cpg_mqtt_, "CP_Select_Product_Code");
    b.Combo("CB_ProductCode", {});

    b.Panel(cpg_mqtt_, "CP_Ethernet_Interfaces");
    b.Label("L_Ethernet_Interfaces_Conf");
    // The position of the entries matters: index 0 means separate interfaces, both to the layout
    // methods and to Check_ParGen.
    b.Combo("CB_Ethernet_Interfaces_Conf", Items_Of(Item_List::Interface_Mode, model_));
    b.Label("L_Ethernet_Internet_Interface");
    b.Combo("CB_Ethernet_Internet_Interface", eth_ports);
    for (const char* eth : {"Eth0", "Eth1"}) {
        // Builds the control name for one interface: "E_Ethernet_%1_IP" becomes
        // E_Ethernet_Eth0_IP, then E_Ethernet_Eth1_IP. The byte array returned is a temporary, so
        // the constData() pointer is valid just until the end of the builder call it is passed to
        // and must not be stored in a variable.
        auto nm = [eth](const char* pattern) { return QString::fromLatin1(pattern).arg(N(eth)).toLatin1(); };
        b.Label(nm("L_Ethernet_%1_Title").constData());
        b.Check(nm("CB_Ethernet_%1_Enable_DHCP").constData());
        b.Label(nm("L_Ethernet_%1_IP").constData());
        b.Octets(nm("E_Ethernet_%1_IP").constData());
        b.Label(nm("L_Ethernet_%1_SM").constData());
        b.Octets(nm("E_Ethernet_%1_SM").constData());
        b.Check(nm("CB_Ethernet_%1_En_GAT").constData());
        b.Octets(nm("E_Ethernet_%1_GAT").constData());
        b.Check(nm("CB_Ethernet_%1_En_DNS").constData());
        b.Octets(nm("E_Ethernet_%1_DNS").constData());
        b.Label(nm("L_Ethernet_%1_HostName").constData());
        b.Edit(nm("E_Ethernet_%1_HostName").constData());
    }

    b.Panel(cpg_mqtt_, "CP_MQTT_Broker");
    b.Label("L_MQTT_Broker_Port");
    b.Edit("E_MQTT_Broker_Port");
    b.Label("L_MQTT_Broker_Interface");
    b.Combo("CB_MQTT_Broker_Interface", Items_Of(Item_List::Mqtt_Interface, model_));
    b.Label("L_MQTT_Broker_Client_Cert");
    b.Cert("E_MQTT_Broker_Client_Cert", "Btn_MQTT_Broker_Client_Cert");
    b.Label("L_MQTT_Broker_Client_Cert_Key");
    b.Cert("E_MQTT_Broker_Client_Cert_Key", "Btn_MQTT_Broker_Client_Cert_Key");
    b.Label("L_MQTT_Broker_CA_Cert");
    b.Cert("E_MQTT_Broker_CA_Cert", "Btn_MQTT_Broker_CA_Cert");
    b.Label("L_MQTT_Broker_Client_Persistence");
    b.Edit("E_MQTT_Broker_Client_Persistence");

    b.Panel(cpg_mqtt_, "CP_HTTP_REST");
    b.Check("CB_HTTPREST_Enable_User_Pass");
    b.Label("L_HTTPREST_User");
    b.Edit("E_HTTPREST_User", ".{0,100}");
    b.Label("L_HTTPREST_Pass");
    b.Edit("E_HTTPREST_Pass", ".{0,100}", true);
    b.Label("L_HTTPREST_Prot");
    b.Combo("CB_HTTPREST_Prot", Items_Of(Item_List::Http_Protocol, model_));
    b.Check("CB_HTTPREST_En_Custom_TLS");
    b.Label("L_HTTPREST_TLS_Cert");
    b.Cert("RE_HTTPREST_TLS_Cert", "Btn_HTTPREST_TLS_Cert");
    b.Label("L_HTTPREST_TLS_Key");
    b.Cert("RE_HTTPREST_TLS_Key", "Btn_HTTPREST_TLS_Key");

    b.Panel(cpg_mqtt_, "CP_NTP");
    b.Label("L_NTP_Server_URL");
    b.Edit("E_NTP_Server_URL");

    b.Panel(cpg_mqtt_, "CP_GSM_GPRS");
    // The physical SIM, then the eSIM: a box, then PIN, APN, user name, password and network mode.
    for (const auto& [box, suffix] :
         {std::pair{"CB_GSM_GPRS_En_Physical_SIM", ""}, std::pair{"CB_GSM_GPRS_En_E_SIM", "_eSIM"}}) {
        // Appends the suffix of the current SIM: on the second pass E_GSM_GPRS_APN becomes
        // E_GSM_GPRS_APN_eSIM. The capture is written s = suffix because a lambda cannot capture a
        // structured binding by its plain name before C++20. The check boxes do not follow this
        // naming scheme, so the loop lists their names in full.
        auto nm = [s = suffix](const char* base) { return (N(base) + N(s)).toLatin1(); };
        b.Check(box);
        b.Label(nm("L_GSM_GPRS_PIN").constData());
        b.Edit(nm("E_GSM_GPRS_PIN").constData(), kPin, true);
        b.Label(nm("L_GSM_GPRS_APN").constData());
        b.Edit(nm("E_GSM_GPRS_APN").constData());
        b.Label(nm("L_GSM_GPRS_UserName").constData());
        b.Edit(nm("E_GSM_GPRS_UserName").constData(), k32);
        b.Label(nm("L_GSM_GPRS_Password").constData());
        b.Edit(nm("E_GSM_GPRS_Password").constData(), k32, true);
        b.Label(nm("L_GSM_GPRS_NetWork_Mode").constData());
        b.Combo(nm("CB_GSM_GPRS_NetWork_Mode").constData(), Items_Of(Item_List::Network_Mode, model_));
    }

    b.Panel(cpg_mqtt_, "CP_VPN");
    b.Check("CB_VPN_Enable");
    b.Label("L_VPN_Associate_Interface");
    b.Combo("CB_VPN_Associate_Interface", eth_ports);

}

// Decides which panels the model gets, then numbers and orders them. It shows the mobile Internet
// and VPN panels without condition, while Move_GroupBoxs_MQTT_Broker sets their visibility from
// its flags; that method therefore has to run after this one, or hidden panels would reappear.
void TFParGen::Order_TAB_Panels_MQTT_Broker()
{
    const bool broker = model_ < 100;
    // Models below 100 get the broker, 100 to 199 get HTTP/REST, and from 200 up neither.
    // Move_GroupBoxs_MQTT_Broker and the validation repeat these limits, so they must change
    // together.
    const bool http = model_ >= 100 && model_ <= 199;
    P("CP_Select_Product_Code")->show();
    P("CP_Ethernet_Interfaces")->show();
    P("CP_MQTT_Broker")->setVisible(broker);
    P("CP_HTTP_REST")->setVisible(http);
    P("CP_NTP")->show();
    P("CP_GSM_GPRS")->show();
    P("CP_VPN")->show();

    // Caption texts carry no number of their own; the loop below adds it from the position in the
    // list.
    struct Entry { const char* panel; int slot; };
    std::vector<Entry> order = {{"CP_Select_Product_Code", 700}, {"CP_Ethernet_Interfaces", 406}};
    // Leaving the unused panel out of the list keeps the numbering closed: NTP is number 4 for
    // model 50, after the broker, and number 3 for model 200.
    if (broker) order.push_back({"CP_MQTT_Broker", 473});
    if (http) order.push_back({"CP_HTTP_REST", 825});
    order.push_back({"CP_NTP", 470});
    order.push_back({"CP_GSM_GPRS", 670});
    order.push_back({"CP_VPN", 695});
    std::vector<Category_Panel*> panels;
    int number = 1;
    for (const Entry& e : order) {
        Category_Panel* p = P(e.panel);
        // The number is filled in first and the caption last, so a percent sign in the caption
        // text is not taken for a place marker.
        p->Set_Caption(QStringLiteral("%1. %2").arg(number++).arg(Txt(e.slot)));
        panels.push_back(p);
    }
    cpg_mqtt_->Set_Order(panels);
}

// Lays out the controls of each panel in use, then the panels themselves. The flags decide on the
// mobile Internet panel, its eSIM part and the VPN panel. Relayout has to stay last, since the
// steps before it set the panel heights and visibility.
void TFParGen::Move_GroupBoxs_MQTT_Broker(bool R71, bool ESim, bool VPN)
{
    RePosition_Object_Select_Product_Code();
    RePosition_Object_Ethernet_Interfaces();
    RePosition_Object_NTP();
    if (model_ < 100) RePosition_Object_MQTT_Broker();
    if (model_ >= 100 && model_ <= 199) RePosition_Object_HTTP_REST();
    P("CP_GSM_GPRS")->setVisible(R71);
    // A hidden panel is not laid out, so its controls keep their old places until a later call
    // shows it.
    if (R71) RePosition_Object_Mobile_Internet(R71, ESim);
    P("CP_VPN")->setVisible(VPN);
    if (VPN) RePosition_Object_VPN();
    cpg_mqtt_->Relayout();
}

void TFParGen::RePosition_Object_Select_Product_Code()
{
    // This combo has no label beside it, so it starts at the label column and takes the full
    // width.
    W(QStringLiteral("CB_ProductCode"))->setGeometry(kLabelX, 12 - 3, kWide, kFieldHeight);
    Set_Height_From(P("CP_Select_Product_Code"), "CB_ProductCode");
}

// Lays out the mode row, the Eth0 block and, in separate mode, the Eth1 block. What is shown
// depends on the mode combo and on the DHCP box of each interface, so a change to either needs a
// new layout. Since block heights vary, each block starts where the previous one ended.
void TFParGen::RePosition_Object_Ethernet_Interfaces()
{
    const int y0 = 12;
    // An empty selection has index -1 and so counts as not separate, in line with the empty test
    // in the validation.
    const bool separate = C("CB_Ethernet_Interfaces_Conf")->currentIndex() == 0;
    Row_Label("L_Ethernet_Interfaces_Conf", y0);
    Row_Field("CB_Ethernet_Interfaces_Conf", y0);
    Show({"L_Ethernet_Internet_Interface", "CB_Ethernet_Internet_Interface"}, separate);
    // Top of the Eth0 block: 12 + 84 = 96 in separate mode, where the Internet interface row comes
    // first, and 12 + 56 = 68 otherwise.
    int v;
    if (separate) {
        Row_Label("L_Ethernet_Internet_Interface", y0 + 28);
        Row_Field("CB_Ethernet_Internet_Interface", y0 + 28);
        Row_Label("L_Ethernet_Eth0_Title", y0 + 56);
        L("L_Ethernet_Eth0_Title")->setText(Txt(411));
        v = y0 + 84;
    } else {
        Row_Label("L_Ethernet_Eth0_Title", y0 + 28);
        L("L_Ethernet_Eth0_Title")->setText(Txt(412));
        v = y0 + 56;
    }

    // Control names and text slots of one interface, so that a single lambda can lay out both. The
    // *_default_text slots are the label texts used while DHCP is on. The initialisers below are
    // positional, so a new member must be added at the same place in both.
    struct Eth {
        const char *dhcp, *ip_label, *ip, *sm_label, *sm, *en_gat, *gat, *en_dns, *dns, *dns4, *host_label, *host;
        int ip_text, ip_default_text, sm_text, sm_default_text;
    };
    const Eth eth0 = {"CB_Ethernet_Eth0_Enable_DHCP", "L_Ethernet_Eth0_IP", "E_Ethernet_Eth0_IP", "L_Ethernet_Eth0_SM",
                      "E_Ethernet_Eth0_SM", "CB_Ethernet_Eth0_En_GAT", "E_Ethernet_Eth0_GAT", "CB_Ethernet_Eth0_En_DNS",
                      "E_Ethernet_Eth0_DNS", "E_Ethernet_Eth0_DNS4", "L_Ethernet_Eth0_HostName", "E_Ethernet_Eth0_HostName", 415, 416, 421, 422};
    const Eth eth1 = {"CB_Ethernet_Eth1_Enable_DHCP", "L_Ethernet_Eth1_IP", "E_Ethernet_Eth1_IP", "L_Ethernet_Eth1_SM",
                      "E_Ethernet_Eth1_SM", "CB_Ethernet_Eth1_En_GAT", "E_Ethernet_Eth1_GAT", "CB_Ethernet_Eth1_En_DNS",
                      "E_Ethernet_Eth1_DNS", "E_Ethernet_Eth1_DNS4", "L_Ethernet_Eth1_HostName", "E_Ethernet_Eth1_HostName", 444, 445, 450, 451};
    // Lays out one interface from its DHCP row at `top`; returns the top of the next block and the last control.
    auto block = [this](const Eth& e, int top, const char** last) {
        Row_Check(e.dhcp, top);
        Row_Label(e.ip_label, top + 28);
        Row_Octets(e.ip, top + 28);
        Row_Label(e.sm_label, top + 56);
        Row_Octets(e.sm, top + 56);
        // Read once per block, this choice drives the label texts, the controls shown and the
        // block height. Address and mask stay visible in both cases, as the validation checks them
        // in both.
        const bool dhcp = B(e.dhcp)->isChecked();
        L(e.ip_label)->setText(Txt(dhcp ? e.ip_default_text : e.ip_text));
        L(e.sm_label)->setText(Txt(dhcp ? e.sm_default_text : e.sm_text));
        Show({e.en_gat, e.en_dns}, !dhcp);
        Show_Octets(e.gat, !dhcp);
        Show_Octets(e.dns, !dhcp);
        Show({e.host_label, e.host}, dhcp);
        // The host name takes the row the gateway has in the fixed case. Four rows give 4 * 28 =
        // 112, against five rows and 140 without DHCP.
        if (dhcp) {
            Row_Label(e.host_label, top + 84);
            Row_Field(e.host, top + 84);
            *last = e.host;
            return top + 112;
        }
        Row_Check(e.en_gat, top + 84);
        Row_Octets(e.gat, top + 84);
        Row_Check(e.en_dns, top + 112);
        Row_Octets(e.dns, top + 112);
        *last = e.dns4;
        return top + 140;
    };
    const char* last = nullptr;
    // Worked example: separate mode with DHCP off on Eth0 starts at 96 and returns 96 + 140 = 236.
    // The Eth1 title goes to 236 and its DHCP row to 264.
    const int d = block(eth0, v, &last);
    const bool eth1_shown = separate;
    // Just the Eth1 controls that do not depend on its DHCP box are switched here; block() settles
    // the gateway, DNS and host name.
    Show({"L_Ethernet_Eth1_Title", eth1.dhcp, eth1.ip_label, eth1.sm_label}, eth1_shown);
    Show_Octets(eth1.ip, eth1_shown);
    Show_Octets(eth1.sm, eth1_shown);
    if (!eth1_shown) {
        // block() does not run for Eth1 in this case, so the controls it would switch must be
        // hidden here, or those from an earlier separate layout would stay on screen.
        Show({eth1.en_gat, eth1.en_dns, eth1.host_label, eth1.host}, false);
        Show_Octets(eth1.gat, false);
        Show_Octets(eth1.dns, false);
    } else {
        Row_Label("L_Ethernet_Eth1_Title", d);
        // Passing the same pointer again moves it to Eth1's last control, so the height below is
        // taken from the lowest block laid out.
        block(eth1, d + 28, &last);
    }
    Set_Height_From(P("CP_Ethernet_Interfaces"), last);
}

// The interface choice appears only in separate mode, read from the combo of the Ethernet panel. A
// change of mode therefore alters this panel too, which works because Move_GroupBoxs_MQTT_Broker
// lays out both.
void TFParGen::RePosition_Object_MQTT_Broker()
{
    const int y0 = 12;
    const bool separate = C("CB_Ethernet_Interfaces_Conf")->currentIndex() == 0;
    Row_Label("L_MQTT_Broker_Port", y0);
    Row_Field("E_MQTT_Broker_Port", y0);
    Show({"L_MQTT_Broker_Interface", "CB_MQTT_Broker_Interface"}, separate);
    // First row after the optional one: 40 without the interface choice, 68 with it. The
    // persistence field, 84 further down, ends up at 124 or 152.
    int v = y0 + 28;
    if (separate) {
        Row_Label("L_MQTT_Broker_Interface", y0 + 28);
        Row_Field("CB_MQTT_Broker_Interface", y0 + 28);
        v = y0 + 56;
    }
    Row_Label("L_MQTT_Broker_Client_Cert", v);
    Row_Cert("E_MQTT_Broker_Client_Cert", "Btn_MQTT_Broker_Client_Cert", v);
    Row_Label("L_MQTT_Broker_Client_Cert_Key", v + 28);
    Row_Cert("E_MQTT_Broker_Client_Cert_Key", "Btn_MQTT_Broker_Client_Cert_Key", v + 28);
    Row_Label("L_MQTT_Broker_CA_Cert", v + 56);
    Row_Cert("E_MQTT_Broker_CA_Cert", "Btn_MQTT_Broker_CA_Cert", v + 56);
    Row_Label("L_MQTT_Broker_Client_Persistence", v + 84);
    Row_Field("E_MQTT_Broker_Client_Persistence", v + 84);
    Set_Height_From(P("CP_MQTT_Broker"), "E_MQTT_Broker_Client_Persistence");
}

// Two check boxes each open a group of rows. The fields they reveal are the ones the validation
// requires to be filled while the matching flag is set.
void TFParGen::RePosition_Object_HTTP_REST()
{
    const int y0 = 12;
    Row_Check("CB_HTTPREST_Enable_User_Pass", y0, kWide);
    const bool protect = B("CB_HTTPREST_Enable_User_Pass")->isChecked();
    Show({"L_HTTPREST_User", "E_HTTPREST_User", "L_HTTPREST_Pass", "E_HTTPREST_Pass"}, protect);
    // The protocol row moves up to 40 when user name and password are hidden, and sits at 96 when
    // they are shown.
    int v = y0 + 28;
    if (protect) {
        Row_Label("L_HTTPREST_User", y0 + 28);
        Row_Field("E_HTTPREST_User", y0 + 28);
        Row_Label("L_HTTPREST_Pass", y0 + 56);
        Row_Field("E_HTTPREST_Pass", y0 + 56);
        v = y0 + 84;
    }
    Row_Label("L_HTTPREST_Prot", v);
    Row_Field("CB_HTTPREST_Prot", v);
    Row_Check("CB_HTTPREST_En_Custom_TLS", v + 28, kWide);
    const bool tls = B("CB_HTTPREST_En_Custom_TLS")->isChecked();
    Show({"L_HTTPREST_TLS_Cert", "RE_HTTPREST_TLS_Cert", "Btn_HTTPREST_TLS_Cert", "L_HTTPREST_TLS_Key",
          "RE_HTTPREST_TLS_Key", "Btn_HTTPREST_TLS_Key"},
         tls);
    if (tls) {
        Row_Label("L_HTTPREST_TLS_Cert", v + 56);
        Row_Cert("RE_HTTPREST_TLS_Cert", "Btn_HTTPREST_TLS_Cert", v + 56);
        Row_Label("L_HTTPREST_TLS_Key", v + 84);
        Row_Cert("RE_HTTPREST_TLS_Key", "Btn_HTTPREST_TLS_Key", v + 84);
        Set_Height_From(P("CP_HTTP_REST"), "RE_HTTPREST_TLS_Key");
    } else {
        // Without the certificate rows the check box is the lowest control, so the panel shrinks
        // to it.
        Set_Height_From(P("CP_HTTP_REST"), "CB_HTTPREST_En_Custom_TLS");
    }
}

void TFParGen::RePosition_Object_NTP()
{
    Row_Label("L_NTP_Server_URL", 12);
    Row_Field("E_NTP_Server_URL", 12);
    Set_Height_From(P("CP_NTP"), "E_NTP_Server_URL");
}

// R71 has no effect here, since the caller tests it before the call. With ESim set, the eSIM rows
// follow those of the physical SIM.
void TFParGen::RePosition_Object_Mobile_Internet([[maybe_unused]] bool R71, bool ESim)
{
    struct Row { const char* label; const char* field; };
    static const Row sim[] = {{"L_GSM_GPRS_PIN", "E_GSM_GPRS_PIN"},
                              {"L_GSM_GPRS_APN", "E_GSM_GPRS_APN"},
                              {"L_GSM_GPRS_UserName", "E_GSM_GPRS_UserName"},
                              {"L_GSM_GPRS_Password", "E_GSM_GPRS_Password"},
                              {"L_GSM_GPRS_NetWork_Mode", "CB_GSM_GPRS_NetWork_Mode"}};
    // Has no network mode row, unlike the table above: that pair of controls is hidden separately
    // below.
    static const Row esim[] = {{"L_GSM_GPRS_PIN_eSIM", "E_GSM_GPRS_PIN_eSIM"},
                               {"L_GSM_GPRS_APN_eSIM", "E_GSM_GPRS_APN_eSIM"},
                               {"L_GSM_GPRS_UserName_eSIM", "E_GSM_GPRS_UserName_eSIM"},
                               {"L_GSM_GPRS_Password_eSIM", "E_GSM_GPRS_Password_eSIM"}};
    int y = 12;
    // With a single SIM there is nothing to choose between, so its check box is hidden and the
    // fields start at 12 instead of 40.
    B("CB_GSM_GPRS_En_Physical_SIM")->setVisible(ESim);
    if (ESim) {
        Row_Check("CB_GSM_GPRS_En_Physical_SIM", y, kWide);
        y += 28;
    }
    for (const Row& r : sim) {
        Show({r.label, r.field}, true);
        Row_Label(r.label, y);
        Row_Field(r.field, y);
        y += 28;
    }
    B("CB_GSM_GPRS_En_E_SIM")->setVisible(ESim);
    for (const Row& r : esim) Show({r.label, r.field}, ESim);
    // Hidden whether or not there is an eSIM, so the eSIM's network mode cannot be set from this
    // panel as laid out.
    Show({"L_GSM_GPRS_NetWork_Mode_eSIM", "CB_GSM_GPRS_NetWork_Mode_eSIM"}, false);
    // With an eSIM the first SIM's five rows run from 40 to 152, which puts this box at 180 and
    // the four eSIM rows at 208 to 292.
    if (ESim) {
        Row_Check("CB_GSM_GPRS_En_E_SIM", y, kWide);
        y += 28;
        for (const Row& r : esim) {
            Row_Label(r.label, y);
            Row_Field(r.field, y);
            y += 28;
        }
        Row_Label("L_GSM_GPRS_NetWork_Mode_eSIM", y);
        Row_Field("CB_GSM_GPRS_NetWork_Mode_eSIM", y);
        // Measured from the password row at 292, because the network mode row placed at 320 is
        // hidden and would leave a gap.
        Set_Height_From(P("CP_GSM_GPRS"), "L_GSM_GPRS_Password_eSIM");
    } else {
        Set_Height_From(P("CP_GSM_GPRS"), "L_GSM_GPRS_NetWork_Mode");
    }
}

// The interface choice is shown only while the VPN box is checked. Its row is placed either way,
// and the height is taken from whichever control is the lowest visible one.
void TFParGen::RePosition_Object_VPN()
{
    Row_Check("CB_VPN_Enable", 12, kWide);
    const bool on = B("CB_VPN_Enable")->isChecked();
    Show({"L_VPN_Associate_Interface", "CB_VPN_Associate_Interface"}, on);
    Row_Label("L_VPN_Associate_Interface", 40);
    Row_Field("CB_VPN_Associate_Interface", 40);
    Set_Height_From(P("CP_VPN"), on ? "CB_VPN_Associate_Interface" : "CB_VPN_Enable");
}

} // namespace tess
