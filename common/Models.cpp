#include "common/Models.h"

namespace tess {

namespace {
const char* const kBrokerBus[28] = {
    "", "Ethernet", "M-Bus Master", "Serial", "Modbus Master", "Modbus Slave + SNIFFER", "Modbus TCP Master",
    "Modbus TCP Slave", "BACnet Master", "BACnet Slave", "CAN", "CANopen", "DALI", "DeviceNet Master",
    "DeviceNet Slave", "DMX", "EtherNet/IP", "J1939", "KNX", "NMEA0183", "NMEA2000", "PROFIBUS Master",
    "PROFIBUS Slave", "PROFINET", "SNMP Manager", "SNMP Agent", "EtherNet/IP Master", "PROFINET Master",
};
const char* const kHttpBus[32] = {
    "Serial", "Modbus Master", "Modbus Slave + SNIFFER", "Modbus TCP Master", "Modbus TCP Slave",
    "BACnet Master", "BACnet Slave", "CAN", "CANopen", "DALI", "DeviceNet Master", "DeviceNet Slave", "DMX",
    "EtherNet/IP Master", "EtherNet/IP Slave", "J1939", "KNX", "NMEA0183", "NMEA2000", "PROFIBUS Master",
    "PROFIBUS Slave", "PROFINET Master", "PROFINET Slave", "SNMP Manager", "SNMP Agent", "OPC UA Client",
    "OPC UA Server", "Ethernet", "IEC61850 Client", "IEC61850 Server", "MQTT ", "MQTT Broker",
};
} // namespace

bool Is_Broker_Series(int model) { return model >= 0 && model <= 27; }
bool Is_Http_Series(int model) { return model >= 100 && model <= 131; }
bool Is_Valid_Model(int model) { return Is_Broker_Series(model) || Is_Http_Series(model); }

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
    if (Is_Http_Series(model)) n = model <= 106 ? 4 + 2 * (model - 100) : 21 + 2 * (model - 107);
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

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
    if (model == 0) return QStringLiteral("MQTT Broker");
    if (Is_Broker_Series(model)) return Field_Bus_Of(model) + QStringLiteral(" / MQTT Broker - Converter");
    if (Is_Http_Series(model)) return Field_Bus_Of(model) + QStringLiteral(" / HTTP/REST Server - Converter");
    return {};
}

QString Caption_Of(int model)
{
    QString d = Description_Of(model);
    const QString tail = QStringLiteral(" - Converter");
    if (d.endsWith(tail)) d.chop(tail.size());
    return QStringLiteral("Kavrix - Configurator ") + Software_Code_Of(model) + QStringLiteral(" - ") + d + QLatin1Char(' ');
}

QString Product_Page_Path(int model) { return QStringLiteral("/HOME/default.asp?frompg=") + Software_Code_Of(model); }
QString Download_Page_Path(int model) { return QStringLiteral("/Home/download/download.asp#") + Hardware_Code_Of(model); }

} // namespace tess
