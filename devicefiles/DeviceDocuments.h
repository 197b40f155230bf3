#pragma once
// The MQTT and HTTP documents and the bank2 object tables, called by the model sequences.
#include "devicefiles/Bank1.h"
#include "devicefiles/BuildContext.h"
#include "devicefiles/MqttDocuments.h"  // kError_MqttBroker_Json, kError_MqttClient_Json

#include <QByteArray>

namespace tess {

// mqttBroker.json; false (its failure reported) when a source cannot be read or the file cannot be written.
bool Write_MqttBroker_Json(const Build_Context& ctx);
// mqttClientConverter.json; false (its failure reported) as above.
bool Write_MqttClientConverter_Json(const Build_Context& ctx);
// httpServerConverter.json, then webserver.json; false (its failure reported) when a rule file cannot be read
// or a file cannot be written.
bool Write_Http_Json_Documents(const Build_Context& ctx);

// Model 9: fills the BACnet object table from BACnet_Slave.xml (option from block.BACnet_Long_Desc,
// base kBank2_Base_Address), stores the 19 counters into `block` and serialises the table into
// `bank2` (0x10800 bytes). False (its failure reported) on a read error.
bool Fill_BACnet_Table(const Build_Context& ctx, Bank1& block, QByteArray& bank2);
// Model 103: fills the Modbus TCP master table from ModbusTCPM_SetAccess.xml, stores the entry count
// into `block` and serialises the table into `bank2` (0x8000 bytes). False (its failure reported) on a read error.
bool Fill_Modbus_Table(const Build_Context& ctx, Bank1& block, QByteArray& bank2);

} // namespace tess
