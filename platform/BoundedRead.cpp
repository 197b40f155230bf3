/*
 * Reads a device or file into memory with a hard cap on the bytes taken. Read_File_Bounded opens
 * the file, hands it to Read_Bounded and puts the path in front of the reason that comes back. The
 * read works in a local buffer and fills the caller's array only on success, which is why it stays
 * empty otherwise.
 */
#include "platform/BoundedRead.h"

#include <QFile>
#include <algorithm>
#include <limits>

namespace tess {

namespace {

constexpr qint64 kChunk = qint64(1) << 20;

QString Too_Large_Text(qint64 max_bytes) { return QStringLiteral("larger than %1").arg(Size_Text(max_bytes)); }

} // namespace

Read_Result Read_Bounded(QIODevice& device, qint64 max_bytes, QByteArray& out, QString* error,
                         const std::atomic<bool>* stop)
{
    out.clear();
    // The upper clamp leaves room for the extra byte added next, and a negative cap counts as 0.
    max_bytes = std::clamp<qint64>(max_bytes, 0, std::numeric_limits<qsizetype>::max() - 1);
    // The extra byte tells full from too large: with a cap of 10, a source of 10 bytes ends at 10
    // and is Ok, while one of 11 reaches the limit and is Too_Large.
    const qint64 limit = max_bytes + 1;
    // The size a file reports is only a hint: the loop ends at the limit whatever it said.
    const qint64 hint = device.isSequential() ? 0 : std::max<qint64>(0, device.size() - device.pos());
    QByteArray buf;
    try {
        // One byte above the hint lets the read that finds the end fit without growing: 5000 bytes
        // get a buffer of 5001.
        buf.resize(std::min(limit, std::max<qint64>(hint + 1, 4096)));
        qint64 len = 0;
        for (;;) {
            if (stop && stop->load(std::memory_order_relaxed)) {
                if (error) *error = QStringLiteral("stopped");
                return Read_Result::Stopped;
            }
            if (len == buf.size()) {
                if (len >= limit) break;
                buf.resize(std::min(limit, std::max(len * 2, len + kChunk)));
            }
            const qint64 n = device.read(buf.data() + len, std::min(kChunk, buf.size() - len));
            if (n < 0) {
                if (error) *error = device.errorString();
                return Read_Result::Failed;
            }
            if (n == 0) break;
            len += n;
        }
        if (len > max_bytes) {
            if (error) *error = Too_Large_Text(max_bytes);
            return Read_Result::Too_Large;
        }
        buf.truncate(len);
    } catch (const std::bad_alloc&) {
        if (error) *error = QStringLiteral("out of memory");
        return Read_Result::Failed;
    }
    out = std::move(buf);
    return Read_Result::Ok;
}

Read_Result Read_File_Bounded(const QString& path, qint64 max_bytes, QByteArray& out, QString* error,
                              const std::atomic<bool>* stop)
{
    out.clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        if (error) *error = QStringLiteral("Cannot open %1: %2").arg(path, f.errorString());
        return Read_Result::Failed;
    }
    QString why;
    const Read_Result r = Read_Bounded(f, max_bytes, out, &why, stop);
    if (!error) return r;
    if (r == Read_Result::Failed) *error = QStringLiteral("Cannot read %1: %2").arg(path, why);
    else if (r == Read_Result::Too_Large) *error = QStringLiteral("%1: the file is %2").arg(path, why);
    else if (r == Read_Result::Stopped) *error = QStringLiteral("%1: %2").arg(path, why);
    return r;
}

QString Size_Text(qint64 bytes)
{
    constexpr qint64 kKiB = 1024;
    constexpr qint64 kMiB = kKiB * 1024;
    // Only whole multiples use the larger unit, so no cap is rounded: 65536 gives "64 KiB", 1536
    // gives "1536 bytes".
    if (bytes >= kMiB && bytes % kMiB == 0) return QStringLiteral("%1 MiB").arg(bytes / kMiB);
    if (bytes >= kKiB && bytes % kKiB == 0) return QStringLiteral("%1 KiB").arg(bytes / kKiB);
    return QStringLiteral("%1 bytes").arg(bytes);
}

} // namespace tess
