#include "platform/JsonWriter.h"
#include <gtest/gtest.h>

using namespace tess;

TEST(JsonWriter, EscapingTable)
{
    struct Case { QString in; const char* out; };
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
    arr.Push(Json_Value::Bool(true));
    arr.Push(Json_Value::Null());
    arr.Push(Json_Value::Str("x"));
    doc.Add("o", Json_Value::Object());
    EXPECT_EQ(doc.To_File_Bytes(), QByteArray("{\"z\":443,\"a\":1883,\"list\":[true,null,\"x\"],\"o\":{}}\r\n"));
}
