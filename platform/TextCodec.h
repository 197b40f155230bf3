#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace tess {

// An 8-bit code page the program carries itself: ASCII below 0x80, then one table of the
// characters of the bytes 0x80..0xFF that its decoder and its encoder share.
struct Code_Page {
    const char* name;
    const char16_t* high; // 128 characters
};

// Windows-1252 and ISO-8859-15 by their names and aliases, in any case; null for any other.
const Code_Page* Find_Code_Page(QByteArrayView name);

// Bytes of the code page to UTF-16; every byte has a character.
QString Decode_Code_Page(const Code_Page& page, QByteArrayView bytes);

// UTF-16 to the code page; a character it cannot hold becomes "?" (one per character).
QByteArray Encode_Code_Page(const Code_Page& page, const QString& text);

// Windows-1252 ("ANSI" on the original platform) to UTF-16.
QString Decode_Windows1252(const QByteArray& bytes);

// UTF-16 to Windows-1252; a character the code page cannot hold becomes "?" (one per character).
QByteArray Encode_Windows1252(const QString& text);

// Decodes `bytes` in the encoding called `name` (any case): UTF-8, US-ASCII, ISO-8859-1, the code
// pages above, and any other this Qt build can convert. False, with `out` untouched, when the name
// is unknown here or the bytes are not valid text in that encoding.
bool Decode_Named(QByteArrayView bytes, QByteArrayView name, QString& out);

// Decodes a text file's bytes by its byte-order mark (UTF-8, UTF-16 LE/BE);
// without a mark the bytes are read as Windows-1252.
QString Decode_Text_File(const QByteArray& bytes);

} // namespace tess
