/*
 * Tests the limits on a picked certificate: its size and its kind of file. The copy into a project
 * runs over three sources, and the plain read is then tried on the oversized one.
 */
#include "common/CertificateFiles.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace tess;
using tess::test::Write_All;

// A picked file costs at most the certificate cap: larger files and endless sources are refused.
TEST(CertificateFiles, PickedFileIsCopiedOnlyWhenItIsARegularFileWithinTheCap)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString project = dir.filePath("P");
    ASSERT_TRUE(QDir().mkpath(project));
    ASSERT_TRUE(Write_All(dir.filePath("at_cap.pem"), QByteArray(kMaxCertificateFileBytes, 'a')));
    ASSERT_TRUE(Write_All(dir.filePath("over_cap.pem"), QByteArray(kMaxCertificateFileBytes + 1, 'a')));
    // A FIFO without a writer blocks a plain open for reading, so a copy that opened it first and
    // checked later would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("pipe.pem")).constData(), 0600), 0);
    struct Case { const char* file; Cert_Copy result; };
    const Case cases[] = {
        {"at_cap.pem", Cert_Copy::Copied},
        {"over_cap.pem", Cert_Copy::Failed},
        {"pipe.pem", Cert_Copy::Failed},
    };
    for (const Case& c : cases) {
        QString name, error;
        const Cert_Copy r = Copy_Certificate(dir.filePath(c.file), project, {}, &name, &error);
        EXPECT_EQ(r, c.result) << c.file;
        EXPECT_EQ(QFile::exists(QDir(Certificates_Dir(project)).filePath(c.file)), c.result == Cert_Copy::Copied) << c.file;
        if (c.result == Cert_Copy::Failed) {
            EXPECT_FALSE(error.isEmpty()) << c.file;
        }
    }
    QString error;
    QByteArray bytes;
    EXPECT_FALSE(Read_Certificate_File(dir.filePath("over_cap.pem"), &bytes, &error));
    EXPECT_TRUE(error.contains("larger than 1 MiB")) << error.toStdString();
    // The buffer starts out empty, so this shows that a refused read hands over no part of the
    // file.
    EXPECT_TRUE(bytes.isEmpty());
}
