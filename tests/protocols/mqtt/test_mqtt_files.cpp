/*
 * Checks how MQTT broker users, topic tables and bridges travel between their XML files and the
 * lists the rules code works on. Each test builds its own project fixture before using any path,
 * because the files it writes by name are the same ones the State() paths must lead to. The first
 * three tests write XML, load it, save the loaded lists and compare the output with a fixed text.
 * Loading and saving normalise flags, drop some rows and blank some file names, so the expected
 * text differs from the input. The last two cover refusals: malformed files and tables one row too
 * long, with the error text each must give.
 */
#include "protocols/mqtt/rules/Bridges.h"
#include "protocols/mqtt/rules/BrokerUsers.h"
#include "protocols/mqtt/rules/TopicRows.h"
#include "tests/protocols/mqtt/MqttFixture.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace tess;

namespace {

// Each flag spelling here has a purpose: "True" must count as set, while " TRUE" with a leading
// blank and "yes" must not. The first user is disabled and named, which the loader must override
// because position 0 belongs to the anonymous user. The mnemonic " night " shows that text
// attributes keep their blanks, unlike what a trimming reader would give.
const char kBroker[] =
    "<MQTT_Users_Topics>\n"
    "  <MQTT_Users>\n"
    "    <MQTT_User Enable=\"FALSE\" UserName=\"ghost\" Password=\"x\" Mnemonic=\"m\">\n"
    "      <MQTT_Topics>\n"
    "        <MQTT_Topic Enable=\"true\" Topic=\"pub/#\" AccessType=\"Read\" Mnemonic=\"\" />\n"
    "      </MQTT_Topics>\n"
    "    </MQTT_User>\n"
    "    <MQTT_User Enable=\"True\" UserName=\"bob\" Password=\"p&amp;w\" Mnemonic=\" night \">\n"
    "      <MQTT_Topics>\n"
    "        <MQTT_Topic Enable=\"FALSE\" Topic=\"a/$x\" AccessType=\"ReadWrite\" Mnemonic=\"q\" />\n"
    "        <MQTT_Topic Enable=\" TRUE\" Topic=\"b\" AccessType=\"Deny\" Mnemonic=\"\" />\n"
    "      </MQTT_Topics>\n"
    "    </MQTT_User>\n"
    "    <MQTT_User Enable=\"yes\" UserName=\"eve\" Password=\"e\" Mnemonic=\"\">\n"
    "      <MQTT_Topics />\n"
    "    </MQTT_User>\n"
    "  </MQTT_Users>\n"
    "</MQTT_Users_Topics>\n"
    "<!--SW_VERSION = 1.000-->\n";

// What OK writes back: the anonymous user emptied, flags as TRUE/FALSE.
const char kBroker_Saved[] =
    "<MQTT_Users_Topics>\n"
    "  <MQTT_Users>\n"
    "    <MQTT_User Enable=\"TRUE\" UserName=\"\" Password=\"\" Mnemonic=\"\">\n"
    "      <MQTT_Topics>\n"
    "        <MQTT_Topic Enable=\"TRUE\" Topic=\"pub/#\" AccessType=\"Read\" Mnemonic=\"\" />\n"
    "      </MQTT_Topics>\n"
    "    </MQTT_User>\n"
    "    <MQTT_User Enable=\"TRUE\" UserName=\"bob\" Password=\"p&amp;w\" Mnemonic=\" night \">\n"
    "      <MQTT_Topics>\n"
    "        <MQTT_Topic Enable=\"FALSE\" Topic=\"a/$x\" AccessType=\"ReadWrite\" Mnemonic=\"q\" />\n"
    "        <MQTT_Topic Enable=\"FALSE\" Topic=\"b\" AccessType=\"Deny\" Mnemonic=\"\" />\n"
    "      </MQTT_Topics>\n"
    "    </MQTT_User>\n"
    "    <MQTT_User Enable=\"FALSE\" UserName=\"eve\" Password=\"e\" Mnemonic=\"\">\n"
    "      <MQTT_Topics />\n"
    "    </MQTT_User>\n"
    "  </MQTT_Users>\n"
    "</MQTT_Users_Topics>\n"
    "<!--SW_VERSION = 1.000-->\n";

} // namespace

// Loads twice into the same list, first without a file and then with three users, and saves the
// result. The second load must replace the entry left by the first: three users in the file give a
// size of 3, not 4.
TEST(MqttFiles, BrokerUsersLoadAndSave)
{
    test::Mqtt_Project p;
    const QString path = State().MQTTBroker_Path;
    User_List users;
    QString error;
    // No file: the anonymous user alone.
    ASSERT_TRUE(Load_Broker_Users(path, &users, &error));
    // Fatal on purpose of indexing: users[0] is read next, and an empty list would make that
    // access invalid.
    ASSERT_EQ(users.size(), 1u);
    EXPECT_TRUE(users[0].fEnable);

    ASSERT_TRUE(p.Write("MQTTBroker.xml", kBroker));
    ASSERT_TRUE(Load_Broker_Users(path, &users, &error)) << error.toStdString();
    ASSERT_EQ(users.size(), 3u);
    // The file says Enable="FALSE" UserName="ghost" for this entry, yet it loads as enabled and
    // nameless. Only its topics survive, so code that walks the list can rely on index 0 being the
    // anonymous user.
    EXPECT_TRUE(users[0].fEnable);
    EXPECT_EQ(users[0].fUserName, "");
    ASSERT_EQ(users[0].TopicList.size(), 1u);
    EXPECT_TRUE(users[0].TopicList[0].fEnable);
    // Case is ignored when a flag is read, so "True" counts as set.
    EXPECT_TRUE(users[1].fEnable);
    // The entity is decoded on loading, and the saved text below must hold it escaped again as
    // p&amp;w.
    EXPECT_EQ(users[1].fPassword, "p&w");
    EXPECT_FALSE(users[1].TopicList[1].fEnable);  // " TRUE" is not "TRUE"
    EXPECT_FALSE(users[2].fEnable);

    // The 9 is the device model, as in the other save functions. The users go back exactly as
    // loaded, so differences from the input come from the load and save rules alone.
    ASSERT_TRUE(Save_Broker_Users(path, users, 9, &error)) << error.toStdString();
    // Comparing whole bytes pins indentation, attribute order, the blank before "/>" and the
    // trailing version comment. An added attribute or a changed order therefore needs the expected
    // text changed too.
    EXPECT_EQ(p.Bytes("MQTTBroker.xml").toStdString(), kBroker_Saved);
    // The file holds passwords: readable by its owner only.
    EXPECT_EQ(QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
}

// Follows two tables through one file and then saves the same tables for two models, since the
// model decides which parts of the document are filled.
TEST(MqttFiles, TopicTablesLoadAndSave)
{
    test::Mqtt_Project p;
    const QString path = State().MQTT_Set_Topic_Path;
    ASSERT_TRUE(p.Write("MQTT_Set_Topic.xml",
                        "<MQTT_Set_Topic>\n"
                        "  <MQTT_Publish>\n"
                        "    <row Topic=\"t/1\" Retained=\"Y\" QoS=\"1\" Channel=\"5\" Swap=\"Y\" Mnemonic=\"m\" />\n"
                        "    <row Topic=\"\" Retained=\"N\" QoS=\"0\" Mnemonic=\"gap\" />\n"
                        "    <row Topic=\"t/3\" Retained=\"N\" QoS=\"2\" DataType=\"Float\" Mnemonic=\"\" />\n"
                        "  </MQTT_Publish>\n"
                        "  <MQTT_Subscribe>\n"
                        "    <row Topic=\"s/1\" Retained=\"\" QoS=\"0\" Port=\"502\" Mnemonic=\"s\" />\n"
                        "  </MQTT_Subscribe>\n"
                        "</MQTT_Set_Topic>\n"));
    Topic_Tables t;
    QString error;
    ASSERT_TRUE(Load_Topic_Tables(path, &t, &error)) << error.toStdString();
    ASSERT_EQ(t.publish.size(), 3u);
    // A loaded row has a cell for each of the 18 grid columns, whatever the file holds. Absent
    // attributes become "" or "N" depending on the column, and Channel="5" leaves no trace in the
    // cells. The order matters because cells are addressed by position.
    EXPECT_EQ(t.publish[0], (QStringList{"t/1", "Y", "1", "", "", "", "", "N", "", "", "N", "N", "N", "", "", "N", "N", "m"}));
    ASSERT_EQ(t.subscribe.size(), 1u);
    // The column constants count from 1 like the grid, while the string list counts from 0, hence
    // the subtraction.
    EXPECT_EQ(t.subscribe[0][sub_col::Port - 1], "502");
    EXPECT_FALSE(t.allow_cr_lf);  // no options element

    // Model 24 writes Swap and Swap_Word; the rows after the empty topic are dropped.
    t.allow_cr_lf = true;
    // Three publish rows were loaded, but the second has an empty topic, so only t/1 is written
    // and t/3 is lost with the gap. Setting allow_cr_lf is what brings in the MQTT_Options
    // section; the input had none.
    ASSERT_TRUE(Save_Topic_Tables(path, t, 24, &error));
    EXPECT_EQ(p.Bytes("MQTT_Set_Topic.xml").toStdString(),
              "<MQTT_Set_Topic>\n"
              "  <MQTT_Publish>\n"
              "    <row Topic=\"t/1\" Retained=\"Y\" QoS=\"1\" DataType=\"\" Dimension=\"\" Position=\"\" IPAddress=\"\" "
              "FormatHex=\"N\" InputTemplate=\"\" Template=\"\" OnChange=\"N\" OnCMD=\"N\" OnTimer=\"N\" Time=\"\" Swap=\"N\" "
              "Swap_Word=\"N\" Mnemonic=\"m\" />\n"
              "  </MQTT_Publish>\n"
              "  <MQTT_Subscribe>\n"
              "    <row Topic=\"s/1\" Retained=\"\" QoS=\"0\" DataType=\"\" Dimension=\"\" Position=\"\" IPAddress=\"\" "
              "Port=\"502\" EthType=\"\" InputTemplate=\"\" FormatHex=\"N\" Template=\"\" Swap=\"N\" Swap_Word=\"N\" "
              "Mnemonic=\"s\" />\n"
              "  </MQTT_Subscribe>\n"
              "  <MQTT_Options>\n"
              "    <Option_Allow_CR_LF>Y</Option_Allow_CR_LF>\n"
              "  </MQTT_Options>\n"
              "</MQTT_Set_Topic>\n"
              "<!--SW_VERSION = 1.000-->\n");
    // Model 14 keeps its subscribe section empty.
    ASSERT_TRUE(Save_Topic_Tables(path, t, 14, &error));
    // The table still holds the s/1 row, so the empty element results from the model and not from
    // missing data. indexOf gives -1 when the text is absent.
    EXPECT_NE(p.Bytes("MQTT_Set_Topic.xml").indexOf("  <MQTT_Subscribe />\n"), -1);
}

// Follows bridges from a missing file through a load that cleans values to a save that drops the
// entry without an address.
TEST(MqttFiles, BridgesLoadAndSave)
{
    test::Mqtt_Project p;
    const QString path = State().MQTT_Bridges_Path;
    Bridge_List bridges;
    QString error;
    ASSERT_TRUE(Load_Bridges(path, &bridges, &error));
    ASSERT_EQ(bridges.size(), 1u);
    // Without a file the list still holds one blank bridge, so there is an entry to edit from the
    // start.
    EXPECT_TRUE(bridges[0].fAddress.isEmpty());

    ASSERT_TRUE(p.Write("MQTT_Bridges.xml",
                        "<MQTT_Bridges_Topics><MQTT_Bridges>"
                        "<MQTT_Bridge Address=\"a.example\" Port=\"8883\" Version=\"MQTTV50\" CleanSession=\" true \" "
                        "KeepAlive=\"60\" Retain=\"FALSE\" Unsecure=\"FALSE\" RemoteIDClient=\"gw\" User=\"u\" Password=\"pw\" "
                        "EnTLS=\"TRUE\" CACert=\"ca.pem\" ClientCert=\"../../etc/passwd\" PrivateKey=\"C:\\key.pem\" Mnemonic=\"m\">"
                        "<MQTT_Topics><MQTT_Topic Enable=\"false\" LocalTopic=\"l\" RemoteTopic=\"\" Direction=\"OUT\" QoS=\"QoS2\" "
                        "Mnemonic=\"\"/></MQTT_Topics></MQTT_Bridge>"
                        "<MQTT_Bridge Address=\"\" Port=\"\" Version=\"\" CleanSession=\"\" KeepAlive=\"\" Retain=\"\" Unsecure=\"\" "
                        "RemoteIDClient=\"\" User=\"\" Password=\"\" EnTLS=\"\" CACert=\"\" ClientCert=\"\" PrivateKey=\"\" "
                        "Mnemonic=\"kept out\"><MQTT_Topics/></MQTT_Bridge>"
                        "</MQTT_Bridges></MQTT_Bridges_Topics>"));
    // Loading keeps the bridge with the empty address, giving a size of 2; it is the save that
    // leaves it out, which is why "kept out" does not appear in the expected text.
    ASSERT_TRUE(Load_Bridges(path, &bridges, &error)) << error.toStdString();
    ASSERT_EQ(bridges.size(), 2u);
    // Bridge flags are trimmed before comparison, so " true " is set. The broker users above are
    // stricter: there " TRUE" reads as false.
    EXPECT_TRUE(bridges[0].fCleanSession);
    EXPECT_TRUE(bridges[0].fEnTLS);
    EXPECT_EQ(bridges[0].fCACert, "ca.pem");
    // Only bare file names are kept.
    EXPECT_EQ(bridges[0].fClientCert, "");
    // One rejected value uses forward slashes with "..", the other a drive letter and a backslash,
    // so both path styles must be recognised whatever system the test runs on. A rejected name
    // becomes empty and the load still succeeds.
    EXPECT_EQ(bridges[0].fPrivateKey, "");
    ASSERT_EQ(bridges[0].Topics_List.size(), 1u);
    EXPECT_FALSE(bridges[0].Topics_List[0].fEnable);

    // Saving writes the cleaned values: " true " becomes TRUE, "false" becomes FALSE, and the two
    // blanked file names stay as empty attributes instead of disappearing.
    ASSERT_TRUE(Save_Bridges(path, bridges, 9, &error));
    EXPECT_EQ(p.Bytes("MQTT_Bridges.xml").toStdString(),
              "<MQTT_Bridges_Topics>\n"
              "  <MQTT_Bridges>\n"
              "    <MQTT_Bridge Address=\"a.example\" Port=\"8883\" Version=\"MQTTV50\" CleanSession=\"TRUE\" KeepAlive=\"60\" "
              "Retain=\"FALSE\" Unsecure=\"FALSE\" RemoteIDClient=\"gw\" User=\"u\" Password=\"pw\" EnTLS=\"TRUE\" "
              "CACert=\"ca.pem\" ClientCert=\"\" PrivateKey=\"\" Mnemonic=\"m\">\n"
              "      <MQTT_Topics>\n"
              "        <MQTT_Topic Enable=\"FALSE\" LocalTopic=\"l\" RemoteTopic=\"\" Direction=\"OUT\" QoS=\"QoS2\" Mnemonic=\"\" />\n"
              "      </MQTT_Topics>\n"
              "    </MQTT_Bridge>\n"
              "  </MQTT_Bridges>\n"
              "</MQTT_Bridges_Topics>\n"
              "<!--SW_VERSION = 1.000-->\n");
    // Bridges carry a password as well, so the file follows the same owner-only rule. Masking with
    // the group and other read bits must leave nothing, while the owner's bits are not looked at.
    EXPECT_EQ(QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
}

// Feeds each loader documents that break at a different depth: the XML itself, the root, a
// section, a child element, an attribute. An attribute that is present but empty is accepted
// elsewhere in these tests; here it is absent, which is an error.
TEST(MqttFiles, UnreadableFilesNameTheFileAndTheReason)
{
    // The file name also selects the loader. The first case uses the file name as its reason, so
    // the XML parser's own wording is not pinned.
    struct Case { const char* file; const char* text; const char* reason; };
    const Case cases[] = {
        {"MQTTBroker.xml", "not xml <", "MQTTBroker.xml"},
        {"MQTTBroker.xml", "<Other/>", "root element MQTT_Users_Topics is missing"},
        {"MQTTBroker.xml", "<MQTT_Users_Topics/>", "section MQTT_Users is missing"},
        {"MQTTBroker.xml", "<MQTT_Users_Topics><MQTT_Users><MQTT_User Enable=\"TRUE\" UserName=\"\" Password=\"\" Mnemonic=\"\"/>"
                           "</MQTT_Users></MQTT_Users_Topics>", "element MQTT_Topics is missing"},
        {"MQTTBroker.xml", "<MQTT_Users_Topics><MQTT_Users><MQTT_User Enable=\"TRUE\" UserName=\"\" Mnemonic=\"\"><MQTT_Topics/>"
                           "</MQTT_User></MQTT_Users></MQTT_Users_Topics>", "attribute \"Password\" is missing"},
        {"MQTT_Set_Topic.xml", "<MQTT_Set_Topic><MQTT_Publish/></MQTT_Set_Topic>", "section MQTT_Subscribe is missing"},
        {"MQTT_Set_Topic.xml", "<MQTT_Set_Topic><MQTT_Publish><row Topic=\"t\" QoS=\"0\" Mnemonic=\"\"/></MQTT_Publish>"
                               "<MQTT_Subscribe/></MQTT_Set_Topic>", "attribute \"Retained\" is missing"},
        {"MQTT_Bridges.xml", "<MQTT_Bridges_Topics><MQTT_Bridges><MQTT_Bridge Address=\"a\"><MQTT_Topics/></MQTT_Bridge>"
                             "</MQTT_Bridges></MQTT_Bridges_Topics>", "attribute \"Port\" is missing"},
    };
    for (const Case& c : cases) {
        // A fresh project for each case keeps a file written by one from being read by the next.
        test::Mqtt_Project p;
        ASSERT_TRUE(p.Write(c.file, c.text));
        const QString path = p.Path(c.file);
        QString error;
        // Starts as true so that the check below fails unless a loader really ran and returned
        // false.
        bool ok = true;
        if (QString(c.file) == "MQTTBroker.xml") {
            User_List u;
            ok = Load_Broker_Users(path, &u, &error);
            // Even a refused file leaves exactly one user in the list, the same size as when there
            // is no file.
            EXPECT_EQ(u.size(), 1u);
        } else if (QString(c.file) == "MQTT_Set_Topic.xml") {
            Topic_Tables t;
            ok = Load_Topic_Tables(path, &t, &error);
        } else {
            Bridge_List b;
            ok = Load_Bridges(path, &b, &error);
        }
        EXPECT_FALSE(ok) << c.text;
        EXPECT_TRUE(error.contains(c.file)) << error.toStdString();
        EXPECT_TRUE(error.contains(c.reason)) << error.toStdString();
    }
}

// Checks the row limits by going one past them, and that the message gives both the count found
// and the count allowed.
TEST(MqttFiles, MoreRowsThanTheTablesAreRefused)
{
    test::Mqtt_Project p;
    QByteArray pub;
    // The <= makes one row too many: with a limit of 1024 the loop writes 1025 rows.
    for (int i = 0; i <= kTopic_Rows; ++i) pub += "<row Topic=\"t\" Retained=\"N\" QoS=\"0\" Mnemonic=\"\"/>";
    ASSERT_TRUE(p.Write("MQTT_Set_Topic.xml", "<MQTT_Set_Topic><MQTT_Publish>" + pub + "</MQTT_Publish><MQTT_Subscribe/></MQTT_Set_Topic>"));
    Topic_Tables t;
    QString error;
    EXPECT_FALSE(Load_Topic_Tables(State().MQTT_Set_Topic_Path, &t, &error));
    EXPECT_EQ(error, "MQTT_Set_Topic.xml: MQTT_Publish holds 1025 rows, the table only 1024");

    QByteArray topics;
    // Again one over: 513 topics for a single user against a limit of 512. The limit applies to
    // the topics of a user, not to the number of users.
    for (int i = 0; i <= kUser_Topic_Rows; ++i) topics += "<MQTT_Topic Enable=\"TRUE\" Topic=\"t\" AccessType=\"Read\" Mnemonic=\"\"/>";
    ASSERT_TRUE(p.Write("MQTTBroker.xml", "<MQTT_Users_Topics><MQTT_Users><MQTT_User Enable=\"TRUE\" UserName=\"\" Password=\"\" "
                                          "Mnemonic=\"\"><MQTT_Topics>" + topics +
                                              "</MQTT_Topics></MQTT_User></MQTT_Users></MQTT_Users_Topics>"));
    User_List users;
    EXPECT_FALSE(Load_Broker_Users(State().MQTTBroker_Path, &users, &error));
    // Only the start and the end of the message are checked, so the wording that locates the user
    // in between may change freely.
    EXPECT_TRUE(error.endsWith("holds 513 rows, the table only 512")) << error.toStdString();
    EXPECT_TRUE(error.startsWith("MQTTBroker.xml")) << error.toStdString();
}
