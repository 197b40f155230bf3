/*
 * Converts between bytes and QString for Windows-1252 text, and reads text files whose encoding is
 * told only by their first bytes. Both directions share one table for 0x80..0x9F, indexed by byte
 * when decoding and searched when encoding; the other byte values equal their code points.
 * Decode_Text_File looks for a mark first and falls back to Decode_Windows1252, which has a result
 * for every byte value, so no input is rejected.
 */
#include "platform/TextCodec.h"

namespace tess {

namespace {
// 0x80..0x9F of Windows-1252; undefined positions map to the same C1 code point.
const char16_t k1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
}

QString Decode_Windows1252(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const unsigned char b = static_cast<unsigned char>(ch);
        // Byte 0x80 reads entry 0 and gives U+20AC; 0x99 reads entry 25 and gives U+2122.
        if (b >= 0x80 && b <= 0x9F) out.append(QChar(k1252High[b - 0x80]));
        else out.append(QChar(char16_t(b)));
    }
    return out;
}

QByteArray Encode_Windows1252(const QString& text)
{
    // One byte per UTF-16 unit is the upper bound; a surrogate pair needs only one byte for two
    // units, so the unused tail is cut off at the end.
    QByteArray out(text.size(), Qt::Uninitialized);
    char* o = out.data();
    const QChar* p = text.constData();
    const QChar* end = p + text.size();
    for (; p < end; ++p) {
        const char16_t u = p->unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            *o++ = char(u);
            continue;
        }
        char b = '?';
        for (int k = 0; k < 32; ++k) {
            if (k1252High[k] == u) {
                b = char(0x80 + k);
                break;
            }
        }
        // A surrogate pair is one character.
        if (QChar::isHighSurrogate(u) && p + 1 < end && p[1].isLowSurrogate()) ++p;
        *o++ = b;
    }
    out.truncate(o - out.constData());
    return out;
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
            // The two mark bytes are not counted and an odd last byte is dropped: 7 bytes give (7
            // - 2) / 2 = 2 units.
            const qsizetype n = (bytes.size() - 2) / 2;
            out.reserve(n);
            for (qsizetype i = 0; i < n; ++i) {
                const auto x = static_cast<unsigned char>(bytes[2 + 2 * i]);
                const auto y = static_cast<unsigned char>(bytes[3 + 2 * i]);
                out.append(QChar(char16_t(le ? (x | (y << 8)) : ((x << 8) | y))));
            }
            return out;
        }
    }
    return Decode_Windows1252(bytes);
}

} // namespace tess
