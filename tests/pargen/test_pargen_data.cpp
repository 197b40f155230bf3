/*
 * Tests the parameter table and how ParGen.xml is read and written for the different models. A
 * descriptor gives each parameter its element name, control and group, and the model decides which
 * groups go into the file, in table order. Two sets of defaults matter here: the New values of a
 * fresh project, also used when there is no file, and the Missing values, which replace elements
 * that a file lacks or that cannot be read as text. The tests write a file to a temporary
 * directory, read it with Read_ParGen and look at both the returned status and the values.
 */
#include "common/PublicDefaults.h"
#include "pargen/ParGenData.h"
#include "platform/XmlFile.h"
#include "tests/support/TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <set>

using namespace tess;

namespace {

// Element names of a saved file, in document order; `comment_after` tells whether the version comment follows.
QStringList Element_Names(const QString& path, bool* comment_after = nullptr)
{
    pugi::xml_document doc;
    pugi::xml_node root;
    // If loading fails, root stays an empty node. Its loops and lookups then find nothing, so the
    // function returns an empty list after the recorded failure.
    EXPECT_TRUE(Load_Xml_File(path, doc, &root));
    QStringList names;
    for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling()) names << Qs(n.name());
    if (comment_after) {
        // The version comment stands behind the root element, as its sibling and not as its child.
        // pugixml drops comments by default, so this check also needs Load_Xml_File to keep them.
        pugi::xml_node c = root.next_sibling();
        *comment_after = c.type() == pugi::node_comment && QString(Qs(c.value())) == "SW_VERSION = 1.000";
    }
    return names;
}

// One octet, with i from 0 to 3, as the text the parameters hold. Taking it from
// Public_Service_Defaults keeps the addresses out of the tests.
QString Dns1(int i) { return QString::number(Public_Service_Defaults().Primary_DNS[i]); }
QString Dns2(int i) { return QString::number(Public_Service_Defaults().Secondary_DNS[i]); }

// Reads a literal file text for one model. The values start as the New ones, so a Missing value in
// the result proves that Read_ParGen put it there. The directory is deleted on return; the result
// does not need it any more.
ParGen_Data Read_Text(const QByteArray& xml, int model, ParGen_Load* status = nullptr)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ParGen.xml");
    test::Write_All(path, xml);
    ParGen_Data d = New_ParGen_Data(model);
    const ParGen_Load s = Read_ParGen(path, model, d);
    if (status) *status = s;
    return d;
}

} // namespace

TEST(ParGenTable, HoldsEveryElementOnceWithControlsAndGroupSizes)
{
    const auto& t = ParGen_Descriptors();
    // ASSERT, because the checks below make no sense for a table of another length.
    ASSERT_EQ(t.size(), 171u);
    std::set<std::string> elements, controls;
    std::map<Par_Group, int> per_group;
    for (size_t i = 0; i < t.size(); ++i) {
        // Position and id must agree. A descriptor inserted in one place must have its enumerator
        // at the same place in Par.
        EXPECT_EQ(size_t(t[i].id), i);
        // Collected as std::string, so the sets compare the characters and not the pointers. A
        // name used twice would make a set smaller than 171.
        elements.insert(t[i].element);
        controls.insert(t[i].control);
        ++per_group[t[i].group];
    }
    EXPECT_EQ(elements.size(), 171u);
    EXPECT_EQ(controls.size(), 171u);
    // The sizes add up to 171, the length of the table, so no descriptor can lie outside groups 1
    // to 12. The group values start at 1, hence g + 1 below.
    const int sizes[] = {43, 6, 7, 1, 12, 2, 12, 15, 15, 25, 19, 14};
    for (int g = 0; g < 12; ++g) EXPECT_EQ(per_group[Par_Group(g + 1)], sizes[g]) << g + 1;
    EXPECT_STREQ(Descriptor_Of(Par::Eth_Conn_Secondary_DNS4).control, "E_EthConn_Sec_DNS_IP4");
    EXPECT_STREQ(Descriptor_Of(Par::BACnet_GAT3).element, "BACnet_GAT3");
}

// Each model writes its groups in table order; the New values survive a round trip.
TEST(ParGenFile, NewDefaultsRoundTripPerModelGroup)
{
    // first_of_protocol is null for models without a protocol group of their own. The element
    // count is the common part plus that group: model 9 has 76 + 25 = 101 and model 106 has 77 +
    // 25 = 102.
    struct Case { int model; int elements; const char* first_of_protocol; const char* last; };
    const Case cases[] = {
        {0, 76, nullptr, "Eth_Conn_Secondary_DNS4"},
        {6, 91, "Modbus_TCP_Master_IP1", "Modbus_TCP_Master_Cyclic"},
        {7, 91, "Modbus_TCP_Slave_IP1", "Modbus_TCP_Slave_Read_Input_Register"},
        {9, 101, "BACnet_IP1", "BACnet_Desc_Chars_Limit"},
        {23, 95, "PROFINET_IP1", "PROFINET_DIAGNOSTIC_ADDRESS"},
        {27, 90, "PROFINET_Master_IP1", "PROFINET_Master_NAME_STA"},
        {100, 77, nullptr, "Eth_Conn_Secondary_DNS4"},
        {103, 92, "Modbus_TCP_Master_IP1", "Modbus_TCP_Master_Cyclic"},
        {104, 92, "Modbus_TCP_Slave_IP1", "Modbus_TCP_Slave_Read_Input_Register"},
        {106, 102, "BACnet_IP1", "BACnet_Desc_Chars_Limit"},
        {121, 91, "PROFINET_Master_IP1", "PROFINET_Master_NAME_STA"},
        {122, 96, "PROFINET_IP1", "PROFINET_DIAGNOSTIC_ADDRESS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        QTemporaryDir dir;
        const QString path = dir.filePath("ParGen.xml");
        // Starts from the Missing values on purpose. They hold "Separate Ethernet Interfaces" and
        // 10, so the values found after the read show that Read_ParGen itself fills in the New
        // ones when there is no file.
        ParGen_Data d = Missing_ParGen_Data(c.model);
        ASSERT_EQ(Read_ParGen(path, c.model, d), ParGen_Load::No_File);
        EXPECT_EQ(d[Par::Ethernet_Interfaces_Configuration], "Single Ethernet Interface");
        EXPECT_EQ(d[Par::Ethernet_Interfaces_Eth0_IP4], "206");
        ASSERT_TRUE(Write_ParGen(path, d, c.model));
        bool comment = false;
        const QStringList names = Element_Names(path, &comment);
        EXPECT_TRUE(comment);
        EXPECT_EQ(names.size(), c.elements);
        EXPECT_EQ(names.first(), "Select_Product_Code");
        EXPECT_EQ(names.last(), QString(c.last));
        // A file holds either the MQTT or the HTTP group, never both; the models from 100 on have
        // HTTP.
        EXPECT_EQ(names.indexOf("MQTT_Broker_Port") >= 0, c.model < 100);
        EXPECT_EQ(names.indexOf("HTTP_REST_En_User_Pass") >= 0, c.model >= 100);
        if (c.first_of_protocol) {
            // The protocol group has to follow directly after the last common element.
            EXPECT_EQ(names.indexOf(c.first_of_protocol), names.indexOf("Eth_Conn_Secondary_DNS4") + 1);
        }
        // Writing order is table order.
        int last = -1;
        for (const QString& n : names) {
            // A name that is not in the table keeps -1 and fails the comparison, even as the first
            // one, since last starts at -1 too. The strict comparison also refuses an element
            // written twice.
            int at = -1;
            for (const auto& p : ParGen_Descriptors())
                if (n == p.element) at = int(p.id);
            EXPECT_GT(at, last) << n.toStdString();
            last = at;
        }
        // Again the Missing values, so that a value equal to d must have come from the file where
        // the two defaults differ, such as 206 against 10.
        ParGen_Data back = Missing_ParGen_Data(c.model);
        ASSERT_EQ(Read_ParGen(path, c.model, back), ParGen_Load::Read);
        // Groups that the model does not write are left out, because the file cannot carry their
        // values.
        for (const auto& p : ParGen_Descriptors())
            if (Group_Written(p.group, c.model)) { EXPECT_EQ(back[p.id], d[p.id]) << p.element; }
    }
}

TEST(ParGenFile, Model9BytesStartWithRootAndEndWithComment)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ParGen.xml");
    ASSERT_TRUE(Write_ParGen(path, New_ParGen_Data(9), 9));
    const QByteArray text = test::Read_All(path);
    // There is no XML declaration before the root, and children are indented by two blanks.
    // Comparing the bytes catches changes in layout that reading the file back would hide.
    EXPECT_TRUE(text.startsWith("<Par_Gen>\n  <Select_Product_Code>DVQ4K09-IP-B2</Select_Product_Code>\n"
                                "  <Ethernet_Interfaces_Configuration>Single Ethernet Interface</Ethernet_Interfaces_Configuration>"))
        << text.left(200).toStdString();
    EXPECT_TRUE(text.contains("<Ethernet_Interfaces_Eth0_En_DHCP>0</Ethernet_Interfaces_Eth0_En_DHCP>"));
    // The baud rate is stored as the index of the selected item, unlike the product code, which is
    // stored as text.
    EXPECT_TRUE(text.contains("<BACnet_Ser_Baudrate>3</BACnet_Ser_Baudrate>"));
    EXPECT_TRUE(text.trimmed().endsWith("</Par_Gen>\n<!--SW_VERSION = 1.000-->")) << text.right(80).toStdString();
}

TEST(ParGenFile, NewAndMissingDefaultsDiffer)
{
    const ParGen_Data fresh = New_ParGen_Data(9);
    ParGen_Load s;
    // A root without children is a valid file, so the status is Read and every value comes from
    // the Missing defaults.
    const ParGen_Data missing = Read_Text("<Par_Gen/>", 9, &s);
    EXPECT_EQ(s, ParGen_Load::Read);
    struct Row { Par p; const char* fresh; const char* missing; };
    // Rows with equal columns matter as well: they keep a default from being changed in one of the
    // two sets alone.
    const Row rows[] = {
        {Par::Select_Product_Code, "DVQ4K09-IP-B2", "DVQ4K09-IP-B2"},
        {Par::Ethernet_Interfaces_Configuration, "Single Ethernet Interface", "Separate Ethernet Interfaces"},
        {Par::Ethernet_Interfaces_Eth0_IP1, "192", "192"},
        {Par::Ethernet_Interfaces_Eth0_IP3, "2", "0"},
        {Par::Ethernet_Interfaces_Eth0_IP4, "206", "10"},
        {Par::Ethernet_Interfaces_Eth1_IP4, "207", "11"},
        {Par::Ethernet_Interfaces_Eth0_GAT3, "2", "0"},
        {Par::Ethernet_Interfaces_Eth1_HostName, "Host_Eth1", "Host_Eth1"},
        {Par::MQTT_Broker_Client_Persistence, "10000", "10000"},
        {Par::BACnet_Ser_Baudrate, "3", "3"},
        {Par::BACnet_NAME_STA, "devicename1", "devicename1"},
        {Par::Ethernet_Interfaces_Eth0_En_DHCP, "0", "0"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(fresh[r.p], QString(r.fresh)) << Descriptor_Of(r.p).element;
        EXPECT_EQ(missing[r.p], QString(r.missing)) << Descriptor_Of(r.p).element;
    }
    // Public defaults: the secondary DNS of the field-bus side differs only for a new project.
    for (int i = 0; i < 4; ++i) {
        // A new project gets the secondary server here, while a file without the element gives the
        // primary one.
        EXPECT_EQ(fresh.Octet(Par::Eth_Conn_Secondary_DNS1, i), Dns2(i));
        EXPECT_EQ(missing.Octet(Par::Eth_Conn_Secondary_DNS1, i), Dns1(i));
        EXPECT_EQ(fresh.Octet(Par::Ethernet_Interfaces_Eth0_DNS1, i), Dns1(i));
    }
    EXPECT_EQ(fresh[Par::NTP_Server_URL], QString(Public_Service_Defaults().Ntp_Host));
    // A model without product codes of its own gets an empty code, not one of another model.
    EXPECT_EQ(New_ParGen_Data(8)[Par::Select_Product_Code], "");
}

TEST(ParGenFile, ItemsFoldCaseAndFallBackToFirstItem)
{
    // Item texts are matched without regard to case and come back in the spelling of the list, so
    // "4g only" becomes "4G Only". An empty or unknown text selects the first item, which need not
    // be the New value: for the interface configuration it is the separate mode.
    const ParGen_Data d = Read_Text(
        "<Par_Gen><Select_Product_Code>dvq4k09-mstp-r71-b2</Select_Product_Code>"
        "<Ethernet_Interfaces_Configuration></Ethernet_Interfaces_Configuration>"
        "<Ethernet_Interfaces_Internet>ETHERNET 1</Ethernet_Interfaces_Internet>"
        "<MQTT_Broker_Associated_Interface>nowhere</MQTT_Broker_Associated_Interface>"
        "<GSM_GPRS_NETWORK_MODE>4g only</GSM_GPRS_NETWORK_MODE>"
        "<Ethernet_Interfaces_Eth0_IP4></Ethernet_Interfaces_Eth0_IP4></Par_Gen>",
        9);
    EXPECT_EQ(d[Par::Select_Product_Code], "DVQ4K09-MSTP-R71-B2");
    EXPECT_EQ(d[Par::Ethernet_Interfaces_Configuration], "Separate Ethernet Interfaces");
    EXPECT_EQ(d[Par::Ethernet_Interfaces_Internet], "Ethernet 1");
    EXPECT_EQ(d[Par::MQTT_Broker_Associated_Interface], "All");
    EXPECT_EQ(d[Par::GSM_GPRS_NETWORK_MODE], "4G Only");
    EXPECT_EQ(d[Par::Ethernet_Interfaces_Eth0_IP4], "");  // present but empty is not "Missing"
    // A code that is not in the list of model 9 counts as unknown, so its first item is taken.
    EXPECT_EQ(Read_Text("<Par_Gen><Select_Product_Code>DVQ4K07-B2</Select_Product_Code></Par_Gen>", 9)
                  [Par::Select_Product_Code],
              "DVQ4K09-IP-B2");
}

TEST(ParGenFile, IndexElementsOutOfRangeSelectNothing)
{
    // The want columns hold what is kept after reading. "05" becomes "5", because a valid index is
    // stored as a plain number, and "$1" is not taken as a hexadecimal 1.
    struct Case { const char* baud; const char* parity; const char* want_baud; const char* want_parity; };
    const Case cases[] = {
        {"9", "3", "-1", "-1"},   // outside the lists: nothing selected, no fallback to item 0
        {"", "", "3", "0"},       // not a number: the defaults
        {"x1", "$1", "3", "0"},
        {"05", "2", "5", "2"},
        {"-1", "-1", "-1", "-1"},  // what the writer stores for nothing selected reads back the same
    };
    for (const Case& c : cases) {
        const ParGen_Data d = Read_Text(QByteArray("<Par_Gen><BACnet_Ser_Baudrate>") + c.baud +
                                            "</BACnet_Ser_Baudrate><BACnet_Ser_Parity>" + c.parity +
                                            "</BACnet_Ser_Parity></Par_Gen>",
                                        9);
        EXPECT_EQ(d[Par::BACnet_Ser_Baudrate], QString(c.want_baud)) << c.baud;
        EXPECT_EQ(d[Par::BACnet_Ser_Parity], QString(c.want_parity)) << c.parity;
    }
}

TEST(ParGenFile, SpecialElementsAndHiddenValuesKeepTheirText)
{
    const ParGen_Data d = Read_Text(
        "<?xml version=\"1.0\"?><!-- hand made --><Par_Gen>"
        "<Eth_Conn_DHCP_WiFi>1</Eth_Conn_DHCP_WiFi>"
        "<GSM_GPRS_ENABLE_PHYSICAL_SIM>1</GSM_GPRS_ENABLE_PHYSICAL_SIM><GSM_GPRS_ENABLE_E_SIM>1</GSM_GPRS_ENABLE_E_SIM>"
        "<Ethernet_Interfaces_Eth0_En_GAT>true</Ethernet_Interfaces_Eth0_En_GAT>"
        "<Ethernet_Interfaces_Eth1_IP1>abc</Ethernet_Interfaces_Eth1_IP1>"
        "<Ethernet_Interfaces_Eth1_HostName> </Ethernet_Interfaces_Eth1_HostName>"
        "<GSM_GPRS_PASSWORD> p&amp;w </GSM_GPRS_PASSWORD>"
        "<MQTT_Broker_Client_Certificate>../../secret.pem</MQTT_Broker_Client_Certificate>"
        "<MQTT_Broker_Client_Key>C:\\keys\\k.pem</MQTT_Broker_Client_Key>"
        "<MQTT_Broker_CA_Certificate>ca.pem</MQTT_Broker_CA_Certificate>"
        "<HTTP_REST_Username>ignored</HTTP_REST_Username>"
        "<Ethernet_Interfaces_Eth0_IP4><v>5</v></Ethernet_Interfaces_Eth0_IP4>"
        "<MQTT_Broker_Port>1<!-- c -->2</MQTT_Broker_Port>"
        "</Par_Gen>",
        9);
    // This element reads as 0 although the file holds 1.
    EXPECT_EQ(d[Par::Eth_Conn_DHCP_WiFi], "0");
    // When the file has both SIM flags on, the E-SIM stays and the physical one is switched off.
    EXPECT_EQ(d[Par::GSM_GPRS_ENABLE_PHYSICAL_SIM], "0");
    EXPECT_EQ(d[Par::GSM_GPRS_ENABLE_E_SIM], "1");
    // The word "true" does not switch a flag on.
    EXPECT_EQ(d[Par::Ethernet_Interfaces_Eth0_En_GAT], "0");
    // Reading does not test numbers. The text is kept as it stands.
    EXPECT_EQ(d[Par::Ethernet_Interfaces_Eth1_IP1], "abc");
    // pugixml drops text made of blanks alone by default, so this value survives only if the file
    // is loaded with such text kept.
    EXPECT_EQ(d[Par::Ethernet_Interfaces_Eth1_HostName], " ");
    EXPECT_EQ(d[Par::GSM_GPRS_PASSWORD], " p&w ");
    EXPECT_EQ(d[Par::MQTT_Broker_Client_Certificate], "");  // only bare names reach the Certificates folder
    EXPECT_EQ(d[Par::MQTT_Broker_Client_Key], "");
    EXPECT_EQ(d[Par::MQTT_Broker_CA_Certificate], "ca.pem");
    EXPECT_EQ(d[Par::HTTP_REST_Username], "");  // group of another model: not read
    // Elements that do not hold a single text cannot be read as text: their Missing values.
    EXPECT_EQ(d[Par::Ethernet_Interfaces_Eth0_IP4], "10");
    // The comment splits the text into "1" and "2". The result is neither "12" nor "1" but the
    // Missing value.
    EXPECT_EQ(d[Par::MQTT_Broker_Port], "1883");

    // The second half writes the values and reads them again, since blanks at the edges and the
    // ampersand could also be lost in writing.
    QTemporaryDir dir;
    const QString path = dir.filePath("ParGen.xml");
    ASSERT_TRUE(Write_ParGen(path, d, 9));
    ParGen_Data back = Missing_ParGen_Data(9);
    ASSERT_EQ(Read_ParGen(path, 9, back), ParGen_Load::Read);
    EXPECT_EQ(back[Par::Ethernet_Interfaces_Eth1_HostName], " ");
    EXPECT_EQ(back[Par::GSM_GPRS_PASSWORD], " p&w ");
    EXPECT_FALSE(test::Read_All(path).contains("HTTP_REST"));
}

TEST(ParGenFile, UnparseableFileIsReportedAndChangesNothing)
{
    ParGen_Data d = New_ParGen_Data(9);
    d[Par::Ethernet_Interfaces_Eth0_HostName] = "kept";
    QTemporaryDir dir;
    const QString path = dir.filePath("ParGen.xml");
    // The end tag of the inner element is absent, so the parser refuses the whole file.
    const QByteArray broken = "<Par_Gen><Select_Product_Code>x</Par_Gen>";
    test::Write_All(path, broken);
    QString error;
    EXPECT_EQ(Read_ParGen(path, 9, d, &error), ParGen_Load::Failed);
    EXPECT_FALSE(error.isEmpty());
    // A failed read must not fall back to defaults: the caller's values stay, including the edit
    // made above.
    EXPECT_EQ(d[Par::Ethernet_Interfaces_Eth0_HostName], "kept");
    // The broken file stays as it was, so its contents can still be repaired by hand.
    EXPECT_EQ(test::Read_All(path), broken);
}

TEST(ParGenFile, BareFileNames)
{
    // A leading dot or a blank inside is fine; what counts is that the name cannot lead to another
    // folder.
    for (const char* ok : {"a.pem", ".hidden", "my cert.crt"}) EXPECT_TRUE(Is_Bare_File_Name(ok)) << ok;
    // Both kinds of slash are refused on every platform, as is a drive prefix without a slash. An
    // empty name and the two directory names contain no separator and need to be refused on their
    // own.
    for (const char* bad : {"", ".", "..", "a/b.pem", "a\\b.pem", "/etc/passwd", "C:x.pem", "..\\x"})
        EXPECT_FALSE(Is_Bare_File_Name(bad)) << bad;
}
