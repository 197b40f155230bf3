#include "netupdater/UpdateData.h"

#include <QStringList>

namespace tess {

bool Parse_Device_Address(const QString& text, QString* canonical)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4) return false;
    QStringList clean;
    for (const QString& p : parts) {
        if (p.isEmpty() || p.size() > 3) return false;
        int v = 0;
        for (QChar c : p) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
            v = v * 10 + (c.unicode() - '0');
        }
        if (v > 255) return false;
        clean << QString::number(v);
    }
    if (canonical) *canonical = clean.join(QLatin1Char('.'));
    return true;
}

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
