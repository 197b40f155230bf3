// The built configurator started from an empty program folder.
#include "platform/Paths.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tess::test {
namespace {

// The folder starts with nothing in it but the copied program, so every folder and file checked at
// the end must come from this one run.
TEST(Program, FirstRunCreatesFoldersAndSettings)
{
    // Declared before the process, so it is destroyed after it; the program is gone by the time
    // its folder is removed.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString exe = Executable_Name(QStringLiteral("tessconf"));
    const QString built = QDir(Bin_Dir()).filePath(exe);
    ASSERT_TRUE(QFileInfo::exists(built)) << built.toStdString();
    // A copy, since the program takes its folder from its own resolved path.
    const QString copy = QDir(dir.path()).filePath(exe);
    ASSERT_TRUE(QFile::copy(built, copy));

    QProcess p;
    // Starts from the full system environment because setProcessEnvironment replaces all the
    // variables the child would inherit.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TESS_AUTOCLOSE_MS"), QStringLiteral("300"));
    p.setProcessEnvironment(env);
    // A working directory other than the program's folder: anything created relative to it would
    // be missing from the checks below.
    p.setWorkingDirectory(QDir::tempPath());
    p.start(copy, {});
    ASSERT_TRUE(p.waitForStarted(10000));
    ASSERT_TRUE(p.waitForFinished(30000)) << "the program did not close itself";
    // Checked before the exit code, which means nothing after a crash.
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

    for (const char* d : {"MASTER", "PROJECTS", "LANGUAGE"})
        EXPECT_TRUE(QFileInfo(QDir(dir.path()).filePath(d)).isDir()) << d;
    const QByteArray settings = Read_All(QDir(dir.path()).filePath("Tessarel.xml"));
    EXPECT_TRUE(settings.startsWith("<Conf_Settings>"));
    EXPECT_TRUE(settings.contains("<ipaddress>192.168.2.205</ipaddress>"));
    EXPECT_TRUE(settings.contains("<language>English</language>"));
}

} // namespace
} // namespace tess::test
