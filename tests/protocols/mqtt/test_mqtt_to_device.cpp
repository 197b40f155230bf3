// From the editors' OK through the device file builder to the device documents.
#include "devicefiles/DeviceFiles.h"
#include "platform/TableGrid.h"
#include "platform/XmlFile.h"
#include "protocols/mqtt/bridges/MQTT_Bridges.h"
#include "protocols/mqtt/broker/MQTT_Broker.h"
#include "protocols/mqtt/rules/TopicRows.h"
#include "protocols/mqtt/topics/MQTT_Set_Topic.h"
#include "shell/ShellTexts.h"
#include "tests/protocols/mqtt/MqttFixture.h"
#include "tests/support/Recorders.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace tess;

namespace {

// Prepares a model-9 project in which an editor can be filled, confirmed and followed by a build.
// The tests touch no XML themselves, so what reaches the JSON must have passed through the
// editors' own saving.
class MqttToDevice : public ::testing::Test {
protected:
    // Declared before the project, so the recorders are in place when it is set up and are
    // destroyed after it.
    Scoped_Recorders rec;
    test::Mqtt_Project p{9};

    void SetUp() override
    {
        Register_Shell_Texts();
        test::Load_Mqtt_Texts();
        pugi::xml_document doc;
        New_Project_Document(doc, "Par_Gen");
        // The build needs a project document. If writing it fails, the fatal failure in SetUp
        // keeps the test body from running.
        ASSERT_TRUE(Save_Project_Xml(State().ParGen_Path, doc));
    }
    // Builds all device files from the project state and returns one of them; no dialog is passed
    // in, so OK must have been accepted before. The checks are EXPECT because ASSERT cannot be
    // used in a function that returns a value.
    std::string Build(const char* document)
    {
        QString failure;
        EXPECT_TRUE(BuildDeviceFiles(State(), &failure)) << failure.toStdString();
        EXPECT_TRUE(rec.messages.shown.empty()) << rec.messages.Last_Text().toStdString();
        return test::Read_All(p.Path(QStringLiteral("bin/") + document)).toStdString();
    }
};

// The tail of the broker document when no bridge is set up. It starts with the comma after the
// listeners array and closes the outermost object.
const char kNoBridges[] = R"J(,"persistent_client_expiration_hours":10000,"bridges":[]})J";

} // namespace

// Enters topics for the anonymous user first, then adds bob and enters his. The anonymous topics
// end up in anonymous_user_acl and bob's in user_list.
TEST_F(MqttToDevice, BrokerUsersReachMqttBrokerJson)
{
    TFMQTT_Broker f(nullptr, 9);
    ASSERT_TRUE(f.FormShow());
    f.ACG_UserTopics()->Set_Row_Cells(1, {"Y", "public/#", "Read", ""});
    // Disabled, so "off" must not turn up in the document.
    f.ACG_UserTopics()->Set_Row_Cells(2, {"N", "off", "Write", ""});
    f.EUserName()->setText("bob");
    // The quote and the slash are there to be escaped: the JSON must hold s\"cret\/1.
    f.EPassword()->setText("s\"cret/1");
    f.Btn_User_Add()->click();
    // Switching the selection must store the anonymous user's topics and show bob's; otherwise the
    // next line would overwrite public/#.
    f.ACG_Users()->Set_Current(2, 1);
    f.ACG_UserTopics()->Set_Row_Cells(1, {"Y", "plant/+/temp", "ReadWrite", "m"});
    f.Btn_OKClick();
    ASSERT_EQ(f.result(), QDialog::Accepted) << rec.messages.Last_Text().toStdString();
    EXPECT_EQ(Build("mqttBroker.json"),
              std::string(R"J({"listeners":[{"port":1883,"bind_interface":null,"cert_file":"","key_file":"","client_ca_file":"",)J"
                          R"J("anonymous_user_acl":{"topic_list":[{"permission":"read","topic":"public\/#"}]},)J"
                          R"J("user_list":[{"username":"bob","password":"s\"cret\/1","acl":{"topic_list":[)J"
                          R"J({"permission":"readwrite","topic":"plant\/+\/temp"}]}}]}])J") +
                  kNoBridges + "\r\n");
}

TEST_F(MqttToDevice, BridgesReachMqttBrokerJson)
{
    // The bridge refers to this file by its bare name. The build puts its content into the
    // document: CA with CR LF loses the CR, the line feed becomes a backslash and an n, and JSON
    // escaping doubles the backslash, giving CA\\n.
    ASSERT_TRUE(test::Write_All(p.Path("Certificates/ca.pem"), "CA\r\n"));
    TFMQTT_Bridges f(nullptr, 9);
    ASSERT_TRUE(f.FormShow());
    f.ACG_Bridges()->Set_Row_Cells(1, {"remote.example", "8883", "MQTTV50", "N", "30", "Y", "gw1", "u", "pw", "Y", "N",
                                       "ca.pem", "", "", ""});
    f.ACG_BridgeTopics()->Set_Row_Cells(1, {"Y", "local/", "remote/", "OUT", "QoS2", "up"});
    // A disabled topic with its other cells empty must neither stop OK nor reach topic_list.
    f.ACG_BridgeTopics()->Set_Row_Cells(2, {"N", "skipped", "", "", "", ""});
    f.Btn_OKClick();
    ASSERT_EQ(f.result(), QDialog::Accepted) << rec.messages.Last_Text().toStdString();
    // Values change form on the way: "30" becomes a number, "Y" and "N" become booleans, OUT is
    // lowercased, and QoS2 is reduced to the string "2". The mnemonic "up" is written as the
    // description, and certificates without a name stay empty strings.
    EXPECT_EQ(Build("mqttBroker.json"),
              R"J({"listeners":[{"port":1883,"bind_interface":null,"cert_file":"","key_file":"","client_ca_file":"",)J"
              R"J("anonymous_user_acl":{"topic_list":[]},"user_list":[]}],"persistent_client_expiration_hours":10000,)J"
              R"J("bridges":[{"address":"remote.example","port":8883,"bridge_protocol_version":"mqttv50","cleansession":false,)J"
              R"J("keepalive_interval":30,"remote_clientid":"gw1","remote_username":"u","remote_password":"pw",)J"
              R"J("bridge_outgoing_retain":true,"bridge_insecure":false,"bridge_cafile":"CA\\n","bridge_certfile":"",)J"
              R"J("bridge_keyfile":"","topic_list":[{"description":"up","topic":"","direction":"out","qos":"2",)J"
              R"J("local_prefix":"local\/","remote_prefix":"remote\/"}]}]})J"
              "\r\n");
}

TEST_F(MqttToDevice, TopicsReachMqttClientConverterJson)
{
    TFMQTT_Set_Topic f(nullptr, 9);
    ASSERT_TRUE(f.FormShow());
    // OnTimer is "Y" with a time of 500, which the document merges into the single value
    // send_on_timer:500.
    f.ACG_Pub()->Set_Row_Cells(1, {"plant/temp", "Y", "1", "Float", "4", "10", "", "N", "", "{\"t\":$VALUE$}", "Y", "N",
                                   "Y", "500", "", "N", "N", "temperature"});
    f.ACG_Sub()->Set_Row_Cells(1, {"plant/set", "", "2", "SInt", "2", "0", "", "", "", "", "N", "", "N", "N", ""});
    f.Btn_OKClick();
    ASSERT_EQ(f.result(), QDialog::Accepted) << rec.messages.Last_Text().toStdString();
    // No client settings were entered, so that block shows the builder's defaults. Float gives
    // data_type 2, the quotes inside the template are escaped, and subscribe rules carry no
    // retained key. The mnemonic "temperature" is not written.
    EXPECT_EQ(Build("mqttClientConverter.json"),
              R"J({"clients":[{"client_settings":{"broker_address":"","client_id":"","username":"","password":"",)J"
              R"J("keepalive_seconds":30,"clean_session":false,"will":{"topic_name":"test","payload":"test payload",)J"
              R"J("retained":false,"qos":0},"tls":{"server_certificate":"","client_certificate":"","client_key":"",)J"
              R"J("client_key_password":""}},"publish_rules":[{"topic":"plant\/temp","retained":true,"qos":1,"data_type":2,)J"
              R"J("size":4,"position":10,"template_string":"{\"t\":$VALUE$}","send_on_change":true,"send_on_command":false,)J"
              R"J("send_on_timer":500}],"subscribe_rules":[{"topic":"plant\/set","qos":2,"data_type":1,"size":2,"position":0,)J"
              R"J("template_string":""}]}]})J"
              "\r\n");
}
