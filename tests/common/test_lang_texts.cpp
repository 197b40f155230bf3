/*
 * Tests how a language table is filled: built-in texts first, then the lines of a language file
 * over them. The default texts are registered before a table loads them, since that is where it
 * takes them from. Single lines are tried in memory, then whole files in a temporary folder, with
 * several encodings, a missing file and an oversized one.
 */
#include "common/LangTexts.h"
#include "tests/support/TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tess;

namespace {
const Default_Text kTexts[] = {{1, u"Step 1"}, {12, u"Information"}, {18, u"Error! Project not Valid"}};

Lang_Table Loaded(const QString& content)
{
    Register_Default_Texts(kTexts);
    Lang_Table t;
    t.Load_Default_Texts();
    t.Apply_Lng_Text(content);
    return t;
}
} // namespace

TEST(LangTexts, DefaultsFillEverySlot)
{
    Register_Default_Texts(kTexts);
    Lang_Table t;
    t.Load_Default_Texts();
    EXPECT_EQ(t.Count(), 2800);
    EXPECT_EQ(t.Text(18), QString("Error! Project not Valid"));
    EXPECT_EQ(t.Text(2799), QString(" "));
    // Slot 2799 is the last one. Past the end the text is empty, unlike the single blank of a slot
    // without a default.
    EXPECT_EQ(t.Text(2800), QString());
}

TEST(LangTexts, LineRules)
{
    const QString p(QChar(0x00B6));
    struct Case { QString line; int slot; QString expected; };
    // The character before "=" is dropped as a separator, and what is left after STR is the
    // number: "STR12= Info" loses its 2 and sets slot 1. Pilcrows keep the outer blanks that
    // trimming would remove.
    const Case cases[] = {
        {"STR12 = Info", 12, "Info"},
        {"STR12= Info", 1, "Info"},              // last digit taken as the separator
        {"STR5= Info", 5, " "},                  // empty number: ignored
        {"STR12 = " + p + "  padded  " + p, 12, "  padded  "},
        {"STR12 = " + p + p, 12, ""},
        {"STR12 =", 12, "Information"},          // nothing after "=": unchanged
        {"STR12 = Text /#/ a note", 12, "Text"},
        {"STR12 = /#/ only a note", 12, "Information"},
        {"STR12 = Be" + p + "fore", 12, "Be"},
        {"str12 = lower", 12, "Information"},
        {"STR2800 = out of range", 12, "Information"},
        {"STR12 Info", 12, "Information"},       // no "="
        {"STRxx = bad", 12, "Information"},
        {"  \tSTR12 = Trimmed \t ", 12, "Trimmed"},
    };
    for (const auto& c : cases) {
        Lang_Table t = Loaded(c.line);
        EXPECT_EQ(t.Text(c.slot), c.expected) << c.line.toStdString();
    }
    // CR LF, a lone CR and a lone LF each end a line, and the later of two lines for one slot
    // wins.
    Lang_Table t = Loaded("[Section]\r\nSTR12 = First\rSTR12 = Second\nSTR1 = One");
    EXPECT_EQ(t.Text(12), QString("Second"));
    EXPECT_EQ(t.Text(1), QString("One"));
    EXPECT_EQ(t.Text(18), QString("Error! Project not Valid"));
}

TEST(LangTexts, LoaderFallsBackToEnglish)
{
    Register_Default_Texts(kTexts);
    QTemporaryDir dir;
    Lang_Table t;
    QString name = "Italiano";
    t.Load_Language(dir.path(), name);
    EXPECT_EQ(name, QString("English"));
    EXPECT_EQ(t.Text(12), QString("Information"));

    test::Write_All(dir.filePath("English.lng"), "STR12 = From English file\r\n");
    name = "Missing";
    t.Load_Language(dir.path(), name);
    EXPECT_EQ(name, QString("English"));
    EXPECT_EQ(t.Text(12), QString("From English file"));

    // UTF-16 LE with a mark, and an ANSI file with a pilcrow byte.
    QByteArray utf16("\xFF\xFE", 2);
    for (QChar c : QString("STR12 = Informazioni")) { utf16.append(char(c.unicode() & 0xFF)); utf16.append(char(c.unicode() >> 8)); }
    test::Write_All(dir.filePath("Italiano.lng"), utf16);
    name = "Italiano";
    t.Load_Language(dir.path(), name);
    EXPECT_EQ(name, QString("Italiano"));
    EXPECT_EQ(t.Text(12), QString("Informazioni"));
    EXPECT_EQ(t.Text(1), QString("Step 1"));  // switching starts from the built-in texts

    // Byte 0xE9 followed by a blank is not valid UTF-8, so the text comes out right only when the
    // bytes are read as ANSI.
    test::Write_All(dir.filePath("Ansi.lng"), "STR12 = \xB6 caf\xE9 \xB6\r\n");
    name = "Ansi";
    t.Load_Language(dir.path(), name);
    EXPECT_EQ(t.Text(12), QString(" caf") + QChar(0xE9) + " ");

    // A file beyond any real language file is not read: the built-in texts stay.
    QByteArray huge("STR12 = Huge\r\n");
    // The blanks alone make 4 MiB, so the whole file is 14 bytes larger than that.
    huge.append(QByteArray((4 << 20), ' '));
    test::Write_All(dir.filePath("Huge.lng"), huge);
    name = "Huge";
    t.Load_Language(dir.path(), name);
    EXPECT_EQ(t.Text(12), QString("Information"));

    name = "../English";
    t.Load_Language(dir.path(), name);
    EXPECT_EQ(name, QString("English"));
}
