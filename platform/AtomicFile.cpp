#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tess {

namespace {

QString Write_Error(const QString& path, const QString& reason)
{
    return QStringLiteral("Cannot write %1: %2").arg(path, reason);
}

#ifdef Q_OS_UNIX
// A symbolic link is written through to the file it names, as QSaveFile does.
QString Link_Target(const QString& path)
{
    QFileInfo fi(path);
    for (int depth = 0; depth < 128 && fi.isSymLink(); ++depth) fi.setFile(fi.symLinkTarget());
    return fi.isSymLink() ? path : fi.filePath();
}

bool Write_All_Fd(int fd, const QByteArray& data)
{
    const char* p = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= n;
    }
    return true;
}

bool Write_Owner_Only(const QString& path, const QByteArray& data, QString* error)
{
    const QString target = Link_Target(path);
    const QByteArray final_name = QFile::encodeName(target);
    QByteArray temp_name;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp_name = final_name + '.' + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        // Created 0600 at once: the data is never readable by others, not even for a moment.
        fd = ::open(temp_name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        if (error) *error = Write_Error(path, qt_error_string(errno));
        return false;
    }
    bool ok = Write_All_Fd(fd, data) && ::fsync(fd) == 0;
    int saved_errno = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        saved_errno = errno;
    }
    if (ok && ::rename(temp_name.constData(), final_name.constData()) != 0) {
        ok = false;
        saved_errno = errno;
    }
    if (!ok) {
        ::unlink(temp_name.constData());
        if (error) *error = Write_Error(path, qt_error_string(saved_errno));
    }
    return ok;
}
#endif

} // namespace

bool Write_File_Atomic(const QString& path, const QByteArray& data, QString* error, bool owner_only)
{
#ifdef Q_OS_UNIX
    if (owner_only) return Write_Owner_Only(path, data, error);
#endif
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error) *error = Write_Error(path, file.errorString());
        return false;
    }
    if (owner_only) file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (file.write(data) != data.size()) {
        if (error) *error = Write_Error(path, file.errorString());
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error) *error = Write_Error(path, file.errorString());
        return false;
    }
    return true;
}

bool Make_Owner_Only_Dir(const QString& path)
{
    const QFileInfo fi(path);
    if (fi.isDir()) return true;
    const QDir parent = fi.absoluteDir();
    if (!QDir().mkpath(parent.absolutePath())) return false;
    parent.mkdir(fi.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return QFileInfo(path).isDir();
}

} // namespace tess
