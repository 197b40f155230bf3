#pragma once
// What one build of the device files works with: the model, the project's paths and its ParGen.xml.
#include "platform/JsonWriter.h"
#include "projectfiles/ParGenReader.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace tess {

struct Shared_State;

struct Build_Context {
    int model = 0;
    QString project_path;  // Active_Project_Path
    QString bin_dir;       // project_path/bin
    QString pargen_path;
    QString mqtt_broker_path;
    QString mqtt_set_topic_path;
    QString mqtt_bridges_path;
    QString modbus_master_path;  // ModbusTCPM_SetAccess.xml
    QString http_rest_path;      // HTTP_REST_Server.xml
    QString bacnet_slave_path;   // BACnet_Slave.xml
    ParGen_File pargen;          // loaded once per build (empty when the file is missing)
    // Why the build stopped: the first text given to Report (empty while all went well).
    mutable QString failure;

    // Paths and model from the shared state; ParGen.xml is not loaded yet.
    static Build_Context From_State(const Shared_State& state);
    // Loads ParGen.xml into `pargen`; a malformed file is reported and gives false.
    bool Load_ParGen();

    // bin_dir joined with a file name.
    QString Bin_File(const QString& name) const;
    // Keeps `text` as the failure of the build (the build then stops); the caller shows it.
    void Report(const QString& text) const;
    // Text of a certificate or key file of the project's Certificates folder, ready for a JSON string.
    QString Load_Cert_Text(const QString& name) const;
};

// Writes a document into the bin folder (atomically, owner-only). On failure: reported, false.
bool Write_Json_File(const Build_Context& ctx, const QString& name, const Json_Value& doc);

// Writes the first `count` bytes of `image` to bin/`name` (atomically, owner-only). On failure: reported, false.
bool Write_Bank_File(const Build_Context& ctx, int count, const QByteArray& image, const QString& name);

// A number copied from a project text: the JSON number of a decimal integer, or nothing.
std::optional<Json_Value> Json_Number_Of_Text(const QString& text);
// "<what> is not a number: "<text>"", the text cut to a readable length.
QString Not_A_Number_Text(const QString& what, const QString& text);
// As above, but a text that is not a decimal integer is reported, naming `element`
// (for example "MQTT_Broker_Port" or "Port of MQTT_Bridges.xml") and gives false.
bool Json_Number_Or_Report(const Build_Context& ctx, const QString& text, const QString& element, Json_Value* out);

} // namespace tess
