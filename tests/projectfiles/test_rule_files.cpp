/*
 * Checks reading and writing of the XML rule files against fixed texts in temporary folders. A
 * File_Spec describes one kind of file: its sections, attributes and defaults. Read_Rule_File
 * turns a text into a Rule_File by that spec, and Write_Rule_File turns it back into text for a
 * given model number. Tables of cases hold functions that return a spec, so one loop covers
 * several kinds of file. Rows are reached by section index, cells by the position that Index_Of
 * gives for an attribute name. The tests share no state, as each one makes its own folder and its
 * own Rule_File objects.
 */
#include "projectfiles/RuleFiles.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tess;

namespace {

// One text that must survive a read and a write unchanged. The same kind of file may occur more
// than once with different models, as MQTT_Set_Topic_File does with 9 and 24.
struct Round_Trip_Case {
    // A function and not a File_Spec, called only when the case runs, so the static table does not
    // depend on the specs being built before it.
    const File_Spec& (*spec)();
    // Used for writing only; the read takes no model. It decides which attributes appear: with 24
    // the publish rows carry Swap and Swap_Word between Time and Mnemonic, with 9 they do not.
    int model;
    // Both the input and the expected output, so it must be in the writer's exact form: two blanks
    // per level, a blank before "/>", "<" escaped but ">" left as it is, and the version comment
    // with its line end after the root.
    const char* text;
};

// Each fixture holds every attribute of its file, disabled rows and texts with blanks and markup characters.
const Round_Trip_Case kRound_Trips[] = {
    {MQTT_Broker_File, 9,
     "<MQTT_Users_Topics>\n"
     "  <MQTT_Users>\n"
     "    <MQTT_User Enable=\"TRUE\" UserName=\"\" Password=\"\" Mnemonic=\"\">\n"
     "      <MQTT_Topics>\n"
     "        <MQTT_Topic Enable=\"TRUE\" Topic=\"plant/#\" AccessType=\"Read\" Mnemonic=\"all\" />\n"
     "      </MQTT_Topics>\n"
     "    </MQTT_User>\n"
     "    <MQTT_User Enable=\"FALSE\" UserName=\"bob\" Password=\"p&amp;w &lt;x>\" Mnemonic=\" night shift \">\n"
     "      <MQTT_Topics />\n"
     "    </MQTT_User>\n"
     "    <MQTT_User Enable=\"TRUE\" UserName=\"eve\" Password=\"s3\" Mnemonic=\"\">\n"
     "      <MQTT_Topics>\n"
     "        <MQTT_Topic Enable=\"FALSE\" Topic=\" a/$VALUE \" AccessType=\"ReadWrite\" Mnemonic=\"m\" />\n"
     "        <MQTT_Topic Enable=\"TRUE\" Topic=\"b\" AccessType=\"Deny\" Mnemonic=\"&quot;q&quot;\" />\n"
     "      </MQTT_Topics>\n"
     "    </MQTT_User>\n"
     "  </MQTT_Users>\n"
     "</MQTT_Users_Topics>\n"
     "<!--SW_VERSION = 1.000-->\n"},
    {MQTT_Set_Topic_File, 9,
     "<MQTT_Set_Topic>\n"
     "  <MQTT_Publish>\n"
     "    <row Topic=\"t/1\" Retained=\"Y\" QoS=\"1\" DataType=\"Float\" Dimension=\"4\" Position=\"10\" "
     "IPAddress=\"1.2.3.4\" FormatHex=\"N\" InputTemplate=\"\" Template=\"{&quot;v&quot;:$VALUE$}\" OnChange=\"Y\" "
     "OnCMD=\"N\" OnTimer=\"Y\" Time=\"500\" Mnemonic=\" pub \" />\n"
     "    <row Topic=\" t/2\" Retained=\"\" QoS=\"0\" DataType=\"\" Dimension=\"\" Position=\"\" IPAddress=\"\" "
     "FormatHex=\"N\" InputTemplate=\"\" Template=\"\" OnChange=\"N\" OnCMD=\"N\" OnTimer=\"N\" Time=\"\" Mnemonic=\"\" />\n"
     "  </MQTT_Publish>\n"
     "  <MQTT_Subscribe>\n"
     "    <row Topic=\"s/1\" Retained=\"\" QoS=\"2\" DataType=\"Int\" Dimension=\"2\" Position=\"0\" IPAddress=\"\" "
     "Port=\"502\" EthType=\"TCP\" InputTemplate=\"\" FormatHex=\"N\" Template=\"$VALUE$\" Mnemonic=\"sub\" />\n"
     "  </MQTT_Subscribe>\n"
     "  <MQTT_Options>\n"
     "    <Option_Allow_CR_LF>Y</Option_Allow_CR_LF>\n"
     "  </MQTT_Options>\n"
     "</MQTT_Set_Topic>\n"
     "<!--SW_VERSION = 1.000-->\n"},
    {MQTT_Set_Topic_File, 24,
     "<MQTT_Set_Topic>\n"
     "  <MQTT_Publish>\n"
     "    <row Topic=\"t\" Retained=\"N\" QoS=\"0\" DataType=\"Int\" Dimension=\"2\" Position=\"0\" IPAddress=\"\" "
     "FormatHex=\"N\" InputTemplate=\"\" Template=\"\" OnChange=\"N\" OnCMD=\"N\" OnTimer=\"N\" Time=\"\" Swap=\"N\" "
     "Swap_Word=\"N\" Mnemonic=\"\" />\n"
     "  </MQTT_Publish>\n"
     "  <MQTT_Subscribe>\n"
     "    <row Topic=\"s\" Retained=\"\" QoS=\"0\" DataType=\"Int\" Dimension=\"2\" Position=\"0\" IPAddress=\"\" "
     "Port=\"\" EthType=\"\" InputTemplate=\"\" FormatHex=\"N\" Template=\"\" Swap=\"N\" Swap_Word=\"N\" Mnemonic=\"\" />\n"
     "  </MQTT_Subscribe>\n"
     "  <MQTT_Options>\n"
     "    <Option_Allow_CR_LF>N</Option_Allow_CR_LF>\n"
     "  </MQTT_Options>\n"
     "</MQTT_Set_Topic>\n"
     "<!--SW_VERSION = 1.000-->\n"},
    {MQTT_Bridges_File, 9,
     "<MQTT_Bridges_Topics>\n"
     "  <MQTT_Bridges>\n"
     "    <MQTT_Bridge Address=\"broker.example\" Port=\"8883\" Version=\"MQTTV311\" CleanSession=\"TRUE\" "
     "KeepAlive=\"60\" Retain=\"FALSE\" Unsecure=\"FALSE\" RemoteIDClient=\"gw1\" User=\"u\" Password=\" pw \" "
     "EnTLS=\"TRUE\" CACert=\"ca.pem\" ClientCert=\"c.pem\" PrivateKey=\"k.pem\" Mnemonic=\"main\">\n"
     "      <MQTT_Topics>\n"
     "        <MQTT_Topic Enable=\"TRUE\" LocalTopic=\"l/#\" RemoteTopic=\"r/\" Direction=\"BOTH\" QoS=\"QoS1\" "
     "Mnemonic=\"\" />\n"
     "        <MQTT_Topic Enable=\"FALSE\" LocalTopic=\"x\" RemoteTopic=\"\" Direction=\"IN\" QoS=\"QoS0\" Mnemonic=\"off\" />\n"
     "      </MQTT_Topics>\n"
     "    </MQTT_Bridge>\n"
     "  </MQTT_Bridges>\n"
     "</MQTT_Bridges_Topics>\n"
     "<!--SW_VERSION = 1.000-->\n"},
    {Modbus_Master_File, 103,
     "<PROFINET_Master_to_Modbus_TCP_Master>\n"
     "  <Modbus_Read>\n"
     "    <row Enable=\"Y\" IP_Address=\"192.168.1.5\" Port=\"502\" Slave_ID=\"1\" Type=\"Holding Register\" "
     "Address=\"100\" NPoint=\"2\" PollTime=\"1000\" MaxError=\"0\" Position=\"0\" Bit=\"0\" Swap=\"N\" SwapWord=\"Y\" "
     "Index_Topic=\"-1\" Mnemonic=\"r1\" />\n"
     "    <row Enable=\"N\" IP_Address=\" bad ip\" Port=\"x\" Slave_ID=\"\" Type=\"\" Address=\"\" NPoint=\"\" "
     "PollTime=\"\" MaxError=\"\" Position=\"\" Bit=\"\" Swap=\"\" SwapWord=\"\" Index_Topic=\"-1\" Mnemonic=\"\" />\n"
     "  </Modbus_Read>\n"
     "  <Modbus_Write>\n"
     "    <row Enable=\"Y\" IP_Address=\"10.0.0.1\" Port=\"502\" Slave_ID=\"247\" Type=\"Coil Status\" Address=\"0\" "
     "NPoint=\"8\" PollTime=\"0\" OnChange=\"Y\" OnCMD=\"N\" MaxError=\"3\" Position=\"1499\" Bit=\"7\" Swap=\"N\" "
     "SwapWord=\"N\" Mnemonic=\"w &amp; w\" />\n"
     "  </Modbus_Write>\n"
     "</PROFINET_Master_to_Modbus_TCP_Master>\n"
     "<!--SW_VERSION = 1.000-->\n"},
    {HTTP_REST_File, 103,
     "<HTTP_REST_Server>\n"
     "  <row Enable=\"Y\" Endpoint=\"/api/values\" Method=\"GET\" Template=\"{&quot;a&quot;:$VALUE$}\" Mnemonic=\"one\" />\n"
     "  <row Enable=\"N\" Endpoint=\" /a b\" Method=\"\" Template=\"\" Mnemonic=\"\" />\n"
     "</HTTP_REST_Server>\n"
     "<!--SW_VERSION = 1.000-->\n"},
    {BACnet_Slave_File, 9,
     "<BACnet_to_Modbus>\n"
     "  <BACnet_in_Read>\n"
     "    <row Data_Type=\"Analog Input\" Eng_Unit=\"62\" Position=\"0\" Bit=\"0\" Length=\"4\" Swap=\"N\" "
     "SwapWord=\"Y\" Mnemonic=\"Temp &lt;1>\" />\n"
     "    <row Data_Type=\"Binary Input\" Eng_Unit=\"95\" Position=\"4\" Bit=\"\" Length=\"\" Swap=\"\" SwapWord=\"\" "
     "Mnemonic=\" \" />\n"
     "  </BACnet_in_Read>\n"
     "  <BACnet_in_Write>\n"
     "    <row Data_Type=\"Analog Out\" Eng_Unit=\"0\" Position=\"1496\" Bit=\"0\" Length=\"4\" Swap=\"Y\" SwapWord=\"N\" "
     "Mnemonic=\"out\" />\n"
     "  </BACnet_in_Write>\n"
     "</BACnet_to_Modbus>\n"
     "<!--SW_VERSION = 1.000-->\n"},
};

} // namespace

// Each text is stored, read, written under another name and compared byte by byte. A lost
// attribute, a trimmed blank, a changed order or a different escape all show up as a difference.
TEST(RuleFiles, ReadThenWriteGivesTheSameBytes)
{
    QTemporaryDir dir;
    for (const Round_Trip_Case& c : kRound_Trips) {
        const File_Spec& spec = c.spec();
        // The model belongs in the trace because two cases share the file name MQTT_Set_Topic_File
        // gives them.
        SCOPED_TRACE(std::string(spec.File_Name) + " model " + std::to_string(c.model));
        // The prefix keeps input and output apart. With one name, a write that did nothing would
        // leave the input in place and the comparison would still hold.
        const QString in = dir.filePath(QStringLiteral("in_") + QLatin1String(spec.File_Name));
        const QString out = dir.filePath(QLatin1String(spec.File_Name));
        ASSERT_TRUE(test::Write_All(in, c.text));
        Rule_File file;
        QString error;
        // Starts as false, so the expectation below holds only if the read sets it.
        bool exists = false;
        ASSERT_TRUE(Read_Rule_File(spec, in, &file, &error, &exists)) << error.toStdString();
        EXPECT_TRUE(exists);
        ASSERT_TRUE(Write_Rule_File(file, out, c.model, &error)) << error.toStdString();
        EXPECT_EQ(test::Read_All(out).toStdString(), std::string(c.text));
        // Files with passwords are readable by the owner only.
        const auto others = QFileDevice::ReadGroup | QFileDevice::ReadOther;
        // For an owner-only spec neither read bit may be set. For the other specs at least one
        // must be set, so the process umask has to leave group or others the right to read.
        EXPECT_EQ(bool(QFile::permissions(out) & others), !spec.Owner_Only);
    }
}

// Checks the wording of read errors. A message starts with the file name, then gives the way down
// to the fault, with rows counted from 1 in each section, then the item that was not found. A
// topic inside a bridge gives "MQTT_Bridges row 1, MQTT_Topics row 1".
TEST(RuleFiles, UnreadableFilesNameTheFileAndWhatIsMissing)
{
    struct Case {
        const File_Spec& (*spec)();
        const char* text;
        const char* reason;  // "" : only the file name is checked
    };
    // Whether the root name counts depends on the spec: the BACnet text with root X gets as far as
    // its second row, while the broker text with root Other is refused at once. In that BACnet
    // text the rows also lack Swap and SwapWord, which is no error because these are optional;
    // only Position in row 2 is reported.
    const Case cases[] = {
        {BACnet_Slave_File, "<BACnet_to_Modbus><BACnet_in_Read>", ""},
        {BACnet_Slave_File, "<BACnet_to_Modbus><BACnet_in_Read/></BACnet_to_Modbus>",
         "BACnet_Slave.xml: section BACnet_in_Write is missing"},
        {BACnet_Slave_File,
         "<X><BACnet_in_Read><row Data_Type=\"Analog Input\" Eng_Unit=\"1\" Position=\"0\" Bit=\"0\" Length=\"4\" "
         "Mnemonic=\"\"/><row Data_Type=\"Analog Input\" Eng_Unit=\"1\" Bit=\"0\" Length=\"4\" Mnemonic=\"\"/>"
         "</BACnet_in_Read><BACnet_in_Write/></X>",
         "BACnet_Slave.xml, BACnet_in_Read row 2: attribute \"Position\" is missing"},
        {MQTT_Broker_File, "<Other><MQTT_Users/></Other>", "MQTTBroker.xml: root element MQTT_Users_Topics is missing"},
        {MQTT_Broker_File, "<MQTT_Users_Topics/>", "MQTTBroker.xml: section MQTT_Users is missing"},
        {MQTT_Broker_File,
         "<MQTT_Users_Topics><MQTT_Users><MQTT_User Enable=\"TRUE\" UserName=\"\" Password=\"\" Mnemonic=\"\"/>"
         "</MQTT_Users></MQTT_Users_Topics>",
         "MQTTBroker.xml, MQTT_Users row 1: element MQTT_Topics is missing"},
        {MQTT_Bridges_File,
         "<MQTT_Bridges_Topics><MQTT_Bridges><MQTT_Bridge Address=\"a\" Port=\"1\" Version=\"MQTTV31\" "
         "CleanSession=\"TRUE\" KeepAlive=\"1\" Retain=\"TRUE\" Unsecure=\"TRUE\" RemoteIDClient=\"c\" User=\"\" "
         "Password=\"\" EnTLS=\"FALSE\" CACert=\"\" ClientCert=\"\" PrivateKey=\"\" Mnemonic=\"\"><MQTT_Topics>"
         "<MQTT_Topic Enable=\"TRUE\" LocalTopic=\"l\" RemoteTopic=\"r\" Direction=\"IN\" Mnemonic=\"\"/>"
         "</MQTT_Topics></MQTT_Bridge></MQTT_Bridges></MQTT_Bridges_Topics>",
         "MQTT_Bridges.xml, MQTT_Bridges row 1, MQTT_Topics row 1: attribute \"QoS\" is missing"},
        {HTTP_REST_File, "<HTTP_REST_Server><row Enable=\"Y\" Endpoint=\"/a\" Method=\"GET\" Mnemonic=\"\"/></HTTP_REST_Server>",
         "HTTP_REST_Server.xml, row 1: attribute \"Template\" is missing"},
        {MQTT_Set_Topic_File, "<!-- only a comment -->", ""},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        // Several cases share a file name, so the text itself identifies the failing one.
        SCOPED_TRACE(c.text);
        const File_Spec& spec = c.spec();
        // Cases of one kind use the same path, so each write has to replace the text of the case
        // before.
        const QString path = dir.filePath(QLatin1String(spec.File_Name));
        ASSERT_TRUE(test::Write_All(path, c.text));
        Rule_File file;
        QString error;
        EXPECT_FALSE(Read_Rule_File(spec, path, &file, &error));
        // An empty reason is used for the unclosed XML and for the document that holds only a
        // comment; their exact wording is left open.
        if (*c.reason) {
            EXPECT_EQ(error.toStdString(), c.reason);
        }
        EXPECT_TRUE(error.contains(QLatin1String(spec.File_Name))) << error.toStdString();
        // Nothing half-read is handed out.
        for (const auto& rows : file.Sections) EXPECT_TRUE(rows.empty());
    }
}

// One path and one Rule_File serve all the reads here, so a successful read must also replace what
// the read before it left behind.
TEST(RuleFiles, MissingOptionalAttributesGetTheirDefaults)
{
    QTemporaryDir dir;
    // The name is none of the specs' own file names: the spec passed to the read decides how the
    // text is understood, not the name on disk.
    const QString path = dir.filePath("f.xml");
    Rule_File file;
    QString error;
    // Starts as true, the opposite of the expected answer, so the read has to clear it.
    bool exists = true;

    // A missing file is an empty table with default options.
    ASSERT_TRUE(Read_Rule_File(MQTT_Set_Topic_File(), path, &file, &error, &exists));
    EXPECT_FALSE(exists);
    EXPECT_TRUE(file.Rows(rule_sections::kTopics_Publish).empty());
    EXPECT_EQ(file.Options, QStringList{"N"});

    // Optional attributes missing, a Channel that is not read, no options element.
    ASSERT_TRUE(test::Write_All(path, "<MQTT_Set_Topic><MQTT_Publish><row Topic=\"t\" Retained=\"Y\" QoS=\"0\" "
                                      "Channel=\"5\" Swap=\"Y\" Mnemonic=\"m\"/></MQTT_Publish><MQTT_Subscribe/>"
                                      "</MQTT_Set_Topic>"));
    ASSERT_TRUE(Read_Rule_File(MQTT_Set_Topic_File(), path, &file, &error)) << error.toStdString();
    // The section lists the attributes of all models together, so Channel and Swap_Word have a
    // position here although not every model writes them.
    const Section_Spec& pub = MQTT_Set_Topic_File().Sections[rule_sections::kTopics_Publish];
    const Rule_Row& row = file.Rows(rule_sections::kTopics_Publish).at(0);
    // A row has one cell for each attribute of the section, found in the file or not. The loop
    // below relies on this when it indexes Cells.
    ASSERT_EQ(row.Cells.size(), pub.Size());
    // The cell and its presence are separate facts. DataType is absent and gets its default "".
    // Channel="5" and Swap="Y" are in the text, yet the cells hold "" and "N", although Has
    // reports both as present. So Has being true does not prove that the cell holds the value from
    // the file.
    const struct { const char* name; const char* cell; bool present; } expect[] = {
        {"Topic", "t", true}, {"DataType", "", false}, {"FormatHex", "N", false}, {"OnTimer", "N", false},
        {"Channel", "", true}, {"Swap", "N", true}, {"Swap_Word", "N", false}, {"Mnemonic", "m", true}};
    for (const auto& e : expect) {
        const int i = pub.Index_Of(e.name);
        // Index_Of gives a negative number for a name the section does not have, which must not
        // reach the subscripts below.
        ASSERT_GE(i, 0) << e.name;
        EXPECT_EQ(row.Cells[i].toStdString(), e.cell) << e.name;
        EXPECT_EQ(row.Has(i), e.present) << e.name;
    }
    EXPECT_EQ(file.Options, QStringList{"N"});
    // Written for model 11, the Channel cell is kept as the editor left it.
    pugi::xml_document doc;
    // Builds the document in memory only, so single attributes can be looked up without parsing
    // text again.
    Build_Rule_Document(file, 11, doc);
    EXPECT_STREQ(doc.child("MQTT_Set_Topic").child("MQTT_Publish").child("row").attribute("Channel").value(), "");
    // A pugi attribute that does not exist converts to false. The row has a Swap cell with "N",
    // but model 11 leaves the attribute out of the document.
    EXPECT_FALSE(doc.child("MQTT_Set_Topic").child("MQTT_Publish").child("row").attribute("Swap"));

    // Modbus rows: Enable "Y", Swap and SwapWord "N"; rows not named row are not rows.
    ASSERT_TRUE(test::Write_All(path, "<M><Modbus_Read><row IP_Address=\"1.1.1.1\" Port=\"502\" Slave_ID=\"1\" "
                                      "Type=\"Coil Status\" Address=\"0\" NPoint=\"1\" PollTime=\"1\" MaxError=\"0\" "
                                      "Position=\"0\" Bit=\"0\" Mnemonic=\"\"/><note/></Modbus_Read><Modbus_Write/></M>"));
    ASSERT_TRUE(Read_Rule_File(Modbus_Master_File(), path, &file, &error)) << error.toStdString();
    // The section has two child elements, row and note, and only the first counts.
    ASSERT_EQ(file.Rows(rule_sections::kModbus_Read).size(), 1u);
    const Section_Spec& read = Modbus_Master_File().Sections[rule_sections::kModbus_Read];
    const Rule_Row& m = file.Rows(rule_sections::kModbus_Read)[0];
    // A row without Enable counts as enabled, while the two swap options are off when absent.
    EXPECT_EQ(m.Cell(read.Index_Of("Enable")), "Y");
    EXPECT_EQ(m.Cell(read.Index_Of("Swap")), "N");
    EXPECT_EQ(m.Cell(read.Index_Of("SwapWord")), "N");
    // Index_Topic is optional too, but its default is an empty text and not "-1".
    EXPECT_EQ(m.Cell(read.Index_Of("Index_Topic")), "");

    // Reading only the structure accepts rows that lack mandatory attributes.
    ASSERT_TRUE(test::Write_All(path, "<HTTP_REST_Server><row Enable=\"N\"/></HTTP_REST_Server>"));
    // The row has Enable only. The default reading mode refuses it, and the next line reads the
    // same text in Structure mode and accepts it.
    EXPECT_FALSE(Read_Rule_File(HTTP_REST_File(), path, &file, &error));
    ASSERT_TRUE(Read_Rule_File(HTTP_REST_File(), path, &file, &error, nullptr, Rule_Read::Structure));
    ASSERT_EQ(file.Rows(rule_sections::kHttp_Rules).size(), 1u);
    // After a Structure read a mandatory attribute may be absent, so the user of the row has to
    // ask Has before relying on the cell.
    EXPECT_FALSE(file.Rows(rule_sections::kHttp_Rules)[0].Has(HTTP_REST_File().Sections[0].Index_Of("Endpoint")));

    // Cells outside the wanted mask are marked present but not converted; names are found in any order.
    ASSERT_TRUE(test::Write_All(path, "<HTTP_REST_Server><row Mnemonic=\"m\" Endpoint=\"/a\" Enable=\"N\"/>"
                                      "</HTTP_REST_Server>"));
    const Section_Spec& rules = HTTP_REST_File().Sections[rule_sections::kHttp_Rules];
    // The mask is tied to its section by address. rules is a reference into the spec, so &rules is
    // the address of the spec's own section and not that of a copy.
    const Wanted_List wanted{{&rules, Attr_Mask(rules, {"Enable", "Endpoint"})}};
    ASSERT_TRUE(Read_Rule_File(HTTP_REST_File(), path, &file, &error, nullptr, Rule_Read::Structure, &wanted));
    const Row_Cells cells(rules, file.Rows(rule_sections::kHttp_Rules).at(0));
    QString text;
    EXPECT_TRUE(cells.Get("Endpoint", &text));
    EXPECT_EQ(text, "/a");
    // The fallback "Y" is not used, because Enable is present with "N".
    EXPECT_EQ(cells.Get_Or("Enable", "Y"), "N");
    // Mnemonic is outside the mask. Get still reports it as present, but the cell is empty
    // although the file says "m". As text held "/a" before, the empty result also shows that Get
    // overwrote it.
    EXPECT_TRUE(cells.Get("Mnemonic", &text));
    EXPECT_EQ(text, "");
    // Method is not in the file at all, so Get answers false, unlike for Mnemonic, which is merely
    // not converted. Get_Or therefore returns its fallback for Template below.
    EXPECT_FALSE(cells.Get("Method"));
    EXPECT_EQ(cells.Get_Or("Template", "t"), "t");
}

TEST(RuleFiles, OnlyMqttTopicElementsAreTopics)
{
    // Another element among the topics is no topic, also one that carries a topic's attributes.
    struct Case { const File_Spec& (*spec)(); const char* text; const char* topic; };
    const Case cases[] = {
        {MQTT_Broker_File,
         "<MQTT_Users_Topics><MQTT_Users><MQTT_User Enable=\"TRUE\" UserName=\"\" Password=\"\" Mnemonic=\"\">"
         "<MQTT_Topics><Note/><MQTT_Topic Enable=\"TRUE\" Topic=\"a/b\" AccessType=\"Read\" Mnemonic=\"\"/>"
         "<Old Enable=\"TRUE\" Topic=\"x\" AccessType=\"Write\" Mnemonic=\"\"/></MQTT_Topics></MQTT_User>"
         "</MQTT_Users></MQTT_Users_Topics>",
         "a/b"},
        {MQTT_Bridges_File,
         "<MQTT_Bridges_Topics><MQTT_Bridges><MQTT_Bridge Address=\"a\" Port=\"1\" Version=\"MQTTV31\" "
         "CleanSession=\"TRUE\" KeepAlive=\"1\" Retain=\"TRUE\" Unsecure=\"TRUE\" RemoteIDClient=\"c\" User=\"\" "
         "Password=\"\" EnTLS=\"FALSE\" CACert=\"\" ClientCert=\"\" PrivateKey=\"\" Mnemonic=\"\"><MQTT_Topics>"
         "<Note/><MQTT_Topic Enable=\"TRUE\" LocalTopic=\"l\" RemoteTopic=\"r\" Direction=\"IN\" QoS=\"QoS0\" "
         "Mnemonic=\"\"/></MQTT_Topics></MQTT_Bridge></MQTT_Bridges></MQTT_Bridges_Topics>",
         "l"},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const File_Spec& spec = c.spec();
        SCOPED_TRACE(spec.File_Name);
        const QString path = dir.filePath(QLatin1String(spec.File_Name));
        ASSERT_TRUE(test::Write_All(path, c.text));
        // The modes would go wrong in different ways if Note counted as a topic: Strict would
        // refuse the file for its absent attributes, Structure would return one topic too many.
        for (Rule_Read mode : {Rule_Read::Strict, Rule_Read::Structure}) {
            Rule_File file;
            QString error;
            ASSERT_TRUE(Read_Rule_File(spec, path, &file, &error, nullptr, mode)) << error.toStdString();
            // Topics are the Children of a user or bridge row. Section 0 is the only section these
            // two kinds of file use here.
            const std::vector<Rule_Row>& topics = file.Rows(0).at(0).Children;
            ASSERT_EQ(topics.size(), 1u);
            // Cell 1 is the second attribute, after Enable: Topic for the broker and LocalTopic
            // for the bridges.
            EXPECT_EQ(topics[0].Cell(1), c.topic);
        }
    }
}

// The Rule_File is made from the spec alone, without a read. Both sections must still be written
// as empty elements, because a file without one of them is refused when it is read.
TEST(RuleFiles, EmptyTableWritesRootSectionsAndComment)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("BACnet_Slave.xml");
    ASSERT_TRUE(Write_Rule_File(Rule_File(BACnet_Slave_File()), path, 9));
    EXPECT_EQ(test::Read_All(path).toStdString(),
              "<BACnet_to_Modbus>\n  <BACnet_in_Read />\n  <BACnet_in_Write />\n</BACnet_to_Modbus>\n"
              "<!--SW_VERSION = 1.000-->\n");
}
