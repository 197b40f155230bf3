/*
 * Drives Table_Editor dialogs built from small Editor_Def tables, from construction to the written
 * file. An editor calls FormCreate in its constructor, FormShow loads the file whose path is kept
 * in the shared state, and the OK button checks the grids and rewrites the file. Message boxes go
 * to a recorder that also supplies the answers, so no test waits for a user. The language texts,
 * the paths and the row clipboard are global, so they are reset around the tests and must be set
 * before an editor that needs them is built or shown.
 */
#include "common/LangTexts.h"
#include "common/SharedState.h"
#include "platform/Modal.h"
#include "platform/Services.h"
#include "tests/support/Recorders.h"
#include "projectfiles/RuleFiles.h"
#include "protocols/frame/TableEditor.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace tess;

namespace {

// First language slot used by the test editor. The fixture fills B to B + 19 with "S0" to "S19",
// so a text on the screen tells its slot: "S14" comes from B + 14 = 2794.
constexpr int B = 2780;

// A small editor: grid A on the first tab (Enable column, key column 2), grid B on the second.
class TFTest_Editor : public Table_Editor {
public:
    // FormCreate runs here and not in the base constructor, so virtual calls made from it reach
    // this class.
    explicit TFTest_Editor(QWidget* parent = nullptr) : Table_Editor(Make_Def(), parent) { FormCreate(); }

    // The editor's own check, run by OK before anything is written. It refuses the first row whose
    // key is exactly "bad"; returning false leaves the file alone and the dialog open.
    bool Controllo_dati() override
    {
        // Counted before the loop, so a refused check counts as well. A value of 0 proves that OK
        // stopped before it came here.
        ++checks;
        // Row 0 is the header, so data rows start at 1.
        for (int r = 1; r <= Used_Rows(0); ++r) {
            if (Grid(0)->Cell(r, 2) == QLatin1String("bad")) {
                Error_Box(QStringLiteral("Error row %1").arg(r), this);
                return false;
            }
        }
        return true;
    }
    int checks = 0;

    // Returned by value, so a test can change a copy, such as the layout or the number of rows,
    // and build another editor from it.
    static Editor_Def Make_Def()
    {
        Editor_Def d;
        // The first eight slots are used in order: B for the window title, B + 1 for the
        // description, B + 2 to B + 7 for the captions of the six buttons.
        d.first_slot = B;
        // The hints of the same six buttons follow from here in the same order, up to B + 13.
        d.button_hint_slot = B + 8;
        d.client_width = 900;
        d.client_height = 337;
        d.layout = Grid_Layout::Tabs;
        d.root = "Test_Root";
        // A pointer to the member, not its value. The path is looked up when it is needed, so a
        // test can change it while the dialog exists.
        d.path = &Shared_State::HTTP_REST_Server_Path;
        d.delete_slot = B + 19;
        Editor_Grid a;
        a.name = "ACG_A";
        a.section = "Sec_A";
        a.tab_name = "TS_A";
        a.tab_slot = B + 14;
        // Data rows only; with the header Row_Count gives 6.
        a.rows = 5;
        // Columns are counted from 1, as column 0 holds the row number. The key is therefore Name,
        // and a blank key ends the table when it is written.
        a.key_col = 2;
        a.enable_col = 1;
        a.n_header_slot = B + 16;
        // Entry i describes grid column i + 1. The fallback stands in for an attribute that a row
        // of the file lacks. The hidden Extra column is not shown but is loaded and saved, so its
        // content survives an edit.
        a.columns = {
            {.header_slot = B + 17, .width = 60, .colour = QColor(0xFF, 0xD8, 0xB0), .editor = Cell_Editor::Check_Box,
             .hint_slot = B + 18, .attribute = "Enable", .mandatory = false, .fallback = "Y"},
            {.width = 200, .attribute = "Name"},
            {.width = 80, .editor = Cell_Editor::Combo_List, .items = {"R", "W"}, .attribute = "Kind"},
            {.width = 40, .editor = Cell_Editor::Check_Box, .attribute = "Flag", .mandatory = false, .fallback = "N"},
            {.width = 90, .attribute = "Extra", .mandatory = false, .hidden = true},
        };
        // Sets neither a key nor an Enable column. Its first column, Topic, then serves as the
        // key, and new rows stay completely empty.
        Editor_Grid b;
        b.name = "ACG_B";
        b.section = "Sec_B";
        b.tab_name = "TS_B";
        b.tab_slot = B + 15;
        b.rows = 3;
        b.columns = {{.width = 200, .attribute = "Topic"}, {.width = 300, .attribute = "Mnemonic"}};
        d.grids = {a, b};
        return d;
    }
};

// Gives each test a fresh state, an own folder and a ready but not yet loaded editor.
class TableEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order matters: the reset comes first, since it would otherwise undo the settings
        // below, and the editor comes last, because its constructor already puts texts and the
        // software code on the form.
        Reset_State();
        Lang_Texts().Load_Default_Texts();
        // Replaces default texts by markers, so the tests do not depend on any wording.
        for (int i = 0; i < 20; ++i) Lang_Texts().Set(B + i, QStringLiteral("S%1").arg(i));
        Lang_Texts().Set(1302, QStringLiteral("T1302"));
        Lang_Texts().Set(1300, QStringLiteral("T1300"));
        // A fatal failure in SetUp keeps the test body from running without a folder.
        ASSERT_TRUE(dir_.isValid());
        State().Software_Code = QStringLiteral("PKQ4K09");
        State().HTTP_REST_Server_Path = Path();
        dlg_ = std::make_unique<TFTest_Editor>();
    }
    void TearDown() override { Reset_State(); }

    QString Path() const { return QDir(dir_.path()).filePath("Test.xml"); }
    void Write(const char* text) { ASSERT_TRUE(test::Write_All(Path(), QByteArray(text))); }
    QByteArray File() const { return test::Read_All(Path()); }
    Table_Grid* A() const { return dlg_->Grid(0); }
    Table_Grid* G_B() const { return dlg_->Grid(1); }
    QPushButton* Button(const char* name) const { return dlg_->findChild<QPushButton*>(QString::fromLatin1(name)); }
    // Texts of the recorded boxes in the order they were shown. They add up until a test clears
    // rec_.messages.shown.
    QStringList Texts() const
    {
        QStringList t;
        for (const auto& e : rec_.messages.shown) t << e.text;
        return t;
    }

    // Shown and active, as the main window opens it.
    bool Shown()
    {
        dlg_->show();
        dlg_->activateWindow();
        // Keys need an active window with a focused widget, so callers stop when this returns
        // false after the waiting time.
        return QTest::qWaitForWindowActive(dlg_.get());
    }
    // Through the dialog's window, as the platform delivers a click (an open list gets it first).
    void Win_Click(QWidget* w, QPoint at = {})
    {
        // QPoint(0, 0) counts as null, so that corner cannot be asked for; it means the centre of
        // the widget.
        if (at.isNull()) at = w->rect().center();
        // The event goes to the window, so the point is converted from the widget's to the
        // dialog's coordinates.
        QTest::mouseClick(dlg_->windowHandle(), Qt::LeftButton, {}, w->mapTo(dlg_.get(), at));
    }
    // Rows are given as in Cell, from 1, while the model counts data rows from 0; columns are the
    // same in both. Row 1, column 3 becomes index (0, 3).
    void Click_Cell(Table_Grid* g, int row, int col) { Win_Click(g->viewport(), g->visualRect(g->model()->index(row - 1, col)).center()); }
    static bool List_Open() { return QApplication::activePopupWidget() != nullptr; }
    // Sent to whatever has the focus, be it a cell editor, the grid or a button. This is how a
    // real key press would arrive.
    static void Key(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

    // Members are destroyed in reverse order, so the dialog goes first, while the recorder and the
    // folder still exist.
    QTemporaryDir dir_;
    Scoped_Recorders rec_;
    std::unique_ptr<TFTest_Editor> dlg_;
};

// FormShow is not called here: size, texts and colours must be in place as soon as the editor has
// been constructed.
TEST_F(TableEditorTest, LayoutAndTexts)
{
    EXPECT_EQ(dlg_->size(), QSize(900, 337));
    EXPECT_EQ(dlg_->windowTitle(), "S0");
    QWidget* title = dlg_->findChild<QWidget*>("P_Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->height(), 69);
    EXPECT_EQ(title->palette().color(QPalette::Window), QColor(0xF8, 0xF7, 0xED));
    QLabel* code = dlg_->L_SW_Code();
    EXPECT_EQ(code->objectName(), "L_SW_Code");
    EXPECT_EQ(code->pos(), QPoint(16, 8));
    EXPECT_EQ(code->text(), "PKQ4K09");
    EXPECT_EQ(code->font().family(), "Verdana");
    EXPECT_EQ(code->font().pixelSize(), 32);
    EXPECT_EQ(code->palette().color(QPalette::WindowText), QColor(128, 128, 128));
    QLabel* desc = dlg_->L_SW_Desc();
    EXPECT_EQ(desc->objectName(), "L_SW_Desc");
    EXPECT_EQ(desc->pos(), QPoint(16, 42));
    EXPECT_EQ(desc->font().pixelSize(), 11);
    EXPECT_TRUE(desc->font().bold());
    EXPECT_EQ(desc->text(), "S1");
    QWidget* bar = dlg_->findChild<QWidget*>("P_Button");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->height(), 40);
    struct Case { const char* name; int left; const char* caption; const char* hint; };
    // The buttons are 110 wide with a gap of 8, so each starts 118 to the right of the one before:
    // 16, 134, 252 and so on. Captions and hints run in step, six slots apart.
    const Case buttons[] = {{"Btn_OK", 16, "S2", "S8"},      {"Btn_Cancel", 134, "S3", "S9"},
                            {"Btn_DelRow", 252, "S4", "S10"}, {"Btn_InsRow", 370, "S5", "S11"},
                            {"Btn_CopyRow", 488, "S6", "S12"}, {"Btn_PasteRow", 606, "S7", "S13"}};
    for (const Case& c : buttons) {
        QPushButton* b = Button(c.name);
        ASSERT_NE(b, nullptr) << c.name;
        EXPECT_EQ(b->parentWidget(), bar);
        EXPECT_EQ(b->geometry(), QRect(c.left, 6, 110, 28)) << c.name;
        EXPECT_EQ(b->text(), c.caption) << c.name;
        EXPECT_EQ(b->toolTip(), c.hint) << c.name;
        // In a QDialog an auto-default button can be pressed by the Enter key, which would run a
        // button while the user types in the table.
        EXPECT_FALSE(b->autoDefault()) << c.name;
    }
    QTabWidget* pages = dlg_->findChild<QTabWidget*>("PageControl1");
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->count(), 2);
    EXPECT_EQ(pages->widget(0)->objectName(), "TS_A");
    EXPECT_EQ(pages->tabText(0), "S14");
    EXPECT_EQ(pages->tabText(1), "S15");
    EXPECT_EQ(A()->objectName(), "ACG_A");
    EXPECT_EQ(A()->Cell(0, 0), "S16");
    EXPECT_EQ(A()->Cell(0, 1), "S17");
    EXPECT_EQ(A()->Row_Count(), 6);
    // Five columns and the number column make 6; Col_Count leaves out the hidden one and gives 5.
    EXPECT_EQ(A()->All_Col_Count(), 6);
    EXPECT_EQ(A()->Col_Count(), 5);
    EXPECT_EQ(A()->Column_Width(0), 40);
    EXPECT_EQ(A()->Column_Width(2), 200);
    EXPECT_EQ(A()->Colour_At(1, 1), QColor(0xFF, 0xD8, 0xB0));
    EXPECT_TRUE(A()->Is_Check_Box(1, 4));
    EXPECT_EQ(A()->Items_At(1, 3), QStringList({"R", "W"}));
    // Header hints: entry c - 1 for column c.
    EXPECT_EQ(A()->model()->headerData(1, Qt::Horizontal, Qt::ToolTipRole).toString(), "S18");
    // Column 2 has no hint slot, so the model returns no value at all and not an empty text.
    EXPECT_FALSE(A()->model()->headerData(2, Qt::Horizontal, Qt::ToolTipRole).isValid());
    // A language switch applies the texts again.
    Lang_Texts().Set(B + 17, QStringLiteral("Abilita"));
    dlg_->Set_Lang();
    EXPECT_EQ(A()->Cell(0, 1), "Abilita");
}

TEST_F(TableEditorTest, ShowResetsAndLoadsWithDefaults)
{
    // Leftovers set before the first show, one of them in the number column, so the expectations
    // below prove that FormShow clears the table.
    A()->Set_Row_Cells(3, {"N", "left", "W", "Y", "x"});
    A()->Set_Cell(4, 0, QStringLiteral("junk"));
    // No file: an empty table.
    ASSERT_TRUE(dlg_->FormShow());
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(A()->Cell(r, 0), QString::number(r));
        // The "Y" comes from the Enable column setting. The fallback "N" of Flag does not appear,
        // since it belongs to rows that are read from a file.
        EXPECT_EQ(A()->Row_Cells(r), QStringList({"Y", "", "", "", ""})) << r;
    }
    EXPECT_EQ(G_B()->Row_Cells(2), QStringList({"", ""}));
    EXPECT_EQ(A()->Row(), 1);
    EXPECT_EQ(A()->Col(), 1);

    Write("<Test_Root><Sec_A>"
          "<row Enable=\"N\" Name=\"one\" Kind=\"R\" Flag=\"Y\" Extra=\"e1\"/>"
          "<row Name=\" two \" Kind=\"W\"/>"
          "</Sec_A><Sec_B><row Topic=\"t/1\" Mnemonic=\"m &amp; n\"/></Sec_B></Test_Root><!--SW_VERSION = 1.000-->");
    ASSERT_TRUE(dlg_->FormShow());
    EXPECT_EQ(A()->Row_Cells(1), QStringList({"N", "one", "R", "Y", "e1"}));
    // The second row of the file has neither Enable, Flag nor Extra and gets "Y", "N" and "". The
    // blanks around "two" are kept.
    EXPECT_EQ(A()->Row_Cells(2), QStringList({"Y", " two ", "W", "N", ""}));
    EXPECT_EQ(A()->Row_Cells(3), QStringList({"Y", "", "", "", ""}));
    EXPECT_EQ(G_B()->Row_Cells(1), QStringList({"t/1", "m & n"}));
    EXPECT_TRUE(rec_.messages.shown.empty());
}

// There is no file at the start, so OK also has to create it. Every cell of a kept row is written,
// including the hidden one.
TEST_F(TableEditorTest, OkChecksThenRewritesTheWholeFile)
{
    ASSERT_TRUE(dlg_->FormShow());
    A()->Set_Row_Cells(1, {"Y", "one", "R", "Y", ""});
    // Flag is left empty on purpose. It is written as Flag="" and comes back empty, as the
    // fallback replaces only an absent attribute.
    A()->Set_Row_Cells(2, {"N", " two ", "", "", "hid"});
    A()->Set_Row_Cells(3, {"Y", "  ", "W", "N", ""});  // empty key: the table ends here
    Button("Btn_OK")->click();
    EXPECT_EQ(dlg_->checks, 1);
    EXPECT_EQ(dlg_->result(), QDialog::Accepted);
    EXPECT_EQ(QString::fromUtf8(File()),
              "<Test_Root>\n"
              "  <Sec_A>\n"
              "    <row Enable=\"Y\" Name=\"one\" Kind=\"R\" Flag=\"Y\" Extra=\"\" />\n"
              "    <row Enable=\"N\" Name=\" two \" Kind=\"\" Flag=\"\" Extra=\"hid\" />\n"
              "  </Sec_A>\n"
              "  <Sec_B />\n"
              "</Test_Root>\n"
              "<!--SW_VERSION = 1.000-->\n");
    // Read back as written; the row with the empty key is not kept.
    ASSERT_TRUE(dlg_->FormShow());
    EXPECT_EQ(A()->Row_Cells(2), QStringList({"N", " two ", "", "", "hid"}));
    EXPECT_EQ(A()->Row_Cells(3), QStringList({"Y", "", "", "", ""}));
}

// An empty key ends the table, so rows after it would be lost when it is written. OK must refuse
// such a table and lead the user to the gap.
TEST_F(TableEditorTest, RowsInUseAfterAnEmptyKeyAreRefused)
{
    Write("<Test_Root><Sec_A/><Sec_B/></Test_Root>");
    const QByteArray before = File();
    ASSERT_TRUE(dlg_->FormShow());
    // A known start value: Accepted can then only come from a successful OK.
    dlg_->setResult(QDialog::Rejected);
    A()->Set_Row_Cells(1, {"Y", "one", "R", "N", ""});
    A()->Set_Row_Cells(2, {"Y", " ", "W", "N", "x"});
    // This row is disabled, yet it counts as in use. It alone turns the blank row 2 into a gap.
    A()->Set_Row_Cells(5, {"N", "kept", "R", "N", ""});
    G_B()->Set_Row_Cells(3, {"t", "m"});
    // Puts the cursor away from the faulty cell, so the move to row 2 can be seen.
    A()->Set_Current(1, 2);
    Button("Btn_OK")->click();
    // Before the editor's check: the first such grid names its empty row and shows it.
    EXPECT_EQ(dlg_->checks, 0);
    // Only grid A is reported although grid B has a gap too. The Name column has no header text,
    // so the message falls back to "The key cell"; "S14" is the caption of the tab.
    EXPECT_EQ(Texts(), QStringList({"Error row 2!! [S14] The key cell is empty, but rows follow it: fill in the row or delete it"}));
    EXPECT_EQ(rec_.messages.shown[0].icon, MsgIcon::Error);
    EXPECT_EQ(File(), before);
    EXPECT_EQ(dlg_->result(), QDialog::Rejected);
    EXPECT_EQ(A()->Row(), 2);
    EXPECT_EQ(A()->Col(), 2);
    // Grid A mended; the second grid's gap is shown on its tab, named by its key column's header.
    rec_.messages.shown.clear();
    // Rows 3 and 4 need a key as well, or the next OK would stop at row 3 of this grid and never
    // reach grid B.
    A()->Set_Cell(2, 2, QStringLiteral("two"));
    A()->Set_Cell(3, 2, QStringLiteral("three"));
    A()->Set_Cell(4, 2, QStringLiteral("four"));
    // Row 0 is the header, so this names the key column and the message below can use it.
    G_B()->Set_Cell(0, 1, QStringLiteral("Topic"));
    Button("Btn_OK")->click();
    EXPECT_EQ(Texts(), QStringList({"Error row 1!! [S15] Topic is empty, but rows follow it: fill in the row or delete it"}));
    EXPECT_EQ(dlg_->Pages()->currentIndex(), 1);
    EXPECT_EQ(G_B()->Row(), 1);
    EXPECT_EQ(File(), before);
    // Rows filled up to the last one in use: checked and written.
    rec_.messages.shown.clear();
    G_B()->Set_Row_Cells(1, {"a", ""});
    G_B()->Set_Row_Cells(2, {"b", ""});
    Button("Btn_OK")->click();
    EXPECT_TRUE(rec_.messages.shown.empty()) << Texts().join('|').toStdString();
    // The two refused clicks did not reach Controllo_dati; only this third one did.
    EXPECT_EQ(dlg_->checks, 1);
    EXPECT_EQ(dlg_->result(), QDialog::Accepted);
    EXPECT_TRUE(File().contains("Name=\"kept\"")) << File().toStdString();
    EXPECT_TRUE(File().contains("Topic=\"t\"")) << File().toStdString();
}

TEST_F(TableEditorTest, GridsThatDropEmptyRowsAreNotRefused)
{
    Editor_Def d = TFTest_Editor::Make_Def();
    // With this off, an empty row does not end the table, so rows after it are not lost and there
    // is nothing to refuse.
    d.grids[1].ends_at_empty_key = false;
    struct Dropping : Table_Editor {
        explicit Dropping(Editor_Def d) : Table_Editor(std::move(d)) { FormCreate(); }
    } f(d);
    ASSERT_TRUE(f.FormShow());
    f.Grid(1)->Set_Row_Cells(3, {"t", "m"});
    // Row 3 is in use after two empty rows, but 0 means that no gap was found.
    EXPECT_EQ(f.Empty_Row_Before_Used(1), 0);
    EXPECT_TRUE(f.Check_No_Rows_After_Empty_Row());
    f.Grid(0)->Set_Row_Cells(4, {"Y", "x", "R", "N", ""});
    // Grid A keeps the default rule: with only row 4 in use, the first empty row before it is row
    // 1. The query just returns the number and shows no box.
    EXPECT_EQ(f.Empty_Row_Before_Used(0), 1);
    EXPECT_TRUE(rec_.messages.shown.empty());
}

// Empty sections must be written too, as the editor refuses to open a file in which one of them is
// absent.
TEST_F(TableEditorTest, OkWithAnEmptyTableWritesTheSections)
{
    ASSERT_TRUE(dlg_->FormShow());
    Button("Btn_OK")->click();
    EXPECT_EQ(QString::fromUtf8(File()),
              "<Test_Root>\n  <Sec_A />\n  <Sec_B />\n</Test_Root>\n<!--SW_VERSION = 1.000-->\n");
}

TEST_F(TableEditorTest, FailingCheckOrWriteKeepsTheDialogOpen)
{
    Write("<Test_Root><Sec_A/><Sec_B/></Test_Root>");
    const QByteArray before = File();
    ASSERT_TRUE(dlg_->FormShow());
    dlg_->setResult(QDialog::Rejected);
    A()->Set_Row_Cells(1, {"Y", "bad", "R", "N", ""});
    Button("Btn_OK")->click();
    EXPECT_EQ(Texts(), QStringList({"Error row 1"}));
    EXPECT_EQ(File(), before);
    EXPECT_EQ(dlg_->result(), QDialog::Rejected);
    // A file that cannot be written: an error box naming it, and the dialog stays open.
    rec_.messages.shown.clear();
    A()->Set_Cell(1, 2, QStringLiteral("good"));
    // The folder does not exist and is not created by the write, so writing must fail. The open
    // dialog picks up the new path at the next OK.
    State().HTTP_REST_Server_Path = QDir(dir_.path()).filePath("missing/Test.xml");
    Button("Btn_OK")->click();
    ASSERT_EQ(rec_.messages.shown.size(), 1u);
    EXPECT_TRUE(Texts().front().contains("missing/Test.xml")) << Texts().front().toStdString();
    EXPECT_EQ(dlg_->result(), QDialog::Rejected);
}

TEST_F(TableEditorTest, CancelWritesNothing)
{
    // The row lacks Enable, Flag and Extra. A rewrite would add them, so even an unwanted write of
    // unedited rows would change the bytes.
    Write("<Test_Root><Sec_A><row Name=\"keep\" Kind=\"R\"/></Sec_A><Sec_B/></Test_Root>");
    const QByteArray before = File();
    ASSERT_TRUE(dlg_->FormShow());
    A()->Set_Cell(1, 2, QStringLiteral("changed"));
    Button("Btn_Cancel")->click();
    EXPECT_EQ(dlg_->result(), QDialog::Rejected);
    EXPECT_EQ(File(), before);
    EXPECT_EQ(dlg_->checks, 0);
    // Showing the same dialog again reads the file and drops the cancelled edit.
    ASSERT_TRUE(dlg_->FormShow());
    EXPECT_EQ(A()->Cell(1, 2), "keep");
}

TEST_F(TableEditorTest, OpenCellEditorIsCommittedBeforeTheButton)
{
    ASSERT_TRUE(dlg_->FormShow());
    dlg_->show();
    A()->Set_Current(1, 2);
    // Model row 0 is grid row 1, so this opens the editor of the current Name cell.
    A()->edit(A()->model()->index(0, 2));
    auto* le = A()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(le, nullptr);
    // The text is only in the line edit so far; the cell still has its old value.
    le->setText(QStringLiteral("typed"));
    // click() does not move the focus, so the text cannot be committed by the editor losing it.
    // The button's own handling has to do that before the file is written.
    Button("Btn_OK")->click();
    EXPECT_TRUE(File().contains("Name=\"typed\"")) << File().toStdString();
}

// A click outside an open popup is often used up by closing it. Here one click must both close the
// list and press the button, which is why the clicks go through the window.
TEST_F(TableEditorTest, ButtonsActAtTheFirstClickWhileAListIsOpen)
{
    Write("<Test_Root><Sec_A><row Name=\"a1\" Kind=\"R\"/></Sec_A><Sec_B/></Test_Root>");
    ASSERT_TRUE(Shown());
    Click_Cell(A(), 1, 3);
    ASSERT_TRUE(List_Open());
    Win_Click(Button("Btn_CopyRow"));
    EXPECT_FALSE(List_Open());
    EXPECT_TRUE(dlg_->Copy_Flag(0));

    Click_Cell(A(), 1, 3);
    ASSERT_TRUE(List_Open());
    rec_.messages.answers = {MsgResult::No};
    Win_Click(Button("Btn_DelRow"));
    // The question is the text of the delete slot followed by the row number: "S19" and 1 give
    // "S191".
    EXPECT_EQ(Texts(), QStringList({"S191"}));

    Click_Cell(A(), 1, 3);
    ASSERT_TRUE(List_Open());
    Win_Click(Button("Btn_OK"));
    EXPECT_FALSE(List_Open());
    EXPECT_EQ(dlg_->result(), QDialog::Accepted);
    EXPECT_FALSE(dlg_->isVisible());
    // Kind is still "R": closing the list through a click elsewhere selects nothing.
    EXPECT_TRUE(File().contains("Name=\"a1\" Kind=\"R\"")) << File().toStdString();
}

// By default QDialog rejects on Escape, which would throw away the whole table. The key is tried
// with the focus on a button, in a cell editor, on the grid and in an open list.
TEST_F(TableEditorTest, EscapeNeverClosesTheDialog)
{
    Write("<Test_Root><Sec_A><row Name=\"a1\" Kind=\"R\"/></Sec_A><Sec_B/></Test_Root>");
    const QByteArray before = File();
    ASSERT_TRUE(Shown());
    // After an error box the focus is on the button that raised it.
    A()->Set_Cell(2, 2, QStringLiteral("bad"));
    Win_Click(Button("Btn_OK"));
    ASSERT_EQ(Texts(), QStringList({"Error row 2"}));
    ASSERT_EQ(QApplication::focusWidget(), Button("Btn_OK"));
    Key(Qt::Key_Escape);
    EXPECT_TRUE(dlg_->isVisible());
    EXPECT_EQ(A()->Cell(2, 2), "bad");

    // In a cell editor Escape drops that cell's typing only.
    A()->setFocus();
    A()->Set_Current(1, 2);
    // Typing on the grid opens the cell editor, which takes the focus; the next keys are therefore
    // sent to the focused widget and not to the grid.
    QTest::keyClicks(A(), QStringLiteral("z"));
    ASSERT_TRUE(A()->Editing());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("zz"));
    Key(Qt::Key_Escape);
    EXPECT_FALSE(A()->Editing());
    EXPECT_EQ(A()->Cell(1, 2), "a1");
    // With no editor open any more, nothing in the cell uses up this second Escape, and the dialog
    // must still stay.
    Key(Qt::Key_Escape);
    EXPECT_TRUE(dlg_->isVisible());

    // An open list closes; the dialog stays.
    Click_Cell(A(), 1, 3);
    ASSERT_TRUE(List_Open());
    Key(Qt::Key_Escape);
    EXPECT_FALSE(List_Open());
    EXPECT_TRUE(dlg_->isVisible());
    EXPECT_EQ(A()->Cell(1, 3), "R");

    // Cancel closes it without writing.
    Win_Click(Button("Btn_Cancel"));
    EXPECT_FALSE(dlg_->isVisible());
    EXPECT_EQ(dlg_->result(), QDialog::Rejected);
    EXPECT_EQ(File(), before);
}

// A row may be pasted only into the grid it was copied from, and only during the same opening. The
// clipboard is shared by all grids, so each grid has a flag that tells whether the row is its own.
TEST_F(TableEditorTest, CopyFlagsPerGridAndPerOpening)
{
    Write("<Test_Root><Sec_A><row Name=\"a1\" Kind=\"R\"/><row Name=\"a2\" Kind=\"W\"/></Sec_A>"
          "<Sec_B><row Topic=\"b1\" Mnemonic=\"m\"/></Sec_B></Test_Root>");
    ASSERT_TRUE(dlg_->FormShow());
    QTabWidget* pages = dlg_->Pages();
    A()->Set_Current(1, 2);
    Button("Btn_CopyRow")->click();
    EXPECT_TRUE(dlg_->Copy_Flag(0));
    EXPECT_FALSE(dlg_->Copy_Flag(1));
    // Into the other grid (same clipboard): refused.
    pages->setCurrentIndex(1);
    G_B()->Set_Current(2, 1);
    Button("Btn_PasteRow")->click();
    // Slot 1302 holds the refusal; it is also the answer when nothing has been copied since the
    // dialog opened.
    EXPECT_EQ(Texts(), QStringList({"T1302"}));
    EXPECT_EQ(G_B()->Row_Cells(2), QStringList({"", ""}));
    // Into the grid it came from: pasted.
    rec_.messages.shown.clear();
    pages->setCurrentIndex(0);
    A()->Set_Current(3, 2);
    Button("Btn_PasteRow")->click();
    EXPECT_TRUE(rec_.messages.shown.empty());
    // All cells are copied, including the defaults "Y" and "N" that the file did not contain.
    EXPECT_EQ(A()->Row_Cells(3), QStringList({"Y", "a1", "R", "N", ""}));
    // Copy on the second grid clears the first grid's flag.
    pages->setCurrentIndex(1);
    G_B()->Set_Current(1, 1);
    Button("Btn_CopyRow")->click();
    EXPECT_FALSE(dlg_->Copy_Flag(0));
    EXPECT_TRUE(dlg_->Copy_Flag(1));
    // A new opening clears both flags, although the clipboard keeps the row.
    ASSERT_TRUE(dlg_->FormShow());
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_FALSE(dlg_->Copy_Flag(1));
    // The clipboard belongs to the shared state and outlives the opening; only the flags are
    // cleared.
    EXPECT_EQ(State().Row_Clipboard, QStringList({"b1", "m"}));
    pages->setCurrentIndex(1);
    G_B()->Set_Current(3, 1);
    Button("Btn_PasteRow")->click();
    EXPECT_EQ(Texts(), QStringList({"T1302"}));
}

TEST_F(TableEditorTest, RowButtonsActOnTheActiveGrid)
{
    Write("<Test_Root><Sec_A><row Name=\"a1\" Kind=\"R\"/><row Name=\"a2\" Kind=\"W\"/></Sec_A>"
          "<Sec_B><row Topic=\"b1\" Mnemonic=\"m1\"/><row Topic=\"b2\" Mnemonic=\"m2\"/></Sec_B></Test_Root>");
    ASSERT_TRUE(dlg_->FormShow());
    // Delete answered No changes nothing; Yes deletes; the question names the row.
    A()->Set_Current(1, 2);
    // The answer is set before the click, because the question is asked and answered within it.
    rec_.messages.answers = {MsgResult::No};
    Button("Btn_DelRow")->click();
    EXPECT_EQ(A()->Cell(1, 2), "a1");
    rec_.messages.answers = {MsgResult::Yes};
    Button("Btn_DelRow")->click();
    EXPECT_EQ(Texts(), QStringList({"S191", "S191"}));
    EXPECT_EQ(rec_.messages.shown.back().buttons, MsgButtons::YesNo);
    EXPECT_EQ(A()->Row_Cells(1), QStringList({"Y", "a2", "W", "N", ""}));
    // The rows below move up and the last one becomes completely blank. Unlike a row reset by
    // FormShow, it has no "Y" in Enable.
    EXPECT_EQ(A()->Row_Cells(5), QStringList({"", "", "", "", ""}));
    // Insert puts "Y" into the Enable column of grid A only.
    A()->Set_Current(1, 2);
    Button("Btn_InsRow")->click();
    // The new row takes the place of the current one and pushes it down. Only Enable is filled;
    // Flag stays empty.
    EXPECT_EQ(A()->Row_Cells(1), QStringList({"Y", "", "", "", ""}));
    EXPECT_EQ(A()->Cell(2, 2), "a2");
    dlg_->Pages()->setCurrentIndex(1);
    G_B()->Set_Current(1, 1);
    Button("Btn_InsRow")->click();
    EXPECT_EQ(G_B()->Row_Cells(1), QStringList({"", ""}));
    EXPECT_EQ(G_B()->Row_Cells(2), QStringList({"b1", "m1"}));
    EXPECT_EQ(A()->Cell(2, 2), "a2");
    // Without a current row the buttons do nothing.
    rec_.messages.shown.clear();
    // An invalid index removes the current cell, so there is no row to ask about.
    G_B()->setCurrentIndex(QModelIndex());
    Button("Btn_DelRow")->click();
    EXPECT_TRUE(rec_.messages.shown.empty());
}

TEST_F(TableEditorTest, DeleteQuestionWithARowPlaceholder)
{
    Editor_Def d = TFTest_Editor::Make_Def();
    // The text now contains the place for the number, where otherwise the number is added at its
    // end.
    d.delete_formatted = true;
    Lang_Texts().Set(B + 19, QStringLiteral("Are you sure to delete the Row number %d?"));
    struct Fmt : Table_Editor {
        explicit Fmt(Editor_Def d) : Table_Editor(std::move(d)) { FormCreate(); }
        // Gives the test the finished question without opening a box.
        QString Ask(int r) const { return Delete_Question(r); }
    } f(d);
    EXPECT_EQ(f.Ask(12), "Are you sure to delete the Row number 12?");
}

TEST_F(TableEditorTest, ClickOnColumnZeroSelectsTheRow)
{
    ASSERT_TRUE(dlg_->FormShow());
    // Emits the grid's signal directly, so the reaction is tested without a mouse position. Model
    // row 2 below is grid row 3, and two separate columns stand for the whole row.
    emit A()->Click_Cell(3, 0);
    EXPECT_EQ(A()->Row(), 3);
    EXPECT_TRUE(A()->selectionModel()->isSelected(A()->model()->index(2, 2)));
    EXPECT_TRUE(A()->selectionModel()->isSelected(A()->model()->index(2, 4)));
}

// A file that cannot be loaded completely must not be opened, since OK would rewrite it from an
// incomplete table. That is why four rows for a table of three are refused and not cut off.
TEST_F(TableEditorTest, UnreadableFileKeepsTheDialogClosed)
{
    struct Case { const char* what; const char* content; const char* reason; };
    const Case cases[] = {
        {"not XML", "this is not < xml", "Test.xml"},
        {"other root", "<Other><Sec_A/><Sec_B/></Other>", "Test_Root"},
        {"section missing", "<Test_Root><Sec_A/></Test_Root>", "Sec_B"},
        {"mandatory attribute missing", "<Test_Root><Sec_A><row Name=\"x\"/></Sec_A><Sec_B/></Test_Root>", "Kind"},
        {"mandatory attribute missing in the second grid",
         "<Test_Root><Sec_A/><Sec_B><row Topic=\"t\"/></Sec_B></Test_Root>", "Mnemonic"},
        {"more rows than the table", "<Test_Root><Sec_A/><Sec_B><row Topic=\"1\" Mnemonic=\"\"/><row Topic=\"2\" Mnemonic=\"\"/>"
         "<row Topic=\"3\" Mnemonic=\"\"/><row Topic=\"4\" Mnemonic=\"\"/></Sec_B></Test_Root>", "Sec_B holds 4 rows, the table only 3"},
    };
    int shown = 0;
    // Takes the place of the modal loop: it counts the dialogs that would open and returns at
    // once.
    Scoped_Modal_Runner runner([&](QDialog*) {
        ++shown;
        return int(QDialog::Accepted);
    });
    for (const Case& c : cases) {
        rec_.messages.shown.clear();
        Write(c.content);
        TessForm* form = dlg_.get();
        // Prepare_Show loads the file and reports an error itself. The dialog may be shown only
        // when it returns true.
        if (form->Prepare_Show()) Show_Modal(form);
        EXPECT_EQ(shown, 0) << c.what;
        ASSERT_EQ(rec_.messages.shown.size(), 1u) << c.what;
        EXPECT_EQ(rec_.messages.shown[0].icon, MsgIcon::Error);
        EXPECT_TRUE(Texts()[0].contains(Path())) << c.what << ": " << Texts()[0].toStdString();
        EXPECT_TRUE(Texts()[0].contains(c.reason)) << c.what << ": " << Texts()[0].toStdString();
        EXPECT_EQ(File(), QByteArray(c.content)) << c.what;
    }
    // A readable file opens.
    Write("<Test_Root><Sec_A/><Sec_B/></Test_Root>");
    TessForm* form = dlg_.get();
    if (form->Prepare_Show()) Show_Modal(form);
    EXPECT_EQ(shown, 1);
}

TEST_F(TableEditorTest, StackedGridsShareTheAreaWithASplitter)
{
    Editor_Def d = TFTest_Editor::Make_Def();
    d.layout = Grid_Layout::Stacked;
    d.client_height = 560;
    struct Stacked : Table_Editor {
        explicit Stacked(Editor_Def d) : Table_Editor(std::move(d)) { FormCreate(); }
    } f(d);
    // There are no tabs in this layout, so Pages() is null and code that uses it has to check.
    // Until a grid is chosen the first one is the active one.
    EXPECT_EQ(f.Pages(), nullptr);
    ASSERT_NE(f.Splitter(), nullptr);
    EXPECT_EQ(f.Splitter()->orientation(), Qt::Vertical);
    ASSERT_EQ(f.Splitter()->count(), 2);
    EXPECT_EQ(f.Splitter()->widget(0), f.Grid(0));
    EXPECT_EQ(f.Splitter()->widget(1), f.Grid(1));
    EXPECT_EQ(f.Active_Grid(), 0);
}

// Runs without the fixture, so it resets the global state itself at both ends.
TEST(TableEditorSpeed, ShowOfTwoThousandRows)
{
    Reset_State();
    QTemporaryDir dir;
    State().HTTP_REST_Server_Path = QDir(dir.path()).filePath("Big.xml");
    Editor_Def d = TFTest_Editor::Make_Def();
    d.grids[0].rows = 2000;
    struct Big : Table_Editor {
        explicit Big(Editor_Def d) : Table_Editor(std::move(d)) { FormCreate(); }
    } big(d);
    ASSERT_TRUE(big.FormShow());
    for (int r = 1; r <= 2000; ++r) big.Grid(0)->Set_Row_Cells(r, {"Y", QStringLiteral("n%1").arg(r), "R", "N", ""});
    // Creates the file with 2000 rows. Only the second FormShow is timed, which clears the table,
    // parses the file and fills the grid again, all within a second.
    big.Btn_OKClick();
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(big.FormShow());
    EXPECT_LT(t.elapsed(), 1000);
    EXPECT_EQ(big.Grid(0)->Cell(2000, 2), "n2000");
    Reset_State();
}

} // namespace

namespace {

// Editors bound to the tables of the project files.
struct TFHttp_Test : Table_Editor {
    TFHttp_Test() : Table_Editor(Def()) { FormCreate(); }
    static Editor_Def Def()
    {
        Editor_Def d;
        d.first_slot = B;
        d.file = &HTTP_REST_File();
        d.path = &Shared_State::HTTP_REST_Server_Path;
        Editor_Grid g;
        g.name = "ACG_HTTP_REST";
        g.rows = 4;
        g.key_col = 2;
        g.enable_col = 1;
        g.columns = {{.width = 60, .editor = Cell_Editor::Check_Box, .attribute = "Enable"},
                     {.width = 300, .attribute = "Endpoint"},
                     {.width = 80, .editor = Cell_Editor::Combo_List, .attribute = "Method"},
                     {.width = 200, .attribute = "Template"},
                     {.width = 200, .attribute = "Mnemonic"}};
        d.grids = {g};
        return d;
    }
};

// Two grids on the two row sections of one file, in the order of the sections. The columns cover
// only four attributes, so the others have to be filled in when the file is written.
struct TFTopics_Test : Table_Editor {
    TFTopics_Test() : Table_Editor(Def()) { FormCreate(); }
    static Editor_Def Def()
    {
        Editor_Def d;
        d.first_slot = B;
        d.layout = Grid_Layout::Tabs;
        d.file = &MQTT_Set_Topic_File();
        d.path = &Shared_State::MQTT_Set_Topic_Path;
        Editor_Grid pub;
        pub.name = "ACG_Pub";
        pub.rows = 3;
        pub.columns = {{.width = 300, .editor = Cell_Editor::Combo_Edit, .attribute = "Topic"},
                       {.width = 60, .editor = Cell_Editor::Check_Box, .attribute = "Retained"},
                       {.width = 80, .editor = Cell_Editor::Combo_List, .attribute = "QoS"},
                       {.width = 170, .attribute = "Mnemonic"}};
        // A copy with the same columns; only the name differs.
        Editor_Grid sub = pub;
        sub.name = "ACG_Sub";
        d.grids = {pub, sub};
        return d;
    }
    // Called after a load, also when there is no file yet. It keeps the options, which have no
    // place in a grid.
    void Loaded(const Rule_File& file) override { loaded_options = file.Options; }
    // Called with the collected rows just before they are written. The method is const, so the
    // value must already be in allow. "Y" differs from the default "N", so a lost option would be
    // noticed.
    void Before_Write(Rule_File& file) const override { file.Options = {allow}; }
    QStringList loaded_options;
    QString allow = QStringLiteral("Y");
};

// Inherits the setup and helpers under another suite name; the tests of the base fixture are not
// run again.
class BoundEditorTest : public TableEditorTest {};

TEST_F(BoundEditorTest, HttpRulesThroughTheFileTable)
{
    TFHttp_Test dlg;
    // The definition lists no items for Method, so these come from the file's table.
    EXPECT_EQ(dlg.Grid(0)->Items_At(1, 3), QStringList({"GET", "POST"}));
    Write("<HTTP_REST_Server><row Endpoint=\"/a\" Method=\"GET\" Template=\"t\" Mnemonic=\"m\"/>"
          "<row Enable=\"N\" Endpoint=\"/b\" Method=\"POST\" Template=\"\" Mnemonic=\"\"/></HTTP_REST_Server>");
    ASSERT_TRUE(dlg.FormShow());
    EXPECT_EQ(dlg.Grid(0)->Row_Cells(1), QStringList({"Y", "/a", "GET", "t", "m"}));
    EXPECT_EQ(dlg.Grid(0)->Row_Cells(2), QStringList({"N", "/b", "POST", "", ""}));
    EXPECT_EQ(dlg.Grid(0)->Row_Cells(3), QStringList({"Y", "", "", "", ""}));
    dlg.Grid(0)->Set_Row_Cells(3, {"Y", "/c d", "GET", "<x>", ""});
    dlg.Btn_OK()->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(QString::fromUtf8(File()),
              "<HTTP_REST_Server>\n"
              "  <row Enable=\"Y\" Endpoint=\"/a\" Method=\"GET\" Template=\"t\" Mnemonic=\"m\" />\n"
              "  <row Enable=\"N\" Endpoint=\"/b\" Method=\"POST\" Template=\"\" Mnemonic=\"\" />\n"
              "  <row Enable=\"Y\" Endpoint=\"/c d\" Method=\"GET\" Template=\"&lt;x>\" Mnemonic=\"\" />\n"
              "</HTTP_REST_Server>\n"
              "<!--SW_VERSION = 1.000-->\n");

    // A rule without its method cannot be loaded; the file stays as it is.
    Write("<HTTP_REST_Server><row Endpoint=\"/a\" Template=\"t\" Mnemonic=\"m\"/></HTTP_REST_Server>");
    EXPECT_FALSE(dlg.Prepare_Show());
    ASSERT_EQ(rec_.messages.shown.size(), 1u);
    // The file on disk is called Test.xml; the name in the message is the one from the File_Spec.
    EXPECT_TRUE(Texts()[0].contains("HTTP_REST_Server.xml")) << Texts()[0].toStdString();
    EXPECT_TRUE(Texts()[0].contains("Method")) << Texts()[0].toStdString();
}

TEST_F(BoundEditorTest, OptionsAndAttributesWithoutColumns)
{
    // This editor uses another path member than the one SetUp fills, so it has to be set before
    // the first show.
    State().MQTT_Set_Topic_Path = QDir(dir_.path()).filePath("MQTT_Set_Topic.xml");
    TFTopics_Test dlg;
    EXPECT_EQ(dlg.Grid(0)->Items_At(1, 3), QStringList({"0", "1", "2"}));
    EXPECT_EQ(dlg.Grid(0)->Items_At(1, 1), QStringList());  // the broker's topics are the editor's
    // No file: the editor still hears of the default options.
    ASSERT_TRUE(dlg.FormShow());
    EXPECT_EQ(dlg.loaded_options, QStringList({"N"}));
    dlg.Grid(0)->Set_Row_Cells(1, {"a/b", "Y", "1", "pub"});
    dlg.Grid(1)->Set_Row_Cells(1, {"c/d", "", "0", "sub"});
    dlg.Btn_OK()->click();
    const QString text = QString::fromUtf8(test::Read_All(State().MQTT_Set_Topic_Path));
    // Attributes without a column are written with their defaults: "N" for FormatHex and the three
    // triggers, empty for the rest.
    EXPECT_TRUE(text.contains("<row Topic=\"a/b\" Retained=\"Y\" QoS=\"1\" DataType=\"\" Dimension=\"\" Position=\"\" "
                              "IPAddress=\"\" FormatHex=\"N\" InputTemplate=\"\" Template=\"\" OnChange=\"N\" "
                              "OnCMD=\"N\" OnTimer=\"N\" Time=\"\" Mnemonic=\"pub\" />"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("<Option_Allow_CR_LF>Y</Option_Allow_CR_LF>")) << text.toStdString();
    ASSERT_TRUE(dlg.FormShow());
    // The second show reads the "Y" that Before_Write put into the file, which closes the circle
    // through both hooks.
    EXPECT_EQ(dlg.loaded_options, QStringList({"Y"}));
    EXPECT_EQ(dlg.Grid(1)->Row_Cells(1), QStringList({"c/d", "", "0", "sub"}));
}

} // namespace
