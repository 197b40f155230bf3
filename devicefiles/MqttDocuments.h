#pragma once
// mqttBroker.json and mqttClientConverter.json.
#include "devicefiles/MqttReaders.h"
#include "platform/JsonWriter.h"
#include <QByteArray>

namespace tess {

// Fixed texts of the two error boxes.
inline const QString kMqtt_Broker_Error = QStringLiteral("Error in MQTT Broker JSon");
inline const QString kMqtt_Client_Error = QStringLiteral("Error in MQTT Client JSon");

// The documents from their records. A number field whose text is not a decimal number
// makes them fail with a description of that field in `bad`.
bool MqttBroker_Json(const TMQTT_ParGen& pargen, const TMQTT_Broker& broker, const TMQTT_Bridges& bridges,
                     Json_Value& doc, QString* bad = nullptr);
bool MqttClientConverter_Json(const TMQTT_Client& client, Json_Value& doc, QString* bad = nullptr);

// The project files the two documents read; a missing file gives defaults.
struct Mqtt_Project_Files {
    QString pargen, broker, bridges, topics;
    Cert_Loader load_cert;
};

// Reads the sources and gives the file bytes; false with the error box text.
bool Make_MqttBroker_File(const Mqtt_Project_Files& files, QByteArray* bytes, QString* error);
bool Make_MqttClientConverter_File(const Mqtt_Project_Files& files, QByteArray* bytes, QString* error);

} // namespace tess
