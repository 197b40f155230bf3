/*
 * Derives what the program knows about a product model from its number alone: codes, texts and the
 * table row that says what the model has. Two number ranges carry the identity part: range checks
 * guard the bus-name arrays, and a stem plus a two-digit suffix form the codes that the caption
 * and page paths reuse. Feature questions go through Model_Info, which finds the model's row in a
 * constant table. The data never changes and no current model is read, so the calls need no order.
 */
#include "common/Models.h"

namespace tess {

namespace {
// Indexed directly by model number, so the position of an entry is its meaning. Entry 0 is empty
// because Description_Of words model 0 itself.
const char* const kBrokerBus[28] = {
    "", "Ethernet", "M-Bus Master", "Serial", "Modbus Master", "Modbus Slave + SNIFFER", "Modbus TCP Master",
    "Modbus TCP Slave", "BACnet Master", "BACnet Slave", "CAN", "CANopen", "DALI", "DeviceNet Master",
    "DeviceNet Slave", "DMX", "EtherNet/IP", "J1939", "KNX", "NMEA0183", "NMEA2000", "PROFIBUS Master",
    "PROFIBUS Slave", "PROFINET", "SNMP Manager", "SNMP Agent", "EtherNet/IP Master", "PROFINET Master",
};
// Indexed by model - 100: model 106 reads entry 6, "BACnet Slave". Inserting an entry in the
// middle would shift the name of every later model.
const char* const kHttpBus[32] = {
    "Serial", "Modbus Master", "Modbus Slave + SNIFFER", "Modbus TCP Master", "Modbus TCP Slave",
    "BACnet Master", "BACnet Slave", "CAN", "CANopen", "DALI", "DeviceNet Master", "DeviceNet Slave", "DMX",
    "EtherNet/IP Master", "EtherNet/IP Slave", "J1939", "KNX", "NMEA0183", "NMEA2000", "PROFIBUS Master",
    "PROFIBUS Slave", "PROFINET Master", "PROFINET Slave", "SNMP Manager", "SNMP Agent", "OPC UA Client",
    "OPC UA Server", "Ethernet", "IEC61850 Client", "IEC61850 Server", "MQTT ", "MQTT Broker",
};
} // namespace

// Both ends are included, and the bounds match the 28 and 32 entries of the bus-name arrays, which
// Field_Bus_Of reads after these checks. Widening a range without extending its array would read
// past the end. Numbers 28 to 99 belong to neither series.
bool Is_Broker_Series(int model) { return model >= 0 && model <= 27; }
bool Is_Http_Series(int model) { return model >= 100 && model <= 131; }
bool Is_Valid_Model(int model) { return Is_Broker_Series(model) || Is_Http_Series(model); }

// Yields 28 + 32 = 60 numbers in ascending order. The bounds are written out again here, so they
// must change together with the two series checks.
std::vector<int> All_Models()
{
    std::vector<int> v;
    for (int m = 0; m <= 27; ++m) v.push_back(m);
    for (int m = 100; m <= 131; ++m) v.push_back(m);
    return v;
}

QString Model_Suffix(int model)
{
    int n = model;
    // The second series numbers its suffixes in steps of two, on two tracks: 100 to 106 give the
    // even 04 to 16, and 107 to 131 give the odd 21 to 69. Model 103 becomes 4 + 2 * 3 = 10, model
    // 108 becomes 21 + 2 * 1 = 23.
    if (Is_Http_Series(model)) n = model <= 106 ? 4 + 2 * (model - 100) : 21 + 2 * (model - 107);
    // Pads to two digits with zeros, so model 9 gives "09".
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The stem keeps codes of the two series apart where their suffixes coincide: models 4 and 100
// both end in 04, but give Q4K04 and Q4M04. An invalid number is not rejected and takes the Q4K
// stem, so callers check Is_Valid_Model first if that matters.
QString Series_Stem(int model) { return Is_Http_Series(model) ? QStringLiteral("Q4M") : QStringLiteral("Q4K"); }
QString Software_Code_Of(int model) { return QStringLiteral("PK") + Series_Stem(model) + Model_Suffix(model); }
QString Hardware_Code_Of(int model) { return QStringLiteral("DV") + Series_Stem(model) + Model_Suffix(model); }
QString Manual_Code_Of(int model) { return QStringLiteral("DC") + Series_Stem(model) + Model_Suffix(model); }

QString Field_Bus_Of(int model)
{
    if (Is_Broker_Series(model)) return QString::fromLatin1(kBrokerBus[model]);
    if (Is_Http_Series(model)) return QString::fromLatin1(kHttpBus[model - 100]);
    return {};
}

QString Description_Of(int model)
{
    // Must come before the series test: model 0 is in the broker series but has an empty bus name,
    // so the next line would give it a text starting with " / ".
    if (model == 0) return QStringLiteral("MQTT Broker");
    if (Is_Broker_Series(model)) return Field_Bus_Of(model) + QStringLiteral(" / MQTT Broker - Converter");
    if (Is_Http_Series(model)) return Field_Bus_Of(model) + QStringLiteral(" / HTTP/REST Server - Converter");
    return {};
}

QString Caption_Of(int model)
{
    QString d = Description_Of(model);
    const QString tail = QStringLiteral(" - Converter");
    // Only a text that ends in the tail is shortened, so "MQTT Broker" of model 0 passes
    // unchanged. For model 9, "BACnet Slave / MQTT Broker - Converter" loses its last 12
    // characters. The caption then ends in a single blank.
    if (d.endsWith(tail)) d.chop(tail.size());
    return QStringLiteral("Kavrix - Configurator ") + Software_Code_Of(model) + QStringLiteral(" - ") + d + QLatin1Char(' ');
}

namespace {

using F = Device_File_Set;
using G = Field_Group;
using H = Frame_Hints;
// Three flags in one value, 1 + 2 + 4 = 7. The rows combine these groups with |, so model 9 holds
// 7 | 16 | 32 = 55.
constexpr unsigned kMqtt = kEditor_Mqtt_Broker | kEditor_Mqtt_Topics | kEditor_Mqtt_Bridges;
constexpr unsigned kHttp = kEditor_Http_Rest;
constexpr unsigned kModbus = kEditor_Modbus_Master;  // the button opens the editor for all but 4 and 101
constexpr unsigned kBACnet = kEditor_BACnet_Objects;

// These are macros because the compiler joins only adjacent string literals, which constants of
// type const char* are not. The trailing blank separates the button names after joining; UPDATE
// has none because it ends the list. HTTP_STEPS UPDATE becomes "Btn_HTTP_REST Btn_CreateBin".
#define MQTT_STEPS "Btn_Set_MQTT_Broker Btn_MQTT_Set_Topic Btn_MQTT_Set_Bridges "
#define HTTP_STEPS "Btn_HTTP_REST "
#define UPDATE "Btn_CreateBin"

// model, files, BACnet type, bank2, field group, editors, EDE, catalog, frame hints, steps
const Model_Row kRows[] = {
    {0, F::Mqtt_Json, false, false, G::None, kMqtt | kModbus, false, false, H::Can, MQTT_STEPS UPDATE},
    {1, F::None, false, false, G::None, kModbus, false, false, H::Can, ""},
    {2, F::None, false, false, G::None, kModbus, false, false, H::Can, ""},
    {3, F::None, false, false, G::None, kModbus, false, false, H::Can, ""},
    {4, F::None, false, false, G::None, 0, false, false, H::Can, ""},
    {5, F::None, false, false, G::None, kModbus, false, false, H::Can, ""},
    {6, F::None, false, false, G::Modbus_TCP_Master, kModbus, false, false, H::Can, ""},
    {7, F::Mqtt_Json_Bank1, false, false, G::Modbus_TCP_Slave, kMqtt | kModbus, false, false, H::Can, MQTT_STEPS UPDATE},
    {8, F::None, true, false, G::None, kModbus, false, false, H::Can, ""},
    {9, F::Mqtt_Json_BACnet, true, true, G::BACnet_Slave, kMqtt | kModbus | kBACnet, true, false, H::Can,
     MQTT_STEPS "Btn_BACnet_SetAccess Btn_BACnet_EDE_File " UPDATE},
    {10, F::None, false, false, G::None, kModbus, false, false, H::Can, ""},
    {11, F::None, false, false, G::None, kModbus, false, false, H::Can, ""},
    {12, F::None, false, false, G::None, kModbus, false, false, H::Can, ""},
    {13, F::None, false, false, G::None, kModbus, false, false, H::Can, ""},
    {14, F::None, false, false, G::None, kModbus, false, false, H::Can, ""},
    {15, F::None, false, false, G::None, kModbus, false, false, H::Can, ""},
    {16, F::None, false, false, G::None, kModbus, false, false, H::Can, ""},
    {17, F::None, false, false, G::None, kModbus, false, false, H::J1939, ""},
    {18, F::None, false, false, G::None, kModbus, false, false, H::Can, ""},
    {19, F::None, false, false, G::None, kModbus, false, false, H::Can, ""},
    {20, F::None, false, false, G::None, kModbus, false, false, H::Nmea2000, ""},
    {21, F::None, false, false, G::None, kModbus, false, false, H::Can, ""},
    {22, F::None, false, false, G::None, kModbus, false, false, H::Can, ""},
    {23, F::Mqtt_Json_No_Bank, false, false, G::PROFINET, kMqtt | kModbus, false, false, H::Can, MQTT_STEPS UPDATE},
    {24, F::None, false, false, G::None, kModbus, false, false, H::Can, ""},
    {25, F::None, false, false, G::None, kModbus, false, false, H::Can, ""},
    {26, F::None, false, false, G::None, kModbus, false, false, H::Can, ""},
    {27, F::None, false, false, G::PROFINET_Master, kMqtt | kModbus | kEditor_PROFINET_Network, false, true, H::Can,
     MQTT_STEPS "Btn_PROFINET_Master_Access " UPDATE},
    {100, F::None, false, false, G::None, kHttp | kModbus, false, false, H::Can, HTTP_STEPS UPDATE},
    {101, F::None, false, false, G::None, kHttp, false, false, H::Can, HTTP_STEPS "Btn_Modbus_Set_Access " UPDATE},
    {102, F::None, false, false, G::None, kHttp | kModbus, false, false, H::Can, HTTP_STEPS UPDATE},
    {103, F::Http_Json_Modbus, false, true, G::Modbus_TCP_Master, kHttp | kModbus, false, false, H::Can,
     HTTP_STEPS "Btn_Modbus_Set_Access " UPDATE},
    {104, F::None, false, false, G::Modbus_TCP_Slave, kHttp | kModbus, false, false, H::Can, HTTP_STEPS UPDATE},
    {105, F::None, true, false, G::None, kHttp | kModbus, false, false, H::Can, HTTP_STEPS "Btn_BACnet_SetAccess " UPDATE},
    {106, F::None, true, false, G::BACnet_Slave, kHttp | kModbus | kBACnet, true, false, H::Can,
     HTTP_STEPS "Btn_BACnet_SetAccess Btn_BACnet_EDE_File " UPDATE},
    {107, F::None, false, false, G::None, kHttp | kModbus, false, false, H::Can,
     HTTP_STEPS "Btn_CAN_Rec_Frame Btn_CAN_Send_Frame " UPDATE},
    {108, F::None, false, false, G::None, kHttp | kModbus, false, false, H::Can,
     HTTP_STEPS "Btn_SDO_Server_CANopen Btn_SDO_Client_CANopen Btn_PDO_CANopen Btn_CANopen_EDS " UPDATE},
    {109, F::None, false, false, G::None, kHttp | kModbus, false, false, H::Can, HTTP_STEPS "Btn_DALI_Access " UPDATE},
    {110, F::None, false, false, G::None, kHttp | kModbus, false, false, H::Can,
     HTTP_STEPS "Btn_DNet_Net Btn_DNet_Offset " UPDATE},
    {111, F::None, false, false, G::None, kHttp | kModbus, false, false, H::Can, HTTP_STEPS UPDATE},
    {112, F::None, false, false, G::None, kHttp | kModbus, false, false, H::Can, HTTP_STEPS "Btn_DMX_Default " UPDATE},
    {113, F::None, false, false, G::None, kModbus, false, false, H::Can, ""},
    {114, F::None, false, false, G::None, kHttp | kModbus, false, false, H::Can, HTTP_STEPS UPDATE},
    {115, F::None, false, false, G::None, kHttp | kModbus, false, false, H::J1939,
     HTTP_STEPS "Btn_CAN_Rec_Frame Btn_CAN_Send_Frame " UPDATE},
    {116, F::None, false, false, G::None, kHttp | kModbus, false, false, H::Can, HTTP_STEPS "Btn_KNX_Access " UPDATE},
    {117, F::None, false, false, G::None, kModbus, false, false, H::Can, ""},
    {118, F::None, false, false, G::None, kHttp | kModbus, false, false, H::Nmea2000,
     HTTP_STEPS "Btn_CAN_Rec_Frame Btn_CAN_Send_Frame " UPDATE},
    {119, F::None, false, false, G::None, kModbus, false, false, H::Can, ""},
    {120, F::None, false, false, G::None, kHttp | kModbus, false, false, H::Can, HTTP_STEPS "Btn_PROFIBUS_GSD " UPDATE},
    {121, F::None, false, false, G::PROFINET_Master, kModbus, false, false, H::Can, ""},
    {122, F::None, false, false, G::PROFINET, kHttp | kModbus, false, false, H::Can, HTTP_STEPS "Btn_PROFINET_XML " UPDATE},
    {123, F::None, false, false, G::None, kHttp | kModbus, false, false, H::Can,
     HTTP_STEPS "Btn_SNMP_Manager_Access " UPDATE},
    {124, F::None, false, false, G::None, kHttp | kModbus, false, false, H::Can,
     HTTP_STEPS "Btn_SNMP_Trap Btn_SNMP_MIB " UPDATE},
    {125, F::None, false, false, G::None, kModbus, false, false, H::Can, ""},
    {126, F::None, false, false, G::None, kModbus, false, false, H::Can, ""},
    {127, F::None, false, false, G::None, kHttp | kModbus, false, false, H::Can, HTTP_STEPS UPDATE},
    {128, F::None, false, false, G::None, kModbus, false, false, H::Can, ""},
    {129, F::None, false, false, G::None, kModbus, false, false, H::Can, ""},
    {130, F::None, false, false, G::None, kModbus, false, false, H::Can, ""},
    {131, F::None, false, false, G::None, kModbus, false, false, H::Can, ""},
};

#undef MQTT_STEPS
#undef HTTP_STEPS
#undef UPDATE

// Stands in for a model without a row. Its -1 matches no valid model, and with no flags, no files
// and empty steps, callers can read the fields without a check of their own.
const Model_Row kNothing = {-1, F::None, false, false, G::None, 0, false, false, H::Can, ""};

} // namespace

// The reference points to constant static data, so it stays valid for the whole run. A caller that
// must tell an unknown model from one with few features compares the row's model field with -1.
const Model_Row& Model_Info(int model)
{
    // Rows are found by their model field, not by position, since the numbers jump from 27 to 100.
    for (const Model_Row& r : kRows)
        if (r.model == model) return r;
    return kNothing;
}

// True when at least one of the given flags is set. Model 9 with kEditor_BACnet_Objects gives 55 &
// 32 = 32, so true; model 4 has no flags and gives false for each editor.
bool Has_Editor(int model, Model_Editor editor) { return (Model_Info(model).editors & editor) != 0; }

QString Product_Page_Path(int model) { return QStringLiteral("/HOME/default.asp?frompg=") + Software_Code_Of(model); }
// Uses the hardware code, unlike the product page, and places it after # as the anchor within the
// page.
QString Download_Page_Path(int model) { return QStringLiteral("/Home/download/download.asp#") + Hardware_Code_Of(model); }

} // namespace tess
