#pragma once

namespace tess {
// Registers the built-in English texts of the MQTT bridges dialog.
void Register_Bridges_Texts();
} // namespace tess
