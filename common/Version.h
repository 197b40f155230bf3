#pragma once
#include <QString>

namespace tess {

// Version number of a version text ("VER. 1.234" -> 1234, "1.000" -> 1000); -1 when it is none.
int Conv_Version(const QString& Ver_str);

} // namespace tess
