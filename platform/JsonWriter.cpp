#include "platform/JsonWriter.h"

namespace tess {

Json_Value Json_Value::Bool(bool b) { Json_Value v; v.kind_ = Kind::Bool; v.b_ = b; return v; }
Json_Value Json_Value::Int(qint64 n) { Json_Value v; v.kind_ = Kind::Number; v.text_ = QString::number(n); return v; }
Json_Value Json_Value::Number_Text(const QString& t) { Json_Value v; v.kind_ = Kind::Number; v.text_ = t; return v; }
Json_Value Json_Value::Str(const QString& s) { Json_Value v; v.kind_ = Kind::String; v.text_ = s; return v; }
Json_Value Json_Value::Array() { Json_Value v; v.kind_ = Kind::Array; return v; }
Json_Value Json_Value::Object() { Json_Value v; v.kind_ = Kind::Object; return v; }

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

void Append_Json_String(QString& out, const QString& s)
{
    static const char kHex[] = "0123456789ABCDEF";
    out.append(QLatin1Char('"'));
    const QChar* data = s.constData();
    const qsizetype n = s.size();
    qsizetype run = 0;  // start of the pending run of characters written unchanged
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = data[i].unicode();
        const bool plain = u >= 32 && u <= 127 && u != '"' && u != '\\' && u != '/';
        if (plain) continue;
        out.append(data + run, i - run);
        run = i + 1;
        switch (u) {
        case '"': out.append(QLatin1String("\\\"")); continue;
        case '\\': out.append(QLatin1String("\\\\")); continue;
        case '/': out.append(QLatin1String("\\/")); continue;
        case '\b': out.append(QLatin1String("\\b")); continue;
        case '\t': out.append(QLatin1String("\\t")); continue;
        case '\n': out.append(QLatin1String("\\n")); continue;
        case '\f': out.append(QLatin1String("\\f")); continue;
        case '\r': out.append(QLatin1String("\\r")); continue;
        default: break;
        }
        const char esc[6] = {'\\', 'u', kHex[(u >> 12) & 0xF], kHex[(u >> 8) & 0xF], kHex[(u >> 4) & 0xF], kHex[u & 0xF]};
        out.append(QLatin1String(esc, 6));
    }
    out.append(data + run, n - run);
    out.append(QLatin1Char('"'));
}

void Json_Value::Write(QString& out) const
{
    switch (kind_) {
    case Kind::Null: out.append(QLatin1String("null")); break;
    case Kind::Bool: out.append(b_ ? QLatin1String("true") : QLatin1String("false")); break;
    case Kind::Number: out.append(text_); break;
    case Kind::String: Append_Json_String(out, text_); break;
    case Kind::Array:
        out.append(QLatin1Char('['));
        for (size_t i = 0; i < elements_.size(); ++i) {
            if (i) out.append(QLatin1Char(','));
            elements_[i].Write(out);
        }
        out.append(QLatin1Char(']'));
        break;
    case Kind::Object:
        out.append(QLatin1Char('{'));
        for (size_t i = 0; i < members_.size(); ++i) {
            if (i) out.append(QLatin1Char(','));
            Append_Json_String(out, members_[i].first);
            out.append(QLatin1Char(':'));
            members_[i].second.Write(out);
        }
        out.append(QLatin1Char('}'));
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
    const QString text = To_Text();
    QByteArray bytes(text.size() + 2, Qt::Uninitialized);
    char* out = bytes.data();
    // Strings are escaped to 7 bits; a number text copied raw is narrowed the same way.
    for (QChar c : text) *out++ = char(c.unicode() < 128 ? c.unicode() : '?');
    *out++ = '\r';
    *out = '\n';
    return bytes;
}

} // namespace tess
