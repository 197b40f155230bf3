/*
 * Builds the MQTT broker and client JSON documents from small project XML files and compares the
 * result byte for byte. The fixture gives each test its own temporary folder; a test puts in the
 * files it needs and calls Broker or Client, which pass the paths to the document builders and
 * return the document text or the word FAILED. A file that a test does not write stays missing,
 * which is itself a tested input. The last two tests run the whole device build on a temporary
 * project and look at what reaches its bin folder.
 */
#include "devicefiles/DeviceDocuments.h"
#include "devicefiles/DeviceFiles.h"
#include "devicefiles/MqttDocuments.h"
#include "devicefiles/ParGenReader.h"
#include "tests/support/Recorders.h"
#include "tests/devicefiles/ProjectFixture.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace tess;

namespace {

// Stands in for the certificate loader: the text a PEM file of that name gives.
QString Fake_Cert(const QString& name)
{
    // The doubled backslashes put a backslash and the letter n into the text, not a line break.
    // The JSON writer escapes that backslash once more, so the expected documents show two
    // backslashes before each n. An empty name gives an empty field.
    return name.isEmpty() ? QString() : QStringLiteral("-----BEGIN %1-----\\nQUJD\\n").arg(name);
}

// GoogleTest makes a new object for each test, so the folder and the paths are never shared
// between tests. The folder is deleted with the object.
class MqttDocs : public ::testing::Test {
protected:
    QTemporaryDir dir;
    Mqtt_Project_Files files;
    QString pargen_path;

    // Sets paths but creates no file, so the builders see a missing file until the test calls Put.
    // A fatal failure here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        pargen_path = dir.filePath("ParGen.xml");
        files.broker = dir.filePath("MQTTBroker.xml");
        files.bridges = dir.filePath("MQTT_Bridges.xml");
        files.topics = dir.filePath("MQTT_Set_Topic.xml");
        // Replaces reading from disk, so the expected certificate text can be worked out from the
        // file name alone.
        files.load_cert = Fake_Cert;
    }
    // ASSERT_TRUE needs a function returning void, and its failure leaves Put only: the calling
    // test goes on and then fails at its own comparison. Writing a path a second time replaces the
    // earlier content, which the loops below depend on.
    void Put(const QString& path, const QByteArray& xml) { ASSERT_TRUE(test::Write_All(path, xml)); }

    // Reads ParGen.xml anew on each call, so a test can change the file between two calls. The
    // reason is caught in a local string and copied out on success as well as on failure, so the
    // caller may pass null.
    std::string Broker(QString* error = nullptr)
    {
        ParGen_File pargen;
        // Load has to succeed even when the file does not exist, since several tests never write
        // ParGen.xml and still expect a document with default values.
        EXPECT_TRUE(pargen.Load(pargen_path, nullptr));
        Json_Value doc;
        QString why;
        const bool ok = Make_MqttBroker_Json(files, pargen, &doc, &why);
        if (error) *error = why;
        // FAILED is no JSON document, so it cannot be mistaken for a built one in a comparison.
        return ok ? doc.To_File_Bytes().toStdString() : std::string("FAILED");
    }
    // Works like Broker but needs no ParGen file, so broker settings in ParGen.xml cannot
    // influence the client document.
    std::string Client(QString* error = nullptr)
    {
        Json_Value doc;
        QString why;
        const bool ok = Make_MqttClientConverter_Json(files, &doc, &why);
        if (error) *error = why;
        return ok ? doc.To_File_Bytes().toStdString() : std::string("FAILED");
    }
};

// The broker document when no setting and no user applies: port 1883, no bound interface, 10000
// hours of persistence. The closing CR LF sits in an ordinary literal because a raw string does
// not process escapes.
const char kNoBrokerUsers[] = R"J({"listeners":[{"port":1883,"bind_interface":null,"cert_file":"","key_file":"","client_ca_file":"","anonymous_user_acl":{"topic_list":[]},"user_list":[]}],"persistent_client_expiration_hours":10000,"bridges":[]})J"
                              "\r\n";

// The text a failed build reports. A number that cannot be read adds a second line naming the
// field; the structural errors tested below must give exactly this text.
const QString kMqtt_Broker_Error = QStringLiteral("Error in MQTT Broker JSon");
const QString kMqtt_Client_Error = QStringLiteral("Error in MQTT Client JSon");

} // namespace

// Missing project files are a valid input and not an error: both builders succeed and fill in
// defaults.
TEST_F(MqttDocs, NoProjectFilesGiveTheDefaultDocuments)
{
    EXPECT_EQ(Broker(), kNoBrokerUsers);
    // The client_settings block does not come from the topics file: the same block is expected
    // further down, where that file is present. Without the file both rule lists are empty but
    // still written.
    EXPECT_EQ(Client(), std::string(R"J({"clients":[{"client_settings":{"broker_address":"","client_id":"","username":"","password":"","keepalive_seconds":30,"clean_session":false,"will":{"topic_name":"test","payload":"test payload","retained":false,"qos":0},"tls":{"server_certificate":"","client_certificate":"","client_key":"","client_key_password":""}},"publish_rules":[],"subscribe_rules":[]}]})J"
                                     "\r\n"));
}

TEST_F(MqttDocs, AnonymousOnlyBroker)
{
    // The first user is anonymous whatever its own attributes say; only enabled topics count.
    Put(files.broker, R"X(<MQTT_Users_Topics><MQTT_Users>
  <MQTT_User Enable="FALSE" UserName="ghost" Password="x" Mnemonic="">
    <MQTT_Topics>
      <MQTT_Topic Enable="TRUE" Topic="sensors/#" AccessType="Read" Mnemonic=""/>
      <MQTT_Topic Enable="FALSE" Topic="hidden" AccessType="Write" Mnemonic=""/>
      <MQTT_Topic Enable="true" Topic="cmd/+" AccessType="ReadWrite" Mnemonic=""/>
    </MQTT_Topics>
  </MQTT_User>
</MQTT_Users></MQTT_Users_Topics><!--SW_VERSION = 1.000-->)X");
    // The user's name, password and Enable="FALSE" leave no trace, because the first entry
    // supplies only the anonymous topic list. The topic "hidden" drops out, while Enable="true" in
    // lower case counts. Each slash is written as \/ in the output, so "cmd/+" becomes "cmd\/+".
    // The version comment after the root element does no harm.
    EXPECT_EQ(Broker(), std::string(R"J({"listeners":[{"port":1883,"bind_interface":null,"cert_file":"","key_file":"","client_ca_file":"","anonymous_user_acl":{"topic_list":[{"permission":"read","topic":"sensors\/#"},{"permission":"readwrite","topic":"cmd\/+"}]},"user_list":[]}],"persistent_client_expiration_hours":10000,"bridges":[]})J"
                                     "\r\n"));
}

// Covers the users after the first one, which need both their own Enable and at least one enabled
// topic to be listed, together with the listener values taken from ParGen.xml.
TEST_F(MqttDocs, UsersWithRightsAndListenerSettings)
{
    // The interface name takes effect only together with the separate-interfaces setting, so both
    // are given here. The CA certificate is present but empty and must come out as an empty
    // string.
    Put(pargen_path, R"X(<ParGen>
  <Ethernet_Interfaces_Configuration>Separate Ethernet Interfaces</Ethernet_Interfaces_Configuration>
  <MQTT_Broker_Port>8883</MQTT_Broker_Port>
  <MQTT_Broker_Associated_Interface>Ethernet 1</MQTT_Broker_Associated_Interface>
  <MQTT_Broker_Client_Certificate>srv.pem</MQTT_Broker_Client_Certificate>
  <MQTT_Broker_Client_Key>srv.key</MQTT_Broker_Client_Key>
  <MQTT_Broker_CA_Certificate></MQTT_Broker_CA_Certificate>
  <MQTT_Broker_Client_Persistence>24</MQTT_Broker_Client_Persistence>
</ParGen>)X");
    // The first entry takes the anonymous place and has no topics, so alice is the first named
    // user. Bob is enabled but has no enabled topic, and carol has an enabled topic but is
    // disabled herself; both must vanish. Dave shows that "True" in mixed case counts and that an
    // empty password does not exclude a user.
    Put(files.broker, R"X(<MQTT_Users_Topics><MQTT_Users>
  <MQTT_User Enable="TRUE" UserName="" Password="" Mnemonic=""><MQTT_Topics/></MQTT_User>
  <MQTT_User Enable="TRUE" UserName="alice" Password="s3&quot;cr/t" Mnemonic="m">
    <MQTT_Topics>
      <MQTT_Topic Enable="TRUE" Topic="a/b" AccessType="ReadWrite" Mnemonic=""/>
      <MQTT_Topic Enable="TRUE" Topic="c" AccessType="Deny" Mnemonic=""/>
    </MQTT_Topics>
  </MQTT_User>
  <MQTT_User Enable="TRUE" UserName="bob" Password="b" Mnemonic="">
    <MQTT_Topics><MQTT_Topic Enable="FALSE" Topic="x" AccessType="Read" Mnemonic=""/></MQTT_Topics>
  </MQTT_User>
  <MQTT_User Enable="FALSE" UserName="carol" Password="c" Mnemonic="">
    <MQTT_Topics><MQTT_Topic Enable="TRUE" Topic="y" AccessType="Read" Mnemonic=""/></MQTT_Topics>
  </MQTT_User>
  <MQTT_User Enable="True" UserName="dave" Password="" Mnemonic="">
    <MQTT_Topics><MQTT_Topic Enable="TRUE" Topic="z" AccessType="Write" Mnemonic=""/></MQTT_Topics>
  </MQTT_User>
</MQTT_Users></MQTT_Users_Topics>)X");
    // A topic with Deny stays in the list as a permission of its own, unlike a disabled topic,
    // which is dropped. The password is read from XML as s3"cr/t and written with both the quote
    // and the slash escaped. Port and persistence are JSON numbers, not strings.
    EXPECT_EQ(Broker(), std::string(R"J({"listeners":[{"port":8883,"bind_interface":"eth1","cert_file":"-----BEGIN srv.pem-----\\nQUJD\\n","key_file":"-----BEGIN srv.key-----\\nQUJD\\n","client_ca_file":"","anonymous_user_acl":{"topic_list":[]},"user_list":[{"username":"alice","password":"s3\"cr\/t","acl":{"topic_list":[{"permission":"readwrite","topic":"a\/b"},{"permission":"deny","topic":"c"}]}},{"username":"dave","password":"","acl":{"topic_list":[{"permission":"write","topic":"z"}]}}]}],"persistent_client_expiration_hours":24,"bridges":[]})J"
                                     "\r\n"));
}

// Checks the three text-to-code helpers directly, including texts they do not know, for which they
// fall back to a default instead of reporting an error.
TEST(MqttCodes, BindInterfaceQoSAndDataType)
{
    struct Bind { const char* text; bool separate; const char* name; };
    // An empty name means no binding, which the broker document writes as null. "All" gives it
    // even with separate interfaces, and without separate interfaces the chosen port has no
    // effect.
    for (const Bind& b : {Bind{"Ethernet 0", true, "eth0"}, Bind{"Ethernet 1", true, "eth1"}, Bind{"All", true, ""},
                          Bind{"Ethernet 0", false, ""}, Bind{"Ethernet 1", false, ""}, Bind{"", true, ""}})
        EXPECT_EQ(Bind_Interface_Name(b.text, b.separate).toStdString(), b.name) << b.text << " " << b.separate;

    struct Code { const char* text; const char* code; };
    // Case is ignored but the whole text must match: a bare "2", a leading blank or an unknown
    // level gives "0". An unknown level therefore cannot be told apart from QoS0.
    for (const Code& c : {Code{"QoS0", "0"}, Code{"qos1", "1"}, Code{"QOS2", "2"}, Code{"QoS3", "0"}, Code{"2", "0"},
                          Code{" QoS2", "0"}})
        EXPECT_EQ(QoS_Code(c.text).toStdString(), c.code) << c.text;
    // Shortened, lengthened and blank-padded names all fall back to "0", the code of Int. The last
    // entry begins with U+017F, the long s, which Unicode case folding turns into a plain s; it
    // therefore matches SInt and gives "1", so a comparison that folds ASCII letters only would
    // fail here.
    for (const Code& c : {Code{"Int", "0"}, Code{"SInt", "1"}, Code{"float", "2"}, Code{"String", "3"},
                          Code{"Binary", "4"}, Code{"HEX", "5"}, Code{"Base64", "6"}, Code{"", "0"}, Code{"Word", "0"},
                          Code{"SIN", "0"}, Code{"SINTS", "0"}, Code{"Base64 ", "0"}, Code{"\u017Fint", "1"}})
        EXPECT_EQ(Data_Type_Code(c.text).toStdString(), c.code) << c.text;
}

// Three ways to end with a null bind_interface: single-interface mode, the choice "All", and a
// file that lacks the interface configuration, which counts as not separate.
TEST_F(MqttDocs, SingleInterfaceModeAndAllGiveNoBinding)
{
    for (const char* xml : {"<ParGen><Ethernet_Interfaces_Configuration>Single Ethernet Interface</Ethernet_Interfaces_Configuration>"
                            "<MQTT_Broker_Associated_Interface>Ethernet 0</MQTT_Broker_Associated_Interface></ParGen>",
                            "<ParGen><Ethernet_Interfaces_Configuration>Separate Ethernet Interfaces</Ethernet_Interfaces_Configuration>"
                            "<MQTT_Broker_Associated_Interface>All</MQTT_Broker_Associated_Interface></ParGen>",
                            "<ParGen><MQTT_Broker_Associated_Interface>Ethernet 0</MQTT_Broker_Associated_Interface></ParGen>"}) {
        // Overwrites the file of the previous round, so each text is judged alone. The other
        // settings are absent, which is why the result must equal the full default document.
        Put(pargen_path, xml);
        EXPECT_EQ(Broker(), kNoBrokerUsers) << xml;
    }
}

// Bridges go into the broker document beside the listener, and the missing broker file leaves that
// listener at its defaults.
TEST_F(MqttDocs, BridgesWithTlsOnAndOff)
{
    // The first bridge uses TLS. The second names the same three certificate files with
    // EnTLS="FALSE", so their contents must not appear. The third has no enabled topic and is
    // dropped as a whole. Unsecure=" true " shows that blanks around this flag are ignored.
    Put(files.bridges, R"X(<MQTT_Bridges_Topics><MQTT_Bridges>
  <MQTT_Bridge Address="broker.example" Port="8883" Version="MQTTV311" CleanSession="TRUE" KeepAlive="60" Retain="FALSE" Unsecure=" true " RemoteIDClient="gw1" User="u" Password="p\w" EnTLS="TRUE" CACert="ca.pem" ClientCert="cl.pem" PrivateKey="cl.key" Mnemonic="first">
    <MQTT_Topics>
      <MQTT_Topic Enable="TRUE" LocalTopic="local/#" RemoteTopic="remote/" Direction="BOTH" QoS="qos2" Mnemonic="Both ways"/>
      <MQTT_Topic Enable="FALSE" LocalTopic="off" RemoteTopic="off" Direction="IN" QoS="QoS1" Mnemonic=""/>
      <MQTT_Topic Enable="TRUE" LocalTopic="in" RemoteTopic="r/in" Direction="IN" QoS="QoS7" Mnemonic=""/>
    </MQTT_Topics>
  </MQTT_Bridge>
  <MQTT_Bridge Address="10.0.0.9" Port="1883" Version="MQTTV50" CleanSession="FALSE" KeepAlive="0" Retain="TRUE" Unsecure="FALSE" RemoteIDClient="" User="" Password="" EnTLS="FALSE" CACert="ca.pem" ClientCert="cl.pem" PrivateKey="cl.key" Mnemonic="">
    <MQTT_Topics><MQTT_Topic Enable="TRUE" LocalTopic="out" RemoteTopic="r/out" Direction="OUT" QoS="QoS1" Mnemonic="d"/></MQTT_Topics>
  </MQTT_Bridge>
  <MQTT_Bridge Address="dropped" Port="1" Version="MQTTV31" CleanSession="FALSE" KeepAlive="1" Retain="FALSE" Unsecure="FALSE" RemoteIDClient="" User="" Password="" EnTLS="FALSE" CACert="" ClientCert="" PrivateKey="" Mnemonic="">
    <MQTT_Topics><MQTT_Topic Enable="FALSE" LocalTopic="a" RemoteTopic="b" Direction="IN" QoS="QoS0" Mnemonic=""/></MQTT_Topics>
  </MQTT_Bridge>
</MQTT_Bridges></MQTT_Bridges_Topics>)X");
    // Version and direction are written in lower case. The local and remote topics become the two
    // prefixes, while "topic" itself stays empty. The unknown "QoS7" turns into "0". The level is
    // a string here, whereas the client document writes it as a number. The password p\w gets its
    // backslash doubled.
    EXPECT_EQ(Broker(), std::string(R"J({"listeners":[{"port":1883,"bind_interface":null,"cert_file":"","key_file":"","client_ca_file":"","anonymous_user_acl":{"topic_list":[]},"user_list":[]}],"persistent_client_expiration_hours":10000,"bridges":[)J"
        R"J({"address":"broker.example","port":8883,"bridge_protocol_version":"mqttv311","cleansession":true,"keepalive_interval":60,"remote_clientid":"gw1","remote_username":"u","remote_password":"p\\w","bridge_outgoing_retain":false,"bridge_insecure":true,"bridge_cafile":"-----BEGIN ca.pem-----\\nQUJD\\n","bridge_certfile":"-----BEGIN cl.pem-----\\nQUJD\\n","bridge_keyfile":"-----BEGIN cl.key-----\\nQUJD\\n","topic_list":[{"description":"Both ways","topic":"","direction":"both","qos":"2","local_prefix":"local\/#","remote_prefix":"remote\/"},{"description":"","topic":"","direction":"in","qos":"0","local_prefix":"in","remote_prefix":"r\/in"}]},)J"
        R"J({"address":"10.0.0.9","port":1883,"bridge_protocol_version":"mqttv50","cleansession":false,"keepalive_interval":0,"remote_clientid":"","remote_username":"","remote_password":"","bridge_outgoing_retain":true,"bridge_insecure":false,"bridge_cafile":"","bridge_certfile":"","bridge_keyfile":"","topic_list":[{"description":"d","topic":"","direction":"out","qos":"1","local_prefix":"out","remote_prefix":"r\/out"}]}]})J"
        "\r\n"));
}

// Checks escaping of template text and the difference between a missing attribute and an empty
// one.
TEST_F(MqttDocs, PublishAndSubscribeRulesWithEscapedTemplates)
{
    // Template: quotes, a backslash, DEL (127), u-umlaut and a character outside the basic plane.
    Put(files.topics, "<MQTT_Set_Topic><MQTT_Publish>"
        "<row Topic=\"plant/temp\" Retained=\"y\" QoS=\"1\" DataType=\"Float\" Dimension=\"8\" Position=\"10\" IPAddress=\"\" "
        "FormatHex=\"N\" InputTemplate=\"\" Template=\"{&quot;t&quot;:$VALUE$}\\\x7F\xC3\xBC\xF0\x9F\x98\x80\" "
        "OnChange=\"Y\" OnCMD=\"N\" OnTimer=\"Y\" Time=\"500\" Mnemonic=\"\"/>"
        "<row Topic=\"bare\" Retained=\"N\" QoS=\"0\" Mnemonic=\"\"/>"
        "<row Topic=\"s\" Retained=\"\" QoS=\"2\" DataType=\"SInt\" Dimension=\"2\" Position=\"0\" Template=\"\" "
        "OnChange=\"\" OnCMD=\"y\" OnTimer=\"N\" Time=\"700\" Mnemonic=\"\"/>"
        "</MQTT_Publish><MQTT_Subscribe>"
        "<row Topic=\"set/x\" Retained=\"\" QoS=\"1\" DataType=\"Base64\" Dimension=\"16\" Position=\"4\" "
        "Template=\"\xF0\x9F\x98\x80 &quot;$VALUE$&quot;\" Mnemonic=\"\"/>"
        "<row Topic=\"set/y\" QoS=\"0\" DataType=\"Int\" Mnemonic=\"\"/>"
        "</MQTT_Subscribe><MQTT_Options><Option_Allow_CR_LF>N</Option_Allow_CR_LF></MQTT_Options></MQTT_Set_Topic>");
    EXPECT_EQ(Client(), std::string(R"J({"clients":[{"client_settings":{"broker_address":"","client_id":"","username":"","password":"","keepalive_seconds":30,"clean_session":false,"will":{"topic_name":"test","payload":"test payload","retained":false,"qos":0},"tls":{"server_certificate":"","client_certificate":"","client_key":"","client_key_password":""}},"publish_rules":[)J"
        R"J({"topic":"plant\/temp","retained":true,"qos":1,"data_type":2,"size":8,"position":10,"template_string":"{\"t\":$VALUE$}\\)J" "\x7F" R"J(\u00FC\uD83D\uDE00","send_on_change":true,"send_on_command":false,"send_on_timer":500},)J"
        R"J({"topic":"bare","retained":false,"qos":0,"data_type":0,"size":4,"position":0,"template_string":"$VALUE$","send_on_change":false,"send_on_command":false,"send_on_timer":0},)J"
        R"J({"topic":"s","retained":false,"qos":2,"data_type":1,"size":2,"position":0,"template_string":"","send_on_change":false,"send_on_command":true,"send_on_timer":0}],)J"
        R"J("subscribe_rules":[{"topic":"set\/x","qos":1,"data_type":6,"size":16,"position":4,"template_string":"\uD83D\uDE00 \"$VALUE$\""},)J"
        R"J({"topic":"set\/y","qos":0,"data_type":0,"size":4,"position":0,"template_string":"$VALUE$"}]}]})J"
        "\r\n"));
}

// Each case has one structural fault in either the broker or the bridges file, and both kinds must
// report the same broker error.
TEST_F(MqttDocs, UnreadableBrokerOrBridgesFileFailsWithTheBrokerBox)
{
    // A valid file without bridges, so that in the broker cases the failure can come only from the
    // broker file.
    const QByteArray good_bridges = R"X(<MQTT_Bridges_Topics><MQTT_Bridges/></MQTT_Bridges_Topics>)X";
    struct Case { const char* what; QByteArray broker; QByteArray bridges; };
    // The order of the members is label, broker text, bridges text. An empty broker text means
    // that no broker file is written. Since a missing file is accepted, the bridges cases then
    // fail for the bridges file alone.
    const Case cases[] = {
        {"broker root missing", "<Other><MQTT_Users/></Other>", good_bridges},
        {"MQTT_Users missing", "<MQTT_Users_Topics/>", good_bridges},
        {"anonymous MQTT_Topics missing", "<MQTT_Users_Topics><MQTT_Users><MQTT_User/></MQTT_Users></MQTT_Users_Topics>", good_bridges},
        {"topic AccessType missing",
         "<MQTT_Users_Topics><MQTT_Users><MQTT_User><MQTT_Topics><MQTT_Topic Enable=\"TRUE\" Topic=\"t\"/>"
         "</MQTT_Topics></MQTT_User></MQTT_Users></MQTT_Users_Topics>", good_bridges},
        {"enabled user without Password",
         "<MQTT_Users_Topics><MQTT_Users><MQTT_User><MQTT_Topics/></MQTT_User>"
         "<MQTT_User Enable=\"TRUE\" UserName=\"u\"><MQTT_Topics/></MQTT_User></MQTT_Users></MQTT_Users_Topics>", good_bridges},
        {"broker not well-formed", "<MQTT_Users_Topics><MQTT_Users>", good_bridges},
        {"bridges root missing", "", "<MQTT_Bridges/>"},
        {"bridge without EnTLS", "",
         "<MQTT_Bridges_Topics><MQTT_Bridges><MQTT_Bridge Address=\"a\" Port=\"1\" Version=\"v\" CleanSession=\"\" "
         "KeepAlive=\"1\" Retain=\"\" Unsecure=\"\" RemoteIDClient=\"\" User=\"\" Password=\"\" CACert=\"\" "
         "ClientCert=\"\" PrivateKey=\"\"><MQTT_Topics/></MQTT_Bridge></MQTT_Bridges></MQTT_Bridges_Topics>"},
        {"bridges not well-formed", "", "<MQTT_Bridges_Topics"},
    };
    for (const Case& c : cases) {
        // Removes the broker file left by the previous case, which would otherwise fail the
        // bridges cases for the wrong reason. The result is ignored because the file may not
        // exist.
        QFile::remove(files.broker);
        if (!c.broker.isEmpty()) Put(files.broker, c.broker);
        Put(files.bridges, c.bridges);
        QString error;
        EXPECT_EQ(Broker(&error), "FAILED") << c.what;
        // The exact comparison also shows that a structural fault adds no second line to the
        // message.
        EXPECT_EQ(error, kMqtt_Broker_Error) << c.what;
    }
}

// Shows which parts of the topics file are required: both sections, Topic, Retained and QoS in a
// publish row, and QoS in a subscribe row. The other row attributes have defaults, as the rule
// test above shows.
TEST_F(MqttDocs, UnreadableTopicsFileFailsWithTheClientBox)
{
    struct Case { const char* what; QByteArray xml; };
    const Case cases[] = {
        {"subscribe section missing", "<MQTT_Set_Topic><MQTT_Publish/></MQTT_Set_Topic>"},
        {"publish row without Retained",
         "<MQTT_Set_Topic><MQTT_Publish><row Topic=\"t\" QoS=\"0\"/></MQTT_Publish><MQTT_Subscribe/></MQTT_Set_Topic>"},
        {"subscribe row without QoS",
         "<MQTT_Set_Topic><MQTT_Publish/><MQTT_Subscribe><row Topic=\"t\"/></MQTT_Subscribe></MQTT_Set_Topic>"},
        {"publish row without Topic",
         "<MQTT_Set_Topic><MQTT_Publish><row Retained=\"N\" QoS=\"0\"/></MQTT_Publish><MQTT_Subscribe/></MQTT_Set_Topic>"},
        {"not well-formed", "<MQTT_Set_Topic><MQTT_Publish>"},
    };
    for (const Case& c : cases) {
        Put(files.topics, c.xml);
        QString error;
        EXPECT_EQ(Client(&error), "FAILED") << c.what;
        EXPECT_EQ(error, kMqtt_Client_Error) << c.what;
    }
}

// A number must be readable as a whole; neither a leading part nor a default is used in its place.
TEST_F(MqttDocs, NumberFieldThatIsNoNumberFailsNamingTheField)
{
    // Reading only the leading digits would give port 18. The expected error instead quotes the
    // text as it stands in the file.
    Put(pargen_path, "<ParGen><MQTT_Broker_Port>18a3</MQTT_Broker_Port></ParGen>");
    QString error;
    EXPECT_EQ(Broker(&error), "FAILED");
    EXPECT_EQ(error, kMqtt_Broker_Error + "\nMQTT_Broker_Port is not a number: \"18a3\"");

    // Dimension is present but empty, which is an error, while a missing Dimension gives 4. The
    // message counts rows from 1 and names the section, so the first publish row is "row 1".
    Put(files.topics, "<MQTT_Set_Topic><MQTT_Publish>"
                      "<row Topic=\"t\" Retained=\"N\" QoS=\"0\" Dimension=\"\" Mnemonic=\"\"/>"
                      "</MQTT_Publish><MQTT_Subscribe/></MQTT_Set_Topic>");
    EXPECT_EQ(Client(&error), "FAILED");
    EXPECT_EQ(error, kMqtt_Client_Error + "\nMQTT_Publish row 1: Dimension is not a number: \"\"");
}

// Runs the whole build and checks, by the files left in the bin folder, at which step it stopped.
TEST(MqttBuild, FailedDocumentStopsTheBuildAfterNetworkJson)
{
    struct Case { const char* what; bool broker_bad; const char* box; std::vector<const char*> written; };
    // network.json is already written when the broker document fails. With a faulty topics file
    // the broker document is there as well, so the order is network, broker, client.
    const Case cases[] = {
        {"broker root missing", true, "Error in MQTT Broker JSon", {"network.json"}},
        {"topics section missing", false, "Error in MQTT Client JSon", {"mqttBroker.json", "network.json"}},
    };
    for (const Case& c : cases) {
        // New recorders and a new project for each case, so files and messages of the first cannot
        // show up in the second.
        Scoped_Recorders rec;
        test::Temp_Project p(9);
        if (c.broker_bad)
            ASSERT_TRUE(test::Write_All(p.state.MQTTBroker_Path, "<MQTT_Users><MQTT_User/></MQTT_Users>"));
        else
            ASSERT_TRUE(test::Write_All(p.state.MQTT_Set_Topic_Path, "<MQTT_Set_Topic><MQTT_Publish/></MQTT_Set_Topic>"));
        QString failure;
        EXPECT_FALSE(BuildDeviceFiles(p.state, &failure)) << c.what;
        // The build hands the reason back through its parameter and shows no message itself;
        // showing it is left to the caller.
        EXPECT_TRUE(rec.messages.shown.empty()) << c.what;
        EXPECT_EQ(failure, c.box);
        QStringList expected;
        for (const char* name : c.written) expected << name;
        // entryList sorts by name, so the expected names must be listed alphabetically and not in
        // the order of writing.
        EXPECT_EQ(QDir(p.Bin("")).entryList(QDir::Files, QDir::Name), expected) << c.what;
    }
}

// A certificate setting is looked up in the Certificates folder only if it is a plain file name. A
// setting with a path is not followed, and its own text goes into the document.
TEST(MqttBuild, CertificatesComeFromTheProjectFolderByBareNameOnly)
{
    Scoped_Recorders rec;
    test::Temp_Project p(9);
    // The key setting has a folder part. The project gets a secret.key both where that path would
    // lead and under the bare name in Certificates, so reading either one would put SECRET into
    // the JSON and fail the search below.
    p.Write_ParGen({{"MQTT_Broker_Client_Certificate", "srv.pem"}, {"MQTT_Broker_Client_Key", "../secret.key"}});
    ASSERT_TRUE(test::Write_All(p.Path("Certificates/srv.pem"), "A\r\nB\r\n"));
    ASSERT_TRUE(test::Write_All(p.Path("secret.key"), "SECRET"));
    ASSERT_TRUE(test::Write_All(p.Path("Certificates/secret.key"), "SECRET"));
    ASSERT_TRUE(BuildDeviceFiles(p.state));
    const std::string json = p.Bin_Bytes("mqttBroker.json").toStdString();
    // The certificate's CR LF line ends become a backslash and an n, and the JSON writer doubles
    // the backslash. The key field holds the setting itself, with its slash escaped.
    EXPECT_NE(json.find(R"J("cert_file":"A\\nB\\n","key_file":"..\/secret.key",)J"), std::string::npos) << json;
    // Qt keeps permissions as hex digits for owner, user, group and other. The mask drops the
    // owner digit, and 0x0600 means that the user may read and write while group and others get
    // nothing.
    EXPECT_EQ(int(QFileInfo(p.Bin("mqttBroker.json")).permissions() & 0x0777), 0x0600);
}
