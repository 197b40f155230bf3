/*
 * Checks HTTP/REST rule rows without touching a grid and returns the first failure as a text slot,
 * a row number and a finished message. Enabled rows need an endpoint of permitted characters and a
 * chosen method; template and mnemonic are not examined.
 */
#include "protocols/httprest/HttpRestCheck.h"
#include "common/LangTexts.h"
#include "common/TextHelpers.h"

namespace tess {

bool Is_Endpoint_Text(const QString& endpoint)
{
    static const QString kMarks = QStringLiteral("-._~!$&'()*+,;=:/%@");
    for (QChar c : endpoint) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
                        kMarks.contains(c);
        if (!ok) return false;
    }
    return true;
}

HTTP_Check_Result Check_HTTP_Rules(const HTTP_Rows& rows)
{
    HTTP_Check_Result result;
    auto fail = [&](int slot, int row) {
        result.ok = false;
        result.slot = slot;
        result.row = row;
        result.message = Txt(slot).replace(QLatin1String("%d"), QString::number(row));
        return result;
    };
    const int n = Rows_In_Use(rows, http_rule::Endpoint);
    for (int i = 0; i < n; ++i) {
        const QStringList& r = rows[size_t(i)];
        // A row with too few cells reads as empty text instead of being indexed past its end.
        auto cell = [&](int c) { return c < r.size() ? r[c] : QString(); };
        if (Trim_Blanks(cell(http_rule::Enable)) != QLatin1String("Y")) continue;
        const QString endpoint = Trim_Blanks(cell(http_rule::Endpoint));
        // Must precede the character test: a backslash is not in kMarks either, so it would be
        // reported as 2527.
        if (endpoint.startsWith(u'\\')) return fail(2526, i + 1);
        if (!Is_Endpoint_Text(endpoint)) return fail(2527, i + 1);
        if (Trim_Blanks(cell(http_rule::Method)).isEmpty()) return fail(2528, i + 1);
    }
    return result;
}

} // namespace tess
