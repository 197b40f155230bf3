#pragma once
// The updater's settings file beside the program: device credentials, the servers it reaches
// and the pinned device certificates. Written owner-only; the password is never logged.
#include <QMap>
#include <QString>
#include <mutex>

namespace tess {

struct Updater_Settings {
    QString Device_User = QStringLiteral("tovel");
    QString Device_Password = QStringLiteral("tovel");
    int Device_Port = 443;
    QString Internet_Check_Host = QStringLiteral("8.8.8.8");
    // Scheme and host (optionally port) without a trailing "/".
    QString Versions_Server = QStringLiteral("https://download.kavrix.com");
    QString Files_Server = QStringLiteral("https://download.kavrix.com");
    QString Web_Server = QStringLiteral("http://www.kavrix.com");
    QString Download_CA_File;  // empty: the system's trusted certificates
    QMap<QString, QString> Device_Pins;  // device address -> base64 SHA-256 of its public key
};

inline constexpr const char* Settings_File_Name = "netupdater_settings.xml";

// Loads and saves the settings file; shared by the window and the update threads.
class Settings_Store {
public:
    explicit Settings_Store(QString path);
    // Missing file: defaults. A file that is not readable keeps the defaults, is never overwritten,
    // and `error` says why.
    bool Load(QString* error = nullptr);
    bool Save(QString* error = nullptr);

    Updater_Settings Get() const;
    void Set(const Updater_Settings& s);
    QString Path() const { return path_; }

    QString Pin_Of(const QString& address) const;
    // Remembers a first-seen device key and saves the file.
    bool Remember_Pin(const QString& address, const QString& pin, QString* error = nullptr);

private:
    bool Save_Locked(QString* error);
    QString path_;
    mutable std::mutex mutex_;
    Updater_Settings s_;
    bool writable_ = true;
};

} // namespace tess
