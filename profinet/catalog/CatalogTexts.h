#pragma once

namespace tess {
// Registers the built-in English texts of the catalog dialog.
void Register_Catalog_Texts();
} // namespace tess
