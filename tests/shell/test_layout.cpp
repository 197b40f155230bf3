// Main window layout per model: step buttons, step labels, web label, separator and client size.
#include "ShellFixture.h"
#include "common/Models.h"
#include "shell/StepLayout.h"

#include <QLabel>
#include <QPushButton>
#include <map>

namespace tess::test {
namespace {

// Steps 3..n per model, as the layout table gives them ("Update" is Btn_CreateBin).
const std::map<int, QStringList>& Expected_Steps()
{
    static const QStringList mqtt = {"Btn_Set_MQTT_Broker", "Btn_MQTT_Set_Topic", "Btn_MQTT_Set_Bridges"};
    // Entry 0 of a list is step 3, since New and Open share row 1 and Set Communication is row 2.
    // A model without an entry is expected to keep the default layout, without step labels.
    static const std::map<int, QStringList> m = {
        {0, mqtt + QStringList{"Btn_CreateBin"}},
        {7, mqtt + QStringList{"Btn_CreateBin"}},
        {23, mqtt + QStringList{"Btn_CreateBin"}},
        {9, mqtt + QStringList{"Btn_BACnet_SetAccess", "Btn_BACnet_EDE_File", "Btn_CreateBin"}},
        {27, mqtt + QStringList{"Btn_PROFINET_Master_Access", "Btn_CreateBin"}},
        {100, {"Btn_HTTP_REST", "Btn_CreateBin"}},
        {102, {"Btn_HTTP_REST", "Btn_CreateBin"}},
        {104, {"Btn_HTTP_REST", "Btn_CreateBin"}},
        {111, {"Btn_HTTP_REST", "Btn_CreateBin"}},
        {114, {"Btn_HTTP_REST", "Btn_CreateBin"}},
        {127, {"Btn_HTTP_REST", "Btn_CreateBin"}},
        {101, {"Btn_HTTP_REST", "Btn_Modbus_Set_Access", "Btn_CreateBin"}},
        {103, {"Btn_HTTP_REST", "Btn_Modbus_Set_Access", "Btn_CreateBin"}},
        {105, {"Btn_HTTP_REST", "Btn_BACnet_SetAccess", "Btn_CreateBin"}},
        {106, {"Btn_HTTP_REST", "Btn_BACnet_SetAccess", "Btn_BACnet_EDE_File", "Btn_CreateBin"}},
        {107, {"Btn_HTTP_REST", "Btn_CAN_Rec_Frame", "Btn_CAN_Send_Frame", "Btn_CreateBin"}},
        {115, {"Btn_HTTP_REST", "Btn_CAN_Rec_Frame", "Btn_CAN_Send_Frame", "Btn_CreateBin"}},
        {118, {"Btn_HTTP_REST", "Btn_CAN_Rec_Frame", "Btn_CAN_Send_Frame", "Btn_CreateBin"}},
        {108, {"Btn_HTTP_REST", "Btn_SDO_Server_CANopen", "Btn_SDO_Client_CANopen", "Btn_PDO_CANopen",
               "Btn_CANopen_EDS", "Btn_CreateBin"}},
        {109, {"Btn_HTTP_REST", "Btn_DALI_Access", "Btn_CreateBin"}},
        {110, {"Btn_HTTP_REST", "Btn_DNet_Net", "Btn_DNet_Offset", "Btn_CreateBin"}},
        {112, {"Btn_HTTP_REST", "Btn_DMX_Default", "Btn_CreateBin"}},
        {116, {"Btn_HTTP_REST", "Btn_KNX_Access", "Btn_CreateBin"}},
        {120, {"Btn_HTTP_REST", "Btn_PROFIBUS_GSD", "Btn_CreateBin"}},
        {122, {"Btn_HTTP_REST", "Btn_PROFINET_XML", "Btn_CreateBin"}},
        {123, {"Btn_HTTP_REST", "Btn_SNMP_Manager_Access", "Btn_CreateBin"}},
        {124, {"Btn_HTTP_REST", "Btn_SNMP_Trap", "Btn_SNMP_MIB", "Btn_CreateBin"}},
    };
    return m;
}

// Has to name each step button: one missing here would go unnoticed when it shows on a model that
// should hide it.
const QStringList kAllSteps = {
    "Btn_New", "Btn_Open", "Btn_Prm_Gen", "Btn_Set_MQTT_Broker", "Btn_MQTT_Set_Topic", "Btn_MQTT_Set_Bridges",
    "Btn_PROFINET_Master_Access", "Btn_HTTP_REST", "Btn_Modbus_Set_Access", "Btn_BACnet_SetAccess",
    "Btn_BACnet_EDE_File", "Btn_CAN_Rec_Frame", "Btn_CAN_Send_Frame", "Btn_SDO_Server_CANopen",
    "Btn_SDO_Client_CANopen", "Btn_PDO_CANopen", "Btn_CANopen_EDS", "Btn_DALI_Access", "Btn_DNet_Net",
    "Btn_DNet_Offset", "Btn_DMX_Default", "Btn_KNX_Access", "Btn_PROFINET_XML", "Btn_SNMP_Trap", "Btn_SNMP_MIB",
    "Btn_SNMP_Manager_Access", "Btn_PROFIBUS_GSD", "Btn_CreateBin"};

using Layout = Shell_Test;

// Builds the window once per model and compares it with the table. Rows are 44 pixels apart from
// 112, so step k has its buttons at 112 + 44 * (k - 1).
TEST_F(Layout, EveryModelShowsItsStepsAtTheirRows)
{
    for (int model : All_Models()) {
        SCOPED_TRACE("model " + std::to_string(model));
        Start(model);
        const auto it = Expected_Steps().find(model);
        const bool laid_out = it != Expected_Steps().end();
        // Visible on each model. The 332 of Btn_CreateBin is row 6 (112 + 44 * 5) and holds just
        // for models outside the table; for the others the loop below replaces it, as their lists
        // name that button last.
        std::map<QString, QRect> expected = {
            {"Btn_New", QRect(80, 112, 170, 36)},
            {"Btn_Open", QRect(258, 112, 170, 36)},
            {"Btn_Prm_Gen", QRect(80, 156, 170, 36)},
            {"Btn_CreateBin", QRect(80, 332, 170, 36)},
        };
        int n = 0;
        if (laid_out) {
            // Model 100 has two entries, so n is 4: Btn_HTTP_REST goes to row 3 at 200 and
            // Btn_CreateBin to row 4 at 244. Outside the table n stays 0, so no step label is
            // expected to show.
            n = int(it->second.size()) + 2;
            for (int k = 3; k <= n; ++k) expected[it->second[k - 3]] = QRect(80, 112 + 44 * (k - 1), 170, 36);
        }
        for (const QString& name : kAllSteps) {
            auto* b = Child<QPushButton>(name);
            ASSERT_NE(b, nullptr) << name.toStdString();
            const auto e = expected.find(name);
            // isHidden reads the button's own flag. The window is never shown here, so isVisible
            // would be false for the shown buttons too.
            EXPECT_EQ(!b->isHidden(), e != expected.end()) << name.toStdString();
            if (e != expected.end()) {
                EXPECT_EQ(b->geometry(), e->second) << name.toStdString();
            }
        }
        // The labels keep their places even while hidden; the first n show. Eight rows are enough
        // for the longest lists, six entries plus the two fixed steps.
        for (int k = 1; k <= 8; ++k) {
            auto* l = Child<QLabel>(QStringLiteral("L_Step_%1").arg(k));
            ASSERT_NE(l, nullptr);
            EXPECT_EQ(!l->isHidden(), k <= n) << k;
            EXPECT_EQ(l->pos(), QPoint(16, 128 + 44 * (k - 1))) << k;
        }
        auto* web = Child<QLabel>("L_Kavrix");
        auto* line = Child<QWidget>("Shape1");
        EXPECT_EQ(!web->isHidden(), laid_out);
        if (laid_out) {
            // Separator, web label and window height follow the last row. With n = 4 the update
            // button is at 244, so the line lies at 295, the web label at 260, and the window is
            // 396 high.
            const int update_top = 112 + 44 * (n - 1);
            EXPECT_EQ(web->pos(), QPoint(565, 128 + 44 * (n - 1)));
            EXPECT_EQ(line->geometry(), QRect(10, update_top + 51, 674, 1));
            EXPECT_EQ(Main()->size(), QSize(694, update_top + 152));
        } else {
            EXPECT_EQ(line->geometry(), QRect(16, 488, 809, 9));
            EXPECT_EQ(Main()->size(), QSize(1678, 974));
        }
        Destroy_Forms();
    }
}

// The eight-step case in plain numbers, so that a mistake in the formulas of the test above cannot
// hide here. Btn_CreateBin is in row 8: 112 + 44 * 7 = 420, which gives 471 for the line and 572
// for the height.
TEST_F(Layout, ModelNineInNumbers)
{
    Start(9);
    EXPECT_EQ(Child<QWidget>("Btn_CreateBin")->geometry(), QRect(80, 420, 170, 36));
    EXPECT_EQ(Child<QWidget>("Btn_BACnet_EDE_File")->geometry(), QRect(80, 376, 170, 36));
    EXPECT_EQ(Main()->size(), QSize(694, 572));
    EXPECT_EQ(Child<QWidget>("L_Kavrix")->pos(), QPoint(565, 436));
    EXPECT_EQ(Child<QWidget>("Shape1")->geometry(), QRect(10, 471, 674, 1));
    // The blank at the end belongs to the expected title.
    EXPECT_EQ(Main()->windowTitle(), QStringLiteral("Kavrix - Configurator PKQ4K09 - BACnet Slave / MQTT Broker "));
    EXPECT_EQ(Child<QLabel>("L_SW_Code")->text(), QStringLiteral("PKQ4K09"));
    EXPECT_EQ(Child<QLabel>("L_SW_Desc")->text(), QStringLiteral("BACnet Slave / MQTT Broker - Converter"));
}

TEST_F(Layout, FixedControls)
{
    Start(9);
    const std::vector<std::pair<const char*, QPoint>> places = {
        {"L_SW_Code", {16, 8}},      {"L_SW_Desc", {16, 42}},      {"L_Begin", {16, 84}},
        {"Shape2", {80, 70}},        {"L_Name_Conf", {87, 75}},    {"L_Name_Conf_L2", {87, 88}},
        {"ILoadCat", {525, 72}},     {"LLoadCat", {564, 81}},      {"LL_Update", {208, 19}},
    };
    for (const auto& [name, pos] : places) {
        auto* w = Child<QWidget>(name);
        ASSERT_NE(w, nullptr) << name;
        EXPECT_EQ(w->pos(), pos) << name;
    }
    // Three squares of 50 pixels, 58 apart; the last ends at 682, inside the 694 wide window.
    for (const auto& [name, left] : std::vector<std::pair<const char*, int>>{{"Btn_Info", 516}, {"Btn_Opz", 574}, {"Btn_Close", 632}})
        EXPECT_EQ(Child<QWidget>(name)->geometry(), QRect(left, 8, 50, 50)) << name;
    EXPECT_EQ(Child<QWidget>("ILoadCat")->size(), QSize(32, 32));
    // The loading sign is on from creation and goes away when the window is first shown, which
    // this test does not do.
    EXPECT_FALSE(Child<QWidget>("ILoadCat")->isHidden());
    EXPECT_EQ(Child<QLabel>("LLoadCat")->text(), QStringLiteral("Loading Catalog..."));
    EXPECT_TRUE(Child<QWidget>("LL_Update")->isHidden());
    auto* timer = Main()->findChild<QTimer*>("Timer_Update");
    ASSERT_NE(timer, nullptr);
    // With no settings file the update check is off, so the timer rests but already has its first
    // interval of one minute.
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(timer->interval(), 60000);
}

// Model 9 lays out just some of these buttons; the others, such as Btn_DALI_Access, must have
// their texts all the same. An empty hint in the table means that no tooltip is set, and an empty
// caption that the button has no text.
TEST_F(Layout, CaptionsAndHints)
{
    Start(9);
    struct Case { const char* name; const char* caption; const char* hint; };
    const Case cases[] = {
        {"Btn_New", "New Configuration", "Create a new configuration for the device"},
        {"Btn_Open", "Open Configuration", "Open an exists configuration"},
        {"Btn_CreateBin", "Update Device UDP", "Update the actual Firmware and/or Configuration in the device"},
        {"Btn_Prm_Gen", "Set Communication", "Set the main parameters of Protocols"},
        {"Btn_MQTT_Set_Bridges", "MQTT Set Bridges", ""},
        {"Btn_PROFINET_Master_Access", "PROFINET Access", ""},
        {"Btn_DALI_Access", "DALI Access", ""},
        {"Btn_DNet_Offset", "Define Offset", "Set the Bytes from MQTT to DeviceNEt and back"},
        {"Btn_PROFIBUS_GSD", "PROFIBUS GSD", "Create the GSD File for PROFIBUS"},
        {"Btn_Info", "", "Information"},
        {"Btn_Opz", "", "Options"},
        {"Btn_Close", "", "Close Configurator"},
    };
    for (const Case& c : cases) {
        auto* b = Child<QPushButton>(c.name);
        EXPECT_EQ(b->text(), QString::fromUtf8(c.caption)) << c.name;
        EXPECT_EQ(b->toolTip(), QString::fromUtf8(c.hint)) << c.name;
    }
    EXPECT_EQ(Child<QLabel>("L_Begin")->text(), QStringLiteral("Begin"));
    EXPECT_EQ(Child<QLabel>("L_Step_8")->text(), QStringLiteral("Step 8"));
}

// Models 17 and 20 have no row in the layout table, yet their hints must match those of 115 and
// 118. So the hint depends on the model and not on whether the buttons are laid out.
TEST_F(Layout, FrameHintsFollowTheBus)
{
    struct Case { int model; const char* rec; const char* send; };
    const Case cases[] = {
        {107, "Set the CAN Receive Frames Rules", "Set the CAN Send Frames Rules"},
        {17, "Set the J1939 Receive Frames Rules", "Set the J1939 Send Frames Rules"},
        {115, "Set the J1939 Receive Frames Rules", "Set the J1939 Send Frames Rules"},
        {20, "Set the NMEA 2000 Receive Frames Rules", "Set the NMEA 2000 Send Frames Rules"},
        {118, "Set the NMEA 2000 Receive Frames Rules", "Set the NMEA 2000 Send Frames Rules"},
    };
    for (const Case& c : cases) {
        Start(c.model);
        EXPECT_EQ(Child<QWidget>("Btn_CAN_Rec_Frame")->toolTip(), QString::fromUtf8(c.rec)) << c.model;
        EXPECT_EQ(Child<QWidget>("Btn_CAN_Send_Frame")->toolTip(), QString::fromUtf8(c.send)) << c.model;
        Destroy_Forms();
    }
}

} // namespace
} // namespace tess::test
