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

// The permission bits of a file or folder as octal text ("0600"); "none" when it does not exist.
std::string Mode_Of(const QString& path);
// Sets the process's file-creation mask for the scope (POSIX; does nothing elsewhere).
class Scoped_Umask {
public:
    explicit Scoped_Umask(unsigned mask);
    ~Scoped_Umask();
    Scoped_Umask(const Scoped_Umask&) = delete;
    Scoped_Umask& operator=(const Scoped_Umask&) = delete;

private:
    unsigned old_ = 0;
};

} // namespace tess::test
