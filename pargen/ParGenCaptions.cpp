// The texts of the parameter editor: each control with its caption and hint slots.
#include "pargen/ParGen.h"
#include "pargen/ParGenGeometry.h"

#include "common/LangTexts.h"

#include <QAbstractButton>
#include <QLabel>
#include <algorithm>
#include <vector>

namespace tess {

using namespace pargen;

namespace {

// Tab 1 caption slot per HTTP/REST-series model (100..131).
constexpr int kHttpTabSlots[32] = {626, 627, 770, 629, 630, 631, 632, 633, 634, 635, 636, 637, 638, 649, 639, 640,
                                   641, 642, 643, 644, 645, 650, 646, 647, 648, 771, 772, 624, 773, 774, 775, 623};

} // namespace

// Puts the texts on the window, the labels, the check boxes and the buttons, and the hints on the
// fields. Two static tables pair text slots with control names; they are merged into one list,
// sorted by slot and applied one entry at a time through W(). The tab titles are left to
// Configure_Tab because they depend on the model, and the captions of the protocol panels are set
// by Order_Protocol_Panels. The tables hold slots and names but no text, so each call asks Txt()
// again and overwrites what an earlier call wrote.
void TFParGen::Set_Lang()
{
    // Caption is the text on the control itself, Hint its tooltip. One control can have a row of
    // each kind: Btn_OK takes its caption from slot 402 and its hint from slot 404.
    enum Kind { Caption, Hint };
    struct Row { int slot; const char* control; Kind kind; };
    // Some labels have two Caption rows, such as L_Ethernet_Eth0_Title with slots 411 and 412.
    // Both are applied in slot order, so the text of the higher slot is the one that stays.
    static const Row rows[] = {
        {401, "L_SW_Desc", Caption}, {402, "Btn_OK", Caption}, {403, "Btn_Cancel", Caption}, {404, "Btn_OK", Hint},
        {405, "Btn_Cancel", Hint}, {407, "L_Ethernet_Interfaces_Conf", Caption},
        {408, "CB_Ethernet_Interfaces_Conf", Hint}, {409, "L_Ethernet_Internet_Interface", Caption},
        {410, "CB_Ethernet_Internet_Interface", Hint}, {411, "L_Ethernet_Eth0_Title", Caption},
        {412, "L_Ethernet_Eth0_Title", Caption}, {413, "CB_Ethernet_Eth0_Enable_DHCP", Caption},
        {414, "CB_Ethernet_Eth0_Enable_DHCP", Hint}, {415, "L_Ethernet_Eth0_IP", Caption},
        {416, "L_Ethernet_Eth0_IP", Caption}, {421, "L_Ethernet_Eth0_SM", Caption}, {422, "L_Ethernet_Eth0_SM", Caption},
        {427, "CB_Ethernet_Eth0_En_GAT", Caption}, {428, "CB_Ethernet_Eth0_En_GAT", Hint},
        {433, "CB_Ethernet_Eth0_En_DNS", Caption}, {434, "CB_Ethernet_Eth0_En_DNS", Hint},
        {439, "L_Ethernet_Eth0_HostName", Caption}, {440, "E_Ethernet_Eth0_HostName", Hint},
        {441, "L_Ethernet_Eth1_Title", Caption}, {442, "CB_Ethernet_Eth1_Enable_DHCP", Caption},
        {443, "CB_Ethernet_Eth1_Enable_DHCP", Hint}, {444, "L_Ethernet_Eth1_IP", Caption},
        {445, "L_Ethernet_Eth1_IP", Caption}, {450, "L_Ethernet_Eth1_SM", Caption}, {451, "L_Ethernet_Eth1_SM", Caption},
        {456, "CB_Ethernet_Eth1_En_GAT", Caption}, {457, "CB_Ethernet_Eth1_En_GAT", Hint},
        {462, "CB_Ethernet_Eth1_En_DNS", Caption}, {463, "CB_Ethernet_Eth1_En_DNS", Hint},
        {468, "L_Ethernet_Eth1_HostName", Caption}, {469, "E_Ethernet_Eth1_HostName", Hint},
        {471, "L_NTP_Server_URL", Caption}, {472, "E_NTP_Server_URL", Hint}, {474, "L_MQTT_Broker_Port", Caption},
        {475, "E_MQTT_Broker_Port", Hint}, {476, "L_MQTT_Broker_Interface", Caption},
        {477, "CB_MQTT_Broker_Interface", Hint}, {478, "L_MQTT_Broker_Client_Cert", Caption},
        {479, "E_MQTT_Broker_Client_Cert", Hint}, {480, "Btn_MQTT_Broker_Client_Cert", Hint},
        {481, "L_MQTT_Broker_Client_Cert_Key", Caption}, {482, "E_MQTT_Broker_Client_Cert_Key", Hint},
        {483, "Btn_MQTT_Broker_Client_Cert_Key", Hint}, {484, "L_MQTT_Broker_CA_Cert", Caption},
        {485, "E_MQTT_Broker_CA_Cert", Hint}, {486, "Btn_MQTT_Broker_CA_Cert", Hint},
        {487, "L_MQTT_Broker_Client_Persistence", Caption}, {488, "E_MQTT_Broker_Client_Persistence", Hint},
        {526, "L_ModbusTCPSlave_IP", Caption}, {531, "L_ModbusTCPSlave_SM", Caption},
        {536, "CB_ModbusTCPSlave_En_GAT", Caption}, {537, "CB_ModbusTCPSlave_En_GAT", Hint},
        {542, "L_ModbusTCPSlave_Port", Caption}, {543, "E_ModbusTCPSlave_Port", Hint},
        {544, "CB_ModbusTCPSlave_ReadInput", Caption}, {545, "CB_ModbusTCPSlave_ReadInput", Hint},
        {562, "L_BACnet_IP_Slave_IP", Caption}, {567, "L_BACnet_IP_Slave_SM", Caption},
        {572, "CB_BACnet_IP_Slave_GAT", Caption}, {573, "CB_BACnet_IP_Slave_GAT", Hint},
        {578, "L_BACnet_IP_Slave_Port", Caption}, {579, "E_BACnet_IP_Slave_Port", Hint},
        {580, "L_BACnet_IP_Slave_Device_Name", Caption}, {581, "E_BACnet_IP_Slave_Device_Name", Hint},
        {582, "L_BACnet_IP_Slave_Device_Identifier", Caption}, {583, "E_BACnet_IP_Slave_Device_Identifier", Hint},
        {584, "L_BACnet_MSTP_Slave_Baudrate", Caption}, {585, "CB_BACnet_MSTP_Slave_Baudrate", Hint},
        {586, "L_BACnet_MSTP_Slave_Parity", Caption}, {587, "CB_BACnet_MSTP_Slave_Parity", Hint},
        {588, "L_BACnet_MSTP_Slave_Device_Name", Caption}, {589, "E_BACnet_MSTP_Slave_Device_Name", Hint},
        {590, "L_BACnet_MSTP_Slave_MAC_Address", Caption}, {591, "E_BACnet_MSTP_Slave_MAC_Address", Hint},
        {592, "L_BACnet_MSTP_Slave_Max_Master", Caption}, {593, "E_BACnet_MSTP_Slave_Max_Master", Hint},
        {594, "L_BACnet_MSTP_Slave_Max_Info_Frame", Caption}, {595, "E_BACnet_MSTP_Slave_Max_Info_Frame", Hint},
        {596, "L_BACnet_MSTP_Slave_Device_Instance", Caption}, {597, "E_BACnet_MSTP_Slave_Device_Instance", Hint},
        {598, "L_BACnet_MSTP_Slave_Network", Caption}, {599, "E_BACnet_MSTP_Slave_Network", Hint},
        {600, "CB_BACnet_Slave_Desc_32_Chars", Caption}, {601, "CB_BACnet_Slave_Desc_32_Chars", Hint},
        {652, "L_EthConn_Device_Name", Caption}, {653, "E_EthConn_Device_Name", Hint},
        {654, "CB_EthConn_En_DHCP_Cable", Caption}, {655, "CB_EthConn_En_DHCP_Cable", Hint},
        {656, "CB_EthConn_En_DHCP_WiFi", Caption}, {657, "CB_EthConn_En_DHCP_WiFi", Hint},
        {658, "CB_EthConn_Enable_DNS", Caption}, {659, "CB_EthConn_Enable_DNS", Hint},
        {660, "L_EthConn_Primary_DNS", Caption}, {665, "L_EthConn_Secondary_DNS", Caption},
        {671, "CB_GSM_GPRS_En_Physical_SIM", Caption}, {672, "CB_GSM_GPRS_En_Physical_SIM", Hint},
        {673, "L_GSM_GPRS_PIN", Caption}, {674, "E_GSM_GPRS_PIN", Hint}, {675, "L_GSM_GPRS_APN", Caption},
        {676, "E_GSM_GPRS_APN", Hint}, {677, "L_GSM_GPRS_NetWork_Mode", Caption},
        {678, "CB_GSM_GPRS_NetWork_Mode", Hint}, {679, "L_GSM_GPRS_UserName", Caption},
        {680, "E_GSM_GPRS_UserName", Hint}, {681, "L_GSM_GPRS_Password", Caption}, {682, "E_GSM_GPRS_Password", Hint},
        {683, "CB_GSM_GPRS_En_E_SIM", Caption}, {684, "CB_GSM_GPRS_En_E_SIM", Hint},
        {685, "L_GSM_GPRS_PIN_eSIM", Caption}, {686, "E_GSM_GPRS_PIN_eSIM", Hint},
        {687, "L_GSM_GPRS_APN_eSIM", Caption}, {688, "E_GSM_GPRS_APN_eSIM", Hint},
        {689, "L_GSM_GPRS_NetWork_Mode_eSIM", Caption}, {690, "CB_GSM_GPRS_NetWork_Mode_eSIM", Hint},
        {691, "L_GSM_GPRS_UserName_eSIM", Caption}, {692, "E_GSM_GPRS_UserName_eSIM", Hint},
        {693, "L_GSM_GPRS_Password_eSIM", Caption}, {694, "E_GSM_GPRS_Password_eSIM", Hint},
        {696, "CB_VPN_Enable", Caption}, {697, "CB_VPN_Enable", Hint}, {698, "L_VPN_Associate_Interface", Caption},
        {699, "CB_VPN_Associate_Interface", Hint}, {701, "CB_ProductCode", Hint},
        {707, "L_PROFINET_Master_IP", Caption}, {712, "L_PROFINET_Master_SM", Caption},
        {713, "CB_PROFINET_Master_GAT", Caption}, {714, "CB_PROFINET_Master_GAT", Hint},
        {719, "L_PROFINET_Master_NameStation", Caption}, {720, "E_PROFINET_Master_NameStation", Hint},
        {722, "L_PROFINET_IP", Caption}, {727, "L_PROFINET_SM", Caption}, {732, "CB_PROFINET_GAT", Caption},
        {733, "CB_PROFINET_GAT", Hint}, {738, "L_PROFINET_TunnelPort", Caption}, {739, "E_PROFINET_TunnelPort", Hint},
        {740, "L_PROFINET_NameStation", Caption}, {741, "E_PROFINET_NameStation", Hint},
        {742, "L_PROFINET_NByte_In", Caption}, {743, "E_PROFINET_NByte_In", Hint},
        {744, "L_PROFINET_NByte_Out", Caption}, {745, "E_PROFINET_NByte_Out", Hint},
        {746, "CB_PROFINET_Diagnostic", Caption}, {747, "CB_PROFINET_Diagnostic", Hint},
        {748, "E_PROFINET_Diagnostic", Hint}, {791, "L_ModbusTCPMaster_IP", Caption},
        {796, "L_ModbusTCPMaster_SM", Caption}, {801, "CB_ModbusTCPMaster_En_GAT", Caption},
        {802, "CB_ModbusTCPMaster_En_GAT", Hint}, {807, "L_ModbusTCPMaster_TimeOut", Caption},
        {808, "E_ModbusTCPMaster_TimeOut", Hint}, {809, "L_ModbusTCPMaster_CyclicDelay", Caption},
        {810, "E_ModbusTCPMaster_CyclicDelay", Hint}, {826, "CB_HTTPREST_Enable_User_Pass", Caption},
        {827, "CB_HTTPREST_Enable_User_Pass", Hint}, {828, "L_HTTPREST_User", Caption},
        {829, "E_HTTPREST_User", Hint}, {830, "L_HTTPREST_Pass", Caption}, {831, "E_HTTPREST_Pass", Hint},
        {832, "L_HTTPREST_Prot", Caption}, {833, "CB_HTTPREST_Prot", Hint},
        {834, "CB_HTTPREST_En_Custom_TLS", Caption}, {835, "CB_HTTPREST_En_Custom_TLS", Hint},
        {836, "L_HTTPREST_TLS_Cert", Caption}, {837, "RE_HTTPREST_TLS_Cert", Hint},
        {838, "Btn_HTTPREST_TLS_Cert", Hint}, {839, "L_HTTPREST_TLS_Key", Caption},
        {840, "RE_HTTPREST_TLS_Key", Hint}, {841, "Btn_HTTPREST_TLS_Key", Hint},
    };
    // Hints of the octet families, fields 1 to 4.
    struct Family { int slot; const char* prefix; };
    // The slot belongs to field 1 and the next three slots to fields 2 to 4, so E_Ethernet_Eth0_IP
    // covers 417 to 420 and the row table goes on at 421. A new family therefore needs four
    // consecutive slots that no row uses.
    static const Family families[] = {
        {417, "E_Ethernet_Eth0_IP"}, {423, "E_Ethernet_Eth0_SM"}, {429, "E_Ethernet_Eth0_GAT"},
        {435, "E_Ethernet_Eth0_DNS"}, {446, "E_Ethernet_Eth1_IP"}, {452, "E_Ethernet_Eth1_SM"},
        {458, "E_Ethernet_Eth1_GAT"}, {464, "E_Ethernet_Eth1_DNS"}, {527, "E_ModbusTCPSlave_IP"},
        {532, "E_ModbusTCPSlave_SM"}, {538, "E_ModbusTCPSlave_GAT"}, {563, "E_BACnet_IP_Slave_IP"},
        {568, "E_BACnet_IP_Slave_SM"}, {574, "E_BACnet_IP_Slave_GAT"}, {661, "E_EthConn_Pri_DNS_IP"},
        {666, "E_EthConn_Sec_DNS_IP"}, {703, "E_PROFINET_Master_IP"}, {708, "E_PROFINET_Master_SM"},
        {715, "E_PROFINET_Master_GAT"}, {723, "E_PROFINET_IP"}, {728, "E_PROFINET_SM"}, {734, "E_PROFINET_GAT"},
        {792, "E_ModbusTCPMaster_IP"}, {797, "E_ModbusTCPMaster_SM"}, {803, "E_ModbusTCPMaster_GAT"},
    };
    setWindowTitle(Txt(400));
    // Writes one text to one control. The kind decides between tooltip and caption, and for a
    // caption the widget's class decides which setText is called.
    auto apply = [this](int slot, const QString& control, Kind kind) {
        QWidget* w = W(control);
        // A name that W() cannot find is passed over without a message, so a misspelt name in the
        // tables shows up only as a control whose text or hint is absent.
        if (!w) return;
        const QString text = Txt(slot);
        // Tooltips belong to QWidget, so a hint needs no cast and works for line edits and combo
        // boxes as well as for buttons.
        if (kind == Hint) {
            w->setToolTip(text);
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            l->setText(text);
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            // QAbstractButton is the common base of QCheckBox and QPushButton, so one branch
            // serves both. A line edit or combo box matches neither cast and would ignore a
            // Caption row, which is why the tables give those controls hints only.
            b->setText(text);
        }
    };
    // In slot order: rows and families interleave by their slots.
    struct Step { int slot; QString control; Kind kind; };
    // The steps own their names as QString, because the octet field names are put together at run
    // time and have no literal to point to.
    std::vector<Step> steps;
    for (const Row& r : rows) steps.push_back({r.slot, N(r.control), r.kind});
    // Appends the field number to the prefix and the same offset to the slot: for {417,
    // "E_Ethernet_Eth0_IP"} and i = 2 this gives slot 419 for E_Ethernet_Eth0_IP3. The prefix must
    // not contain a percent sign, since the second arg() searches the result of the first for a
    // placeholder.
    for (const Family& f : families)
        for (int i = 0; i < 4; ++i) steps.push_back({f.slot + i, QStringLiteral("%1%2").arg(N(f.prefix)).arg(i + 1), Hint});
    // The families were appended behind all the rows, so the sort moves each group of four to its
    // place between them. Being stable, it would keep the table order for entries that share a
    // slot.
    std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.slot < b.slot; });
    // Later steps overwrite earlier ones on the same control, so this loop has to run over the
    // sorted list.
    for (const Step& s : steps) apply(s.slot, s.control, s.kind);
}

// Titles both tabs by model number and brings the first one to the front. Set_Lang does not touch
// these titles, so after a change of language this has to run as well.
void TFParGen::Configure_Tab()
{
    // The boundary is 100, where the HTTP/REST series starts: models below it share slot 623 for
    // the first tab, the others use 769.
    tabs_->setTabText(0, Txt(model_ < 100 ? 623 : 769));
    QString second;
    // Models 1 to 27 map straight onto consecutive slots: model 1 gives 624 and model 27 gives
    // 650. The higher range has gaps and reordered slots, so it goes through kHttpTabSlots
    // instead, where model 100 reads index 0 (626) and model 131 reads index 31 (623). The range
    // checks also keep the index inside the 32 entries.
    if (model_ >= 1 && model_ <= 27)
        second = Txt(623 + model_);
    else if (model_ >= 100 && model_ <= 131)
        second = Txt(kHttpTabSlots[model_ - 100]);
    // For a model outside both ranges, such as 0 or 28 to 99, the string is still empty and the
    // second tab gets a blank title.
    tabs_->setTabText(1, second);
    tabs_->setCurrentIndex(0);
}

} // namespace tess
