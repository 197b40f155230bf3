#pragma once
// Main-firmware version texts and the firmware list versions.json.
#include <QByteArray>
#include <QString>

namespace tess {

struct TFirmSitaraVersion {
    QString file_name;
    QString version;
    bool Empty() const { return file_name.isEmpty() && version.isEmpty(); }
};

// "major.minor.patch[-suffix]"; false when the text is not a version.
bool Split_Version(const QString& text, int& major, int& minor, int& patch);
// A is a newer version than B, compared part by part (major, minor, patch); false when either
// is not a version.
bool Is_Version_Newer(const QString& a, const QString& b);

// A name usable inside the firmware cache: letters, digits, ".", "_" and "-", not "." or "..".
bool Is_Safe_Firmware_Name(const QString& name);

// Newest entry of a versions.json text (the first of equal ones); empty when the text is not
// a JSON object. Entries whose file name is not a safe bare name are ignored.
TFirmSitaraVersion Parse_Versions_Json(const QByteArray& text);

} // namespace tess
