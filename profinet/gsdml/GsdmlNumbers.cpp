/*
 * Turns attribute text into 32-bit integers and floats. Both integer overloads feed one template
 * through a character accessor, so UTF-16 and byte text obey the same rule, and the variants with
 * a default fall back to it when the conversion reports failure.
 */
#include "profinet/gsdml/GsdmlNumbers.h"

namespace tess::gsdml {

namespace {

int Hex_Digit(char16_t c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The integer rule over any sequence of UTF-16 or byte characters.
template <class At>
bool Convert(size_t n, At at, int32_t* value)
{
    size_t i = 0;
    while (i < n && at(i) == ' ') ++i;
    bool negative = false;
    if (i < n && (at(i) == '+' || at(i) == '-')) {
        negative = at(i) == '-';
        ++i;
    }
    bool hex = false;
    if (i < n && (at(i) == '$' || at(i) == 'x' || at(i) == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < n && at(i) == '0' && (at(i + 1) == 'x' || at(i + 1) == 'X')) {
        hex = true;
        i += 2;
    }
    // At least one digit must follow: "-", "$" and "0x" all end here.
    if (i >= n) return false;
    uint32_t magnitude = 0;
    if (hex) {
        // Leading zeros count towards the eight digits, so "0x000000001" fails.
        if (n - i > 8) return false;
        for (; i < n; ++i) {
            const int d = Hex_Digit(at(i));
            if (d < 0) return false;
            magnitude = (magnitude << 4) | static_cast<uint32_t>(d);
        }
    } else {
        uint64_t v = 0;
        for (; i < n; ++i) {
            const char16_t c = at(i);
            if (c < '0' || c > '9') return false;
            v = v * 10 + static_cast<uint64_t>(c - '0');
            // Checked after each digit, so v cannot overflow 64 bits however long the text is.
            // 2147483648 itself passes here because it is valid after a minus sign.
            if (v > 2147483648ULL) return false;
        }
        if (!negative && v > 2147483647ULL) return false;
        magnitude = static_cast<uint32_t>(v);
    }
    // Unsigned negation avoids signed overflow for -2147483648. "0xFFFFFFFF" comes out as -1.
    if (value) *value = static_cast<int32_t>(negative ? 0u - magnitude : magnitude);
    return true;
}

} // namespace

bool Gsdml_TryStrToInt(QStringView text, int32_t* value)
{
    return Convert(static_cast<size_t>(text.size()),
                   [&](size_t i) { return text[static_cast<qsizetype>(i)].unicode(); }, value);
}

bool Gsdml_TryStrToInt(const char* text, size_t len, int32_t* value)
{
    // Going through unsigned char keeps bytes from 0x80 up from being sign-extended.
    return Convert(len, [&](size_t i) { return static_cast<char16_t>(static_cast<unsigned char>(text[i])); },
                   value);
}

int32_t Gsdml_StrToIntDef(QStringView text, int32_t def)
{
    int32_t v = 0;
    return Gsdml_TryStrToInt(text, &v) ? v : def;
}

float Gsdml_StrToFloatDef(const QString& text, const QLocale& locale, float def)
{
    bool ok = false;
    const float v = locale.toFloat(text, &ok);
    return ok ? v : def;
}

QLocale Gsdml_UserLocale()
{
    QLocale locale = QLocale::system();
    // With a comma as group separator, "1,234" now fails instead of reading as 1234.
    locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    return locale;
}

} // namespace tess::gsdml
