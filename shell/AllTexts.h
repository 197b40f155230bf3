#pragma once

namespace tess {
// Registers the built-in English texts of every window of the configurator.
void Register_All_Texts();
} // namespace tess
