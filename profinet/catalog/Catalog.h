#pragma once
// The device catalog: decoded GSDML files by main family, vendor and product family.
#include <QString>
#include <atomic>
#include <memory>
#include <vector>

class QTreeWidgetItem;

namespace tess {

namespace gsdml { class TGSDML; }
using gsdml::TGSDML;

// One device access point as shown in the tree.
struct TCat_Node {
    QString ModuleNameID;
    QString ModuleName;
    QString CategoryRef;
    QTreeWidgetItem* Node = nullptr;
};

struct TCat_SubCategory1Ref {
    QString SubCategory1Ref;
    QTreeWidgetItem* Node = nullptr;
    std::vector<TCat_Node> List_Node_Device;
};

struct TCat_CategoryRef {
    QString CategoryRef;
    std::vector<TCat_SubCategory1Ref> SubCategory1RefList;
    std::vector<TCat_Node> List_Node_Device;
    QTreeWidgetItem* Node = nullptr;
};

// One GSDML file of the catalog; the tree entries are rebuilt by every tree rebuild.
struct TCat_GSDML {
    TCat_GSDML();
    ~TCat_GSDML();
    std::unique_ptr<TGSDML> GSDML;
    std::vector<TCat_CategoryRef> CategoryRefList;
    std::vector<TCat_Node> List_Node_Device;
    void Clear_Tree_Entries();
};

struct TCat_ProductFamily {
    QString ProductFamily;
    std::vector<std::unique_ptr<TCat_GSDML>> GSDML_List;
    QTreeWidgetItem* Node = nullptr;
    TCat_GSDML* SearchGSDML(const QString& Name_GSDML) const;
};

struct TCat_Vendor {
    QString Vendor;
    std::vector<std::unique_ptr<TCat_ProductFamily>> ProductFamily_List;
    QTreeWidgetItem* Node = nullptr;
    TCat_ProductFamily* SearchProductFamily(const QString& ProductFamily) const;
};

struct TCat_MainFamily {
    QString MainFamily;
    std::vector<std::unique_ptr<TCat_Vendor>> Vendor_List;
    QTreeWidgetItem* Node = nullptr;
    TCat_Vendor* SearchVendor(const QString& Vendor) const;
};

class TCat_Catalog {
public:
    std::vector<std::unique_ptr<TCat_MainFamily>> MainFamily_List;
    TCat_MainFamily* SearchMainFamily(const QString& MainFamily) const;
    // Inserts a decoded document and takes it; false (the document stays with the caller)
    // when its product family already holds a file of that name.
    bool AddGSDML(std::unique_ptr<TGSDML>& doc);
    // Number of files in the catalog.
    int File_Count() const;
};

// The one catalog of the run (user-interface thread only).
TCat_Catalog& Catalog_Root();
// Empties the catalog (tests; the program never empties it).
void Reset_Catalog_Root();

// Decodes the GSDML file `name` of folder `dir`; none when it is missing or does not decode.
// `refusal` gets the reason when the file was refused as a whole (too large, unreadable
// encoding) and is emptied otherwise; a set `stop` ends the decoding early.
std::unique_ptr<TGSDML> Decode_GSDML_File(const QString& dir, const QString& name, QString* refusal = nullptr,
                                          const std::atomic<bool>* stop = nullptr);

// Copies `source` to `target` through a temporary file, replacing it; a target that is the source
// itself is left alone. False with a reason when the copy fails or the source is larger than a
// GSDML file may be.
bool Copy_GSDML_File(const QString& source, const QString& target, QString* error);

// Keys of a document.
QString Doc_MainFamily(const TGSDML& doc);
QString Doc_VendorName(const TGSDML& doc);
QString Doc_ProductFamily(const TGSDML& doc);

} // namespace tess
