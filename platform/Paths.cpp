/*
 * Builds and checks path texts without touching the files they name.
 */
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tess {

QString Executable_Dir()
{
    // Without an application object the current folder stands in for the executable's.
    QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return QDir::toNativeSeparators(QDir::cleanPath(dir));
}

QString Join_Path(const QString& a, const QString& b)
{
    // An empty part adds no separator. "a/" and "/b" lose the slashes at the seam and give "a/b".
    if (a.isEmpty()) return b;
    if (b.isEmpty()) return a;
    QString left = a;
    while (left.size() > 1 && (left.endsWith('/') || left.endsWith(QDir::separator()))) left.chop(1);
    QString right = b;
    while (right.startsWith('/') || right.startsWith(QDir::separator())) right.remove(0, 1);
    return left + QDir::separator() + right;
}

QString Join_Path(const QString& a, const QString& b, const QString& c)
{
    return Join_Path(Join_Path(a, b), c);
}

QString Executable_Name(const QString& base)
{
#ifdef Q_OS_WIN
    return base + QStringLiteral(".exe");
#else
    return base;
#endif
}

bool Is_Single_Path_Component(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
    for (QChar c : name) {
        if (c == '/' || c == '\\' || c.unicode() < 32 || c.unicode() == 127) return false;
    }
    // Windows drops trailing blanks and dots, so such a name could reach a different file there.
    if (name.endsWith(' ') || name.endsWith('.')) return false;
#ifdef Q_OS_WIN
    // On Windows a colon marks a drive or a named stream, so "a:b" is not a plain name.
    if (name.contains(':')) return false;
#endif
    return true;
}

QString With_Trailing_Separator(const QString& dir)
{
    if (dir.endsWith(QDir::separator()) || dir.endsWith('/')) return dir;
    return dir + QDir::separator();
}

} // namespace tess
