/*
 * Checks how the XML description of an update is read and which of its values may go into a URL.
 * One sample document is read as it stands, then without its title and cut short, to tell the
 * results Read, Missing and Malformed apart. Tables of addresses and end points fix the accepted
 * spellings. The last test lets the configurator write a description and reads it back, so a
 * change of an element name on one side alone fails here.
 */
#include "deviceupdate/UpdateDescriptions.h"
#include "netupdater/UpdateData.h"
#include "platform/XmlFile.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

using namespace tess;

namespace {

// The second upload is deliberately irregular: its element is called Other, its children stand in
// another order and it has no FileName. A comment node follows it. The tests thereby show that
// children are found by name and that the name of the operation element does not matter. The raw
// string keeps the backslashes of the Windows paths single.
const char* Model9 = R"(<?xml version="1.0"?>
<Ethernet_Update_Sitara>
  <Version>1000</Version>
  <Title>Kavrix - PKQ4K09 Ethernet Update</Title>
  <IP_Address_Dev>192.168.2.205</IP_Address_Dev>
  <PathFirmwareSitara>C:\ProgramData\Kavrix\SitaraFW\</PathFirmwareSitara>
  <SoftwareName>PKQ4K09</SoftwareName>
  <SoftwareVersion>1.000</SoftwareVersion>
  <HardwareName>DVQ4K09-R71-E</HardwareName>
  <OperationsKinetis>
    <Operation><EndPoint>/api/microcontrollers/0/updateFile</EndPoint><FileName>C:\P\bin\Ethernet_Update.xml</FileName>
      <EndPointStatus>/api/microcontrollers/0/updateFileProgress</EndPointStatus><Description></Description></Operation>
  </OperationsKinetis>
  <OperationsSitara>
    <Operation><EndPoint>/api/configuration/mqttBroker</EndPoint><FileName>C:\P\bin\mqttBroker.json</FileName><EndPointStatus/><Description>MQTT Broker</Description></Operation>
    <Other><Description>MQTT Client</Description><EndPoint>/api/configuration/mqttClientConverter</EndPoint></Other>
    <!-- a comment is no operation -->
    <Operation><EndPoint>/api/configuration/network</EndPoint><FileName>C:\P\bin\network.json</FileName><EndPointStatus/><Description>Network</Description></Operation>
  </OperationsSitara>
</Ethernet_Update_Sitara>
)";

} // namespace

TEST(UpdateDescription, ReadsEveryValueAndEveryOperationInOrder)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("d.xml");
    // Write_All has to succeed before the read, otherwise a Missing result would say nothing about
    // the reader.
    ASSERT_TRUE(test::Write_All(path, Model9));
    Update_Description d;
    ASSERT_EQ(Read_Update_Description(path, &d), Read_Result::Read);
    EXPECT_EQ(d.Title, QStringLiteral("Kavrix - PKQ4K09 Ethernet Update"));
    EXPECT_EQ(d.Ip_Device, QStringLiteral("192.168.2.205"));
    EXPECT_EQ(d.PathFirmwareSitara, QStringLiteral("C:\\ProgramData\\Kavrix\\SitaraFW\\"));
    EXPECT_EQ(d.Soft_Name, QStringLiteral("PKQ4K09"));
    EXPECT_EQ(d.Version_Soft, QStringLiteral("1.000"));
    EXPECT_EQ(d.Hard_Name, QStringLiteral("DVQ4K09-R71-E"));
    // The size is asserted, not just expected, because the next line indexes the list and must not
    // run on an empty one.
    ASSERT_EQ(d.Operations_Kinetis.size(), 1);
    EXPECT_EQ(d.Operations_Kinetis[0].EndPointStatus, QStringLiteral("/api/microcontrollers/0/updateFileProgress"));
    // Three operations: Other counts as one, the comment between the elements does not.
    ASSERT_EQ(d.Operations_Sitara.size(), 3);
    EXPECT_EQ(d.Operations_Sitara[1].Description, QStringLiteral("MQTT Client"));
    // An absent FileName element reads as an empty string and does not drop the operation.
    EXPECT_EQ(d.Operations_Sitara[1].FileName, QString());
    EXPECT_EQ(d.Operations_Sitara[2].EndPoint, QStringLiteral("/api/configuration/network"));
}

TEST(UpdateDescription, MissingTitleMissingFileAndMalformedFile)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("d.xml");
    Update_Description d;
    // Nothing has been written to the path yet, so this is the answer for an absent file, distinct
    // from a malformed one.
    EXPECT_EQ(Read_Update_Description(path, &d), Read_Result::Missing);

    QByteArray text(Model9);
    // The search text must match the title line of the sample exactly; if the sample's title
    // changes and this does not, nothing is removed and the default below is not tested.
    text.replace("<Title>Kavrix - PKQ4K09 Ethernet Update</Title>", "");
    ASSERT_TRUE(test::Write_All(path, text));
    ASSERT_EQ(Read_Update_Description(path, &d), Read_Result::Read);
    // Without a Title element the reader puts in this default, which names no product, and still
    // reports Read.
    EXPECT_EQ(d.Title, QStringLiteral("Kavrix - Ethernet Update"));

    // The text ends inside a closing tag, so the XML parser fails and the reader has to give a
    // reason in error.
    ASSERT_TRUE(test::Write_All(path, "<Ethernet_Update_Sitara><Title>x</Tit"));
    QString error;
    EXPECT_EQ(Read_Update_Description(path, &d, &error), Read_Result::Malformed);
    EXPECT_FALSE(error.isEmpty());
}

TEST(UpdateDescription, AddressesAndEndPointsThatMayReachAUrl)
{
    struct Addr { const char* text; bool ok; const char* canonical; };
    const Addr addrs[] = {
        {"192.168.2.205", true, "192.168.2.205"},
        {"192.168.002.010", true, "192.168.2.10"},
        {"0.0.0.0", true, "0.0.0.0"},
        {"256.1.1.1", false, ""},
        {"1.2.3", false, ""},
        {"1.2.3.4.5", false, ""},
        {"1.2.3.4/x", false, ""},
        {"evil.example@1.2.3.4", false, ""},
        {" 1.2.3.4", false, ""},
        {"1.2..4", false, ""},
        {"0x7f.0.0.1", false, ""},
        {"", false, ""},
    };
    for (const Addr& a : addrs) {
        const Ipv4_Address ip = Parse_Ipv4(QString::fromLatin1(a.text), Ipv4_Rule::Four_Numbers);
        EXPECT_EQ(ip.valid, a.ok) << a.text;
        // A refused address has an empty canonical form, so the table's last column is checked for
        // those rows too.
        EXPECT_EQ(ip.Canonical(), QString::fromLatin1(a.canonical)) << a.text;
    }
    struct Path { const char* text; bool ok; };
    // The prefix is /api/ with its closing slash, which is why /apix/configuration fails. Dots are
    // fine inside a name, as in a-b_c.d~e, but a segment of one or two dots is refused, and so are
    // a query, a fragment, a space and a percent escape.
    const Path paths[] = {
        {"/api/configuration/network", true},
        {"/api/microcontrollers/0/updateFileProgress", true},
        {"/api/a-b_c.d~e", true},
        {"/apix/configuration", false},
        {"api/configuration", false},
        {"/api/../admin", false},
        {"/api/./x", false},
        {"/api/x?y=1", false},
        {"/api/x#frag", false},
        {"/api/x y", false},
        {"/api/x%2f..", false},
        {"", false},
    };
    for (const Path& p : paths) EXPECT_EQ(Is_Safe_End_Point(QString::fromLatin1(p.text)), p.ok) << p.text;
}

// The configurator's writer and the updater's reader agree on every element of the description.
TEST(UpdateDescription, ReadsWhatTheConfiguratorWrites)
{
    QTemporaryDir dir;
    const QString project = QDir(dir.path()).filePath("PROJECTS/P");
    // Gives the path the writer is expected to derive from the project folder, for example
    // PROJECTS/P/bin/network.json below the temporary folder.
    const auto bin = [&](const char* name) { return QDir(project).filePath(QStringLiteral("bin/") + QLatin1String(name)); };
    struct Upload { const char* end_point; const char* file; const char* description; };
    struct Case { int model; int code_index; const char* soft; const char* hard; std::vector<Upload> uploads; };
    // Two models with different product names and different sets of uploads; the uploads are
    // listed in the order in which the writer must put them.
    const Case cases[] = {
        {9, 2, "PKQ4K09", "DVQ4K09-R71-E",
         {{"/api/configuration/mqttBroker", "mqttBroker.json", "MQTT Broker"},
          {"/api/configuration/mqttClientConverter", "mqttClientConverter.json", "MQTT Client"},
          {"/api/configuration/network", "network.json", "Network"}}},
        {103, 0, "PKQ4M10", "DVQ4M10",
         {{"/api/configuration/httpServerConverter", "httpServerConverter.json", "HTTP Server"},
          {"/api/configuration/webserver", "webserver.json", "webserver"},
          {"/api/configuration/network", "network.json", "Network"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        Update_Run run;
        run.model = c.model;
        run.product_code_index = c.code_index;
        run.ip_address = QStringLiteral("192.168.2.205");
        run.project_path = project;
        run.program_dir = dir.path();
        // The slash is added here because the path is later compared as text with what was read
        // back.
        run.firmware_cache_dir = QDir(dir.path()).filePath("cache") + QLatin1Char('/');
        pugi::xml_document doc;
        Build_Ethernet_Update_Sitara(run, doc);
        // The writer picks the path from the run, while the read below looks for
        // Description_File_Name in the program folder, so the two rules for the location are
        // compared as well. Both cases use the same folder: the second one passes only if its file
        // replaced the first.
        ASSERT_TRUE(Save_Xml_File(Ethernet_Update_Sitara_Path(run), doc));

        Update_Description d;
        ASSERT_EQ(Read_Update_Description(QDir(dir.path()).filePath(QLatin1String(Description_File_Name)), &d), Read_Result::Read);
        EXPECT_EQ(d.Title, QStringLiteral("Kavrix - %1 Ethernet Update").arg(QLatin1String(c.soft)));
        EXPECT_EQ(d.Ip_Device, run.ip_address);
        EXPECT_EQ(d.PathFirmwareSitara, run.firmware_cache_dir);
        EXPECT_EQ(d.Soft_Name, QLatin1String(c.soft));
        EXPECT_EQ(d.Version_Soft, QStringLiteral("1.000"));
        EXPECT_EQ(d.Hard_Name, QLatin1String(c.hard));
        ASSERT_EQ(d.Operations_Kinetis.size(), 1);
        EXPECT_EQ(d.Operations_Kinetis[0].EndPoint, QStringLiteral("/api/microcontrollers/0/updateFile"));
        EXPECT_EQ(d.Operations_Kinetis[0].FileName, bin("Ethernet_Update.xml"));
        EXPECT_EQ(d.Operations_Kinetis[0].EndPointStatus, QStringLiteral("/api/microcontrollers/0/updateFileProgress"));
        EXPECT_EQ(d.Operations_Kinetis[0].Description, QString());
        ASSERT_EQ(d.Operations_Sitara.size(), qsizetype(c.uploads.size()));
        for (size_t i = 0; i < c.uploads.size(); ++i) {
            const TOperation& op = d.Operations_Sitara[qsizetype(i)];
            EXPECT_EQ(op.EndPoint, QLatin1String(c.uploads[i].end_point)) << i;
            EXPECT_EQ(op.FileName, bin(c.uploads[i].file)) << i;
            // Configuration uploads carry no status end point; only the microcontroller operation
            // above has one to poll.
            EXPECT_EQ(op.EndPointStatus, QString()) << i;
            EXPECT_EQ(op.Description, QLatin1String(c.uploads[i].description)) << i;
            // What the configurator writes must also pass the updater's own checks, or each update
            // it starts would be refused.
            EXPECT_TRUE(Is_Safe_End_Point(op.EndPoint)) << i;
        }
        EXPECT_TRUE(Parse_Ipv4(d.Ip_Device, Ipv4_Rule::Four_Numbers).valid);
    }
}
