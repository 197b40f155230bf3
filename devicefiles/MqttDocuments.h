#pragma once
// mqttBroker.json and mqttClientConverter.json.
#include "devicefiles/MqttReaders.h"
#include "platform/JsonWriter.h"
#include <QByteArray>

namespace tess {

// The builder's two fixed English error texts (not slots of the text table).
inline constexpr const char16_t* kError_MqttBroker_Json = u"Error in MQTT Broker JSon";
inline constexpr const char16_t* kError_MqttClient_Json = u"Error in MQTT Client JSon";

// The documents from their records. A number field whose text is not a decimal number
// makes them fail with a description of that field in `bad`.
bool MqttBroker_Json(const TMQTT_ParGen& pargen, const TMQTT_Broker& broker, const TMQTT_Bridges& bridges,
                     Json_Value& doc, QString* bad = nullptr);
bool MqttClientConverter_Json(const TMQTT_Client& client, Json_Value& doc, QString* bad = nullptr);

// The rule-table files the two documents read; a missing file gives defaults.
struct Mqtt_Project_Files {
    QString broker, bridges, topics;
    Cert_Loader load_cert;
};

// Reads the sources and builds the document; false with the error box text
// ("Error in MQTT Broker JSon" / "Error in MQTT Client JSon", then the field for a bad number).
bool Make_MqttBroker_Json(const Mqtt_Project_Files& files, const ParGen_File& pargen, Json_Value* doc, QString* error);
bool Make_MqttClientConverter_Json(const Mqtt_Project_Files& files, Json_Value* doc, QString* error);

} // namespace tess
