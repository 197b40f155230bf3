#pragma once
// A small ordered JSON value and the compact writer of the device documents.
#include <QByteArray>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

namespace tess {

class Json_Value {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };

    Json_Value() = default;  // null
    static Json_Value Null() { return {}; }
    static Json_Value Bool(bool b);
    // An integer computed by the builder, written in decimal.
    static Json_Value Int(qint64 n);
    // A number whose text is written unchanged (the caller has checked it).
    static Json_Value Number_Text(const QString& text);
    static Json_Value Str(const QString& s);
    static Json_Value Array();
    // An object with room for `room` members before it grows.
    static Json_Value Object(size_t room = 8);

    Kind kind() const { return kind_; }
    // Object: appends a member (insertion order is kept; keys are not deduplicated).
    Json_Value& Add(const QString& key, Json_Value v);
    // Array: appends an element.
    Json_Value& Push(Json_Value v);
    // Array: room for `n` elements.
    void Reserve(size_t n) { items_.reserve(n); }
    // Object: the member named `key`, or nullptr.
    Json_Value* Member(const QString& key);
    size_t Size() const { return items_.size(); }

    // Compact text (no white space between tokens), escaped as the device documents need.
    QString To_Text() const;
    // The file bytes: the text, then CR LF; 7-bit characters only.
    QByteArray To_File_Bytes() const;

private:
    template <class Out>
    void Write(Out& out) const;
    Kind kind_ = Kind::Null;
    qint64 n_ = 0;  // Int, or Bool as 0 / 1
    bool int_ = false;
    QString text_;  // number text or string
    // Object members, or array elements with empty keys.
    std::vector<std::pair<QString, Json_Value>> items_;
};

// Appends `s` as a JSON string literal with the device documents' escaping.
void Append_Json_String(QString& out, const QString& s);

} // namespace tess
