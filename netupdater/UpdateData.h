#pragma once
// The update description read by the updater and the checks of its values that reach URLs.
#include <QList>
#include <QString>

namespace tess {

// One upload of the update description.
struct TOperation {
    QString EndPoint;        // path on the device the file is posted to
    QString FileName;        // absolute path of the file sent
    QString EndPointStatus;  // progress path of a microcontroller update; empty for configuration uploads
    QString Description;     // name shown in log lines
};

struct Update_Description {
    QString Title;  // window caption
    QString Ip_Device;
    QString PathFirmwareSitara;
    QString Soft_Name;
    QString Version_Soft;
    QString Hard_Name;
    QList<TOperation> Operations_Kinetis;
    QList<TOperation> Operations_Sitara;
};

inline constexpr const char* Description_File_Name = "Ethernet_Update_Sitara.xml";
inline constexpr const char* Default_Title = "Kavrix - Ethernet Update";

enum class Read_Result { Read, Missing, Malformed };

// Reads a description. Missing: the file does not exist; Malformed: it exists but is no XML document
// (`error` says why). Every child element of OperationsKinetis and OperationsSitara is one operation.
Read_Result Read_Update_Description(const QString& path, Update_Description* out, QString* error = nullptr);

// A dotted IPv4 address of four decimal octets 0..255 (leading zeros allowed). `canonical` gets the
// address without leading zeros, the form used in URLs and pings ("010" would read as octal elsewhere).
bool Parse_Device_Address(const QString& text, QString* canonical = nullptr);

// A device path: starts with "/api/", holds only letters, digits and "/-._~", no "." or ".." segment.
bool Is_Safe_End_Point(const QString& path);

} // namespace tess
