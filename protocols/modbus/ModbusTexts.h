#pragma once

namespace tess {
// Registers the built-in English texts of this folder's windows.
void Register_Modbus_Texts();
} // namespace tess
