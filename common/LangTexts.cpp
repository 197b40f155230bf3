#include "common/LangTexts.h"
#include "platform/BoundedRead.h"
#include "platform/Paths.h"
#include "platform/TextCodec.h"

#include <QFileInfo>

namespace tess {

namespace {

// A local static, so it exists even when texts are registered during static initialization.
// Unregistered slots hold one blank.
std::vector<QString>& Defaults()
{
    static std::vector<QString> d(kLangTextCount, QStringLiteral(" "));
    return d;
}

// Trims blanks and control characters at both ends.
QString Trim_Ctl(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s[b].unicode() <= 32) ++b;
    while (e > b && s[e - 1].unicode() <= 32) --e;
    return s.mid(b, e - b);
}

} // namespace

// Slots out of range are skipped and the last registration of a slot wins. Tables that have
// already copied the defaults do not change.
void Register_Default_Texts(const Default_Text* texts, size_t count)
{
    auto& d = Defaults();
    for (size_t i = 0; i < count; ++i)
        if (texts[i].slot >= 0 && texts[i].slot < kLangTextCount)
            d[size_t(texts[i].slot)] = QString::fromUtf16(texts[i].text);
}

void Lang_Table::Load_Default_Texts() { texts_ = Defaults(); }

QString Lang_Table::Text(int slot) const
{
    if (slot < 0 || slot >= int(texts_.size())) return {};
    return texts_[size_t(slot)];
}

void Lang_Table::Set(int slot, const QString& text)
{
    if (slot >= 0 && slot < int(texts_.size())) texts_[size_t(slot)] = text;
}

// "STR12 =Save/#/note" has "=" at index 6, so the number is 6 - 1 - 3 = 2 characters long and slot
// 12 becomes "Save". "STR5=Text" gives length 0 and is skipped.
void Lang_Table::Apply_Lng_Text(const QString& content)
{
    const QChar pilcrow(0x00B6);
    QString all = content;
    all.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    all.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = all.split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        const QString line = Trim_Ctl(raw);
        if (!line.startsWith(QLatin1String("STR"))) continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0) continue;
        // One separator character stands between the number and "=".
        const qsizetype num_len = eq - 1 - 3;
        if (num_len <= 0) continue;
        const QString num_text = Trim_Ctl(line.mid(3, num_len));
        bool ok = false;
        const int slot = num_text.toInt(&ok, 10);
        if (!ok || slot < 0 || slot >= Count()) continue;
        QString text = Trim_Ctl(line.mid(eq + 1));
        if (text.isEmpty()) continue;
        const qsizetype comment = text.indexOf(QLatin1String("/#/"));
        if (comment >= 0) {
            text = Trim_Ctl(text.left(comment));
            if (text.isEmpty()) continue;
        }
        // Pilcrows protect blanks from the trimming above: "¶ Save ¶" stores " Save ". A text of
        // two pilcrows stores an empty string, which a plain empty value cannot do.
        if (text.startsWith(pilcrow)) text.remove(0, 1);
        const qsizetype p = text.indexOf(pilcrow);
        if (p >= 0) text.truncate(p);
        texts_[size_t(slot)] = text;
    }
}

bool Lang_Table::Load_Lng_File(const QString& path)
{
    // Far above the 2800 texts of a real language file; a larger file (or a pipe) is not read.
    constexpr qint64 kMaxLngFileBytes = qint64(4) << 20;
    QByteArray bytes;
    if (!QFileInfo(path).isFile() || Read_File_Bounded(path, kMaxLngFileBytes, bytes) != Read_Result::Ok) return false;
    Apply_Lng_Text(Decode_Text_File(bytes));
    return true;
}

void Lang_Table::Load_Language(const QString& language_dir, QString& language_name)
{
    Load_Default_Texts();
    // The name becomes part of a path, so one that is not a single component falls back to
    // English.
    if (Is_Single_Path_Component(language_name)) {
        const QString file = Join_Path(language_dir, language_name + QStringLiteral(".lng"));
        if (QFileInfo::exists(file)) {
            Load_Lng_File(file);
            return;
        }
    }
    // Written back to the caller, who thus sees which language was chosen; without an English file
    // the defaults remain.
    language_name = QStringLiteral("English");
    const QString english = Join_Path(language_dir, QStringLiteral("English.lng"));
    if (QFileInfo::exists(english)) Load_Lng_File(english);
}

Lang_Table& Lang_Texts()
{
    static Lang_Table t;
    return t;
}

} // namespace tess
