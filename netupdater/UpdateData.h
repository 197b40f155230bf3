#pragma once
// Checks of the update description's values that reach URLs.
#include "common/UpdateContract.h"

#include <QString>

namespace tess {

// A dotted IPv4 address of four decimal octets 0..255 (leading zeros allowed). `canonical` gets the
// address without leading zeros, the form used in URLs and pings ("010" would read as octal elsewhere).
bool Parse_Device_Address(const QString& text, QString* canonical = nullptr);

// A device path: starts with "/api/", holds only letters, digits and "/-._~", no "." or ".." segment.
bool Is_Safe_End_Point(const QString& path);

} // namespace tess
