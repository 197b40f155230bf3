/*
 * Text helpers behind the MQTT checks and loaders, free of any state.
 */
#include "protocols/mqtt/rules/MqttText.h"
#include "common/TextHelpers.h"

namespace tess {

bool Error_In_Topic_Template(const QString& text) { return text.count(QLatin1Char('$')) % 2 != 0; }

QString Format_Text(const QString& format, const QStringList& args)
{
    QString out;
    out.reserve(format.size() + 16);
    int next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        // Once the arguments run out, a placeholder is copied as it stands: "%s/%d" with the
        // single argument "a" gives "a/%d".
        if (c == QLatin1Char('%') && i + 1 < format.size() &&
            (format[i + 1] == QLatin1Char('s') || format[i + 1] == QLatin1Char('d')) && next < args.size()) {
            out += args[next++];
            ++i;
            continue;
        }
        out += c;
    }
    return out;
}

qint64 Cell_Number(const QString& text)
{
    qint64 v = 0;
    // Returning -1 for unreadable text lets callers reject it with the same test as a value below
    // zero.
    return Parse_Decimal(text, &v) ? v : -1;
}

QString Too_Many_Rows(const QString& file, const QString& section, int n, int limit)
{
    return QStringLiteral("%1: %2 holds %3 rows, the table only %4").arg(file, section).arg(n).arg(limit);
}

} // namespace tess
