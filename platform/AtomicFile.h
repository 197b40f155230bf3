#pragma once
#include <QByteArray>
#include <QString>

namespace tess {

// Writes a whole file through a temporary file in the same folder and a rename,
// so a failed write never leaves a half-written file. owner_only: the temporary file is created
// readable and writable by its owner only (0600) before anything is written, so the saved file is
// 0600 also when it replaces a file others could read.
// Returns false with a readable reason on failure; the old file then stays as it was.
bool Write_File_Atomic(const QString& path, const QByteArray& data, QString* error = nullptr, bool owner_only = false);

// Creates the folder `path` accessible by its owner only (0700), and any missing parent with the
// default permissions. A folder that exists already is left as it is. True when the folder exists.
bool Make_Owner_Only_Dir(const QString& path);

} // namespace tess
