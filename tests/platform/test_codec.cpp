/*
 * Checks that a byte order mark selects UTF-8 or either UTF-16 byte order, and that unmarked bytes
 * are read as Windows-1252.
 */
#include "platform/TextCodec.h"
#include <gtest/gtest.h>

using namespace tess;

TEST(TextCodec, DecodesByByteOrderMarkElseWindows1252)
{
    EXPECT_EQ(Decode_Text_File(QByteArray("\xEF\xBB\xBF" "\xC3\xA9")), QString(QChar(0xE9)));
    // The explicit length keeps the zero bytes, which would otherwise end the array early.
    EXPECT_EQ(Decode_Text_File(QByteArray("\xFF\xFE" "A\0\xB6\0", 6)), QString("A") + QChar(0xB6));
    EXPECT_EQ(Decode_Text_File(QByteArray("\xFE\xFF" "\0A", 4)), QString("A"));
    EXPECT_EQ(Decode_Text_File(QByteArray("\x80\xB6\xE9")), QString(QChar(0x20AC)) + QChar(0xB6) + QChar(0xE9));
}
