#pragma once
#include <QByteArray>
#include <QString>

namespace tess {

// Writes a whole file through a temporary file in the same folder and a rename,
// so a failed write never leaves a half-written file. owner_only creates it with mode 0600.
// Returns false with a readable reason on failure; the old file then stays as it was.
bool Write_File_Atomic(const QString& path, const QByteArray& data, QString* error = nullptr, bool owner_only = false);

} // namespace tess
