/*
 * Checks how bytes become text and back: by byte order mark, by encoding name, and through the
 * built-in code page tables. Decoding by name reports failure through its return value, while
 * encoding replaces what does not fit with "?".
 */
#include "platform/TextCodec.h"

#include <QStringDecoder>
#include <gtest/gtest.h>

using namespace tess;

TEST(TextCodec, DecodesByByteOrderMarkElseWindows1252)
{
    EXPECT_EQ(Decode_Text_File(QByteArray("\xEF\xBB\xBF" "\xC3\xA9")), QString(QChar(0xE9)));
    // The explicit length is needed because the data holds zero bytes, at which a QByteArray made
    // from a plain literal would end.
    EXPECT_EQ(Decode_Text_File(QByteArray("\xFF\xFE" "A\0\xB6\0", 6)), QString("A") + QChar(0xB6));
    EXPECT_EQ(Decode_Text_File(QByteArray("\xFE\xFF" "\0A", 4)), QString("A"));
    // Without a mark 0x80 is the euro sign; Latin-1 would give a control character.
    EXPECT_EQ(Decode_Text_File(QByteArray("\x80\xB6\xE9")), QString(QChar(0x20AC)) + QChar(0xB6) + QChar(0xE9));
}

TEST(TextCodec, DecodesNamedEncodings)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QString text; // null: refused
    };
    const QString eingaenge = QStringLiteral("Eing\u00e4nge \u20ac");
    const Case cases[] = {
        {"windows-1252", "Eing\xE4nge \x80", eingaenge},
        {"CP1252", "\x8A\x9F", QStringLiteral("\u0160\u0178")},
        {"ISO-8859-15", "Eing\xE4nge \xA4", eingaenge},
        {"latin-9", "\xBC\xBD\xBE", QStringLiteral("\u0152\u0153\u0178")},
        {"ISO-8859-1", "\xA4\xE4", QStringLiteral("\u00a4\u00e4")},
        {"UTF-8", "Eing\xC3\xA4nge", QStringLiteral("Eing\u00e4nge")},
        {"UTF-8", "Eing\xE4nge", QString()},
        {"us-ascii", "plain", QStringLiteral("plain")},
        {"us-ascii", "\xE4", QString()},
        {"x-no-such-encoding", "plain", QString()},
        {"", "plain", QString()},
    };
    for (const Case& c : cases) {
        // The preset text shows that a refused decode leaves the output alone.
        QString out = QStringLiteral("untouched");
        EXPECT_EQ(Decode_Named(c.bytes, c.name, out), !c.text.isNull()) << c.name;
        EXPECT_EQ(out, c.text.isNull() ? QStringLiteral("untouched") : c.text) << c.name;
    }
    // Encodings the Qt build converts are read as well.
    if (QStringDecoder("ISO-8859-2").isValid()) {
        // 0xB1 tells the encodings apart: U+0105 here, but a plus-minus sign in ISO-8859-1.
        QString out;
        EXPECT_TRUE(Decode_Named("\xB1", "ISO-8859-2", out));
        EXPECT_EQ(out, QStringLiteral("\u0105"));
    }
}

TEST(TextCodec, CodePagesEncodeWithTheTableTheyDecodeWith)
{
    const Code_Page* latin9 = Find_Code_Page("iso_8859-15");
    ASSERT_TRUE(latin9);
    // Compares pointers: both aliases, whatever their letter case, lead to the same table.
    EXPECT_EQ(Find_Code_Page("Windows-1252"), Find_Code_Page("cp1252"));
    EXPECT_FALSE(Find_Code_Page("ISO-8859-2"));
    QByteArray all;
    for (int b = 0; b < 256; ++b) all.append(char(b));
    for (const Code_Page* page : {latin9, Find_Code_Page("windows-1252")}) {
        // All 256 values must survive, including those Windows-1252 leaves undefined such as 0x81,
        // so no two bytes may decode to the same character.
        EXPECT_EQ(Encode_Code_Page(*page, Decode_Code_Page(*page, all)), all) << page->name;
    }
    // A character the code page cannot hold becomes "?": ISO-8859-15 has no currency sign.
    EXPECT_EQ(Encode_Code_Page(*latin9, QStringLiteral("\u20ac\u00a4\U0001F600")), QByteArray("\xA4??"));
    EXPECT_EQ(Encode_Windows1252(QStringLiteral("\u20ac\u0100")), QByteArray("\x80?"));
}
