#pragma once
// Certificate and key files of a project: kept in its Certificates folder, named by bare file names.
#include <QByteArray>
#include <QString>
#include <functional>

namespace tess {

// A name that can only name an entry of the Certificates folder itself:
// not empty, no separator, not "." or "..", no drive or stream colon, not absolute.
bool Is_Bare_File_Name(const QString& name);

// Most bytes a certificate or key file may hold: far above any certificate chain.
constexpr qint64 kMaxCertificateFileBytes = qint64(1) << 20;

// Reads a certificate or key file whole: a regular file of at most kMaxCertificateFileBytes, of
// which no more is ever read. False with a reason naming the file otherwise.
bool Read_Certificate_File(const QString& path, QByteArray* bytes, QString* error);

// The project's Certificates folder.
QString Certificates_Dir(const QString& project_path);
// Creates the Certificates folder (and a missing project folder) when it does not exist; the
// folder is created accessible by its owner only. True when it exists.
bool Make_Certificates_Dir(const QString& project_path);

enum class Cert_Copy {
    Copied,     // the file is now in the Certificates folder
    Same_File,  // the picked file already is the project's copy
    Declined,   // a file of that name was there and the user kept it
    Failed,     // nothing changed; *error tells why
};

// Copies a picked file into the project's Certificates folder (created when missing), replacing a file
// of the same name in any letter case only after `ask_overwrite` answered true. The copy is readable
// and writable by its owner only, whatever the picked file's permissions. *name receives the
// bare file name for Copied and Same_File. A picked path that is no file, or whose name is not bare, fails.
Cert_Copy Copy_Certificate(const QString& picked, const QString& project_path,
                           const std::function<bool()>& ask_overwrite, QString* name, QString* error);

} // namespace tess
