/*
 * Small text checks and conversions without state, with blanks defined once by Trim_Blanks for the
 * others that trim.
 */
#include "common/TextHelpers.h"

namespace tess {

QString Trim_Blanks(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s[b].unicode() <= 32) ++b;
    while (e > b && s[e - 1].unicode() <= 32) --e;
    return s.mid(b, e - b);
}

bool Parse_Decimal(const QString& text, qint64* value)
{
    // Eighteen digits stay below 10^18, which fits a qint64, so the loop cannot overflow. On
    // failure, value is left untouched.
    if (text.isEmpty() || text.size() > 18) return false;
    qint64 v = 0;
    for (QChar c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c.unicode() - '0');
    }
    if (value) *value = v;
    return true;
}

bool Is_True_Text(const QString& text) { return Trim_Blanks(text).toUpper() == QLatin1String("TRUE"); }

bool Has_Non_Alnum(const QString& text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        const bool ok = (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
        if (!ok) return true;
    }
    return false;
}

int Rows_In_Use(const std::vector<QStringList>& rows, int key_index)
{
    int n = 0;
    for (const QStringList& r : rows) {
        // A row too short to have the key cell also ends the count. Keys "a", "", "b" give 1.
        if (key_index >= r.size() || Trim_Blanks(r[key_index]).isEmpty()) break;
        ++n;
    }
    return n;
}

} // namespace tess
