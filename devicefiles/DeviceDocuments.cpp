#include "devicefiles/DeviceDocuments.h"

// Placeholders until the MQTT, HTTP and bank2 writers land: nothing is written,
// the tables are empty images of their full size.
namespace tess {

bool Write_MqttBroker_Json(const Build_Context&) { return true; }

bool Write_MqttClientConverter_Json(const Build_Context&) { return true; }

bool Write_Http_Json_Documents(const Build_Context&) { return true; }

bool Fill_BACnet_Table(const Build_Context&, Bank1& block, QByteArray& bank2)
{
    block.Store_BACnet_Counters({});
    bank2 = QByteArray(0x10800, '\0');
    return true;
}

bool Fill_Modbus_Table(const Build_Context&, Bank1& block, QByteArray& bank2)
{
    block.Set_Modbus_Entry_Count(0);
    bank2 = QByteArray(0x8000, '\0');
    return true;
}

} // namespace tess
