#include "platform/AtomicFile.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

using namespace tess;

namespace {

constexpr auto kMode644 = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
constexpr auto kMode600 = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

} // namespace

// Under the usual umask 022 a new file would be 0644.
TEST(AtomicFile, OwnerOnlyWritesAre0600AlsoOverAnExistingFile)
{
    test::Scoped_Umask umask(022);
    QTemporaryDir dir;
    struct Case {
        const char* what;
        std::optional<QFileDevice::Permissions> existing;  // none: no file yet
    };
    const Case cases[] = {
        {"new file", std::nullopt},
        {"over a 0644 file", kMode644},
        {"over a 0600 file", kMode600},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("f%1.xml").arg(++n));
        if (c.existing) {
            ASSERT_TRUE(test::Write_All(path, "old"));
            ASSERT_TRUE(QFile::setPermissions(path, *c.existing));
        }
        QString error;
        ASSERT_TRUE(Write_File_Atomic(path, "new", &error, true)) << error.toStdString();
        EXPECT_EQ(test::Read_All(path), QByteArray("new"));
        EXPECT_EQ(test::Mode_Of(path), "0600");
    }
    // Nothing but the written files is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), n);
}

TEST(AtomicFile, OwnerOnlyWriteThroughALinkAndAFailedOne)
{
    test::Scoped_Umask umask(022);
    QTemporaryDir dir;
    // A link is written through: it stays a link and the file it names gets the data.
    const QString target = dir.filePath("real.xml");
    const QString link = dir.filePath("link.xml");
    ASSERT_TRUE(test::Write_All(target, "old"));
    ASSERT_TRUE(QFile::link(target, link));
    ASSERT_TRUE(Write_File_Atomic(link, "new", nullptr, true));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(test::Read_All(target), QByteArray("new"));
    EXPECT_EQ(test::Mode_Of(target), "0600");

    // A folder where the file must go: refused with the path, and no temporary file stays behind.
    const QString blocked = dir.filePath("blocked");
    ASSERT_TRUE(QDir().mkpath(blocked));
    QString error;
    EXPECT_FALSE(Write_File_Atomic(blocked, "new", &error, true));
    EXPECT_TRUE(error.contains(blocked)) << error.toStdString();
    EXPECT_TRUE(QFileInfo(blocked).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2);
}

TEST(AtomicFile, OwnerOnlyFolders)
{
    test::Scoped_Umask umask(022);
    QTemporaryDir dir;
    // A missing parent is made as usual; the folder itself is the owner's only.
    const QString folder = dir.filePath("project/Certificates");
    ASSERT_TRUE(Make_Owner_Only_Dir(folder));
    EXPECT_EQ(test::Mode_Of(dir.filePath("project")), "0755");
    EXPECT_EQ(test::Mode_Of(folder), "0700");
    // A folder that is there already keeps its mode.
    const QString existing = dir.filePath("old");
    ASSERT_TRUE(QDir().mkpath(existing));
    EXPECT_TRUE(Make_Owner_Only_Dir(existing));
    EXPECT_EQ(test::Mode_Of(existing), "0755");
    // A file in the way: false.
    ASSERT_TRUE(test::Write_All(dir.filePath("file"), "x"));
    EXPECT_FALSE(Make_Owner_Only_Dir(dir.filePath("file")));
}
