#pragma once
#include <QString>
#include <QStringList>
#include <vector>

namespace tess {

// True when the text, trimmed and in capitals, is "TRUE".
bool Is_True_Text(const QString& text);
// True when the text holds any character but 0-9, A-Z, a-z.
bool Has_Non_Alnum(const QString& text);
// Trims blanks and control characters at both ends.
QString Trim_Blanks(const QString& text);
// Decimal digits only (leading zeros allowed); no sign, no hex, no blanks.
bool Parse_Decimal(const QString& text, qint64* value);

// Rows of a table in use: those before the first row whose trimmed cell `key_index` is empty
// (each row holds the cells of its columns in order).
int Rows_In_Use(const std::vector<QStringList>& rows, int key_index);

} // namespace tess
