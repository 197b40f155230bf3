#pragma once

namespace tess {
// Registers the built-in English texts of the topic template editor.
void Register_Template_Texts();
} // namespace tess
