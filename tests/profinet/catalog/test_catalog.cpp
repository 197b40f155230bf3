#include "common/LangTexts.h"
#include "common/SharedState.h"
#include "platform/Modal.h"
#include "platform/Services.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/Recorders.h"
#include "profinet/catalog/CatalogDialog.h"
#include "profinet/catalog/CatalogLoader.h"
#include "profinet/catalog/CatalogTexts.h"
#include "profinet/gsdml/Gsdml.h"
#include "tests/profinet/support/ProfinetFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tess::test {
namespace {

class Catalog : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString cat_dir;
    void SetUp() override
    {
        Reset_Catalog_Root();
        Reset_State(27);
        cat_dir = QDir(dir.path()).filePath(QStringLiteral("PROFINET_Catalog"));
        QDir().mkpath(cat_dir);
        // Set after Reset_State, so the reset cannot undo it. The dialog copies new files into
        // this folder.
        State().Catalog_Dir = cat_dir;
        Register_Catalog_Texts();
        Lang_Texts().Load_Default_Texts();
    }
    void TearDown() override
    {
        // Loaders are stopped before the tree is cleared; one still running could add files to it
        // afterwards and leak them into the next test.
        Stop_Catalog_Loaders();
        Reset_Catalog_Root();
        Reset_State();
    }
    // Takes away every write permission, which is enough for the folder listing to leave the file
    // out.
    void Make_Read_Only(const QString& path)
    {
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }
};

TEST_F(Catalog, FolderListingAndLoad)
{
    Gsdml_Keys other;
    other.product_family = QStringLiteral("Valves");
    Write_Gsdml(cat_dir, QStringLiteral("gsdml-b.xml"));
    Write_Gsdml(cat_dir, QStringLiteral("GSDML-A.xml"), other);
    Write_Gsdml(cat_dir, QStringLiteral("GSDML-c.XML"));
    Write_All(QDir(cat_dir).filePath(QStringLiteral("GSDML-Broken.xml")), "<ISO15745Profile>");
    Write_Gsdml(cat_dir, QStringLiteral("GSDML-RO.xml"));
    Make_Read_Only(QDir(cat_dir).filePath(QStringLiteral("GSDML-RO.xml")));
    Write_Gsdml(cat_dir, QStringLiteral("Device.xml"));
    QDir(cat_dir).mkdir(QStringLiteral("GSDML-Folder.xml"));
    QFile::link(QDir(cat_dir).filePath(QStringLiteral("GSDML-A.xml")), QDir(cat_dir).filePath(QStringLiteral("GSDML-Link.xml")));

    // Sorting ignores case, so gsdml-b stands between A and Broken. The read-only file, the name
    // without the prefix, the folder and the link are left out. The broken file is listed, because
    // listing does not decode.
    EXPECT_EQ(Catalog_Files(cat_dir), QStringList({"GSDML-A.xml", "gsdml-b.xml", "GSDML-Broken.xml", "GSDML-c.XML"}));
    EXPECT_TRUE(Catalog_Files(QString()).isEmpty());
    EXPECT_TRUE(Catalog_Files(QDir(cat_dir).filePath(QStringLiteral("missing"))).isEmpty());

    auto docs = Load_Catalog(cat_dir);
    // Four files are listed but the broken one does not decode, so three documents remain.
    ASSERT_EQ(docs.size(), 3u);
    // Two files of one vendor and family share the branch; a second load adds nothing.
    EXPECT_EQ(Insert_Into_Catalog(docs), 3);
    EXPECT_TRUE(docs.empty());
    auto again = Load_Catalog(cat_dir);
    EXPECT_EQ(Insert_Into_Catalog(again), 0);
    TCat_Catalog& root = Catalog_Root();
    ASSERT_EQ(root.MainFamily_List.size(), 1u);
    TCat_Vendor* vendor = root.SearchMainFamily(QStringLiteral("I/O"))->SearchVendor(QStringLiteral("Acme"));
    ASSERT_TRUE(vendor);
    ASSERT_EQ(vendor->ProductFamily_List.size(), 2u);
    // Branches keep the order of insertion: GSDML-A.xml comes first and belongs to "Valves".
    EXPECT_EQ(vendor->ProductFamily_List[0]->ProductFamily, QStringLiteral("Valves"));
    TCat_ProductFamily* blocks = vendor->SearchProductFamily(QStringLiteral("Blocks"));
    ASSERT_TRUE(blocks);
    EXPECT_EQ(blocks->GSDML_List.size(), 2u);
    EXPECT_TRUE(blocks->SearchGSDML(QStringLiteral("GSDML-c.XML")));
    // Files are found by exact case, unlike the listing, which accepts either case of prefix and
    // extension.
    EXPECT_FALSE(blocks->SearchGSDML(QStringLiteral("GSDML-C.XML")));

    // Main families that differ in case are two branches.
    Gsdml_Keys lower;
    lower.main_family = QStringLiteral("i/o");
    Write_Gsdml(cat_dir, QStringLiteral("GSDML-Lower.xml"), lower);
    auto more = Load_Catalog(cat_dir);
    // The folder now gives four documents, of which only the new one is added.
    EXPECT_EQ(Insert_Into_Catalog(more), 1);
    EXPECT_EQ(root.MainFamily_List.size(), 2u);

    // A stop request ends the scan.
    std::atomic<bool> stop{true};
    EXPECT_TRUE(Load_Catalog(cat_dir, &stop).empty());
}

TEST_F(Catalog, FilesOverTheSizeCapAreSkippedAndNotCopied)
{
    const QString small = Write_Gsdml(cat_dir, QStringLiteral("GSDML-Small.xml"));
    Gsdml_Keys other;
    other.product_family = QStringLiteral("Valves");
    const QString large = Write_Gsdml(cat_dir, QStringLiteral("GSDML-Large.xml"), other);
    // The same document with a comment that takes it one byte over the cap.
    const qint64 cap = QFileInfo(small).size() + 10;
    QByteArray bytes = Read_All(large);
    bytes.append("<!--" + QByteArray(cap - bytes.size() - 6, 'x') + "-->");
    ASSERT_EQ(bytes.size(), cap + 1);
    Write_All(large, bytes);
    const Scoped_Gsdml_Cap scoped(cap);

    auto docs = Load_Catalog(cat_dir);
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_EQ(docs[0]->GSDML_FileName(), QStringLiteral("GSDML-Small.xml"));

    QString refusal;
    EXPECT_FALSE(Decode_GSDML_File(cat_dir, QStringLiteral("GSDML-Large.xml"), &refusal));
    EXPECT_EQ(refusal, QStringLiteral("The file is larger than %1 bytes.").arg(cap));
    QString error;
    const QString target = QDir(dir.path()).filePath(QStringLiteral("copy.xml"));
    EXPECT_FALSE(Copy_GSDML_File(large, target, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("larger than"))) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_TRUE(Copy_GSDML_File(small, target, &error));
}

TEST_F(Catalog, LoadersKeepTheSignUntilTheLastEnds)
{
    for (int i = 0; i < 4; ++i) Write_Gsdml(cat_dir, QStringLiteral("GSDML-%1.xml").arg(i));
    int shown = 0, hidden = 0;
    bool visible = false;
    // The callbacks run per loader on start but once at the end: two starts give two calls of
    // show, and hide waits until no loader is active.
    auto show = [&] { ++shown; visible = true; };
    auto hide = [&] { ++hidden; visible = false; };
    Start_Catalog_Loader(cat_dir, show, hide);
    Start_Catalog_Loader(cat_dir, show, hide);
    // No events were processed since the start, so show must have been called within
    // Start_Catalog_Loader itself.
    EXPECT_TRUE(visible);
    EXPECT_EQ(Catalog_Loaders::Instance().Active(), 2);
    ASSERT_TRUE(Wait_For([&] { return !visible; }, 10000));
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(Catalog_Loaders::Instance().Active(), 0);
    // Both loaders read the same four files, yet the tree holds four entries and not eight.
    EXPECT_EQ(Catalog_Root().File_Count(), 4);

    // An empty folder still shows and hides the sign; a stopped loader calls nothing more.
    Start_Catalog_Loader(QString(), show, hide);
    ASSERT_TRUE(Wait_For([&] { return !visible; }, 5000));
    Start_Catalog_Loader(cat_dir, show, hide);
    Stop_Catalog_Loaders();
    // Taken after the stop, so a later difference can only come from a callback that arrived too
    // late.
    const int hidden_before = hidden;
    // The condition is never true, so this simply lets events run for the given time.
    Wait_For([] { return false; }, 100);
    EXPECT_EQ(hidden, hidden_before);
    EXPECT_EQ(Catalog_Loaders::Instance().Active(), 0);
}

class CatalogDialog : public Catalog {
protected:
    // Answers are put in here before a click, and the questions and messages that were raised are
    // read back from it.
    Scoped_Recorders rec;
};

TEST_F(CatalogDialog, TreeByFamilyWithCategoriesPerFile)
{
    Write_Gsdml(cat_dir, QStringLiteral("GSDML-1.xml"));
    Write_Gsdml(cat_dir, QStringLiteral("GSDML-2.xml"));
    auto docs = Load_Catalog(cat_dir);
    Insert_Into_Catalog(docs);
    TFPROFINETCatalog dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("PROFINET Devices Catalog"));
    dlg.FormShow();
    QTreeWidget* t = dlg.TW_Catalog;
    ASSERT_EQ(t->topLevelItemCount(), 1);
    QTreeWidgetItem* family = t->topLevelItem(0)->child(0)->child(0);
    EXPECT_EQ(family->text(0), QStringLiteral("Blocks"));
    // Per file: its own category node (with the sub-category) and the access point without category.
    ASSERT_EQ(family->childCount(), 4);
    EXPECT_EQ(family->child(0)->text(0), QStringLiteral("Digital"));
    EXPECT_EQ(family->child(0)->child(0)->text(0), QStringLiteral("Fast"));
    QTreeWidgetItem* dap = family->child(0)->child(0)->child(0);
    EXPECT_EQ(dap->text(0), QStringLiteral("Block DAP (GSDML-1.xml)"));
    EXPECT_EQ(family->child(1)->text(0), QStringLiteral("Block Lite (GSDML-1.xml)"));
    EXPECT_EQ(family->child(2)->text(0), QStringLiteral("Digital"));

    t->setCurrentItem(dap);
    // The handler is called directly and works on the current item, which therefore has to be set
    // first.
    dlg.TW_CatalogClick();
    ASSERT_TRUE(dlg.Selected_GSDML);
    EXPECT_EQ(dlg.Selected_GSDML->GSDML_FileName(), QStringLiteral("GSDML-1.xml"));
    EXPECT_EQ(dlg.Selected_Device_ID, QStringLiteral("T_DAP1"));
    EXPECT_EQ(dlg.Selected_Device, QStringLiteral("Block DAP"));
    EXPECT_EQ(dlg.Selected_CategoryRef, QStringLiteral("Digital"));
    // A family is no device, so choosing it must clear the previous selection and not leave the
    // old device in place.
    t->setCurrentItem(family);
    dlg.TW_CatalogClick();
    EXPECT_FALSE(dlg.Selected_GSDML);
    EXPECT_TRUE(dlg.Selected_Device.isEmpty());
}

TEST_F(CatalogDialog, AddDevice)
{
    QTemporaryDir outside;
    const QString source = Write_Gsdml(outside.path(), QStringLiteral("GSDML-New.xml"));
    const QString target = QDir(cat_dir).filePath(QStringLiteral("GSDML-New.xml"));
    TFPROFINETCatalog dlg;

    // Cancelled, and a file that does not decode: nothing happens.
    rec.files.answers = {QString()};
    dlg.Btn_AddDeviceClick();
    const QString broken = QDir(outside.path()).filePath(QStringLiteral("GSDML-Broken.xml"));
    Write_All(broken, "<nothing/>");
    rec.files.answers = {broken};
    dlg.Btn_AddDeviceClick();
    EXPECT_FALSE(QFileInfo::exists(QDir(cat_dir).filePath(QStringLiteral("GSDML-Broken.xml"))));
    ASSERT_EQ(rec.files.asked.size(), 2u);
    EXPECT_EQ(rec.files.asked[0].filter, QStringLiteral("GSDML File (*.xml);;All File (*.*)"));

    // A new file is copied, decoded and shown.
    rec.files.answers = {source};
    dlg.Btn_AddDeviceClick();
    EXPECT_EQ(Read_All(target), Read_All(source));
    EXPECT_EQ(Catalog_Root().File_Count(), 1);
    EXPECT_EQ(dlg.TW_Catalog->topLevelItemCount(), 1);
    EXPECT_TRUE(rec.messages.shown.empty());

    // Present already: No keeps the folder, Yes replaces the file (the entry in memory stays).
    Write_All(source, Read_All(source).replace("acme-block", "acme-new"));
    rec.messages.answers = {MsgResult::No};
    rec.files.answers = {source};
    dlg.Btn_AddDeviceClick();
    ASSERT_EQ(rec.messages.shown.size(), 1u);
    EXPECT_EQ(rec.messages.shown[0].text, QStringLiteral("File already present in Catalog. Do you wanto to overwrite?"));
    EXPECT_EQ(rec.messages.shown[0].icon, MsgIcon::Error);
    EXPECT_EQ(rec.messages.shown[0].buttons, MsgButtons::YesNo);
    EXPECT_FALSE(Read_All(target).contains("acme-new"));
    rec.messages.answers = {MsgResult::Yes};
    rec.files.answers = {source};
    dlg.Btn_AddDeviceClick();
    EXPECT_TRUE(Read_All(target).contains("acme-new"));
    EXPECT_EQ(Catalog_Root().File_Count(), 1);

    // A file picked inside the catalog folder is never copied onto itself.
    rec.messages.shown.clear();
    rec.files.answers = {target};
    dlg.Btn_AddDeviceClick();
    EXPECT_TRUE(rec.messages.shown.empty());
    EXPECT_TRUE(Read_All(target).contains("acme-new"));

    // A file over the size cap is refused with its reason and not copied.
    Gsdml_Keys big_keys;
    big_keys.product_family = QStringLiteral("Big");
    const QString big = Write_Gsdml(outside.path(), QStringLiteral("GSDML-Big.xml"), big_keys);
    {
        const Scoped_Gsdml_Cap cap(QFileInfo(big).size() - 1);
        rec.files.answers = {big};
        dlg.Btn_AddDeviceClick();
    }
    ASSERT_EQ(rec.messages.shown.size(), 1u);
    EXPECT_EQ(rec.messages.shown[0].icon, MsgIcon::Error);
    EXPECT_EQ(rec.messages.shown[0].text,
              QStringLiteral("Error!! The GSDML file cannot be added to the Catalog\n%1\nThe file is larger than %2 bytes.")
                  .arg(QDir::toNativeSeparators(big))
                  .arg(QFileInfo(big).size() - 1));
    EXPECT_FALSE(QFileInfo::exists(QDir(cat_dir).filePath(QStringLiteral("GSDML-Big.xml"))));
    EXPECT_EQ(Catalog_Root().File_Count(), 1);
    // So is a file in an encoding that cannot be decoded.
    Write_All(big, Read_All(big).replace("encoding=\"utf-8\"", "encoding=\"x-unknown\""));
    rec.files.answers = {big};
    dlg.Btn_AddDeviceClick();
    ASSERT_EQ(rec.messages.shown.size(), 2u);
    EXPECT_TRUE(rec.messages.shown[1].text.endsWith(
        QStringLiteral("The file declares the encoding \"x-unknown\", which cannot be read.")));
    EXPECT_FALSE(QFileInfo::exists(QDir(cat_dir).filePath(QStringLiteral("GSDML-Big.xml"))));
    rec.messages.shown.clear();

    // A copy that fails is reported.
    State().Catalog_Dir = QDir(dir.path()).filePath(QStringLiteral("missing/folder"));
    Write_All(QDir(dir.path()).filePath(QStringLiteral("missing")), "a file in the way");
    rec.files.answers = {source};
    dlg.Btn_AddDeviceClick();
    ASSERT_EQ(rec.messages.shown.size(), 1u);
    EXPECT_EQ(rec.messages.shown[0].icon, MsgIcon::Error);
    EXPECT_TRUE(rec.messages.shown[0].text.startsWith(QStringLiteral("Error!! The GSDML file could not be copied into the Catalog")));
    // The message is no slot of the text table.
    EXPECT_EQ(Txt(2208), QStringLiteral(" "));
}

} // namespace
} // namespace tess::test
