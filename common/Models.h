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

} // namespace tess
