/*
 * Keeps decoded GSDML documents in a tree of main family, vendor, product family and file, and
 * brings files into it. Decode_GSDML_File makes a document, and AddGSDML reads the three keys from
 * it and hangs it at the matching place, creating missing groups on the way. The catalog owns its
 * documents, and the search functions return borrowed pointers, null when nothing matches. Names
 * are compared exactly, including case.
 */
#include "profinet/catalog/Catalog.h"
#include "platform/AtomicFile.h"
#include "platform/BoundedRead.h"
#include "platform/Paths.h"
#include "profinet/gsdml/Gsdml.h"

#include <QFile>
#include <QFileInfo>

namespace tess {

TCat_GSDML::TCat_GSDML() = default;
TCat_GSDML::~TCat_GSDML() = default;

void TCat_GSDML::Clear_Tree_Entries()
{
    // Only the display records go; the decoded document stays. The records merely point at tree
    // items and do not delete them.
    List_Node_Device.clear();
    CategoryRefList.clear();
}

TCat_GSDML* TCat_ProductFamily::SearchGSDML(const QString& Name_GSDML) const
{
    for (const auto& g : GSDML_List)
        if (g->GSDML && g->GSDML->GSDML_FileName() == Name_GSDML) return g.get();
    return nullptr;
}

TCat_ProductFamily* TCat_Vendor::SearchProductFamily(const QString& ProductFamily) const
{
    for (const auto& p : ProductFamily_List)
        if (p->ProductFamily == ProductFamily) return p.get();
    return nullptr;
}

TCat_Vendor* TCat_MainFamily::SearchVendor(const QString& Vendor) const
{
    for (const auto& v : Vendor_List)
        if (v->Vendor == Vendor) return v.get();
    return nullptr;
}

TCat_MainFamily* TCat_Catalog::SearchMainFamily(const QString& MainFamily) const
{
    for (const auto& m : MainFamily_List)
        if (m->MainFamily == MainFamily) return m.get();
    return nullptr;
}

bool TCat_Catalog::AddGSDML(std::unique_ptr<TGSDML>& doc)
{
    if (!doc) return false;
    const QString main_key = Doc_MainFamily(*doc), vendor_key = Doc_VendorName(*doc), family_key = Doc_ProductFamily(*doc);
    TCat_MainFamily* main = SearchMainFamily(main_key);
    TCat_Vendor* vendor = main ? main->SearchVendor(vendor_key) : nullptr;
    TCat_ProductFamily* family = vendor ? vendor->SearchProductFamily(family_key) : nullptr;
    // The path is looked up completely before a group is created, so a refused document leaves no
    // empty groups behind.
    if (family && family->SearchGSDML(doc->GSDML_FileName())) return false;
    if (!main) {
        // Each group is allocated on its own, so `main`, `vendor` and `family` stay valid when a
        // list grows. A second file with a known main family and vendor but a new product family
        // reuses two groups and adds one.
        MainFamily_List.push_back(std::make_unique<TCat_MainFamily>());
        main = MainFamily_List.back().get();
        main->MainFamily = main_key;
    }
    if (!vendor) {
        main->Vendor_List.push_back(std::make_unique<TCat_Vendor>());
        vendor = main->Vendor_List.back().get();
        vendor->Vendor = vendor_key;
    }
    if (!family) {
        vendor->ProductFamily_List.push_back(std::make_unique<TCat_ProductFamily>());
        family = vendor->ProductFamily_List.back().get();
        family->ProductFamily = family_key;
    }
    family->GSDML_List.push_back(std::make_unique<TCat_GSDML>());
    family->GSDML_List.back()->GSDML = std::move(doc);
    return true;
}

int TCat_Catalog::File_Count() const
{
    int n = 0;
    for (const auto& m : MainFamily_List)
        for (const auto& v : m->Vendor_List)
            for (const auto& p : v->ProductFamily_List) n += int(p->GSDML_List.size());
    return n;
}

TCat_Catalog& Catalog_Root()
{
    static TCat_Catalog root;
    return root;
}

// Destroys the documents with their groups, so raw pointers taken from the catalog end here; the
// root object itself stays.
void Reset_Catalog_Root() { Catalog_Root().MainFamily_List.clear(); }

std::unique_ptr<TGSDML> Decode_GSDML_File(const QString& dir, const QString& name, QString* refusal,
                                          const std::atomic<bool>* stop)
{
    // Emptied first, so a missing file or a plain decoding failure cannot show the reason of an
    // earlier call.
    if (refusal) refusal->clear();
    if (name.isEmpty() || !QFileInfo(Join_Path(dir, name)).isFile()) return nullptr;
    auto doc = std::make_unique<TGSDML>();
    if (!doc->Decode_GSDML(With_Trailing_Separator(dir), name, stop)) {
        if (refusal) *refusal = doc->Refusal();
        return nullptr;
    }
    return doc;
}

bool Copy_GSDML_File(const QString& source, const QString& target, QString* error)
{
    const QFileInfo target_info(target);
    // canonicalFilePath() is empty for a file that does not exist; without the exists() test two
    // missing files would count as the same one.
    if (target_info.exists() && target_info.canonicalFilePath() == QFileInfo(source).canonicalFilePath()) return true;
    QByteArray bytes;
    if (Read_File_Bounded(source, gsdml::Max_Gsdml_File_Bytes(), bytes, error) != Read_Result::Ok) return false;
    // The source is completely in memory by now, so a failed or oversized read leaves the target
    // untouched.
    return Write_File_Atomic(target, bytes, error);
}

QString Doc_MainFamily(const TGSDML& doc)
{
    // A document without a Family gets empty keys and is grouped under an empty main family and
    // product family. ProfileBody and DeviceFunction have to be present.
    const auto& f = doc.ProfileBody->DeviceFunction->Family;
    return f ? f->MainFamily : QString();
}

QString Doc_VendorName(const TGSDML& doc) { return doc.ProfileBody->DeviceIdentity->VendorName; }

QString Doc_ProductFamily(const TGSDML& doc)
{
    const auto& f = doc.ProfileBody->DeviceFunction->Family;
    return f ? f->ProductFamily : QString();
}

} // namespace tess
