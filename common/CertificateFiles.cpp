#include "common/CertificateFiles.h"
#include "platform/AtomicFile.h"
#include "platform/BoundedRead.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tess {

bool Is_Bare_File_Name(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
    // The colon is refused on each platform, so "C:key.pem" fails everywhere; codes below 32 are
    // control characters.
    for (QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 32) return false;
    return !QFileInfo(name).isAbsolute();
}

bool Read_Certificate_File(const QString& path, QByteArray* bytes, QString* error)
{
    bytes->clear();
    // A pipe or a device would never end: only a regular file is read.
    if (!QFileInfo(path).isFile()) {
        if (error) *error = QStringLiteral("not a file: ") + path;
        return false;
    }
    return Read_File_Bounded(path, kMaxCertificateFileBytes, *bytes, error) == Read_Result::Ok;
}

QString Certificates_Dir(const QString& project_path) { return Join_Path(project_path, QStringLiteral("Certificates")); }

bool Make_Certificates_Dir(const QString& project_path)
{
    return !project_path.isEmpty() && Make_Owner_Only_Dir(Certificates_Dir(project_path));
}

Cert_Copy Copy_Certificate(const QString& picked, const QString& project_path,
                           const std::function<bool()>& ask_overwrite, QString* name, QString* error)
{
    const QFileInfo source(picked);
    const QString bare = source.fileName();
    if (project_path.isEmpty() || !source.isFile() || !Is_Bare_File_Name(bare)) {
        if (error) *error = QStringLiteral("not a file: ") + picked;
        return Cert_Copy::Failed;
    }
    const QString folder = Certificates_Dir(project_path);
    if (!Make_Certificates_Dir(project_path)) {
        if (error) *error = QStringLiteral("the folder cannot be created: ") + folder;
        return Cert_Copy::Failed;
    }
    const QString target = Join_Path(folder, bare);
    if (source.absoluteFilePath().compare(QFileInfo(target).absoluteFilePath(), Qt::CaseInsensitive) == 0) {
        if (name) *name = bare;
        return Cert_Copy::Same_File;
    }
    QByteArray bytes;
    if (!Read_Certificate_File(picked, &bytes, error)) return Cert_Copy::Failed;
    // A file of that name, in any letter case, is already there.
    QString existing;
    for (const QString& entry : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (entry.compare(bare, Qt::CaseInsensitive) == 0) existing = entry;
    if (!existing.isEmpty() && !(ask_overwrite && ask_overwrite())) return Cert_Copy::Declined;
    // Keys among them: the copy is the owner's only.
    if (!Write_File_Atomic(target, bytes, error, true)) return Cert_Copy::Failed;
    if (!existing.isEmpty() && existing != bare) QFile::remove(Join_Path(folder, existing));
    if (name) *name = bare;
    return Cert_Copy::Copied;
}

} // namespace tess
