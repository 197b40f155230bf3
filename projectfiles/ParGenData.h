#pragma once
// The parameters of ParGen.xml as a plain record, with one descriptor table
// that drives the reader, the writer and the dialog's bindings.
#include "common/CertificateFiles.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace pugi { class xml_document; class xml_node; }

namespace tess {

enum class Par_Form {
    Flag,        // "1" ticked, anything else not ticked
    Octet,       // one field of a dotted address, as typed
    Item,        // the text of the selected list item
    Index,       // decimal zero-based index of the selected item, "-1" for none
    Text,        // edit field as typed
    File,        // bare file name in the project's Certificates folder
    Write_Only,  // flag written as "0", never read
};

enum class Par_Group {
    Common = 1, MQTT_Broker, HTTP_REST, NTP, Mobile, VPN, Eth_Conn,
    Modbus_Master, Modbus_Slave, BACnet, PROFINET, PROFINET_Master,
};

enum class Item_List { None, Product_Code, Interface_Mode, Eth_Port, Mqtt_Interface, Http_Protocol,
                       Network_Mode, Baud_Rate, Parity };

// element, control, form, group, list, Missing, New; X4 stands for an address of four octet elements.
#define TESS_PARGEN_TABLE(X, X4)                                                                                  \
    X(Select_Product_Code, CB_ProductCode, Item, Common, Product_Code, First_Code(), First_Code())               \
    X(Ethernet_Interfaces_Configuration, CB_Ethernet_Interfaces_Conf, Item, Common, Interface_Mode,             \
      S("Separate Ethernet Interfaces"), S("Single Ethernet Interface"))                                         \
    X(Ethernet_Interfaces_Internet, CB_Ethernet_Internet_Interface, Item, Common, Eth_Port, S("Ethernet 0"),      \
      S("Ethernet 0"))                                                                                           \
    X(Ethernet_Interfaces_Eth0_En_DHCP, CB_Ethernet_Eth0_Enable_DHCP, Flag, Common, None, Off(), Off())          \
    X4(Ethernet_Interfaces_Eth0_IP, E_Ethernet_Eth0_IP, Common, Q(192, 168, 0, 10), Q(192, 168, 2, 206))          \
    X4(Ethernet_Interfaces_Eth0_SM, E_Ethernet_Eth0_SM, Common, Q(255, 255, 255, 0), Q(255, 255, 255, 0))         \
    X4(Ethernet_Interfaces_Eth0_GAT, E_Ethernet_Eth0_GAT, Common, Q(192, 168, 0, 1), Q(192, 168, 2, 1))           \
    X(Ethernet_Interfaces_Eth0_En_GAT, CB_Ethernet_Eth0_En_GAT, Flag, Common, None, Off(), Off())                \
    X4(Ethernet_Interfaces_Eth0_DNS, E_Ethernet_Eth0_DNS, Common, Dns1(), Dns1())                                 \
    X(Ethernet_Interfaces_Eth0_En_DNS, CB_Ethernet_Eth0_En_DNS, Flag, Common, None, Off(), Off())                \
    X(Ethernet_Interfaces_Eth0_HostName, E_Ethernet_Eth0_HostName, Text, Common, None, S("Host_Eth0"),           \
      S("Host_Eth0"))                                                                                            \
    X(Ethernet_Interfaces_Eth1_En_DHCP, CB_Ethernet_Eth1_Enable_DHCP, Flag, Common, None, Off(), Off())          \
    X4(Ethernet_Interfaces_Eth1_IP, E_Ethernet_Eth1_IP, Common, Q(192, 168, 0, 11), Q(192, 168, 2, 207))          \
    X4(Ethernet_Interfaces_Eth1_SM, E_Ethernet_Eth1_SM, Common, Q(255, 255, 255, 0), Q(255, 255, 255, 0))         \
    X4(Ethernet_Interfaces_Eth1_GAT, E_Ethernet_Eth1_GAT, Common, Q(192, 168, 0, 1), Q(192, 168, 2, 1))           \
    X(Ethernet_Interfaces_Eth1_En_GAT, CB_Ethernet_Eth1_En_GAT, Flag, Common, None, Off(), Off())                \
    X4(Ethernet_Interfaces_Eth1_DNS, E_Ethernet_Eth1_DNS, Common, Dns1(), Dns1())                                 \
    X(Ethernet_Interfaces_Eth1_En_DNS, CB_Ethernet_Eth1_En_DNS, Flag, Common, None, Off(), Off())                \
    X(Ethernet_Interfaces_Eth1_HostName, E_Ethernet_Eth1_HostName, Text, Common, None, S("Host_Eth1"),           \
      S("Host_Eth1"))                                                                                            \
    X(MQTT_Broker_Port, E_MQTT_Broker_Port, Text, MQTT_Broker, None, S("1883"), S("1883"))                       \
    X(MQTT_Broker_Associated_Interface, CB_MQTT_Broker_Interface, Item, MQTT_Broker, Mqtt_Interface, S("All"),   \
      S("All"))                                                                                                  \
    X(MQTT_Broker_Client_Certificate, E_MQTT_Broker_Client_Cert, File, MQTT_Broker, None, S(""), S(""))          \
    X(MQTT_Broker_Client_Key, E_MQTT_Broker_Client_Cert_Key, File, MQTT_Broker, None, S(""), S(""))              \
    X(MQTT_Broker_CA_Certificate, E_MQTT_Broker_CA_Cert, File, MQTT_Broker, None, S(""), S(""))                  \
    X(MQTT_Broker_Client_Persistence, E_MQTT_Broker_Client_Persistence, Text, MQTT_Broker, None, S("10000"),     \
      S("10000"))                                                                                                \
    X(HTTP_REST_En_User_Pass, CB_HTTPREST_Enable_User_Pass, Flag, HTTP_REST, None, Off(), Off())                 \
    X(HTTP_REST_Username, E_HTTPREST_User, Text, HTTP_REST, None, S(""), S(""))                                  \
    X(HTTP_REST_Password, E_HTTPREST_Pass, Text, HTTP_REST, None, S(""), S(""))                                  \
    X(HTTP_REST_Protocol, CB_HTTPREST_Prot, Item, HTTP_REST, Http_Protocol, S("HTTPS"), S("HTTPS"))              \
    X(HTTP_REST_Use_Custom_Cert, CB_HTTPREST_En_Custom_TLS, Flag, HTTP_REST, None, Off(), Off())                 \
    X(HTTP_REST_TLS_Certificate, RE_HTTPREST_TLS_Cert, File, HTTP_REST, None, S(""), S(""))                      \
    X(HTTP_REST_TLS_Key, RE_HTTPREST_TLS_Key, File, HTTP_REST, None, S(""), S(""))                               \
    X(NTP_Server_URL, E_NTP_Server_URL, Text, NTP, None, Ntp_Host(), Ntp_Host())                                 \
    X(GSM_GPRS_ENABLE_PHYSICAL_SIM, CB_GSM_GPRS_En_Physical_SIM, Flag, Mobile, None, Off(), Off())               \
    X(GSM_GPRS_PIN, E_GSM_GPRS_PIN, Text, Mobile, None, S(""), S(""))                                            \
    X(GSM_GPRS_APN, E_GSM_GPRS_APN, Text, Mobile, None, S(""), S(""))                                            \
    X(GSM_GPRS_USERNAME, E_GSM_GPRS_UserName, Text, Mobile, None, S(""), S(""))                                  \
    X(GSM_GPRS_PASSWORD, E_GSM_GPRS_Password, Text, Mobile, None, S(""), S(""))                                  \
    X(GSM_GPRS_NETWORK_MODE, CB_GSM_GPRS_NetWork_Mode, Item, Mobile, Network_Mode, S("All"), S("All"))           \
    X(GSM_GPRS_ENABLE_E_SIM, CB_GSM_GPRS_En_E_SIM, Flag, Mobile, None, Off(), Off())                             \
    X(GSM_GPRS_E_SIM_PIN, E_GSM_GPRS_PIN_eSIM, Text, Mobile, None, S(""), S(""))                                 \
    X(GSM_GPRS_E_SIM_APN, E_GSM_GPRS_APN_eSIM, Text, Mobile, None, S(""), S(""))                                 \
    X(GSM_GPRS_E_SIM_USERNAME, E_GSM_GPRS_UserName_eSIM, Text, Mobile, None, S(""), S(""))                       \
    X(GSM_GPRS_E_SIM_PASSWORD, E_GSM_GPRS_Password_eSIM, Text, Mobile, None, S(""), S(""))                       \
    X(GSM_GPRS_E_SIM_NETWORK_MODE, CB_GSM_GPRS_NetWork_Mode_eSIM, Item, Mobile, Network_Mode, S("All"),          \
      S("All"))                                                                                                  \
    X(VPN_Enable, CB_VPN_Enable, Flag, VPN, None, Off(), Off())                                                  \
    X(VPN_Associated_Interface, CB_VPN_Associate_Interface, Item, VPN, Eth_Port, S("Ethernet 0"),                \
      S("Ethernet 0"))                                                                                           \
    X(Eth_Conn_Device_Name, E_EthConn_Device_Name, Text, Eth_Conn, None, S(""), S(""))                           \
    X(Eth_Conn_DHCP_Cable, CB_EthConn_En_DHCP_Cable, Flag, Eth_Conn, None, Off(), Off())                         \
    X(Eth_Conn_DHCP_WiFi, CB_EthConn_En_DHCP_WiFi, Write_Only, Eth_Conn, None, Off(), Off())                     \
    X(Eth_Conn_Enable_DNS, CB_EthConn_Enable_DNS, Flag, Eth_Conn, None, Off(), Off())                            \
    X4(Eth_Conn_Primary_DNS, E_EthConn_Pri_DNS_IP, Eth_Conn, Dns1(), Dns1())                                      \
    X4(Eth_Conn_Secondary_DNS, E_EthConn_Sec_DNS_IP, Eth_Conn, Dns1(), Dns2())                                    \
    X4(Modbus_TCP_Master_IP, E_ModbusTCPMaster_IP, Modbus_Master, Q(192, 168, 0, 5), Q(192, 168, 0, 5))           \
    X4(Modbus_TCP_Master_SM, E_ModbusTCPMaster_SM, Modbus_Master, Q(255, 255, 255, 0), Q(255, 255, 255, 0))       \
    X4(Modbus_TCP_Master_GAT, E_ModbusTCPMaster_GAT, Modbus_Master, Q(192, 168, 0, 1), Q(192, 168, 0, 1))         \
    X(Modbus_TCP_Master_EN_GAT, CB_ModbusTCPMaster_En_GAT, Flag, Modbus_Master, None, Off(), Off())              \
    X(Modbus_TCP_Master_TimeOut, E_ModbusTCPMaster_TimeOut, Text, Modbus_Master, None, S("1000"), S("1000"))     \
    X(Modbus_TCP_Master_Cyclic, E_ModbusTCPMaster_CyclicDelay, Text, Modbus_Master, None, S("100"), S("100"))    \
    X4(Modbus_TCP_Slave_IP, E_ModbusTCPSlave_IP, Modbus_Slave, Q(192, 168, 0, 5), Q(192, 168, 0, 5))              \
    X4(Modbus_TCP_Slave_SM, E_ModbusTCPSlave_SM, Modbus_Slave, Q(255, 255, 255, 0), Q(255, 255, 255, 0))          \
    X4(Modbus_TCP_Slave_GAT, E_ModbusTCPSlave_GAT, Modbus_Slave, Q(192, 168, 0, 1), Q(192, 168, 0, 1))            \
    X(Modbus_TCP_Slave_EN_GAT, CB_ModbusTCPSlave_En_GAT, Flag, Modbus_Slave, None, Off(), Off())                 \
    X(Modbus_TCP_Slave_Port, E_ModbusTCPSlave_Port, Text, Modbus_Slave, None, S("502"), S("502"))                \
    X(Modbus_TCP_Slave_Read_Input_Register, CB_ModbusTCPSlave_ReadInput, Flag, Modbus_Slave, None, Off(), Off()) \
    X4(BACnet_IP, E_BACnet_IP_Slave_IP, BACnet, Q(192, 168, 0, 5), Q(192, 168, 0, 5))                             \
    X4(BACnet_SM, E_BACnet_IP_Slave_SM, BACnet, Q(255, 255, 255, 0), Q(255, 255, 255, 0))                         \
    X4(BACnet_GAT, E_BACnet_IP_Slave_GAT, BACnet, Q(192, 168, 0, 1), Q(192, 168, 0, 1))                           \
    X(BACnet_EN_GAT, CB_BACnet_IP_Slave_GAT, Flag, BACnet, None, Off(), Off())                                   \
    X(BACnet_PORT, E_BACnet_IP_Slave_Port, Text, BACnet, None, S("47808"), S("47808"))                           \
    X(BACnet_NAME_STA, E_BACnet_IP_Slave_Device_Name, Text, BACnet, None, S("devicename1"), S("devicename1"))    \
    X(BACnet_DEV_IDE, E_BACnet_IP_Slave_Device_Identifier, Text, BACnet, None, S("1"), S("1"))                   \
    X(BACnet_Ser_Baudrate, CB_BACnet_MSTP_Slave_Baudrate, Index, BACnet, Baud_Rate, S("3"), S("3"))              \
    X(BACnet_Ser_Parity, CB_BACnet_MSTP_Slave_Parity, Index, BACnet, Parity, S("0"), S("0"))                     \
    X(BACnet_Ser_ID, E_BACnet_MSTP_Slave_MAC_Address, Text, BACnet, None, S("0"), S("0"))                        \
    X(BACnet_Ser_NAME_STA, E_BACnet_MSTP_Slave_Device_Name, Text, BACnet, None, S("devicename1"),                \
      S("devicename1"))                                                                                          \
    X(BACnet_Ser_Max_Master, E_BACnet_MSTP_Slave_Max_Master, Text, BACnet, None, S("1"), S("1"))                 \
    X(BACnet_Ser_Max_Info_Frames, E_BACnet_MSTP_Slave_Max_Info_Frame, Text, BACnet, None, S("1"), S("1"))        \
    X(BACnet_Ser_DEV_IDE, E_BACnet_MSTP_Slave_Device_Instance, Text, BACnet, None, S("1"), S("1"))               \
    X(BACnet_Ser_Network, E_BACnet_MSTP_Slave_Network, Text, BACnet, None, S("1"), S("1"))                       \
    X(BACnet_Desc_Chars_Limit, CB_BACnet_Slave_Desc_32_Chars, Flag, BACnet, None, Off(), Off())                  \
    X4(PROFINET_IP, E_PROFINET_IP, PROFINET, Q(192, 168, 0, 5), Q(192, 168, 0, 5))                                \
    X4(PROFINET_SM, E_PROFINET_SM, PROFINET, Q(255, 255, 255, 0), Q(255, 255, 255, 0))                            \
    X4(PROFINET_GAT, E_PROFINET_GAT, PROFINET, Q(192, 168, 0, 1), Q(192, 168, 0, 1))                              \
    X(PROFINET_EN_GAT, CB_PROFINET_GAT, Flag, PROFINET, None, Off(), Off())                                      \
    X(PROFINET_PORT, E_PROFINET_TunnelPort, Text, PROFINET, None, S("2000"), S("2000"))                          \
    X(PROFINET_NAME_STA, E_PROFINET_NameStation, Text, PROFINET, None, S("devicename1"), S("devicename1"))       \
    X(PROFINET_NB_IN, E_PROFINET_NByte_In, Text, PROFINET, None, S("1438"), S("1438"))                           \
    X(PROFINET_NB_OUT, E_PROFINET_NByte_Out, Text, PROFINET, None, S("1438"), S("1438"))                         \
    X(PROFINET_ENABLE_DIAGNOSTIC, CB_PROFINET_Diagnostic, Flag, PROFINET, None, Off(), Off())                    \
    X(PROFINET_DIAGNOSTIC_ADDRESS, E_PROFINET_Diagnostic, Text, PROFINET, None, S("0"), S("0"))                  \
    X4(PROFINET_Master_IP, E_PROFINET_Master_IP, PROFINET_Master, Q(192, 168, 0, 10), Q(192, 168, 0, 10))         \
    X4(PROFINET_Master_SM, E_PROFINET_Master_SM, PROFINET_Master, Q(255, 255, 255, 0), Q(255, 255, 255, 0))       \
    X4(PROFINET_Master_GAT, E_PROFINET_Master_GAT, PROFINET_Master, Q(192, 168, 0, 1), Q(192, 168, 0, 1))         \
    X(PROFINET_Master_EN_GAT, CB_PROFINET_Master_GAT, Flag, PROFINET_Master, None, Off(), Off())                 \
    X(PROFINET_Master_NAME_STA, E_PROFINET_Master_NameStation, Text, PROFINET_Master, None, S("devicename1"),     \
      S("devicename1"))

#define TESS_PAR_ENUM(el, ct, form, grp, list, m, n) el,
#define TESS_PAR_ENUM4(el, ct, grp, m, n) el##1, el##2, el##3, el##4,
// One value per element of ParGen.xml, in writing order.
enum class Par : int { TESS_PARGEN_TABLE(TESS_PAR_ENUM, TESS_PAR_ENUM4) Count };
#undef TESS_PAR_ENUM
#undef TESS_PAR_ENUM4

inline constexpr int kParCount = int(Par::Count);

struct Par_Descriptor {
    Par id;
    const char* element;
    const char* control;
    Par_Form form;
    Par_Group group;
    Item_List list;
    QString missing;  // value when the file exists but the element does not ("" = first code for the product code)
    QString fresh;    // value when ParGen.xml does not exist
};

// The 171 descriptors in writing order.
const std::vector<Par_Descriptor>& ParGen_Descriptors();
inline const Par_Descriptor& Descriptor_Of(Par p) { return ParGen_Descriptors()[size_t(p)]; }

// True when `model` writes (and reads) the group.
bool Group_Written(Par_Group group, int model);
// Items of a fixed list (the product codes depend on the model).
QStringList Items_Of(Item_List list, int model);
// Index of the first item equal to `text` without regard to case; -1 when none.
int Item_Index(const QStringList& items, const QString& text);

// Values as they are stored: flags "1"/"0", items the item's text ("" for none),
// indices the decimal index ("-1" for none), other forms as typed.
struct ParGen_Data {
    std::array<QString, kParCount> values;

    QString& operator[](Par p) { return values[size_t(p)]; }
    const QString& operator[](Par p) const { return values[size_t(p)]; }
    bool Flag(Par p) const { return (*this)[p] == QLatin1String("1"); }
    void Set_Flag(Par p, bool on) { (*this)[p] = on ? QStringLiteral("1") : QStringLiteral("0"); }
    // Address element `first` (an ...1 element) and its three successors.
    QString Octet(Par first, int i) const { return values[size_t(int(first) + i)]; }
};

// The values of a new project (file absent) and of a file without any element.
ParGen_Data New_ParGen_Data(int model);
ParGen_Data Missing_ParGen_Data(int model);

// Normalises one read value into its stored form (item lists, index range, flags, file names).
QString Normalise_Read_Value(const Par_Descriptor& d, const QString& text, bool found, int model);

enum class ParGen_Load { Read, No_File, Failed };
// Reads ParGen.xml. A missing file gives the New values; a file that cannot be parsed returns Failed with
// the parser's reason and leaves `data` unchanged. Only the model's groups are touched.
ParGen_Load Read_ParGen(const QString& path, int model, ParGen_Data& data, QString* error = nullptr);
// Reads the model's groups from the root element of a loaded document.
void Read_ParGen_Root(const pugi::xml_node& root, int model, ParGen_Data& data);
// The text of element `p` in the ParGen.xml at `path`, as stored; `found` false when the file cannot be
// loaded (reason in `error`) or lacks the element.
QString Read_ParGen_Element(const QString& path, Par p, bool* found, QString* error = nullptr);
// Builds the document: root Par_Gen with the model's groups in writing order.
void Build_ParGen_Document(pugi::xml_document& doc, const ParGen_Data& data, int model);
// Writes ParGen.xml atomically (root, then the version comment), readable by its owner only.
bool Write_ParGen(const QString& path, const ParGen_Data& data, int model, QString* error = nullptr);

} // namespace tess
