#pragma once
// Options of the project that several device documents read.
#include "common/ProductCodes.h"

#include <QString>

namespace tess {

// Mobile Internet modem, eSIM and VPN options of a stored product code (none for an empty code).
Code_Options Product_Code_Options(const QString& code);
// 0 for "Separate Ethernet Interfaces" (trimmed, any case), 1 for every other text.
int Interface_Conf_From_Text(const QString& text);

} // namespace tess
