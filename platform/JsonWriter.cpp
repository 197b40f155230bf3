#include "platform/JsonWriter.h"

#include <string>

namespace tess {

Json_Value Json_Value::Bool(bool b) { Json_Value v; v.kind_ = Kind::Bool; v.b_ = b; return v; }
Json_Value Json_Value::Int(qint64 n) { Json_Value v; v.kind_ = Kind::Number; v.int_ = true; v.n_ = n; return v; }
Json_Value Json_Value::Number_Text(const QString& t) { Json_Value v; v.kind_ = Kind::Number; v.text_ = t; return v; }
Json_Value Json_Value::Str(const QString& s) { Json_Value v; v.kind_ = Kind::String; v.text_ = s; return v; }
Json_Value Json_Value::Array() { Json_Value v; v.kind_ = Kind::Array; return v; }
Json_Value Json_Value::Object(size_t room)
{
    Json_Value v;
    v.kind_ = Kind::Object;
    v.members_.reserve(room);
    return v;
}

Json_Value& Json_Value::Add(const QString& key, Json_Value v)
{
    members_.emplace_back(key, std::move(v));
    return members_.back().second;
}

Json_Value& Json_Value::Push(Json_Value v)
{
    elements_.push_back(std::move(v));
    return elements_.back();
}

Json_Value* Json_Value::Member(const QString& key)
{
    for (auto& m : members_)
        if (m.first == key) return &m.second;
    return nullptr;
}

namespace {

// The two outputs of the writer: the text, and the file bytes where each character above 7 bits
// (only a number text copied raw can hold one) becomes '?'.
void Put(QString& out, char c) { out.append(QLatin1Char(c)); }
void Put(std::string& out, char c) { out.push_back(c); }
void Put(QString& out, const char* s, qsizetype n) { out.append(QLatin1String(s, n)); }
void Put(std::string& out, const char* s, qsizetype n) { out.append(s, size_t(n)); }
void Put(QString& out, const QChar* s, qsizetype n) { out.append(s, n); }
void Put(std::string& out, const QChar* s, qsizetype n)
{
    const size_t at = out.size();
    out.resize(at + size_t(n));
    char* d = out.data() + at;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = s[i].unicode();
        d[i] = char(u < 128 ? u : '?');
    }
}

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
    Put(out, data + run, n - run);
    Put(out, '"');
}

// The byte output in one pass: plain characters are stored while scanning, escapes grow the room.
void Put_String(std::string& out, const QString& s)
{
    static const char kHex[] = "0123456789ABCDEF";
    const QChar* data = s.constData();
    const size_t n = size_t(s.size());
    size_t at = out.size();
    out.resize(at + n + 2);
    char* d = out.data();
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
        // Each character has one byte of room; an escape needs up to five more.
        out.resize(out.size() + (two ? 1 : 5));
        d = out.data();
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
    out.resize(at);
}

} // namespace

void Append_Json_String(QString& out, const QString& s) { Put_String(out, s); }

template <class Out>
void Json_Value::Write(Out& out) const
{
    switch (kind_) {
    case Kind::Null: Put(out, "null", 4); break;
    case Kind::Bool: b_ ? Put(out, "true", 4) : Put(out, "false", 5); break;
    case Kind::Number:
        if (int_) {
            char digits[24];
            char* end = digits + sizeof digits;
            char* p = end;
            // Digits from the magnitude as unsigned, so the lowest value has one too.
            quint64 m = n_ < 0 ? 0 - quint64(n_) : quint64(n_);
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
        for (size_t i = 0; i < elements_.size(); ++i) {
            if (i) Put(out, ',');
            elements_[i].Write(out);
        }
        Put(out, ']');
        break;
    case Kind::Object:
        Put(out, '{');
        for (size_t i = 0; i < members_.size(); ++i) {
            if (i) Put(out, ',');
            Put_String(out, members_[i].first);
            Put(out, ':');
            members_[i].second.Write(out);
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
    std::string bytes;
    bytes.reserve(1 << 16);
    Write(bytes);
    bytes.append("\r\n", 2);
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

} // namespace tess
