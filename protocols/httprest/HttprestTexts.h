#pragma once

namespace tess {
// Registers the built-in English texts of this folder's windows.
void Register_Httprest_Texts();
} // namespace tess
