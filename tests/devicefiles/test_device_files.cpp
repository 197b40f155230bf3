/*
 * Builds device files from temporary projects and compares them with expected documents and bank
 * fields. The fixtures feed one parameterized test that writes ParGen.xml, runs the build and
 * reads back network.json and bank1.bin. The later tests cover the set of files per model,
 * failures and their messages, and the helpers beneath the build: product code options,
 * certificate texts, JSON numbers and table rows. Where a test holds a Scoped_Recorders, it checks
 * or guards against messages shown during the build, because a failure is handed back as text for
 * the caller to show.
 */
#include "common/CertificateFiles.h"
#include "common/UpdateContract.h"
#include "devicefiles/Bank1.h"
#include "devicefiles/BuildContext.h"
#include "devicefiles/DeviceFiles.h"
#include "devicefiles/TableReader.h"
#include "tests/support/Recorders.h"
#include "tests/devicefiles/ProjectFixture.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace tess;
using namespace tess::test;

namespace {

// One number expected in bank1.bin, at a byte offset from the start of the file. An offset that a
// fixture does not list is not compared.
struct Field { int offset; int width; uint32_t value; };  // width 1, 2, 4; 0 for the 16-byte name at 80
// `size` is the whole slot, not the length of the text: the comparison includes the zero bytes
// that fill the slot.
struct Text_Field { int offset; int size; const char* text; };

// Puts a little-endian number together from its highest byte down. The bytes 0A 01 02 2C at offset
// 40 give 0x2C02010A. The range is not checked, so the caller first makes sure that the array is
// long enough.
uint32_t Read_Le(const QByteArray& b, int offset, int width)
{
    uint32_t v = 0;
    // The cast to uint8_t matters where char is signed: without it a byte such as 0xC0 would be
    // sign-extended and set all the higher bits of the result.
    for (int i = width - 1; i >= 0; --i) v = (v << 8) | uint8_t(b[offset + i]);
    return v;
}

// The expected content of a text slot: the text, then zero bytes up to `size`. The text has to be
// no longer than `size`, since nothing is cut here; a fixture therefore spells out the shortened
// text that it expects.
QByteArray Field_Bytes(const char* text, int size)
{
    QByteArray out(text);
    out.append(QByteArray(size - out.size(), '\0'));
    return out;
}

// Adds the bytes before `end` as unsigned values. With `end` 2044 the sum is at most 2044 * 255 =
// 521220, so it cannot overflow.
uint32_t Byte_Sum(const QByteArray& b, int end)
{
    uint32_t s = 0;
    for (int i = 0; i < end; ++i) s += uint8_t(b[i]);
    return s;
}

// Forty characters, more than the 32-byte slot at offset 1300 can hold. The fixture that uses it
// expects the first 31 and a closing zero byte.
const char* const k40 = "abcdefghijklmnopqrstuvwxyz0123456789ABCD";

// One ParGen.xml fixture: the exact network.json it gives and the bank1 fields it changes.
struct Fixture {
    // Printed for a failing case; it is not part of the test's name.
    const char* name;
    int model;
    // When false, no ParGen.xml is written and `elements` plays no part, which is a different case
    // from a file with missing elements.
    bool has_pargen;
    Elements elements;
    const char* network;  // without the final CR LF
    std::vector<Field> fields;
    std::vector<Text_Field> texts;
};

const Fixture kFixtures[] = {
    {"no ParGen.xml: default bridge", 9, false, {},
     R"({"interface_combination":{"interfaces":{"eth0-eth1":{"dhcp":false,"gateway_metric":5,"hostname":"","if_name":"br0","dns":"","gateway":"","ip_addresses":[{"ip":"192.168.2.206","sm":"255.255.255.0"}],"ip_if_no_lease":{"ip":"","sm":""},"name":"Ethernet","type":"ethernet"}},"name":"Single Ethernet interface"},"ntp_server":"pool.ntp.org"})",
     {{40, 4, 0}, {44, 4, 0x00FFFFFF}, {48, 4, 0xFFFFFFFF}, {58, 2, 0}, {248, 4, 0x80000}, {308, 4, 0}, {1644, 4, 0}},
     {{80, 16, ""}}},

    {"separate interfaces, BACnet/IP defaults", 9, true,
     {{"Select_Product_Code", "DVQ4K09-IP-B2"},
      {"Ethernet_Interfaces_Configuration", "Separate Ethernet Interfaces"},
      {"Ethernet_Interfaces_Eth0_En_DHCP", "0"},
      {"Ethernet_Interfaces_Eth0_IP1", "10"}, {"Ethernet_Interfaces_Eth0_IP2", "0"},
      {"Ethernet_Interfaces_Eth0_IP3", "0"}, {"Ethernet_Interfaces_Eth0_IP4", "2"},
      {"Ethernet_Interfaces_Eth0_SM1", "255"}, {"Ethernet_Interfaces_Eth0_SM2", "0"},
      {"Ethernet_Interfaces_Eth0_SM3", "0"}, {"Ethernet_Interfaces_Eth0_SM4", "0"},
      {"Ethernet_Interfaces_Eth0_GAT1", "10"}, {"Ethernet_Interfaces_Eth0_GAT2", "0"},
      {"Ethernet_Interfaces_Eth0_GAT3", "0"}, {"Ethernet_Interfaces_Eth0_GAT4", "1"},
      {"Ethernet_Interfaces_Eth0_En_GAT", "1"},
      {"Ethernet_Interfaces_Eth0_DNS1", "1"}, {"Ethernet_Interfaces_Eth0_DNS2", "1"},
      {"Ethernet_Interfaces_Eth0_DNS3", "1"}, {"Ethernet_Interfaces_Eth0_DNS4", "1"},
      {"Ethernet_Interfaces_Eth0_En_DNS", "1"},
      {"Ethernet_Interfaces_Eth0_HostName", "h0"},
      {"Ethernet_Interfaces_Eth1_En_DHCP", "1"},
      {"Ethernet_Interfaces_Eth1_IP1", "172"}, {"Ethernet_Interfaces_Eth1_IP2", "16"},
      {"Ethernet_Interfaces_Eth1_IP3", "0"},
      {"Ethernet_Interfaces_Eth1_SM1", "255"}, {"Ethernet_Interfaces_Eth1_SM2", "255"},
      {"Ethernet_Interfaces_Eth1_SM3", "0"}, {"Ethernet_Interfaces_Eth1_SM4", "0"},
      {"Ethernet_Interfaces_Eth1_GAT1", "172"}, {"Ethernet_Interfaces_Eth1_GAT2", "16"},
      {"Ethernet_Interfaces_Eth1_GAT3", "0"}, {"Ethernet_Interfaces_Eth1_GAT4", "1"},
      {"Ethernet_Interfaces_Eth1_En_GAT", "0"},
      {"Ethernet_Interfaces_Eth1_En_DNS", "true"},
      {"Ethernet_Interfaces_Eth1_HostName", "h/1"}},
     R"({"interface_combination":{"interfaces":{"eth0":{"address_methods":[],"cellular":null,"dhcp":false,"dns":"1.1.1.1","gateway":"10.0.0.1","gateway_metric":5,"hostname":"","if_name":"eth0","ip_addresses":[{"ip":"10.0.0.2","sm":"255.0.0.0"}],"ip_if_no_lease":{"ip":"","sm":""},"name":"Ethernet 0","type":"ethernet"},"eth1":{"address_methods":[],"cellular":null,"dhcp":true,"dns":"","gateway":"","gateway_metric":5,"hostname":"h\/1","if_name":"eth1","ip_addresses":[{"ip":"","sm":""}],"ip_if_no_lease":{"ip":"172.16.0.11","sm":"255.255.0.0"},"name":"Ethernet 1","type":"ethernet"}},"name":"Separate Ethernet interfaces"},"ntp_server":"pool.ntp.org"})",
     // BACnet/IP elements all missing: address 192.168.0.5/255.255.255.0, gateway off, port 47808, id 1.
     {{40, 4, 0x0500A8C0}, {44, 4, 0x00FFFFFF}, {48, 4, 0xFFFFFFFF}, {58, 2, 47808}, {308, 4, 1},
      {248, 4, 0x80000}, {412, 4, 0}, {256, 1, 0}, {270, 2, 0}, {1256, 2, 0}, {1420, 4, 0}, {1340, 4, 0}},
     {{80, 16, "devicename1"}, {1644, 8, "1.000"}, {1300, 32, ""}}},

    {"single interface with DHCP, MS/TP defaults", 9, true,
     {{"Select_Product_Code", "DVQ4K09-MSTP-B2"},
      {"Ethernet_Interfaces_Configuration", "Single Ethernet Interface"},
      {"Ethernet_Interfaces_Eth0_En_DHCP", "1"},
      {"Ethernet_Interfaces_Eth0_IP1", "192"}, {"Ethernet_Interfaces_Eth0_IP2", "168"},
      {"Ethernet_Interfaces_Eth0_IP3", "1"}, {"Ethernet_Interfaces_Eth0_IP4", "50"},
      {"Ethernet_Interfaces_Eth0_SM1", "255"}, {"Ethernet_Interfaces_Eth0_SM2", "255"},
      {"Ethernet_Interfaces_Eth0_SM3", "255"}, {"Ethernet_Interfaces_Eth0_SM4", "0"},
      {"Ethernet_Interfaces_Eth0_En_GAT", "1"},
      {"Ethernet_Interfaces_Eth0_GAT1", "192"}, {"Ethernet_Interfaces_Eth0_GAT2", "168"},
      {"Ethernet_Interfaces_Eth0_GAT3", "1"}, {"Ethernet_Interfaces_Eth0_GAT4", "1"},
      {"Ethernet_Interfaces_Eth0_En_DNS", "1"},
      {"Ethernet_Interfaces_Eth0_DNS1", "9"}, {"Ethernet_Interfaces_Eth0_DNS2", "9"},
      {"Ethernet_Interfaces_Eth0_DNS3", "9"},
      {"Ethernet_Interfaces_Eth0_HostName", "gw-host"},
      {"NTP_Server_URL", "time.example.org"}},
     R"({"interface_combination":{"interfaces":{"eth0-eth1":{"dhcp":true,"gateway_metric":5,"hostname":"gw-host","if_name":"br0","dns":"9.9.9.8","gateway":"192.168.1.1","ip_addresses":[{"ip":"","sm":""}],"ip_if_no_lease":{"ip":"192.168.1.50","sm":"255.255.255.0"},"name":"Ethernet","type":"ethernet"}},"name":"Single Ethernet interface"},"ntp_server":"time.example.org"})",
     // MS/TP elements all missing: 57600 baud, parity NONE, MAC 0, max master 1, info frames 1,
     // instance 0, network 1; the BACnet/IP fields keep their reset values.
     {{412, 4, 57600}, {400, 4, 57600}, {427, 1, 0}, {424, 1, 0}, {256, 1, 0}, {257, 1, 1}, {258, 1, 1},
      {300, 4, 0}, {270, 2, 1}, {40, 4, 0}, {48, 4, 0xFFFFFFFF}, {58, 2, 0}, {308, 4, 0}, {248, 4, 0x80000}},
     {{80, 16, "devicename1"}}},

    {"modem and eSIM, only the eSIM enabled; field-bus side values", 9, true,
     {{"Select_Product_Code", "DVQ4K09-IP-R71-E-B2"},
      {"GSM_GPRS_ENABLE_PHYSICAL_SIM", "0"},
      {"GSM_GPRS_PIN", "1234"},
      {"GSM_GPRS_APN", "internet.example"},
      {"GSM_GPRS_USERNAME", ""},
      {"GSM_GPRS_PASSWORD", QStringLiteral("p/\u00FC")},
      {"GSM_GPRS_NETWORK_MODE", "4G Only"},
      {"GSM_GPRS_ENABLE_E_SIM", "1"},
      {"GSM_GPRS_E_SIM_PIN", ""},
      {"GSM_GPRS_E_SIM_APN", "esim.apn"},
      {"GSM_GPRS_E_SIM_USERNAME", "eu"},
      {"GSM_GPRS_E_SIM_PASSWORD", "ep\""},
      {"GSM_GPRS_E_SIM_NETWORK_MODE", "All"},
      {"VPN_Enable", "1"},
      {"Eth_Conn_Device_Name", k40},
      {"Eth_Conn_DHCP_Cable", "1"},
      {"Eth_Conn_DHCP_WiFi", "1"},
      {"Eth_Conn_Enable_DNS", "1"},
      {"Eth_Conn_Primary_DNS1", "1"}, {"Eth_Conn_Primary_DNS2", "2"},
      {"Eth_Conn_Primary_DNS3", "3"}, {"Eth_Conn_Primary_DNS4", "4"},
      {"Eth_Conn_Secondary_DNS1", "5"}, {"Eth_Conn_Secondary_DNS2", "6"},
      {"Eth_Conn_Secondary_DNS3", "7"},
      {"BACnet_IP1", "10"}, {"BACnet_IP2", "1"}, {"BACnet_IP3", "2"}, {"BACnet_IP4", "300"},
      {"BACnet_SM1", "255"}, {"BACnet_SM2", "255"}, {"BACnet_SM3", "0"}, {"BACnet_SM4", "0"},
      {"BACnet_GAT1", "10"}, {"BACnet_GAT2", "1"}, {"BACnet_GAT3", "0"}, {"BACnet_GAT4", "1"},
      {"BACnet_EN_GAT", "1"},
      {"BACnet_PORT", "0xBAC0"},
      {"BACnet_NAME_STA", "abcdefghijklmnopqrst"},
      {"BACnet_DEV_IDE", "4194302"},
      {"BACnet_Ser_Baudrate", "5"}},
     R"({"interface_combination":{"interfaces":{"eth0-eth1":{"dhcp":false,"gateway_metric":5,"hostname":"","if_name":"br0","dns":"","gateway":"","ip_addresses":[{"ip":"192.168.0.10","sm":"255.255.255.0"}],"ip_if_no_lease":{"ip":"","sm":""},"name":"Ethernet","type":"ethernet"},"usb0":{"name":"Cellular","type":"cellular","if_name":"usb0","ip_addresses":[],"dhcp":true,"cellular":{"active_sim":1,"sim":[{"type":"card","apn":"internet.example","pin":"1234","username":"","password":"p\/\u00FC"},{"type":"esim","apn":"esim.apn","pin":"","username":"eu","password":"ep\""}],"network_mode":"lte_only"},"gateway_metric":5}},"name":"Mobile Internet"},"ntp_server":"pool.ntp.org"})",
     // IP octet 300 is stored as 44; a hexadecimal port takes the default; MS/TP fields untouched.
     {{40, 4, 0x2C02010A}, {44, 4, 0x0000FFFF}, {48, 4, 0x0100010A}, {58, 2, 47808}, {308, 4, 4194302},
      {1256, 2, 3}, {1420, 4, 0x04030201}, {1340, 4, 0x04070605}, {412, 4, 0}, {400, 4, 0}},
     {{80, 16, "abcdefghijklmno"}, {1300, 32, "abcdefghijklmnopqrstuvwxyz01234"}}},

    {"model 7: modem without an enabled SIM, Modbus TCP slave", 7, true,
     {{"Select_Product_Code", "DVQ4K07-R71-B2"},
      {"Ethernet_Interfaces_Configuration", "  separate ethernet interfaces "},
      {"GSM_GPRS_ENABLE_PHYSICAL_SIM", "0"},
      {"GSM_GPRS_NETWORK_MODE", "4G Only"},
      {"Modbus_TCP_Slave_IP1", "192"}, {"Modbus_TCP_Slave_IP2", "168"},
      {"Modbus_TCP_Slave_IP3", "10"}, {"Modbus_TCP_Slave_IP4", "20"},
      {"Modbus_TCP_Slave_SM1", "255"}, {"Modbus_TCP_Slave_SM2", "255"},
      {"Modbus_TCP_Slave_SM3", "255"}, {"Modbus_TCP_Slave_SM4", "128"},
      {"Modbus_TCP_Slave_GAT1", "192"}, {"Modbus_TCP_Slave_GAT2", "168"},
      {"Modbus_TCP_Slave_GAT3", "10"}, {"Modbus_TCP_Slave_GAT4", "1"},
      {"Modbus_TCP_Slave_EN_GAT", "1"},
      {"Modbus_TCP_Slave_Read_Input_Register", "1"},
      {"BACnet_PORT", "1234"}},
     R"({"interface_combination":{"interfaces":{"eth0":{"address_methods":[],"cellular":null,"dhcp":false,"dns":"","gateway":"","gateway_metric":5,"hostname":"","if_name":"eth0","ip_addresses":[{"ip":"192.168.0.10","sm":"255.255.255.0"}],"ip_if_no_lease":{"ip":"","sm":""},"name":"Ethernet 0","type":"ethernet"},"eth1":{"address_methods":[],"cellular":null,"dhcp":false,"dns":"","gateway":"","gateway_metric":5,"hostname":"","if_name":"eth1","ip_addresses":[{"ip":"192.168.0.11","sm":"255.255.255.0"}],"ip_if_no_lease":{"ip":"","sm":""},"name":"Ethernet 1","type":"ethernet"}},"name":"Mobile Internet"},"ntp_server":"pool.ntp.org"})",
     {{40, 4, 0x140AA8C0}, {44, 4, 0x80FFFFFF}, {48, 4, 0x010AA8C0}, {54, 2, 502}, {56, 2, 502}, {97, 1, 0x40},
      {58, 2, 0}, {248, 4, 0}, {196, 4, 0}},
     {{80, 16, ""}, {1644, 8, "1.000"}}},

    {"model 103: no options, GSM elements ignored, Modbus TCP master", 103, true,
     {{"Select_Product_Code", "DVQ4M03-B2"},
      {"Ethernet_Interfaces_Configuration", "Single Ethernet Interface"},
      {"GSM_GPRS_ENABLE_PHYSICAL_SIM", "1"},
      {"GSM_GPRS_APN", "ignored"},
      {"Modbus_TCP_Master_IP1", "192"}, {"Modbus_TCP_Master_IP2", "168"},
      {"Modbus_TCP_Master_IP3", "3"}, {"Modbus_TCP_Master_IP4", "4"},
      {"Modbus_TCP_Master_GAT1", "192"}, {"Modbus_TCP_Master_GAT2", "168"},
      {"Modbus_TCP_Master_GAT3", "3"}, {"Modbus_TCP_Master_GAT4", "1"},
      {"Modbus_TCP_Master_TimeOut", "2500"},
      {"Modbus_TCP_Master_Cyclic", " 50"}},
     R"({"interface_combination":{"interfaces":{"eth0-eth1":{"dhcp":false,"gateway_metric":5,"hostname":"","if_name":"br0","dns":"","gateway":"","ip_addresses":[{"ip":"192.168.0.10","sm":"255.255.255.0"}],"ip_if_no_lease":{"ip":"","sm":""},"name":"Ethernet","type":"ethernet"}},"name":"Single Ethernet interface"},"ntp_server":"pool.ntp.org"})",
     // The gateway flag is missing: 255.255.255.255. " 50" is not a decimal integer: 100.
     {{40, 4, 0x0403A8C0}, {44, 4, 0x00FFFFFF}, {48, 4, 0xFFFFFFFF}, {32, 4, 2500}, {36, 4, 100},
      {196, 4, 0x80000}, {248, 4, 0}, {72, 4, 0}},
     {{1644, 8, "1.000"}}},
};

// GoogleTest finds this function through the type of its argument, so it has to stay in the
// namespace of Fixture. Without it a failing case would be printed as a dump of the object's
// bytes.
void PrintTo(const Fixture& f, std::ostream* os) { *os << f.name; }

// Holds no state of its own: the test body makes a new project for each fixture, so no case sees
// the files of another.
class DeviceFilesFixtures : public ::testing::TestWithParam<Fixture> {};

} // namespace

TEST_P(DeviceFilesFixtures, NetworkJsonAndBank1Fields)
{
    const Fixture& f = GetParam();
    // Set up before the build, so that a message shown while it runs is recorded and can be
    // checked afterwards.
    Scoped_Recorders rec;
    Temp_Project p(f.model);
    if (f.has_pargen) p.Write_ParGen(f.elements);

    ASSERT_TRUE(BuildDeviceFiles(p.state));
    EXPECT_TRUE(rec.messages.shown.empty());
    // The fixture leaves out the line end, so it is added here. Comparing as std::string makes
    // GoogleTest print both documents as readable text when they differ.
    EXPECT_EQ(p.Bin_Bytes("network.json").toStdString(), std::string(f.network) + "\r\n");

    const QByteArray bank = p.Bin_Bytes("bank1.bin");
    // This has to be an ASSERT: the reads below index the array up to byte 2047 and would run past
    // the end of a shorter file.
    ASSERT_EQ(bank.size(), 2048);
    for (const Field& fd : f.fields)
        EXPECT_EQ(Read_Le(bank, fd.offset, fd.width), fd.value) << "offset " << fd.offset;
    for (const Text_Field& t : f.texts)
        EXPECT_EQ(bank.mid(t.offset, t.size), Field_Bytes(t.text, t.size)) << "offset " << t.offset;
    // The last four bytes hold the sum of the 2044 bytes before them. The sum is taken from the
    // file itself, so it shows that the checksum was computed after the last field was filled in,
    // not that the fields are right.
    EXPECT_EQ(Read_Le(bank, 2044, 4), Byte_Sum(bank, 2044));
}

// Test names may not hold blanks or punctuation, which the fixtures' own names do, so the index is
// used: case0, case1 and so on. A fixture put in the middle of the list renames those after it.
INSTANTIATE_TEST_SUITE_P(Projects, DeviceFilesFixtures, ::testing::ValuesIn(kFixtures),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(DeviceFiles, ModelsWithoutBuilderWriteNothingAndSayNothing)
{
    for (int model : {1, 6, 8, 22, 24, 27, 100, 101, 104, 105, 106, 131}) {
        Scoped_Recorders rec;
        Temp_Project p(model);
        p.Write_ParGen({{"Select_Product_Code", "X"}});
        // Filled beforehand to show that the build clears an old text. A false result with an
        // empty failure means that there was nothing to build, which a caller has to tell apart
        // from an error.
        QString failure = "stale";
        EXPECT_FALSE(BuildDeviceFiles(p.state, &failure)) << model;
        EXPECT_TRUE(failure.isEmpty()) << model;
        EXPECT_TRUE(rec.messages.shown.empty()) << model;
        // Temp_Project creates the bin folder, so an empty one means that the build wrote nothing
        // into it.
        EXPECT_TRUE(QDir(p.Bin("")).isEmpty()) << model;
    }
}

TEST(DeviceFiles, FileSetPerModel)
{
    // A `bank2_size` of 0 means that reading bank2.bin gives no bytes. The other sizes are 0x10800
    // = 67584 and 0x8000 = 32768 bytes.
    struct Case { int model; bool bank1; int bank2_size; };
    for (const Case c : {Case{0, false, 0}, Case{7, true, 0}, Case{9, true, 0x10800}, Case{23, false, 0},
                         Case{103, true, 0x8000}}) {
        Scoped_Recorders rec;
        Temp_Project p(c.model);
        // No ParGen.xml is written in this test, so the set of files follows from the model alone
        // and the contents come from defaults.
        ASSERT_TRUE(BuildDeviceFiles(p.state)) << c.model;
        EXPECT_TRUE(p.Bin_Exists("network.json")) << c.model;
        EXPECT_EQ(p.Bin_Exists("bank1.bin"), c.bank1) << c.model;
        EXPECT_EQ(p.Bin_Bytes("bank2.bin").size(), c.bank2_size) << c.model;
        if (c.bank1) {
            // Qt gives each class of user one hexadecimal digit: 0x0600 is read and write for the
            // user and nothing for group and others. The mask drops the separate owner digit above
            // them.
            EXPECT_EQ(int(QFileInfo(p.Bin("bank1.bin")).permissions() & 0x0777), 0x0600);
        }
        EXPECT_EQ(int(QFileInfo(p.Bin("network.json")).permissions() & 0x0777), 0x0600);
        // The JSON documents are those the update description uploads for the model.
        QStringList listed;
        for (const Device_Document& d : Configuration_Documents(c.model)) listed << QString::fromLatin1(d.file_name);
        listed.sort();
        // Both lists are sorted, so only the set of names counts. A document that is built but not
        // uploaded fails here just like one that is uploaded but not built, so the builder and
        // Configuration_Documents have to be changed together.
        EXPECT_EQ(QDir(p.Bin("")).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name), listed) << c.model;
    }
}

// The build writes no bank1.bin for model 23, so its block can't be read back from a file; the
// test calls Fill_Bank1 directly and looks at the block in memory.
TEST(DeviceFiles, Model23ComputesTheBlockWithoutWritingIt)
{
    ParGen_File pg;
    pg.Set("PROFINET_IP1", "10");
    pg.Set("PROFINET_IP2", "20");
    pg.Set("PROFINET_IP3", "30");
    pg.Set("PROFINET_IP4", "40");
    pg.Set("PROFINET_EN_GAT", "1");
    pg.Set("PROFINET_NAME_STA", "station-one");
    pg.Set("PROFINET_NB_IN", "512");
    // Not a number, so the output count at offset 120 takes its default of 1438, while the valid
    // 512 is stored at offset 116.
    pg.Set("PROFINET_NB_OUT", "many");
    // A BACnet element in a PROFINET project: the field at offset 308 has to stay 0, so elements
    // of another protocol do not leak into the block.
    pg.Set("BACnet_DEV_IDE", "77");
    Bank1 b;
    Fill_Bank1(pg, 23, b);
    // The octets 10, 20, 30 and 40 are the bytes 0A 14 1E 28, lowest offset first.
    EXPECT_EQ(b.U32(40), 0x281E140Au);
    // No mask elements are set, so this is the default 255.255.255.0.
    EXPECT_EQ(b.U32(44), 0x00FFFFFFu);
    EXPECT_EQ(b.U32(48), 0x0100A8C0u);  // gateway on, octets missing: 192.168.0.1
    EXPECT_EQ(b.Bytes().mid(80, 16), Field_Bytes("station-one", 16));
    EXPECT_EQ(b.U32(116), 512u);
    EXPECT_EQ(b.U32(120), 1438u);
    EXPECT_EQ(b.U32(308), 0u);
}

TEST(DeviceFiles, MalformedParGenStopsBeforeAnyFile)
{
    Scoped_Recorders rec;
    Temp_Project p(9);
    // The inner element is never closed, so the XML reader refuses the file as a whole.
    ASSERT_TRUE(Write_All(p.state.ParGen_Path, "<Par_Gen><Select_Product_Code>x</Par_Gen>"));
    QString failure;
    EXPECT_FALSE(BuildDeviceFiles(p.state, &failure));
    EXPECT_TRUE(rec.messages.shown.empty());  // the caller shows the failure
    EXPECT_TRUE(failure.contains("ParGen.xml")) << failure.toStdString();
    // ParGen.xml has to be parsed before the first file is written; otherwise a broken project
    // would leave a partly renewed bin folder behind.
    EXPECT_TRUE(QDir(p.Bin("")).isEmpty());
}

TEST(DeviceFiles, WriteFailuresAreReported)
{
    // The bin folder is a plain file: even root cannot create files below it.
    {
        Scoped_Recorders rec;
        Temp_Project p(9);
        // The folder is still empty, so rmdir can remove it and free its name for the plain file.
        QDir(p.dir.path()).rmdir("bin");
        ASSERT_TRUE(Write_All(p.Path("bin"), "not a folder"));
        QString failure;
        EXPECT_FALSE(BuildDeviceFiles(p.state, &failure));
        EXPECT_TRUE(rec.messages.shown.empty());
        EXPECT_TRUE(failure.contains("network.json")) << failure.toStdString();
    }
    // A folder in the place of bank1.bin: the JSON documents are written, the bank is reported.
    {
        Scoped_Recorders rec;
        Temp_Project p(9);
        // A file cannot take the name of an existing folder, so just this one write fails while
        // the rest of the bin folder stays writable.
        ASSERT_TRUE(QDir(p.Bin("")).mkdir("bank1.bin"));
        QString failure;
        EXPECT_FALSE(BuildDeviceFiles(p.state, &failure));
        EXPECT_TRUE(failure.contains("bank1.bin")) << failure.toStdString();
        // Files written before the failure are kept. There is no roll-back, so after a false
        // result the bin folder can hold a mix of new and missing files.
        EXPECT_TRUE(p.Bin_Exists("network.json"));
        // Model 9 normally gets a bank2.bin; its absence shows that the build stops at the first
        // bank that fails.
        EXPECT_FALSE(p.Bin_Exists("bank2.bin"));
    }
}

TEST(DeviceFiles, NoProjectBuildsNothing)
{
    Scoped_Recorders rec;
    Shared_State s;
    // Only the model is set. Model 9 has a builder, so it is the missing project path that stops
    // the build.
    s.Product_Model = 9;
    QString failure;
    EXPECT_FALSE(BuildDeviceFiles(s, &failure));
    EXPECT_TRUE(failure.isEmpty());
    EXPECT_TRUE(rec.messages.shown.empty());
}

TEST(DeviceFiles, ProductCodeOptionsAndInterfaceConf)
{
    struct Case { const char* code; bool r71, esim, vpn; };
    // The options are parts of the code between dashes, found in any letter case: "dvq4m03-r71-b2"
    // has R71 as well. An empty or blank code gives no options.
    for (const Case c : {Case{"DVQ4K09-MSTP-R71-E-B2", true, true, false}, Case{"DVQ4K09-IP-B2", false, false, false},
                         Case{"DVQ4K09-IP-R71-E-VPN-B2", true, true, true}, Case{"DVQ4K07-R71-VPN-B2", true, false, true},
                         Case{"dvq4m03-r71-b2", true, false, false}, Case{"", false, false, false},
                         Case{"   ", false, false, false}}) {
        const Code_Options o = Product_Code_Options(c.code);
        EXPECT_EQ(o.R71, c.r71) << c.code;
        EXPECT_EQ(o.ESim, c.esim) << c.code;
        EXPECT_EQ(o.VPN, c.vpn) << c.code;
    }
    // Just the full phrase for separate interfaces gives 0, with outer blanks and letter case
    // ignored. Any other text tried here, the shortened "Separate" and an empty one included,
    // falls back to 1.
    EXPECT_EQ(Interface_Conf_From_Text("Separate Ethernet Interfaces"), 0);
    EXPECT_EQ(Interface_Conf_From_Text(" separate ETHERNET interfaces\t"), 0);
    EXPECT_EQ(Interface_Conf_From_Text("Single Ethernet Interface"), 1);
    EXPECT_EQ(Interface_Conf_From_Text("Separate"), 1);
    EXPECT_EQ(Interface_Conf_From_Text(""), 1);
}

TEST(DeviceFiles, CertificateText)
{
    Temp_Project p(9);
    Build_Context ctx = Build_Context::From_State(p.state);
    // Temp_Project makes only the bin folder, so Write_All has to create the Certificates folder
    // and its sub-folder on the way.
    ASSERT_TRUE(Write_All(p.Path("Certificates/ab.pem"), "A\r\nB\r\n"));
    ASSERT_TRUE(Write_All(p.Path("Certificates/lf.pem"), "A\nB"));
    ASSERT_TRUE(Write_All(p.Path("Certificates/cr.pem"), "A\rB\r"));
    // A UTF-8 mark followed by the two bytes of one letter. The next file holds the same letter as
    // the single byte 0xFC, which is not valid UTF-8; both have to give the same text.
    ASSERT_TRUE(Write_All(p.Path("Certificates/bom.pem"), "\xEF\xBB\xBF\xC3\xBC\n"));
    ASSERT_TRUE(Write_All(p.Path("Certificates/ansi.pem"), "\xFC"));
    ASSERT_TRUE(Write_All(p.Path("Certificates/empty.pem"), ""));
    ASSERT_TRUE(Write_All(p.Path("Certificates/sub/inner.pem"), "secret\n"));
    ASSERT_TRUE(Write_All(p.Path("outside.pem"), "secret\n"));
    ASSERT_TRUE(Write_All(p.Path("Certificates/huge.pem"), QByteArray(kMaxCertificateFileBytes + 1, 'a')));
    // A FIFO has no end of file to reach and nobody writes to this one, so a reader that did not
    // check the kind of file first could wait forever.
    ASSERT_EQ(::mkfifo(QFile::encodeName(p.Path("Certificates/pipe.pem")).constData(), 0600), 0);
    struct Case { QString name; QString text; };
    // Each line end, whether CR LF, LF or CR, becomes the two characters backslash and n. The last
    // line gets one even if the file has none: "A\nB" turns into two ended lines, while an empty
    // file stays empty. When a file is missing or refused, the result is the name exactly as it
    // was given, so a caller gets no separate sign of the failure.
    const Case cases[] = {
        {"ab.pem", "A\\nB\\n"},
        {"lf.pem", "A\\nB\\n"},
        {"cr.pem", "A\\nB\\n"},
        {"bom.pem", QStringLiteral("\u00FC\\n")},
        {"ansi.pem", QStringLiteral("\u00FC\\n")},
        {"empty.pem", ""},
        {"missing.pem", "missing.pem"},
        // A file over the certificate cap, or one that never ends, is not read either.
        {"huge.pem", "huge.pem"},
        {"pipe.pem", "pipe.pem"},
        {"", ""},
        // Anything but a bare file name is never read.
        {"../outside.pem", "../outside.pem"},
        {"sub/inner.pem", "sub/inner.pem"},
        {"sub\\inner.pem", "sub\\inner.pem"},
        {"sub", "sub"},
        {"..", ".."},
        {p.Path("outside.pem"), p.Path("outside.pem")},
    };
    for (const Case& c : cases) EXPECT_EQ(ctx.Load_Cert_Text(c.name), c.text) << c.name.toStdString();
#ifndef Q_OS_WIN
    // Any other bare name is read, a trailing blank or dot included.
    ASSERT_TRUE(Write_All(p.Path("Certificates/blank.pem "), "C\n"));
    ASSERT_TRUE(Write_All(p.Path("Certificates/dot.pem."), "D\n"));
    EXPECT_EQ(ctx.Load_Cert_Text("blank.pem "), "C\\n");
    EXPECT_EQ(ctx.Load_Cert_Text("dot.pem."), "D\\n");
#endif

    // In a document the backslash is doubled: the receiver gets a backslash and n at each line end.
    Json_Value doc = Json_Value::Object();
    // Two steps of escaping meet here. Load_Cert_Text has already turned the line end into
    // backslash and n, and To_Text then escapes that backslash again, as JSON requires.
    doc.Add("cert_file", Json_Value::Str(ctx.Load_Cert_Text("lf.pem")));
    EXPECT_EQ(doc.To_Text().toStdString(), R"({"cert_file":"A\\nB\\n"})");
}

TEST(DeviceFiles, NumbersCopiedIntoDocuments)
{
    Scoped_Recorders rec;
    Temp_Project p(9);
    // The context is const, yet the helper stores its message in `failure` and the loop below
    // clears it, so that member has to stay writable through a const context.
    const Build_Context ctx = Build_Context::From_State(p.state);
    Json_Value v;
    ASSERT_TRUE(Json_Number_Or_Report(ctx, "1883", "MQTT_Broker_Port", &v));
    EXPECT_EQ(v.To_Text(), "1883");
    EXPECT_TRUE(ctx.failure.isEmpty());
    // The text must be a plain decimal integer as it stands. "1883 " is refused because nothing is
    // trimmed, "1e3" although JSON itself would allow it, and the twenty digits because they
    // exceed a signed 64-bit integer.
    for (const char* bad : {"", "0x10", "18 83", "1883 ", "1e3", "-", "12345678901234567890", "1,5"}) {
        // Cleared in each round, since the message of the previous text names the same field and
        // would let the check below pass.
        ctx.failure.clear();
        EXPECT_FALSE(Json_Number_Or_Report(ctx, bad, "MQTT_Broker_Port", &v)) << bad;
        EXPECT_TRUE(ctx.failure.contains("MQTT_Broker_Port")) << bad;
    }
    EXPECT_TRUE(rec.messages.shown.empty());
}

TEST(TableReader, MandatoryAttributesAndDefaults)
{
    pugi::xml_document doc;
    // The row covers the different states of an attribute: a good number, a text that is no
    // number, one that is present but empty, and others that are missing.
    ASSERT_TRUE(doc.load_string(R"(<T><row Position="10" Bit="x" Mnemonic="" /></T>)"));
    // The reader works on a node of `doc`, so the document has to outlive it. The second argument
    // is the place that starts each error text.
    Row_Reader r(doc.child("T").child("row"), "BACnet_Slave.xml, BACnet_in_Read row 1");
    EXPECT_EQ(r.Required_Number("Position"), 10);
    // An empty attribute is still present, so it satisfies Required; only a missing one is an
    // error.
    EXPECT_EQ(r.Required("Mnemonic"), "");
    // With a default at hand, a value that is no number is replaced silently. The same attribute
    // read with Required_Number below is an error.
    EXPECT_EQ(r.Number_Or("Bit", 0), 0);
    EXPECT_EQ(r.Number_Or("Port", 502), 502);
    EXPECT_EQ(r.Text_Or("Swap", "N"), "N");
    EXPECT_TRUE(r.Ok());
    r.Required("Length");
    r.Required_Number("Bit");  // a later error does not replace the first
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(r.Error(), "BACnet_Slave.xml, BACnet_in_Read row 1: attribute \"Length\" is missing");

    // A new reader is needed, because the first one keeps its first error for good.
    Row_Reader n(doc.child("T").child("row"), "row 1");
    n.Required_Number("Bit");
    EXPECT_EQ(n.Error(), "row 1: attribute \"Bit\" is not a number: \"x\"");
    // A huge value is quoted cut, so the message stays readable.
    EXPECT_EQ(Not_A_Number_Text("Port", QString(100, QLatin1Char('9')) + "x"),
              "Port is not a number: \"" + QString(64, QLatin1Char('9')) + "...\"");

    Temp_Project p(9);
    pugi::xml_document table;
    pugi::xml_node root;
    // Set to true beforehand, so the check below proves that the call itself reports the missing
    // file.
    bool exists = true;
    QString error;
    // A table file that does not exist is not an error: the call succeeds and only `exists` tells
    // the difference. A file that is there but malformed gives false, with `exists` true and the
    // file named in the error.
    EXPECT_TRUE(Load_Table_File(p.state.BACnet_Slave_Path, table, &root, &exists, &error));
    EXPECT_FALSE(exists);
    ASSERT_TRUE(Write_All(p.state.BACnet_Slave_Path, "<BACnet><BACnet_in_Read>"));
    EXPECT_FALSE(Load_Table_File(p.state.BACnet_Slave_Path, table, &root, &exists, &error));
    EXPECT_TRUE(exists);
    EXPECT_TRUE(error.contains("BACnet_Slave.xml"));
}
