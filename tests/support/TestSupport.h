#pragma once
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <functional>

namespace tess::test {

// Reads a whole file (empty when missing).
QByteArray Read_All(const QString& path);
// Writes a whole file, creating folders; returns false on failure.
bool Write_All(const QString& path, const QByteArray& data);
// Folder of the built programs (tessconf, netupdater).
QString Bin_Dir();
// Folder of shared test data.
QString Data_Dir();
// Processes events until `cond` holds or `ms` pass; returns `cond`.
bool Wait_For(const std::function<bool()>& cond, int ms);
// A hex dump of bytes, for readable failure messages.
std::string Hex(const QByteArray& bytes);

} // namespace tess::test
