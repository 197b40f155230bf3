/*
 * Checks the updater's settings store against a real file: defaults without a file, a round trip
 * through a second store, and a file that cannot be parsed. Load comes first in each test, since
 * its result decides whether the store may write later. User, password and device pins share the
 * one file, hence the checks on its permissions.
 */
#include "netupdater/Settings.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tess;

TEST(UpdaterSettings, DefaultsRoundTripAndOwnerOnlyFile)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("netupdater_settings.xml");
    Settings_Store store(path);
    ASSERT_TRUE(store.Load());
    Updater_Settings s = store.Get();
    EXPECT_EQ(s.Device_User, QStringLiteral("tovel"));
    EXPECT_EQ(s.Device_Password, QStringLiteral("tovel"));
    EXPECT_EQ(s.Device_Port, 443);
    EXPECT_FALSE(QFile::exists(path));  // nothing written until something is to be kept

    s.Device_User = QStringLiteral("admin");
    // The characters < & > have a meaning in XML, so this password comes back intact only if it is
    // escaped on writing.
    s.Device_Password = QStringLiteral("p<&>w");
    s.Device_Port = 8443;
    s.Versions_Server = QStringLiteral("https://127.0.0.1:1/");
    s.Download_CA_File = QStringLiteral("/x/ca.pem");
    store.Set(s);
    ASSERT_TRUE(store.Remember_Pin(QStringLiteral("10.0.0.1"), QStringLiteral("abc=")));
    // On Unix Qt reports the rights of the current user next to those of the owner. The User bits
    // are masked out, so the comparison shows that group and others have no access.
    EXPECT_EQ(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::ReadOwner | QFile::WriteOwner);

    Settings_Store again(path);
    ASSERT_TRUE(again.Load());
    const Updater_Settings r = again.Get();
    EXPECT_EQ(r.Device_User, QStringLiteral("admin"));
    EXPECT_EQ(r.Device_Password, QStringLiteral("p<&>w"));
    EXPECT_EQ(r.Device_Port, 8443);
    // The server was set with a slash at its end and comes back without it.
    EXPECT_EQ(r.Versions_Server, QStringLiteral("https://127.0.0.1:1"));
    EXPECT_EQ(r.Download_CA_File, QStringLiteral("/x/ca.pem"));
    EXPECT_EQ(again.Pin_Of(QStringLiteral("10.0.0.1")), QStringLiteral("abc="));

    // A file opened up by hand is closed again when read.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::ReadGroup);
    ASSERT_TRUE(again.Load());
    EXPECT_FALSE(QFile::permissions(path) & (QFile::ReadOther | QFile::ReadGroup));
}

TEST(UpdaterSettings, UnreadableFileKeepsDefaultsAndIsNeverOverwritten)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("netupdater_settings.xml");
    ASSERT_TRUE(test::Write_All(path, "<NetUpdater_Settings><Device_User>me</Dev"));
    Settings_Store store(path);
    QString error;
    EXPECT_FALSE(store.Load(&error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(store.Get().Device_User, QStringLiteral("tovel"));
    // After a failed Load the store holds defaults only. Saving a pin now would replace the user's
    // damaged but repairable file with them, so the call must fail and leave the bytes as they
    // were.
    EXPECT_FALSE(store.Remember_Pin(QStringLiteral("10.0.0.1"), QStringLiteral("abc=")));
    EXPECT_EQ(test::Read_All(path), QByteArray("<NetUpdater_Settings><Device_User>me</Dev"));
}
