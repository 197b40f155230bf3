#pragma once

namespace tess {
// Registers the built-in English texts of the MQTT broker dialog.
void Register_Broker_Texts();
} // namespace tess
