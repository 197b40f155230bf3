#pragma once
// Reading outside files whole, with a cap on the bytes taken.
#include <QByteArray>
#include <QString>
#include <atomic>

class QIODevice;

namespace tess {

enum class Read_Result { Ok, Failed, Too_Large, Stopped };

// Reads `device` to its end into `out`, taking at most max_bytes + 1 bytes from it: a source
// holding more than max_bytes gives Too_Large, so one that keeps growing costs no more than
// that. A set `stop` ends the read between chunks with Stopped. `out` stays empty unless Ok;
// `error` gets the reason otherwise.
Read_Result Read_Bounded(QIODevice& device, qint64 max_bytes, QByteArray& out, QString* error = nullptr,
                         const std::atomic<bool>* stop = nullptr);

// The same for the file at `path`; the reason names the file.
Read_Result Read_File_Bounded(const QString& path, qint64 max_bytes, QByteArray& out, QString* error = nullptr,
                              const std::atomic<bool>* stop = nullptr);

// A byte count for messages: "64 MiB", "12 KiB", "100 bytes".
QString Size_Text(qint64 bytes);

} // namespace tess
