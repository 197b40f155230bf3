#pragma once

namespace tess {
// Registers the built-in English texts of the MQTT topics dialog.
void Register_Topics_Texts();
} // namespace tess
