/*
 * Checks how firmware versions are read, compared and chosen from the server's list, using plain
 * strings and no device or server. The three tests build on each other: splitting a text into
 * numbers, ordering two versions by those numbers, and picking the newest usable entry. Bad input
 * has to give a quiet negative result at each stage.
 */
#include "netupdater/Versions.h"

#include <gtest/gtest.h>

using namespace tess;

TEST(FirmwareVersion, SplitReadsMajorMinorPatchAndDropsTheSuffix)
{
    struct Case { const char* text; bool ok; int major, minor, patch; };
    // Exactly three non-negative numbers are required; blanks around them are allowed. 99999999999
    // does not fit an int, so it is refused rather than wrapped.
    const Case cases[] = {
        {"1.2.10-rc1", true, 1, 2, 10},
        {" 3 . 4 . 5 ", true, 3, 4, 5},
        {"0.0.0", true, 0, 0, 0},
        {"1.2", false, 0, 0, 0},
        {"1.2.3.4", false, 0, 0, 0},
        {"12", false, 0, 0, 0},
        {"a.b.c", false, 0, 0, 0},
        {"1.-2.3", false, 0, 0, 0},
        {"", false, 0, 0, 0},
        {"1.2.99999999999", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        int a = 0, b = 0, p = 0;
        EXPECT_EQ(Split_Version(QString::fromLatin1(c.text), a, b, p), c.ok) << c.text;
        // After a failure the output values are left unchecked, so callers should not rely on
        // them.
        if (c.ok) {
            EXPECT_EQ(a, c.major) << c.text;
            EXPECT_EQ(b, c.minor) << c.text;
            EXPECT_EQ(p, c.patch) << c.text;
        }
    }
}

TEST(FirmwareVersion, NewerComparesPartByPart)
{
    struct Case { const char* a; const char* b; bool newer; };
    // An unreadable version on either side gives false, even 1.2 against 1.1.0. Packing the parts
    // into 16-bit fields would make 1.65536.0 equal to 2.0.0, which the large numbers below rule
    // out.
    const Case cases[] = {
        {"1.10.0", "1.9.99", true},
        {"2.0.0", "1.65535.65535", true},
        {"1.2.3", "1.2.3-beta", false},
        {"1.2.3-beta", "1.2.3", false},
        {"1.2.4", "1.2.3", true},
        {"1.2.3", "1.2.4", false},
        {"1.2.3", "", false},
        {"", "1.2.3", false},
        {"1.2", "1.1.0", false},
        // A number above 65535 does not spill into the next one.
        {"1.65536.0", "2.0.0", false},
        {"2.0.0", "1.65536.0", true},
        {"1.65537.0", "2.0.0", false},
        {"1.0.65536", "1.1.0", false},
        {"1.1.0", "1.0.65536", true},
        {"1.0.70000", "1.1.0", false},
        {"1.0.65536", "1.0.65535", true},
        {"1.70000.0", "1.65535.65535", true},
        {"0.0.4294967", "0.1.0", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Is_Version_Newer(QString::fromLatin1(c.a), QString::fromLatin1(c.b)), c.newer) << c.a << " vs " << c.b;
}

TEST(FirmwareVersion, VersionsJsonGivesTheFirstOfTheNewestAndIgnoresUnsafeNames)
{
    // b.img and c.img tie at 1.2.0; a later entry replaces the choice only if strictly newer, so
    // b.img stays.
    EXPECT_EQ(Parse_Versions_Json(R"({"versions":[
        {"file_name":"a.img","version":"1.0.0"},
        {"file_name":"b.img","version":"1.2.0"},
        {"file_name":"c.img","version":"1.2.0"}]})").file_name, QStringLiteral("b.img"));

    // The newest entries name paths outside the cache: they are skipped.
    const TFirmSitaraVersion v = Parse_Versions_Json(R"({"versions":[
        {"file_name":"ok_1-0.img","version":"1.0.0"},
        {"file_name":"../../evil.img","version":"9.0.0"},
        {"file_name":"/etc/passwd","version":"9.0.0"},
        {"file_name":"..","version":"9.0.0"},
        {"file_name":"a b.img","version":"9.0.0"},
        {"file_name":"C:evil","version":"9.0.0"},
        {"file_name":"","version":"9.0.0"}], "other": 1})");
    EXPECT_EQ(v.file_name, QStringLiteral("ok_1-0.img"));
    EXPECT_EQ(v.version, QStringLiteral("1.0.0"));

    // Not an object, or no usable list: empty.
    for (const char* text : {"", "[]", "not json", R"({"versions":"x"})", R"({"versions":[1,2]})"})
        EXPECT_TRUE(Parse_Versions_Json(text).Empty()) << text;
}
