/*
 * Converts between bytes and QString, with two single-byte code pages held as compile-time tables
 * for the upper half of the byte range. Decode_Named reduces the caller's name to a trimmed
 * lower-case key and looks it up in '|'-separated alias lists, turning to Qt's converters only
 * when those lists have no match. Decoding indexes a table directly, and encoding searches the
 * same table backwards.
 */
#include "platform/TextCodec.h"

#include <QStringDecoder>
#include <array>
#include <initializer_list>
#include <utility>

namespace tess {

namespace {

using High_Table = std::array<char16_t, 128>;

// ISO-8859-1 (each byte its own code point) with the given bytes changed.
constexpr High_Table Latin1_With(std::initializer_list<std::pair<unsigned char, char16_t>> changes)
{
    High_Table t{};
    for (int i = 0; i < 128; ++i) t[size_t(i)] = char16_t(0x80 + i);
    // Slot 0 stands for byte 0x80, so the change {0x85, 0x2026} lands in slot 5. A byte below 0x80
    // would index outside the table, which constant evaluation rejects at compile time.
    for (const auto& [byte, ch] : changes) t[size_t(byte - 0x80)] = ch;
    return t;
}

// Windows-1252; its five undefined positions keep the C1 code point of the same number.
constexpr High_Table k1252 = Latin1_With({
    {0x80, 0x20AC}, {0x82, 0x201A}, {0x83, 0x0192}, {0x84, 0x201E}, {0x85, 0x2026}, {0x86, 0x2020},
    {0x87, 0x2021}, {0x88, 0x02C6}, {0x89, 0x2030}, {0x8A, 0x0160}, {0x8B, 0x2039}, {0x8C, 0x0152},
    {0x8E, 0x017D}, {0x91, 0x2018}, {0x92, 0x2019}, {0x93, 0x201C}, {0x94, 0x201D}, {0x95, 0x2022},
    {0x96, 0x2013}, {0x97, 0x2014}, {0x98, 0x02DC}, {0x99, 0x2122}, {0x9A, 0x0161}, {0x9B, 0x203A},
    {0x9C, 0x0153}, {0x9E, 0x017E}, {0x9F, 0x0178},
});

// ISO-8859-15 (Latin-9).
constexpr High_Table k8859_15 = Latin1_With({
    {0xA4, 0x20AC}, {0xA6, 0x0160}, {0xA8, 0x0161}, {0xB4, 0x017D},
    {0xB8, 0x017E}, {0xBC, 0x0152}, {0xBD, 0x0153}, {0xBE, 0x0178},
});

const Code_Page kWindows1252{"windows-1252", k1252.data()};
const Code_Page kIso8859_15{"ISO-8859-15", k8859_15.data()};

// True when `key` is one of `names`: lower-case names separated by '|'.
bool Is_Name(QByteArrayView key, const char* names)
{
    QByteArrayView rest(names);
    for (;;) {
        const qsizetype bar = rest.indexOf('|');
        // The key has to equal a whole name. For "cp1252" the first bar is at 12 and
        // "windows-1252" differs; the rest then starts at "cp1252" and matches. The last name has
        // no bar after it and is compared before the loop gives up.
        if ((bar < 0 ? rest : rest.first(bar)) == key) return true;
        if (bar < 0) return false;
        rest = rest.sliced(bar + 1);
    }
}

struct Names_Of {
    const char* names;
    const Code_Page* page;
};

const Names_Of kCodePages[] = {
    {"windows-1252|cp1252|x-cp1252|cswindows1252", &kWindows1252},
    {"iso-8859-15|iso_8859-15|iso8859-15|latin-9|latin9|l9|csiso885915", &kIso8859_15},
};

QByteArray Key_Of(QByteArrayView name) { return name.toByteArray().trimmed().toLower(); }

} // namespace

const Code_Page* Find_Code_Page(QByteArrayView name)
{
    const QByteArray key = Key_Of(name);
    for (const Names_Of& c : kCodePages)
        if (Is_Name(key, c.names)) return c.page;
    return nullptr;
}

QString Decode_Code_Page(const Code_Page& page, QByteArrayView bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* o = out.data();
    for (const char ch : bytes) {
        // char may be signed; a byte such as 0xE9 would then be negative and pass for ASCII.
        const auto b = static_cast<unsigned char>(ch);
        *o++ = QChar(b < 0x80 ? char16_t(b) : page.high[b - 0x80]);
    }
    return out;
}

QByteArray Encode_Code_Page(const Code_Page& page, const QString& text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    char* o = out.data();
    const QChar* p = text.constData();
    const QChar* end = p + text.size();
    for (; p < end; ++p) {
        const char16_t u = p->unicode();
        if (u < 0x80) {
            *o++ = char(u);
            continue;
        }
        char b = '?';
        // Short way for characters that keep their own number: U+00E9 sits in slot 0x69 and gives
        // byte 0xE9. In Windows-1252 U+0080 fails here, since slot 0 holds U+20AC, and stays '?'
        // after the search.
        if (u < 0x100 && page.high[u - 0x80] == u) {
            b = char(u);
        } else {
            for (int k = 0; k < 128; ++k)
                if (page.high[k] == u) {
                    b = char(0x80 + k);
                    break;
                }
        }
        // A surrogate pair is one character.
        if (QChar::isHighSurrogate(u) && p + 1 < end && p[1].isLowSurrogate()) ++p;
        *o++ = b;
    }
    // A surrogate pair takes two units of the text but gives one byte, so the result can be
    // shorter than the buffer.
    out.truncate(o - out.constData());
    return out;
}

QString Decode_Windows1252(const QByteArray& bytes) { return Decode_Code_Page(kWindows1252, bytes); }

QByteArray Encode_Windows1252(const QString& text) { return Encode_Code_Page(kWindows1252, text); }

bool Decode_Named(QByteArrayView bytes, QByteArrayView name, QString& out)
{
    const QByteArray key = Key_Of(name);
    if (key.isEmpty()) return false;
    if (const Code_Page* page = Find_Code_Page(key)) {
        out = Decode_Code_Page(*page, bytes);
        return true;
    }
    if (Is_Name(key, "us-ascii|ascii|ansi_x3.4-1968|iso646-us|csascii")) {
        for (const char ch : bytes)
            if (static_cast<unsigned char>(ch) >= 0x80) return false;
        out = QString::fromLatin1(bytes);
        return true;
    }
    if (Is_Name(key, "iso-8859-1|iso_8859-1|iso8859-1|latin1|latin-1|l1|cp819|ibm819|csisolatin1")) {
        out = QString::fromLatin1(bytes);
        return true;
    }
    // Stateless makes a sequence cut off at the end of the bytes an error instead of a state kept
    // for a next call.
    QStringDecoder decoder(key.constData(), QStringConverter::Flag::Stateless);
    if (!decoder.isValid()) return false;
    // decode() gives a lazy result; storing it in a QString runs the conversion, so hasError() has
    // to be asked after this line.
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) return false;
    out = std::move(text);
    return true;
}

QString Decode_Text_File(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.mid(3));
    if (bytes.size() >= 2) {
        const auto b0 = static_cast<unsigned char>(bytes[0]);
        const auto b1 = static_cast<unsigned char>(bytes[1]);
        const bool le = (b0 == 0xFF && b1 == 0xFE);
        const bool be = (b0 == 0xFE && b1 == 0xFF);
        if (le || be) {
            QString out;
            // An odd byte at the end is dropped: 7 bytes give (7 - 2) / 2 = 2 units.
            const qsizetype n = (bytes.size() - 2) / 2;
            out.reserve(n);
            for (qsizetype i = 0; i < n; ++i) {
                const auto x = static_cast<unsigned char>(bytes[2 + 2 * i]);
                const auto y = static_cast<unsigned char>(bytes[3 + 2 * i]);
                // With FF FE the bytes 41 00 give U+0041; with FE FF the bytes 20 AC give U+20AC.
                out.append(QChar(char16_t(le ? (x | (y << 8)) : ((x << 8) | y))));
            }
            return out;
        }
    }
    return Decode_Windows1252(bytes);
}

} // namespace tess
