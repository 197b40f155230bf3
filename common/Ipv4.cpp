/*
 * Splits dotted IPv4 texts and checks their four numbers. Both public readers share one splitter,
 * whose trimming depends on the rule.
 */
#include "common/Ipv4.h"
#include "common/TextHelpers.h"

#include <QStringList>

namespace tess {

namespace {

// Splits off up to four parts; returns how many were split (4 when the text has at least three dots).
int Split_Parts(const QString& text, bool trim, QString parts[4])
{
    auto clean = [trim](const QString& s) { return trim ? Trim_Blanks(s) : s; };
    QString rest = clean(text);
    for (int i = 0; i < 3; ++i) {
        const qsizetype dot = rest.indexOf(QLatin1Char('.'));
        // The text after the last dot found is not stored: "10.0" returns 1 with only "10" in
        // parts.
        if (dot < 0) return i;
        parts[i] = clean(rest.left(dot));
        rest = clean(rest.mid(dot + 1));
    }
    // Takes all that remains, further dots included: "1.2.3.4.5" leaves "4.5" here.
    parts[3] = clean(rest);
    return 4;
}

} // namespace

QString Ipv4_Address::Canonical() const
{
    if (!valid) return {};
    return QStringLiteral("%1.%2.%3.%4").arg(bytes[0]).arg(bytes[1]).arg(bytes[2]).arg(bytes[3]);
}

Ipv4_Address Parse_Ipv4(const QString& text, Ipv4_Rule rule)
{
    Ipv4_Address a;
    // The parts are filled even when the address is refused; only valid tells whether all bytes
    // count.
    if (Split_Parts(text, rule == Ipv4_Rule::Split, a.parts) != 4) return a;
    for (int i = 0; i < 4; ++i) {
        qint64 v = 0;
        if (!Parse_Decimal(a.parts[i], &v) || v > 255) return a;
        a.bytes[i] = quint8(v);
    }
    a.valid = true;
    return a;
}

bool Split_IP_Address(const QString& ip, QString& o1, QString& o2, QString& o3, QString& o4)
{
    QString parts[4] = {o1, o2, o3, o4};
    const int n = Split_Parts(ip, true, parts);
    QString* out[4] = {&o1, &o2, &o3, &o4};
    // Copies just the split parts, so "10.0" changes o1 alone.
    for (int i = 0; i < n; ++i) *out[i] = parts[i];
    return n == 4 && Parse_Ipv4(ip, Ipv4_Rule::Split).valid;
}

} // namespace tess
