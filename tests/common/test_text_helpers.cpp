/*
 * Tests the small text parsers: IPv4 addresses, the word true, letters and digits, and version
 * texts. The address and version tests run tables of inputs, refusals included. The splitter and
 * the address parser share several inputs, so a change to the lenient rule shows in both tests.
 */
#include "common/Ipv4.h"
#include "common/TextHelpers.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace tess;

TEST(TextHelpers, SplitIpAddress)
{
    struct Case { const char* ip; bool ok; };
    const Case cases[] = {
        {"192.168.2.205", true}, {" 192 . 168 . 2 . 205 ", true}, {"0.0.0.0", true}, {"007.1.1.1", true},
        {"192.168.2", false}, {"192.168.2.256", false}, {"1.2.3.4.5", false}, {"1..3.4", false},
        {"", false}, {"a.b.c.d", false}, {"-1.2.3.4", false}, {"0x1.2.3.4", false},
    };
    for (const auto& c : cases) {
        QString a, b, d, e;
        EXPECT_EQ(Split_IP_Address(c.ip, a, b, d, e), c.ok) << c.ip;
    }
    QString a, b, d, e;
    ASSERT_TRUE(Split_IP_Address(" 10 . 0.1 .2", a, b, d, e));
    EXPECT_EQ(a, QString("10"));
    EXPECT_EQ(b, QString("0"));
    EXPECT_EQ(d, QString("1"));
    EXPECT_EQ(e, QString("2"));
}

TEST(Ipv4, TheTwoRulesAndTheCanonicalForm)
{
    // The Split rule takes blanks around a number, the Four_Numbers rule does not; both refuse
    // signs, empty parts and values over 255. Leading zeros are read as decimal: 001.010 becomes
    // 1.10 in the canonical form.
    struct Case { const char* text; bool split; bool four_numbers; const char* canonical; };
    const Case cases[] = {
        {"192.168.1.125", true, true, "192.168.1.125"},
        {"192.168.001.010", true, true, "192.168.1.10"},
        {" 10 . 0.1 .2", true, false, "10.0.1.2"},
        {"1.2.3", false, false, ""},
        {"1.2..4", false, false, ""},
        {"1.2.3.", false, false, ""},
        {"1.2.3.4.5", false, false, ""},
        {"256.1.1.1", false, false, ""},
        {"1.2.3.-4", false, false, ""},
        {"+1.2.3.4", false, false, ""},
        {"1.2.3.4 ", true, false, "1.2.3.4"},
        {"0x7f.0.0.1", false, false, ""},
        {"", false, false, ""},
    };
    for (const Case& c : cases) {
        const Ipv4_Address split = Parse_Ipv4(QString::fromLatin1(c.text), Ipv4_Rule::Split);
        const Ipv4_Address four = Parse_Ipv4(QString::fromLatin1(c.text), Ipv4_Rule::Four_Numbers);
        EXPECT_EQ(split.valid, c.split) << c.text;
        EXPECT_EQ(four.valid, c.four_numbers) << c.text;
        if (c.split) { EXPECT_EQ(split.Canonical(), QString::fromLatin1(c.canonical)) << c.text; }
    }
    // On an early refusal the parts not split off keep their texts.
    QString a = "a", b = "b", d = "d", e = "e";
    // A part is stored once the dot after it is found: the 1 goes into `a`, but no dot follows the
    // 2, so `b` keeps its old text.
    EXPECT_FALSE(Split_IP_Address("1.2", a, b, d, e));
    EXPECT_EQ(QStringList({a, b, d, e}), QStringList({"1", "b", "d", "e"}));
}

TEST(TextHelpers, TrueTextAndNonAlnum)
{
    EXPECT_TRUE(Is_True_Text("  true "));
    EXPECT_TRUE(Is_True_Text("TRUE"));
    EXPECT_FALSE(Is_True_Text("1"));
    EXPECT_FALSE(Has_Non_Alnum(""));
    EXPECT_FALSE(Has_Non_Alnum("abcXYZ019"));
    EXPECT_TRUE(Has_Non_Alnum("a_b"));
    EXPECT_TRUE(Has_Non_Alnum("a b"));
    // An accented letter counts as non-alphanumeric, so being a letter in Unicode is not enough.
    EXPECT_TRUE(Has_Non_Alnum(QString("caf") + QChar(0xE9)));
}

#include "common/Version.h"

TEST(Version, ConvVersion)
{
    struct Case { const char* text; int value; };
    // The value is the major digit times 1000 plus the three minor digits: 2.345 gives 2345. The
    // form is fixed, so 12.000 and 1.00 give -1, which cannot be mistaken for the 0 of version
    // 0.000.
    const Case cases[] = {
        {"VER. 1.001", 1001}, {"1.000", 1000}, {"VER. 1.234", 1234}, {"VER. 0.000", 0},
        {"VER. 12.000", -1}, {"VER. 1.00", -1}, {"", -1}, {"VER. a.bcd", -1}, {"VER.   2.345  ", 2345},
    };
    for (const auto& c : cases) EXPECT_EQ(Conv_Version(c.text), c.value) << c.text;
}
