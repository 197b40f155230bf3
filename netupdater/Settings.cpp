/*
 * Keeps the updater's settings in memory and moves them to and from an XML file. One mutex guards
 * the values, since the window and the update threads share the store, and readers get copies. A
 * file that fails to parse blocks later saving, so its contents survive.
 */
#include "netupdater/Settings.h"
#include "platform/XmlFile.h"

#include <QFile>
#include <QFileInfo>

namespace tess {

Settings_Store::Settings_Store(QString path) : path_(std::move(path)) {}

bool Settings_Store::Load(QString* error)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Starts from the defaults each time, so an element missing from the file does not keep a
    // value from an earlier load.
    s_ = Updater_Settings();
    writable_ = true;
    if (!QFileInfo::exists(path_)) return true;
    // Credentials inside: keep the file to its owner.
    const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner;
    // Acts only if a bit beyond owner read and write is set: mode 0644 becomes 0600, and 0600 is
    // left alone.
    if ((QFile::permissions(path_) & ~(owner | QFile::ReadUser | QFile::WriteUser)) != 0)
        QFile::setPermissions(path_, owner);
    pugi::xml_document doc;
    pugi::xml_node root;
    if (!Load_Xml_File(path_, doc, &root, error)) {
        writable_ = false;
        return false;
    }
    bool found = false;
    QString v = Child_Text(root, "Device_User", &found);
    // An absent element keeps the default. User and password are taken untrimmed, since blanks may
    // belong to them.
    if (found) s_.Device_User = v;
    v = Child_Text(root, "Device_Password", &found);
    if (found) s_.Device_Password = v;
    v = Child_Text(root, "Device_Port", &found);
    if (found) {
        bool ok = false;
        const int port = v.trimmed().toInt(&ok);
        // Text that is no number, or a port outside 1 to 65535, keeps the default.
        if (ok && port > 0 && port < 65536) s_.Device_Port = port;
    }
    auto text = [&](const char* name, QString& field) {
        const QString t = Child_Text(root, name, &found).trimmed();
        if (found) field = t;
    };
    text("Internet_Check_Host", s_.Internet_Check_Host);
    text("Versions_Server", s_.Versions_Server);
    text("Files_Server", s_.Files_Server);
    text("Web_Server", s_.Web_Server);
    text("Download_CA_File", s_.Download_CA_File);
    for (QString* base : {&s_.Versions_Server, &s_.Files_Server, &s_.Web_Server})
        while (base->endsWith(QLatin1Char('/'))) base->chop(1);
    for (pugi::xml_node p = root.child("Device_Pins").child("Pin"); p; p = p.next_sibling("Pin")) {
        const QString addr = Child_Text(p, "Address").trimmed();
        const QString pin = Child_Text(p, "SHA256").trimmed();
        // Incomplete pins are skipped; if an address occurs twice, the later pin wins.
        if (!addr.isEmpty() && !pin.isEmpty()) s_.Device_Pins.insert(addr, pin);
    }
    return true;
}

bool Settings_Store::Save(QString* error)
{
    std::lock_guard<std::mutex> lock(mutex_);
    return Save_Locked(error);
}

// The caller must hold mutex_. It is not recursive, so Remember_Pin() has to call this and not
// Save().
bool Settings_Store::Save_Locked(QString* error)
{
    if (!writable_) {
        if (error) *error = QStringLiteral("%1 is not readable; it is left as it is").arg(path_);
        return false;
    }
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("NetUpdater_Settings");
    Add_Text_Element(root, "Device_User", s_.Device_User);
    Add_Text_Element(root, "Device_Password", s_.Device_Password);
    Add_Text_Element(root, "Device_Port", QString::number(s_.Device_Port));
    Add_Text_Element(root, "Internet_Check_Host", s_.Internet_Check_Host);
    Add_Text_Element(root, "Versions_Server", s_.Versions_Server);
    Add_Text_Element(root, "Files_Server", s_.Files_Server);
    Add_Text_Element(root, "Web_Server", s_.Web_Server);
    Add_Text_Element(root, "Download_CA_File", s_.Download_CA_File);
    pugi::xml_node pins = root.append_child("Device_Pins");
    for (auto it = s_.Device_Pins.cbegin(); it != s_.Device_Pins.cend(); ++it) {
        pugi::xml_node p = pins.append_child("Pin");
        Add_Text_Element(p, "Address", it.key());
        Add_Text_Element(p, "SHA256", it.value());
    }
    return Save_Xml_File(path_, doc, error, true, true);
}

Updater_Settings Settings_Store::Get() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return s_;
}

void Settings_Store::Set(const Updater_Settings& s)
{
    std::lock_guard<std::mutex> lock(mutex_);
    s_ = s;
}

QString Settings_Store::Pin_Of(const QString& address) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    // An unknown address gives an empty string.
    return s_.Device_Pins.value(address);
}

bool Settings_Store::Remember_Pin(const QString& address, const QString& pin, QString* error)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // The pin holds in memory for this run even if the save below fails.
    s_.Device_Pins.insert(address, pin);
    return Save_Locked(error);
}

} // namespace tess
