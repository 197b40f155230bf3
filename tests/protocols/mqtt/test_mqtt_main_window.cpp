// A model-9 project: the three MQTT step buttons, OK, reopening, then Update Device.
#include "platform/TableGrid.h"
#include "platform/XmlFile.h"
#include "protocols/mqtt/bridges/MQTT_Bridges.h"
#include "protocols/mqtt/broker/MQTT_Broker.h"
#include "protocols/mqtt/topics/MQTT_Set_Topic.h"
#include "tests/shell/ShellFixture.h"

#include <QLineEdit>
#include <QPushButton>

namespace tess::test {
namespace {

class MqttSteps : public Shell_Test {};

// Drives the dialogs through the main window. Each callback is queued in modal_script before the
// click that opens its dialog, and its return value stands as the dialog's result. The callbacks
// cast without a check, so the order of the queue must match the order of the clicks.
TEST_F(MqttSteps, EditSaveReopenAndUpdateDevice)
{
    Make_Project("P");
    QDir().mkpath(In_Prog("PROJECTS/P/bin"));
    // Start is expected to open the project named here, so the folder, this setting and ParGen.xml
    // must all be on disk before it runs.
    Write_Settings("<Conf_Settings><lastproj><projectname>P</projectname></lastproj></Conf_Settings>");
    {
        pugi::xml_document doc;
        New_Project_Document(doc, "Par_Gen");
        ASSERT_TRUE(Save_Project_Xml(In_Prog("PROJECTS/P/ParGen.xml"), doc));
    }
    Start(9);
    ASSERT_TRUE(State().Project_Open());

    modal_script.push_back([](QDialog* d) {
        auto* f = static_cast<TFMQTT_Broker*>(d);
        f->EUserName()->setText("bob");
        f->EPassword()->setText("pw");
        f->Btn_User_Add()->click();
        // Row 1 is the anonymous user, so bob lands in row 2. The topic grid belongs to the
        // selected user, and without this step plant/# would go to the anonymous one.
        f->ACG_Users()->Set_Current(2, 1);
        f->ACG_UserTopics()->Set_Row_Cells(1, {"Y", "plant/#", "Read", ""});
        f->Btn_OK()->click();
        return f->result();
    });
    Click("Btn_Set_MQTT_Broker");
    modal_script.push_back([](QDialog* d) {
        auto* f = static_cast<TFMQTT_Set_Topic*>(d);
        // The topic offered here was entered in the broker dialog, so that dialog must have been
        // accepted first.
        EXPECT_EQ(f->TopicsListPub(), QStringList{"plant/#"});
        f->ACG_Pub()->Set_Row_Cells(1, {"plant/temp", "N", "0", "Int", "2", "0", "", "N", "", "$VALUE$", "Y", "N", "N", "",
                                        "", "N", "N", ""});
        // A bad row first: the message, and the dialog stays open.
        f->ACG_Sub()->Set_Row_Cells(1, {"plant/set", "", "1", "", "2", "0", "", "", "", "", "N", "", "N", "N", ""});
        f->Btn_OK()->click();
        EXPECT_NE(f->result(), QDialog::Accepted);
        // Column 4 is the data type, the cell left empty above. Filling it is the only change
        // between the refused OK and the accepted one.
        f->ACG_Sub()->Set_Cell(1, 4, "SInt");
        f->Btn_OK()->click();
        return f->result();
    });
    Click("Btn_MQTT_Set_Topic");
    // The recorder keeps the message after the dialog has closed, so it can be checked out here;
    // the text must name both the table and the row.
    EXPECT_EQ(rec.messages.Last_Text(), "Error row 1!! [MQTT Subscribe] Data Type must be selected");
    modal_script.push_back([](QDialog* d) {
        auto* f = static_cast<TFMQTT_Bridges*>(d);
        f->ACG_Bridges()->Set_Row_Cells(1, {"remote.example", "1883", "MQTTV311", "N", "60", "N", "gw", "", "", "N", "N", "",
                                            "", "", ""});
        f->ACG_BridgeTopics()->Set_Row_Cells(1, {"Y", "a/", "b/", "IN", "QoS0", ""});
        f->Btn_OK()->click();
        return f->result();
    });
    Click("Btn_MQTT_Set_Bridges");
    ASSERT_EQ(modals.size(), 3u);

    // Reopened, each dialog shows what was entered.
    modal_script.push_back([](QDialog* d) {
        auto* f = static_cast<TFMQTT_Broker*>(d);
        EXPECT_EQ(f->ACG_Users()->Cell(2, 2), "bob");
        f->ACG_Users()->Set_Current(2, 1);
        EXPECT_EQ(f->ACG_UserTopics()->Cell(1, 2), "plant/#");
        // Rejecting leaves the saved rules as they are, so the build below still works from the
        // first round of entries.
        return int(QDialog::Rejected);
    });
    Click("Btn_Set_MQTT_Broker");
    modal_script.push_back([](QDialog* d) {
        EXPECT_EQ(static_cast<TFMQTT_Set_Topic*>(d)->ACG_Sub()->Cell(1, 4), "SInt");
        return int(QDialog::Rejected);
    });
    Click("Btn_MQTT_Set_Topic");

    Click("Btn_CreateBin");
    // A total of one message means that neither the other dialogs nor the build reported anything.
    EXPECT_EQ(rec.messages.shown.size(), 1u);  // only the bad subscribe row
    const std::string broker = Read_All(In_Prog("PROJECTS/P/bin/mqttBroker.json")).toStdString();
    const std::string client = Read_All(In_Prog("PROJECTS/P/bin/mqttClientConverter.json")).toStdString();
    // The grid's "Read" becomes "read", slashes are escaped as \/, and the enable flag and the
    // empty mnemonic are not written.
    EXPECT_NE(broker.find(R"J("user_list":[{"username":"bob","password":"pw","acl":{"topic_list":[{"permission":"read","topic":"plant\/#"}]}}])J"),
              std::string::npos)
        << broker;
    // The port is typed as text but written as a number, and the version is lowercased.
    EXPECT_NE(broker.find(R"J("address":"remote.example","port":1883,"bridge_protocol_version":"mqttv311")J"), std::string::npos)
        << broker;
    // The expected fragments show the data type as a number: Int gives 0 here and SInt gives 1
    // below. "N" for retained becomes false.
    EXPECT_NE(client.find(R"J("publish_rules":[{"topic":"plant\/temp","retained":false,"qos":0,"data_type":0,"size":2,)J"),
              std::string::npos)
        << client;
    EXPECT_NE(client.find(R"J("subscribe_rules":[{"topic":"plant\/set","qos":1,"data_type":1,"size":2,"position":0,)J"),
              std::string::npos)
        << client;
}

} // namespace
} // namespace tess::test
