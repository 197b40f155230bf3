/*
 * Holds a JSON document as a tree of values and writes it without whitespace, as text or as file
 * bytes. The makers set a value's kind, Add and Push append children, and Write walks the tree in
 * insertion order. Write is one template for both outputs; the overloads of Put and Put_String
 * select how characters are stored. The byte buffer is larger than its content while writing, so
 * only its first `at` bytes count until To_File_Bytes cuts it.
 */
#include "platform/JsonWriter.h"

#include <algorithm>
#include <cstring>

namespace tess {

Json_Value Json_Value::Bool(bool b) { Json_Value v; v.kind_ = Kind::Bool; v.n_ = b ? 1 : 0; return v; }
Json_Value Json_Value::Int(qint64 n) { Json_Value v; v.kind_ = Kind::Number; v.int_ = true; v.n_ = n; return v; }
// The text is later written raw, without quotes or a check, so it must already be a valid JSON
// number. This keeps its exact form, such as the last zero of 1.50.
Json_Value Json_Value::Number_Text(const QString& t) { Json_Value v; v.kind_ = Kind::Number; v.text_ = t; return v; }
Json_Value Json_Value::Str(const QString& s) { Json_Value v; v.kind_ = Kind::String; v.text_ = s; return v; }
Json_Value Json_Value::Array() { Json_Value v; v.kind_ = Kind::Array; return v; }
Json_Value Json_Value::Object(size_t room)
{
    Json_Value v;
    v.kind_ = Kind::Object;
    v.items_.reserve(room);
    return v;
}

// Keys are not compared: adding one twice writes both members, while Member finds the first. Use
// the returned reference before the next Add or Push on this value, which may move the items.
Json_Value& Json_Value::Add(const QString& key, Json_Value v)
{
    items_.emplace_back(key, std::move(v));
    return items_.back().second;
}

Json_Value& Json_Value::Push(Json_Value v)
{
    items_.emplace_back(QString(), std::move(v));
    return items_.back().second;
}

Json_Value* Json_Value::Member(const QString& key)
{
    // A value that is not an object gives the same null result as a missing key.
    if (kind_ != Kind::Object) return nullptr;
    for (auto& m : items_)
        if (m.first == key) return &m.second;
    return nullptr;
}

namespace {

// The two outputs of the writer: the text, and the file bytes where each character above 7 bits
// (only a number text copied raw can hold one) becomes '?'.
// The bytes are written straight into the array that is returned; `at` is the length written.
struct Byte_Out {
    QByteArray bytes;
    qsizetype at = 0;
    // Room for `n` more bytes at `at`.
    char* Room(qsizetype n)
    {
        // Grows to double or to the exact need, whichever is larger: 100 bytes with `at` 90 and n
        // 200 become 290. The returned pointer holds only until the next growth, and the caller
        // advances `at`.
        if (at + n > bytes.size()) bytes.resize(std::max(bytes.size() * 2, at + n));
        return bytes.data() + at;
    }
};

void Put(QString& out, char c) { out.append(QLatin1Char(c)); }
void Put(Byte_Out& out, char c)
{
    *out.Room(1) = c;
    ++out.at;
}
void Put(QString& out, const char* s, qsizetype n) { out.append(QLatin1String(s, n)); }
void Put(Byte_Out& out, const char* s, qsizetype n)
{
    std::memcpy(out.Room(n), s, size_t(n));
    out.at += n;
}
void Put(QString& out, const QChar* s, qsizetype n) { out.append(s, n); }
void Put(Byte_Out& out, const QChar* s, qsizetype n)
{
    char* d = out.Room(n);
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = s[i].unicode();
        // Works per UTF-16 unit, so a surrogate pair becomes two question marks and the length
        // stays n.
        d[i] = char(u < 128 ? u : '?');
    }
    out.at += n;
}

// Used for QString; for Byte_Out the compiler prefers the non-template overload below. The
// escaping rules therefore stand twice and must be changed together.
template <class Out>
void Put_String(Out& out, const QString& s)
{
    static const char kHex[] = "0123456789ABCDEF";
    Put(out, '"');
    const QChar* data = s.constData();
    const qsizetype n = s.size();
    qsizetype run = 0;  // start of the pending run of characters written unchanged
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = data[i].unicode();
        // Character 127 still passes unchanged; from 128 upwards each unit is escaped, which keeps
        // the output within 7 bits.
        const bool plain = u >= 32 && u <= 127 && u != '"' && u != '\\' && u != '/';
        if (plain) continue;
        Put(out, data + run, i - run);
        run = i + 1;
        switch (u) {
        case '"': Put(out, "\\\"", 2); continue;
        case '\\': Put(out, "\\\\", 2); continue;
        case '/': Put(out, "\\/", 2); continue;
        case '\b': Put(out, "\\b", 2); continue;
        case '\t': Put(out, "\\t", 2); continue;
        case '\n': Put(out, "\\n", 2); continue;
        case '\f': Put(out, "\\f", 2); continue;
        case '\r': Put(out, "\\r", 2); continue;
        default: break;
        }
        const char esc[6] = {'\\', 'u', kHex[(u >> 12) & 0xF], kHex[(u >> 8) & 0xF], kHex[(u >> 4) & 0xF], kHex[u & 0xF]};
        Put(out, esc, 6);
    }
    // Writes what follows the last escape, or the whole string at once if nothing was escaped.
    Put(out, data + run, n - run);
    Put(out, '"');
}

// The byte output in one pass: room for the longest escaping (six bytes a character) is made first.
void Put_String(Byte_Out& out, const QString& s)
{
    static const char kHex[] = "0123456789ABCDEF";
    const QChar* data = s.constData();
    const size_t n = size_t(s.size());
    // Three characters reserve 20 bytes: 18 for escapes and 2 for the quotes. The loop can then
    // store through d without further checks.
    char* d = out.Room(qsizetype(6 * n + 2));
    size_t at = 0;
    d[at++] = '"';
    for (size_t i = 0; i < n; ++i) {
        const char16_t u = data[i].unicode();
        if (u >= 32 && u <= 127 && u != '"' && u != '\\' && u != '/') {
            d[at++] = char(u);
            continue;
        }
        char two = 0;
        switch (u) {
        case '"': two = '"'; break;
        case '\\': two = '\\'; break;
        case '/': two = '/'; break;
        case '\b': two = 'b'; break;
        case '\t': two = 't'; break;
        case '\n': two = 'n'; break;
        case '\f': two = 'f'; break;
        case '\r': two = 'r'; break;
        default: break;
        }
        d[at++] = '\\';
        if (two) {
            d[at++] = two;
            continue;
        }
        d[at++] = 'u';
        d[at++] = kHex[(u >> 12) & 0xF];
        d[at++] = kHex[(u >> 8) & 0xF];
        d[at++] = kHex[(u >> 4) & 0xF];
        d[at++] = kHex[u & 0xF];
    }
    d[at++] = '"';
    // Counts only the bytes used; the next Put overwrites the unused rest of the reservation.
    out.at += qsizetype(at);
}

} // namespace

void Append_Json_String(QString& out, const QString& s) { Put_String(out, s); }

template <class Out>
void Json_Value::Write(Out& out) const
{
    switch (kind_) {
    case Kind::Null: Put(out, "null", 4); break;
    case Kind::Bool: n_ ? Put(out, "true", 4) : Put(out, "false", 5); break;
    case Kind::Number:
        if (int_) {
            // The longest value, -9223372036854775808, takes 20 characters, so 24 are enough.
            char digits[24];
            char* end = digits + sizeof digits;
            char* p = end;
            // Digits from the magnitude as unsigned, so the lowest value has one too.
            quint64 m = n_ < 0 ? 0 - quint64(n_) : quint64(n_);
            // Fills the buffer from its end: 42 stores '2', then '4' before it. Testing after the
            // first digit makes zero come out as "0".
            do *--p = char('0' + m % 10); while (m /= 10);
            if (n_ < 0) *--p = '-';
            Put(out, p, end - p);
        } else {
            Put(out, text_.constData(), text_.size());
        }
        break;
    case Kind::String: Put_String(out, text_); break;
    case Kind::Array:
        Put(out, '[');
        for (size_t i = 0; i < items_.size(); ++i) {
            // The comma precedes each element but the first, so an empty array gives [] and none
            // trails.
            if (i) Put(out, ',');
            items_[i].second.Write(out);
        }
        Put(out, ']');
        break;
    case Kind::Object:
        Put(out, '{');
        for (size_t i = 0; i < items_.size(); ++i) {
            if (i) Put(out, ',');
            Put_String(out, items_[i].first);
            Put(out, ':');
            items_[i].second.Write(out);
        }
        Put(out, '}');
        break;
    }
}

QString Json_Value::To_Text() const
{
    QString out;
    Write(out);
    return out;
}

QByteArray Json_Value::To_File_Bytes() const
{
    Byte_Out out;
    // Starts with 65536 bytes so that small documents need no regrowth.
    out.bytes.resize(1 << 16);
    Write(out);
    Put(out, "\r\n", 2);
    out.bytes.truncate(out.at);
    return out.bytes;
}

} // namespace tess
