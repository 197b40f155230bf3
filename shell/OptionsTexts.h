#pragma once

namespace tess {
// Registers the built-in English texts of the Software Options dialog (slots 300-399).
void Register_Options_Texts();
} // namespace tess
