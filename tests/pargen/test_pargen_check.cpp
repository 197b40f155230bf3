/*
 * Tests the rules that Check_ParGen applies to the parameter values of one model. The cases start
 * from New_ParGen_Data, whose values pass, change a few of them and look at the result: ok, or the
 * number of the failing text in slot with the text itself in message. Failing and passing changes
 * are kept in two tables, so another rule usually needs just another row. The default texts have
 * to be loaded before a check, because the expected messages are compared with Txt. The last test
 * hands over a Check_Context, which switches on two rules that are skipped without it.
 */
#include "common/LangTexts.h"
#include "pargen/ParGenCheck.h"
#include "pargen/PargenTexts.h"

#include <functional>
#include <gtest/gtest.h>

using namespace tess;

namespace {

class ParGenCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Runs before each test, so every test finds the default texts loaded, whatever ran before
        // it.
        Register_Pargen_Texts();
        Lang_Texts().Load_Default_Texts();
    }
};

using Edit = std::function<void(ParGen_Data&)>;

// Writes four parameters in a row as decimal text, counting up from first: starting at
// Ethernet_Interfaces_Eth0_IP1 it fills IP1 to IP4. This relies on the four enumerators of an
// address, mask or gateway being consecutive in Par; one inserted between them would send octets
// to the wrong parameter.
void Set4(ParGen_Data& d, Par first, int a, int b, int c, int e)
{
    const int v[4] = {a, b, c, e};
    for (int i = 0; i < 4; ++i) d[Par(int(first) + i)] = QString::number(v[i]);
}

// Has to match the item text of the interface configuration exactly. A new project starts in
// single mode, so cases about Ethernet 1 set this first.
const char* kSeparate = "Separate Ethernet Interfaces";

} // namespace

TEST_F(ParGenCheck, NewProjectValuesPassForEveryModel)
{
    // The tables below depend on this result. If the start values of a model failed a rule, its
    // failing cases could report that rule instead of the one they are about. A model used in a
    // new case should therefore be listed here too.
    for (int model : {0, 6, 7, 9, 23, 27, 100, 103, 104, 106, 121, 122, 131}) {
        const Check_Result r = Check_ParGen(New_ParGen_Data(model), model);
        EXPECT_TRUE(r.ok) << model << " " << r.message.toStdString();
    }
}

TEST_F(ParGenCheck, FirstFailingRuleGivesItsText)
{
    // slot is the number of the expected text. A null text means that the wording is not spelled
    // out in the row, and the message is then compared with Txt alone.
    struct Case { const char* what; int model; Edit edit; int slot; const char* text; };
    const Case cases[] = {
        {"DHCP does not spare the address", 9,
         [](ParGen_Data& d) { d.Set_Flag(Par::Ethernet_Interfaces_Eth0_En_DHCP, true); d[Par::Ethernet_Interfaces_Eth0_IP4] = "300"; },
         492, "Error Ethernet Interfaces!! (Ethernet 0) IP Address 4 must be between 0 and 255"},
        {"empty host name with DHCP", 9,
         [](ParGen_Data& d) { d.Set_Flag(Par::Ethernet_Interfaces_Eth0_En_DHCP, true); d[Par::Ethernet_Interfaces_Eth0_HostName] = "  "; },
         505, "Error Ethernet Interfaces!! (Ethernet 0) HostName cannot be empty"},
        {"mask octet", 9, [](ParGen_Data& d) { d[Par::Ethernet_Interfaces_Eth0_SM2] = ""; },
         494, "Error Ethernet Interfaces!! (Ethernet 0) SubNet Mask 2 must be between 0 and 255"},
        {"gateway outside the subnet", 9,
         [](ParGen_Data& d) {
             d.Set_Flag(Par::Ethernet_Interfaces_Eth0_En_GAT, true);
             Set4(d, Par::Ethernet_Interfaces_Eth0_IP1, 192, 168, 0, 10);
             Set4(d, Par::Ethernet_Interfaces_Eth0_GAT1, 192, 168, 1, 1);
         },
         766, "Error Ethernet Interfaces!! (Ethernet 0) IP Address and Gateway must be in the same SubNet Mask"},
        {"DNS octet", 9,
         [](ParGen_Data& d) { d.Set_Flag(Par::Ethernet_Interfaces_Eth0_En_DNS, true); d[Par::Ethernet_Interfaces_Eth0_DNS3] = "1.5"; },
         503, "Error Ethernet Interfaces!! (Ethernet 0) DNS 3 must be between 0 and 255"},
        {"Ethernet 1 tested in separate mode", 9,
         [](ParGen_Data& d) { d[Par::Ethernet_Interfaces_Configuration] = kSeparate; d[Par::Ethernet_Interfaces_Eth1_IP1] = "-1"; },
         506, "Error Ethernet Interfaces!! (Ethernet 1) IP Address 1 must be between 0 and 255"},
        {"Ethernet 1 gateway", 9,
         [](ParGen_Data& d) {
             // Without separate mode the Ethernet 1 values are not looked at and this case would
             // pass.
             d[Par::Ethernet_Interfaces_Configuration] = kSeparate;
             d.Set_Flag(Par::Ethernet_Interfaces_Eth1_En_GAT, true);
             Set4(d, Par::Ethernet_Interfaces_Eth1_GAT1, 10, 0, 0, 1);
         },
         767, "Error Ethernet Interfaces!! (Ethernet 1) IP Address and Gateway must be in the same SubNet Mask"},
        {"Ethernet 1 host name", 9,
         [](ParGen_Data& d) {
             d[Par::Ethernet_Interfaces_Configuration] = kSeparate;
             // The host name is required because DHCP is on. With DHCP off an empty one is
             // accepted, as the Ethernet 0 row in ValuesThatPass shows.
             d.Set_Flag(Par::Ethernet_Interfaces_Eth1_En_DHCP, true);
             d[Par::Ethernet_Interfaces_Eth1_HostName] = "";
         },
         522, "Error Ethernet Interfaces!! (Ethernet 1) HostName cannot be empty"},
        {"hex is not a number", 9, [](ParGen_Data& d) { d[Par::MQTT_Broker_Port] = "0x1F"; },
         523, "Error MQTT Broker!! Port must be between 0 and 65535"},
        {"sign is not a number", 9, [](ParGen_Data& d) { d[Par::MQTT_Broker_Port] = "+1883"; }, 523, nullptr},
        {"leading blank is not a number", 9, [](ParGen_Data& d) { d[Par::MQTT_Broker_Port] = " 1883"; }, 523, nullptr},
        {"certificate without key", 9, [](ParGen_Data& d) { d[Par::MQTT_Broker_Client_Certificate] = "c.pem"; },
         765, "Error MQTT Broker!! Error in TLS Certificate, TLS Key and Client Authentication CA Certificate. The "
              "allowed combinations are, either all, or none, or TLS Certificate and TLS Key presents"},
        {"persistence", 9, [](ParGen_Data& d) { d[Par::MQTT_Broker_Client_Persistence] = "2000000001"; },
         524, "Error MQTT Broker!! Client Persistance must be between 0 and 2000000000"},
        {"HTTP user", 100, [](ParGen_Data& d) { d.Set_Flag(Par::HTTP_REST_En_User_Pass, true); },
         842, "Error HTTP/REST!! Username cannot be empty"},
        {"HTTP password", 100,
         [](ParGen_Data& d) { d.Set_Flag(Par::HTTP_REST_En_User_Pass, true); d[Par::HTTP_REST_Username] = "u"; },
         843, "Error HTTP/REST!! Password cannot be empty"},
        {"HTTP key", 100,
         [](ParGen_Data& d) { d.Set_Flag(Par::HTTP_REST_Use_Custom_Cert, true); d[Par::HTTP_REST_TLS_Certificate] = "c"; },
         845, "Error HTTP/REST!! TLS Key cannot be empty"},
        {"Modbus master mask", 6, [](ParGen_Data& d) { d[Par::Modbus_TCP_Master_SM4] = "999"; },
         818, "Error Modbus TCP Master!! SUBNET Mask 4 must be between 0 and 255"},
        {"Modbus master time-out", 103, [](ParGen_Data& d) { d[Par::Modbus_TCP_Master_TimeOut] = "100001"; },
         823, "Error Modbus TCP Master!! TimeOut must be between 0 and 100000ms"},
        {"Modbus master cyclic", 6, [](ParGen_Data& d) { d[Par::Modbus_TCP_Master_Cyclic] = "10001"; },
         824, "Error Modbus TCP Master!! Cyclic Delay must be between 0 and 10000ms"},
        {"slave equals Ethernet 0 before its mask is looked at", 7,
         [](ParGen_Data& d) { Set4(d, Par::Modbus_TCP_Slave_IP1, 192, 168, 2, 206); d[Par::Modbus_TCP_Slave_SM1] = "x"; },
         768, "Error Modbus TCP Slave!! IP Address must be different from MQTT Broker IP Addresses"},
        {"single mode counts Ethernet 1 as broadcast", 7,
         [](ParGen_Data& d) { Set4(d, Par::Modbus_TCP_Slave_IP1, 255, 255, 255, 255); }, 768, nullptr},
        {"slave equals Ethernet 1 in separate mode", 104,
         [](ParGen_Data& d) {
             d[Par::Ethernet_Interfaces_Configuration] = kSeparate;
             Set4(d, Par::Modbus_TCP_Slave_IP1, 192, 168, 2, 207);
         },
         768, nullptr},
        {"slave port 10000", 7, [](ParGen_Data& d) { d[Par::Modbus_TCP_Slave_Port] = "10000"; },
         558, "Error Modbus TCP Slave!! Port must be between 0 and 65535, and different from 10000"},
        {"slave gateway", 7,
         [](ParGen_Data& d) { d.Set_Flag(Par::Modbus_TCP_Slave_EN_GAT, true); d[Par::Modbus_TCP_Slave_GAT2] = "256"; },
         555, "Error Modbus TCP Slave!! GATEWAY IP 2 must be between 0 and 255"},
        {"MS/TP network 65535", 9,
         [](ParGen_Data& d) { d[Par::Select_Product_Code] = "DVQ4K09-MSTP-B2"; d[Par::BACnet_Ser_Network] = "65535"; },
         866, "Error BACnet!! Network must be between 1 and 65534"},
        {"MS/TP network 0", 106,
         [](ParGen_Data& d) { d[Par::Select_Product_Code] = "DVQ4M16-MSTP-R71-B2"; d[Par::BACnet_Ser_Network] = "0"; },
         866, nullptr},
        {"MS/TP name", 9,
         [](ParGen_Data& d) { d[Par::Select_Product_Code] = "DVQ4K09-MSTP-B2"; d[Par::BACnet_Ser_NAME_STA] = "dev_1"; },
         861, nullptr},
        {"MS/TP max master 0", 9,
         [](ParGen_Data& d) { d[Par::Select_Product_Code] = "DVQ4K09-MSTP-B2"; d[Par::BACnet_Ser_Max_Master] = "0"; },
         863, "Error BACnet!! Max Master must be between 1 and 127"},
        {"BACnet/IP port 10001", 9, [](ParGen_Data& d) { d[Par::BACnet_PORT] = "10001"; },
         858, "Error BACnet!! PORT must be between 0 and 65535, and different from 10000 and 10001"},
        {"BACnet/IP name with a blank", 9, [](ParGen_Data& d) { d[Par::BACnet_NAME_STA] = "dev 1"; }, 859, nullptr},
        {"BACnet/IP identifier", 9, [](ParGen_Data& d) { d[Par::BACnet_DEV_IDE] = "4194304"; },
         860, "Error BACnet!! Device Identifier must be between 0 and 4194303"},
        {"PROFINET gateway", 23,
         [](ParGen_Data& d) { d.Set_Flag(Par::PROFINET_EN_GAT, true); d[Par::PROFINET_GAT1] = "a"; },
         757, "Error PROFINET!! GATEWAY IP 1 must be between 0 and 255"},
        {"PROFINET input bytes", 122, [](ParGen_Data& d) { d[Par::PROFINET_NB_IN] = "1439"; },
         762, "Error PROFINET!! Number Bytes Input must be between 0 and 1438"},
        {"PROFINET output bytes", 23, [](ParGen_Data& d) { d[Par::PROFINET_NB_OUT] = ""; },
         763, "Error PROFINET!! Number Bytes Output must be between 0 and 1438"},
        {"PROFINET master station empty", 27, [](ParGen_Data& d) { d[Par::PROFINET_Master_NAME_STA] = ""; },
         788, "Error PROFINET Master!! Name of Station cannot be empty"},
        {"PROFINET master station upper case", 121, [](ParGen_Data& d) { d[Par::PROFINET_Master_NAME_STA] = "plc-A"; },
         789, "Error PROFINET Master!! Name of Station must be used only \"0\"..\"9\", \"a\"..\"z\", \"-\" and \".\" characters"},
        {"PROFINET master station blank", 27, [](ParGen_Data& d) { d[Par::PROFINET_Master_NAME_STA] = "plc 1"; }, 789, nullptr},
        {"PROFINET master gateway", 27,
         [](ParGen_Data& d) { d.Set_Flag(Par::PROFINET_Master_EN_GAT, true); d[Par::PROFINET_Master_GAT4] = "1000"; },
         787, "Error PROFINET Master!! Gateway IP 4 must be between 0 and 255"},
    };
    for (const Case& c : cases) {
        // Fresh values for each case, so that an edit cannot leak into the next one.
        ParGen_Data d = New_ParGen_Data(c.model);
        c.edit(d);
        const Check_Result r = Check_ParGen(d, c.model);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_EQ(r.slot, c.slot) << c.what << ": " << r.message.toStdString();
        // The literal pins the wording itself. The comparison with Txt below would still hold if a
        // text were changed in the table by mistake.
        if (c.text) { EXPECT_EQ(r.message, QString(c.text)) << c.what; }
        // A text with a %d placeholder is compared with 1438 filled in, the limit of the PROFINET
        // byte counts; texts without one are left as they are by the replace. A rule that puts in
        // another number does not fit this table, such as the diagnosis address with its 92, which
        // is tested on its own further down.
        EXPECT_EQ(r.message, Txt(c.slot).replace("%d", "1438")) << c.what;
    }
}

TEST_F(ParGenCheck, ValuesThatPass)
{
    struct Case { const char* what; int model; Edit edit; };
    // Many rows are the counterpart of a failing one. "007" passes as an octet, while a sign, a
    // leading blank or 0x makes a number invalid. A CA certificate may stand alone, but a client
    // certificate needs its key. A product code with MSTP selects the serial BACnet rules, so an
    // empty BACnet_PORT does no harm there.
    const Case cases[] = {
        {"leading zeros", 9, [](ParGen_Data& d) { d[Par::Ethernet_Interfaces_Eth0_IP4] = "007"; }},
        {"empty host name without DHCP", 9, [](ParGen_Data& d) { d[Par::Ethernet_Interfaces_Eth0_HostName] = ""; }},
        {"gateway in a wider mask", 9,
         [](ParGen_Data& d) {
             d.Set_Flag(Par::Ethernet_Interfaces_Eth0_En_GAT, true);
             Set4(d, Par::Ethernet_Interfaces_Eth0_IP1, 192, 168, 0, 10);
             Set4(d, Par::Ethernet_Interfaces_Eth0_SM1, 255, 255, 0, 0);
             Set4(d, Par::Ethernet_Interfaces_Eth0_GAT1, 192, 168, 1, 1);
         }},
        {"DHCP skips gateway and DNS", 9,
         [](ParGen_Data& d) {
             d.Set_Flag(Par::Ethernet_Interfaces_Eth0_En_DHCP, true);
             d.Set_Flag(Par::Ethernet_Interfaces_Eth0_En_GAT, true);
             // Would fail as an octet if the gateway were tested. The gateway flag is on, so it is
             // DHCP that makes the check pass over it.
             d[Par::Ethernet_Interfaces_Eth0_GAT1] = "x";
         }},
        {"single mode ignores Ethernet 1", 9,
         [](ParGen_Data& d) { for (int i = 0; i < 4; ++i) d[Par(int(Par::Ethernet_Interfaces_Eth1_IP1) + i)] = "ab"; }},
        {"CA certificate alone", 9, [](ParGen_Data& d) { d[Par::MQTT_Broker_CA_Certificate] = "ca.pem"; }},
        {"certificate and key", 9,
         [](ParGen_Data& d) { d[Par::MQTT_Broker_Client_Certificate] = "c"; d[Par::MQTT_Broker_Client_Key] = "k"; }},
        {"MS/TP product ignores the IP side", 9,
         [](ParGen_Data& d) { d[Par::Select_Product_Code] = "DVQ4K09-MSTP-B2"; d[Par::BACnet_PORT] = ""; }},
        {"empty BACnet name", 9, [](ParGen_Data& d) { d[Par::BACnet_NAME_STA] = ""; }},
        {"hidden tunnel port and diagnostic", 23,
         [](ParGen_Data& d) {
             // Checked without a Check_Context, where port and diagnosis count as hidden. With the
             // port shown, the same 34962 gives 761 in the test below.
             d[Par::PROFINET_PORT] = "34962";
             d.Set_Flag(Par::PROFINET_ENABLE_DIAGNOSTIC, true);
             d[Par::PROFINET_DIAGNOSTIC_ADDRESS] = "5000";
         }},
        {"station name of allowed characters", 27, [](ParGen_Data& d) { d[Par::PROFINET_Master_NAME_STA] = "plc-1.line-2"; }},
        {"no MQTT rules in the HTTP series", 100, [](ParGen_Data& d) { d[Par::MQTT_Broker_Port] = "x"; }},
    };
    for (const Case& c : cases) {
        ParGen_Data d = New_ParGen_Data(c.model);
        c.edit(d);
        const Check_Result r = Check_ParGen(d, c.model);
        // The message is printed on a failure, as it names the rule that refused the values.
        EXPECT_TRUE(r.ok) << c.what << ": " << r.message.toStdString();
    }
}

TEST_F(ParGenCheck, ShownTunnelPortAndDiagnosticAreTested)
{
    ParGen_Data d = New_ParGen_Data(23);
    // Tells the check which optional fields the user can see. Both rules below depend on these two
    // flags, since hidden values are not tested.
    Check_Context shown;
    shown.tunnel_port_visible = true;
    shown.diagnostic_visible = true;
    // Takes in both ends, 0 and 65536, and single refused ports between them. 34964 is refused
    // while 34965, set after the loop, is accepted, which fixes the upper edge of that block.
    for (const char* port : {"0", "5000", "10000", "10001", "34962", "34964", "65536"}) {
        d[Par::PROFINET_PORT] = port;
        EXPECT_EQ(Check_ParGen(d, 23, shown).slot, 761) << port;
    }
    // The loop leaves 65536 in the port. It has to be replaced by a valid one, or 761 could be
    // reported in place of the diagnosis rule.
    d[Par::PROFINET_PORT] = "34965";
    // The limit of the diagnosis address follows from this value: with 100 output bytes the
    // highest address is 92, eight less. So 93 fails, with the computed limit in the message, and
    // 92 passes.
    d[Par::PROFINET_NB_OUT] = "100";
    d.Set_Flag(Par::PROFINET_ENABLE_DIAGNOSTIC, true);
    d[Par::PROFINET_DIAGNOSTIC_ADDRESS] = "93";
    const Check_Result r = Check_ParGen(d, 23, shown);
    EXPECT_EQ(r.slot, 764);
    EXPECT_EQ(r.message, "Error PROFINET!! Diagnosis Address must be between 0 and 92");
    d[Par::PROFINET_DIAGNOSTIC_ADDRESS] = "92";
    EXPECT_TRUE(Check_ParGen(d, 23, shown).ok);
}
