/*
 * Builds JSON values in memory and compares their text and file bytes with exact literals. The
 * escaping table drives the string writer alone; the other two tests go through whole values,
 * where the file bytes add a CR LF to the text and hold nothing above seven bits.
 */
#include "platform/JsonWriter.h"
#include <gtest/gtest.h>
#include <limits>

using namespace tess;

TEST(JsonWriter, EscapingTable)
{
    struct Case { QString in; const char* out; };
    // Characters below 32 use a short escape or four upper-case hex digits, 127 stays raw, and 128
    // upwards is escaped. U+1F600 lies beyond 16 bits, so it comes out as the surrogate pair D83D
    // DE00.
    const Case cases[] = {
        {"a/b", "\"a\\/b\""},
        {"q\"b\\s", "\"q\\\"b\\\\s\""},
        {"\b\t\n\f\r", "\"\\b\\t\\n\\f\\r\""},
        {QString(QChar(1)) + QChar(31), "\"\\u0001\\u001F\""},
        {QString(QChar(127)), "\"\x7F\""},
        {QString(QChar(128)), "\"\\u0080\""},
        {QString(QChar(0xFC)), "\"\\u00FC\""},
        {QString::fromUcs4(U"\U0001F600"), "\"\\uD83D\\uDE00\""},
        {"", "\"\""},
    };
    for (const auto& c : cases) {
        QString out;
        Append_Json_String(out, c.in);
        EXPECT_EQ(out.toStdString(), std::string(c.out));
    }
}

TEST(JsonWriter, CompactOrderedDocumentWithCrLf)
{
    Json_Value doc = Json_Value::Object();
    doc.Add("z", Json_Value::Int(443));
    doc.Add("a", Json_Value::Number_Text("1883"));
    Json_Value& arr = doc.Add("list", Json_Value::Array());
    // The array is filled through the returned reference before doc gets its next member.
    arr.Push(Json_Value::Bool(true));
    arr.Push(Json_Value::Null());
    arr.Push(Json_Value::Str("x"));
    doc.Add("o", Json_Value::Object());
    EXPECT_EQ(doc.To_File_Bytes(), QByteArray("{\"z\":443,\"a\":1883,\"list\":[true,null,\"x\"],\"o\":{}}\r\n"));
}

TEST(JsonWriter, FileBytesAreTheTextNarrowedToSevenBits)
{
    struct Case { Json_Value v; const char* text; };
    const Case cases[] = {
        {Json_Value::Int(0), "0"},
        {Json_Value::Int(-7), "-7"},
        {Json_Value::Int(std::numeric_limits<qint64>::max()), "9223372036854775807"},
        {Json_Value::Int(std::numeric_limits<qint64>::min()), "-9223372036854775808"},
        {Json_Value::Str(QString::fromUcs4(U"\u00FC/\U0001F600")), "\"\\u00FC\\/\\uD83D\\uDE00\""},
        {Json_Value::Number_Text(QString::fromUtf8("1\u00B0")), "1\u00B0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.v.To_Text(), QString::fromUtf8(c.text));
        // Rebuilds the expected bytes independently: the degree sign in "1°" is 0xB0 in Latin-1,
        // so it becomes '?' and the file must hold "1?" plus CR LF.
        QByteArray bytes = c.v.To_Text().toLatin1();
        for (char& b : bytes)
            if (static_cast<unsigned char>(b) >= 128) b = '?';
        EXPECT_EQ(c.v.To_File_Bytes(), bytes + "\r\n") << c.text;
    }
}
