#include "netupdater/UpdateData.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tess;

namespace {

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
    ASSERT_TRUE(test::Write_All(path, Model9));
    Update_Description d;
    ASSERT_EQ(Read_Update_Description(path, &d), Read_Result::Read);
    EXPECT_EQ(d.Title, QStringLiteral("Kavrix - PKQ4K09 Ethernet Update"));
    EXPECT_EQ(d.Ip_Device, QStringLiteral("192.168.2.205"));
    EXPECT_EQ(d.PathFirmwareSitara, QStringLiteral("C:\\ProgramData\\Kavrix\\SitaraFW\\"));
    EXPECT_EQ(d.Soft_Name, QStringLiteral("PKQ4K09"));
    EXPECT_EQ(d.Version_Soft, QStringLiteral("1.000"));
    EXPECT_EQ(d.Hard_Name, QStringLiteral("DVQ4K09-R71-E"));
    ASSERT_EQ(d.Operations_Kinetis.size(), 1);
    EXPECT_EQ(d.Operations_Kinetis[0].EndPointStatus, QStringLiteral("/api/microcontrollers/0/updateFileProgress"));
    ASSERT_EQ(d.Operations_Sitara.size(), 3);
    EXPECT_EQ(d.Operations_Sitara[1].Description, QStringLiteral("MQTT Client"));
    EXPECT_EQ(d.Operations_Sitara[1].FileName, QString());
    EXPECT_EQ(d.Operations_Sitara[2].EndPoint, QStringLiteral("/api/configuration/network"));
}

TEST(UpdateDescription, MissingTitleMissingFileAndMalformedFile)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("d.xml");
    Update_Description d;
    EXPECT_EQ(Read_Update_Description(path, &d), Read_Result::Missing);

    QByteArray text(Model9);
    text.replace("<Title>Kavrix - PKQ4K09 Ethernet Update</Title>", "");
    ASSERT_TRUE(test::Write_All(path, text));
    ASSERT_EQ(Read_Update_Description(path, &d), Read_Result::Read);
    EXPECT_EQ(d.Title, QStringLiteral("Kavrix - Ethernet Update"));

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
        QString c;
        EXPECT_EQ(Parse_Device_Address(QString::fromLatin1(a.text), &c), a.ok) << a.text;
        if (a.ok) { EXPECT_EQ(c, QString::fromLatin1(a.canonical)) << a.text; }
    }
    struct Path { const char* text; bool ok; };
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
