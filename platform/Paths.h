#pragma once
#include <QString>

namespace tess {

// Folder of the running executable, without a trailing separator.
QString Executable_Dir();

// Joins path parts with the platform's separator, never doubling it.
QString Join_Path(const QString& a, const QString& b);
QString Join_Path(const QString& a, const QString& b, const QString& c);

// Platform file name of one of our programs ("netupdater" -> "netupdater" here, "netupdater.exe" on Windows).
QString Executable_Name(const QString& base);

// True for a name that can only ever be one path component inside a folder:
// not empty, no separator, NUL or control character, not "." or "..", no trailing blank or dot.
bool Is_Single_Path_Component(const QString& name);

// Ensures a trailing separator on a folder text.
QString With_Trailing_Separator(const QString& dir);

} // namespace tess
