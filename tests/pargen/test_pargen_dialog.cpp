/*
 * Drives the dialog TFParGen through its widgets and checks what it displays, where its rows land,
 * which messages it raises and what it writes to disk. Tests open the dialog through the fixture's
 * Open, which resets the shared state for a model, ties it to a temporary project and by default
 * lets FormShow load the parameters. Widgets are looked up by object name, so names, captions and
 * pixel positions are all part of what is pinned down here. Message boxes and file pickers go to
 * recorders: an answer is queued before the click that needs it, and the recorded question is
 * examined afterwards.
 */
#include "common/LangTexts.h"
#include "common/SharedState.h"
#include "pargen/ParGen.h"
#include "pargen/ParGenData.h"
#include "pargen/PargenTexts.h"
#include "platform/Services.h"
#include "tests/support/Recorders.h"
#include "platform/XmlFile.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QListView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace tess;

namespace {

// gtest builds a new fixture object for each test, so the project directory and the recorded
// messages start empty every time. Dialogs are locals of the test bodies and are therefore
// destroyed before TearDown resets the state.
class ParGenDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Registration comes before the defaults are loaded, and both come before the first
        // dialog, because a dialog takes its captions while it is being constructed.
        Register_Pargen_Texts();
        Lang_Texts().Load_Default_Texts();
        // A fatal failure in SetUp makes gtest skip the test body, so no dialog runs without a
        // project directory.
        ASSERT_TRUE(project_.isValid());
    }
    void TearDown() override { Reset_State(); }

    // A dialog of `model` on an open project; shown unless asked otherwise.
    std::unique_ptr<TFParGen> Open(int model, bool load = true)
    {
        // The order matters: the state is reset first, then given the project path, and only then
        // passed to Set_Files; tests read State().ParGen_Path afterwards. Every call within one
        // test uses the same directory, so a second Open finds the file that an earlier dialog
        // saved.
        Reset_State(model);
        State().Active_Project_Path = project_.path();
        Set_Files(State());
        auto dlg = std::make_unique<TFParGen>(model);
        // With load set to false the parameters stay unread, which gives a test the chance to
        // write its own file to ParGen_Path before the first load. EXPECT is used because gtest's
        // ASSERT macros only compile in functions returning void.
        if (load) {
            EXPECT_TRUE(dlg->FormShow());
        }
        return dlg;
    }
    QString Cert_Dir() const { return QDir(project_.path()).filePath("Certificates"); }

    // The search goes through the whole child tree and needs both name and type to match. A miss
    // is recorded with the name, and the null pointer still goes back to the caller.
    template <class T> static T* Get(TFParGen& d, const char* name)
    {
        T* w = d.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Tests isHidden, not isVisible, because most dialogs here are never shown on screen and
    // isVisible would then be false for everything. It reflects the widget's own state only: a row
    // inside a hidden panel or on the other tab can still count as shown.
    static bool Shown(TFParGen& d, const char* name) { return !Get<QWidget>(d, name)->isHidden(); }
    // The position is relative to the parent widget, so row positions count from the top of their
    // own panel and not from the top of the dialog.
    static int Top(TFParGen& d, const char* name) { return Get<QWidget>(d, name)->geometry().top(); }
    // The text must match an entry exactly. findText returns -1 for an unknown text, which clears
    // the combo box and trips the assertion; that assertion leaves only this helper, and the
    // calling test carries on.
    static void Select(TFParGen& d, const char* combo, const char* text)
    {
        QComboBox* c = Get<QComboBox>(d, combo);
        c->setCurrentIndex(c->findText(QString::fromLatin1(text)));
        ASSERT_GE(c->currentIndex(), 0) << text;
    }

    QTemporaryDir project_;
    // Lives as long as the fixture, so messages and file questions add up over all dialogs of one
    // test. Tests either clear the list or count on from the previous total.
    Scoped_Recorders rec_;
};

// The caption includes the number in front, such as "2. Ethernet Interfaces". That number depends
// on which panels are shown, so comparing captions checks the numbering too.
QString Caption(TFParGen& d, const char* panel)
{
    return d.findChild<Category_Panel*>(QString::fromLatin1(panel))->Caption();
}

} // namespace

TEST_F(ParGenDialog, FrameTitleTabsAndTexts)
{
    auto d = Open(9);
    EXPECT_EQ(d->objectName(), "FParGen");
    EXPECT_EQ(d->windowTitle(), "Set Communication");
    EXPECT_EQ(d->size(), QSize(460, 700));
    EXPECT_EQ(Get<QLabel>(*d, "L_SW_Code")->text(), "PKQ4K09");
    EXPECT_EQ(Get<QLabel>(*d, "L_SW_Desc")->text(), "Set Communication Setting");
    EXPECT_EQ(Get<QPushButton>(*d, "Btn_OK")->size(), QSize(110, 28));
    EXPECT_EQ(Get<QPushButton>(*d, "Btn_Cancel")->toolTip(), "Exit and Discard the current configuration");
    EXPECT_EQ(Get<QLineEdit>(*d, "E_Ethernet_Eth0_IP4")->toolTip(), "Fourth Fourth byte of IP Address");
    EXPECT_EQ(Get<QLineEdit>(*d, "E_EthConn_Sec_DNS_IP4")->toolTip(), "Insert Fourth byte of Secondary DNS");
    EXPECT_EQ(Get<QCheckBox>(*d, "CB_GSM_GPRS_En_Physical_SIM")->text(), "Enable Physical SIM ");
    EXPECT_EQ(Get<QTabBar>(*d, "CT_BusSelection")->count(), 2);
    EXPECT_EQ(Get<QTabBar>(*d, "CT_BusSelection")->geometry(), QRect(0, 69, 460, 30));
    for (const char* masked : {"E_HTTPREST_Pass", "E_GSM_GPRS_Password", "E_GSM_GPRS_Password_eSIM", "E_GSM_GPRS_PIN",
                               "E_GSM_GPRS_PIN_eSIM"})
        EXPECT_EQ(Get<QLineEdit>(*d, masked)->echoMode(), QLineEdit::Password) << masked;
    // The counterpart to the masked list: a neighbouring field of the same group stays readable,
    // so masking is set per field.
    EXPECT_EQ(Get<QLineEdit>(*d, "E_GSM_GPRS_APN")->echoMode(), QLineEdit::Normal);

    // Texts are applied once, at creation.
    Lang_Texts().Set(402, "Weiter");
    EXPECT_TRUE(d->FormShow());
    EXPECT_EQ(Get<QPushButton>(*d, "Btn_OK")->text(), "OK");

    // The width is fixed while the height is free: a request for 600 x 800 ends up as 460 x 800.
    d->resize(600, 800);
    EXPECT_EQ(d->width(), 460);
    EXPECT_EQ(d->height(), 800);
}

TEST_F(ParGenDialog, TabCaptionsAndProtocolPanelsPerModel)
{
    // panel and caption are null for models whose second tab has a title but no protocol panels;
    // model 0 has an empty title as well.
    struct Case { int model; const char* tab0; const char* tab1; const char* panel; const char* caption; };
    const Case cases[] = {
        {9, "MQTT Broker", "BACnet Slave", "CP_BACnet_Slave", "2. BACnet Slave"},
        {6, "MQTT Broker", "Modbus TCP Master", "CP_Modbus_TCP_Master", "2. Modbus TCP Master"},
        {7, "MQTT Broker", "Modbus TCP Slave", "CP_Modbus_TCP_Slave", "2. Modbus TCP Slave"},
        {23, "MQTT Broker", "PROFINET", "CP_PROFINET", "2. PROFINET"},
        {121, "HTTP/REST", "PROFINET Master", "CP_PROFINET_Master", "2. PROFINET Master"},
        {122, "HTTP/REST", "PROFINET", "CP_PROFINET", "2. PROFINET"},
        {8, "MQTT Broker", "BACnet Master", nullptr, nullptr},
        {0, "MQTT Broker", "", nullptr, nullptr},
        {102, "HTTP/REST", "Modbus Slave + SNIFFER", nullptr, nullptr},
        {131, "HTTP/REST", "MQTT Broker", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        auto d = Open(c.model);
        EXPECT_EQ(d->Tabs()->tabText(0), QString(c.tab0));
        EXPECT_EQ(d->Tabs()->tabText(1), QString(c.tab1));
        // Models below 100 show the MQTT panel, those from 100 on the HTTP/REST panel, never both.
        // Model 131 names MQTT Broker on its second tab, yet CP_MQTT_Broker stays hidden there.
        EXPECT_EQ(Shown(*d, "CP_MQTT_Broker"), c.model < 100);
        EXPECT_EQ(Shown(*d, "CP_HTTP_REST"), c.model >= 100);
        // The MQTT and HTTP/REST panels take the same place in the stack, so NTP keeps number 4
        // whichever of them is shown.
        EXPECT_EQ(Caption(*d, "CP_NTP"), "4. NTP (Network Time Protocol)");
        d->Tabs()->setCurrentIndex(1);
        EXPECT_TRUE(d->Group_MQTT()->isHidden());
        EXPECT_FALSE(d->Group_Protocol()->isHidden());
        int shown = 0;
        for (Category_Panel* p : d->Group_Protocol()->Panels()) shown += !p->isHidden();
        // Either two panels are shown, the Ethernet connection and the protocol, or none: without
        // a protocol panel the Ethernet connection disappears as well.
        EXPECT_EQ(shown, c.panel ? 2 : 0);
        if (c.panel) {
            EXPECT_EQ(Caption(*d, "CP_Ethernet_Connection"), "1. Ethernet Connection");
            EXPECT_EQ(Caption(*d, c.panel), QString(c.caption));
            auto* first = d->findChild<Category_Panel*>("CP_Ethernet_Connection");
            // The protocol panel starts exactly where the first one ends, so its top equals the
            // height of the panel above, with no gap.
            EXPECT_EQ(Get<QWidget>(*d, c.panel)->geometry().top(), first->Panel_Height());
        }
        d->Tabs()->setCurrentIndex(0);
    }
}

TEST_F(ParGenDialog, ProductCodeShowsAndNumbersPanels)
{
    auto d = Open(9);
    EXPECT_EQ(Get<QComboBox>(*d, "CB_ProductCode")->count(), 10);
    EXPECT_EQ(Get<QComboBox>(*d, "CB_ProductCode")->currentText(), "DVQ4K09-IP-B2");
    EXPECT_EQ(Caption(*d, "CP_Select_Product_Code"), "1. Select Product Code");
    EXPECT_EQ(Caption(*d, "CP_Ethernet_Interfaces"), "2. Ethernet Interfaces");
    EXPECT_EQ(Caption(*d, "CP_MQTT_Broker"), "3. MQTT Broker");
    EXPECT_FALSE(Shown(*d, "CP_GSM_GPRS"));
    EXPECT_FALSE(Shown(*d, "CP_VPN"));

    // Unlike the default code, this one brings in both optional panels. They join the end of the
    // stack and take the next numbers, 5 and 6.
    Select(*d, "CB_ProductCode", "DVQ4K09-IP-R71-E-VPN-B2");
    EXPECT_EQ(Caption(*d, "CP_GSM_GPRS"), "5. Mobile Internet");
    EXPECT_EQ(Caption(*d, "CP_VPN"), "6. Virtual Private Network");
    EXPECT_TRUE(Shown(*d, "CP_GSM_GPRS") && Shown(*d, "CP_VPN"));
    // Stacked directly under each other.
    int y = 0;
    // The names must be listed in screen order. y adds up the heights so far, so a gap or an
    // overlap is reported at the first panel that is out of place.
    for (const char* p : {"CP_Select_Product_Code", "CP_Ethernet_Interfaces", "CP_MQTT_Broker", "CP_NTP", "CP_GSM_GPRS", "CP_VPN"}) {
        auto* panel = d->findChild<Category_Panel*>(p);
        EXPECT_EQ(panel->geometry().top(), y) << p;
        y += panel->Panel_Height();
    }
    // Mobile Internet with eSIM: the physical box first, rows 28 px apart, eSIM network mode hidden.
    struct Row { const char* name; int top; };
    // Row n has its label at 12 + 28 * n: the SIM box is row 0 at 12, the PIN label row 1 at 40,
    // the network mode row 5 at 152 and the eSIM box row 6 at 180. Edit fields sit 3 px higher
    // than their label, hence 37 beside 40.
    for (const Row& r : {Row{"CB_GSM_GPRS_En_Physical_SIM", 12}, Row{"L_GSM_GPRS_PIN", 40}, Row{"E_GSM_GPRS_PIN", 37},
                         Row{"L_GSM_GPRS_NetWork_Mode", 152}, Row{"CB_GSM_GPRS_En_E_SIM", 180},
                         Row{"L_GSM_GPRS_PIN_eSIM", 208}, Row{"L_GSM_GPRS_Password_eSIM", 292}}) {
        EXPECT_EQ(Top(*d, r.name), r.top) << r.name;
        EXPECT_TRUE(Shown(*d, r.name)) << r.name;
    }
    EXPECT_FALSE(Shown(*d, "CB_GSM_GPRS_NetWork_Mode_eSIM"));
    EXPECT_EQ(d->findChild<Category_Panel*>("CP_GSM_GPRS")->Panel_Height(), 292 + 13 + 24 + 12);
    EXPECT_FALSE(Shown(*d, "CB_VPN_Associate_Interface"));
    // Ticking the box must lay the panel out again at once, without another FormShow.
    Get<QCheckBox>(*d, "CB_VPN_Enable")->setChecked(true);
    EXPECT_TRUE(Shown(*d, "CB_VPN_Associate_Interface"));

    // A modem without eSIM: no SIM box, rows from the top, the physical SIM is enabled.
    Select(*d, "CB_ProductCode", "DVQ4K09-IP-R71-VPN-B2");
    EXPECT_FALSE(Shown(*d, "CB_GSM_GPRS_En_Physical_SIM"));
    // The box is hidden for this code, so the user cannot tick it. The dialog has to set it
    // itself, or the SIM would be saved as disabled.
    EXPECT_TRUE(Get<QCheckBox>(*d, "CB_GSM_GPRS_En_Physical_SIM")->isChecked());
    EXPECT_FALSE(Shown(*d, "CB_GSM_GPRS_En_E_SIM"));
    EXPECT_FALSE(Shown(*d, "L_GSM_GPRS_PIN_eSIM"));
    // Without the row of the SIM box the block moves up by one step of 28: the PIN label from 40
    // to 12, the network mode from 152 to 124.
    EXPECT_EQ(Top(*d, "L_GSM_GPRS_PIN"), 12);
    EXPECT_EQ(Top(*d, "L_GSM_GPRS_NetWork_Mode"), 124);
}

TEST_F(ParGenDialog, EthernetRowsFollowModeAndDhcp)
{
    auto d = Open(9);  // new project: single-interface mode
    struct Row { const char* name; int top; };
    // Checks position and visibility together, because a hidden widget may still carry the
    // position of an earlier layout.
    auto expect_rows = [&](std::initializer_list<Row> rows) {
        for (const Row& r : rows) {
            EXPECT_EQ(Top(*d, r.name), r.top) << r.name;
            EXPECT_TRUE(Shown(*d, r.name)) << r.name;
        }
    };
    EXPECT_FALSE(Shown(*d, "L_Ethernet_Internet_Interface"));
    EXPECT_FALSE(Shown(*d, "CB_MQTT_Broker_Interface"));
    EXPECT_FALSE(Shown(*d, "L_Ethernet_Eth1_Title"));
    EXPECT_FALSE(Shown(*d, "E_Ethernet_Eth1_IP1"));
    EXPECT_FALSE(Shown(*d, "E_Ethernet_Eth0_HostName"));
    EXPECT_EQ(Get<QLabel>(*d, "L_Ethernet_Eth0_Title")->text(), "eth0-eth1");
    // Labels step by 28 from 12 to 180, with the edit fields 3 px higher. The last entry belongs
    // to the MQTT panel and counts from that panel's top: at 40 it shows that the hidden interface
    // row there takes up no space.
    expect_rows({{"L_Ethernet_Interfaces_Conf", 12}, {"CB_Ethernet_Interfaces_Conf", 9}, {"L_Ethernet_Eth0_Title", 40},
                 {"CB_Ethernet_Eth0_Enable_DHCP", 68}, {"L_Ethernet_Eth0_IP", 96}, {"E_Ethernet_Eth0_IP1", 93},
                 {"L_Ethernet_Eth0_SM", 124}, {"CB_Ethernet_Eth0_En_GAT", 152}, {"E_Ethernet_Eth0_GAT4", 149},
                 {"CB_Ethernet_Eth0_En_DNS", 180}, {"L_MQTT_Broker_Client_Cert", 40}});
    // The fields of the last row start at 177 and are 21 high, so they end at 198; another 24 and
    // 12 give a panel height of 234.
    EXPECT_EQ(d->findChild<Category_Panel*>("CP_Ethernet_Interfaces")->Panel_Height(), 177 + 21 + 24 + 12);
    // The four octet fields are 55 wide and start 61 apart, at 191, 252, 313 and 374, which leaves
    // 6 px between them. The temporary byte array behind the name lives until the end of the full
    // expression, long enough for Get.
    for (int i = 0; i < 4; ++i) {
        const QRect g = Get<QWidget>(*d, QString("E_Ethernet_Eth0_SM%1").arg(i + 1).toLatin1())->geometry();
        EXPECT_EQ(g, QRect(191 + 61 * i, 121, 55, 21)) << i;
    }
    EXPECT_EQ(Get<QWidget>(*d, "L_Ethernet_Eth0_IP")->geometry().left(), 14);

    // Separate mode adds the interface row at 40, which pushes the Eth0 rows down by 28, and
    // appends an Eth1 block after the Eth0 DNS row, at 208 + 28 = 236. The same switch also
    // inserts an interface row in the MQTT panel, so its certificate row moves from 40 to 68.
    Select(*d, "CB_Ethernet_Interfaces_Conf", "Separate Ethernet Interfaces");
    EXPECT_EQ(Get<QLabel>(*d, "L_Ethernet_Eth0_Title")->text(), "Ethernet 0");
    expect_rows({{"L_Ethernet_Internet_Interface", 40}, {"L_Ethernet_Eth0_Title", 68}, {"CB_Ethernet_Eth0_Enable_DHCP", 96},
                 {"L_Ethernet_Eth0_IP", 124}, {"CB_Ethernet_Eth0_En_GAT", 180}, {"CB_Ethernet_Eth0_En_DNS", 208},
                 {"L_Ethernet_Eth1_Title", 236}, {"CB_Ethernet_Eth1_Enable_DHCP", 264}, {"L_Ethernet_Eth1_IP", 292},
                 {"L_Ethernet_Eth1_SM", 320}, {"CB_Ethernet_Eth1_En_GAT", 348}, {"E_Ethernet_Eth1_DNS4", 373},
                 {"L_MQTT_Broker_Interface", 40}, {"L_MQTT_Broker_Client_Cert", 68},
                 {"L_MQTT_Broker_Client_Persistence", 152}});
    // The last row is now the Eth1 DNS: 373 + 21 = 394, and with 24 and 12 the panel is 430 high.
    EXPECT_EQ(d->findChild<Category_Panel*>("CP_Ethernet_Interfaces")->Panel_Height(), 394 + 24 + 12);

    // With DHCP on, the gateway and DNS rows give way to a single host name row at 180. The
    // interface becomes one row shorter, so the Eth1 title moves up from 236 to 208.
    Get<QCheckBox>(*d, "CB_Ethernet_Eth0_Enable_DHCP")->setChecked(true);
    EXPECT_EQ(Get<QLabel>(*d, "L_Ethernet_Eth0_IP")->text(), "Default IP Address");
    EXPECT_EQ(Get<QLabel>(*d, "L_Ethernet_Eth0_SM")->text(), "Default SubNet Mask");
    EXPECT_FALSE(Shown(*d, "CB_Ethernet_Eth0_En_GAT"));
    EXPECT_FALSE(Shown(*d, "E_Ethernet_Eth0_DNS1"));
    expect_rows({{"L_Ethernet_Eth0_HostName", 180}, {"E_Ethernet_Eth0_HostName", 177}, {"L_Ethernet_Eth1_Title", 208},
                 {"CB_Ethernet_Eth1_Enable_DHCP", 236}});
    Get<QCheckBox>(*d, "CB_Ethernet_Eth1_Enable_DHCP")->setChecked(true);
    EXPECT_EQ(Get<QLabel>(*d, "L_Ethernet_Eth1_IP")->text(), "Default IP Address");
    expect_rows({{"L_Ethernet_Eth1_HostName", 320}});
    // The Eth1 host name is now the last row, its field at 317: 317 + 21 + 24 + 12 = 374. That is
    // 56 less than the 430 before, one row of 28 saved per interface.
    EXPECT_EQ(d->findChild<Category_Panel*>("CP_Ethernet_Interfaces")->Panel_Height(), 317 + 21 + 24 + 12);
}

TEST_F(ParGenDialog, FieldBusPanelRows)
{
    struct Row { const char* name; int top; };
    // An empty code leaves the product code at its default. rows must be shown at the given
    // positions, while hidden lists widgets that must not appear for this combination.
    struct Case { int model; const char* code; std::vector<Row> rows; std::vector<const char*> hidden; };
    // The two entries for model 9 show different rows in one and the same panel, depending on the
    // product code. The shared box CB_BACnet_Slave_Desc_32_Chars follows them: it comes after six
    // rows at 180 with the first code and after eight rows at 236 with the second.
    const Case cases[] = {
        {9, "DVQ4K09-IP-B2",
         {{"L_BACnet_IP_Slave_Port", 96}, {"L_BACnet_IP_Slave_Device_Identifier", 152}, {"CB_BACnet_Slave_Desc_32_Chars", 180},
          {"L_EthConn_Secondary_DNS", 152}, {"E_EthConn_Sec_DNS_IP4", 149}},
         {"L_BACnet_MSTP_Slave_Baudrate", "E_BACnet_MSTP_Slave_Network"}},
        {9, "DVQ4K09-MSTP-R71-B2",
         {{"L_BACnet_MSTP_Slave_Baudrate", 12}, {"L_BACnet_MSTP_Slave_Parity", 40}, {"L_BACnet_MSTP_Slave_Network", 208},
          {"CB_BACnet_Slave_Desc_32_Chars", 236}},
         {"L_BACnet_IP_Slave_IP", "E_BACnet_IP_Slave_IP1", "CB_BACnet_IP_Slave_GAT", "E_BACnet_IP_Slave_Port"}},
        {23, "",
         {{"L_PROFINET_NameStation", 96}, {"L_PROFINET_NByte_In", 124}, {"E_PROFINET_NByte_Out", 149}},
         {"E_PROFINET_TunnelPort", "CB_PROFINET_Diagnostic", "E_PROFINET_Diagnostic"}},
        {6, "", {{"CB_ModbusTCPMaster_En_GAT", 68}, {"L_ModbusTCPMaster_CyclicDelay", 124}}, {}},
        {104, "DVQ4M12-B2", {{"E_ModbusTCPSlave_Port", 93}, {"CB_ModbusTCPSlave_ReadInput", 124}}, {}},
        {27, "", {{"L_PROFINET_Master_NameStation", 96}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        auto d = Open(c.model);
        if (*c.code) Select(*d, "CB_ProductCode", c.code);
        d->Tabs()->setCurrentIndex(1);
        for (const Row& r : c.rows) {
            EXPECT_EQ(Top(*d, r.name), r.top) << r.name;
            EXPECT_TRUE(Shown(*d, r.name)) << r.name;
        }
        for (const char* h : c.hidden) EXPECT_FALSE(Shown(*d, h)) << h;
        EXPECT_FALSE(Get<QCheckBox>(*d, "CB_EthConn_En_DHCP_WiFi")->isEnabled());
    }
    // The cable DHCP box disables the PROFINET address fields at the next layout.
    auto d = Open(27);
    d->Tabs()->setCurrentIndex(1);
    Get<QCheckBox>(*d, "CB_EthConn_En_DHCP_Cable")->setChecked(true);
    // Ticking the box alone changes nothing yet; the field is still enabled until the tab is laid
    // out again.
    EXPECT_TRUE(Get<QLineEdit>(*d, "E_PROFINET_Master_IP1")->isEnabled());
    // The detour over tab 0 is needed because selecting the tab that is already current emits no
    // change signal and so would start no new layout.
    d->Tabs()->setCurrentIndex(0);
    d->Tabs()->setCurrentIndex(1);
    EXPECT_FALSE(Get<QLineEdit>(*d, "E_PROFINET_Master_IP1")->isEnabled());
    EXPECT_FALSE(Get<QCheckBox>(*d, "CB_PROFINET_Master_GAT")->isEnabled());
}

TEST_F(ParGenDialog, SimBoxesExcludeEachOther)
{
    auto d = Open(9);
    Select(*d, "CB_ProductCode", "DVQ4K09-IP-R71-E-B2");
    QCheckBox* phys = Get<QCheckBox>(*d, "CB_GSM_GPRS_En_Physical_SIM");
    QCheckBox* esim = Get<QCheckBox>(*d, "CB_GSM_GPRS_En_E_SIM");
    // setChecked emits the toggle signals but not clicked, so the exclusion has to react to the
    // change of state and therefore also works when code sets a box.
    phys->setChecked(true);
    esim->setChecked(true);
    EXPECT_FALSE(phys->isChecked());
    phys->setChecked(true);
    EXPECT_FALSE(esim->isChecked());
    // Unticking one box does not tick the other: both may be off, only both on is ruled out.
    phys->setChecked(false);
    EXPECT_FALSE(esim->isChecked());
}

TEST_F(ParGenDialog, DotMovesAlongOctetChains)
{
    auto d = Open(6);
    auto edit = [&](const char* n) { return Get<QLineEdit>(*d, n); };
    // Gives the field that "." jumps to, or null where the jump ends. The answer depends on the
    // current mode, DHCP setting and tab, so the same field can have different successors over the
    // course of this test.
    auto next = [&](const char* n) { return d->Octet_Successor(edit(n)); };
    // Single mode, no DHCP: Eth0 address, mask, gateway, DNS; the Eth1 rows are hidden.
    EXPECT_EQ(next("E_Ethernet_Eth0_IP4"), edit("E_Ethernet_Eth0_SM1"));
    EXPECT_EQ(next("E_Ethernet_Eth0_SM4"), edit("E_Ethernet_Eth0_GAT1"));
    EXPECT_EQ(next("E_Ethernet_Eth0_GAT4"), edit("E_Ethernet_Eth0_DNS1"));
    EXPECT_EQ(next("E_Ethernet_Eth0_DNS4"), nullptr);
    Select(*d, "CB_Ethernet_Interfaces_Conf", "Separate Ethernet Interfaces");
    // The same field was the end of the chain a moment ago; now that the Eth1 rows are shown, the
    // chain runs on into them.
    EXPECT_EQ(next("E_Ethernet_Eth0_DNS4"), edit("E_Ethernet_Eth1_IP1"));
    EXPECT_EQ(next("E_Ethernet_Eth1_SM4"), edit("E_Ethernet_Eth1_GAT1"));
    EXPECT_EQ(next("E_Ethernet_Eth1_DNS4"), nullptr);
    Get<QCheckBox>(*d, "CB_Ethernet_Eth0_Enable_DHCP")->setChecked(true);
    // DHCP hides the Eth0 gateway and DNS rows, so the mask becomes the end of the Eth0 chain.
    EXPECT_EQ(next("E_Ethernet_Eth0_SM4"), nullptr);
    EXPECT_EQ(next("E_Ethernet_Eth1_IP1"), nullptr);  // with Eth0 DHCP "." moves nowhere in Eth1
    // Tab 1 of model 6: Ethernet connection DNS and the Modbus TCP master address block.
    EXPECT_EQ(next("E_ModbusTCPMaster_IP1"), nullptr);  // not on the visible tab
    d->Tabs()->setCurrentIndex(1);
    EXPECT_EQ(next("E_EthConn_Pri_DNS_IP4"), edit("E_EthConn_Sec_DNS_IP1"));
    EXPECT_EQ(next("E_ModbusTCPMaster_IP1"), edit("E_ModbusTCPMaster_IP2"));
    EXPECT_EQ(next("E_ModbusTCPMaster_SM4"), edit("E_ModbusTCPMaster_GAT1"));
    EXPECT_EQ(next("E_ModbusTCPMaster_GAT4"), nullptr);
    EXPECT_EQ(next("E_ModbusTCPSlave_IP1"), nullptr);  // another model's chain

    // The key itself: "." never reaches the field, the focus moves.
    d->show();
    // The window is shown and activated first so that setFocus takes effect. sendEvent then
    // delivers the key synchronously, and the result can be checked on the next line.
    QApplication::setActiveWindow(d.get());
    QLineEdit* first = edit("E_ModbusTCPMaster_IP1");
    first->setFocus();
    first->setText("192");
    QKeyEvent dot(QEvent::KeyPress, Qt::Key_Period, Qt::NoModifier, ".");
    QApplication::sendEvent(first, &dot);
    EXPECT_EQ(first->text(), "192");
    EXPECT_EQ(d->focusWidget(), edit("E_ModbusTCPMaster_IP2"));
    QLineEdit* last = edit("E_ModbusTCPMaster_GAT4");
    last->setFocus();
    QKeyEvent dot2(QEvent::KeyPress, Qt::Key_Period, Qt::NoModifier, ".");
    QApplication::sendEvent(last, &dot2);
    // "1" is the value the field already held. Even at the end of the chain the dot is swallowed,
    // and the focus stays where it is.
    EXPECT_EQ(last->text(), "1");
    EXPECT_EQ(d->focusWidget(), last);
    d->hide();
}

TEST_F(ParGenDialog, WheelScrollsOnlyOverTheVisibleGroup)
{
    auto d = Open(9);
    // This product code and the separate interfaces add enough rows to make the content taller
    // than the viewport; the assertion on the scroll range confirms it before scrolling is tested.
    Select(*d, "CB_ProductCode", "DVQ4K09-IP-R71-E-VPN-B2");
    Select(*d, "CB_Ethernet_Interfaces_Conf", "Separate Ethernet Interfaces");
    d->show();
    QScrollBar* bar = d->Group_MQTT()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    const QPoint inside = d->Group_MQTT()->viewport()->mapToGlobal(QPoint(50, 50));
    EXPECT_TRUE(d->FormMouseWheel(inside, -120));
    const int down = bar->value();
    // A delta of 120 is one notch of a standard wheel. It scrolls by the system's line count times
    // the single step, capped at the end of the range in case the content is only slightly too
    // tall.
    EXPECT_EQ(down, std::min(bar->maximum(), QApplication::wheelScrollLines() * bar->singleStep()));
    EXPECT_TRUE(d->FormMouseWheel(inside, 120));
    EXPECT_EQ(bar->value(), 0);
    // The point lies above the tab bar, which starts at y = 69. The call reports the event as not
    // handled and leaves the scroll position alone.
    EXPECT_FALSE(d->FormMouseWheel(d->mapToGlobal(QPoint(20, 20)), -120));  // over the title
    EXPECT_EQ(bar->value(), 0);
    d->hide();
}

TEST_F(ParGenDialog, OkValidatesThenWritesTheFile)
{
    auto d = Open(9);
    const QString path = State().ParGen_Path;
    // 300 is over the octet limit of 255. OK must then show exactly one error naming the field,
    // write no file and leave the dialog unaccepted.
    Get<QLineEdit>(*d, "E_Ethernet_Eth0_IP4")->setText("300");
    d->Btn_OKClick();
    ASSERT_EQ(rec_.messages.shown.size(), 1u);
    EXPECT_EQ(rec_.messages.Last_Text(), "Error Ethernet Interfaces!! (Ethernet 0) IP Address 4 must be between 0 and 255");
    EXPECT_EQ(rec_.messages.shown[0].icon, MsgIcon::Error);
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_NE(d->result(), QDialog::Accepted);

    Get<QLineEdit>(*d, "E_Ethernet_Eth0_IP4")->setText("7");
    Select(*d, "CB_ProductCode", "DVQ4K09-MSTP-R71-B2");
    Get<QComboBox>(*d, "CB_BACnet_MSTP_Slave_Baudrate")->setCurrentIndex(5);
    Get<QLineEdit>(*d, "E_GSM_GPRS_Password")->setText("s3cret");
    d->Btn_OKClick();
    // Still one message, the one from the first attempt: the second OK passed without complaint.
    EXPECT_EQ(rec_.messages.shown.size(), 1u);
    EXPECT_EQ(d->result(), QDialog::Accepted);
    ParGen_Data back = New_ParGen_Data(9);
    ASSERT_EQ(Read_ParGen(path, 9, back), ParGen_Load::Read);
    EXPECT_EQ(back[Par::Select_Product_Code], "DVQ4K09-MSTP-R71-B2");
    EXPECT_EQ(back[Par::Ethernet_Interfaces_Eth0_IP4], "7");
    // The baud rate is stored as the index of the combo box entry, not as its text, so changing
    // the order of the entries would change the meaning of saved files.
    EXPECT_EQ(back[Par::BACnet_Ser_Baudrate], "5");
    EXPECT_EQ(back[Par::GSM_GPRS_PASSWORD], "s3cret");
    EXPECT_EQ(back[Par::GSM_GPRS_ENABLE_PHYSICAL_SIM], "1");  // modem without eSIM: the physical SIM is enabled
    EXPECT_EQ(back[Par::Eth_Conn_DHCP_WiFi], "0");

    // A reopened dialog shows the saved values; an edit left with Cancel is gone at the next show.
    auto again = Open(9);
    EXPECT_EQ(Get<QComboBox>(*again, "CB_ProductCode")->currentText(), "DVQ4K09-MSTP-R71-B2");
    Get<QLineEdit>(*again, "E_NTP_Server_URL")->setText("edited");
    again->Btn_CancelClick();
    EXPECT_TRUE(again->FormShow());
    EXPECT_NE(Get<QLineEdit>(*again, "E_NTP_Server_URL")->text(), "edited");

    // Opened on the protocol tab, a modem without eSIM still stores its physical SIM as enabled.
    again->Tabs()->setCurrentIndex(1);
    // The file is replaced while the dialog exists, and the next FormShow reads it again. It
    // disables the physical SIM for a modem that has no other, and OK must store 1 even though the
    // first tab is not the current one.
    ASSERT_TRUE(test::Write_All(path, "<Par_Gen><Select_Product_Code>DVQ4K09-MSTP-R71-B2</Select_Product_Code>"
                                      "<GSM_GPRS_ENABLE_PHYSICAL_SIM>0</GSM_GPRS_ENABLE_PHYSICAL_SIM></Par_Gen>"));
    ASSERT_TRUE(again->FormShow());
    again->Btn_OKClick();
    ASSERT_EQ(Read_ParGen(path, 9, back), ParGen_Load::Read);
    EXPECT_EQ(back[Par::GSM_GPRS_ENABLE_PHYSICAL_SIM], "1");
}

TEST_F(ParGenDialog, UnreadableFileKeepsTheDialogClosed)
{
    auto d = Open(9, false);
    const QByteArray broken = "<Par_Gen><Select_Product_Code>";
    ASSERT_TRUE(test::Write_All(State().ParGen_Path, broken));
    // FormShow and Run_Modal each try to load the file and each report the failure, which makes
    // two messages. Run_Modal has to return without entering its modal loop, or the test would
    // hang here.
    EXPECT_FALSE(d->FormShow());
    EXPECT_EQ(d->Run_Modal(), QDialog::Rejected);
    ASSERT_EQ(rec_.messages.shown.size(), 2u);
    EXPECT_EQ(rec_.messages.shown[0].icon, MsgIcon::Error);
    EXPECT_FALSE(d->Last_Load_Error().isEmpty());
    EXPECT_TRUE(rec_.messages.Last_Text().contains(d->Last_Load_Error()));
    EXPECT_FALSE(d->isVisible());
    // Shown without asking first: it closes again at once.
    d->show();
    // The event loop gets a turn before the check, so a close that was queued while showing counts
    // too.
    QApplication::processEvents();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->result(), QDialog::Rejected);
    // The file is byte for byte what it was: a failed load must not replace the user's data with
    // defaults.
    EXPECT_EQ(test::Read_All(State().ParGen_Path), broken);
}

TEST_F(ParGenDialog, ShowingLoadsTheFile)
{
    auto d = Open(9, false);
    test::Write_All(State().ParGen_Path, "<Par_Gen><NTP_Server_URL>time.example</NTP_Server_URL></Par_Gen>");
    // FormShow is not called here; showing the window has to trigger the load by itself.
    d->show();
    EXPECT_EQ(Get<QLineEdit>(*d, "E_NTP_Server_URL")->text(), "time.example");
    // The file names only the NTP server, so this field comes from the defaults, 10 for the last
    // octet.
    EXPECT_EQ(Get<QLineEdit>(*d, "E_Ethernet_Eth0_IP4")->text(), "10");
    d->hide();
}

TEST_F(ParGenDialog, FileWithBothSimsShowsOnlyTheEsim)
{
    auto d = Open(9, false);
    test::Write_All(State().ParGen_Path,
                    "<?xml version=\"1.0\"?><Par_Gen><Select_Product_Code>DVQ4K09-IP-R71-E-B2</Select_Product_Code>"
                    "<GSM_GPRS_ENABLE_PHYSICAL_SIM>1</GSM_GPRS_ENABLE_PHYSICAL_SIM>"
                    "<GSM_GPRS_ENABLE_E_SIM>1</GSM_GPRS_ENABLE_E_SIM></Par_Gen>");
    ASSERT_TRUE(d->FormShow());
    // The file enables both SIMs, a state the boxes themselves never allow. Loading settles it in
    // favour of the eSIM.
    EXPECT_FALSE(Get<QCheckBox>(*d, "CB_GSM_GPRS_En_Physical_SIM")->isChecked());
    EXPECT_TRUE(Get<QCheckBox>(*d, "CB_GSM_GPRS_En_E_SIM")->isChecked());
    // An existing file without this entry is a different case from a new project, which starts in
    // single-interface mode.
    EXPECT_EQ(Get<QComboBox>(*d, "CB_Ethernet_Interfaces_Conf")->currentIndex(), 0);  // missing: separate
}

// Types `text` key by key, as the user would.
void Type(QWidget* w, const QString& text)
{
    // QLineEdit inserts the text carried by the event, so key code 0 is enough. Capitals come with
    // Shift, as from a real keyboard.
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, ch.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(w, &press);
    }
}

TEST_F(ParGenDialog, DeviceNamesTakeTypedCapitalsAsSmallLetters)
{
    struct Case { int model; const char* field; const char* typed; const char* shown; };
    const Case cases[] = {
        {9, "E_BACnet_IP_Slave_Device_Name", "Dev-Name.1", "dev-name.1"},
        {9, "E_BACnet_MSTP_Slave_Device_Name", "MSTPDEVICE", "mstpdevice"},
        {23, "E_PROFINET_NameStation", "Station-A", "station-a"},
        {27, "E_PROFINET_Master_NameStation", "PLC.Master-01", "plc.master-01"},
        // Other texts keep what is typed.
        {9, "E_NTP_Server_URL", "Pool.NTP", "Pool.NTP"},
        {6, "E_EthConn_Device_Name", "HostA", "HostA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        auto d = Open(c.model);
        QLineEdit* e = Get<QLineEdit>(*d, c.field);
        // The field may already hold a loaded value, and typing would only add to it.
        e->clear();
        // Sending the events directly needs neither focus nor visibility, so this also reaches the
        // MSTP field, which the default product code keeps hidden.
        Type(e, QString::fromLatin1(c.typed));
        EXPECT_EQ(e->text().toStdString(), c.shown);
    }
    // The length limit still holds after the change of case.
    auto d = Open(9);
    QLineEdit* e = Get<QLineEdit>(*d, "E_BACnet_IP_Slave_Device_Name");
    e->clear();
    // 17 letters are typed and 15 remain: p and q are dropped, so changing the case must not
    // bypass the field's maximum length.
    Type(e, "ABCDEFGHIJKLMNOPQ");
    EXPECT_EQ(e->text().toStdString(), "abcdefghijklmno");
}

TEST_F(ParGenDialog, AnyFileFilterListsNamesWithoutADot)
{
    // "ca" is the interesting name: taken literally, the pattern *.* requires a dot and would
    // leave it out of the list.
    QDir().mkpath(Cert_Dir());
    for (const char* name : {"ca", "broker.pem"}) ASSERT_TRUE(test::Write_All(QDir(Cert_Dir()).filePath(name), "x"));
    auto d = Open(9);
    // No answer is queued, so the click picks nothing; it only serves to record the filter that
    // the dialog passes on.
    Get<QPushButton>(*d, "Btn_MQTT_Broker_CA_Cert")->click();
    ASSERT_EQ(rec_.files.asked.size(), 1u);

    // The file dialog as the real service sets it up with the filter it was given.
    QFileDialog dialog(nullptr, QString(), Cert_Dir());
    // Only Qt's own file dialog has child widgets that can be searched for the list and the type
    // box, so the native one is turned off before showing.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    Apply_Name_Filter(dialog, rec_.files.asked[0].filter);
    dialog.show();
    auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
    ASSERT_NE(view, nullptr);
    auto listed = [&]() {
        QStringList names;
        const QModelIndex root = view->rootIndex();
        for (int r = 0; r < view->model()->rowCount(root); ++r)
            names << view->model()->index(r, 0, root).data().toString();
        names.sort();
        return names;
    };
    // Qt's file model fills in asynchronously, so the rows are polled for a limited time. If they
    // never arrive, the comparison below fails with the names found so far.
    test::Wait_For([&]() { return listed().size() >= 2; }, 3000);
    EXPECT_EQ(listed(), (QStringList{"broker.pem", "ca"}));
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(types, nullptr);
    // The user still reads the usual *.* label, although names without a dot are listed as well.
    EXPECT_EQ(types->currentText(), "Any Files (*.*)");
}

TEST_F(ParGenDialog, CertificateIsCopiedIntoTheProject)
{
    QTemporaryDir elsewhere;
    const QString picked = QDir(elsewhere.path()).filePath("Broker.PEM");
    test::Write_All(picked, "NEW");
    auto d = Open(9);
    QLineEdit* field = Get<QLineEdit>(*d, "E_MQTT_Broker_Client_Cert");
    QPushButton* button = Get<QPushButton>(*d, "Btn_MQTT_Broker_Client_Cert");
    // Opening the dialog does not create the folder, so its existence after the click below is the
    // work of the button.
    ASSERT_FALSE(QDir(Cert_Dir()).exists());

    // Cancelled dialog: nothing changes, but the folder exists.
    button->click();
    EXPECT_TRUE(QDir(Cert_Dir()).exists());
    ASSERT_EQ(rec_.files.asked.size(), 1u);
    EXPECT_EQ(rec_.files.asked[0].dir, Cert_Dir());
    EXPECT_EQ(rec_.files.asked[0].filter, "Any Files (*.*)");
    EXPECT_EQ(field->text(), "");

    // New file: copied, no question.
    rec_.files.answers.push_back(picked);
    button->click();
    EXPECT_TRUE(rec_.messages.shown.empty());
    EXPECT_EQ(field->text(), "Broker.PEM");
    EXPECT_EQ(test::Read_All(QDir(Cert_Dir()).filePath("Broker.PEM")), "NEW");

    // The file already in the folder: its name, no question, no copy.
    QLineEdit* key = Get<QLineEdit>(*d, "E_MQTT_Broker_Client_Cert_Key");
    rec_.files.answers.push_back(QDir(Cert_Dir()).filePath("Broker.PEM"));
    // Source and target are the same file here. This has to be recognised before the check for an
    // existing name, or the user would be asked about overwriting a file with itself.
    Get<QPushButton>(*d, "Btn_MQTT_Broker_Client_Cert_Key")->click();
    EXPECT_TRUE(rec_.messages.shown.empty());
    EXPECT_EQ(key->text(), "Broker.PEM");

    // A name already present in another letter case: Yes/No/Cancel; only Yes copies.
    const QString other = QDir(elsewhere.path()).filePath("broker.pem");
    // The names differ only in case, so on a case-sensitive file system the paths do not collide.
    // The check therefore has to compare names regardless of case.
    test::Write_All(other, "OTHER");
    struct Answer { MsgResult answer; const char* field; const char* content; };
    // The order is deliberate: No and Cancel leave the folder as it was, so the next round starts
    // from the same state, and Yes comes last because it changes both name and content.
    for (const Answer& a : {Answer{MsgResult::No, "Broker.PEM", "NEW"}, Answer{MsgResult::Cancel, "Broker.PEM", "NEW"},
                            Answer{MsgResult::Yes, "broker.pem", "OTHER"}}) {
        rec_.messages.shown.clear();
        rec_.messages.answers.push_back(a.answer);
        rec_.files.answers.push_back(other);
        button->click();
        ASSERT_EQ(rec_.messages.shown.size(), 1u);
        EXPECT_EQ(rec_.messages.shown[0].buttons, MsgButtons::YesNoCancel);
        EXPECT_EQ(rec_.messages.shown[0].text,
                  "This file is already present in Certificates folder. Do you want to overwrite?");
        EXPECT_EQ(field->text(), QString(a.field));
        const QStringList files = QDir(Cert_Dir()).entryList(QDir::Files);
        // Exactly one file may remain after each answer. After Yes the old spelling has to be gone
        // too, or a case-sensitive file system would keep both.
        ASSERT_EQ(files.size(), 1) << files.join(",").toStdString();
        EXPECT_EQ(test::Read_All(QDir(Cert_Dir()).filePath(files[0])), QByteArray(a.content));
    }
}

TEST_F(ParGenDialog, FailedCertificateCopyIsReportedAndKeepsTheField)
{
    QTemporaryDir elsewhere;
    const QString picked = QDir(elsewhere.path()).filePath("tls.key");
    test::Write_All(picked, "KEY");
    auto d = Open(100);
    QLineEdit* field = Get<QLineEdit>(*d, "RE_HTTPREST_TLS_Key");
    field->setText("old.key");
    // A directory with the target's name makes the copy fail without relying on file permissions.
    // mkpath creates the certificate folder along the way.
    QDir().mkpath(QDir(Cert_Dir()).filePath("tls.key"));  // a folder blocks the target
    rec_.files.answers.push_back(picked);
    Get<QPushButton>(*d, "Btn_HTTPREST_TLS_Key")->click();
    ASSERT_EQ(rec_.messages.shown.size(), 1u);
    EXPECT_EQ(rec_.messages.shown[0].icon, MsgIcon::Error);
    // The field takes the new name only after a successful copy, so it keeps naming the previous
    // key.
    EXPECT_EQ(field->text(), "old.key");

    // A picked file that does not exist changes nothing.
    rec_.messages.shown.clear();
    rec_.files.answers.push_back(QDir(elsewhere.path()).filePath("missing.pem"));
    Get<QPushButton>(*d, "Btn_HTTPREST_TLS_Cert")->click();
    // A missing source is passed over silently, unlike the failed copy above, which raises an
    // error.
    EXPECT_TRUE(rec_.messages.shown.empty());
    EXPECT_EQ(Get<QLineEdit>(*d, "RE_HTTPREST_TLS_Cert")->text(), "");
}
