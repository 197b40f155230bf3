#pragma once

namespace tess {
// Registers the built-in English texts of this folder's windows.
void Register_Bacnet_Texts();
} // namespace tess
