/*
 * Accepts a device path only if it has the fixed prefix, plain characters and no dot segments. A
 * query mark or percent sign fails the character test; "/api/../x" passes it and fails on its
 * segment.
 */
#include "netupdater/UpdateData.h"

#include <QStringList>

namespace tess {

bool Is_Safe_End_Point(const QString& path)
{
    if (!path.startsWith(QLatin1String("/api/"))) return false;
    for (QChar c : path) {
        const ushort u = c.unicode();
        const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
                        u == '/' || u == '-' || u == '.' || u == '_' || u == '~';
        if (!ok) return false;
    }
    for (const QString& seg : path.split(QLatin1Char('/'))) {
        if (seg == QLatin1String(".") || seg == QLatin1String("..")) return false;
    }
    return true;
}

} // namespace tess
