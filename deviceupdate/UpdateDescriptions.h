#pragma once
// Writers of the device operation file Ethernet_Update.xml and of the updater's
// description Ethernet_Update_Sitara.xml, and the small helpers they share.
#include "common/UpdateContract.h"

#include <QByteArray>
#include <QString>
#include <pugixml.hpp>

namespace tess {

// Update options of the form's list.
inline constexpr int kUpdateFirmwareAndConfig = 0;
inline constexpr int kUpdateFirmwareOnly = 1;
inline constexpr int kUpdateConfigOnly = 2;

// Base64 (standard alphabet, "=" padding, one line).
QString Base64_Encode_Triple(unsigned char a, unsigned char b, unsigned char c);
QString Base64_Encode_Pair(unsigned char a, unsigned char b);
QString Base64_Encode_Single(unsigned char a);
QString Base64_Encode_Bytes(const QByteArray& bytes);
// Base64 of a whole file; empty text when the file does not exist.
// False with a reason when it exists but cannot be read.
bool Base64_Encode_File(const QString& path, QString* out, QString* error = nullptr);

// Checks four octet texts as decimal numbers 0..255 (blanks around them allowed)
// and gives the canonical dotted form ("192.168.1.5"). False for anything else.
bool Canonical_IP_Address(const QString& o1, const QString& o2, const QString& o3, const QString& o4, QString* out);

// Protection code of the model's images ("0x" and three upper-case hex digits).
// bacnet_type 1 (MS/TP) selects the second code of the BACnet models.
QString Protection_Code(int model, int bacnet_type);
// MASTER/Sim<stem><suffix>.sim of the model (model 0 and unknown models use model 1's image).
QString Firmware_Image_Path(const QString& master_dir, int model);

// Hardware name with the variant suffix of a product-code index.
QString GetModelType(const QString& name_model, int product_code);
// Index of ParGen.xml's Select_Product_Code in the model's product-code list; 0 when unknown.
int Get_Product_Code_Index(const QString& pargen_path, int model);

// Everything one update run puts into the two files.
struct Update_Run {
    int model = 9;
    int bacnet_type = 0;
    int update_option = kUpdateFirmwareAndConfig;
    bool read_back = true;
    QString ip_address;         // canonical dotted address
    QString master_dir;
    QString project_path;       // absolute project folder
    QString program_dir;        // configurator's folder
    QString firmware_cache_dir; // PathFirmwareSitara
    int product_code_index = 0;
};

QString Ethernet_Update_Path(const Update_Run& run);
QString Ethernet_Update_Sitara_Path(const Update_Run& run);

// Builds Ethernet_Update.xml in `doc`. Fails (with a message naming the file) when the run
// includes the firmware and its image is missing or empty, or when a file cannot be read.
bool Build_Ethernet_Update(const Update_Run& run, pugi::xml_document& doc, QString* error);
// The description of a run, and Ethernet_Update_Sitara.xml built from it in `doc`.
Update_Description Description_Of_Run(const Update_Run& run);
void Build_Ethernet_Update_Sitara(const Update_Run& run, pugi::xml_document& doc);

// Builds both documents, then writes Ethernet_Update.xml into the project's bin folder and
// Ethernet_Update_Sitara.xml into the program folder (each atomically). Nothing is written
// when building fails.
bool Write_Update_Descriptions(const Update_Run& run, QString* error);

} // namespace tess
