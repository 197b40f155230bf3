#pragma once
#include <QLocale>
#include <QString>
#include <QStringView>
#include <cstddef>
#include <cstdint>

namespace tess::gsdml {

// The lenient integer rule of the reader: optional leading blanks, an optional sign, then
// decimal digits or up to eight hex digits after "0x", "0X", "x", "X" or "$" (a 32-bit
// pattern); nothing may follow. Decimal values outside the signed 32-bit range fail.
bool Gsdml_TryStrToInt(QStringView text, int32_t* value);
bool Gsdml_TryStrToInt(const char* text, size_t len, int32_t* value);
// The same rule with a default for texts that do not convert.
int32_t Gsdml_StrToIntDef(QStringView text, int32_t def);

// A decimal fraction in the number format of `locale` (its decimal separator, no digit
// groups, surrounding blanks allowed); `def` when the text does not convert.
float Gsdml_StrToFloatDef(const QString& text, const QLocale& locale, float def);
// The locale whose number format the reader uses for decimal fractions: the user's system.
QLocale Gsdml_UserLocale();

} // namespace tess::gsdml
