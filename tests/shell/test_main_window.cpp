// Start-up, closing, button dispatch, loading sign, version link and language switch of the main window.
#include "ShellFixture.h"
#include "profinet/catalog/Catalog.h"
#include "profinet/network/NetworkDialog.h"
#include "tests/profinet/support/ProfinetFixture.h"
#include "common/VersionCheck.h"
#include "deviceupdate/Boot.h"
#include "pargen/ParGen.h"
#include "shell/About.h"
#include "shell/NewProject.h"
#include "shell/OpenConf.h"
#include "shell/Projects.h"
#include "shell/Settings.h"
#include "shell/SoftOptions.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace tess::test {
namespace {

using MainWindow = Shell_Test;

// Starts with no settings file, so the values seen here are the defaults. The two boot options are
// set to other values first; after Start they must be back at true and 0.
TEST_F(MainWindow, FirstStartInAnEmptyFolder)
{
    State().Boot_Read_Back = false;
    State().Boot_Update_Option = 2;
    Start(9);
    const Shared_State& s = State();
    for (const char* d : {"MASTER", "PROJECTS", "LANGUAGE"}) EXPECT_TRUE(QFileInfo(In_Prog(d)).isDir()) << d;
    EXPECT_FALSE(QFileInfo::exists(In_Prog("PROFINET_Catalog")));
    EXPECT_TRUE(s.Catalog_Dir.isEmpty());
    EXPECT_FALSE(s.Project_Open());
    EXPECT_TRUE(s.ParGen_Path.isEmpty());
    EXPECT_EQ(s.Language_Name, QStringLiteral("English"));
    EXPECT_EQ(s.Last_IP_Address, QStringLiteral("192.168.2.205"));
    EXPECT_FALSE(s.Internet_Enabled || s.Update_Check_Enabled || s.Jump_Tables_Enabled || s.Auto_Size_Enabled);
    EXPECT_TRUE(s.Boot_Read_Back);
    EXPECT_EQ(s.Boot_Update_Option, 0);
    EXPECT_FALSE(Main()->Timer_Update()->isActive());
    EXPECT_EQ(Child<QLabel>("L_Name_Conf")->text(), QStringLiteral("None Configuration Opened "));
    EXPECT_EQ(Child<QLabel>("L_Name_Conf_L2")->text(), QStringLiteral("Use Step1 to open or create new configuration"));
    // Forms after the main window see the start-up's state.
    EXPECT_EQ(FNew_Project()->findChild<QLabel*>("L_SW_Code")->text(), QStringLiteral("PKQ4K09"));
}

TEST_F(MainWindow, ModelTwentySevenCreatesTheCatalogFolder)
{
    Start(27);
    EXPECT_TRUE(QFileInfo(In_Prog("PROFINET_Catalog")).isDir());
    EXPECT_FALSE(State().Catalog_Dir.isEmpty());
}

// The project folder alone is enough to open the project: no ParGen.xml is written, yet
// ParGen_Path is set to where it would be. Folder and settings must exist before Start, which
// reads them.
TEST_F(MainWindow, RestoresTheRememberedProject)
{
    Make_Project("Plant");
    Write_Settings("<Conf_Settings><lastproj><projectname>Plant</projectname></lastproj>"
                   "<lastinternet><enable_internet>1</enable_internet><enable_update>1</enable_update></lastinternet>"
                   "</Conf_Settings>");
    Start(9);
    EXPECT_TRUE(State().Project_Open());
    EXPECT_EQ(State().ParGen_Path, QDir::toNativeSeparators(In_Prog("PROJECTS/Plant/ParGen.xml")));
    EXPECT_EQ(Child<QLabel>("L_Name_Conf")->text(), QStringLiteral("Opened Configuration of the Converter : "));
    EXPECT_EQ(Child<QLabel>("L_Name_Conf_L2")->text(), QStringLiteral("Plant"));
    EXPECT_TRUE(Main()->Timer_Update()->isActive());
    EXPECT_EQ(Main()->Timer_Update()->interval(), 60000);
}

// The settings name a project whose folder is missing. The name stays in the state though the
// project counts as not open, and closing must write it back; had start-up cleared it, the file
// would now lack it.
TEST_F(MainWindow, DeletedProjectIsNotOpenedButRemembered)
{
    Write_Settings("<Conf_Settings><lastproj><projectname>Gone</projectname></lastproj></Conf_Settings>");
    Start(9);
    EXPECT_FALSE(State().Project_Open());
    EXPECT_EQ(Child<QLabel>("L_Name_Conf")->text(), QStringLiteral("None Configuration Opened "));
    Click("Btn_Set_MQTT_Broker");
    EXPECT_EQ(rec.messages.Last_Text(), QStringLiteral("Error! Project not Valid"));
    Click("Btn_Close");
    Read_Settings(State());
    EXPECT_EQ(State().Active_Project, QStringLiteral("Gone"));
}

// Some of these buttons are hidden on model 9. They still refuse, so the check for an open project
// comes before what the model decides: with a project, Btn_CAN_Rec_Frame does nothing and shows no
// message.
TEST_F(MainWindow, WithoutProjectEveryEditorButtonRefuses)
{
    Start(9);
    for (const char* name : {"Btn_Prm_Gen", "Btn_Set_MQTT_Broker", "Btn_BACnet_EDE_File", "Btn_CreateBin",
                             "Btn_CAN_Rec_Frame", "Btn_PROFINET_Master_Access", "Btn_SNMP_MIB"}) {
        rec.messages.shown.clear();
        Click(name);
        ASSERT_EQ(rec.messages.shown.size(), 1u) << name;
        EXPECT_EQ(rec.messages.shown[0].text, QStringLiteral("Error! Project not Valid")) << name;
        EXPECT_EQ(rec.messages.shown[0].icon, MsgIcon::Error);
        EXPECT_EQ(rec.messages.shown[0].buttons, MsgButtons::Ok);
    }
    EXPECT_TRUE(modals.empty());
    EXPECT_TRUE(rec.files.asked.empty());
}

// The empty script rejects a dialog at once, so the clicks return, and the recorded pointers show
// which form was opened, in click order.
TEST_F(MainWindow, DispatchWithAProject)
{
    Make_Project("P");
    Write_Settings("<Conf_Settings><lastproj><projectname>P</projectname></lastproj></Conf_Settings>");
    Start(9);
    Click("Btn_Info");
    Click("Btn_Prm_Gen");
    ASSERT_EQ(modals.size(), 2u);
    EXPECT_EQ(modals[0], static_cast<QDialog*>(FAbout()));
    EXPECT_EQ(modals[1], static_cast<QDialog*>(FParGen()));
    modals.clear();
    // The three MQTT editors.
    Click("Btn_Set_MQTT_Broker");
    Click("Btn_MQTT_Set_Topic");
    Click("Btn_MQTT_Set_Bridges");
    ASSERT_EQ(modals.size(), 3u);
    EXPECT_EQ(modals[0], Form(Form_Id::MQTT_Broker));
    EXPECT_EQ(modals[1], Form(Form_Id::MQTT_Set_Topic));
    EXPECT_EQ(modals[2], Form(Form_Id::MQTT_Bridges));
    modals.clear();
    // Editors whose forms do not exist yet, and buttons that do nothing.
    for (const char* name : {"Btn_CAN_Rec_Frame", "Btn_KNX_Access"})
        Click(name);
    EXPECT_TRUE(modals.empty());
    EXPECT_TRUE(rec.messages.shown.empty());
    Click("Btn_BACnet_SetAccess");
    ASSERT_EQ(modals.size(), 1u);
    EXPECT_EQ(modals[0], static_cast<QDialog*>(FBACnetSlaveSetAccess()));
}

// The closing tag does not match, so the XML cannot be parsed. The project still opens, as that
// needs just the folder; start-up and click together show one error box, and the editor stays
// away.
TEST_F(MainWindow, UnreadableParGenKeepsTheEditorClosed)
{
    Make_Project("P");
    Write_All(In_Prog("PROJECTS/P/ParGen.xml"), "<Par_Gen><Eth_Conn_IP1>1</Par_Gen>");
    Write_Settings("<Conf_Settings><lastproj><projectname>P</projectname></lastproj></Conf_Settings>");
    Start(9);
    Click("Btn_Prm_Gen");
    EXPECT_TRUE(modals.empty());
    ASSERT_EQ(rec.messages.shown.size(), 1u);
    EXPECT_EQ(rec.messages.shown[0].icon, MsgIcon::Error);
}

TEST_F(MainWindow, OptionsOkWritesSettingsAndSwitchesTheTimer)
{
    Start(9);
    const QString file = In_Prog("Tessarel.xml");
    // Cancelled: no settings file may appear. The accepted answers further down change the shared
    // state as the dialog would, before they return.
    modal_script.push_back([](QDialog*) { return int(QDialog::Rejected); });
    Click("Btn_Opz");
    EXPECT_FALSE(QFileInfo::exists(file));
    modal_script.push_back([](QDialog*) {
        State().Internet_Enabled = true;
        State().Update_Check_Enabled = true;
        return int(QDialog::Accepted);
    });
    Click("Btn_Opz");
    ASSERT_EQ(modals.size(), 2u);
    EXPECT_EQ(modals[1], static_cast<QDialog*>(FSoftOptions()));
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_TRUE(Main()->Timer_Update()->isActive());
    // Internet_Enabled stays true here; turning off the update check alone must stop the timer.
    modal_script.push_back([](QDialog*) {
        State().Update_Check_Enabled = false;
        return int(QDialog::Accepted);
    });
    Click("Btn_Opz");
    EXPECT_FALSE(Main()->Timer_Update()->isActive());
}

// Btn_CreateBin first runs the builder, then on BACnet models reads the type from ParGen.xml, then
// opens the boot form with Form_Type 1. A step that fails ends the sequence.
TEST_F(MainWindow, UpdateDeviceSequence)
{
    Make_Project("P");
    Write_Settings("<Conf_Settings><lastproj><projectname>P</projectname></lastproj></Conf_Settings>");
    // pargen is the file's content, or null for no file; builds is the builder's answer.
    // bacnet_type is what FBoot holds afterwards, with -1 for not touched.
    struct Case { int model; const char* pargen; bool builds; int bacnet_type; bool opens; bool error; };
    // MSTP gives type 1, a code with -IP- gives 0, and so does a missing file. Model 0 sets no
    // type, so -1 stays. The cut-off XML shows an error after a good build and opens nothing; a
    // failed build stops in silence, before the code X could give type 1.
    const Case cases[] = {
        {9, "<ParGen><Select_Product_Code>PKQ4K09-MSTP</Select_Product_Code></ParGen>", true, 1, true, false},
        {106, "<ParGen><Select_Product_Code>PKQ4M16-IP-</Select_Product_Code></ParGen>", true, 0, true, false},
        {8, nullptr, true, 0, true, false},
        {0, "<ParGen><Select_Product_Code>PKQ4K00</Select_Product_Code></ParGen>", true, -1, true, false},
        {9, "<ParGen><Select_Product_Code>", true, -1, false, true},
        {9, "<ParGen><Select_Product_Code>X</Select_Product_Code></ParGen>", false, -1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        Start(c.model);
        // The rounds share one project folder; without this, model 8 would read the file that
        // model 106 left.
        QFile::remove(State().ParGen_Path);
        if (c.pargen) {
            ASSERT_TRUE(Write_All(State().ParGen_Path, c.pargen));
        }
        int builds = 0;
        // The hook is static and holds references to this round's locals, so it is set anew before
        // the click.
        TFTessareleFirmWare::Set_Device_Builder([&](const Shared_State& s, QString*) {
            ++builds;
            EXPECT_EQ(s.Active_Project, QStringLiteral("P"));
            return c.builds;
        });
        // Start values that differ from what the click should write, so that an untouched field
        // can be told from a set one.
        FBoot()->BACnetType = -1;
        FBoot()->Form_Type = 0;
        modals.clear();
        rec.messages.shown.clear();
        Click("Btn_CreateBin");
        EXPECT_EQ(builds, 1);
        EXPECT_EQ(modals.size(), c.opens ? 1u : 0u);
        if (c.opens) {
            EXPECT_EQ(modals[0], static_cast<QDialog*>(FBoot()));
            EXPECT_EQ(FBoot()->Form_Type, 1);
        }
        EXPECT_EQ(FBoot()->BACnetType, c.bacnet_type);
        EXPECT_EQ(rec.messages.shown.size(), c.error ? 1u : 0u);
        Destroy_Forms();
    }
}

// No builder is set by the test, so the window's own one runs. ParGen.xml has a wrong closing tag,
// and it is written after Start because ParGen_Path is filled there.
TEST_F(MainWindow, UpdateDeviceShowsTheBuildFailure)
{
    Make_Project("P");
    Write_Settings("<Conf_Settings><lastproj><projectname>P</projectname></lastproj></Conf_Settings>");
    // The builder itself shows nothing; the window shows its one failure text and opens no form.
    Start(9);
    ASSERT_TRUE(Write_All(State().ParGen_Path, "<Par_Gen><Select_Product_Code>x</Par_Gen>"));
    Click("Btn_CreateBin");
    ASSERT_EQ(rec.messages.shown.size(), 1u);
    EXPECT_EQ(rec.messages.shown[0].icon, MsgIcon::Error);
    EXPECT_EQ(rec.messages.shown[0].buttons, MsgButtons::Ok);
    EXPECT_TRUE(rec.messages.Last_Text().contains("ParGen.xml")) << rec.messages.Last_Text().toStdString();
    EXPECT_TRUE(modals.empty());
    Destroy_Forms();

    // A model without a builder stops silently.
    Start(1);
    // The settings still name P and its unreadable ParGen.xml is still there, so the silence comes
    // from the model and not from a closed project.
    rec.messages.shown.clear();
    Click("Btn_CreateBin");
    EXPECT_TRUE(rec.messages.shown.empty());
    EXPECT_TRUE(modals.empty());
}

// The type is 0 for an -IP- code and 1 for the other codes; case matters, so pkq4k09-ip- gives 1.
// With no file, no Select_Product_Code or unreadable XML it is 0, and of the listed contents just
// the unreadable one fills the error text. A comment before the root element must not disturb the
// reading.
TEST_F(MainWindow, BacnetTypeOfTheProject)
{
    Make_Project("P");
    Write_Settings("<Conf_Settings><lastproj><projectname>P</projectname></lastproj></Conf_Settings>");
    Start(9);
    const QString pargen = State().ParGen_Path;
    EXPECT_EQ(Main()->GetBacknetType(), 0);  // no ParGen.xml
    struct Case { const char* content; int type; bool load_error; };
    const Case cases[] = {
        {"<ParGen><Select_Product_Code>PKQ4K09-IP-R71</Select_Product_Code></ParGen>", 0, false},
        {"<ParGen><Select_Product_Code>PKQ4K09-MSTP</Select_Product_Code></ParGen>", 1, false},
        {"<ParGen><Select_Product_Code>pkq4k09-ip-</Select_Product_Code></ParGen>", 1, false},
        {"<ParGen><Other>x</Other></ParGen>", 0, false},
        {"<!-- c --><ParGen><Select_Product_Code>X</Select_Product_Code></ParGen>", 1, false},
        {"<ParGen><Select_Product_Code>X</Select", 0, true},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Write_All(pargen, c.content));
        QString error;
        EXPECT_EQ(BACnet_Type_Of_Project(pargen, &error), c.type) << c.content;
        EXPECT_EQ(!error.isEmpty(), c.load_error) << c.content;
        EXPECT_EQ(Main()->GetBacknetType(), c.type) << c.content;
    }
}

// The exporter is replaced by one that records the path and writes nothing, so the test sees the
// name after the window has completed it.
TEST_F(MainWindow, EdeFileNameAndOverwriteQuestion)
{
    Make_Project("P");
    Write_Settings("<Conf_Settings><lastproj><projectname>P</projectname></lastproj></Conf_Settings>");
    Start(9);
    QStringList exported;
    TFTessareleFirmWare::Set_EDE_Exporter([&](const QString& p) { exported << p; });
    const QString base = In_Prog("PROJECTS/P/ede");

    rec.files.answers = {QString()};  // cancelled
    Click("Btn_BACnet_EDE_File");
    EXPECT_TRUE(exported.isEmpty());
    ASSERT_EQ(rec.files.asked.size(), 1u);
    EXPECT_TRUE(rec.files.asked[0].save);
    EXPECT_EQ(rec.files.asked[0].dir, State().Active_Project_Path);
    EXPECT_EQ(rec.files.asked[0].filter, QStringLiteral("CSV (MS-DOS) (*.csv)"));

    // A name without suffix gets .csv; one that ends in .CSV is kept, so the suffix test ignores
    // case. Neither file exists, so no question is asked.
    rec.files.answers = {base, base + ".CSV"};
    Click("Btn_BACnet_EDE_File");
    Click("Btn_BACnet_EDE_File");
    EXPECT_EQ(exported, QStringList({base + ".csv", base + ".CSV"}));
    EXPECT_TRUE(rec.messages.shown.empty());

    // An existing file: only Yes exports.
    ASSERT_TRUE(Write_All(base + ".csv", "old"));
    exported.clear();
    // The same name is given three times without a suffix. The question still appears each time,
    // so the check for an existing file looks at the name with .csv added. No and Cancel export
    // nothing, and Yes exports once.
    rec.files.answers = {base, base, base};
    rec.messages.answers = {MsgResult::No, MsgResult::Cancel, MsgResult::Yes};
    for (int i = 0; i < 3; ++i) Click("Btn_BACnet_EDE_File");
    EXPECT_EQ(exported, QStringList({base + ".csv"}));
    ASSERT_EQ(rec.messages.shown.size(), 3u);
    EXPECT_EQ(rec.messages.shown[0].text, QStringLiteral("File already exists! Do you want to overwrite the file?"));
    EXPECT_EQ(rec.messages.shown[0].buttons, MsgButtons::YesNoCancel);
}

// No exporter is set by the test, so the click writes a real file. The single read row must become
// the last line, with its mnemonic T in the key and its unit 62 in the last filled column. The
// name given has no suffix, yet the result is ede.csv.
TEST_F(MainWindow, EdeFileButtonExportsTheProject)
{
    Make_Project("P");
    Write_Settings("<Conf_Settings><lastproj><projectname>P</projectname></lastproj></Conf_Settings>");
    Start(106);
    ASSERT_TRUE(Write_All(State().BACnet_Slave_Path,
                          "<BACnet_to_Modbus><BACnet_in_Read><row Data_Type=\"Analog Input\" Eng_Unit=\"62\" "
                          "Position=\"0\" Bit=\"\" Length=\"4\" Mnemonic=\"T\"/></BACnet_in_Read><BACnet_in_Write/>"
                          "</BACnet_to_Modbus>"));
    rec.files.answers = {In_Prog("PROJECTS/P/ede")};
    Click("Btn_BACnet_EDE_File");
    const QByteArray text = Read_All(In_Prog("PROJECTS/P/ede.csv"));
    EXPECT_TRUE(text.startsWith("PROJECT_NAME; Kavrix-DVQ4M16-P;;;;;;\r\n")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("\r\n0_T_0;0;T;0;0;T;62;\r\n")) << text.toStdString();
    EXPECT_TRUE(rec.messages.shown.empty());
    // A target that cannot be written: the reason in an error box.
    rec.files.answers = {In_Prog("PROJECTS/P/missing/ede")};
    Click("Btn_BACnet_EDE_File");
    ASSERT_EQ(rec.messages.shown.size(), 1u);
    EXPECT_EQ(rec.messages.shown[0].icon, MsgIcon::Error);
    EXPECT_FALSE(QFileInfo::exists(In_Prog("PROJECTS/P/missing/ede.csv")));
}

// The buttons are pressed whether or not the model's layout shows them, so the rule is checked in
// the click itself: model 9 hides Btn_Modbus_Set_Access, but pressing it still opens the dialog.
TEST_F(MainWindow, ModelRulesOfTheAccessButtons)
{
    Make_Project("P");
    Write_Settings("<Conf_Settings><lastproj><projectname>P</projectname></lastproj></Conf_Settings>");
    // Which dialog each access button opens with a project: Modbus for every model but 4 and 101,
    // BACnet for models 9 and 106 only, HTTP/REST always.
    struct Case { int model; bool modbus, bacnet; };
    for (const Case& c : {Case{101, false, false}, Case{103, true, false}, Case{105, true, false},
                          Case{106, true, true}, Case{9, true, true}, Case{4, false, false}}) {
        Start(c.model);
        Click("Btn_Modbus_Set_Access");
        Click("Btn_BACnet_SetAccess");
        Click("Btn_HTTP_REST");
        // Filled in click order, since the vectors are compared in order, and from this round's
        // forms, as the pointers are no longer valid after Destroy_Forms.
        std::vector<QDialog*> expected;
        if (c.modbus) expected.push_back(FModbus_TCP_Master_Set_Access());
        if (c.bacnet) expected.push_back(FBACnetSlaveSetAccess());
        expected.push_back(FHTTPREST_Server());
        EXPECT_EQ(modals, expected) << c.model;
        EXPECT_TRUE(rec.messages.shown.empty()) << c.model;
        modals.clear();
        Destroy_Forms();
    }
}

// Puts marker texts straight into the language slots, with no file. Changing the main window's
// language must reach the other forms, which take their titles from their own slots, such as 2600
// for the BACnet access dialog. The last check is on the link from that dialog to the unit picker.
TEST_F(MainWindow, LanguageSwitchRetextsTheRuleDialogs)
{
    Start(9);
    for (int slot : {2300, 2500, 2600, 2700}) Lang_Texts().Set(slot, QStringLiteral("T%1").arg(slot));
    Main()->Change_Language();
    EXPECT_EQ(FModbus_TCP_Master_Set_Access()->windowTitle(), "T2300");
    EXPECT_EQ(FHTTPREST_Server()->windowTitle(), "T2500");
    EXPECT_EQ(FBACnetSlaveSetAccess()->windowTitle(), "T2600");
    EXPECT_EQ(FBACnet_Eng_Unit()->windowTitle(), "T2700");
    EXPECT_EQ(FBACnetSlaveSetAccess()->Unit_Picker, FBACnet_Eng_Unit());
}

TEST_F(MainWindow, LoadingSignAndCatalogLoader)
{
    // Other models: the sign goes away at the first show.
    Start(9);
    EXPECT_TRUE(Main()->Loading_Catalog());
    Main()->show();
    EXPECT_FALSE(Main()->Loading_Catalog());
    Destroy_Forms();

    int started = 0;
    TFTessareleFirmWare::Sign_Call show_sign, hide_sign;
    // The loader gets two calls, one to show the sign and one to hide it. This one just keeps
    // them, so that the test can switch the sign by hand.
    TFTessareleFirmWare::Set_Catalog_Loader([&](auto show, auto hide) {
        ++started;
        show_sign = show;
        hide_sign = hide;
    });
    Make_Project("P");
    Write_Settings("<Conf_Settings><lastproj><projectname>P</projectname></lastproj></Conf_Settings>");
    Start(27);
    Main()->show();
    Main()->hide();
    Main()->show();
    EXPECT_EQ(started, 2);  // one more loader at every show
    ASSERT_TRUE(show_sign && hide_sign);
    // While the sign is on, the access button answers with an information box. Once it is off, the
    // second click adds no message, so the count stays at 1.
    show_sign();
    EXPECT_TRUE(Main()->Loading_Catalog());
    Click("Btn_PROFINET_Master_Access");
    ASSERT_EQ(rec.messages.shown.size(), 1u);
    EXPECT_EQ(rec.messages.shown[0].icon, MsgIcon::Information);
    hide_sign();
    EXPECT_FALSE(Main()->Loading_Catalog());
    Click("Btn_PROFINET_Master_Access");
    EXPECT_EQ(rec.messages.shown.size(), 1u);
    Main()->hide();
}

// The tick is called directly, so no waiting is needed. It asks the checker even though a start
// without settings leaves the internet and update flags off, and shows the link just when the
// answer is true. Afterwards the timer runs with 7200000 ms, two hours, in place of the first
// minute.
TEST_F(MainWindow, PeriodicVersionCheck)
{
    struct Case { int model; bool newer; int anchor; };
    // Models 9 and 27 link to their own anchor, model 100 to anchor 0. The last anchor is not
    // read, since no link is shown.
    const Case cases[] = {{9, true, 9}, {100, true, 0}, {27, true, 27}, {9, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        Start(c.model);
        int asked = -1;
        TFTessareleFirmWare::Set_Version_Checker([&](int m) { asked = m; return c.newer; });
        Main()->Timer_UpdateTimer();
        EXPECT_EQ(asked, c.model);
        auto* link = Child<QLabel>("LL_Update");
        EXPECT_EQ(!link->isHidden(), c.newer);
        if (c.newer) {
            EXPECT_EQ(link->text(), QStringLiteral("<a href=\"%1\">New Version Available. Click Here for more Details</a>")
                                        .arg(Download_Page_Url(c.anchor)));
        }
        EXPECT_TRUE(Main()->Timer_Update()->isActive());
        EXPECT_EQ(Main()->Timer_Update()->interval(), 7200000);
        Destroy_Forms();
    }
}

TEST_F(MainWindow, WebLabelsOpenTheirPages)
{
    Start(9);
    Main()->L_KavrixClick();
    Main()->LL_UpdateLinkClick(QStringLiteral("http://example.invalid/x"));
    EXPECT_EQ(rec.shell.opened_urls, QStringList({Product_Page_Url(9), QStringLiteral("http://example.invalid/x")}));
}

// The language is loaded after Start, so the window already has its English texts and must replace
// them in place. Slot 11 is the label of an opened project, 15 the caption of Btn_New, and 100 and
// 200 are the titles of two dialogs.
TEST_F(MainWindow, LanguageSwitchKeepsTheProjectState)
{
    Make_Project("P");
    Write_Settings("<Conf_Settings><lastproj><projectname>P</projectname></lastproj></Conf_Settings>");
    Start(9);
    ASSERT_TRUE(Write_All(In_Prog("LANGUAGE/Test.lng"),
                          "STR 11 = Offen: \nSTR 15 = Neu\nSTR 100 = Neue Konfiguration\nSTR 200 = Oeffnen\n"));
    QString lang = QStringLiteral("Test");
    Lang_Texts().Load_Language(State().Language_Dir, lang);
    Main()->Change_Language();
    EXPECT_EQ(Child<QPushButton>("Btn_New")->text(), QStringLiteral("Neu"));
    // The file has a blank after the colon, which is gone when the text is shown. The project name
    // below is no language text and stays.
    EXPECT_EQ(Child<QLabel>("L_Name_Conf")->text(), QStringLiteral("Offen:"));
    EXPECT_EQ(Child<QLabel>("L_Name_Conf_L2")->text(), QStringLiteral("P"));
    EXPECT_EQ(FNew_Project()->windowTitle(), QStringLiteral("Neue Konfiguration"));
    EXPECT_EQ(FOpenConf()->windowTitle(), QStringLiteral("Oeffnen"));
}

// The language file must be there before Start, which reads the settings and then the language
// they name, without the .lng ending. Slot 0 is the text of L_Begin.
TEST_F(MainWindow, LanguageFileOfTheSettingsIsLoadedAtStart)
{
    ASSERT_TRUE(Write_All(In_Prog("LANGUAGE/Italiano.lng"), "STR 0 = Inizio\n"));
    Write_Settings("<Conf_Settings><lastlang><language>Italiano</language></lastlang></Conf_Settings>");
    Start(9);
    EXPECT_EQ(Child<QLabel>("L_Begin")->text(), QStringLiteral("Inizio"));
    EXPECT_EQ(State().Language_Name, QStringLiteral("Italiano"));
}

TEST_F(MainWindow, ClosingWritesTheSettings)
{
    Start(9);
    State().Last_IP_Address = QStringLiteral("10.0.0.7");
    Main()->show();
    Click("Btn_Close");
    EXPECT_FALSE(Main()->isVisible());
    // Forgets the state in memory, so the value below has to come from the file. Read_Settings
    // gets nothing but the state, so the folders must be set in it first.
    Reset_State(9);
    Set_Program_Folders(State(), Prog());
    Read_Settings(State());
    EXPECT_EQ(State().Last_IP_Address, QStringLiteral("10.0.0.7"));
}

// The key event goes straight to the window, without need for focus. Closing writes the settings,
// so the absent file shows that no closing took place, not just that the window stayed visible.
TEST_F(MainWindow, EscapeDoesNotCloseTheMainWindow)
{
    Start(9);
    Main()->show();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(Main(), &esc);
    EXPECT_TRUE(Main()->isVisible());
    EXPECT_FALSE(QFileInfo::exists(In_Prog("Tessarel.xml")));
    Main()->hide();
}

TEST_F(MainWindow, LaterFormsAreEmptySlots)
{
    Start(9);
    for (Form_Id id : {Form_Id::TessareleFirmWare, Form_Id::New_Project, Form_Id::OpenConf, Form_Id::About,
                       Form_Id::SoftOptions, Form_Id::ParGen, Form_Id::Boot, Form_Id::MQTT_Broker,
                       Form_Id::MQTT_Set_Topic, Form_Id::TopicTemplate, Form_Id::MQTT_Bridges})
        EXPECT_NE(Form(id), nullptr) << int(id);
    for (Form_Id id : {Form_Id::Modbus_TCP_Master_Set_Access, Form_Id::HTTPREST_Server, Form_Id::BACnet_Eng_Unit,
                       Form_Id::BACnetSlaveSetAccess})
        EXPECT_NE(Form(id), nullptr) << int(id);
    EXPECT_EQ(Form(Form_Id::Count), nullptr);
}

} // namespace
} // namespace tess::test

namespace tess::test {

// Start is not used, because it builds the forms in one go. Create_Forms_Main_First builds just
// the main window; the others follow after it has been shown, and the catalog loader must wait for
// them.
TEST_F(MainWindow, ProgramStartShowsTheMainWindowBeforeTheOtherForms)
{
    // At the program's start only the main window exists until it has been painted once.
    Reset_State(27);
    bool forms_when_loading = false;
    int loaders = 0;
    TFTessareleFirmWare::Set_Catalog_Loader([&](auto, auto) {
        ++loaders;
        // Taken at the moment the loader runs; looked up after the wait, the forms would be there
        // in any case.
        forms_when_loading = FParGen() && FBoot();
    });
    Create_Forms_Main_First(Prog());
    ASSERT_NE(Main(), nullptr);
    for (int id = int(Form_Id::New_Project); id < int(Form_Id::Count); ++id) EXPECT_EQ(Form(Form_Id(id)), nullptr) << id;
    Main()->show();
    EXPECT_EQ(loaders, 0);  // the first show's loader waits for the other forms
    ASSERT_TRUE(Wait_For([&] { return FBoot() != nullptr; }, 3000));
    for (Form_Id id : {Form_Id::New_Project, Form_Id::OpenConf, Form_Id::About, Form_Id::SoftOptions, Form_Id::ParGen})
        EXPECT_NE(Form(id), nullptr) << int(id);
    EXPECT_EQ(loaders, 1);
    EXPECT_TRUE(forms_when_loading);

    // A button pressed before the first paint finds every form.
    Destroy_Forms();
    // The window is not shown this time, so the click itself must bring the other forms into
    // being.
    Create_Forms_Main_First(Prog());
    Click("Btn_Info");
    ASSERT_EQ(modals.size(), 1u);
    EXPECT_EQ(modals[0], static_cast<QDialog*>(FAbout()));
    // Two null pointers would pass the comparison above.
    EXPECT_NE(FAbout(), nullptr);
}


namespace {

class PROFINET_Access : public Shell_Test {};

// Uses the real loader and a catalog folder with one file. The catalog root is not part of the
// forms, so it is emptied before and after; otherwise files loaded by another test could be
// counted here.
TEST_F(PROFINET_Access, CatalogLoadsBehindTheSignThenTheNetworkDialogOpens)
{
    Reset_Catalog_Root();
    Write_Gsdml(In_Prog("PROFINET_Catalog"), QStringLiteral("GSDML-Block.xml"));
    Make_Project("P");
    Write_Settings("<Conf_Settings><lastproj><projectname>P</projectname></lastproj></Conf_Settings>");
    Start(27);
    ASSERT_TRUE(FPROFINETCatalog() && FPROFINET_Modules_Def() && FPROFINET_Network_Access());
    EXPECT_EQ(FPROFINET_Network_Access()->FPROFINETCatalog, FPROFINETCatalog());
    Main()->show();
    // On model 9 the first show removes the sign; here it stays until the loader is done, for
    // which the test waits up to 10 seconds.
    EXPECT_TRUE(Main()->Loading_Catalog());
    ASSERT_TRUE(Wait_For([&] { return !Main()->Loading_Catalog(); }, 10000));
    EXPECT_EQ(Catalog_Root().File_Count(), 1);

    Click("Btn_PROFINET_Master_Access");
    ASSERT_EQ(modals.size(), 1u);
    EXPECT_EQ(modals[0], static_cast<QDialog*>(FPROFINET_Network_Access()));
    EXPECT_TRUE(rec.messages.shown.empty());

    // A network file that cannot be read keeps the dialog closed.
    Write_All(State().PROFINET_Master_Network_Path, "not xml");
    // The dialog of the first click is still in modals, so a count of 1 means that this click
    // opened none.
    Click("Btn_PROFINET_Master_Access");
    EXPECT_EQ(modals.size(), 1u);
    ASSERT_EQ(rec.messages.shown.size(), 1u);
    EXPECT_EQ(rec.messages.shown[0].icon, MsgIcon::Error);
    Main()->hide();
    Reset_Catalog_Root();
}

} // namespace
} // namespace tess::test
