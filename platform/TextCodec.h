#pragma once
#include <QByteArray>
#include <QString>

namespace tess {

// Windows-1252 ("ANSI" on the original platform) to UTF-16.
QString Decode_Windows1252(const QByteArray& bytes);

// UTF-16 to Windows-1252; a character the code page cannot hold becomes "?" (one per character).
QByteArray Encode_Windows1252(const QString& text);

// Decodes a text file's bytes by its byte-order mark (UTF-8, UTF-16 LE/BE);
// without a mark the bytes are read as Windows-1252.
QString Decode_Text_File(const QByteArray& bytes);

} // namespace tess
