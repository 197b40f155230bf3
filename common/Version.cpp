/*
 * Reduces a version text to an integer, so that two versions can be compared with a plain
 * less-than.
 */
#include "common/Version.h"
#include "common/TextHelpers.h"

namespace tess {

int Conv_Version(const QString& Ver_str)
{
    QString t = Ver_str;
    const qsizetype blank = t.indexOf(QLatin1Char(' '));
    if (blank >= 0) t = t.mid(blank + 1);
    t = Trim_Blanks(t);
    if (t.size() < 5) return -1;
    // The character at index 1 is skipped whatever it is: "1.234" gives "1234".
    const QString digits = QString(t[0]) + t[2] + t[3] + t[4];
    qint64 v = 0;
    if (!Parse_Decimal(digits, &v)) return -1;
    return int(v);
}

} // namespace tess
