/*
 * Picks the newest usable firmware entry out of a JSON list and compares version texts.
 * Parse_Versions_Json drops entries with unsafe file names, then keeps a running best through
 * Is_Version_Newer, which relies on Split_Version for numeric parts. The functions share no state,
 * and bad input yields false or an empty result.
 */
#include "netupdater/Versions.h"
#include "common/TextHelpers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <climits>
#include <tuple>

namespace tess {

namespace {

int Part_Value(const QString& text)
{
    // The 64-bit value is checked against INT_MAX before narrowing; -1 marks a bad part, which
    // Split_Version tests for.
    qint64 v = 0;
    if (!Parse_Decimal(text.trimmed(), &v) || v > INT_MAX) return -1;
    return int(v);
}

} // namespace

bool Split_Version(const QString& text, int& major, int& minor, int& patch)
{
    major = minor = patch = -1;
    qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot < 0) return false;
    const QString major_text = text.left(dot).trimmed();
    QString rest = text.mid(dot + 1).trimmed();
    dot = rest.indexOf(QLatin1Char('.'));
    if (dot < 0) return false;
    const QString minor_text = rest.left(dot).trimmed();
    rest = rest.mid(dot + 1).trimmed();
    const qsizetype dash = rest.indexOf(QLatin1Char('-'));
    // Only text after the second dot loses its suffix: "1.4.2-rc.1" gives 1, 4, 2.
    if (dash >= 0) rest = rest.left(dash).trimmed();
    major = Part_Value(major_text);
    minor = Part_Value(minor_text);
    patch = Part_Value(rest);
    return major >= 0 && minor >= 0 && patch >= 0;
}

bool Is_Version_Newer(const QString& a, const QString& b)
{
    int a1, a2, a3, b1, b2, b3;
    if (!Split_Version(a, a1, a2, a3) || !Split_Version(b, b1, b2, b3)) return false;
    // Tuples compare numerically from the left, so 1.10.0 beats 1.9.5; suffixes play no part.
    return std::tie(a1, a2, a3) > std::tie(b1, b2, b3);
}

bool Is_Safe_Firmware_Name(const QString& name)
{
    // Both dot names would pass the character loop below, so they are refused here.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
    for (QChar c : name) {
        const ushort u = c.unicode();
        const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
                        u == '.' || u == '_' || u == '-';
        if (!ok) return false;
    }
    return true;
}

TFirmSitaraVersion Parse_Versions_Json(const QByteArray& text)
{
    TFirmSitaraVersion result;
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(text, &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject()) return result;
    // A missing or non-array "versions" becomes an empty array, giving an empty result.
    const QJsonArray list = doc.object().value(QLatin1String("versions")).toArray();
    for (const QJsonValue& v : list) {
        if (!v.isObject()) continue;
        const QJsonObject o = v.toObject();
        TFirmSitaraVersion entry{o.value(QLatin1String("file_name")).toString(),
                                 o.value(QLatin1String("version")).toString()};
        if (!Is_Safe_Firmware_Name(entry.file_name)) continue;
        // An empty file_name means nothing is chosen yet; 1.2.0, 1.10.0, 1.9.0 ends with 1.10.0.
        if (result.file_name.isEmpty() || Is_Version_Newer(entry.version, result.version)) result = entry;
    }
    return result;
}

} // namespace tess
