#pragma once
// Helpers of the GSDML reader tests: the hand-written files and in-memory variants of them.
#include "profinet/gsdml/Gsdml.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestSupport.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace tess::test {

inline QString Gsdml_Dir() { return Data_Dir() + QStringLiteral("/"); }

inline QByteArray Gsdml_File(const char* name) { return Read_All(Gsdml_Dir() + QString::fromLatin1(name)); }

// Decodes one of the hand-written files.
inline std::unique_ptr<gsdml::TGSDML> Decode_File(const char* name, bool* ok = nullptr)
{
    auto g = std::make_unique<gsdml::TGSDML>();
    const bool r = g->Decode_GSDML(Gsdml_Dir(), QString::fromLatin1(name));
    if (ok) *ok = r;
    return g;
}

// `bytes` with the first `from` replaced by `to`; empty when `from` is missing, so a stale
// replacement shows as a failing decode.
inline QByteArray Replaced(QByteArray bytes, const QByteArray& from, const QByteArray& to)
{
    const qsizetype at = bytes.indexOf(from);
    if (at < 0) return QByteArray();
    return bytes.replace(at, from.size(), to);
}

} // namespace tess::test
