#include "common/LangTexts.h"
#include "common/SharedState.h"
#include "platform/Modal.h"
#include "platform/Services.h"
#include "profinet/catalog/CatalogDialog.h"
#include "profinet/catalog/CatalogLoader.h"
#include "profinet/catalog/CatalogTexts.h"
#include "profinet/gsdml/Gsdml.h"
#include "profinet/network/ModulesDialog.h"
#include "profinet/network/NetworkDialog.h"
#include "profinet/network/NetworkTexts.h"
#include "tests/profinet/support/ProfinetFixture.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/Recorders.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QMessageBox>
#include <QTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace tess::test {
namespace {

class NetworkDialog : public ::testing::Test {
protected:
    QTemporaryDir dir;
    Scoped_Recorders rec;
    std::deque<std::function<int(QDialog*)>> script;
    // With an empty queue a dialog counts as cancelled, so an unexpected one can't hang the test.
    // The function is taken out of the queue before it runs, so a dialog opened from within it
    // gets the next entry.
    Scoped_Modal_Runner runner{[this](QDialog* d) {
        if (script.empty()) return int(QDialog::Rejected);
        auto f = std::move(script.front());
        script.pop_front();
        return f(d);
    }};
    std::unique_ptr<TFPROFINET_Network_Access> dlg;

    QString Project() const { return QDir(dir.path()).filePath(QStringLiteral("PROJECTS/P")); }

    // The texts are registered before the defaults are loaded, the project path is set before
    // Set_Files, and the dialog is built last, when the catalog and paths are in place.
    void SetUp() override
    {
        Reset_State(27);
        Reset_Catalog_Root();
        Register_Catalog_Texts();
        Register_Network_Texts();
        Lang_Texts().Load_Default_Texts();
        Shared_State& s = State();
        s.Catalog_Dir = QDir(dir.path()).filePath(QStringLiteral("PROFINET_Catalog"));
        // Two send clocks and five reductions give ten update times. The unit is 0.03125 ms and
        // the first clock's times come first: index 0 is 32 x 1, or 1 ms, and index 4 is 32 x 16 =
        // 512 units, or 16 ms.
        Gsdml_Keys slow;
        slow.send_clock = QStringLiteral("32 64");
        slow.reduction = QStringLiteral("1 2 4 8 16");
        Write_Gsdml(s.Catalog_Dir, QStringLiteral("GSDML-1.xml"), slow);
        auto docs = Load_Catalog(s.Catalog_Dir);
        Insert_Into_Catalog(docs);
        QDir().mkpath(Project());
        s.Active_Project_Path = Project();
        Set_Files(s);
        dlg = std::make_unique<TFPROFINET_Network_Access>();
    }
    // The dialog goes first, so it is not alive while the catalog and the shared state are
    // emptied.
    void TearDown() override
    {
        dlg.reset();
        Reset_Catalog_Root();
        Reset_State();
    }

    // The catalog dialog answers OK with the access point named `text` chosen.
    void Choose(const QString& text)
    {
        script.push_back([text](QDialog* d) {
            auto* cat = static_cast<TFPROFINETCatalog*>(d);
            cat->FormShow();
            const auto items = cat->TW_Catalog->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
            if (items.isEmpty()) return int(QDialog::Rejected);
            cat->TW_Catalog->setCurrentItem(items[0]);
            cat->TW_CatalogClick();
            return int(QDialog::Accepted);
        });
    }
    void Add_Block() { Choose(QStringLiteral("Block DAP (GSDML-1.xml)")); dlg->Add_Device(); }
    // Two devices named "io-0" and "io-1" at 192.168.1.10 and .11, the first one selected and shown.
    void Two_Named_Devices()
    {
        while (dlg->List_PROFINET_Device.size() < 2) Add_Block();
        for (size_t i = 0; i < 2; ++i) {
            dlg->List_PROFINET_Device[i]->NameOfStation = QStringLiteral("io-%1").arg(i);
            dlg->List_PROFINET_Device[i]->IPAddress = QStringLiteral("192.168.1.%1").arg(10 + i);
        }
        Grid()->Select_Row(1);
        dlg->Show_Data_Device(0);
    }
    Table_Grid* Grid() const { return dlg->ACG_ListDevice; }
};

// Row 0 is the header and a blank row stands in for an empty list, so device number n is in row n
// + 1.
TEST_F(NetworkDialog, DeviceListAddAndDelete)
{
    ASSERT_TRUE(dlg->Prepare_Show());
    EXPECT_EQ(Grid()->Row_Count(), 2);
    EXPECT_EQ(Grid()->Cell(0, 0), QStringLiteral("Device #"));
    EXPECT_EQ(Grid()->Cell(0, 4), QStringLiteral("Name of GSDML"));
    EXPECT_TRUE(Grid()->Row_Cells(1).join(QString()).isEmpty());
    EXPECT_TRUE(dlg->E_Dev_DevProp_NameStation->text().isEmpty());
    EXPECT_EQ(dlg->CB_Dev_CycTime_Update->count(), 0);
    // The answer factors run from 3 to 255 and do not depend on a device: index i stands for
    // factor i + 3, so index 252 is 255. The update times come from the device, so that list is
    // still empty.
    EXPECT_EQ(dlg->CB_Dev_CycTime_Answer->count(), 253);
    EXPECT_EQ(dlg->CB_Dev_CycTime_Answer->itemText(252), QStringLiteral("255"));

    // A grouping node chosen in the catalog adds nothing.
    Choose(QStringLiteral("Blocks"));
    dlg->Add_Device();
    EXPECT_TRUE(dlg->List_PROFINET_Device.empty());

    Add_Block();
    ASSERT_EQ(dlg->List_PROFINET_Device.size(), 1u);
    EXPECT_TRUE(QFileInfo::exists(QDir(Project()).filePath(QStringLiteral("GSDML/GSDML-1.xml"))));
    // Row_Cells leaves out the number column: the file name is fourth here but sits in column 4 of
    // the grid.
    EXPECT_EQ(Grid()->Row_Cells(1), QStringList({"Acme", "I/O", "Blocks", "GSDML-1.xml", ""}));
    EXPECT_EQ(Grid()->Cell(1, 0), QStringLiteral("0"));
    EXPECT_EQ(Grid()->Row(), 1);
    EXPECT_EQ(dlg->E_Dev_DevProp_NameStation->text(), QStringLiteral("acme-block"));
    EXPECT_EQ(dlg->CB_Dev_CycTime_Update->count(), 10);
    EXPECT_EQ(dlg->L_Dev_CycTime_Answer_Real->text(), QStringLiteral("3"));  // 32 x 1 x 3 x 0.03125

    for (int i = 1; i < 10; ++i) Add_Block();
    EXPECT_EQ(dlg->List_PROFINET_Device.size(), 10u);
    EXPECT_EQ(Grid()->Cell(10, 0), QStringLiteral("9"));
    EXPECT_TRUE(rec.messages.shown.empty());
    Add_Block();
    EXPECT_EQ(dlg->List_PROFINET_Device.size(), 10u);
    ASSERT_EQ(rec.messages.shown.size(), 1u);
    EXPECT_EQ(rec.messages.shown[0].text, QStringLiteral("Error!! Maximun number devices are already present"));
    // An answer left over from the refused add would be taken by the next dialog.
    script.clear();

    Grid()->Select_Row(3);
    dlg->Delete_Device();
    EXPECT_EQ(dlg->List_PROFINET_Device.size(), 9u);
    EXPECT_EQ(Grid()->Row_Count(), 10);
    EXPECT_EQ(Grid()->Cell(9, 0), QStringLiteral("8"));
    // Nine devices still use the file, so deleting one must not remove it from the project.
    EXPECT_TRUE(QFileInfo::exists(QDir(Project()).filePath(QStringLiteral("GSDML/GSDML-1.xml"))));

    Grid()->clearSelection();
    Grid()->Set_Current(-1, -1);
    rec.messages.shown.clear();
    dlg->Delete_Device();
    dlg->Modules_Definition();
    ASSERT_EQ(rec.messages.shown.size(), 2u);
    EXPECT_EQ(rec.messages.shown[0].text, QStringLiteral("Error!! Select a Device before Delete"));
    EXPECT_EQ(rec.messages.shown[1].text, QStringLiteral("Error!! Select a Device before Managed Modules"));
}

TEST_F(NetworkDialog, CatalogFileGrownOverTheSizeCapIsNotAdded)
{
    ASSERT_TRUE(dlg->Prepare_Show());
    // The catalog file has grown since the catalog was loaded.
    const QString source = QDir(State().Catalog_Dir).filePath(QStringLiteral("GSDML-1.xml"));
    const qint64 cap = QFileInfo(source).size();
    Write_All(source, Read_All(source) + "<!-- more -->");
    const Scoped_Gsdml_Cap scoped(cap);
    Add_Block();
    EXPECT_TRUE(dlg->List_PROFINET_Device.empty());
    EXPECT_FALSE(QFileInfo::exists(QDir(Project()).filePath(QStringLiteral("GSDML/GSDML-1.xml"))));
    ASSERT_EQ(rec.messages.shown.size(), 1u);
    EXPECT_TRUE(rec.messages.shown[0].text.startsWith(QStringLiteral("Error!! The GSDML file could not be copied into the Project")));
    EXPECT_TRUE(rec.messages.shown[0].text.contains(QStringLiteral("larger than %1 bytes").arg(cap)))
        << rec.messages.shown[0].text.toStdString();
}

TEST_F(NetworkDialog, ADeviceAskingForTooMuchIsRefusedWithTheReason)
{
    Gsdml_Keys huge;
    huge.physical_slots = QStringLiteral("0..65535");
    Write_Gsdml(State().Catalog_Dir, QStringLiteral("GSDML-2.xml"), huge);
    Reset_Catalog_Root();
    auto docs = Load_Catalog(State().Catalog_Dir);
    Insert_Into_Catalog(docs);
    ASSERT_TRUE(dlg->Prepare_Show());
    Add_Block();
    Choose(QStringLiteral("Block DAP (GSDML-2.xml)"));
    dlg->Add_Device();
    ASSERT_EQ(dlg->List_PROFINET_Device.size(), 1u);
    EXPECT_EQ(Grid()->Row_Count(), 2);
    ASSERT_EQ(rec.messages.shown.size(), 1u);
    EXPECT_EQ(rec.messages.shown[0].text, QStringLiteral("Error!! The device could not be added\nGSDML-2.xml\n"
                                                         "The device description asks for more than 2048 slots per device"));
    EXPECT_EQ(rec.messages.shown[0].icon, MsgIcon::Error);
    // Its file does not enter the project.
    EXPECT_FALSE(QFileInfo::exists(QDir(Project()).filePath(QStringLiteral("GSDML/GSDML-2.xml"))));

    // A catalog file that grew after the catalog was read is refused when its copy is built.
    Write_Gsdml(State().Catalog_Dir, QStringLiteral("GSDML-1.xml"), huge);
    Add_Block();
    EXPECT_EQ(dlg->List_PROFINET_Device.size(), 1u);
    ASSERT_EQ(rec.messages.shown.size(), 2u);
    EXPECT_TRUE(rec.messages.shown[1].text.startsWith(QStringLiteral("Error!! The device could not be added\nGSDML-1.xml\n")));
}

TEST_F(NetworkDialog, PropertiesAndTimingChecks)
{
    ASSERT_TRUE(dlg->Prepare_Show());
    Add_Block();
    TPROFINET_Device& d = *dlg->List_PROFINET_Device[0];
    struct Case { QLineEdit* edit; QString text; const char* message; QString* stored; QString expected; };
    const QString name31(31, QLatin1Char('n')), name32(32, QLatin1Char('n'));
    // The rows build on each other. A refused text must leave what was stored before, so the long
    // name keeps the 31 letters of the first row, and the last row stores the address that is
    // expected further down.
    const Case cases[] = {
        {dlg->E_Dev_DevProp_NameStation, name31, nullptr, &d.NameOfStation, name31},
        {dlg->E_Dev_DevProp_NameStation, name32, "PROFINET Name of Station must have 31 characters or less", &d.NameOfStation, name31},
        {dlg->E_Dev_DevProp_IPAddress, QString(), "IP Address must be Valid (Ex. 192.168.1.112)", &d.IPAddress, QString()},
        {dlg->E_Dev_DevProp_IPAddress, "192.168.1.300", "IP Address must be Valid (Ex. 192.168.1.112)", &d.IPAddress, QString()},
        {dlg->E_Dev_DevProp_IPAddress, "192.168.1.112", nullptr, &d.IPAddress, "192.168.1.112"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        rec.messages.shown.clear();
        c.edit->setText(c.text);
        dlg->E_Dev_DevProp_Exit(c.edit);
        EXPECT_EQ(*c.stored, c.expected);
        if (c.message) {
            ASSERT_EQ(rec.messages.shown.size(), 1u);
            EXPECT_EQ(rec.messages.shown[0].text, QLatin1String(c.message));
            EXPECT_EQ(rec.messages.shown[0].icon, MsgIcon::Error);
        } else {
            EXPECT_TRUE(rec.messages.shown.empty());
        }
    }

    // Only leaving the edit for another control checks it: not its context menu, not another window.
    struct Leave { Qt::FocusReason why; bool checked; };
    // The address 10.0.0 is incomplete and refused whenever it is checked, so a message shows that
    // the check ran.
    for (const Leave& l : {Leave{Qt::PopupFocusReason, false}, Leave{Qt::ActiveWindowFocusReason, false},
                           Leave{Qt::TabFocusReason, true}, Leave{Qt::MouseFocusReason, true}}) {
        rec.messages.shown.clear();
        dlg->E_Dev_DevProp_IPAddress->setText(QStringLiteral("10.0.0"));
        QFocusEvent out(QEvent::FocusOut, l.why);
        QCoreApplication::sendEvent(dlg->E_Dev_DevProp_IPAddress, &out);
        EXPECT_EQ(rec.messages.shown.size(), l.checked ? 1u : 0u) << int(l.why);
    }
    EXPECT_EQ(d.IPAddress, QStringLiteral("192.168.1.112"));

    dlg->CB_Dev_DevProp_Reset_Data->click();
    EXPECT_TRUE(d.ResetDataOnFail);

    // Update time: 16 ms (32 x 16) is accepted; the answer factor 255 is then refused.
    rec.messages.shown.clear();
    QComboBox* upd = dlg->CB_Dev_CycTime_Update;
    QComboBox* ans = dlg->CB_Dev_CycTime_Answer;
    EXPECT_EQ(upd->itemText(4), QStringLiteral("16"));
    upd->setCurrentIndex(4);
    dlg->CB_Dev_Change(upd);
    EXPECT_EQ(d.UpdateTime, 4);
    EXPECT_EQ(d.SendClock, 32);
    EXPECT_EQ(d.ReductionRadio, 16);
    EXPECT_EQ(dlg->L_Dev_CycTime_Answer_Real->text(), QStringLiteral("48"));
    ans->setCurrentIndex(117);  // factor 120: 1920 ms
    dlg->CB_Dev_Change(ans);
    EXPECT_EQ(d.AnswerTime, 117);
    // Factor 255 gives 255 x 16 = 4080 ms, above the limit of 1920. The device and the list go
    // back to 117, but the label goes on showing the refused time.
    ans->setCurrentIndex(252);
    dlg->CB_Dev_Change(ans);
    EXPECT_EQ(d.AnswerTime, 117);
    EXPECT_EQ(ans->currentIndex(), 117);
    EXPECT_EQ(dlg->L_Dev_CycTime_Answer_Real->text(), QStringLiteral("4080"));
    EXPECT_EQ(d.SendClock * d.ReductionRadio, 512);
    ASSERT_EQ(rec.messages.shown.size(), 1u);
    EXPECT_EQ(rec.messages.shown[0].text, QStringLiteral("Answer Time must be lower or equal to 1920"));

    // The wheel over a timing list scrolls the properties and leaves the choice alone.
    rec.messages.shown.clear();
    for (QComboBox* box : {upd, ans}) {
        const int before = box->currentIndex();
        // A delta of -120 is one notch down, which a combo box by default takes as a step to the
        // next entry.
        QWheelEvent wheel(QPointF(5, 5), box->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(box, &wheel);
        EXPECT_EQ(box->currentIndex(), before);
    }
    EXPECT_EQ(d.UpdateTime, 4);
    EXPECT_EQ(d.AnswerTime, 117);
    EXPECT_TRUE(rec.messages.shown.empty());

    // A minimum device interval of 2 ms refuses 1 ms and keeps the old choice.
    rec.messages.shown.clear();
    // The interval is in the same units as the send clock: 64 x 0.03125 = 2 ms. Index 0 is 1 ms
    // and falls below it.
    d.MinDevInterval = 64;
    upd->setCurrentIndex(0);
    dlg->CB_Dev_Change(upd);
    EXPECT_EQ(d.UpdateTime, 4);
    EXPECT_EQ(upd->currentIndex(), 4);
    ASSERT_EQ(rec.messages.shown.size(), 1u);
    EXPECT_EQ(rec.messages.shown[0].text, QStringLiteral("Update Time must be major or equal to 2"));
}

TEST_F(NetworkDialog, ARefusedEditGetsTheFocusBackAndCancelStillCloses)
{
    ASSERT_TRUE(dlg->Prepare_Show());
    Add_Block();
    // Keyboard focus needs an active window, so this test shows the dialog for real.
    dlg->show();
    dlg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    QLineEdit* ip = dlg->E_Dev_DevProp_IPAddress;
    QLineEdit* station = dlg->E_Dev_DevProp_NameStation;
    ip->setFocus();
    ip->setText(QStringLiteral("10.0.0"));
    station->setText(QString(40, QLatin1Char('s')));  // refused too: the two must not take turns
    // Leaving the address edit runs its check, which fails. The focus must be handed back after
    // the click has finished moving it, or the click would win. Handing it back takes the focus
    // from the station edit, whose text is also bad, and that must not start a second check.
    QTest::mouseClick(station, Qt::LeftButton);  // the click moves the focus after the check
    // The condition is never met, so events are processed for the whole wait and a late second
    // message would be counted.
    Wait_For([] { return false; }, 50);
    EXPECT_TRUE(ip->hasFocus());
    ASSERT_EQ(rec.messages.shown.size(), 1u);
    EXPECT_EQ(rec.messages.shown[0].text, QStringLiteral("IP Address must be Valid (Ex. 192.168.1.112)"));

    // The address is still bad at this point. Leaving it for Cancel must add no message, or the
    // user could not get out of the dialog.
    QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("Btn_Cancel")), Qt::LeftButton);
    EXPECT_EQ(rec.messages.shown.size(), 1u);
    EXPECT_EQ(dlg->result(), int(QDialog::Rejected));
    EXPECT_FALSE(dlg->isVisible());
}

// A refused and a corrected text of each edit, with the box of the refused one.
struct Edit_Case { const char* edit; QString wrong, right, message; QString TPROFINET_Device::*stored; };
const std::vector<Edit_Case>& Edit_Cases()
{
    static const std::vector<Edit_Case> cases = {
        {"E_Dev_DevProp_NameStation", QString(32, QLatin1Char('n')), QStringLiteral("plc-io-3"),
         QStringLiteral("PROFINET Name of Station must have 31 characters or less"), &TPROFINET_Device::NameOfStation},
        {"E_Dev_DevProp_IPAddress", QStringLiteral("10.0.0"), QStringLiteral("192.168.1.50"),
         QStringLiteral("IP Address must be Valid (Ex. 192.168.1.112)"), &TPROFINET_Device::IPAddress},
    };
    return cases;
}

// What an edit shows replaced as a user does it (all selected, then typed over).
void Retype(QLineEdit* edit, const QString& text)
{
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
}

// Leaves the edit with Tab and lets the focus settle.
void Tab_Out(QLineEdit* edit)
{
    QTest::keyClick(edit, Qt::Key_Tab);
    Wait_For([] { return false; }, 50);
}

// In the shown dialog, activated: a click into the case's edit, its refused text typed, Tab.
QLineEdit* Type_Refused(TFPROFINET_Network_Access& dlg, const Edit_Case& c)
{
    dlg.activateWindow();
    if (!QTest::qWaitForWindowActive(&dlg)) return nullptr;
    auto* edit = dlg.findChild<QLineEdit*>(QLatin1String(c.edit));
    QTest::mouseClick(edit, Qt::LeftButton);
    Retype(edit, c.wrong);
    Tab_Out(edit);
    return edit;
}

// Shows the real error box and closes it with Enter once it is up, as a user would.
class Real_Boxes_Closed_By_Enter : public MessageService {
public:
    QStringList texts;
    // Runs while the box is up, before Enter.
    std::function<void()> while_shown;
    MsgResult Show(QWidget* parent, const QString& text, MsgIcon, MsgButtons) override
    {
        texts << text;
        QMessageBox box(parent);
        box.setIcon(QMessageBox::Critical);
        box.setText(text);
        box.setStandardButtons(QMessageBox::Ok);
        QTimer::singleShot(0, &box, [this, &box] {
            if (while_shown) while_shown();
            QWidget* target = box.focusWidget() ? box.focusWidget() : &box;
            QTest::keyClick(target, Qt::Key_Enter);
        });
        box.exec();
        return MsgResult::Ok;
    }
};

TEST_F(NetworkDialog, ATextCorrectedAfterItsErrorBoxIsStoredAtOk)
{
    Real_Boxes_Closed_By_Enter boxes;
    Set_Message_Service(&boxes);
    for (const Edit_Case& c : Edit_Cases()) {
        SCOPED_TRACE(c.edit);
        boxes.texts.clear();
        ASSERT_TRUE(dlg->Prepare_Show());
        if (dlg->List_PROFINET_Device.empty()) {
            Add_Block();
            // Tab from the station name enters the address edit, whose check then runs at OK.
            dlg->List_PROFINET_Device[0]->IPAddress = QStringLiteral("192.168.1.10");
            dlg->Show_Data_Device(0);
        }
        dlg->show();
        QLineEdit* edit = Type_Refused(*dlg, c);
        ASSERT_TRUE(edit);
        EXPECT_EQ(boxes.texts, QStringList{c.message});
        Retype(edit, c.right);
        Tab_Out(edit);
        QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("Btn_OK")), Qt::LeftButton);
        EXPECT_EQ(boxes.texts, QStringList{c.message});
        EXPECT_EQ(dlg->result(), int(QDialog::Accepted));

        Device_List saved;
        ASSERT_TRUE(Load_PROFINET_Network_Project(State().PROFINET_Master_Network_Path,
                                                  QDir(Project()).filePath(QStringLiteral("GSDML")), saved));
        ASSERT_EQ(saved.size(), 1u);
        EXPECT_EQ((*saved[0]).*c.stored, c.right);
    }

    // A refused text in the edit with the focus: OK shows its box once and the dialog stays open.
    boxes.texts.clear();
    ASSERT_TRUE(dlg->Prepare_Show());
    dlg->show();
    dlg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    QLineEdit* station = dlg->E_Dev_DevProp_NameStation;
    QTest::mouseClick(station, Qt::LeftButton);
    QTest::keyClicks(station, QString(30, QLatin1Char('s')));
    QPushButton* ok = dlg->findChild<QPushButton*>(QStringLiteral("Btn_OK"));
    QTest::mouseClick(ok, Qt::LeftButton);
    Wait_For([] { return false; }, 50);
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("PROFINET Name of Station must have 31 characters or less")});
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->List_PROFINET_Device[0]->NameOfStation, QStringLiteral("plc-io-3"));
    Set_Message_Service(&rec.messages);
}

// After the error box of a refused text (closed by Enter, the dialog's activation maybe not given
// back), the device list does not move on and no button acts before the edits' texts pass: a
// corrected text is stored on the device it was typed for, a refused one shows its box once more
// and keeps the device, also when the click takes the focus from the edit.
TEST_F(NetworkDialog, TheDeviceListAndItsButtonsCheckTheEditsFirst)
{
    Real_Boxes_Closed_By_Enter boxes;
    Set_Message_Service(&boxes);
    ASSERT_TRUE(dlg->Prepare_Show());
    Add_Block();
    Add_Block();
    dlg->show();
    enum class Then { Click_Row, Down_Key, Modules, Add, Delete };
    for (const Edit_Case& c : Edit_Cases()) {
        for (Then then : {Then::Click_Row, Then::Down_Key, Then::Modules, Then::Add, Then::Delete}) {
            for (int variant = 0; variant < 4; ++variant) {
                const bool corrected = variant % 2 == 0, active = variant >= 2;
                // A key reaches the list once it has the focus, which leaving the edit checks.
                if (active && then == Then::Down_Key) continue;
                SCOPED_TRACE(testing::Message() << c.edit << " " << int(then) << " " << corrected << active);
                Two_Named_Devices();
                boxes.texts.clear();
                QLineEdit* edit = Type_Refused(*dlg, c);
                ASSERT_TRUE(edit);
                ASSERT_EQ(boxes.texts, QStringList{c.message});
                if (corrected) Retype(edit, c.right);
                if (active) {
                    dlg->activateWindow();
                    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
                    edit->setFocus();
                    ASSERT_TRUE(edit->hasFocus());
                }
                bool modules_shown = false, catalog_shown = false;
                script.push_back([&](QDialog* d) {
                    (qobject_cast<TFPROFINET_Modules_Def*>(d) ? modules_shown : catalog_shown) = true;
                    return int(QDialog::Rejected);
                });
                switch (then) {
                case Then::Click_Row: {
                    const QPoint at = Grid()->visualRect(Grid()->model()->index(1, 2)).center();
                    QTest::mouseClick(dlg->windowHandle(), Qt::LeftButton, {}, Grid()->viewport()->mapTo(dlg.get(), at));
                    break;
                }
                case Then::Down_Key: QTest::keyClick(Grid(), Qt::Key_Down); break;
                case Then::Modules: QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("Btn_Modules")), Qt::LeftButton); break;
                case Then::Add: QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("Btn_Add_Catalog")), Qt::LeftButton); break;
                case Then::Delete: QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("Btn_Delete_Device")), Qt::LeftButton); break;
                }
                Wait_For([] { return false; }, 20);
                script.clear();
                const TPROFINET_Device& first = *dlg->List_PROFINET_Device[0];
                const bool moved = then == Then::Click_Row || then == Then::Down_Key;
                if (corrected) {
                    EXPECT_EQ(boxes.texts, QStringList{c.message});
                    // A deleted device took its text along.
                    if (then != Then::Delete) {
                        EXPECT_EQ(first.*c.stored, c.right);
                    }
                    EXPECT_EQ(Grid()->Row(), moved ? 2 : 1);
                    EXPECT_EQ(modules_shown, then == Then::Modules);
                    EXPECT_EQ(catalog_shown, then == Then::Add);
                    EXPECT_EQ(dlg->List_PROFINET_Device.size(), then == Then::Delete ? 1u : 2u);
                } else {
                    EXPECT_EQ(boxes.texts, QStringList({c.message, c.message}));
                    EXPECT_EQ(first.*c.stored, c.stored == &TPROFINET_Device::NameOfStation ? "io-0" : "192.168.1.10");
                    EXPECT_EQ(Grid()->Row(), 1);
                    EXPECT_EQ(edit->text(), c.wrong);
                    EXPECT_FALSE(modules_shown || catalog_shown);
                    EXPECT_EQ(dlg->List_PROFINET_Device.size(), 2u);
                }
            }
        }
    }
    dlg->hide();
    Set_Message_Service(&rec.messages);
}

// A click or double click through the window at a point of a widget of the dialog.
void Win_Click(QWidget* w, QPoint at, bool twice = false)
{
    QWindow* win = w->window()->windowHandle();
    const QPoint p = win->mapFromGlobal(w->mapToGlobal(at));
    if (twice) QTest::mouseDClick(win, Qt::LeftButton, {}, p);
    else QTest::mouseClick(win, Qt::LeftButton, {}, p);
}

// A click on the header of the device list shows no device while the device's row stays selected:
// the edits then belong to no device and store or refuse nothing, the property controls take no
// input until a click on a row or a key shows a device again, and a double click on the header
// opens the selected device's modules.
TEST_F(NetworkDialog, AfterAClickOnTheHeaderTheEditsBelongToNoDevice)
{
    Real_Boxes_Closed_By_Enter boxes;
    Set_Message_Service(&boxes);
    ASSERT_TRUE(dlg->Prepare_Show());
    Two_Named_Devices();
    dlg->show();
    dlg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    QLineEdit* station = dlg->E_Dev_DevProp_NameStation;
    QLineEdit* ip = dlg->E_Dev_DevProp_IPAddress;
    const std::vector<QWidget*> controls = {station, ip, dlg->CB_Dev_DevProp_New_Session_SPI, dlg->CB_Dev_DevProp_Reset_Data,
                                            dlg->CB_Dev_CycTime_Update, dlg->CB_Dev_CycTime_Answer};
    auto enabled = [&] {
        QStringList on;
        for (QWidget* w : controls) on << QStringLiteral("%1 %2").arg(w->objectName()).arg(w->isEnabled());
        return on.join(QStringLiteral(", "));
    };
    auto all = [&](bool on) {
        QStringList want;
        for (QWidget* w : controls) want << QStringLiteral("%1 %2").arg(w->objectName()).arg(on);
        return want.join(QStringLiteral(", "));
    };
    auto row_at = [this](int row) { return Grid()->visualRect(Grid()->model()->index(row - 1, 2)).center(); };
    QHeaderView* header = Grid()->horizontalHeader();
    std::vector<const TPROFINET_Device*> modules_of;
    for (int col : {0, 3}) {
        SCOPED_TRACE(col);
        const QPoint head(header->sectionViewportPosition(col) + header->sectionSize(col) / 2, header->height() / 2);
        Win_Click(Grid()->viewport(), row_at(2));
        ASSERT_EQ(Grid()->Row(), 2);
        ASSERT_EQ(station->text(), QStringLiteral("io-1"));
        // The focus in an edit when the header is clicked.
        Win_Click(station, station->rect().center());
        ASSERT_TRUE(station->hasFocus());
        Win_Click(header->viewport(), head);
        EXPECT_EQ(Grid()->Row(), 2);
        EXPECT_TRUE(station->text().isEmpty());
        EXPECT_TRUE(ip->text().isEmpty());
        EXPECT_EQ(enabled(), all(false));
        EXPECT_TRUE(Grid()->hasFocus());
        // Clicks and keys there go nowhere.
        Win_Click(station, station->rect().center());
        for (char ch : std::string("lost")) QTest::keyClick(dlg->windowHandle(), ch);
        Win_Click(dlg->CB_Dev_DevProp_Reset_Data, QPoint(8, dlg->CB_Dev_DevProp_Reset_Data->height() / 2));
        EXPECT_TRUE(station->text().isEmpty());
        EXPECT_FALSE(dlg->CB_Dev_DevProp_Reset_Data->isChecked());
        EXPECT_EQ(Grid()->Row(), 2);
        // A key on the device list that shows a device gives the controls back.
        Grid()->setFocus();
        QTest::keyClick(dlg->windowHandle(), Qt::Key_Up);
        EXPECT_EQ(Grid()->Row(), 1);
        EXPECT_EQ(enabled(), all(true));
        EXPECT_EQ(station->text(), QStringLiteral("io-0"));
        Win_Click(header->viewport(), head);
        EXPECT_EQ(enabled(), all(false));
        // Another row, then the same row after the header.
        Win_Click(Grid()->viewport(), row_at(1));
        EXPECT_EQ(Grid()->Row(), 1);
        EXPECT_EQ(station->text(), QStringLiteral("io-0"));
        Win_Click(header->viewport(), head);
        Win_Click(Grid()->viewport(), row_at(1));
        EXPECT_EQ(ip->text(), QStringLiteral("192.168.1.10"));
        EXPECT_EQ(enabled(), all(true));
        // A double click on the header: the modules of the selected device.
        Win_Click(Grid()->viewport(), row_at(2));
        QTest::qWait(QApplication::doubleClickInterval() + 20);
        script.push_back([&](QDialog* d) {
            modules_of.push_back(static_cast<TFPROFINET_Modules_Def*>(d)->Device);
            return int(QDialog::Rejected);
        });
        Win_Click(header->viewport(), head, true);
        script.clear();
        EXPECT_EQ(Grid()->Row(), 2);
        QTest::qWait(QApplication::doubleClickInterval() + 20);
    }
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(" | ").toStdString();
    EXPECT_EQ(modules_of, (std::vector<const TPROFINET_Device*>(2, dlg->List_PROFINET_Device[1].get())));
    // Home and End keep the device's row current and highlighted.
    Win_Click(Grid()->viewport(), row_at(2));
    for (Qt::Key key : {Qt::Key_Home, Qt::Key_End, Qt::Key_Home}) {
        QTest::keyClick(dlg->windowHandle(), key);
        EXPECT_EQ(Grid()->Row(), 2);
        EXPECT_NE(Grid()->Col(), 0);
        EXPECT_TRUE(Grid()->selectionModel()->isSelected(Grid()->model()->index(1, 1))) << key;
        EXPECT_EQ(station->text(), QStringLiteral("io-1"));
    }

    QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("Btn_OK")), Qt::LeftButton);
    EXPECT_EQ(dlg->result(), int(QDialog::Accepted));
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(" | ").toStdString();
    Device_List saved;
    ASSERT_TRUE(Load_PROFINET_Network_Project(State().PROFINET_Master_Network_Path,
                                              QDir(Project()).filePath(QStringLiteral("GSDML")), saved));
    ASSERT_EQ(saved.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(saved[i]->NameOfStation, QStringLiteral("io-%1").arg(i));
        EXPECT_EQ(saved[i]->IPAddress, QStringLiteral("192.168.1.%1").arg(10 + i));
    }
    Set_Message_Service(&rec.messages);
}

// A click that leaves an edit holding a refused text ends with its box: the check box or list under
// it neither acts nor stays pressed, whether the click's release comes after the box or while it is
// up. Once the text passes, the same click acts.
TEST_F(NetworkDialog, AClickStoppedByARefusedTextLeavesTheControlUnderIt)
{
    Real_Boxes_Closed_By_Enter boxes;
    Set_Message_Service(&boxes);
    ASSERT_TRUE(dlg->Prepare_Show());
    Add_Block();
    dlg->show();
    const Edit_Case& c = Edit_Cases()[0];
    for (const char* name : {"CB_Dev_DevProp_New_Session_SPI", "CB_Dev_DevProp_Reset_Data", "CB_Dev_CycTime_Update",
                             "CB_Dev_CycTime_Answer"}) {
        for (bool release_in_box : {false, true}) {
            SCOPED_TRACE(testing::Message() << name << " " << release_in_box);
            QWidget* w = dlg->findChild<QWidget*>(QLatin1String(name));
            auto* check = qobject_cast<QCheckBox*>(w);
            ASSERT_TRUE(dlg->isActiveWindow() || (dlg->activateWindow(), QTest::qWaitForWindowActive(dlg.get())));
            auto* edit = dlg->findChild<QLineEdit*>(QLatin1String(c.edit));
            QTest::mouseClick(edit, Qt::LeftButton);
            Retype(edit, c.wrong);
            const bool before = check && check->isChecked();
            boxes.texts.clear();
            QWindow* win = dlg->windowHandle();
            const QPoint at = win->mapFromGlobal(w->mapToGlobal(QPoint(8, w->height() / 2)));
            if (release_in_box) {
                // The release while the box is up reaches no control of the dialog.
                boxes.while_shown = [&] { QTest::mouseRelease(win, Qt::LeftButton, {}, at); };
                QTest::mousePress(win, Qt::LeftButton, {}, at);
                boxes.while_shown = nullptr;
            } else {
                QTest::mouseClick(win, Qt::LeftButton, {}, at);
            }
            Wait_For([] { return false; }, 30);
            EXPECT_EQ(boxes.texts, QStringList{c.message});
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
            if (check) {
                EXPECT_EQ(check->isChecked(), before);
                EXPECT_FALSE(check->isDown());
            }
            EXPECT_EQ(dlg->List_PROFINET_Device[0]->NameOfStation, QStringLiteral("acme-block"));
            // Corrected: the next click acts.
            dlg->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
            edit->setFocus();
            Retype(edit, QStringLiteral("acme-block"));
            QTest::mouseClick(win, Qt::LeftButton, {}, at);
            Wait_For([] { return false; }, 30);
            EXPECT_EQ(boxes.texts, QStringList{c.message});
            if (check) {
                EXPECT_NE(check->isChecked(), before);
                EXPECT_FALSE(check->isDown());
            } else {
                EXPECT_NE(QApplication::activePopupWidget(), nullptr);
                if (QWidget* list = QApplication::activePopupWidget()) list->close();
            }
        }
    }
    Set_Message_Service(&rec.messages);
}

// After any change of a slot's module (a pick from the shown list by the keyboard, or the wheel over
// the open box whose list was closed), the parameter grid shows the subslot the selected row designates then.
TEST_F(NetworkDialog, AModuleChangeShowsTheParametersOfTheRowsSubslot)
{
    ASSERT_TRUE(dlg->Prepare_Show());
    Add_Block();
    TFPROFINET_Modules_Def m;
    m.Device = dlg->List_PROFINET_Device[0].get();
    m.Prepare_Temp_Data();
    m.show();
    m.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
    Table_Grid* g = m.ASG_SlotModule;
    Table_Grid* p = m.ASG_ModProp;
    QWindow* win = m.windowHandle();
    auto key = [win](Qt::Key k) { QTest::keyClick(win, k); };
    // Slot 2, empty: row 6; its choices are "", "Digital In (DI-8)", "Analog (AI-2)".
    ASSERT_EQ(g->Cell(6, 0), QStringLiteral("2"));
    const QPoint module_cell = g->visualRect(g->model()->index(5, 2)).center();
    enum class How { Keys, Wheel };
    struct Step { How how; int down; const char* module; int param_rows; };
    const Step steps[] = {{How::Keys, 1, "Digital In (DI-8)", 4}, {How::Keys, 1, "Analog (AI-2)", 2},
                          {How::Wheel, -1, "Digital In (DI-8)", 4}, {How::Keys, -1, "", 2},
                          {How::Wheel, 1, "Digital In (DI-8)", 4}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.module);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Win_Click(g->viewport(), module_cell);
        ASSERT_NE(QApplication::activePopupWidget(), nullptr);
        if (s.how == How::Keys) {
            key(s.down > 0 ? Qt::Key_Down : Qt::Key_Up);
            key(Qt::Key_Return);
        } else {
            // F4 closes the list and leaves its box open.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
            ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
            auto* box = g->viewport()->findChild<QComboBox*>();
            ASSERT_NE(box, nullptr);
            const QPoint at = win->mapFromGlobal(box->mapToGlobal(box->rect().center()));
            QWheelEvent wheel(at, box->mapToGlobal(box->rect().center()), QPoint(), QPoint(0, -120 * s.down),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(win, &wheel);
            g->Commit_Editor();
        }
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(g->Cell(6, 2), QLatin1String(s.module));
        EXPECT_EQ(g->Row(), 6);
        ASSERT_EQ(p->Row_Count(), s.param_rows);
        if (s.param_rows == 2) {
            EXPECT_TRUE(p->Row_Cells(1).join(QString()).isEmpty());
            EXPECT_TRUE(p->Is_Read_Only(1, 1));
            continue;
        }
        EXPECT_EQ(p->Cell(1, 0), QStringLiteral("Settings"));
        EXPECT_EQ(p->Cell(3, 0), QStringLiteral("Delay"));
        // A value typed there is the shown subslot's.
        p->setFocus();
        p->Set_Current(3, 1);
        for (char ch : std::string("25")) QTest::keyClick(win, ch);
        key(Qt::Key_Return);
        const TPROFINET_Slot& slot = m.SlotList[2];
        ASSERT_EQ(slot.SubSlotList.size(), 2u);
        ASSERT_FALSE(slot.SubSlotList[0].ParametersList.empty());
        EXPECT_EQ(slot.SubSlotList[0].ParametersList[0].Parameters_List[1].Value, QStringLiteral("25"));
    }
    m.hide();
}

TEST_F(NetworkDialog, EscapeClosesNeitherDialogCancelDoes)
{
    ASSERT_TRUE(dlg->Prepare_Show());
    Add_Block();
    dlg->show();
    dlg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    auto* cancel = dlg->findChild<QPushButton*>(QStringLiteral("Btn_Cancel"));
    for (QWidget* w : std::initializer_list<QWidget*>{dlg->E_Dev_DevProp_NameStation, dlg->findChild<QPushButton*>(QStringLiteral("Btn_OK"))}) {
        w->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), w);
        QTest::keyClick(w, Qt::Key_Escape);
        EXPECT_TRUE(dlg->isVisible()) << w->objectName().toStdString();
    }
    EXPECT_EQ(dlg->List_PROFINET_Device.size(), 1u);

    bool stayed = false;
    script.push_back([&](QDialog* w) {
        auto* m = static_cast<TFPROFINET_Modules_Def*>(w);
        m->FormShow();
        m->show();
        m->activateWindow();
        if (!QTest::qWaitForWindowActive(m)) return int(QDialog::Rejected);
        auto* ok = m->findChild<QPushButton*>(QStringLiteral("Btn_OK"));
        ok->setFocus();
        QTest::keyClick(ok, Qt::Key_Escape);
        stayed = m->isVisible();
        m->hide();
        return int(QDialog::Rejected);
    });
    dlg->Modules_Definition();
    EXPECT_TRUE(stayed);

    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), int(QDialog::Rejected));
}

TEST_F(NetworkDialog, OkSavesAndTheNextShowReadsTheSameNetwork)
{
    ASSERT_TRUE(dlg->Prepare_Show());
    Add_Block();
    Choose(QStringLiteral("Block Lite (GSDML-1.xml)"));
    dlg->Add_Device();
    ASSERT_EQ(dlg->List_PROFINET_Device.size(), 2u);
    dlg->E_Dev_DevProp_NameStation->setText(QStringLiteral("lite-1"));
    dlg->E_Dev_DevProp_Exit(dlg->E_Dev_DevProp_NameStation);

    // A write that fails is reported and the edits stay.
    const QString path = State().PROFINET_Master_Network_Path;
    // A directory at the file's own path makes the write fail whatever rights the user has. It
    // stays empty, so rmdir can clear the way for the second try.
    QDir().mkpath(path);
    dlg->Btn_OKClick();
    ASSERT_EQ(rec.messages.shown.size(), 1u);
    EXPECT_TRUE(rec.messages.shown[0].text.startsWith(QStringLiteral("Error!! The PROFINET Network file could not be written")));
    EXPECT_EQ(dlg->List_PROFINET_Device.size(), 2u);
    EXPECT_NE(dlg->result(), int(QDialog::Accepted));
    EXPECT_EQ(Txt(2041), QStringLiteral(" "));  // a message of its own, not a slot of the text table
    QDir().rmdir(path);

    // A successful save empties the list, so the devices found after the next Prepare_Show must
    // come from the file.
    dlg->Btn_OKClick();
    EXPECT_EQ(dlg->result(), int(QDialog::Accepted));
    EXPECT_TRUE(dlg->List_PROFINET_Device.empty());
    ASSERT_TRUE(dlg->Prepare_Show());
    ASSERT_EQ(dlg->List_PROFINET_Device.size(), 2u);
    EXPECT_EQ(dlg->List_PROFINET_Device[1]->NameOfStation, QStringLiteral("lite-1"));
    EXPECT_EQ(dlg->List_PROFINET_Device[1]->DeviceName, QStringLiteral("Block Lite"));
    // After loading, the first device is the chosen one, not the one edited last.
    EXPECT_EQ(dlg->E_Dev_DevProp_NameStation->text(), QStringLiteral("acme-block"));

    // Stored indexes outside the lists select nothing and are kept as they are.
    QByteArray text = Read_All(path);
    text.replace("UpdateTime=\"0\"", "UpdateTime=\"99\"").replace("AnswerTime=\"0\"", "AnswerTime=\"999\"");
    Write_All(path, text);
    ASSERT_TRUE(dlg->Prepare_Show());
    EXPECT_EQ(dlg->CB_Dev_CycTime_Update->currentIndex(), -1);
    EXPECT_EQ(dlg->CB_Dev_CycTime_Answer->currentIndex(), -1);
    EXPECT_TRUE(dlg->L_Dev_CycTime_Answer_Real->text().isEmpty());
    EXPECT_EQ(dlg->List_PROFINET_Device[0]->UpdateTime, 99);
    double t = 0;
    // Answer index 0 is factor 3, so the time is 32 x 2 x 0.03125 x 3 = 6 ms. Update index 99
    // matches no entry, so the result can't come from the list.
    EXPECT_TRUE(dlg->List_PROFINET_Device[0]->CheckAnswerTime(0, t));
    EXPECT_DOUBLE_EQ(t, 32 * 2 * 0.03125 * 3);  // the stored send clock and reduction ratio

    // A file that is not a network file keeps the dialog closed and names the file.
    Write_All(path, "<PROFINET_Master_Network/>");
    rec.messages.shown.clear();
    EXPECT_FALSE(dlg->Prepare_Show());
    ASSERT_EQ(rec.messages.shown.size(), 1u);
    EXPECT_TRUE(rec.messages.shown[0].text.contains(QStringLiteral("PROFINET_Master_Network.xml")));
    EXPECT_EQ(Read_All(path), QByteArray("<PROFINET_Master_Network/>"));
}

TEST_F(NetworkDialog, ModulesDialogOkAndCancel)
{
    ASSERT_TRUE(dlg->Prepare_Show());
    Add_Block();
    TPROFINET_Device& d = *dlg->List_PROFINET_Device[0];
    // The pointer is used after the dialog has closed, even after its second run, so the dialog
    // object must outlive each run.
    TFPROFINET_Modules_Def* seen = nullptr;

    // Cancel after edits leaves the device as it was.
    script.push_back([&](QDialog* w) {
        seen = static_cast<TFPROFINET_Modules_Def*>(w);
        seen->FormShow();
        // Empty text in the module column takes the module out of slot 1, but only in the working
        // copy. Cancel drops that copy, so the device must still have its module.
        seen->ASG_SlotModuleComboChange(5, 2, QString());
        return int(QDialog::Rejected);
    });
    dlg->Modules_Definition();
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->windowTitle(), QStringLiteral("PROFINET Modules/Submodules Definition"));
    ASSERT_TRUE(d.SlotList[1].Selected_Module);

    script.push_back([&](QDialog* w) {
        auto* m = static_cast<TFPROFINET_Modules_Def*>(w);
        m->FormShow();
        Table_Grid* g = m->ASG_SlotModule;
        EXPECT_EQ(g->Row(), -1);  // the row chosen at the last show is not kept
        EXPECT_EQ(m->ASG_ModProp->Row_Count(), 2);
        // Head slot: three fixed subslots, read-only module and submodules.
        EXPECT_EQ(g->Cell(1, 0), QStringLiteral("0"));
        EXPECT_EQ(g->Cell(1, 1), QStringLiteral("1 - Head"));
        EXPECT_EQ(g->Cell(1, 2), QStringLiteral("Block DAP (BL-100)"));
        EXPECT_TRUE(g->Is_Read_Only(1, 2));
        EXPECT_TRUE(g->Is_Read_Only(1, 4));
        EXPECT_EQ(g->Cell(3, 1), QStringLiteral("32769 - X1 P1"));
        // Slot 1 with Digital In: rows 4 and 5; slot 2 empty: row 6; slot 3: a module without subslots, no row.
        EXPECT_EQ(g->Cell(4, 2), QStringLiteral("Digital In (DI-8)"));
        EXPECT_EQ(g->Cell(4, 4), QStringLiteral("DI8"));
        EXPECT_EQ(g->Cell(4, 12), QStringLiteral("1"));
        EXPECT_FALSE(g->Is_Read_Only(4, 2));
        EXPECT_EQ(g->Cell(5, 1), QStringLiteral("2 - Diagnosis"));
        EXPECT_TRUE(g->Is_Read_Only(5, 6));
        // Without the number column, positions 1 to 3 are grid columns 2 to 4.
        EXPECT_EQ(g->Row_Cells(6).mid(1, 3), QStringList({"", "", ""}));
        EXPECT_EQ(g->Cell(6, 0), QStringLiteral("2"));
        // One header row, three rows for the head slot, two for slot 1 and one for slot 2 make
        // seven.
        EXPECT_EQ(g->Row_Count(), 7);

        // The parameter grid of row 4: the group row, then the parameters.
        g->Set_Current(4, 1);
        m->ASG_SlotModuleClickCell(4, 1);
        Table_Grid* p = m->ASG_ModProp;
        EXPECT_EQ(p->Row_Count(), 4);
        EXPECT_EQ(p->Cell(1, 0), QStringLiteral("Settings"));
        EXPECT_EQ(p->Colour_At(1, 0), QColor(255, 255, 0));
        EXPECT_EQ(p->Cell(2, 0), QStringLiteral("Filter"));
        EXPECT_EQ(p->Cell(2, 1), QStringLiteral("Off"));
        EXPECT_EQ(p->Cell(2, 3), QStringLiteral("1"));
        QStringList items;
        Cell_Editor e = Cell_Editor::Text;
        m->ASG_ModPropGetEditorType(2, 1, e, items);
        EXPECT_EQ(e, Cell_Editor::Combo_List);
        EXPECT_EQ(items, (QStringList{"Off", "Slow", "Fast"}));
        m->ASG_ModPropComboChange(2, 1, QStringLiteral("Fast"));
        // Set_Cell changes only what the grid shows; the handler that follows carries the text
        // into the working copy.
        p->Set_Cell(3, 1, QStringLiteral("25"));
        m->ASG_ModPropEditCellDone(3, 1);
        p->Set_Cell(3, 4, QStringLiteral("Delay"));
        m->ASG_ModPropEditCellDone(3, 4);
        g->Set_Cell(4, 14, QStringLiteral("Door"));
        m->ASG_SlotModuleEditCellDone(4, 14);
        // The text is not a number, so the start address must stay 0 after OK.
        g->Set_Cell(4, 6, QStringLiteral("x"));
        m->ASG_SlotModuleEditCellDone(4, 6);
        m->ASG_SlotModuleCheckBoxChange(5, 10, true);  // a subslot without submodule keeps the flag

        // Slot 2 takes Analog; its row becomes the module's one subslot.
        m->ASG_SlotModuleGetEditorType(6, 2, e, items);
        EXPECT_EQ(items, (QStringList{"", "Digital In (DI-8)", "Analog (AI-2)"}));
        m->ASG_SlotModuleComboChange(6, 2, QStringLiteral("Analog (AI-2)"));
        EXPECT_EQ(g->Cell(6, 4), QStringLiteral("AI2"));
        EXPECT_EQ(g->Cell(6, 12), QStringLiteral("4"));
        return int(QDialog::Accepted);
    });
    dlg->Modules_Definition();
    const TPROFINET_Subslot& in = d.SlotList[1].SubSlotList[0];
    EXPECT_EQ(in.Mnemonic, QStringLiteral("Door"));
    EXPECT_EQ(in.StartAddIn, 0);
    // The grid shows the choice as text, but the device stores its value: Fast is kept as 2.
    EXPECT_EQ(in.ParametersList[0].Parameters_List[0].Value, QStringLiteral("2"));
    EXPECT_EQ(in.ParametersList[0].Parameters_List[1].Value, QStringLiteral("25"));
    EXPECT_EQ(in.ParametersList[0].Parameters_List[1].Mnemonic, QStringLiteral("Delay"));
    EXPECT_TRUE(d.SlotList[1].SubSlotList[1].Status);
    ASSERT_TRUE(d.SlotList[2].Selected_Module);
    // The chosen module must be the device's own entry. The dialog worked on a copy with entries
    // of its own, and a pointer into that copy would dangle once the copy is replaced, so OK has
    // to map each choice back to the device's lists.
    EXPECT_EQ(d.SlotList[2].Selected_Module, d.ModulesList[1].get());
    // The working copy is discarded at the next preparation; the device keeps only its own entries.
    seen->Prepare_Temp_Data();
    EXPECT_EQ(d.SlotList[1].SubSlotList[0].Selected_SubModule, d.SubmoduleList[0].get());
}

} // namespace
} // namespace tess::test
