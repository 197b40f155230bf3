#pragma once

namespace tess {
// Registers the built-in English texts of the network and modules dialogs.
void Register_Network_Texts();
} // namespace tess
