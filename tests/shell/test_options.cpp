/*
 * Drives the options dialog, the about box and the main window as a user would and checks what
 * they show and store. Choices travel from language files and shared State into a dialog when it
 * is shown, and back into State when OK is clicked. Cancel leaves the stored options alone, but
 * texts already loaded by a language switch stay loaded. Message boxes, opened addresses and web
 * requests are caught by recorders and a loopback server, so answers have to be queued before the
 * click that needs them. State and the text table outlive a single test, which is why they are
 * reset around each one.
 */
#include "common/LangTexts.h"
#include "common/Models.h"
#include "common/SharedState.h"
#include "tests/support/Recorders.h"
#include "platform/Modal.h"
#include "shell/About.h"
#include "shell/AllTexts.h"
#include "shell/Forms.h"
#include "shell/MainWindow.h"
#include "shell/OptionsTexts.h"
#include "shell/SoftOptions.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace tess;
using tess::test::Loopback_Http_Server;
using tess::test::Scoped_Web_Server;
using tess::test::Write_All;

namespace {

// Gives each test its own temporary language directory, a State reset for model 9 and the default
// texts. Dialogs are built inside the test bodies, so a test can still add files or change State
// before the dialog reads them.
class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without a
        // usable directory.
        ASSERT_TRUE(dir_.isValid());
        Reset_State(9);
        // Set after Reset_State, so the reset cannot replace the directory or the code below.
        State().Language_Dir = dir_.path();
        State().Software_Code = QStringLiteral("PKQ4K09");
        Register_Options_Texts();
        Lang_Texts().Load_Default_Texts();
    }
    // A test may have loaded another language into the shared text table, and the next test
    // compares against the default English texts.
    void TearDown() override { Lang_Texts().Load_Default_Texts(); }

    QString Path(const QString& name) const { return QDir(dir_.path()).filePath(name); }
    // The one-line default content is enough for tests that only look at the listing. ASSERT needs
    // a void function and leaves only this helper, not the calling test.
    void Add_Language(const QString& name, const QByteArray& content = "STR 1 = x\r\n")
    {
        ASSERT_TRUE(Write_All(Path(name + ".lng"), content));
    }
    // Writes a flag of the same 48 by 48 size as the picture labels, in a single colour, so that
    // one sampled pixel tells which file was used.
    void Add_Bmp(const QString& name, QColor colour)
    {
        QImage img(48, 48, QImage::Format_RGB32);
        img.fill(colour);
        ASSERT_TRUE(img.save(Path(name + ".bmp"), "BMP"));
    }

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. A missing
    // child is thus reported by name before the caller gets the null pointer.
    template <class W> static W* Child(QWidget& w, const char* name)
    {
        W* c = w.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    static QString Text(QWidget& w, const char* name) { return Child<QLabel>(w, name)->text(); }
    // Reads the widget's own hidden flag, not isVisible, which would also depend on its parents.
    // Children count as hidden until the dialog is first shown, so call show() before relying on
    // this.
    static bool Shown(QWidget& w, const char* name) { return !Child<QWidget>(w, name)->isHidden(); }
    // Labels have no click(), so a left press and release are sent near the top left corner.
    // sendEvent delivers them directly, so the handler has finished when this returns. The release
    // carries NoButton as its button state because the left button is already up by then.
    static void Click(QWidget* target)
    {
        const QPointF p(2, 2);
        QMouseEvent press(QEvent::MouseButtonPress, p, target->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, p, target->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
    }

    QTemporaryDir dir_;
    // Message boxes take their replies from here, and opened addresses are listed here instead of
    // reaching a browser.
    Scoped_Recorders rec_;
};

// Collects the texts of the visible language labels in slot order. Six slots make up a page, so a
// full page gives six names and unused slots give none.
QStringList Shown_Entries(QWidget& dlg)
{
    QStringList names;
    for (int k = 1; k <= 6; ++k) {
        auto* l = dlg.findChild<QLabel*>(QStringLiteral("L_L%1").arg(k));
        if (!l->isHidden()) names << l->text();
    }
    return names;
}

} // namespace

TEST_F(OptionsTest, LayoutNamesAndTexts)
{
    TFSoftOptions dlg;
    EXPECT_EQ(dlg.objectName(), QString("FSoftOptions"));
    EXPECT_EQ(dlg.size(), QSize(509, 373));
    EXPECT_EQ(dlg.windowTitle(), QString("Software Options"));
    // The code comes from State, where SetUp put it, and not from the dialog's own texts.
    EXPECT_EQ(Text(dlg, "L_SW_Code"), QString("PKQ4K09"));
    EXPECT_EQ(Text(dlg, "L_SW_Desc"), QString("Software Options"));
    auto* pc = Child<QTabWidget>(dlg, "PC_Options");
    // Fatal on purpose, since the lines below dereference the pages at index 0 to 2.
    ASSERT_EQ(pc->count(), 3);
    EXPECT_EQ(pc->widget(0)->objectName(), QString("TS_Language"));
    EXPECT_EQ(pc->widget(1)->objectName(), QString("TS_Con_Options"));
    EXPECT_EQ(pc->widget(2)->objectName(), QString("TS_Soft_Settings"));
    EXPECT_EQ(pc->tabText(0), QString("Language"));
    EXPECT_EQ(pc->tabText(1), QString("Connection Options"));
    EXPECT_EQ(pc->tabText(2), QString("Software Settings"));
    EXPECT_TRUE(pc->isTabVisible(1));
    // The dialog has not been shown yet, so this is its initial text. Once shown with an empty
    // directory it reads "Page 1 / 0", as LanguagePages expects.
    EXPECT_EQ(Text(dlg, "L_Page_Lang"), QString("Page 1 / 1"));
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(Child<QLabel>(dlg, qPrintable(QStringLiteral("I_L%1").arg(k)))->size(), QSize(48, 48));
        // The result is dropped because the lookup itself fails the test if the label is missing.
        Child<QLabel>(dlg, qPrintable(QStringLiteral("L_L%1").arg(k)));
    }
    const std::pair<const char*, const char*> buttons[] = {
        {"Btn_Prev", "Previous"}, {"Btn_Next", "Next"}, {"Btn_Check_Update", "Check Available Update"},
        {"Btn_OK", "OK"}, {"Btn_Cancel", "Cancel"},
        {"CB_En_Con", "Enable Internet Connection"}, {"CB_Update", "Check Software Update at Start of Program"},
        {"CB_Soft_Set_Jump_Table", "Jump into next field in the tables by pressing the Enter Key"},
        {"CB_DoubleClick_Auto_Size", "Enable Auto Size of Table Columns by Double Click"},
    };
    // QAbstractButton is the common base of push buttons and check boxes, so one table covers
    // both.
    for (const auto& [name, text] : buttons) EXPECT_EQ(Child<QAbstractButton>(dlg, name)->text(), QString(text)) << name;
    Child<QLabel>(dlg, "LL_Check_Update");
}

TEST_F(OptionsTest, LanguagePages)
{
    struct Page { const char* line; bool prev; bool next; int entries; };
    struct Case { int files; std::vector<Page> pages; };
    // The page total is the file count divided by six, rounded up: 7 files give 2 pages with 1
    // entry on the last, 13 give 3. No files give a total of 0 while the page number stays 1, and
    // Next is then shown although there is nowhere to go.
    const Case cases[] = {
        {0, {{"Page 1 / 0", false, true, 0}}},
        {6, {{"Page 1 / 1", false, false, 6}}},
        {7, {{"Page 1 / 2", false, true, 6}, {"Page 2 / 2", true, false, 1}}},
        {13, {{"Page 1 / 3", false, true, 6}, {"Page 2 / 3", true, true, 6}, {"Page 3 / 3", true, false, 1}}},
    };
    for (const auto& c : cases) {
        // The cases share one directory, so the files of the previous case have to go first.
        for (const QString& f : QDir(dir_.path()).entryList(QDir::Files)) QFile::remove(Path(f));
        QStringList names;
        for (int i = 0; i < c.files; ++i) {
            // Padding to two digits keeps the sorted listing in creation order; without it Lang10
            // would come before Lang2.
            names << QStringLiteral("Lang%1").arg(i, 2, 10, QLatin1Char('0'));
            Add_Language(names.back());
        }
        TFSoftOptions dlg;
        dlg.show();
        SCOPED_TRACE(c.files);
        auto* next = Child<QPushButton>(dlg, "Btn_Next");
        auto* prev = Child<QPushButton>(dlg, "Btn_Prev");
        // Forward through every page, then back to page 1.
        for (size_t p = 0; p < c.pages.size(); ++p) {
            const Page& page = c.pages[p];
            EXPECT_EQ(Text(dlg, "L_Page_Lang"), QString(page.line));
            EXPECT_EQ(!prev->isHidden(), page.prev) << page.line;
            EXPECT_EQ(!next->isHidden(), page.next) << page.line;
            // Page index p starts at name p * 6. With 13 files the third page starts at 12 and
            // holds only Lang12.
            EXPECT_EQ(Shown_Entries(dlg), names.mid(qsizetype(p) * 6, page.entries)) << page.line;
            // The last page hides Next, except in the case without files, where it is clicked and
            // the page must stay 1.
            if (!next->isHidden()) next->click();
        }
        EXPECT_EQ(dlg.Show_Page(), int(std::max<size_t>(c.pages.size(), 1)));  // Next on the last page does nothing
        while (!prev->isHidden()) prev->click();
        EXPECT_EQ(Text(dlg, "L_Page_Lang"), QString(c.pages[0].line));
        EXPECT_EQ(Shown_Entries(dlg), names.mid(0, c.pages[0].entries));
        dlg.close();
    }
}

TEST_F(OptionsTest, OnlyWritableLanguageFilesAreListedSortedIgnoringCase)
{
    Add_Language("b");
    Add_Language("A");
    Add_Language("c");
    Add_Language("Locked");
    ASSERT_TRUE(QFile::setPermissions(Path("Locked.lng"), QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    // A directory with the right ending, a file with another ending and one where .lng is not the
    // last part must all be left out.
    ASSERT_TRUE(QDir(dir_.path()).mkdir("Folder.lng"));
    ASSERT_TRUE(Write_All(Path("notes.txt"), "x"));
    ASSERT_TRUE(Write_All(Path("Other.lng.bak"), "x"));
#ifndef Q_OS_WIN
    ASSERT_TRUE(Write_All(Path("Upper.LNG"), "x"));  // the loader could not open it by its name
#endif
    EXPECT_EQ(List_Language_Files(dir_.path()), (QStringList{"A.lng", "b.lng", "c.lng"}));

    TFSoftOptions dlg;
    dlg.show();
    EXPECT_EQ(Shown_Entries(dlg), (QStringList{"A", "b", "c"}));
    // Write permission is given back so that the temporary directory can be removed where a
    // read-only file resists deletion.
    QFile::setPermissions(Path("Locked.lng"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// An entry shows its own picture if that can be read, else DefaultFlag.bmp, else no picture at
// all. The names sort as Own, Plain, Zbroken, which fixes them to slots 1, 2 and 3.
TEST_F(OptionsTest, FlagPictureFallbacks)
{
    Add_Language("Own");
    Add_Language("Plain");
    Add_Language("Zbroken");
    Add_Bmp("Own", Qt::red);
    ASSERT_TRUE(Write_All(Path("Zbroken.bmp"), "not a picture"));
    auto colour = [](QWidget& dlg, int k) {
        auto* pic = dlg.findChild<QLabel*>(QStringLiteral("I_L%1").arg(k));
        // A hidden picture gives an invalid colour, so isValid() being false below means that no
        // flag is shown.
        if (pic->isHidden()) return QColor();
        return pic->pixmap().toImage().pixelColor(10, 10);
    };
    {
        Add_Bmp("DefaultFlag", Qt::blue);
        TFSoftOptions dlg;
        dlg.show();
        EXPECT_EQ(colour(dlg, 1), QColor(Qt::red));
        EXPECT_EQ(colour(dlg, 2), QColor(Qt::blue));
        EXPECT_EQ(colour(dlg, 3), QColor(Qt::blue));  // unreadable own picture: the default one
    }
    // The first dialog is already destroyed here, and the new one has to manage without a default
    // picture.
    ASSERT_TRUE(QFile::remove(Path("DefaultFlag.bmp")));
    TFSoftOptions dlg;
    dlg.show();
    EXPECT_EQ(colour(dlg, 1), QColor(Qt::red));
    EXPECT_FALSE(colour(dlg, 2).isValid());
    // Only the picture goes away; the entry keeps its name and stays visible.
    EXPECT_TRUE(Shown(dlg, "L_L2"));
    EXPECT_EQ(Text(dlg, "L_L2"), QString("Plain"));
    EXPECT_FALSE(colour(dlg, 3).isValid());
}

TEST_F(OptionsTest, LanguageSwitchAnsweredNoOrYes)
{
    // Six files fill the first page and push German to slot 1 of page 2. The clicks on slot 1
    // therefore also check that the slot is counted from the page shown: entry 7, not A1.
    for (int i = 1; i <= 6; ++i) Add_Language(QStringLiteral("A%1").arg(i));
    // UTF-8 with a byte-order mark; the pilcrows keep the trailing blank.
    Add_Language("German", "\xEF\xBB\xBFSTR 300 = Software-Optionen\r\nSTR 304 = \xC2\xB6Gew\xC3\xA4hlte Sprache : \xC2\xB6\r\n"
                           "STR 305 = \xC2\xB6Seite \xC2\xB6\r\n");
    State().Language_Name = QStringLiteral("English");
    int retexts = 0;
    TFSoftOptions dlg;
    // Plays the part of the dialog's owner by counting the signal and having the dialog fetch its
    // texts again.
    QObject::connect(&dlg, &TFSoftOptions::Language_Changed, [&] { ++retexts; dlg.Set_Lang(); });
    dlg.show();
    EXPECT_EQ(Text(dlg, "L_Sel_Lang"), QString("Selected Language : English"));
    Child<QPushButton>(dlg, "Btn_Next")->click();

    // The box is answered during the click, so the reply must be in place before it.
    rec_.messages.answers = {MsgResult::No};
    Click(Child<QLabel>(dlg, "L_L1"));
    ASSERT_EQ(rec_.messages.shown.size(), 1u);
    EXPECT_EQ(rec_.messages.shown[0].text, QString("Do you want to change the Language from English to German?"));
    EXPECT_EQ(rec_.messages.shown[0].icon, MsgIcon::Confirmation);
    EXPECT_EQ(rec_.messages.shown[0].buttons, MsgButtons::YesNo);
    // After No there is no signal, the texts stay English and the language in use is unchanged.
    EXPECT_EQ(retexts, 0);
    EXPECT_EQ(Txt(300), QString("Software Options"));
    EXPECT_EQ(dlg.Language_In_Use(), QString("English"));

    rec_.messages.answers = {MsgResult::Yes};
    // The flag picture starts the same switch as the name label beside it.
    Click(Child<QLabel>(dlg, "I_L1"));
    EXPECT_EQ(retexts, 1);
    EXPECT_EQ(Txt(300), QString("Software-Optionen"));
    EXPECT_EQ(dlg.windowTitle(), QString("Software-Optionen"));
    EXPECT_EQ(Text(dlg, "L_Sel_Lang"), QString::fromUtf8("Gew\xC3\xA4hlte Sprache : German"));
    EXPECT_EQ(Text(dlg, "L_Page_Lang"), QString("Seite 2 / 2"));  // the page shown, not page 1 of 1
    // Yes loads the new texts at once, but the stored name waits for OK.
    EXPECT_EQ(State().Language_Name, QString("English"));

    // Cancel: the texts stay, the remembered language does not change.
    Child<QPushButton>(dlg, "Btn_Cancel")->click();
    EXPECT_EQ(State().Language_Name, QString("English"));
    EXPECT_EQ(Txt(300), QString("Software-Optionen"));
    dlg.show();
    // Showing the dialog again takes the language in use from State, so the German caption now
    // stands before the name English.
    EXPECT_EQ(dlg.Language_In_Use(), QString("English"));
    EXPECT_EQ(Text(dlg, "L_Sel_Lang"), QString::fromUtf8("Gew\xC3\xA4hlte Sprache : English"));

    // Yes and OK: remembered.
    Child<QPushButton>(dlg, "Btn_Next")->click();
    rec_.messages.answers = {MsgResult::Yes};
    Click(Child<QLabel>(dlg, "L_L1"));
    Child<QPushButton>(dlg, "Btn_OK")->click();
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    EXPECT_EQ(State().Language_Name, QString("German"));
}

TEST_F(OptionsTest, CheckBoxesEnablingAndOk)
{
    struct Case { bool internet, update; bool update_enabled, button_enabled; };
    // The update box is enabled only while Internet is on, and the check button only while both
    // are ticked. With Internet off and the update on, the box stays ticked but disabled.
    const Case cases[] = {
        {false, false, false, false}, {false, true, false, false}, {true, false, true, false}, {true, true, true, true}};
    for (const auto& c : cases) {
        State().Internet_Enabled = c.internet;
        State().Update_Check_Enabled = c.update;
        TFSoftOptions dlg;
        dlg.show();
        EXPECT_EQ(Child<QCheckBox>(dlg, "CB_En_Con")->isChecked(), c.internet);
        EXPECT_EQ(Child<QCheckBox>(dlg, "CB_Update")->isChecked(), c.update);
        EXPECT_EQ(Child<QWidget>(dlg, "CB_Update")->isEnabled(), c.update_enabled) << c.internet << c.update;
        EXPECT_EQ(Child<QWidget>(dlg, "Btn_Check_Update")->isEnabled(), c.button_enabled) << c.internet << c.update;
        dlg.close();
    }

    // Unchecking Internet disables the update box, whose check is still stored as shown.
    State().Internet_Enabled = true;
    State().Update_Check_Enabled = true;
    State().Language_Name = QStringLiteral("English");
    TFSoftOptions dlg;
    dlg.show();
    // The box starts ticked from State, so one click clears it.
    Child<QCheckBox>(dlg, "CB_En_Con")->click();
    EXPECT_FALSE(Child<QWidget>(dlg, "CB_Update")->isEnabled());
    EXPECT_FALSE(Child<QWidget>(dlg, "Btn_Check_Update")->isEnabled());
    Child<QCheckBox>(dlg, "CB_Soft_Set_Jump_Table")->click();
    Child<QCheckBox>(dlg, "CB_DoubleClick_Auto_Size")->click();
    EXPECT_FALSE(Child<QWidget>(dlg, "CB_Update")->isEnabled());  // independent of the software settings
    Child<QPushButton>(dlg, "Btn_OK")->click();
    EXPECT_FALSE(State().Internet_Enabled);
    EXPECT_TRUE(State().Update_Check_Enabled);
    EXPECT_TRUE(State().Jump_Tables_Enabled);
    EXPECT_TRUE(State().Auto_Size_Enabled);
    EXPECT_EQ(State().Language_Name, QString("English"));

    // Cancel leaves every option as it was.
    dlg.show();
    // Internet was stored as off, so it is switched on first: click() does nothing on a disabled
    // box, and the update box needs Internet to be enabled.
    Child<QCheckBox>(dlg, "CB_En_Con")->click();
    Child<QCheckBox>(dlg, "CB_Update")->click();
    Child<QCheckBox>(dlg, "CB_Soft_Set_Jump_Table")->click();
    Child<QPushButton>(dlg, "Btn_Cancel")->click();
    EXPECT_EQ(dlg.result(), int(QDialog::Rejected));
    EXPECT_FALSE(State().Internet_Enabled);
    EXPECT_TRUE(State().Update_Check_Enabled);
    EXPECT_TRUE(State().Jump_Tables_Enabled);
}

// Each round has its own server, address and dialog. The check is complete when click() returns,
// so the link can be read straight away.
TEST_F(OptionsTest, ManualUpdateCheck)
{
    State().Internet_Enabled = true;
    State().Update_Check_Enabled = true;
    struct Case { int model; QByteArray answer; const char* anchor; };
    // An answer of 1.001 counts as newer and 1.000 does not. The anchor depends on the model: 9
    // leads to DVQ4K09 and 103 to DVQ4M10.
    const Case cases[] = {{9, "VER. 1.001", "DVQ4K09"}, {103, "VER. 1.001", "DVQ4M10"}, {9, "VER. 1.000", nullptr}};
    for (const auto& c : cases) {
        State().Product_Model = c.model;
        Loopback_Http_Server server(Loopback_Http_Server::Reply(c.answer));
        Scoped_Web_Server web(server.Base());
        // The recorder belongs to the fixture and would otherwise still hold the address from the
        // round before.
        rec_.shell.opened_urls.clear();
        TFSoftOptions dlg;
        dlg.show();
        auto* link = Child<QLabel>(dlg, "LL_Check_Update");
        EXPECT_TRUE(link->isHidden());
        Child<QPushButton>(dlg, "Btn_Check_Update")->click();
        EXPECT_FALSE(link->isHidden());
        if (!c.anchor) {
            EXPECT_EQ(link->text(), QString("No Update Available"));
            EXPECT_EQ(link->textFormat(), Qt::PlainText);
            continue;
        }
        const QString target = server.Base() + "/Home/download/download.asp#" + c.anchor;
        EXPECT_EQ(link->text(), "<a href=\"" + target + "\">New Version Available. Click Here for more Details</a>");
        // Emitted directly, so the test need not find where the anchor is drawn inside the label.
        emit link->linkActivated(target);
        EXPECT_EQ(rec_.shell.opened_urls, QStringList{target});
        EXPECT_FALSE(link->isHidden());
        // Shown again: the link is hidden.
        dlg.close();
        dlg.show();
        EXPECT_TRUE(link->isHidden());
    }
}

TEST_F(OptionsTest, AboutShowsTheModelAndOpensTheProductPage)
{
    // Nothing has to listen at this address, since opened pages are only recorded.
    Scoped_Web_Server web(QStringLiteral("http://127.0.0.1:1"));
    State().Product_Model = 103;
    TFAbout about;
    about.show();
    EXPECT_EQ(about.objectName(), QString("FAbout"));
    EXPECT_EQ(about.windowTitle(), QString("About..."));
    EXPECT_EQ(about.size(), QSize(425, 148));
    EXPECT_EQ(Child<QLabel>(about, "I_Logo")->size(), QSize(81, 81));
    EXPECT_EQ(Text(about, "L_Title"), QString("Software Tessarel "));
    EXPECT_EQ(Text(about, "L_Code_Caption"), QString("Software Code : "));
    // SetUp stored PKQ4K09 in State, so this code must have been derived from model 103.
    EXPECT_EQ(Text(about, "L_Code"), QString("PKQ4M10"));
    EXPECT_EQ(Text(about, "L_Version"), QString("1.000"));
    EXPECT_EQ(Text(about, "L_Doc_Code"), QString("DCQ4M10"));
    EXPECT_EQ(Text(about, "L_Desc"), Description_Of(103));
    Click(Child<QLabel>(about, "L_Web"));
    Click(Child<QLabel>(about, "I_Logo"));
    const QString page = QStringLiteral("http://127.0.0.1:1/HOME/default.asp?frompg=PKQ4M10");
    EXPECT_EQ(rec_.shell.opened_urls, (QStringList{page, page}));

    // The box is already open, so this also shows that the model is read at the click and not when
    // the box is built.
    State().Product_Model = 50;  // outside the model table: nothing opens
    rec_.shell.opened_urls.clear();
    Click(Child<QLabel>(about, "L_Web"));
    EXPECT_TRUE(rec_.shell.opened_urls.isEmpty());
    Child<QPushButton>(about, "Btn_OK")->click();
    EXPECT_EQ(about.result(), int(QDialog::Accepted));
}

// Through the main window: the switch re-texts every window at once, OK writes the settings file
// and switches the update timer.
TEST(OptionsInMainWindow, SwitchRetextsAtOnceAndOkIsRemembered)
{
    // There is no fixture here, so the test lays out a program folder with a LANGUAGE directory
    // and does its own setup and cleanup.
    QTemporaryDir program;
    ASSERT_TRUE(program.isValid());
    ASSERT_TRUE(Write_All(QDir(program.path()).filePath("LANGUAGE/German.lng"),
                          "\xEF\xBB\xBFSTR 0 = Anfang\r\nSTR 300 = Software-Optionen\r\nSTR 305 = \xC2\xB6Seite \xC2\xB6\r\n"));
    Reset_State(9);
    Register_All_Texts();
    Scoped_Recorders rec;
    // Queued before any window exists; it answers the question that LangClick raises further down.
    rec.messages.answers = {MsgResult::Yes};
    Create_Forms(program.path());
    TFTessareleFirmWare* main = FTessareleFirmWare();
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(main->Timer_Update()->isActive());

    QString title_after_switch, begin_after_switch, page_after_switch;
    bool timer_after_ok = false;
    // Takes the place of the modal loop: the callback acts as the user and its return value is the
    // dialog's result. It must be installed before the button is pressed. What it sees is kept in
    // locals and compared after the dialog has returned.
    Scoped_Modal_Runner runner([&](QDialog* d) {
        d->show();
        auto* dlg = static_cast<TFSoftOptions*>(d);
        EXPECT_EQ(dlg->SL_Languages(), QStringList{"German.lng"});
        // German is the only file, hence slot 1. The main window's label is read while the dialog
        // is still open, which proves that the switch did not wait for OK.
        dlg->LangClick(1);
        title_after_switch = dlg->windowTitle();
        begin_after_switch = main->findChild<QLabel*>("L_Begin")->text();
        page_after_switch = dlg->findChild<QLabel*>("L_Page_Lang")->text();
        dlg->findChild<QCheckBox*>("CB_En_Con")->setChecked(true);
        dlg->findChild<QCheckBox*>("CB_Update")->setChecked(true);
        dlg->findChild<QPushButton*>("Btn_OK")->click();
        timer_after_ok = main->Timer_Update()->isActive();  // switched by the dialog's own OK
        return d->result();
    });
    // Returns only after the callback has run, so the captured values are filled in below.
    main->Btn_Click(main->findChild<QPushButton*>("Btn_Opz"));
    EXPECT_EQ(title_after_switch, QString("Software-Optionen"));
    EXPECT_EQ(begin_after_switch, QString("Anfang"));
    EXPECT_EQ(page_after_switch, QString("Seite 1 / 1"));
    EXPECT_EQ(State().Language_Name, QString("German"));
    EXPECT_TRUE(timer_after_ok);
    EXPECT_TRUE(main->Timer_Update()->isActive());
    // Read while the forms still exist, so OK must have written the file and not the closing of
    // the program.
    const QByteArray settings = tess::test::Read_All(QDir(program.path()).filePath("Tessarel.xml"));
    EXPECT_TRUE(settings.contains("<language>German</language>")) << settings.toStdString();
    EXPECT_TRUE(settings.contains("<enable_internet>1</enable_internet>")) << settings.toStdString();
    // The forms go before the temporary folder and the recorders they work with, and then the
    // shared texts are put back for later tests.
    Destroy_Forms();
    Lang_Texts().Load_Default_Texts();
}
