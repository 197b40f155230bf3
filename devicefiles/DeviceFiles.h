#pragma once
#include "common/ProductCodes.h"
#include "common/SharedState.h"
#include "devicefiles/BuildContext.h"
#include "devicefiles/CodeOptions.h"

namespace tess {

// Builds the device files of the state's model into the project's bin folder.
// False when nothing (or not everything) was built; `failure` then gets the text to show the user.
// Models without a builder (all but 0, 7, 9, 23, 103) give false at once with an empty text.
bool BuildDeviceFiles(const Shared_State& state, QString* failure = nullptr);

// True for the models that have a device-file builder.
bool Has_Device_File_Builder(int model);

// The per-model sequences (the context's ParGen.xml already loaded).
bool Build_Files_Model0(const Build_Context& ctx);
bool Build_Files_Model7(const Build_Context& ctx);
bool Build_Files_Model9(const Build_Context& ctx);
bool Build_Files_Model23(const Build_Context& ctx);
bool Build_Files_Model103(const Build_Context& ctx);

// network.json, mqttBroker.json, then (only when that succeeded) mqttClientConverter.json.
bool Write_Json_Files(const Build_Context& ctx);
// network.json, httpServerConverter.json, webserver.json.
bool Write_Http_Json_Files(const Build_Context& ctx);

} // namespace tess
