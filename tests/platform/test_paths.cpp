/*
 * Checks which names are accepted as one folder or file name, and that joining parts leaves
 * exactly one slash between them.
 */
#include "platform/Paths.h"
#include <gtest/gtest.h>

using namespace tess;

TEST(Paths, SinglePathComponent)
{
    struct Case { const char* name; bool ok; };
    const Case cases[] = {
        {"Plant1", true}, {"My Project", true}, {"a.b", true},
        {"", false}, {".", false}, {"..", false}, {"a/b", false}, {"a\\b", false},
        {"trailing ", false}, {"trailing.", false}, {"tab\there", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Is_Single_Path_Component(QString::fromLatin1(c.name)), c.ok) << c.name;
    // Built as a QString because a C string in the table would end at the zero character.
    EXPECT_FALSE(Is_Single_Path_Component(QString(QChar(0)) + "x"));
}

TEST(Paths, JoinNeverDoublesSeparator)
{
    EXPECT_EQ(Join_Path("/a", "b"), QString("/a/b"));
    // A slash on both sides of the joint still gives one.
    EXPECT_EQ(Join_Path("/a/", "/b"), QString("/a/b"));
    EXPECT_EQ(Join_Path("/a", "b", "c.xml"), QString("/a/b/c.xml"));
    EXPECT_EQ(Executable_Name("netupdater"), QString("netupdater"));
}
