/*
 * Shows the device catalog as a tree, lets the user pick one device, and adds further GSDML files.
 * Show_Catalog builds the tree items from the catalog and records each device's item in the
 * catalog's own lists; TW_CatalogClick later finds the device by comparing those recorded pointers
 * with the current item. The choice is kept in the Selected_ fields, which are emptied when the
 * program shows the form. Adding a file decodes it, copies it into the catalog folder, decodes the
 * copy and rebuilds the tree.
 */
#include "profinet/catalog/CatalogDialog.h"
#include "common/LangTexts.h"
#include "common/SharedState.h"
#include "platform/Paths.h"
#include "platform/Services.h"
#include "profinet/gsdml/Gsdml.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QShowEvent>

namespace tess {

using namespace gsdml;

namespace {

// Holds the image number of a tree item, which also serves as its kind: TW_CatalogClick accepts
// only items with 1, a device.
constexpr int kImageRole = Qt::UserRole + 1;

// The text table has no slot for these messages.
const char kCopyFailed[] = "Error!! The GSDML file could not be copied into the Catalog";
const char kRefused[] = "Error!! The GSDML file cannot be added to the Catalog";

// Image 0 a folder for the grouping levels, image 1 a device.
QIcon Catalog_Image(int kind)
{
    QPixmap pm(16, 16);
    // A new QPixmap has undefined content, so the parts not painted need this fill.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    if (kind == 0) {
        p.setPen(QColor(150, 110, 20));
        p.setBrush(QColor(240, 200, 80));
        p.drawRect(1, 4, 13, 10);
        p.drawRect(1, 2, 6, 2);
    } else {
        p.setPen(QColor(30, 60, 120));
        p.setBrush(QColor(120, 170, 230));
        p.drawRect(2, 1, 11, 14);
        p.setBrush(QColor(40, 200, 60));
        p.drawRect(5, 4, 4, 2);
    }
    return QIcon(pm);
}

} // namespace

TFPROFINETCatalog::TFPROFINETCatalog(QWidget* parent) : TessForm(parent)
{
    setObjectName(QStringLiteral("FPROFINETCatalog"));
    images_[0] = Catalog_Image(0);
    images_[1] = Catalog_Image(1);
    title_ = Make_Title_Panel(this, 800, 69);
    title_.sw_code->setText(State().Software_Code);

    TW_Catalog = Named<QTreeWidget>(this, "TW_Catalog");
    TW_Catalog->setHeaderHidden(true);
    TW_Catalog->setRootIsDecorated(false);
    TW_Catalog->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The layout leaves a margin of 8 at the sides: 8 + 784 + 8 = 800. The top at 77 is the title
    // panel's 69 plus 8, and the tree ends at 77 + 372 = 449, above the buttons at 461.
    TW_Catalog->setGeometry(8, 77, 784, 372);

    btn_ok_ = Named<QPushButton>(this, "Btn_OK");
    btn_cancel_ = Named<QPushButton>(this, "Btn_Cancel");
    btn_add_ = Placed<QPushButton>(this, "Btn_AddDevice", 8, 461, 120, 30);
    btn_ok_->setGeometry(616, 461, 84, 30);
    btn_cancel_->setGeometry(708, 461, 84, 30);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // one of them.
    for (QPushButton* b : {btn_ok_, btn_cancel_, btn_add_}) b->setAutoDefault(false);

    // Accepting does not check the choice, so Selected_GSDML can be null after OK when no device
    // is current.
    connect(btn_ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(btn_cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(btn_add_, &QPushButton::clicked, this, &TFPROFINETCatalog::Btn_AddDeviceClick);
    connect(TW_Catalog, &QTreeWidget::itemClicked, this, [this] { TW_CatalogClick(); });
    // Moving with the keyboard changes the current item without a click. A click on another row
    // runs the handler twice, which does no harm because it works out the choice afresh each time.
    connect(TW_Catalog, &QTreeWidget::currentItemChanged, this, [this] { TW_CatalogClick(); });

    Set_Client_Size(800, 500);
    Set_Lang();
}

// Sets texts only and creates nothing, so it can run again after a change of language. The tree is
// not touched, as its texts come from the GSDML documents.
void TFPROFINETCatalog::Set_Lang()
{
    setWindowTitle(Txt(2200));
    title_.sw_desc->setText(Txt(2201));
    btn_ok_->setText(Txt(2202));
    btn_ok_->setToolTip(Txt(2203));
    btn_cancel_->setText(Txt(2204));
    btn_cancel_->setToolTip(Txt(2205));
    btn_add_->setText(Txt(2206));
    btn_add_->setToolTip(Txt(2207));
}

void TFPROFINETCatalog::showEvent(QShowEvent* e)
{
    TessForm::showEvent(e);
    // A spontaneous event comes from the window system, for example when a minimized window is
    // restored; the tree and the choice are then kept.
    if (!e->spontaneous()) FormShow();
}

void TFPROFINETCatalog::FormShow()
{
    // Show_Catalog blocks the tree's signals and so does not reset the choice through
    // TW_CatalogClick; it has to be done here.
    Selected_GSDML = nullptr;
    Selected_Device_ID.clear();
    Selected_Device.clear();
    Selected_CategoryRef.clear();
    Show_Catalog();
}

void TFPROFINETCatalog::Show_Catalog()
{
    // Clearing and filling can change the current item, which would run TW_CatalogClick while the
    // catalog still points at deleted items. Only the widget's own signals are blocked; its model
    // still informs the view.
    TW_Catalog->blockSignals(true);
    // Deletes the items, so the Node pointers in the catalog are stale until the loops below set
    // them again.
    TW_Catalog->clear();
    auto node = [this](QTreeWidgetItem* parent, const QString& text, int image) {
        // The constructor inserts the item under its parent or at the top level, and the tree then
        // owns it.
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TW_Catalog);
        item->setText(0, text);
        item->setIcon(0, images_[image]);
        item->setData(0, kImageRole, image);
        return item;
    };
    for (const auto& main : Catalog_Root().MainFamily_List) {
        main->Node = node(nullptr, main->MainFamily, 0);
        for (const auto& vendor : main->Vendor_List) {
            vendor->Node = node(main->Node, vendor->Vendor, 0);
            for (const auto& family : vendor->ProductFamily_List) {
                family->Node = node(vendor->Node, family->ProductFamily, 0);
                for (const auto& entry : family->GSDML_List) {
                    // Has to come before the first push_back below, or devices from the previous
                    // build would remain with pointers to deleted items.
                    entry->Clear_Tree_Entries();
                    const TGSDML& doc = *entry->GSDML;
                    const TDeviceAccessPointList* daps = doc.ProfileBody->ApplicationProcess->DeviceAccessPointList.get();
                    // A file without access points adds no device, but its main family, vendor and
                    // product family are still shown.
                    if (!daps) continue;
                    for (const auto& dap : daps->DevAccPointItemList) {
                        const TModuleInfo& info = *dap->ModuleInfo;
                        TCat_Node n;
                        n.ModuleNameID = info.Name;
                        n.ModuleName = doc.GetString_ExternalTextList(info.Name);
                        n.CategoryRef = doc.GetString_ExternalTextList(info.CategoryRef);
                        // The file name tells apart equal devices that come from different files
                        // of one product family.
                        const QString text = n.ModuleName + QStringLiteral(" (") + doc.GSDML_FileName() + QStringLiteral(")");
                        // A device goes under the product family when it has no category, under
                        // the category when it has no subcategory, and otherwise under the
                        // subcategory. Without a category, a subcategory is not looked at.
                        if (info.CategoryRef.isEmpty()) {
                            n.Node = node(family->Node, text, 1);
                            entry->List_Node_Device.push_back(n);
                            continue;
                        }
                        // Groups are matched by the resolved text, so two text ids with the same
                        // wording share a folder. The list belongs to one file, so two files with
                        // the same category get a folder each.
                        const QString cat_text = doc.GetString_ExternalTextList(info.CategoryRef);
                        TCat_CategoryRef* cat = nullptr;
                        for (TCat_CategoryRef& c : entry->CategoryRefList)
                            if (c.CategoryRef == cat_text) {
                                cat = &c;
                                break;
                            }
                        if (!cat) {
                            entry->CategoryRefList.push_back({});
                            // This pointer holds only until the list grows again, which is why the
                            // category is searched anew for each device.
                            cat = &entry->CategoryRefList.back();
                            cat->CategoryRef = cat_text;
                            cat->Node = node(family->Node, cat_text, 0);
                        }
                        if (info.SubCategory1Ref.isEmpty()) {
                            n.Node = node(cat->Node, text, 1);
                            cat->List_Node_Device.push_back(n);
                            continue;
                        }
                        const QString sub_text = doc.GetString_ExternalTextList(info.SubCategory1Ref);
                        TCat_SubCategory1Ref* sub = nullptr;
                        for (TCat_SubCategory1Ref& s : cat->SubCategory1RefList)
                            if (s.SubCategory1Ref == sub_text) {
                                sub = &s;
                                break;
                            }
                        if (!sub) {
                            cat->SubCategory1RefList.push_back({});
                            sub = &cat->SubCategory1RefList.back();
                            sub->SubCategory1Ref = sub_text;
                            sub->Node = node(cat->Node, sub_text, 0);
                        }
                        // The record is copied into the list on the next line, so its item has to
                        // be set before that.
                        n.Node = node(sub->Node, text, 1);
                        sub->List_Node_Device.push_back(n);
                    }
                }
            }
        }
    }
    // The top rows have no expand arrow because root decoration is off, so the tree is opened
    // completely.
    TW_Catalog->expandAll();
    TW_Catalog->blockSignals(false);
}

void TFPROFINETCatalog::TW_CatalogClick()
{
    // Emptied before the tests below, so moving from a device to a folder leaves nothing chosen.
    Selected_GSDML = nullptr;
    Selected_Device_ID.clear();
    Selected_Device.clear();
    Selected_CategoryRef.clear();
    QTreeWidgetItem* selected = TW_Catalog->currentItem();
    if (!selected || selected->data(0, kImageRole).toInt() != 1) return;
    // Compares item pointers, not texts, so devices with equal names are still told apart.
    // Selected_GSDML is borrowed from the catalog and must not be deleted or used after the
    // catalog is emptied.
    auto take = [&](const TCat_GSDML& entry, const std::vector<TCat_Node>& nodes) {
        for (const TCat_Node& n : nodes)
            if (n.Node == selected) {
                Selected_GSDML = entry.GSDML.get();
                Selected_Device_ID = n.ModuleNameID;
                Selected_Device = n.ModuleName;
                Selected_CategoryRef = n.CategoryRef;
                return true;
            }
        return false;
    };
    for (const auto& main : Catalog_Root().MainFamily_List)
        for (const auto& vendor : main->Vendor_List)
            for (const auto& family : vendor->ProductFamily_List)
                for (const auto& entry : family->GSDML_List) {
                    // A device is in exactly one of the three kinds of list, so their order does
                    // not affect the result. One with a category but no subcategory is found by
                    // the second search.
                    if (take(*entry, entry->List_Node_Device)) return;
                    for (const TCat_CategoryRef& c : entry->CategoryRefList)
                        if (take(*entry, c.List_Node_Device)) return;
                    for (const TCat_CategoryRef& c : entry->CategoryRefList)
                        for (const TCat_SubCategory1Ref& s : c.SubCategory1RefList)
                            if (take(*entry, s.List_Node_Device)) return;
                }
}

void TFPROFINETCatalog::Btn_AddDeviceClick()
{
    const QString chosen = File_Dialogs().Open_File(this, QString(), QString(),
                                                    QStringLiteral("GSDML File (*.xml);;All File (*.*)"));
    if (chosen.isEmpty()) return;
    const QFileInfo source(chosen);
    QString refusal;
    // The chosen file is decoded only as a test, before anything is copied; the document is
    // discarded at once. The file filter also admits other files, so this step decides.
    if (!Decode_GSDML_File(source.absolutePath(), source.fileName(), &refusal)) {
        // A file refused as a whole says why; any other that does not decode is no GSDML file.
        if (!refusal.isEmpty())
            Error_Box(QLatin1String(kRefused) + QStringLiteral("\n") + QDir::toNativeSeparators(chosen) +
                          QStringLiteral("\n") + refusal,
                      this);
        return;
    }

    const QString dir = State().Catalog_Dir;
    const QString name = source.fileName();
    const QString target = Join_Path(dir, name);
    const QFileInfo target_info(target);
    // A file picked from the catalog folder itself raises no overwrite question, and
    // Copy_GSDML_File then returns true without writing.
    const bool same_file = target_info.exists() && target_info.canonicalFilePath() == source.canonicalFilePath();
    if (!same_file && target_info.exists() &&
        Messages().Show(this, QStringLiteral("File already present in Catalog. Do you wanto to overwrite?"), MsgIcon::Error,
                        MsgButtons::YesNo) == MsgResult::No)
        return;
    QString error;
    // The folder is tested first, so without a catalog folder nothing is copied and the message
    // carries an empty reason.
    if (dir.isEmpty() || !Copy_GSDML_File(chosen, target, &error)) {
        Error_Box(QLatin1String(kCopyFailed) + QStringLiteral("\n") + target + QStringLiteral("\n") + error, this);
        return;
    }
    // Decodes the copy in the catalog folder, so the document added belongs to that file and not
    // to the one the user picked.
    if (std::unique_ptr<TGSDML> copy = Decode_GSDML_File(dir, name)) Catalog_Root().AddGSDML(copy);
    Show_Catalog();
}

} // namespace tess
