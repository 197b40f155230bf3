#include "platform/TableGrid.h"
#include "tests/support/KeyWindow.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RealModal.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

using namespace tess;

namespace {

// Every signal of a grid, recorded as one line each.
struct Recorder {
    // Lines stand in the order the signals arrive, so a test can compare the whole list to check
    // order as well as content.
    QStringList seen;
    // The lambdas capture this, so the connections keep writing to the object they were made with;
    // a copy or a moved recorder would receive nothing.
    explicit Recorder(Table_Grid* g)
    {
        // The key arrives by reference and a handler may change it. The recorder only reads it, so
        // recording does not consume a key.
        QObject::connect(g, &Table_Grid::Key_Press, [this](QChar& k) { seen << QStringLiteral("key %1").arg(k.unicode()); });
        QObject::connect(g, &Table_Grid::Click_Cell, [this](int r, int c) { seen << QStringLiteral("click %1,%2").arg(r).arg(c); });
        QObject::connect(g, &Table_Grid::Dbl_Click_Cell, [this](int r, int c) { seen << QStringLiteral("dbl %1,%2").arg(r).arg(c); });
        // The bool is printed as a number: a box checked in row 2, column 1 gives "check 2,1,1",
        // an unchecked one "check 2,1,0".
        QObject::connect(g, &Table_Grid::Check_Box_Change,
                         [this](int r, int c, bool s) { seen << QStringLiteral("check %1,%2,%3").arg(r).arg(c).arg(s); });
        QObject::connect(g, &Table_Grid::Combo_Change, [this](int r, int c, int i, const QString& t) {
            seen << QStringLiteral("combo %1,%2,%3,%4").arg(r).arg(c).arg(i).arg(t);
        });
        QObject::connect(g, &Table_Grid::Edit_Cell_Done, [this](int r, int c) { seen << QStringLiteral("done %1,%2").arg(r).arg(c); });
        QObject::connect(g, &Table_Grid::Exit, [this] { seen << QStringLiteral("exit"); });
    }
};

class GridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window_ = std::make_unique<QWidget>();
        auto* l = new QVBoxLayout(window_.get());
        g_ = new Table_Grid(window_.get());
        l->addWidget(g_);
        other_ = new QPushButton(QStringLiteral("other"), window_.get());
        l->addWidget(other_);
        g_->Set_Col_Count(6);
        g_->Set_Row_Count(5);
        g_->Set_Column(1, {.width = 60, .editor = Cell_Editor::Check_Box});
        g_->Set_Column(2, {.width = 120});
        g_->Set_Column(3, {.width = 80, .editor = Cell_Editor::Combo_List, .items = {"GET", "POST"}});
        g_->Set_Column(4, {.width = 80, .masked = true});
        g_->Set_Column(5, {.width = 80, .editor = Cell_Editor::Combo_Edit, .items = {"$VALUE$"}});
        for (int r = 1; r < 5; ++r) g_->Set_Cell(r, 0, QString::number(r));
        window_->resize(700, 300);
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }
    QPoint Centre(int row, int col) const { return g_->visualRect(g_->model()->index(row - 1, col)).center(); }
    void Click(int row, int col) { QTest::mouseClick(g_->viewport(), Qt::LeftButton, {}, Centre(row, col)); }
    // Through the window, as the platform delivers them: to the widget under the mouse (an open
    // cell editor covers its cell), or to a dropped-down list first.
    QPoint In_Window(QWidget* w, QPoint p) const { return window_->mapFromGlobal(w->mapToGlobal(p)); }
    void Win_Click(QWidget* w, QPoint p) { QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, {}, In_Window(w, p)); }
    void Win_DClick(QWidget* w, QPoint p) { QTest::mouseDClick(window_->windowHandle(), Qt::LeftButton, {}, In_Window(w, p)); }
    void Win_Click(int row, int col) { Win_Click(g_->viewport(), Centre(row, col)); }
    // Keys go to the focus widget (the list's view while a list is dropped down).
    static void Type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    static void Key(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
    // A key through the window, as the platform delivers it (to a shown list first).
    void Win_Key(Qt::Key key) { QTest::keyClick(window_->windowHandle(), key); }
    static bool List_Open() { return QApplication::activePopupWidget() != nullptr; }
    // Some platforms leave no window active once a list has closed.
    bool Activate()
    {
        window_->activateWindow();
        return QTest::qWaitForWindowActive(window_.get());
    }
    template <class W> W* Open_Editor(int row, int col)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        g_->Set_Current(row, col);
        g_->edit(g_->model()->index(row - 1, col));
        return g_->viewport()->findChild<W*>();
    }

    // Owns the grid and the button as child widgets; the two pointers below must not be deleted
    // separately.
    std::unique_ptr<QWidget> window_;
    Table_Grid* g_ = nullptr;
    QPushButton* other_ = nullptr;
};

TEST_F(GridTest, CountsAndColumnMappingWithHiddenColumns)
{
    // With columns 2 and 4 hidden, the real columns 0, 1, 3 and 5 take the display places 0 to 3.
    // Display place 4 is past the end and maps to -1, and so does a hidden column in the other
    // direction.
    g_->Hide_Column(2);
    g_->Hide_Column(4);
    g_->Set_Cell(2, 4, QStringLiteral("kept"));
    EXPECT_EQ(g_->Row_Count(), 5);
    EXPECT_EQ(g_->Col_Count(), 4);
    EXPECT_EQ(g_->All_Col_Count(), 6);
    EXPECT_EQ(g_->Hidden_Col_Count(), 2);
    EXPECT_EQ(g_->Cell(2, 4), "kept");
    // Five texts are more than the four visible columns, so hidden ones are included; one of the
    // six columns is left out.
    EXPECT_EQ(g_->Row_Cells(2).size(), 5);
    struct Case { int display, real; };
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{2, 3}, Case{3, 5}, Case{4, -1}}) {
        EXPECT_EQ(g_->Real_Col_Index(c.display), c.real) << c.display;
        if (c.real >= 0) {
            EXPECT_EQ(g_->Display_Col_Index(c.real), c.display) << c.real;
        }
    }
    EXPECT_EQ(g_->Display_Col_Index(2), -1);
    g_->Unhide_Column(2);
    EXPECT_EQ(g_->Col_Count(), 5);
    // The width set in the fixture survives hiding and showing the column.
    EXPECT_EQ(g_->Column_Width(2), 120);
}

TEST_F(GridTest, ProgramDrivenChangesEmitNothing)
{
    Recorder rec(g_);
    g_->Set_Cell(1, 1, QStringLiteral("Y"));
    g_->Set_Cell(0, 2, QStringLiteral("Header"));
    g_->Set_Row_Cells(2, {"N", "a", "GET", "pw", "t"});
    {
        // The update lives for this inner block, so it has ended before the current cell moves and
        // the results are read.
        Grid_Update u(g_);
        for (int r = 1; r < 5; ++r) g_->Set_Cell(r, 2, QStringLiteral("x"));
    }
    g_->Set_Current(3, 2);
    g_->Select_Row(2);
    g_->Set_Column_Items(3, {"A"});
    g_->Set_Cell_Colour(1, 2, Qt::red);
    g_->Hide_Column(5);
    g_->Set_Row_Count(8);
    g_->Fit_Column(2);
    EXPECT_TRUE(rec.seen.isEmpty()) << rec.seen.join(" | ").toStdString();
    // Shows that the silent calls really changed the grid; otherwise an empty record would prove
    // nothing.
    EXPECT_EQ(g_->Cell(3, 2), "x");
    // Text written to row 0 goes to the horizontal header, not to a model row.
    EXPECT_EQ(g_->model()->headerData(2, Qt::Horizontal).toString(), "Header");
}

TEST_F(GridTest, CurrentCellAndRowSelection)
{
    // Starts from no current cell at all, which Row and Col both report as -1.
    g_->selectionModel()->clear();
    g_->setCurrentIndex(QModelIndex());
    EXPECT_EQ(g_->Row(), -1);
    EXPECT_EQ(g_->Col(), -1);
    g_->Set_Current(3, 2);
    EXPECT_EQ(g_->Row(), 3);
    EXPECT_EQ(g_->Col(), 2);
    g_->Select_Row(4);
    EXPECT_EQ(g_->Row(), 4);
    // Model row 3 is grid row 4. Its last column is selected too, so the selection covers the row
    // and not just one cell, and the cell that was current in row 3 has lost its selection.
    EXPECT_TRUE(g_->selectionModel()->isSelected(g_->model()->index(3, 5)));
    EXPECT_FALSE(g_->selectionModel()->isSelected(g_->model()->index(2, 2)));
}

TEST_F(GridTest, CheckBoxClickTogglesAndReports)
{
    Recorder rec(g_);
    struct Case { QString before, after; bool state; };
    // An empty cell counts as unchecked, so the first click gives "Y". After that the text
    // alternates between "N" and "Y", and the reported state is the new one.
    for (const Case& c : {Case{"", "Y", true}, Case{"Y", "N", false}, Case{"N", "Y", true}}) {
        rec.seen.clear();
        g_->Set_Cell(2, 1, c.before);
        Click(2, 1);
        EXPECT_EQ(g_->Cell(2, 1), c.after) << c.before.toStdString();
        EXPECT_TRUE(rec.seen.contains(QStringLiteral("check 2,1,%1").arg(c.state))) << rec.seen.join(" | ").toStdString();
        EXPECT_TRUE(rec.seen.contains(QStringLiteral("click 2,1")));
    }
    g_->Set_Cell(3, 1, QStringLiteral("Y"));
    // A read-only check box keeps its "Y" and reports no change when clicked.
    g_->Set_Cell_Read_Only(3, 1, true);
    rec.seen.clear();
    Click(3, 1);
    EXPECT_EQ(g_->Cell(3, 1), "Y");
    EXPECT_FALSE(rec.seen.join(" ").contains("check"));
    EXPECT_FALSE(g_->model()->data(g_->model()->index(1, 1)).isValid());  // no text drawn in a check box cell
}

TEST_F(GridTest, ListChangeOnlyOnAUsersPick)
{
    Recorder rec(g_);
    g_->Set_Cell(1, 3, QStringLiteral("GET"));
    auto* cb = Open_Editor<QComboBox>(1, 3);
    ASSERT_NE(cb, nullptr);
    EXPECT_FALSE(cb->isEditable());
    EXPECT_EQ(cb->count(), 2);
    EXPECT_EQ(cb->currentText(), "GET");
    cb->setCurrentIndex(1);  // the program moves the list: no report
    EXPECT_TRUE(rec.seen.isEmpty());
    // Qt emits activated for a user's choice but not for setCurrentIndex, so the test emits it by
    // hand after the index has moved.
    emit cb->activated(1);    // the user picks "POST"
    EXPECT_EQ(g_->Cell(1, 3), "POST");
    EXPECT_FALSE(g_->Editing());
    // The commit is reported before the pick, and both come from this one choice. Handlers that
    // depend on the order would notice a swap.
    EXPECT_EQ(rec.seen, QStringList({"done 1,3", "combo 1,3,1,POST"}));

    // A text that is no item stays when the list is left without a pick.
    g_->Set_Cell(2, 3, QStringLiteral("PUT"));
    ASSERT_NE(Open_Editor<QComboBox>(2, 3), nullptr);
    // "PUT" is not in the list, so the combo box has no matching item. Committing must not replace
    // the cell text with whatever the box shows.
    g_->Commit_Editor();
    EXPECT_EQ(g_->Cell(2, 3), "PUT");

    // A list replaced per column and a list with free text.
    g_->Set_Column_Items(3, {"A", "B", "C"});
    auto* cb2 = Open_Editor<QComboBox>(3, 3);
    ASSERT_NE(cb2, nullptr);
    EXPECT_EQ(cb2->count(), 3);
    g_->Commit_Editor();
    auto* ce = Open_Editor<QComboBox>(1, 5);
    ASSERT_NE(ce, nullptr);
    EXPECT_TRUE(ce->isEditable());
    ce->setEditText(QStringLiteral("free $X$"));
    g_->Commit_Editor();
    EXPECT_EQ(g_->Cell(1, 5), "free $X$");
}

TEST_F(GridTest, LongListsPerColumn)
{
    QStringList items;
    // All 1500 items must reach the combo box; a cap on the list length would show up in the
    // count.
    for (int i = 0; i < 1500; ++i) items << QString::number(i);
    g_->Set_Column_Items(3, items);
    auto* cb = Open_Editor<QComboBox>(1, 3);
    ASSERT_NE(cb, nullptr);
    EXPECT_EQ(cb->count(), 1500);
}

TEST_F(GridTest, MaskedCellsShowTheMaskAlsoWhenEdited)
{
    g_->Set_Cell(1, 4, QStringLiteral("secret"));
    // The mask has one asterisk per character: "secret" has six letters and shows six asterisks,
    // while Cell still returns the real text.
    EXPECT_EQ(g_->model()->data(g_->model()->index(0, 4)).toString(), "******");
    EXPECT_EQ(g_->Cell(1, 4), "secret");
    auto* le = Open_Editor<QLineEdit>(1, 4);
    ASSERT_NE(le, nullptr);
    EXPECT_EQ(le->echoMode(), QLineEdit::Password);
    // The editor holds the real text and hides it by echo mode. If it were loaded with the mask, a
    // commit would write asterisks into the cell.
    EXPECT_EQ(le->text(), "secret");
    g_->Commit_Editor();
    // Fit to content measures the mask, not the password.
    g_->Set_Cell(0, 4, QString());
    // Ten narrow letters usually take less room than ten asterisks, so measuring the real text
    // would give a different width.
    g_->Set_Cell(2, 4, QStringLiteral("iiiiiiiiii"));
    EXPECT_EQ(g_->Content_Width(2, 4), g_->fontMetrics().horizontalAdvance(QStringLiteral("**********")));
}

TEST_F(GridTest, ReadOnlyAndFixedCellsOpenNoEditor)
{
    g_->Set_Cell_Read_Only(2, 2, true);
    g_->Set_Column_Read_Only(5, true);
    g_->Set_Cell_Editor(3, 2, Cell_Editor::None);
    struct Case { int row, col; bool editable; };
    // In order: a plain text cell, a read-only cell, a cell in a read-only column, a cell whose
    // editor was removed, the fixed column, and a check box. The last is not editable in Qt's
    // sense, because a click toggles it without opening an editor.
    for (const Case& c : {Case{1, 2, true}, Case{2, 2, false}, Case{1, 5, false}, Case{3, 2, false}, Case{1, 0, false},
                          Case{1, 1, false}}) {
        const auto f = g_->model()->flags(g_->model()->index(c.row - 1, c.col));
        EXPECT_EQ(bool(f & Qt::ItemIsEditable), c.editable) << c.row << "," << c.col;
    }
    // A per-cell list editor replaces the column's text editor.
    g_->Set_Cell_Editor(4, 2, Cell_Editor::Combo_List, {"x", "y"});
    auto* cb = Open_Editor<QComboBox>(4, 2);
    ASSERT_NE(cb, nullptr);
    EXPECT_EQ(cb->count(), 2);
}

TEST_F(GridTest, UserEditIsReportedAndFinishEditingCommits)
{
    Recorder rec(g_);
    auto* le = Open_Editor<QLineEdit>(2, 2);
    ASSERT_NE(le, nullptr);
    le->setText(QStringLiteral("typed"));
    // Typing stays in the editor until a commit, so the cell is still empty here.
    EXPECT_EQ(g_->Cell(2, 2), "");
    g_->Finish_Editing();
    EXPECT_EQ(g_->Cell(2, 2), "typed");
    EXPECT_FALSE(g_->Editing());
    // Finish_Editing first commits the open editor, then reports that the grid was left.
    EXPECT_EQ(rec.seen, QStringList({"done 2,2", "exit"}));
    // Nothing used since: no further exit.
    rec.seen.clear();
    // Focus moves away with no editing or key in between, so neither this nor the second
    // Finish_Editing may report an exit.
    other_->setFocus();
    g_->Finish_Editing();
    EXPECT_TRUE(rec.seen.isEmpty()) << rec.seen.join(" | ").toStdString();
}

TEST_F(GridTest, LeavingForAnotherControlReportsExitOnce)
{
    // Qt delivers focus changes only inside an active window, and the commit under test is
    // triggered by one.
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    Recorder rec(g_);
    g_->setFocus();
    auto* le = Open_Editor<QLineEdit>(1, 2);
    ASSERT_NE(le, nullptr);
    le->setFocus();
    le->setText(QStringLiteral("left"));
    // Moving the focus is the only trigger here: it must commit "left" and report the exit without
    // a call to Finish_Editing.
    other_->setFocus();
    EXPECT_EQ(g_->Cell(1, 2), "left");
    EXPECT_EQ(rec.seen, QStringList({"done 1,2", "exit"}));
    // The button handler's own finish does not report it again.
    g_->Finish_Editing();
    EXPECT_EQ(rec.seen.count("exit"), 1);
}

TEST_F(GridTest, EnterCanBeConsumed)
{
    bool consume = true;
    int enters = 0;
    QObject::connect(g_, &Table_Grid::Key_Press, [&](QChar& k) {
        if (k == QChar(13)) {
            ++enters;
            // Setting the key to zero through the reference is how a handler consumes it.
            if (consume) k = QChar(0);
        }
    });
    // On a cell editor: the text is committed first, then the key is reported.
    QString seen_text;
    // Qt calls handlers in the order they were connected, so this one runs after the counter. It
    // reads the cell at the moment of the report, which shows whether the commit came first.
    QObject::connect(g_, &Table_Grid::Key_Press, [&](QChar&) { seen_text = g_->Cell(1, 2); });
    auto* le = Open_Editor<QLineEdit>(1, 2);
    ASSERT_NE(le, nullptr);
    le->setText(QStringLiteral("abc"));
    QTest::keyClick(le, Qt::Key_Return);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(seen_text, "abc");
    EXPECT_FALSE(g_->Editing());
    // On the grid: Enter never reaches the window, consumed or not; nor does Escape.
    for (bool c : {true, false}) {
        consume = c;
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        // A new key event starts out accepted. Clearing that flag first means the later check
        // passes only if the grid accepted the event itself.
        e.ignore();
        QApplication::sendEvent(g_, &e);
        EXPECT_TRUE(e.isAccepted());
    }
    // One Enter came from the cell editor and two from the grid, so each press is reported once
    // whether or not it is consumed.
    EXPECT_EQ(enters, 3);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    esc.ignore();
    QApplication::sendEvent(g_, &esc);
    EXPECT_TRUE(esc.isAccepted());
}

TEST_F(GridTest, ClicksAndDoubleClicksIncludingTheHeader)
{
    Recorder rec(g_);
    Click(2, 0);
    EXPECT_TRUE(rec.seen.contains("click 2,0"));
    rec.seen.clear();
    QHeaderView* h = g_->horizontalHeader();
    // The middle of the header section of column 2, in header coordinates, as Centre covers data
    // rows only.
    const QPoint hp(h->sectionViewportPosition(2) + h->sectionSize(2) / 2, h->height() / 2);
    QTest::mouseDClick(h->viewport(), Qt::LeftButton, {}, hp);
    EXPECT_TRUE(rec.seen.contains("dbl 0,2")) << rec.seen.join(" | ").toStdString();
    rec.seen.clear();
    // On the current cell too: no cell editor opens after the double click.
    g_->Set_Current(3, 2);
    QTest::mouseDClick(g_->viewport(), Qt::LeftButton, {}, Centre(3, 2));
    EXPECT_TRUE(rec.seen.contains("dbl 3,2")) << rec.seen.join(" | ").toStdString();
    // Qt may open an editor with a delay of up to the double-click interval, so the check has to
    // wait longer than that to catch a late one.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    EXPECT_FALSE(g_->Editing());
    // Below the last row: no row.
    rec.seen.clear();
    // Two pixels above the bottom of the viewport lies below row 4, the last one. The row is
    // reported as -1 while the column is still found from the x position.
    QTest::mouseDClick(g_->viewport(), Qt::LeftButton, {}, QPoint(Centre(4, 2).x(), g_->viewport()->height() - 2));
    EXPECT_TRUE(rec.seen.contains("dbl -1,2")) << rec.seen.join(" | ").toStdString();
}

TEST_F(GridTest, HeaderHintsComeFromTheHandler)
{
    // The hint is written into the string passed by reference. Leaving it empty means no tooltip,
    // so the model must return an invalid value and not an empty text.
    QObject::connect(g_, &Table_Grid::Grid_Hint, [](int r, int c, QString& h) {
        if (r == 0 && c > 0) h = QStringLiteral("hint %1").arg(c);
    });
    EXPECT_EQ(g_->model()->headerData(3, Qt::Horizontal, Qt::ToolTipRole).toString(), "hint 3");
    EXPECT_FALSE(g_->model()->headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
    EXPECT_FALSE(g_->model()->data(g_->model()->index(0, 3), Qt::ToolTipRole).isValid());
}

TEST_F(GridTest, FitColumnTakesTheWidestCell)
{
    g_->Set_Cell(0, 2, QStringLiteral("H"));
    g_->Set_Cell(1, 2, QStringLiteral("short"));
    g_->Set_Cell(3, 2, QStringLiteral("a much longer text in the column"));
    g_->Fit_Column(2);
    const int text = g_->fontMetrics().horizontalAdvance(QStringLiteral("a much longer text in the column"));
    // The width must hold the longest text with at most 8 pixels to spare, and the view's own
    // width must agree with the grid's stored one.
    EXPECT_GE(g_->Column_Width(2), text);
    EXPECT_LE(g_->Column_Width(2), text + 8);
    EXPECT_EQ(g_->columnWidth(2), g_->Column_Width(2));
}

TEST_F(GridTest, ColoursAndAlignments)
{
    g_->Set_Column_Colour(2, QColor(0xE0, 0xFA, 0xFE));
    g_->Set_Cell_Colour(3, 2, QColor(255, 255, 0));
    g_->Set_Column_Alignment(5, Qt::AlignRight);
    // A cell's colour wins over its column's, and white applies when neither is set.
    EXPECT_EQ(g_->Colour_At(1, 2), QColor(0xE0, 0xFA, 0xFE));
    EXPECT_EQ(g_->Colour_At(3, 2), QColor(255, 255, 0));
    EXPECT_EQ(g_->Colour_At(1, 3), QColor(Qt::white));
    // Nothing set an alignment for column 1, so a check box column is centred by itself. Column 5
    // was given a horizontal flag only and gains vertical centring.
    EXPECT_EQ(g_->Alignment_At(1, 1), Qt::AlignHCenter | Qt::AlignVCenter);
    EXPECT_EQ(g_->Alignment_At(1, 5), Qt::AlignRight | Qt::AlignVCenter);
    g_->Clear_Cell_Styles();
    // Clearing cell styles leaves column styles alone, so the column colour shows again.
    EXPECT_EQ(g_->Colour_At(3, 2), QColor(0xE0, 0xFA, 0xFE));
}

// The view drawn over the left edge for the fixed column (none when the grid has no fixed column).
QTableView* Frozen_Of(Table_Grid* g)
{
    // The overlay is a direct child of the grid and shares its model, which tells it apart from
    // other table views; null means there is none.
    for (QTableView* v : g->findChildren<QTableView*>(Qt::FindDirectChildrenOnly))
        if (v != g && v->model() == g->model()) return v;
    return nullptr;
}

TEST_F(GridTest, FixedColumnStaysWhileTheDataScrollsSideways)
{
    // The columns add up to 40 + 60 + 120 + 80 + 80 + 80 = 460 pixels, so a 260 pixel window
    // forces sideways scrolling.
    window_->resize(260, 300);
    QApplication::processEvents();
    QTableView* f = Frozen_Of(g_);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->width(), 40);
    // With one shared selection model, the current cell and the selected rows are the same in both
    // views and need no copying.
    EXPECT_EQ(f->selectionModel(), g_->selectionModel());
    EXPECT_FALSE(f->isColumnHidden(0));
    for (int c = 1; c < 6; ++c) EXPECT_TRUE(f->isColumnHidden(c)) << c;

    // Scrolled to the last column: the row numbers stay at the left, the data moved under them.
    g_->scrollTo(g_->model()->index(0, 5));
    ASSERT_GT(g_->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(f->mapTo(g_, QPoint(0, 0)).x(), g_->viewport()->x());
    EXPECT_EQ(f->model()->index(1, 0).data().toString(), "2");
    // Back to the first data column: it shows whole beside the fixed column.
    g_->scrollTo(g_->model()->index(0, 1));
    EXPECT_GE(g_->columnViewportPosition(1), 40);
    // A data cell is never left under the fixed column.
    g_->horizontalScrollBar()->setValue(30);
    g_->scrollTo(g_->model()->index(0, 2));
    EXPECT_GE(g_->columnViewportPosition(2), 40);
    // The fixed column itself moves no data sideways.
    const int h = g_->horizontalScrollBar()->value();
    g_->scrollTo(g_->model()->index(2, 0));
    EXPECT_EQ(g_->horizontalScrollBar()->value(), h);

    // Rows scroll together, row heights follow.
    g_->Set_Row_Count(200);
    QApplication::processEvents();
    g_->setRowHeight(3, 40);
    EXPECT_EQ(f->rowHeight(3), 40);
    g_->scrollTo(g_->model()->index(150, 2));
    EXPECT_GT(g_->verticalScrollBar()->value(), 0);
    EXPECT_EQ(f->verticalScrollBar()->value(), g_->verticalScrollBar()->value());

    // A click on the frozen column is a click of column 0: the row is selected.
    // The data stays where it was scrolled.
    Recorder rec(g_);
    // At the far right the real column 0 is scrolled away, so a careless jump to the clicked cell
    // would move the data and fail the check below.
    g_->horizontalScrollBar()->setValue(g_->horizontalScrollBar()->maximum());
    const int scrolled = g_->horizontalScrollBar()->value();
    // Takes a row that is visible now, as the grid was scrolled down before; a fixed row number
    // could lie outside the view.
    const int row = g_->rowAt(g_->viewport()->height() / 2);
    const QPoint p = f->visualRect(f->model()->index(row, 0)).center();
    QTest::mouseClick(f->viewport(), Qt::LeftButton, {}, p);
    EXPECT_TRUE(rec.seen.contains(QStringLiteral("click %1,0").arg(row + 1))) << rec.seen.join(" | ").toStdString();
    EXPECT_EQ(g_->Row(), row + 1);
    EXPECT_TRUE(g_->selectionModel()->isSelected(g_->model()->index(row, 2)));
    EXPECT_EQ(g_->horizontalScrollBar()->value(), scrolled);
    rec.seen.clear();
    QTest::mouseDClick(f->viewport(), Qt::LeftButton, {}, p);
    EXPECT_TRUE(rec.seen.contains(QStringLiteral("dbl %1,0").arg(row + 1))) << rec.seen.join(" | ").toStdString();

    // No fixed column: nothing drawn over the data.
    g_->Set_Fixed_Cols(0);
    // The overlay is hidden and not destroyed: the same pointer is used again once the fixed
    // column returns.
    EXPECT_FALSE(f->isVisible());
    g_->Set_Fixed_Cols(1);
    EXPECT_TRUE(f->isVisible());
    g_->Set_Column_Width(0, 55);
    EXPECT_EQ(f->width(), 55);
}

TEST_F(GridTest, OneClickOrKeyOpensTheList)
{
    Recorder rec(g_);
    g_->Set_Cell(1, 3, QStringLiteral("GET"));
    g_->Set_Cell(2, 5, QStringLiteral("$VALUE$"));
    // A list with free text opens for typing, without the list over it, unless Alt+Down or F4 asks.
    struct Case { const char* how; int row, col; bool shown; };
    for (const Case& c : {Case{"click", 1, 3, true}, Case{"click", 2, 5, false}, Case{"F2", 1, 3, true},
                          Case{"F2", 2, 5, false}, Case{"alt-down", 1, 3, true}, Case{"alt-down", 2, 5, true},
                          Case{"F4", 1, 3, true}, Case{"F4", 2, 5, true}, Case{"type", 1, 3, true},
                          Case{"type", 2, 5, false}}) {
        SCOPED_TRACE(c.how);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        rec.seen.clear();
        if (std::string(c.how) == "click") {
            g_->Set_Current(4, 2);
            Click(c.row, c.col);
        } else {
            g_->setFocus();
            g_->Set_Current(c.row, c.col);
            if (std::string(c.how) == "F2") QTest::keyClick(g_, Qt::Key_F2);
            else if (std::string(c.how) == "F4") QTest::keyClick(g_, Qt::Key_F4);
            else if (std::string(c.how) == "alt-down") QTest::keyClick(g_, Qt::Key_Down, Qt::AltModifier);
            else QTest::keyClick(g_, Qt::Key_X);
        }
        auto* cb = g_->viewport()->findChild<QComboBox*>();
        ASSERT_NE(cb, nullptr);
        EXPECT_TRUE(g_->Editing());
        EXPECT_EQ(cb->view()->isVisible(), c.shown);
        if (cb->isEditable() && std::string(c.how) == "type") {
            EXPECT_EQ(cb->currentText(), "$VALUE$x");
        }
        EXPECT_EQ(g_->Row(), c.row);
        // Opening the list is no pick.
        EXPECT_FALSE(rec.seen.join(" ").contains("combo")) << rec.seen.join(" | ").toStdString();
        EXPECT_EQ(g_->Cell(1, 3), "GET");
        cb->hidePopup();
        g_->Commit_Editor();
        EXPECT_FALSE(rec.seen.join(" ").contains("combo")) << rec.seen.join(" | ").toStdString();
    }
    // The user's pick from the open list is reported once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Click(4, 3);
    auto* cb = g_->viewport()->findChild<QComboBox*>();
    ASSERT_NE(cb, nullptr);
    rec.seen.clear();
    cb->setCurrentIndex(1);
    emit cb->activated(1);
    EXPECT_EQ(g_->Cell(4, 3), "POST");
    EXPECT_EQ(rec.seen.join(" | "), "done 4,3 | combo 4,3,1,POST");
    // Text and read-only cells open no list.
    g_->Set_Cell_Read_Only(3, 3, true);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Click(3, 3);
    EXPECT_FALSE(g_->Editing());
    Click(2, 2);
    EXPECT_FALSE(g_->Editing());
}

TEST_F(GridTest, ListWithFreeTextKeepsWhatIsTyped)
{
    ASSERT_TRUE(Activate());
    g_->Set_Column_Items(5, {"plant/temp", "plant/hum"});
    g_->Set_Cell(3, 5, QStringLiteral("plant/hum"));
    // "plant" is the start of an item: it stays as typed, nothing is completed into it.
    struct Case { int row; const char* typed; const char* cell; };
    for (const Case& c : {Case{1, "zzz/q", "zzz/q"}, Case{2, "plant", "plant"}, Case{3, "/x", "plant/hum/x"}}) {
        SCOPED_TRACE(c.typed);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Win_Click(c.row, 5);
        ASSERT_TRUE(g_->Editing());
        EXPECT_FALSE(List_Open());
        Type(QString::fromLatin1(c.typed));
        Key(Qt::Key_Return);
        EXPECT_EQ(g_->Cell(c.row, 5), c.cell);
        EXPECT_FALSE(g_->Editing());
    }
    // A click on the list's arrow drops it down; a fixed list drops down at any click.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QRect cell = g_->visualRect(g_->model()->index(3, 5));
    Win_Click(g_->viewport(), QPoint(cell.right() - 4, cell.center().y()));
    EXPECT_TRUE(List_Open());
    Key(Qt::Key_Escape);
    EXPECT_FALSE(List_Open());
    g_->Commit_Editor();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Win_Click(4, 3);
    EXPECT_TRUE(List_Open());
    Key(Qt::Key_Escape);
    g_->Commit_Editor();
}

TEST_F(GridTest, DoubleClickIsTheGridsWhateverTheFirstClickOpened)
{
    ASSERT_TRUE(Activate());
    Recorder rec(g_);
    g_->Set_Cell(1, 3, QStringLiteral("GET"));
    g_->Set_Cell(2, 5, QStringLiteral("$VALUE$"));
    // The first click drops a fixed list down, opens a list with free text, opens nothing on text.
    struct Case { int row, col; };
    for (const Case& c : {Case{1, 3}, Case{2, 5}, Case{3, 2}, Case{4, 3}}) {
        SCOPED_TRACE(c.row);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        g_->Set_Current(4, 2);
        rec.seen.clear();
        Win_DClick(g_->viewport(), Centre(c.row, c.col));
        EXPECT_EQ(rec.seen.count(QStringLiteral("dbl %1,%2").arg(c.row).arg(c.col)), 1) << rec.seen.join(" | ").toStdString();
        EXPECT_FALSE(g_->Editing());
        EXPECT_FALSE(List_Open());
        EXPECT_EQ(g_->Row(), c.row);
        EXPECT_FALSE(rec.seen.join(" ").contains("combo")) << rec.seen.join(" | ").toStdString();
    }
    EXPECT_EQ(g_->Cell(1, 3), "GET");
    EXPECT_EQ(g_->Cell(2, 5), "$VALUE$");
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    EXPECT_FALSE(g_->Editing());

    // An editor that was open already: the double click is reported with the typed text in the cell.
    for (int col : {2, 5}) {
        SCOPED_TRACE(col);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(Activate());
        g_->setFocus();
        g_->Set_Current(3, col);
        QTest::keyClick(g_, Qt::Key_A);
        ASSERT_TRUE(g_->Editing());
        Type(QStringLiteral("b"));
        rec.seen.clear();
        QString at_report;
        auto c = QObject::connect(g_, &Table_Grid::Dbl_Click_Cell, [&](int r, int k) { at_report = g_->Cell(r, k); });
        Win_DClick(g_->viewport(), Centre(3, col));
        QObject::disconnect(c);
        EXPECT_EQ(rec.seen.count(QStringLiteral("dbl 3,%1").arg(col)), 1) << rec.seen.join(" | ").toStdString();
        EXPECT_EQ(at_report, "ab");
        g_->Commit_Editor();
        EXPECT_EQ(g_->Cell(3, col), "ab");
    }
}

// A double click whose handler runs a window of its own: the editor may be gone when the window
// closes, by Escape, Cancel or OK, and the cell keeps what it showed (the window's pick on OK).
TEST_F(GridTest, AWindowOpenedByADoubleClickInAnOpenEditorClosesSafely)
{
    using test::Close_By;
    QDialog second(window_.get());
    auto* ok = new QPushButton(QStringLiteral("OK"), &second);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), &second);
    ok->setObjectName(QStringLiteral("Btn_OK"));
    cancel->setObjectName(QStringLiteral("Btn_Cancel"));
    QObject::connect(ok, &QPushButton::clicked, &second, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &second, &QDialog::reject);
    Close_By how = Close_By::Escape;
    int opened = 0;
    QObject::connect(g_, &Table_Grid::Dbl_Click_Cell, [&](int r, int c) {
        ++opened;
        if (test::Exec_Then_Close(&second, how) == QDialog::Accepted) g_->Set_Cell(r, c, QStringLiteral("picked"));
    });
    g_->Set_Cell(1, 3, QStringLiteral("GET"));

    // Text, a list with free text (both typed into), a fixed list dropped down by the first click.
    struct Case { int col; Close_By how; const char* kept; };
    const Case cases[] = {{2, Close_By::Escape, "ab"}, {2, Close_By::Cancel, "ab"}, {2, Close_By::Ok, "picked"},
                          {5, Close_By::Escape, "ab"}, {5, Close_By::Cancel, "ab"}, {5, Close_By::Ok, "picked"},
                          {3, Close_By::Escape, "GET"}, {3, Close_By::Ok, "picked"}};
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.col << " " << int(c.how));
        row = row % 4 + 1;
        g_->Set_Cell(row, c.col, c.col == 3 ? QStringLiteral("GET") : QString());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::qWait(QApplication::doubleClickInterval() + 20);
        ASSERT_TRUE(Activate());
        how = c.how;
        opened = 0;
        if (c.col != 3) {
            g_->setFocus();
            g_->Set_Current(row, c.col);
            QTest::keyClick(g_, Qt::Key_A);
            ASSERT_TRUE(g_->Editing());
            Type(QStringLiteral("b"));
        }
        Win_DClick(g_->viewport(), Centre(row, c.col));
        EXPECT_EQ(opened, 1);
        QTest::qWait(20);
        EXPECT_FALSE(second.isVisible());
        EXPECT_FALSE(g_->Editing());
        EXPECT_FALSE(List_Open());
        EXPECT_EQ(g_->Cell(row, c.col), c.kept);
    }
}

TEST_F(GridTest, AClickElsewhereWhileAListIsOpenActsAtOnce)
{
    ASSERT_TRUE(Activate());
    Recorder rec(g_);
    int pressed = 0;
    QObject::connect(other_, &QPushButton::clicked, [&] { ++pressed; });
    g_->Set_Cell(1, 3, QStringLiteral("GET"));

    // A fixed list dropped down by one click: one click on the button closes it and presses the button.
    Win_Click(1, 3);
    ASSERT_TRUE(List_Open());
    Win_Click(other_, other_->rect().center());
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(List_Open());
    EXPECT_FALSE(g_->Editing());
    EXPECT_EQ(g_->Cell(1, 3), "GET");
    EXPECT_TRUE(other_->hasFocus());

    // A list with free text, typed into and dropped down: the typed text is kept.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(Activate());
    Win_Click(2, 5);
    Type(QStringLiteral("abc"));
    Key(Qt::Key_F4);
    ASSERT_TRUE(List_Open());
    Win_Click(other_, other_->rect().center());
    EXPECT_EQ(pressed, 2);
    EXPECT_FALSE(List_Open());
    EXPECT_EQ(g_->Cell(2, 5), "abc");
    EXPECT_TRUE(rec.seen.contains("exit")) << rec.seen.join(" | ").toStdString();

    // Another list cell: the same click drops its list down.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Win_Click(1, 3);
    ASSERT_TRUE(List_Open());
    Win_Click(3, 5);
    EXPECT_EQ(g_->Row(), 3);
    EXPECT_EQ(g_->Col(), 5);
    EXPECT_TRUE(g_->Editing());
    EXPECT_FALSE(List_Open());
    // The list's own box only closes the list.
    ASSERT_TRUE(Activate());
    Type(QStringLiteral("xy"));
    Key(Qt::Key_F4);
    ASSERT_TRUE(List_Open());
    Win_Click(3, 5);
    EXPECT_FALSE(List_Open());
    g_->Commit_Editor();
    EXPECT_EQ(g_->Cell(3, 5), "xy");
    EXPECT_FALSE(rec.seen.join(" ").contains("combo")) << rec.seen.join(" | ").toStdString();
    EXPECT_EQ(pressed, 2);
}

// The dropped-down list of the open editor (none when no list is shown).
QComboBox* Shown_List_Box(Table_Grid* g)
{
    auto* cb = g->viewport()->findChild<QComboBox*>();
    return cb && cb->view()->isVisible() ? cb : nullptr;
}

// A double click on an item of a shown list picks the item; its second click, which lands on what
// lay under the list once the pick closed it, does nothing there.
TEST_F(GridTest, ADoubleClickOnAnItemOfAShownListOnlyPicksIt)
{
    Recorder rec(g_);
    int pressed = 0;
    QObject::connect(other_, &QPushButton::clicked, [&] { ++pressed; });
    g_->Set_Column_Items(3, {"GET", "POST", "PUT", "PATCH", "DELETE"});
    g_->Set_Column_Items(5, {"a", "b", "c", "d", "e"});
    // A fixed list dropped down by a click, a list with free text dropped down by its arrow.
    struct Case { int col; bool by_arrow; };
    for (const Case& c : {Case{3, false}, Case{5, true}}) {
        SCOPED_TRACE(c.col);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(Activate());
        g_->Set_Current(4, 2);
        g_->Set_Cell(1, c.col, QString());
        const QRect cell = g_->visualRect(g_->model()->index(0, c.col));
        Win_Click(g_->viewport(), c.by_arrow ? QPoint(cell.right() - 4, cell.center().y()) : cell.center());
        QComboBox* cb = Shown_List_Box(g_);
        ASSERT_NE(cb, nullptr);
        // The item that lies over another row of the grid.
        QAbstractItemView* v = cb->view();
        int item = -1;
        QPoint at;
        for (int i = 0; i < cb->count() && item < 0; ++i) {
            const QPoint p = In_Window(v->viewport(), v->visualRect(v->model()->index(i, 0)).center());
            const QModelIndex under = g_->indexAt(g_->viewport()->mapFromGlobal(window_->mapToGlobal(p)));
            if (under.isValid() && under.row() + 1 > 1) item = i, at = p;
        }
        ASSERT_GE(item, 0);
        const QString picked = cb->itemText(item);
        rec.seen.clear();
        QTest::mouseDClick(window_->windowHandle(), Qt::LeftButton, {}, at);
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        EXPECT_EQ(g_->Cell(1, c.col), picked);
        EXPECT_EQ(rec.seen.filter("combo").join(" | "), QStringLiteral("combo 1,%1,%2,%3").arg(c.col).arg(item).arg(picked));
        EXPECT_EQ(rec.seen.filter(QRegularExpression("^(dbl|click)")).join(" | "), QString());
        EXPECT_EQ(g_->Row(), 1);
        EXPECT_FALSE(g_->Editing());
        EXPECT_FALSE(List_Open());
    }
    EXPECT_EQ(pressed, 0);
}

// A click outside a shown list closes it and acts on the control under it once, also when its press
// and release reach the platform together: the release then goes to the list's window, which
// may be gone by the time it is handled.
TEST_F(GridTest, AClickOutsideAShownListActsOnceHoweverSoonItsReleaseFollows)
{
    int pressed = 0;
    QObject::connect(other_, &QPushButton::clicked, [&] { ++pressed; });
    g_->Set_Cell(1, 3, QStringLiteral("GET"));
    for (bool together : {true, false}) {
        SCOPED_TRACE(together);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(Activate());
        pressed = 0;
        Win_Click(1, 3);
        QComboBox* cb = Shown_List_Box(g_);
        ASSERT_NE(cb, nullptr);
        QPointer<QWindow> list_window = cb->view()->window()->windowHandle();
        const QPoint at = In_Window(other_, other_->rect().center());
        const QPoint global = window_->mapToGlobal(at);
        QTest::mousePress(window_->windowHandle(), Qt::LeftButton, {}, at);
        // Handled right after the press (before a later turn of the loop), or 120 ms later.
        if (together) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        else QTest::qWait(120);
        // Together: the platform addressed it to the list's window, dropped when that is gone. Apart: to
        // the window that holds the mouse then.
        QWindow* to = (list_window && (together || list_window->isVisible())) ? list_window.data() : window_->windowHandle();
        if (!together || list_window) QTest::mouseRelease(to, Qt::LeftButton, {}, to->mapFromGlobal(global));
        QTest::qWait(20);
        EXPECT_EQ(pressed, 1);
        EXPECT_FALSE(other_->isDown());
        EXPECT_FALSE(List_Open());
        EXPECT_FALSE(g_->Editing());
        EXPECT_EQ(g_->Cell(1, 3), "GET");
    }
}

// The keyboard of the grids, as one table: a start state, then clicks and keys with their timing, then
// the cell's text, the current cell, and what is open (nothing, an editor, or a shown list) with what
// it shows (the choice of a shown list, the text of an editor). A later change of a key's handling adds
// a row here.
class GridKeysTest : public GridTest {
protected:
    // Enable, Position, Start Bit, Data Type, Topic (free text) and Address (text).
    enum : int { E = 1, P, B, D, F, T };
    void SetUp() override
    {
        GridTest::SetUp();
        QStringList positions, bits;
        for (int i = 0; i < 1500; ++i) positions << QString::number(i);
        for (int i = 0; i < 16; ++i) bits << QString::number(i);
        g_->Set_Col_Count(7);
        g_->Set_Column(E, {.width = 40, .editor = Cell_Editor::Check_Box});
        g_->Set_Column(P, {.width = 60, .editor = Cell_Editor::Combo_List, .items = positions});
        g_->Set_Column(B, {.width = 60, .editor = Cell_Editor::Combo_List, .items = bits});
        g_->Set_Column(D, {.width = 110, .editor = Cell_Editor::Combo_List,
                           .items = {"Analog Input", "Analog Output", "Analog Value", "Binary Input", "Binary Value"}});
        g_->Set_Column(F, {.width = 110, .editor = Cell_Editor::Combo_Edit, .items = {"plant/temp", "plant/hum", "site/level"}});
        g_->Set_Column(T, {.width = 110});
        window_->resize(800, 320);
    }

    enum class Do { Type, Key, Click, Arrow, Double, Pick, Wait };
    struct Step {
        Do what;
        QString text{};
        Qt::Key key = Qt::Key_unknown;
        Qt::KeyboardModifiers mods{};
        int ms = 0;
        int row = 0, col = 0;  // a click elsewhere than on the start cell
    };
    static Step Typed(const char* s) { return {Do::Type, QString::fromUtf8(s)}; }
    static Step K(Qt::Key k, Qt::KeyboardModifiers m = {}) { return {Do::Key, {}, k, m}; }
    static Step Wait(int ms) { return {Do::Wait, {}, Qt::Key_unknown, {}, ms}; }
    // A click on the start cell, on its list arrow, a double click there, a click on the chosen item.
    static Step Click() { return {Do::Click}; }
    static Step Arrow() { return {Do::Arrow}; }
    static Step Double() { return {Do::Double}; }
    static Step Pick() { return {Do::Pick}; }
    static Step Click_At(int row, int col) { return {Do::Click, {}, Qt::Key_unknown, {}, 0, row, col}; }

    enum class Open { Nothing, Editor, List };
    struct Cell { int row, col; };
    struct Case {
        Cell at;               // current at the start, no editor open
        const char* before;    // its text
        std::vector<Step> steps;
        const char* text;      // then: the text of the cell checked (the start cell unless `checked` says)
        Cell current;
        Open open = Open::Nothing;
        const char* shows = "";
        int picks = -1;        // Combo_Change reports (-1: not counted)
        int doubles = 0;
        Cell checked = {0, 0};
    };

    QWidget* Open_Editor_Widget() const
    {
        for (QWidget* w : g_->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isVisible() && (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w))) return w;
        return nullptr;
    }
    void Run(const Step& s, Cell at)
    {
        if (s.row) at = {s.row, s.col};
        const QRect cell = g_->visualRect(g_->model()->index(at.row - 1, at.col));
        switch (s.what) {
        case Do::Type:
            for (QChar ch : s.text) QTest::keyClick(test::Key_Window(window_.get()), char(ch.unicode()));
            break;
        case Do::Key: QTest::keyClick(test::Key_Window(window_.get()), s.key, s.mods); break;
        case Do::Click: Win_Click(g_->viewport(), cell.center()); break;
        case Do::Arrow: Win_Click(g_->viewport(), QPoint(cell.right() - 4, cell.center().y())); break;
        case Do::Double: Win_DClick(g_->viewport(), cell.center()); break;
        case Do::Pick: {
            QComboBox* cb = Shown_List_Box(g_);
            ASSERT_NE(cb, nullptr);
            QAbstractItemView* v = cb->view();
            QWidget* list = v->window();
            const QRect item = v->visualRect(v->currentIndex()) & v->viewport()->rect();
            QTest::mouseClick(list->windowHandle(), Qt::LeftButton, {}, list->mapFromGlobal(v->viewport()->mapToGlobal(item.center())));
            break;
        }
        case Do::Wait: QTest::qWait(s.ms); break;
        }
    }
    void Check(const Case& c, const Recorder& rec)
    {
        const Cell checked = c.checked.row ? c.checked : c.at;
        EXPECT_EQ(g_->Cell(checked.row, checked.col), QString::fromUtf8(c.text));
        EXPECT_EQ(QStringLiteral("%1,%2").arg(g_->Row()).arg(g_->Col()),
                  QStringLiteral("%1,%2").arg(c.current.row).arg(c.current.col));
        QComboBox* shown = Shown_List_Box(g_);
        QWidget* editor = Open_Editor_Widget();
        const Open open = shown ? Open::List : editor ? Open::Editor : Open::Nothing;
        EXPECT_EQ(int(open), int(c.open)) << "open: 0 nothing, 1 editor, 2 list";
        EXPECT_EQ(List_Open(), open == Open::List);
        QString shows;
        if (shown) shows = shown->view()->currentIndex().data().toString();
        else if (auto* le = qobject_cast<QLineEdit*>(editor)) shows = le->text();
        else if (auto* cb = qobject_cast<QComboBox*>(editor)) shows = cb->currentText();
        EXPECT_EQ(shows, QString::fromUtf8(c.shows));
        if (c.picks >= 0) {
            EXPECT_EQ(rec.seen.filter("combo").size(), c.picks) << rec.seen.join(" | ").toStdString();
        }
        EXPECT_EQ(rec.seen.filter("dbl").size(), c.doubles) << rec.seen.join(" | ").toStdString();
    }
    void Reset()
    {
        if (QWidget* p = QApplication::activePopupWidget()) p->close();
        g_->Commit_Editor();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A turn of the loop: a press right after an editor closed is taken as the one that closed it.
        QCoreApplication::processEvents();
        for (int r = 1; r < g_->Row_Count(); ++r)
            for (int c = 1; c < g_->All_Col_Count(); ++c) g_->Set_Cell(r, c, QString());
    }
};

TEST_F(GridKeysTest, TheKeyboardContract)
{
    ASSERT_EQ(QApplication::doubleClickInterval(), 400);
    ASSERT_EQ(QApplication::keyboardInputInterval(), 400);
    const auto Return = K(Qt::Key_Return), Enter = K(Qt::Key_Enter), Tab = K(Qt::Key_Tab),
               Back = K(Qt::Key_Tab, Qt::ShiftModifier), Backtab = K(Qt::Key_Backtab), Escape = K(Qt::Key_Escape),
               Down = K(Qt::Key_Down), Up = K(Qt::Key_Up), F4 = K(Qt::Key_F4), Alt_Down = K(Qt::Key_Down, Qt::AltModifier),
               Home = K(Qt::Key_Home), End = K(Qt::Key_End), Left = K(Qt::Key_Left), Right = K(Qt::Key_Right),
               Page_Down = K(Qt::Key_PageDown), Page_Up = K(Qt::Key_PageUp), Ctrl_Home = K(Qt::Key_Home, Qt::ControlModifier);
    using O = Open;
    const Case cases[] = {
        // A fixed list of numbers, no editor: the keys typed in a row choose the first item that begins with them.
        {{2, P}, "100", {Typed("37")}, "100", {2, P}, O::List, "37"},
        {{2, P}, "100", {Typed("37"), Return}, "37", {2, P}, O::Nothing, "", 1},
        {{2, P}, "37", {Typed("37"), Return}, "37", {2, P}, O::Nothing, "", 1},
        {{2, P}, "5", {Typed("5"), Return}, "5", {2, P}, O::Nothing, "", 1},
        {{2, P}, "5", {Typed("150"), Enter}, "150", {2, P}, O::Nothing, "", 1},
        {{2, P}, "5", {Typed("37"), Pick()}, "37", {2, P}, O::Nothing, "", 1},
        {{2, P}, "5", {Typed("9999")}, "5", {2, P}, O::List, "999"},
        {{2, P}, "5", {Typed("3"), Wait(600), Typed("7")}, "5", {2, P}, O::List, "7"},
        // Shown by a click, F4, Alt+Down, typing on the box whose list F4 closed.
        {{2, P}, "5", {Click(), Typed("37"), Return}, "37", {2, P}, O::Nothing, "", 1},
        {{2, P}, "5", {F4, Typed("12"), Return}, "12", {2, P}, O::Nothing, "", 1},
        {{2, P}, "5", {Alt_Down, Typed("12"), Return}, "12", {2, P}, O::Nothing, "", 1},
        {{2, P}, "5", {Click(), F4, Typed("37"), Return}, "37", {2, P}, O::Nothing, "", 1},
        {{2, P}, "5", {Click(), F4, Typed("150"), Escape}, "5", {2, P}, O::Nothing, "", 0},
        // Up, Down, the page keys, Home and End move the choice.
        {{2, P}, "12", {Click(), Down, Down, Up}, "12", {2, P}, O::List, "13"},
        {{2, P}, "12", {Click(), Home}, "12", {2, P}, O::List, "0"},
        {{2, P}, "12", {Click(), End, Return}, "1499", {2, P}, O::Nothing, "", 1},
        // Tab and Shift+Tab pick and move as from a text cell; the next keys belong to the next cell.
        {{2, P}, "12", {Typed("37"), Tab}, "37", {2, B}, O::Nothing, "", 1},
        {{2, P}, "12", {Typed("37"), Tab, Typed("5")}, "37", {2, B}, O::List, "5"},
        {{2, P}, "12", {Typed("37"), Tab, Typed("5"), Return}, "5", {2, B}, O::Nothing, "", 2, 0, {2, B}},
        {{2, P}, "12", {Typed("37"), Back}, "37", {2, E}, O::Nothing, "", 1},
        {{2, B}, "3", {Click(), Down, Backtab}, "4", {2, P}, O::Nothing, "", 1},
        {{2, B}, "3", {Typed("9"), Tab}, "9", {2, D}, O::Nothing, "", 1},
        // Escape: the cell as it was; the next arrow moves the current cell.
        {{2, P}, "12", {Typed("37"), Escape}, "12", {2, P}, O::Nothing, "", 0},
        {{2, P}, "12", {Typed("37"), Escape, Down}, "12", {3, P}, O::Nothing, "", 0},
        {{2, P}, "12", {Click(), Escape, Down}, "12", {3, P}, O::Nothing, "", 0},
        // An empty cell, or one holding no item: nothing chosen, until Down chooses the first item.
        {{2, P}, "", {Typed("r")}, "", {2, P}, O::List, ""},
        {{2, P}, "", {Typed("r"), Return}, "", {2, P}, O::Nothing, "", 0},
        {{2, P}, "", {F4, Return}, "", {2, P}, O::Nothing, "", 0},
        {{2, P}, "", {F4, Tab}, "", {2, B}, O::Nothing, "", 0},
        {{2, P}, "", {F4, Down}, "", {2, P}, O::List, "0"},
        {{2, P}, "", {F4, Down, Return}, "0", {2, P}, O::Nothing, "", 1},
        {{2, P}, "abc", {Click()}, "abc", {2, P}, O::List, ""},
        {{2, P}, "abc", {Click(), Return}, "abc", {2, P}, O::Nothing, "", 0},
        // A list of texts: letter case ignored, list order first.
        {{2, D}, "Analog Input", {Typed("analog"), Return}, "Analog Input", {2, D}, O::Nothing, "", 1},
        {{2, D}, "Analog Input", {Typed("analog v"), Return}, "Analog Value", {2, D}, O::Nothing, "", 1},
        {{2, D}, "Binary Value", {Typed("B")}, "Binary Value", {2, D}, O::List, "Binary Input"},
        {{2, D}, "", {Typed("x"), Return}, "", {2, D}, O::Nothing, "", 0},
        {{2, D}, "", {Typed("x"), Down, Return}, "Analog Input", {2, D}, O::Nothing, "", 1},
        // The box whose list F4 closed: the arrows step through it, Return picks, Escape leaves the cell.
        {{2, P}, "5", {Click(), F4}, "5", {2, P}, O::Editor, "5"},
        {{2, P}, "5", {Click(), F4, Down, Down}, "5", {2, P}, O::Editor, "7"},
        {{2, P}, "5", {Click(), F4, Down, Return}, "6", {2, P}, O::Nothing, "", 1},
        {{2, P}, "5", {Click(), F4, Down, Escape}, "5", {2, P}, O::Nothing, "", 0},
        {{2, P}, "5", {Click(), F4, Escape, Down}, "5", {3, P}, O::Nothing, "", 0},
        {{2, P}, "5", {Click(), F4, Up, Tab}, "4", {2, B}, O::Nothing, "", 1},
        {{2, P}, "5", {Click(), F4, F4}, "5", {2, P}, O::List, "5"},
        {{2, P}, "5", {Click(), F4, Down, Click_At(3, T)}, "6", {3, T}, O::Nothing, "", 1},
        // A list with free text: the arrows and page keys step, one item a key, until Return, Tab or Escape.
        {{2, F}, "plant/hum", {Click(), Down}, "plant/hum", {2, F}, O::Editor, "site/level"},
        {{2, F}, "plant/hum", {Click(), Down, Down}, "plant/hum", {2, F}, O::Editor, "site/level"},
        {{2, F}, "plant/hum", {Click(), Up, Return}, "plant/temp", {2, F}, O::Nothing, ""},
        {{2, F}, "plant/hum", {Click(), Page_Down, Return}, "site/level", {2, F}, O::Nothing, ""},
        {{2, F}, "plant/hum", {Click(), Page_Up, Page_Up, Tab}, "plant/temp", {2, T}, O::Nothing, ""},
        {{2, F}, "plant/hum", {Click(), Down, Escape}, "plant/hum", {2, F}, O::Nothing, ""},
        {{2, F}, "x/y", {Click(), Down}, "x/y", {2, F}, O::Editor, "plant/temp"},
        {{2, F}, "", {Typed("ab"), Down}, "", {2, F}, O::Editor, "plant/temp"},
        // Its list shown by F4 or the arrow: nothing highlighted on a text that is no item; Tab takes the
        // highlighted item, or keeps the typed text.
        {{2, F}, "x/y", {Click(), F4}, "x/y", {2, F}, O::List, ""},
        {{2, F}, "x/y", {Arrow()}, "x/y", {2, F}, O::List, ""},
        {{2, F}, "x/y", {Click(), F4, Down}, "x/y", {2, F}, O::List, "plant/temp"},
        {{2, F}, "plant/hum", {Click(), F4}, "plant/hum", {2, F}, O::List, "plant/hum"},
        {{2, F}, "plant/hum", {Click(), F4, Down, Tab}, "site/level", {2, T}, O::Nothing, ""},
        {{2, F}, "plant/hum", {Click(), F4, Down, Back}, "site/level", {2, D}, O::Nothing, ""},
        {{2, F}, "x/y", {Click(), Typed("z"), F4, Tab}, "x/yz", {2, T}, O::Nothing, ""},
        {{2, F}, "x/y", {Click(), Typed("z"), F4, Return}, "x/yz", {2, F}, O::Nothing, ""},
        // A text cell: a click on the current cell keeps the keys typed at once or a little later; a double
        // click is the grid's.
        {{2, T}, "", {Click(), Typed("abcdefgh"), Return}, "abcdefgh", {2, T}, O::Nothing, ""},
        {{2, T}, "old", {Click(), Wait(200), Typed("10.0.0.1"), Return}, "10.0.0.1", {2, T}, O::Nothing, ""},
        {{2, T}, "old", {Click(), Wait(600), Typed("10.0.0.1"), Return}, "10.0.0.1", {2, T}, O::Nothing, ""},
        {{2, T}, "old", {Click(), Wait(600)}, "old", {2, T}, O::Editor, "old"},
        {{2, T}, "old", {Double(), Wait(600)}, "old", {2, T}, O::Nothing, "", 0, 1},
        {{2, T}, "old", {Typed("new"), Tab}, "new", {3, E}, O::Nothing, ""},
        {{2, T}, "old", {Typed("new"), Back}, "new", {2, F}, O::Nothing, ""},
        // Moves with no editor never make column 0 current.
        {{2, T}, "", {Tab}, "", {3, E}, O::Nothing, ""},
        {{2, E}, "", {Back}, "", {1, T}, O::Nothing, ""},
        {{2, E}, "", {Backtab}, "", {1, T}, O::Nothing, ""},
        {{1, E}, "", {Back}, "", {1, E}, O::Nothing, ""},
        {{2, D}, "", {Home}, "", {2, E}, O::Nothing, ""},
        {{2, D}, "", {End}, "", {2, T}, O::Nothing, ""},
        {{2, E}, "", {Left}, "", {2, E}, O::Nothing, ""},
        {{2, E}, "", {Right}, "", {2, P}, O::Nothing, ""},
        {{3, D}, "", {Ctrl_Home}, "", {1, E}, O::Nothing, ""},
        {{2, D}, "", {Page_Down}, "", {4, D}, O::Nothing, ""},
        // A row filled by typing and Tab: the next row starts at its first data cell.
        {{1, P}, "", {Typed("1"), Tab, Typed("2"), Tab, Typed("b"), Tab, Typed("q"), Tab, Typed("t"), Tab, Tab,
                      Typed("7"), Return},
         "7", {2, P}, O::Nothing, "", 4, 0, {2, P}},
    };
    Recorder rec(g_);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << ++n);
        Reset();
        ASSERT_TRUE(Activate());
        g_->Set_Cell(c.at.row, c.at.col, QString::fromUtf8(c.before));
        g_->setFocus();
        g_->Set_Current(c.at.row, c.at.col);
        rec.seen.clear();
        for (const Step& s : c.steps) Run(s, c.at);
        Check(c, rec);
    }
}

TEST_F(GridTest, ARefusedMoveKeepsTheCurrentCellAndTheRestOfItsClick)
{
    Recorder rec(g_);
    QStringList asked;
    QObject::connect(g_, &Table_Grid::Select_Cell, [&](int r, int c, bool& can) {
        asked << QStringLiteral("%1,%2").arg(r).arg(c);
        can = r != 3;
    });
    g_->setFocus();
    g_->Set_Current(2, 2);
    // A click, a double click, a drag and a key towards row 3.
    Click(3, 2);
    QTest::mouseDClick(g_->viewport(), Qt::LeftButton, {}, Centre(3, 4));
    QTest::mousePress(g_->viewport(), Qt::LeftButton, {}, Centre(2, 3));
    QMouseEvent drag(QEvent::MouseMove, Centre(3, 3), g_->viewport()->mapToGlobal(Centre(3, 3)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(g_->viewport(), &drag);
    QTest::mouseRelease(g_->viewport(), Qt::LeftButton, {}, Centre(3, 3));
    EXPECT_EQ(g_->Col(), 3);
    g_->Set_Current(2, 2);
    QTest::keyClick(g_, Qt::Key_Down);
    EXPECT_EQ(g_->Row(), 2);
    EXPECT_EQ(g_->Col(), 2);
    EXPECT_FALSE(g_->Editing());
    EXPECT_EQ(asked, QStringList({"3,2", "3,4", "2,3", "3,3", "3,2"}));
    EXPECT_TRUE(rec.seen.isEmpty()) << rec.seen.join(" | ").toStdString();
    // Allowed moves go on as before.
    QTest::keyClick(g_, Qt::Key_Up);
    EXPECT_EQ(g_->Row(), 1);
    Click(4, 2);
    EXPECT_EQ(g_->Row(), 4);
    // Column 0 holds the row numbers: typing one jumps nowhere.
    g_->Set_Current(4, 0);
    QTest::keyClicks(g_, QStringLiteral("1"));
    EXPECT_EQ(g_->Row(), 4);
    EXPECT_FALSE(g_->Editing());
}

TEST_F(GridTest, SpaceTogglesTheCurrentCheckBox)
{
    Recorder rec(g_);
    g_->setFocus();
    g_->Set_Cell(2, 1, QStringLiteral("N"));
    g_->Set_Current(2, 1);
    // Space acts on the box directly: "N" becomes "Y", a second press turns it back, and no editor
    // opens at any point.
    QTest::keyClick(g_, Qt::Key_Space);
    EXPECT_EQ(g_->Cell(2, 1), "Y");
    QTest::keyClick(g_, Qt::Key_Space);
    EXPECT_EQ(g_->Cell(2, 1), "N");
    EXPECT_TRUE(rec.seen.contains("check 2,1,1") && rec.seen.contains("check 2,1,0")) << rec.seen.join(" | ").toStdString();
    EXPECT_FALSE(g_->Editing());
}

TEST(GridSpeed, ResetAndLoadOfTwoThousandRows)
{
    QWidget w;
    auto* g = new Table_Grid(&w);
    g->Set_Col_Count(13);
    // 2001 rows include the header, leaving data rows 1 to 2000.
    g->Set_Row_Count(2001);
    w.resize(900, 400);
    w.show();
    QElapsedTimer t;
    t.start();
    for (int round = 0; round < 2; ++round) {
        // A fresh update spans each round, which empties every data cell and then fills it again.
        Grid_Update u(g);
        for (int r = 1; r <= 2000; ++r) {
            g->Set_Cell(r, 0, QString::number(r));
            for (int c = 1; c < 13; ++c) g->Set_Cell(r, c, QString());
        }
        for (int r = 1; r <= 2000; ++r)
            for (int c = 1; c < 13; ++c) g->Set_Cell(r, c, QStringLiteral("v%1").arg(r * c));
    }
    // Work queued by the updates, such as repainting, runs here and so counts in the measured
    // time.
    QApplication::processEvents();
    // The benchmark holds the real target; this bound only catches per-cell work and stays clear of load.
    EXPECT_LT(t.elapsed() / 2, 250);
    // The last cell holds row times column, 2000 * 12 = 24000, so the load really reached the end.
    EXPECT_EQ(g->Cell(2000, 12), "v24000");
}

} // namespace
