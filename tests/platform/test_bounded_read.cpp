/*
 * Checks that a read with a byte cap accepts input up to the cap, refuses anything longer and ends
 * on a stop request. Real files in a temporary folder go through Read_File_Bounded, which adds the
 * path to its error text. Endless_Source feeds Read_Bounded directly and counts the bytes pulled
 * from it, so a test sees the cost of a refusal as well as its result.
 */
#include "platform/BoundedRead.h"
#include "tests/support/TestSupport.h"

#include <QFileInfo>
#include <QIODevice>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>

using namespace tess;

namespace {

// A source that never ends, like a file that keeps growing; counts what it hands out.
class Endless_Source : public QIODevice {
public:
    qint64 given = 0;
    // A sequential device has no total size to ask for, so the cap has to be enforced while
    // reading.
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 max) override
    {
        std::memset(data, 'x', size_t(max));
        given += max;
        return max;
    }
    qint64 writeData(const char*, qint64) override { return -1; }
};

TEST(BoundedRead, FileAtTheCapReadsAndOneByteMoreIsRefused)
{
    QTemporaryDir dir;
    constexpr qint64 kCap = 1000;
    struct Case {
        qint64 size;
        Read_Result result;
    };
    for (const Case& c : {Case{0, Read_Result::Ok}, Case{kCap, Read_Result::Ok}, Case{kCap + 1, Read_Result::Too_Large},
                          Case{5 * kCap, Read_Result::Too_Large}}) {
        const QString path = dir.filePath(QStringLiteral("f%1").arg(c.size));
        ASSERT_TRUE(test::Write_All(path, QByteArray(c.size, 'a')));
        QByteArray out;
        QString error;
        EXPECT_EQ(Read_File_Bounded(path, kCap, out, &error), c.result) << c.size;
        if (c.result == Read_Result::Ok) {
            EXPECT_EQ(out.size(), c.size);
        } else {
            // A refused file yields no data at all, not its first 1000 bytes.
            EXPECT_TRUE(out.isEmpty());
            EXPECT_TRUE(error.contains(path) && error.contains(QStringLiteral("larger than 1000 bytes"))) << error.toStdString();
        }
    }
    QByteArray out;
    QString error;
    EXPECT_EQ(Read_File_Bounded(dir.filePath("missing"), kCap, out, &error), Read_Result::Failed);
    EXPECT_FALSE(error.isEmpty());
}

TEST(BoundedRead, GrowingSourceCostsAtMostTheCapPlusOneByte)
{
    // 3145745 bytes, deliberately no round number: the last request must be trimmed to end exactly
    // one byte past the cap.
    constexpr qint64 kCap = 3 * 1024 * 1024 + 17;
    Endless_Source source;
    // Unbuffered, since QIODevice would otherwise read ahead and `given` would count more than the
    // reader asked for.
    ASSERT_TRUE(source.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    QByteArray out;
    EXPECT_EQ(Read_Bounded(source, kCap, out), Read_Result::Too_Large);
    EXPECT_EQ(source.given, kCap + 1);
    EXPECT_TRUE(out.isEmpty());

    // A device file without end is refused the same way.
    if (QFileInfo::exists(QStringLiteral("/dev/zero"))) {
        QString error;
        EXPECT_EQ(Read_File_Bounded(QStringLiteral("/dev/zero"), kCap, out, &error), Read_Result::Too_Large);
        EXPECT_TRUE(error.contains(QStringLiteral("larger than"))) << error.toStdString();
    }

    // A stop request ends the read.
    Endless_Source other;
    ASSERT_TRUE(other.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    // Set before the call, so `given` staying 0 shows that the flag is looked at before the first
    // read.
    const std::atomic<bool> stop{true};
    EXPECT_EQ(Read_Bounded(other, kCap, out, nullptr, &stop), Read_Result::Stopped);
    EXPECT_EQ(other.given, 0);
}

TEST(BoundedRead, SizeTexts)
{
    EXPECT_EQ(Size_Text(qint64(64) << 20), QStringLiteral("64 MiB"));
    EXPECT_EQ(Size_Text(12 * 1024), QStringLiteral("12 KiB"));
    EXPECT_EQ(Size_Text(1000), QStringLiteral("1000 bytes"));
}

} // namespace
