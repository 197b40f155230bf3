#pragma once
// What the update form hands the updater: the update description Ethernet_Update_Sitara.xml
// (its elements, writer and reader), the device files an update uploads per model, the
// updater's firmware cache folder, and what the updater accepts from a description.
#include <QList>
#include <QString>
#include <pugixml.hpp>

namespace tess {

// One upload of the update description.
struct TOperation {
    QString EndPoint;        // path on the device the file is posted to
    QString FileName;        // absolute path of the file sent
    QString EndPointStatus;  // progress path of a microcontroller update; empty for configuration uploads
    QString Description;     // name shown in log lines
};

struct Update_Description {
    QString Version = QStringLiteral("1000");  // format version; not used by the reader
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
// The device operation file of the microcontroller, in the project's bin folder.
inline constexpr const char* Device_Operation_File_Name = "Ethernet_Update.xml";
inline constexpr const char* Device_Files_Folder = "bin";
inline constexpr const char* Micro_End_Point = "/api/microcontrollers/0/updateFile";
inline constexpr const char* Micro_Status_End_Point = "/api/microcontrollers/0/updateFileProgress";

// A JSON document the builder writes into the bin folder and the description uploads.
struct Device_Document {
    const char* file_name;
    const char* end_point;
    const char* description;
};

// The banks the builder writes and Ethernet_Update.xml embeds; bank2.bin only for models 9 and 103.
inline constexpr const char* Bank1_File_Name = "bank1.bin";
inline constexpr const char* Bank2_File_Name = "bank2.bin";
bool Has_Bank2(int model);

// The configuration documents of a model, in upload order (network.json always last).
QList<Device_Document> Configuration_Documents(int model);
// True for a file name the description may give for a configuration upload (any model).
bool Is_Configuration_Document_Name(const QString& name);

// The updater's per-user firmware cache folder, with a trailing separator; empty when unknown.
QString Firmware_Cache_Dir();

// Builds the description document (elements in their fixed order, no attributes).
void Build_Update_Description(const Update_Description& d, pugi::xml_document& doc);

enum class Read_Result { Read, Missing, Malformed };

// Reads a description. Missing: the file does not exist; Malformed: it exists but is no XML document
// (`error` says why). Every child element of OperationsKinetis and OperationsSitara is one operation.
Read_Result Read_Update_Description(const QString& path, Update_Description* out, QString* error = nullptr);

// The paths of a description the updater accepts: PathFirmwareSitara is `own_cache_dir`; every
// FileName is an absolute path in one bin folder, Ethernet_Update.xml for the microcontroller and a
// configuration document for the others; a file that exists there is a regular file, no link.
// False with the offending element's name and value otherwise.
bool Check_Description_Paths(const Update_Description& d, const QString& own_cache_dir, QString* element,
                             QString* value);

} // namespace tess
