#include "pargen/ParGen.h"

#include "common/LangTexts.h"
#include "common/Models.h"
#include "common/ProductCodes.h"
#include "common/SharedState.h"
#include "pargen/ParGenCheck.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "platform/Services.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

namespace tess {

namespace {

constexpr int kClientWidth = 460;
constexpr int kClientHeight = 700;
constexpr int kTitleHeight = 69;
constexpr int kTabHeight = 30;
constexpr int kButtonBarHeight = 40;
constexpr int kLabelX = 14;
constexpr int kFieldX = 191;
constexpr int kOctetX[4] = {191, 252, 313, 374};
constexpr int kOctetWidth = 55;
constexpr int kLabelHeight = 13;
constexpr int kFieldHeight = 21;
constexpr int kCheckHeight = 17;
constexpr int kWide = 415;  // check boxes and lists that span the panel

QString N(const char* s) { return QString::fromLatin1(s); }

// Device and station names are lower case: typed capitals become small letters.
class Lower_Case_Validator : public QRegularExpressionValidator {
public:
    using QRegularExpressionValidator::QRegularExpressionValidator;
    State validate(QString& input, int& pos) const override
    {
        input = input.toLower();
        return QRegularExpressionValidator::validate(input, pos);
    }
};

// Tab 1 caption slot per HTTP/REST-series model (100..131).
constexpr int kHttpTabSlots[32] = {626, 627, 770, 629, 630, 631, 632, 633, 634, 635, 636, 637, 638, 649, 639, 640,
                                   641, 642, 643, 644, 645, 650, 646, 647, 648, 771, 772, 624, 773, 774, 775, 623};

} // namespace

TFParGen::TFParGen(QWidget* parent) : TFParGen(State().Product_Model, parent) {}

TFParGen::TFParGen(int model, QWidget* parent) : TessForm(parent), model_(model)
{
    setObjectName(QStringLiteral("FParGen"));
    FormCreate();
}

// ---------------------------------------------------------------------------------------------------------
// Creation

void TFParGen::FormCreate()
{
    Title_Panel title = Make_Title_Panel(this, kClientWidth, kTitleHeight);
    title.sw_code->setText(Software_Code_Of(model_));
    controls_.insert(QStringLiteral("L_SW_Code"), title.sw_code);
    controls_.insert(QStringLiteral("L_SW_Desc"), title.sw_desc);

    tabs_ = new Tab_Strip(this, QStringLiteral("CT_BusSelection"));
    tabs_->addTab(QString());
    tabs_->addTab(QString());
    cpg_mqtt_ = new Category_Panel_Group(this, QStringLiteral("CPG_MQTT"));
    cpg_ = new Category_Panel_Group(this, QStringLiteral("CPG"));

    button_bar_ = Named<QWidget>(this, "P_Buttons");
    auto* ok = Named<QPushButton>(button_bar_, "Btn_OK");
    auto* cancel = Named<QPushButton>(button_bar_, "Btn_Cancel");
    controls_.insert(ok->objectName(), ok);
    controls_.insert(cancel->objectName(), cancel);
    connect(ok, &QPushButton::clicked, this, &TFParGen::Btn_OKClick);
    connect(cancel, &QPushButton::clicked, this, &TFParGen::Btn_CancelClick);

    Build_Controls();
    // Enter in a field never presses a button.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, false);  // the height follows the user

    Set_Fixed_Client_Width(kClientWidth, kClientHeight);
    Place_Frame();
    Set_Lang();
    Configure_Tab();
    Compile_Product_Code();
    cpg_mqtt_->show();
    cpg_->hide();
    connect(tabs_, &QTabBar::currentChanged, this, &TFParGen::CT_BusSelectionActiveTabChanged);
    tabs_->setCurrentIndex(1);
    tabs_->setCurrentIndex(0);
    Hide_All_CategoryPanel();
    Show_CategoryPanel();
    qApp->installEventFilter(this);
}

void TFParGen::Place_Frame()
{
    const int h = height();
    tabs_->setGeometry(0, kTitleHeight, kClientWidth, kTabHeight);
    const int top = kTitleHeight + kTabHeight;
    const int group_h = std::max(0, h - top - kButtonBarHeight);
    cpg_mqtt_->setGeometry(0, top, kClientWidth, group_h);
    cpg_->setGeometry(0, top, kClientWidth, group_h);
    button_bar_->setGeometry(0, h - kButtonBarHeight, kClientWidth, kButtonBarHeight);
    W(QStringLiteral("Btn_Cancel"))->setGeometry(kClientWidth - 12 - 110, 6, 110, 28);
    W(QStringLiteral("Btn_OK"))->setGeometry(kClientWidth - 12 - 110 - 6 - 110, 6, 110, 28);
}

void TFParGen::Build_Controls()
{
    QWidget* body = nullptr;
    auto reg = [this](QWidget* w) { controls_.insert(w->objectName(), w); };
    auto panel = [&](Category_Panel_Group* g, const char* name) {
        auto* p = new Category_Panel(g, N(name));
        reg(p);
        body = p->Body();
    };
    auto lbl = [&](const char* name) {
        auto* l = Named<QLabel>(body, name);
        reg(l);
        return l;
    };
    auto edit = [&](const char* name, const char* allowed = nullptr, bool masked = false, bool lower = false) {
        auto* e = Named<QLineEdit>(body, name);
        if (allowed) {
            const QRegularExpression re(QString::fromLatin1(allowed));
            e->setValidator(lower ? new Lower_Case_Validator(re, e) : new QRegularExpressionValidator(re, e));
        }
        if (masked) e->setEchoMode(QLineEdit::Password);
        connect(e, &QLineEdit::textChanged, this, [this, e] { On_Change(e); });
        reg(e);
        return e;
    };
    auto combo = [&](const char* name, const QStringList& items) {
        auto* c = Named<QComboBox>(body, name);
        c->addItems(items);
        c->setCurrentIndex(items.isEmpty() ? -1 : 0);
        connect(c, &QComboBox::currentIndexChanged, this, [this, c] { On_Change(c); });
        reg(c);
        return c;
    };
    auto check = [&](const char* name) {
        auto* b = Named<QCheckBox>(body, name);
        connect(b, &QCheckBox::toggled, this, [this, b](bool on) { On_Click(b, on); });
        reg(b);
        return b;
    };
    auto octets = [&](const char* prefix) {
        for (int i = 1; i <= 4; ++i) {
            QLineEdit* e = edit(QStringLiteral("%1%2").arg(N(prefix)).arg(i).toLatin1().constData());
            octet_fields_.insert(e);
        }
        const QString base = N(prefix).mid(2);  // without "E_"
        for (int i = 1; i <= 3; ++i) {
            auto* dot = new QLabel(QStringLiteral("."), body);
            dot->setObjectName(QStringLiteral("L_%1_Dot%2").arg(base).arg(i));
            reg(dot);
        }
    };
    auto cert = [&](const char* field, const char* button) {
        // Only a bare file name can be typed: no folder separators, no drive.
        QLineEdit* e = edit(field, "[^/\\\\:]*");
        auto* b = Named<QPushButton>(body, button);
        b->setText(QStringLiteral("..."));
        connect(b, &QPushButton::clicked, this, &TFParGen::Btn_OnCertificate);
        cert_fields_.insert(b, e);
        reg(b);
    };
    const QStringList eth_ports = Items_Of(Item_List::Eth_Port, model_);
    const char* k32 = ".{0,32}";
    const char* kPin = "[0-9]{0,8}";

    panel(cpg_mqtt_, "CP_Select_Product_Code");
    combo("CB_ProductCode", {});

    panel(cpg_mqtt_, "CP_Ethernet_Interfaces");
    lbl("L_Ethernet_Interfaces_Conf");
    combo("CB_Ethernet_Interfaces_Conf", Items_Of(Item_List::Interface_Mode, model_));
    lbl("L_Ethernet_Internet_Interface");
    combo("CB_Ethernet_Internet_Interface", eth_ports);
    for (const char* eth : {"Eth0", "Eth1"}) {
        auto nm = [eth](const char* pattern) { return QString::fromLatin1(pattern).arg(N(eth)).toLatin1(); };
        lbl(nm("L_Ethernet_%1_Title").constData());
        check(nm("CB_Ethernet_%1_Enable_DHCP").constData());
        lbl(nm("L_Ethernet_%1_IP").constData());
        octets(nm("E_Ethernet_%1_IP").constData());
        lbl(nm("L_Ethernet_%1_SM").constData());
        octets(nm("E_Ethernet_%1_SM").constData());
        check(nm("CB_Ethernet_%1_En_GAT").constData());
        octets(nm("E_Ethernet_%1_GAT").constData());
        check(nm("CB_Ethernet_%1_En_DNS").constData());
        octets(nm("E_Ethernet_%1_DNS").constData());
        lbl(nm("L_Ethernet_%1_HostName").constData());
        edit(nm("E_Ethernet_%1_HostName").constData());
    }

    panel(cpg_mqtt_, "CP_MQTT_Broker");
    lbl("L_MQTT_Broker_Port");
    edit("E_MQTT_Broker_Port");
    lbl("L_MQTT_Broker_Interface");
    combo("CB_MQTT_Broker_Interface", Items_Of(Item_List::Mqtt_Interface, model_));
    lbl("L_MQTT_Broker_Client_Cert");
    cert("E_MQTT_Broker_Client_Cert", "Btn_MQTT_Broker_Client_Cert");
    lbl("L_MQTT_Broker_Client_Cert_Key");
    cert("E_MQTT_Broker_Client_Cert_Key", "Btn_MQTT_Broker_Client_Cert_Key");
    lbl("L_MQTT_Broker_CA_Cert");
    cert("E_MQTT_Broker_CA_Cert", "Btn_MQTT_Broker_CA_Cert");
    lbl("L_MQTT_Broker_Client_Persistence");
    edit("E_MQTT_Broker_Client_Persistence");

    panel(cpg_mqtt_, "CP_HTTP_REST");
    check("CB_HTTPREST_Enable_User_Pass");
    lbl("L_HTTPREST_User");
    edit("E_HTTPREST_User", ".{0,100}");
    lbl("L_HTTPREST_Pass");
    edit("E_HTTPREST_Pass", ".{0,100}", true);
    lbl("L_HTTPREST_Prot");
    combo("CB_HTTPREST_Prot", Items_Of(Item_List::Http_Protocol, model_));
    check("CB_HTTPREST_En_Custom_TLS");
    lbl("L_HTTPREST_TLS_Cert");
    cert("RE_HTTPREST_TLS_Cert", "Btn_HTTPREST_TLS_Cert");
    lbl("L_HTTPREST_TLS_Key");
    cert("RE_HTTPREST_TLS_Key", "Btn_HTTPREST_TLS_Key");

    panel(cpg_mqtt_, "CP_NTP");
    lbl("L_NTP_Server_URL");
    edit("E_NTP_Server_URL");

    panel(cpg_mqtt_, "CP_GSM_GPRS");
    check("CB_GSM_GPRS_En_Physical_SIM");
    lbl("L_GSM_GPRS_PIN");
    edit("E_GSM_GPRS_PIN", kPin, true);
    lbl("L_GSM_GPRS_APN");
    edit("E_GSM_GPRS_APN");
    lbl("L_GSM_GPRS_UserName");
    edit("E_GSM_GPRS_UserName", k32);
    lbl("L_GSM_GPRS_Password");
    edit("E_GSM_GPRS_Password", k32, true);
    lbl("L_GSM_GPRS_NetWork_Mode");
    combo("CB_GSM_GPRS_NetWork_Mode", Items_Of(Item_List::Network_Mode, model_));
    check("CB_GSM_GPRS_En_E_SIM");
    lbl("L_GSM_GPRS_PIN_eSIM");
    edit("E_GSM_GPRS_PIN_eSIM", kPin, true);
    lbl("L_GSM_GPRS_APN_eSIM");
    edit("E_GSM_GPRS_APN_eSIM");
    lbl("L_GSM_GPRS_UserName_eSIM");
    edit("E_GSM_GPRS_UserName_eSIM", k32);
    lbl("L_GSM_GPRS_Password_eSIM");
    edit("E_GSM_GPRS_Password_eSIM", k32, true);
    lbl("L_GSM_GPRS_NetWork_Mode_eSIM");
    combo("CB_GSM_GPRS_NetWork_Mode_eSIM", Items_Of(Item_List::Network_Mode, model_));

    panel(cpg_mqtt_, "CP_VPN");
    check("CB_VPN_Enable");
    lbl("L_VPN_Associate_Interface");
    combo("CB_VPN_Associate_Interface", eth_ports);

    panel(cpg_, "CP_Ethernet_Connection");
    lbl("L_EthConn_Device_Name");
    edit("E_EthConn_Device_Name", ".{0,31}");
    check("CB_EthConn_En_DHCP_Cable");
    check("CB_EthConn_En_DHCP_WiFi")->setEnabled(false);
    check("CB_EthConn_Enable_DNS");
    lbl("L_EthConn_Primary_DNS");
    octets("E_EthConn_Pri_DNS_IP");
    lbl("L_EthConn_Secondary_DNS");
    octets("E_EthConn_Sec_DNS_IP");

    panel(cpg_, "CP_Modbus_TCP_Master");
    lbl("L_ModbusTCPMaster_IP");
    octets("E_ModbusTCPMaster_IP");
    lbl("L_ModbusTCPMaster_SM");
    octets("E_ModbusTCPMaster_SM");
    check("CB_ModbusTCPMaster_En_GAT");
    octets("E_ModbusTCPMaster_GAT");
    lbl("L_ModbusTCPMaster_TimeOut");
    edit("E_ModbusTCPMaster_TimeOut");
    lbl("L_ModbusTCPMaster_CyclicDelay");
    edit("E_ModbusTCPMaster_CyclicDelay");

    panel(cpg_, "CP_Modbus_TCP_Slave");
    lbl("L_ModbusTCPSlave_IP");
    octets("E_ModbusTCPSlave_IP");
    lbl("L_ModbusTCPSlave_SM");
    octets("E_ModbusTCPSlave_SM");
    check("CB_ModbusTCPSlave_En_GAT");
    octets("E_ModbusTCPSlave_GAT");
    lbl("L_ModbusTCPSlave_Port");
    edit("E_ModbusTCPSlave_Port");
    check("CB_ModbusTCPSlave_ReadInput");

    panel(cpg_, "CP_BACnet_Slave");
    lbl("L_BACnet_IP_Slave_IP");
    octets("E_BACnet_IP_Slave_IP");
    lbl("L_BACnet_IP_Slave_SM");
    octets("E_BACnet_IP_Slave_SM");
    check("CB_BACnet_IP_Slave_GAT");
    octets("E_BACnet_IP_Slave_GAT");
    lbl("L_BACnet_IP_Slave_Port");
    edit("E_BACnet_IP_Slave_Port");
    lbl("L_BACnet_IP_Slave_Device_Name");
    edit("E_BACnet_IP_Slave_Device_Name", ".{0,15}", false, true);
    lbl("L_BACnet_IP_Slave_Device_Identifier");
    edit("E_BACnet_IP_Slave_Device_Identifier");
    lbl("L_BACnet_MSTP_Slave_Baudrate");
    combo("CB_BACnet_MSTP_Slave_Baudrate", Items_Of(Item_List::Baud_Rate, model_))->setCurrentIndex(3);
    lbl("L_BACnet_MSTP_Slave_Parity");
    combo("CB_BACnet_MSTP_Slave_Parity", Items_Of(Item_List::Parity, model_));
    lbl("L_BACnet_MSTP_Slave_Device_Name");
    edit("E_BACnet_MSTP_Slave_Device_Name", ".{0,15}", false, true);
    lbl("L_BACnet_MSTP_Slave_MAC_Address");
    edit("E_BACnet_MSTP_Slave_MAC_Address");
    lbl("L_BACnet_MSTP_Slave_Max_Master");
    edit("E_BACnet_MSTP_Slave_Max_Master");
    lbl("L_BACnet_MSTP_Slave_Max_Info_Frame");
    edit("E_BACnet_MSTP_Slave_Max_Info_Frame");
    lbl("L_BACnet_MSTP_Slave_Device_Instance");
    edit("E_BACnet_MSTP_Slave_Device_Instance");
    lbl("L_BACnet_MSTP_Slave_Network");
    edit("E_BACnet_MSTP_Slave_Network");
    check("CB_BACnet_Slave_Desc_32_Chars");

    panel(cpg_, "CP_PROFINET");
    lbl("L_PROFINET_IP");
    octets("E_PROFINET_IP");
    lbl("L_PROFINET_SM");
    octets("E_PROFINET_SM");
    check("CB_PROFINET_GAT");
    octets("E_PROFINET_GAT");
    lbl("L_PROFINET_TunnelPort");
    edit("E_PROFINET_TunnelPort");
    lbl("L_PROFINET_NameStation");
    edit("E_PROFINET_NameStation", ".{0,15}", false, true);
    lbl("L_PROFINET_NByte_In");
    edit("E_PROFINET_NByte_In");
    lbl("L_PROFINET_NByte_Out");
    edit("E_PROFINET_NByte_Out");
    check("CB_PROFINET_Diagnostic");
    edit("E_PROFINET_Diagnostic");

    panel(cpg_, "CP_PROFINET_Master");
    lbl("L_PROFINET_Master_IP");
    octets("E_PROFINET_Master_IP");
    lbl("L_PROFINET_Master_SM");
    octets("E_PROFINET_Master_SM");
    check("CB_PROFINET_Master_GAT");
    octets("E_PROFINET_Master_GAT");
    lbl("L_PROFINET_Master_NameStation");
    edit("E_PROFINET_Master_NameStation", ".{0,31}", false, true);
}

// ---------------------------------------------------------------------------------------------------------
// Lookup and row helpers

QWidget* TFParGen::W(const QString& name) const { return controls_.value(name, nullptr); }
QLabel* TFParGen::L(const char* name) const { return qobject_cast<QLabel*>(W(N(name))); }
QLineEdit* TFParGen::E(const char* name) const { return qobject_cast<QLineEdit*>(W(N(name))); }
QComboBox* TFParGen::C(const char* name) const { return qobject_cast<QComboBox*>(W(N(name))); }
QCheckBox* TFParGen::B(const char* name) const { return qobject_cast<QCheckBox*>(W(N(name))); }
Category_Panel* TFParGen::P(const char* name) const { return qobject_cast<Category_Panel*>(W(N(name))); }

void TFParGen::Row_Label(const char* name, int y) { W(N(name))->setGeometry(kLabelX, y, kFieldX - kLabelX - 7, kLabelHeight); }

void TFParGen::Row_Field(const char* name, int y, int width)
{
    W(N(name))->setGeometry(kFieldX, y - 3, width, kFieldHeight);
}

void TFParGen::Row_Check(const char* name, int y, int width) { W(N(name))->setGeometry(kLabelX, y, width, kCheckHeight); }

void TFParGen::Row_Octets(const char* prefix, int y)
{
    const QString base = N(prefix).mid(2);
    for (int i = 0; i < 4; ++i) {
        W(QStringLiteral("%1%2").arg(N(prefix)).arg(i + 1))->setGeometry(kOctetX[i], y - 3, kOctetWidth, kFieldHeight);
        if (i < 3)
            W(QStringLiteral("L_%1_Dot%2").arg(base).arg(i + 1))
                ->setGeometry(kOctetX[i] + kOctetWidth + 1, y, kOctetX[i + 1] - kOctetX[i] - kOctetWidth - 1, kLabelHeight);
    }
}

void TFParGen::Row_Cert(const char* field, const char* button, int y)
{
    W(N(field))->setGeometry(kFieldX, y - 3, 205, kFieldHeight);
    W(N(button))->setGeometry(kFieldX + 209, y - 3, 29, kFieldHeight);
}

void TFParGen::Show_Octets(const char* prefix, bool on)
{
    const QString base = N(prefix).mid(2);
    for (int i = 1; i <= 4; ++i) W(QStringLiteral("%1%2").arg(N(prefix)).arg(i))->setVisible(on);
    for (int i = 1; i <= 3; ++i) W(QStringLiteral("L_%1_Dot%2").arg(base).arg(i))->setVisible(on);
}

void TFParGen::Enable_Octets(const char* prefix, bool on)
{
    for (int i = 1; i <= 4; ++i) W(QStringLiteral("%1%2").arg(N(prefix)).arg(i))->setEnabled(on);
}

void TFParGen::Show(std::initializer_list<const char*> names, bool on)
{
    for (const char* n : names) W(N(n))->setVisible(on);
}

void TFParGen::Set_Height_From(Category_Panel* panel, const char* last_control)
{
    const QRect g = W(N(last_control))->geometry();
    panel->Set_Panel_Height(g.top() + g.height() + cpg_mqtt_->Header_Height() + 12);
}

// ---------------------------------------------------------------------------------------------------------
// Texts

void TFParGen::Set_Lang()
{
    enum Kind { Caption, Hint };
    struct Row { int slot; const char* control; Kind kind; };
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
    auto apply = [this](int slot, const QString& control, Kind kind) {
        QWidget* w = W(control);
        if (!w) return;
        const QString text = Txt(slot);
        if (kind == Hint) {
            w->setToolTip(text);
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            l->setText(text);
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            b->setText(text);
        }
    };
    // In slot order: rows and families interleave by their slots.
    struct Step { int slot; QString control; Kind kind; };
    std::vector<Step> steps;
    for (const Row& r : rows) steps.push_back({r.slot, N(r.control), r.kind});
    for (const Family& f : families)
        for (int i = 0; i < 4; ++i) steps.push_back({f.slot + i, QStringLiteral("%1%2").arg(N(f.prefix)).arg(i + 1), Hint});
    std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.slot < b.slot; });
    for (const Step& s : steps) apply(s.slot, s.control, s.kind);
}

void TFParGen::Configure_Tab()
{
    tabs_->setTabText(0, Txt(model_ < 100 ? 623 : 769));
    QString second;
    if (model_ >= 1 && model_ <= 27)
        second = Txt(623 + model_);
    else if (model_ >= 100 && model_ <= 131)
        second = Txt(kHttpTabSlots[model_ - 100]);
    tabs_->setTabText(1, second);
    tabs_->setCurrentIndex(0);
}

// ---------------------------------------------------------------------------------------------------------
// Product codes

void TFParGen::Compile_Product_Code()
{
    QComboBox* c = C("CB_ProductCode");
    const QSignalBlocker block(c);
    c->clear();
    c->addItems(Product_Codes(model_));
    c->setCurrentIndex(c->count() > 0 ? 0 : -1);
}

void TFParGen::GetOptionsFormProductCode(bool& R71, bool& ESim, bool& VPN) const
{
    const Code_Options o = Options_Of_Code(C("CB_ProductCode")->currentText());
    R71 = o.R71;
    ESim = o.ESim;
    VPN = o.VPN;
}

// ---------------------------------------------------------------------------------------------------------
// Layout

void TFParGen::Hide_All_CategoryPanel()
{
    for (Category_Panel_Group* g : {cpg_mqtt_, cpg_})
        for (Category_Panel* p : g->Panels()) p->hide();
}

void TFParGen::Show_CategoryPanel()
{
    bool r71 = false, esim = false, vpn = false;
    GetOptionsFormProductCode(r71, esim, vpn);
    // Without an eSIM the physical SIM is the only one: it is always enabled, whichever tab is shown.
    if (r71 && !esim) B("CB_GSM_GPRS_En_Physical_SIM")->setChecked(true);
    if (tabs_->currentIndex() == 1) {
        cpg_mqtt_->hide();
        cpg_->show();
        Order_TAB_Panels();
        Move_GroupBoxs();
    } else {
        cpg_->hide();
        cpg_mqtt_->show();
        Order_TAB_Panels_MQTT_Broker();
        Move_GroupBoxs_MQTT_Broker(r71, esim, vpn);
    }
}

void TFParGen::CT_BusSelectionActiveTabChanged() { Show_CategoryPanel(); }

void TFParGen::Order_TAB_Panels_MQTT_Broker()
{
    const bool broker = model_ < 100;
    const bool http = model_ >= 100 && model_ <= 199;
    P("CP_Select_Product_Code")->show();
    P("CP_Ethernet_Interfaces")->show();
    P("CP_MQTT_Broker")->setVisible(broker);
    P("CP_HTTP_REST")->setVisible(http);
    P("CP_NTP")->show();
    P("CP_GSM_GPRS")->show();
    P("CP_VPN")->show();

    struct Entry { const char* panel; int slot; };
    std::vector<Entry> order = {{"CP_Select_Product_Code", 700}, {"CP_Ethernet_Interfaces", 406}};
    if (broker) order.push_back({"CP_MQTT_Broker", 473});
    if (http) order.push_back({"CP_HTTP_REST", 825});
    order.push_back({"CP_NTP", 470});
    order.push_back({"CP_GSM_GPRS", 670});
    order.push_back({"CP_VPN", 695});
    std::vector<Category_Panel*> panels;
    int number = 1;
    for (const Entry& e : order) {
        Category_Panel* p = P(e.panel);
        p->Set_Caption(QStringLiteral("%1. %2").arg(number++).arg(Txt(e.slot)));
        panels.push_back(p);
    }
    cpg_mqtt_->Set_Order(panels);
}

void TFParGen::Move_GroupBoxs_MQTT_Broker(bool R71, bool ESim, bool VPN)
{
    RePosition_Object_Select_Product_Code();
    RePosition_Object_Ethernet_Interfaces();
    RePosition_Object_NTP();
    if (model_ < 100) RePosition_Object_MQTT_Broker();
    if (model_ >= 100 && model_ <= 199) RePosition_Object_HTTP_REST();
    P("CP_GSM_GPRS")->setVisible(R71);
    if (R71) RePosition_Object_Mobile_Internet(R71, ESim);
    P("CP_VPN")->setVisible(VPN);
    if (VPN) RePosition_Object_VPN();
    cpg_mqtt_->Relayout();
}

namespace {
struct Protocol_Panel { const char* panel; int caption_slot; };
// The second panel of tab 1 for the models that have one.
bool Protocol_Of(int model, Protocol_Panel* out)
{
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
    for (Category_Panel* p : cpg_->Panels()) p->hide();
    if (!Protocol_Of(model_, &pp)) return;  // tab 1 stays empty
    Order_Protocol_Panels(P(pp.panel), pp.caption_slot);
}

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
    cpg_->Relayout();
}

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

void TFParGen::RePosition_Object_Select_Product_Code()
{
    W(QStringLiteral("CB_ProductCode"))->setGeometry(kLabelX, 12 - 3, kWide, kFieldHeight);
    Set_Height_From(P("CP_Select_Product_Code"), "CB_ProductCode");
}

void TFParGen::RePosition_Object_Ethernet_Interfaces()
{
    const int y0 = 12;
    const bool separate = C("CB_Ethernet_Interfaces_Conf")->currentIndex() == 0;
    Row_Label("L_Ethernet_Interfaces_Conf", y0);
    Row_Field("CB_Ethernet_Interfaces_Conf", y0);
    Show({"L_Ethernet_Internet_Interface", "CB_Ethernet_Internet_Interface"}, separate);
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
        const bool dhcp = B(e.dhcp)->isChecked();
        L(e.ip_label)->setText(Txt(dhcp ? e.ip_default_text : e.ip_text));
        L(e.sm_label)->setText(Txt(dhcp ? e.sm_default_text : e.sm_text));
        Show({e.en_gat, e.en_dns}, !dhcp);
        Show_Octets(e.gat, !dhcp);
        Show_Octets(e.dns, !dhcp);
        Show({e.host_label, e.host}, dhcp);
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
    const int d = block(eth0, v, &last);
    const bool eth1_shown = separate;
    Show({"L_Ethernet_Eth1_Title", eth1.dhcp, eth1.ip_label, eth1.sm_label}, eth1_shown);
    Show_Octets(eth1.ip, eth1_shown);
    Show_Octets(eth1.sm, eth1_shown);
    if (!eth1_shown) {
        Show({eth1.en_gat, eth1.en_dns, eth1.host_label, eth1.host}, false);
        Show_Octets(eth1.gat, false);
        Show_Octets(eth1.dns, false);
    } else {
        Row_Label("L_Ethernet_Eth1_Title", d);
        block(eth1, d + 28, &last);
    }
    Set_Height_From(P("CP_Ethernet_Interfaces"), last);
}

void TFParGen::RePosition_Object_MQTT_Broker()
{
    const int y0 = 12;
    const bool separate = C("CB_Ethernet_Interfaces_Conf")->currentIndex() == 0;
    Row_Label("L_MQTT_Broker_Port", y0);
    Row_Field("E_MQTT_Broker_Port", y0);
    Show({"L_MQTT_Broker_Interface", "CB_MQTT_Broker_Interface"}, separate);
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

void TFParGen::RePosition_Object_HTTP_REST()
{
    const int y0 = 12;
    Row_Check("CB_HTTPREST_Enable_User_Pass", y0, kWide);
    const bool protect = B("CB_HTTPREST_Enable_User_Pass")->isChecked();
    Show({"L_HTTPREST_User", "E_HTTPREST_User", "L_HTTPREST_Pass", "E_HTTPREST_Pass"}, protect);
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
        Set_Height_From(P("CP_HTTP_REST"), "CB_HTTPREST_En_Custom_TLS");
    }
}

void TFParGen::RePosition_Object_NTP()
{
    Row_Label("L_NTP_Server_URL", 12);
    Row_Field("E_NTP_Server_URL", 12);
    Set_Height_From(P("CP_NTP"), "E_NTP_Server_URL");
}

void TFParGen::RePosition_Object_Mobile_Internet(bool R71, bool ESim)
{
    struct Row { const char* label; const char* field; };
    static const Row sim[] = {{"L_GSM_GPRS_PIN", "E_GSM_GPRS_PIN"},
                              {"L_GSM_GPRS_APN", "E_GSM_GPRS_APN"},
                              {"L_GSM_GPRS_UserName", "E_GSM_GPRS_UserName"},
                              {"L_GSM_GPRS_Password", "E_GSM_GPRS_Password"},
                              {"L_GSM_GPRS_NetWork_Mode", "CB_GSM_GPRS_NetWork_Mode"}};
    static const Row esim[] = {{"L_GSM_GPRS_PIN_eSIM", "E_GSM_GPRS_PIN_eSIM"},
                               {"L_GSM_GPRS_APN_eSIM", "E_GSM_GPRS_APN_eSIM"},
                               {"L_GSM_GPRS_UserName_eSIM", "E_GSM_GPRS_UserName_eSIM"},
                               {"L_GSM_GPRS_Password_eSIM", "E_GSM_GPRS_Password_eSIM"}};
    int y = 12;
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
    Show({"L_GSM_GPRS_NetWork_Mode_eSIM", "CB_GSM_GPRS_NetWork_Mode_eSIM"}, false);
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
        Set_Height_From(P("CP_GSM_GPRS"), "L_GSM_GPRS_Password_eSIM");
    } else {
        Set_Height_From(P("CP_GSM_GPRS"), "L_GSM_GPRS_NetWork_Mode");
    }
}

void TFParGen::RePosition_Object_VPN()
{
    Row_Check("CB_VPN_Enable", 12, kWide);
    const bool on = B("CB_VPN_Enable")->isChecked();
    Show({"L_VPN_Associate_Interface", "CB_VPN_Associate_Interface"}, on);
    Row_Label("L_VPN_Associate_Interface", 40);
    Row_Field("CB_VPN_Associate_Interface", 40);
    Set_Height_From(P("CP_VPN"), on ? "CB_VPN_Associate_Interface" : "CB_VPN_Enable");
}

void TFParGen::RePosition_Object_Ethernet_Connection()
{
    Row_Label("L_EthConn_Device_Name", 12);
    Row_Field("E_EthConn_Device_Name", 12);
    Row_Check("CB_EthConn_En_DHCP_Cable", 40, kWide);
    Row_Check("CB_EthConn_En_DHCP_WiFi", 68, kWide);
    B("CB_EthConn_En_DHCP_WiFi")->setEnabled(false);
    Row_Check("CB_EthConn_Enable_DNS", 96, kWide);
    Row_Label("L_EthConn_Primary_DNS", 124);
    Row_Octets("E_EthConn_Pri_DNS_IP", 124);
    Row_Label("L_EthConn_Secondary_DNS", 152);
    Row_Octets("E_EthConn_Sec_DNS_IP", 152);
    Set_Height_From(P("CP_Ethernet_Connection"), "E_EthConn_Sec_DNS_IP4");
}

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
        for (const char* p : {"E_BACnet_IP_Slave_IP", "E_BACnet_IP_Slave_SM", "E_BACnet_IP_Slave_GAT"}) Enable_Octets(p, true);
        B("CB_BACnet_IP_Slave_GAT")->setEnabled(true);
        desc_y = 152 + 28;
    } else {
        int y = 12;
        for (const Row& r : mstp) {
            Row_Label(r.label, y);
            Row_Field(r.field, y);
            y += 28;
        }
        desc_y = y;
    }
    Row_Check("CB_BACnet_Slave_Desc_32_Chars", desc_y, kWide);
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
    const bool fixed = !B("CB_EthConn_En_DHCP_Cable")->isChecked();
    for (const char* p : {"E_PROFINET_IP", "E_PROFINET_SM", "E_PROFINET_GAT"}) Enable_Octets(p, fixed);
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
    B("CB_PROFINET_Master_GAT")->setEnabled(fixed);
    Set_Height_From(P("CP_PROFINET_Master"), "E_PROFINET_Master_NameStation");
}

// ---------------------------------------------------------------------------------------------------------
// Events

void TFParGen::On_Change(QObject* sender)
{
    if (loading_) return;
    if (sender == W(QStringLiteral("CB_Ethernet_Interfaces_Conf")) || sender == W(QStringLiteral("CB_ProductCode")))
        Show_CategoryPanel();
}

void TFParGen::On_Click(QObject* sender, bool checked)
{
    QCheckBox* physical = B("CB_GSM_GPRS_En_Physical_SIM");
    QCheckBox* esim = B("CB_GSM_GPRS_En_E_SIM");
    if (sender == physical && checked) esim->setChecked(false);
    if (sender == esim && checked) physical->setChecked(false);
    if (loading_) return;
    for (const char* n : {"CB_Ethernet_Eth0_Enable_DHCP", "CB_Ethernet_Eth1_Enable_DHCP", "CB_VPN_Enable",
                          "CB_HTTPREST_Enable_User_Pass", "CB_HTTPREST_En_Custom_TLS"})
        if (sender == W(N(n))) {
            Show_CategoryPanel();
            return;
        }
}

std::vector<QLineEdit*> TFParGen::Octet_Chain_Of(QLineEdit* field) const
{
    auto four = [this](std::vector<QLineEdit*>& chain, const QString& prefix) {
        for (int i = 1; i <= 4; ++i) chain.push_back(qobject_cast<QLineEdit*>(W(prefix + QString::number(i))));
    };
    auto shown = [this](const char* name) { return !W(N(name))->isHidden(); };
    std::vector<std::vector<QLineEdit*>> chains;

    std::vector<QLineEdit*> eth;
    four(eth, QStringLiteral("E_Ethernet_Eth0_IP"));
    four(eth, QStringLiteral("E_Ethernet_Eth0_SM"));
    if (shown("E_Ethernet_Eth0_GAT1")) {
        four(eth, QStringLiteral("E_Ethernet_Eth0_GAT"));
        four(eth, QStringLiteral("E_Ethernet_Eth0_DNS"));
        if (shown("E_Ethernet_Eth1_IP1")) {
            four(eth, QStringLiteral("E_Ethernet_Eth1_IP"));
            four(eth, QStringLiteral("E_Ethernet_Eth1_SM"));
            if (shown("E_Ethernet_Eth1_GAT1")) {
                four(eth, QStringLiteral("E_Ethernet_Eth1_GAT"));
                four(eth, QStringLiteral("E_Ethernet_Eth1_DNS"));
            }
        }
    }
    chains.push_back(eth);

    std::vector<QLineEdit*> conn;
    four(conn, QStringLiteral("E_EthConn_Pri_DNS_IP"));
    four(conn, QStringLiteral("E_EthConn_Sec_DNS_IP"));
    chains.push_back(conn);

    const char* block = nullptr;
    switch (Model_Info(model_).field_group) {
    case Field_Group::Modbus_TCP_Master: block = "E_ModbusTCPMaster_"; break;
    case Field_Group::Modbus_TCP_Slave: block = "E_ModbusTCPSlave_"; break;
    case Field_Group::BACnet_Slave: block = "E_BACnet_IP_Slave_"; break;
    case Field_Group::PROFINET: block = "E_PROFINET_"; break;
    case Field_Group::PROFINET_Master: block = "E_PROFINET_Master_"; break;
    case Field_Group::None: break;
    }
    if (block) {
        std::vector<QLineEdit*> b;
        for (const char* part : {"IP", "SM", "GAT"}) four(b, N(block) + N(part));
        chains.push_back(b);
    }
    for (const auto& c : chains)
        if (std::find(c.begin(), c.end(), field) != c.end()) return c;
    return {};
}

QLineEdit* TFParGen::Octet_Successor(QLineEdit* field) const
{
    const std::vector<QLineEdit*> chain = Octet_Chain_Of(field);
    const auto it = std::find(chain.begin(), chain.end(), field);
    if (it == chain.end() || it + 1 == chain.end()) return nullptr;
    QLineEdit* next = *(it + 1);
    return next->isVisibleTo(this) && next->isEnabled() ? next : nullptr;
}

bool TFParGen::FormMouseWheel(const QPoint& global_pos, int delta)
{
    Category_Panel_Group* g = tabs_->currentIndex() == 1 ? cpg_ : cpg_mqtt_;
    const QRect area(g->viewport()->mapToGlobal(QPoint(0, 0)), g->viewport()->size());
    if (!area.contains(global_pos)) return false;
    const int lines = QApplication::wheelScrollLines();
    for (int i = 0; i < lines; ++i)
        g->verticalScrollBar()->triggerAction(delta <= 0 ? QAbstractSlider::SliderSingleStepAdd
                                                         : QAbstractSlider::SliderSingleStepSub);
    return true;
}

bool TFParGen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* field = qobject_cast<QLineEdit*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        if (field && octet_fields_.contains(field) && key->text() == QLatin1String(".")) {
            if (QLineEdit* next = Octet_Successor(field)) next->setFocus(Qt::TabFocusReason);
            return true;
        }
    } else if (event->type() == QEvent::Wheel) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && isVisible() && (w == this || isAncestorOf(w)) && w->window() == this) {
            auto* wheel = static_cast<QWheelEvent*>(event);
            if (FormMouseWheel(wheel->globalPosition().toPoint(), wheel->angleDelta().y())) return true;
        }
    }
    return TessForm::eventFilter(watched, event);
}

void TFParGen::resizeEvent(QResizeEvent* event)
{
    // FormResize: the client width stays 460.
    if (width() != kClientWidth) resize(kClientWidth, height());
    TessForm::resizeEvent(event);
    Place_Frame();
}

// ---------------------------------------------------------------------------------------------------------
// Values

ParGen_Data TFParGen::Collect() const
{
    ParGen_Data d;
    for (const Par_Descriptor& p : ParGen_Descriptors()) {
        QWidget* w = W(N(p.control));
        switch (p.form) {
        case Par_Form::Flag:
        case Par_Form::Write_Only: d.Set_Flag(p.id, qobject_cast<QCheckBox*>(w)->isChecked()); break;
        case Par_Form::Item: d[p.id] = qobject_cast<QComboBox*>(w)->currentText(); break;
        case Par_Form::Index: d[p.id] = QString::number(qobject_cast<QComboBox*>(w)->currentIndex()); break;
        default: d[p.id] = qobject_cast<QLineEdit*>(w)->text(); break;
        }
    }
    return d;
}

void TFParGen::Apply(const ParGen_Data& data)
{
    const bool was_loading = loading_;
    loading_ = true;
    for (const Par_Descriptor& p : ParGen_Descriptors()) {
        if (!Group_Written(p.group, model_)) continue;
        QWidget* w = W(N(p.control));
        switch (p.form) {
        case Par_Form::Flag: qobject_cast<QCheckBox*>(w)->setChecked(data.Flag(p.id)); break;
        case Par_Form::Write_Only: qobject_cast<QCheckBox*>(w)->setChecked(false); break;
        case Par_Form::Item: {
            auto* c = qobject_cast<QComboBox*>(w);
            QStringList items;
            for (int i = 0; i < c->count(); ++i) items << c->itemText(i);
            c->setCurrentIndex(Item_Index(items, data[p.id]));
            break;
        }
        case Par_Form::Index: {
            auto* c = qobject_cast<QComboBox*>(w);
            const int i = data[p.id].toInt();
            c->setCurrentIndex(i >= 0 && i < c->count() ? i : -1);
            break;
        }
        default: qobject_cast<QLineEdit*>(w)->setText(data[p.id]); break;
        }
    }
    loading_ = was_loading;
}

bool TFParGen::FormShow()
{
    loaded_ = false;
    last_error_.clear();
    ParGen_Data d = Collect();
    if (Read_ParGen(State().ParGen_Path, model_, d, &last_error_) == ParGen_Load::Failed) {
        Error_Box(last_error_, this);
        return false;
    }
    Apply(d);
    tabs_->update();
    Show_CategoryPanel();
    loaded_ = true;
    return true;
}

void TFParGen::showEvent(QShowEvent* event)
{
    TessForm::showEvent(event);
    if (!loaded_ && !FormShow()) QTimer::singleShot(0, this, [this] { reject(); });
}

void TFParGen::hideEvent(QHideEvent* event)
{
    loaded_ = false;
    TessForm::hideEvent(event);
}

int TFParGen::Run_Modal()
{
    if (!FormShow()) return QDialog::Rejected;
    return exec();
}

bool TFParGen::Controllo_Dati()
{
    Check_Context ctx;
    ctx.tunnel_port_visible = !W(QStringLiteral("E_PROFINET_TunnelPort"))->isHidden();
    ctx.diagnostic_visible = !W(QStringLiteral("CB_PROFINET_Diagnostic"))->isHidden();
    const Check_Result r = Check_ParGen(Collect(), model_, ctx);
    if (!r.ok) Error_Box(r.message, this);
    return r.ok;
}

void TFParGen::Btn_OKClick()
{
    if (!Controllo_Dati()) return;
    QString error;
    if (!Write_ParGen(State().ParGen_Path, Collect(), model_, &error)) {
        Error_Box(error, this);
        return;
    }
    accept();
}

void TFParGen::Btn_CancelClick() { reject(); }

// ---------------------------------------------------------------------------------------------------------
// Certificates

void TFParGen::Btn_OnCertificate()
{
    if (QLineEdit* field = cert_fields_.value(sender(), nullptr)) Pick_Certificate(field);
}

void TFParGen::Pick_Certificate(QLineEdit* field)
{
    const QString project = State().Active_Project_Path;
    if (project.isEmpty()) return;
    const QString folder = Join_Path(project, QStringLiteral("Certificates"));
    QDir().mkpath(folder);
    const QString picked = File_Dialogs().Open_File(this, QString(), folder, QStringLiteral("Any Files (*.*)"));
    if (picked.isEmpty()) return;
    const QFileInfo source(picked);
    if (!source.isFile()) return;
    const QString name = source.fileName();
    if (!Is_Bare_File_Name(name)) return;
    const QString target = Join_Path(folder, name);
    const bool same = source.absoluteFilePath().compare(QFileInfo(target).absoluteFilePath(), Qt::CaseInsensitive) == 0;
    if (!same) {
        // A file of that name, in any letter case, is already there.
        QString existing;
        for (const QString& entry : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
            if (entry.compare(name, Qt::CaseInsensitive) == 0) existing = entry;
        if (!existing.isEmpty() && Ask_Yes_No_Cancel(Txt(1858), this) != MsgResult::Yes) return;
        QFile in(picked);
        QString error;
        bool copied = in.open(QIODevice::ReadOnly);
        if (!copied) error = in.errorString();
        const QByteArray bytes = copied ? in.readAll() : QByteArray();
        if (copied) copied = Write_File_Atomic(target, bytes, &error);
        if (!copied) {
            Error_Box(QStringLiteral("Error!! The file cannot be copied into the Certificates folder: %1").arg(error), this);
            return;
        }
        if (!existing.isEmpty() && existing != name) QFile::remove(Join_Path(folder, existing));
    }
    field->clear();
    field->setText(name);
}

} // namespace tess
