#pragma once
#include <QString>
#include <vector>

namespace tess {

// Identity of a product model. Every function takes the model as a value,
// so one build can be tested for all models.
bool Is_Valid_Model(int model);
bool Is_Broker_Series(int model);      // 0..27
bool Is_Http_Series(int model);        // 100..131
std::vector<int> All_Models();         // 0..27, then 100..131

QString Model_Suffix(int model);       // two digits
QString Software_Code_Of(int model);   // PKQ4K09
QString Hardware_Code_Of(int model);   // DVQ4K09
QString Manual_Code_Of(int model);     // DCQ4K09
QString Field_Bus_Of(int model);
QString Description_Of(int model);     // "BACnet Slave / MQTT Broker - Converter"
QString Caption_Of(int model);         // "Kavrix - Configurator PKQ4K09 - BACnet Slave / MQTT Broker "
QString Product_Page_Path(int model);  // "/HOME/default.asp?frompg=PKQ4K09"
QString Download_Page_Path(int model); // "/Home/download/download.asp#DVQ4K09"
QString Series_Stem(int model);        // "Q4K" or "Q4M" (firmware image names: Sim + stem + suffix)

inline constexpr const char* kConfiguratorVersion = "1.000";

// What a model has ----------------------------------------------------------------------------

// The sequence of device files the builder writes for a model.
enum class Device_File_Set {
    None,                // no builder: Update Device builds nothing
    Mqtt_Json,           // network.json, mqttBroker.json, mqttClientConverter.json
    Mqtt_Json_Bank1,     // the MQTT documents, then bank1.bin
    Mqtt_Json_BACnet,    // the MQTT documents, bank1.bin and the BACnet object table in bank2.bin
    Mqtt_Json_No_Bank,   // the MQTT documents; the parameter block is computed but not written
    Http_Json_Modbus,    // network.json, the HTTP/REST documents, bank1.bin and the Modbus table in bank2.bin
};

// The field-bus parameter group of the parameter editor's second tab.
enum class Field_Group { None, Modbus_TCP_Master, Modbus_TCP_Slave, BACnet_Slave, PROFINET, PROFINET_Master };

// Editors that the model's step buttons open (flags).
enum Model_Editor : unsigned {
    kEditor_Mqtt_Broker = 1u << 0,
    kEditor_Mqtt_Topics = 1u << 1,
    kEditor_Mqtt_Bridges = 1u << 2,
    kEditor_Http_Rest = 1u << 3,
    kEditor_Modbus_Master = 1u << 4,    // Modbus Set Access opens its editor
    kEditor_BACnet_Objects = 1u << 5,   // Set BACnet Access opens its editor
    kEditor_PROFINET_Network = 1u << 6,
};

// The frame-button hints of the CAN family: the CAN texts, or those of J1939 or NMEA 2000.
enum class Frame_Hints { Can, J1939, Nmea2000 };

struct Model_Row {
    int model;
    Device_File_Set files;
    bool bacnet_type;        // the project's product code tells BACnet/IP from MS/TP
    bool bank2;              // the update carries bank2.bin
    Field_Group field_group;
    unsigned editors;        // Model_Editor flags
    bool ede_export;         // exports a BACnet EDE file (with the hardware code)
    bool catalog;            // loads the PROFINET device catalog
    Frame_Hints frame_hints;
    const char* steps;       // step buttons 3..n, blank-separated, Update Device last; "" for none
};

// The row of a model; an invalid model gets an empty row (nothing).
const Model_Row& Model_Info(int model);
bool Has_Editor(int model, Model_Editor editor);

} // namespace tess
