/*
 * Data goes into a QSaveFile temporary that replaces the target only at commit, so each early
 * return leaves the old file in place.
 */
#include "platform/AtomicFile.h"

#include <QFile>
#include <QSaveFile>

namespace tess {

bool Write_File_Atomic(const QString& path, const QByteArray& data, QString* error, bool owner_only)
{
    QSaveFile file(path);
    // With the fallback off, open fails where no temporary can be created, instead of writing over
    // the target directly.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error) *error = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    if (owner_only) file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (file.write(data) != data.size()) {
        if (error) *error = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error) *error = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace tess
