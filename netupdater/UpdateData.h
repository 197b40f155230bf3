#pragma once
// Checks of the update description's values that reach URLs (the device address: `Parse_Ipv4`
// with `Ipv4_Rule::Four_Numbers`, used in its canonical form).
#include "common/Ipv4.h"
#include "common/UpdateContract.h"

#include <QString>

namespace tess {

// A device path: starts with "/api/", holds only letters, digits and "/-._~", no "." or ".." segment.
bool Is_Safe_End_Point(const QString& path);

} // namespace tess
