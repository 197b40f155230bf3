// One update along the whole road: the parameter editor's ParGen.xml and the rule tables of a project,
// the device builder, the update form's two descriptions, then the updater's window and step machine
// against the simulated device on 127.0.0.1. Nothing is handed over but the files the programs share.
#include "common/Models.h"
#include "common/SharedState.h"
#include "deviceupdate/Boot.h"
#include "devicefiles/DeviceFiles.h"
#include "netupdater/MainWindow.h"
#include "projectfiles/ParGenData.h"
#include "platform/Paths.h"
#include "platform/Ping.h"
#include "tests/support/Recorders.h"
#include "platform/XmlFile.h"
#include "shell/Projects.h"
#include "tests/netupdater/UpdateFixture.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <vector>

using namespace tess;
using namespace tess::test;

namespace {

// An element of a rule-table file: attributes in writing order, a text or child elements.
struct Node {
    // The texts are string literals that live as long as the program, so the node keeps plain
    // pointers and owns nothing.
    const char* name;
    std::vector<std::pair<const char*, const char*>> attrs = {};
    // A vector of the type that is still being defined is allowed since C++17. It lets a whole
    // table be written as one nested initializer.
    std::vector<Node> children = {};
    // Null means that no text is written.
    const char* text = nullptr;
};

// Works depth first and appends at the end, so attributes and children come out in the order of
// the initializer.
void Append(pugi::xml_node parent, const Node& n)
{
    pugi::xml_node e = parent.append_child(n.name);
    for (const auto& [name, value] : n.attrs) e.append_attribute(name).set_value(value);
    if (n.text) e.text().set(n.text);
    for (const Node& c : n.children) Append(e, c);
}

// Written as the table editors write their files: the root first, then the version comment.
void Write_Table(const QString& path, const Node& root)
{
    pugi::xml_document doc;
    // The root element comes from New_Project_Document, so its attributes and children are added
    // here and Append starts one level lower.
    pugi::xml_node r = New_Project_Document(doc, root.name);
    for (const auto& [name, value] : root.attrs) r.append_attribute(name).set_value(value);
    for (const Node& c : root.children) Append(r, c);
    QString error;
    // A failed ASSERT leaves this function alone. The callers run on, and the test asks
    // HasFatalFailure after the tables are written.
    ASSERT_TRUE(Save_Project_Xml(path, doc, &error)) << Us(error);
}

// Fills the tables of a model 9 project. The names with "road" in them are unusual enough to be
// searched for later in the built files, where kRoads lists them.
void Write_Model9_Tables(const Shared_State& s)
{
    // Two users: one with an empty name and read access to the public topic, and road-user with
    // full access to its own. The name and topic of the second must turn up in mqttBroker.json.
    Write_Table(s.MQTTBroker_Path,
                {"MQTT_Users_Topics", {}, {{"MQTT_Users", {}, {
                    {"MQTT_User", {{"Enable", "TRUE"}, {"UserName", ""}, {"Password", ""}, {"Mnemonic", ""}},
                     {{"MQTT_Topics", {}, {{"MQTT_Topic", {{"Enable", "TRUE"}, {"Topic", "plant/public/#"},
                                                          {"AccessType", "Read"}, {"Mnemonic", ""}}}}}}},
                    {"MQTT_User", {{"Enable", "TRUE"}, {"UserName", "road-user"}, {"Password", "road-pw"}, {"Mnemonic", "m"}},
                     {{"MQTT_Topics", {}, {{"MQTT_Topic", {{"Enable", "TRUE"}, {"Topic", "plant/road/#"},
                                                          {"AccessType", "ReadWrite"}, {"Mnemonic", ""}}}}}}},
                }}}});
    // One topic for each direction, both expected in mqttClientConverter.json.
    Write_Table(s.MQTT_Set_Topic_Path,
                {"MQTT_Set_Topic", {}, {
                    {"MQTT_Publish", {}, {{"row", {{"Topic", "plant/road/temp"}, {"Retained", "N"}, {"QoS", "1"},
                                                   {"DataType", "Float"}, {"Dimension", "4"}, {"Position", "10"},
                                                   {"IPAddress", ""}, {"FormatHex", "N"}, {"InputTemplate", ""},
                                                   {"Template", "$VALUE$"}, {"OnChange", "Y"}, {"OnCMD", "N"},
                                                   {"OnTimer", "N"}, {"Time", ""}, {"Mnemonic", "t"}}}}},
                    {"MQTT_Subscribe", {}, {{"row", {{"Topic", "plant/road/set"}, {"Retained", ""}, {"QoS", "0"},
                                                     {"DataType", "Int"}, {"Dimension", "2"}, {"Position", "20"},
                                                     {"IPAddress", ""}, {"Port", ""}, {"EthType", ""},
                                                     {"InputTemplate", ""}, {"FormatHex", "N"},
                                                     {"Template", "$VALUE$"}, {"Mnemonic", "s"}}}}},
                    {"MQTT_Options", {}, {{"Option_Allow_CR_LF", {}, {}, "N"}}},
                }});
    // The mnemonics RoadTemp and RoadSet are the texts looked for in bank2.bin, which shows that
    // both the read and the write table reached the bank.
    Write_Table(s.BACnet_Slave_Path,
                {"BACnet_to_Modbus", {}, {
                    {"BACnet_in_Read", {}, {{"row", {{"Data_Type", "Analog Input"}, {"Eng_Unit", "62"},
                                                     {"Position", "10"}, {"Bit", "0"}, {"Length", "4"},
                                                     {"Swap", "N"}, {"SwapWord", "N"}, {"Mnemonic", "RoadTemp"}}}}},
                    {"BACnet_in_Write", {}, {{"row", {{"Data_Type", "Analog Value"}, {"Eng_Unit", "62"},
                                                      {"Position", "0"}, {"Bit", "0"}, {"Length", "4"},
                                                      {"Swap", "Y"}, {"SwapWord", "N"}, {"Mnemonic", "RoadSet"}}}}},
                }});
}

void Write_Model103_Tables(const Shared_State& s)
{
    // One row is enabled and one is not; the later content check looks for the enabled endpoint.
    Write_Table(s.HTTP_REST_Server_Path,
                {"HTTP_REST_Server", {}, {
                    {"row", {{"Enable", "Y"}, {"Endpoint", "/api/road"}, {"Method", "GET"},
                             {"Template", "{\"t\":$VALUE$}"}, {"Mnemonic", "r"}}},
                    {"row", {{"Enable", "N"}, {"Endpoint", "/api/off"}, {"Method", "POST"}, {"Template", "x"},
                             {"Mnemonic", ""}}},
                }});
    // The two addresses differ in their last octet, so the read row and the write row can be told
    // apart in the bytes of bank2.bin.
    Write_Table(s.ModbusTCPM_SetAccess_Path,
                {"PROFINET_Master_to_Modbus_TCP_Master", {}, {
                    {"Modbus_Read", {}, {{"row", {{"Enable", "Y"}, {"IP_Address", "192.168.1.20"}, {"Port", "502"},
                                                  {"Slave_ID", "1"}, {"Type", "Holding Register"}, {"Address", "100"},
                                                  {"NPoint", "2"}, {"PollTime", "1000"}, {"MaxError", "3"},
                                                  {"Position", "0"}, {"Bit", "0"}, {"Swap", "N"}, {"SwapWord", "N"},
                                                  {"Index_Topic", "-1"}, {"Mnemonic", "rd"}}}}},
                    {"Modbus_Write", {}, {{"row", {{"Enable", "Y"}, {"IP_Address", "192.168.1.21"}, {"Port", "502"},
                                                   {"Slave_ID", "2"}, {"Type", "Coil Status"}, {"Address", "7"},
                                                   {"NPoint", "1"}, {"PollTime", "0"}, {"OnChange", "Y"},
                                                   {"OnCMD", "N"}, {"MaxError", "0"}, {"Position", "4"},
                                                   {"Bit", "3"}, {"Swap", "N"}, {"SwapWord", "N"},
                                                   {"Mnemonic", "wr"}}}}},
                }});
}

// One expected configuration upload: where it is posted, which file of the project's bin folder is
// its body, and the name the updater's log shows for it.
struct Upload { const char* end_point; const char* file; const char* description; };

// The device answers every echo request of the update form.
struct Answering_Pinger : Pinger {
    // Collects the addresses that were asked for, so the test can compare them with the octets
    // typed into the form.
    QStringList hosts;
    Echo_Result Echo(const QString& host, const QByteArray&, int) override
    {
        hosts << host;
        return {Echo_Status::Reply, 24, {}};
    }
};

// One parameter set: the model, the inputs of its project and what must come out at the device.
struct Road {
    // Also becomes the last part of the test name.
    const char* name;
    int model;
    const char* product_code;
    const char* image;          // under MASTER
    const char* device_model;   // the model text the device reports
    std::vector<Upload> uploads;  // the configuration documents, in the order they must arrive
    std::vector<std::pair<const char*, const char*>> contents;  // a bin file and a text the project put in it
    // Writes the rule tables of this model, after the project and its ParGen.xml exist.
    void (*write_tables)(const Shared_State&);
};

// gtest finds this function by argument lookup and prints the name; without it a failure would
// show the raw bytes of the struct.
void PrintTo(const Road& road, std::ostream* os) { *os << road.name; }

const Road kRoads[] = {
    {"Model9", 9, "DVQ4K09-IP-R71-E-B2", "SimQ4K09.sim", "DVQ4K09-R71-E",
     {{"/api/configuration/mqttBroker", "mqttBroker.json", "MQTT Broker"},
      {"/api/configuration/mqttClientConverter", "mqttClientConverter.json", "MQTT Client"},
      {"/api/configuration/network", "network.json", "Network"}},
     {{"mqttBroker.json", "\"port\":1884"}, {"mqttBroker.json", "road-user"}, {"mqttBroker.json", "plant\\/road\\/#"},
      {"mqttClientConverter.json", "plant\\/road\\/temp"}, {"mqttClientConverter.json", "plant\\/road\\/set"},
      {"network.json", "10.1.2.3"}, {"bank2.bin", "RoadTemp"}, {"bank2.bin", "RoadSet"}},
     Write_Model9_Tables},
    {"Model103", 103, "DVQ4M10-R71-B2", "SimQ4M10.sim", "DVQ4M10-R71",
     {{"/api/configuration/httpServerConverter", "httpServerConverter.json", "HTTP Server"},
      {"/api/configuration/webserver", "webserver.json", "webserver"},
      {"/api/configuration/network", "network.json", "Network"}},
     {{"httpServerConverter.json", "\"username\":\"road\""}, {"httpServerConverter.json", "\\/api\\/road"},
      {"network.json", "10.1.2.3"},
      {"bank2.bin", "\x14\x01\xA8\xC0"}, {"bank2.bin", "\x15\x01\xA8\xC0"}},  // 192.168.1.20 and .21
     Write_Model103_Tables},
};

// Gives each road a program folder of its own and puts the process-wide settings back afterwards,
// so the roads can run one after the other in one process.
class UpdateRoad : public ::testing::TestWithParam<Road> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program.isValid());
        // The per-user firmware cache of the update form lies inside the test's folder.
        old_data_home = qgetenv("XDG_DATA_HOME");
        // On Linux, Qt takes the generic data location from this variable, so it has to be set
        // before the form asks for its cache folder.
        qputenv("XDG_DATA_HOME", QDir(program.path()).filePath(QStringLiteral("data")).toUtf8());
    }
    void TearDown() override
    {
        // qgetenv returns a null array for an unset variable and an empty one for a variable set
        // to nothing, and the two are restored differently.
        if (old_data_home.isNull()) qunsetenv("XDG_DATA_HOME");
        else qputenv("XDG_DATA_HOME", old_data_home);
        // The shared state still holds paths into the temporary folder, which is removed with the
        // fixture.
        Reset_State();
    }
    // Records message boxes and program starts, which lets the test look at both without a user or
    // a second process.
    Scoped_Recorders rec;
    QTemporaryDir program;
    QByteArray old_data_home;
};

} // namespace

// Follows one project from its editors to the device and compares bytes at the end. The stages run
// in a fixed order, since each one reads the files the one before it left.
TEST_P(UpdateRoad, ProjectFilesReachTheDeviceUnchangedAndInOrder)
{
    const Road& road = GetParam();
    const QString program_dir = QDir::toNativeSeparators(program.path());

    // The configurator: program folders and a new project.
    Reset_State(road.model);
    Shared_State& s = State();
    // Has to come before the two mkpath calls, which use the folders from the shared state.
    Set_Program_Folders(s, program_dir);
    s.Software_Code = Software_Code_Of(road.model);
    ASSERT_TRUE(QDir().mkpath(s.Projects_Dir));
    ASSERT_TRUE(QDir().mkpath(s.Master_Dir));
    // Zero means success.
    ASSERT_EQ(Create_Project(s, QStringLiteral("Road")), 0);

    // The parameter editor's file and the rule tables.
    ParGen_Data par = New_ParGen_Data(road.model);
    // The later stages take the hardware variant from this code, and the update form reads its
    // BACnet type from the same file.
    par[Par::Select_Product_Code] = QString::fromLatin1(road.product_code);
    par[Par::Ethernet_Interfaces_Configuration] = QStringLiteral("Single Ethernet Interface");
    const char* ip[] = {"10", "1", "2", "3"};
    for (int i = 0; i < 4; ++i) par[Par(int(Par::Ethernet_Interfaces_Eth0_IP1) + i)] = QString::fromLatin1(ip[i]);
    // The broker port and the HTTP login below are set for both models, though each road checks
    // just the values its own documents contain.
    par[Par::MQTT_Broker_Port] = QStringLiteral("1884");
    par.Set_Flag(Par::HTTP_REST_En_User_Pass, true);
    par[Par::HTTP_REST_Username] = QStringLiteral("road");
    par[Par::HTTP_REST_Password] = QStringLiteral("road-pw");
    QString error;
    ASSERT_TRUE(Write_ParGen(s.ParGen_Path, par, road.model, &error)) << Us(error);
    road.write_tables(s);
    // An ASSERT that failed inside the table writer has not stopped this function; without this
    // line the builder would run on incomplete tables.
    if (HasFatalFailure()) return;

    // Update Device: the builder, then the update form for the device at 127.0.0.1.
    ASSERT_TRUE(BuildDeviceFiles(s));
    // The text after << is evaluated on failure alone, so front() is not called on an empty list.
    ASSERT_TRUE(rec.messages.shown.empty()) << Us(rec.messages.shown.front().text);
    // Gives the path of a file in the active project's bin folder, where the builder and the form
    // leave their results.
    const auto bin = [&](const char* name) {
        return Join_Path(s.Active_Project_Path, QStringLiteral("bin"), QString::fromLatin1(name));
    };
    for (const auto& [file, text] : road.contents)
        EXPECT_TRUE(Read_All(bin(file)).contains(text)) << file << " lacks " << text;

    // 7001 is 3 times 2333 plus 2, so the text ends with a single padding sign.
    QByteArray image(7001, '\0');  // not a multiple of three: the Base64 ends with padding
    for (int i = 0; i < image.size(); ++i) image[i] = char((i * 31 + 7) % 256);
    // The image must be in place before the button is clicked, because the form refuses an update
    // with firmware when it is missing.
    ASSERT_TRUE(Write_All(Join_Path(s.Master_Dir, QString::fromLatin1(road.image)), image));

    Answering_Pinger echo;
    TFBoot boot;
    // The form keeps a pointer, so the pinger is declared first and outlives it.
    boot.pinger = &echo;
    boot.Updater_Wait_Ms = 2000;
    boot.BACnetType = BACnet_Type_Of_Project(s.ParGen_Path);
    boot.Form_Type = 1;
    boot.show();
    const char* octets[] = {"127", "0", "0", "1"};
    // The address fields are found by object name, E_IP1 to E_IP4, so renaming them in the form
    // breaks this test.
    for (int i = 0; i < 4; ++i) {
        auto* edit = boot.findChild<QLineEdit*>(QStringLiteral("E_IP%1").arg(i + 1));
        ASSERT_NE(edit, nullptr);
        edit->setText(QString::fromLatin1(octets[i]));
    }
    boot.Btn_UpdateClick();
    ASSERT_TRUE(rec.messages.shown.empty()) << Us(rec.messages.shown.front().text);
    // value(0) gives an empty string when nothing was pinged, so the check fails instead of
    // reading past the end.
    EXPECT_EQ(echo.hosts.value(0), QStringLiteral("127.0.0.1"));
    // The start of the updater is recorded, not carried out. The test takes the folder from the
    // recorded path and opens the updater's window itself further down.
    ASSERT_EQ(rec.shell.started.size(), 1u);
    const QString updater_dir = QFileInfo(rec.shell.started[0].program).absolutePath();
    boot.close();

    // The device, already on the newest main firmware, and the maker's servers.
    sim::Device_Config dc;
    // Equals the version in the maker's list below, so the updater has no main firmware to send
    // and goes straight on to the microcontroller and the configuration.
    dc.version = "1.1.0";
    dc.model = road.device_model;
    sim::Device_Sim device(dc);
    sim::Maker_Config mc;
    mc.files["versions.json"] = R"({"versions":[{"file_name":"kvx-1.1.0.img","version":"1.1.0"}]})";
    sim::Maker_Sim maker(mc);

    // The simulated server signs with its own authority, so the updater needs this certificate to
    // accept the https connection.
    const QString ca = Join_Path(program_dir, QStringLiteral("ca.pem"));
    ASSERT_TRUE(Write_All(ca, QByteArray::fromStdString(maker.Ca().Cert_Pem())));
    // The settings go where the started updater would look for them, and must be saved before the
    // window is created from the setup.
    Settings_Store settings(Join_Path(updater_dir, QString::fromLatin1(Settings_File_Name)));
    Updater_Settings set;
    // The simulators listen on ports known at run time alone, so the addresses are put together
    // here.
    set.Device_Port = device.Port();
    set.Internet_Check_Host = QStringLiteral("127.0.0.1");
    set.Versions_Server = QStringLiteral("https://127.0.0.1:%1").arg(maker.Download_Port());
    set.Files_Server = set.Versions_Server;
    set.Web_Server = QStringLiteral("http://127.0.0.1:%1").arg(maker.Web_Port());
    set.Download_CA_File = ca;
    settings.Set(set);
    ASSERT_TRUE(settings.Save(&error)) << Us(error);

    // The updater as started by the form: the description is the one in its own folder.
    Updater_Setup setup;
    setup.description_path = Join_Path(updater_dir, QString::fromLatin1(Description_File_Name));
    setup.settings_path = settings.Path();
    // The pinger is tied to the simulated device, so echo requests do not reach the real network.
    setup.pinger = std::make_shared<Script_Pinger>(&device);
    setup.timings = Fast_Timings();
    TFMain w(setup);
    w.show();
    auto* ok = w.findChild<QPushButton*>(QStringLiteral("Btn_OK"));
    ASSERT_NE(ok, nullptr);
    // The OK button appears when the updater has finished. Wait_For gives it up to 20 seconds, and
    // on a timeout the log shows the step it had reached.
    ASSERT_TRUE(Wait_For([&] { return ok->isVisible(); }, 20000)) << Us(w.Log().join('\n'));

    // The whole log is compared, so an extra step such as a firmware download would fail the test.
    // Spelling counts: the microcontroller line ends in "Ok", the configuration lines in "OK".
    QStringList expected = {
        QStringLiteral("Init Update..."),
        QStringLiteral("Check Internet Connection... OK"),
        QStringLiteral("Read Last Version of Main Firmware...1.1.0"),
        QStringLiteral("Read Version of Main Firmware from device 127.0.0.1...1.1.0"),
        QStringLiteral("Update Microcontroller...Ok"),
    };
    for (const Upload& u : road.uploads)
        expected << QStringLiteral("Update Configuration %1...OK").arg(QString::fromLatin1(u.description));
    expected << QStringLiteral("... Update Finished");
    EXPECT_EQ(w.Log(), expected);
    EXPECT_TRUE(rec.messages.shown.empty());

    // What the device received: the microcontroller description first, then each document as built.
    std::vector<sim::Recorded_Request> posts;
    // Status queries and other reads are left out; the order of arrival is kept.
    for (const auto& r : device.Requests())
        if (r.method == "POST") posts.push_back(r);
    // One more than the configuration documents, for the microcontroller description. It is an
    // ASSERT because the code below uses the posts by index.
    ASSERT_EQ(posts.size(), road.uploads.size() + 1);
    EXPECT_EQ(posts[0].target, "/api/microcontrollers/0/updateFile");
    EXPECT_EQ(posts[0].status, 200);
    EXPECT_EQ(QByteArray::fromStdString(posts[0].body), Read_All(bin("Ethernet_Update.xml")));

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_buffer(posts[0].body.data(), posts[0].body.size()));
    std::vector<QByteArray> payloads;
    for (pugi::xml_node op : doc.child("Ethernet_Update").child("Operations").children("Operation")) {
        // By default Qt skips characters that are not Base64. With this option a damaged text
        // counts as an error and does not decode to something shorter.
        const auto decoded = QByteArray::fromBase64Encoding(QByteArray(op.child("Ope_FileData").text().get()),
                                                            QByteArray::AbortOnBase64DecodingErrors);
        EXPECT_TRUE(decoded) << "Ope_FileData is no Base64";
        payloads.push_back(*decoded);
    }
    // The image and two banks, for both models in kRoads.
    ASSERT_EQ(payloads.size(), 3u);
    EXPECT_EQ(payloads[0], image);
    EXPECT_EQ(payloads[1], Read_All(bin("bank1.bin")));
    EXPECT_EQ(payloads[2], Read_All(bin("bank2.bin")));
    // A missing bank gives an empty operation, and two empty arrays would compare equal above, so
    // the content is checked as well.
    EXPECT_FALSE(payloads[1].isEmpty());
    EXPECT_FALSE(payloads[2].isEmpty());

    for (size_t i = 0; i < road.uploads.size(); ++i) {
        // Index 0 is the microcontroller description, so the first document is post 1.
        const sim::Recorded_Request& r = posts[i + 1];
        EXPECT_EQ(r.target, road.uploads[i].end_point);
        EXPECT_EQ(r.status, 200) << r.target;
        const QByteArray built = Read_All(bin(road.uploads[i].file));
        EXPECT_FALSE(built.isEmpty()) << road.uploads[i].file;
        EXPECT_EQ(QByteArray::fromStdString(r.body), built) << r.target;
    }
    EXPECT_EQ(posts.back().target, "/api/configuration/network");
    w.close();
}

// The generator turns the name of the road into the last part of the test name. gtest requires
// these names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Models, UpdateRoad, ::testing::ValuesIn(kRoads),
                         [](const ::testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });
