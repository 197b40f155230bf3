/*
 * Checks the row operations on a table grid: delete, insert, copy, paste, the jump on Enter and
 * the column auto-size. The fixture builds a small grid with known cell texts, and the tests
 * compare the whole table as one string, so a change in a neighbouring row shows too. The row
 * clipboard and the option switches live in the shared state, which is reset before and after each
 * test. Message boxes go to a recorder that also supplies the answers.
 */
#include "common/LangTexts.h"
#include "common/RowHelpers.h"
#include "common/SharedState.h"
#include "platform/Services.h"
#include "tests/support/Recorders.h"
#include "platform/TableGrid.h"

#include <gtest/gtest.h>
#include <memory>

using namespace tess;

namespace {

// A grid of four data rows: 1 Enable (check box), 2 text, 3 hidden text, 4 check box, 5 text.
class RowHelpers : public ::testing::Test {
protected:
    void SetUp() override
    {
        Reset_State();
        Lang_Texts().Load_Default_Texts();
        // Recognisable texts for the three message slots let the paste test tell from the text
        // which box appeared.
        Lang_Texts().Set(1300, QStringLiteral("T1300"));
        Lang_Texts().Set(1301, QStringLiteral("T1301"));
        Lang_Texts().Set(1302, QStringLiteral("T1302"));
        g_ = std::make_unique<Table_Grid>();
        g_->Set_Col_Count(6);
        // Five rows include header row 0, and the six columns include the number column 0.
        g_->Set_Row_Count(5);
        g_->Set_Column(1, {.width = 60, .editor = Cell_Editor::Check_Box});
        g_->Set_Column(4, {.width = 60, .editor = Cell_Editor::Check_Box});
        g_->Hide_Column(3);
        for (int r = 1; r < 5; ++r) {
            // The row number is set separately because the five texts of a row start at column 1.
            g_->Set_Cell(r, 0, QString::number(r));
            g_->Set_Row_Cells(r, Row_Of(r));
        }
    }
    void TearDown() override { Reset_State(); }

    static QStringList Row_Of(int r)
    {
        const QString n = QString::number(r);
        return {"Y", "a" + n, "h" + n, "N", "m" + n};
    }
    // Row texts of all data rows, rows by "|", cells by ",".
    QString Table() const
    {
        // Starts at 1 to leave out the header. An emptied row has five empty cells and so joins to
        // ",,,,".
        QStringList rows;
        for (int r = 1; r < g_->Row_Count(); ++r) rows << g_->Row_Cells(r).join(",");
        return rows.join("|");
    }
    // Column 0 is not in the row texts, so it is read separately to show that numbers stay put
    // while contents move.
    QString Numbers() const
    {
        QStringList n;
        for (int r = 1; r < g_->Row_Count(); ++r) n << g_->Cell(r, 0);
        return n.join(",");
    }

    // Declared before g_, so it is constructed before the grid and destroyed after it.
    Scoped_Recorders rec_;
    std::unique_ptr<Table_Grid> g_;
};

TEST_F(RowHelpers, DeleteMovesRowsUpAndEmptiesTheLast)
{
    struct Case { int row; const char* after; };
    // Deleting row 2 moves row 3 to 2 and row 4 to 3, then empties row 4, check boxes included.
    // Row 0 is the header, -1 is no row and 5 is past the end, and these three leave the table
    // unchanged.
    const Case cases[] = {
        {1, "Y,a2,h2,N,m2|Y,a3,h3,N,m3|Y,a4,h4,N,m4|,,,,"},
        {2, "Y,a1,h1,N,m1|Y,a3,h3,N,m3|Y,a4,h4,N,m4|,,,,"},
        {4, "Y,a1,h1,N,m1|Y,a2,h2,N,m2|Y,a3,h3,N,m3|,,,,"},
        {0, "Y,a1,h1,N,m1|Y,a2,h2,N,m2|Y,a3,h3,N,m3|Y,a4,h4,N,m4"},
        {-1, "Y,a1,h1,N,m1|Y,a2,h2,N,m2|Y,a3,h3,N,m3|Y,a4,h4,N,m4"},
        {5, "Y,a1,h1,N,m1|Y,a2,h2,N,m2|Y,a3,h3,N,m3|Y,a4,h4,N,m4"},
    };
    for (const Case& c : cases) {
        // Called by hand to rebuild the grid, because each case changes it and the next one needs
        // the full table again.
        SetUp();
        Grid_Delete_Row(c.row, g_.get());
        EXPECT_EQ(Table(), c.after) << "row " << c.row;
        EXPECT_EQ(Numbers(), "1,2,3,4");
        // The header cell must stay empty after a delete.
        EXPECT_EQ(g_->Cell(0, 1), "");
    }
}

TEST_F(RowHelpers, InsertMovesRowsDownAndLosesTheLast)
{
    struct Case { int row; bool mark; const char* after; };
    // Inserting at 3 moves row 3 to 4, and the old row 4 is gone. With mark set, the new row gets
    // "Y" in column 1 and nothing else. At row 4 nothing moves; the row is just replaced.
    const Case cases[] = {
        {1, false, ",,,,|Y,a1,h1,N,m1|Y,a2,h2,N,m2|Y,a3,h3,N,m3"},
        {1, true, "Y,,,,|Y,a1,h1,N,m1|Y,a2,h2,N,m2|Y,a3,h3,N,m3"},
        {3, false, "Y,a1,h1,N,m1|Y,a2,h2,N,m2|,,,,|Y,a3,h3,N,m3"},
        {4, false, "Y,a1,h1,N,m1|Y,a2,h2,N,m2|Y,a3,h3,N,m3|,,,,"},
        {4, true, "Y,a1,h1,N,m1|Y,a2,h2,N,m2|Y,a3,h3,N,m3|Y,,,,"},
        {-1, true, "Y,a1,h1,N,m1|Y,a2,h2,N,m2|Y,a3,h3,N,m3|Y,a4,h4,N,m4"},
    };
    for (const Case& c : cases) {
        SetUp();
        Grid_Insert_Row(c.row, g_.get(), c.mark);
        EXPECT_EQ(Table(), c.after) << "row " << c.row << " mark " << c.mark;
        EXPECT_EQ(Numbers(), "1,2,3,4");
    }
    // The last row is lost without a question or a message.
    EXPECT_TRUE(rec_.messages.shown.empty());
}

TEST_F(RowHelpers, CopyTakesEveryCellHiddenOnesIncluded)
{
    State().Row_Clipboard = {"old"};
    // Without a valid row the copy returns false and must leave the earlier clipboard content
    // alone.
    EXPECT_FALSE(Grid_Copy_Row(g_.get(), -1));
    EXPECT_EQ(State().Row_Clipboard, QStringList({"old"}));
    EXPECT_TRUE(Grid_Copy_Row(g_.get(), 3));
    EXPECT_EQ(State().Row_Clipboard, Row_Of(3));
}

TEST_F(RowHelpers, PasteRulesAndOverwriteQuestion)
{
    struct Case {
        const char* what;
        bool flag;
        QStringList clip;
        QStringList target;          // row 2 before
        MsgResult answer;
        QStringList messages;        // texts of the boxes shown
        QStringList after;           // row 2 after
        bool pasted;
    };
    const QStringList five = {"N", "x", "hx", "Y", "mx"};
    const QStringList empty = {"", "", "", "", ""};
    // Has content in the check box columns 1 and 4 and a single blank in column 5, none of which
    // counts as a row in use.
    const QStringList checks_only = {"Y", "", "", "N", " "};
    // The checks run in a fixed order: flag, number of texts, row in use. The second case breaks
    // the first two and expects the flag's message T1302 alone. The cases that answer No yet
    // expect a paste show that no question was asked.
    const Case cases[] = {
        {"flag not set", false, five, empty, MsgResult::Yes, {"T1302"}, empty, false},
        {"flag not set and wrong size", false, {"x"}, empty, MsgResult::Yes, {"T1302"}, empty, false},
        {"fewer texts", true, {"N", "x", "hx", "Y"}, empty, MsgResult::Yes, {"T1301"}, empty, false},
        {"more texts", true, {"N", "x", "hx", "Y", "mx", "z"}, empty, MsgResult::Yes, {"T1301"}, empty, false},
        {"empty row", true, five, empty, MsgResult::No, {}, five, true},
        {"only check boxes and blanks in use", true, five, checks_only, MsgResult::No, {}, five, true},
        {"row in use, Yes", true, five, Row_Of(2), MsgResult::Yes, {"T1300"}, five, true},
        {"row in use, No", true, five, Row_Of(2), MsgResult::No, {"T1300"}, Row_Of(2), false},
        {"hidden cell in use", true, five, {"", "", "h", "", ""}, MsgResult::No, {"T1300"}, {"", "", "h", "", ""}, false},
    };
    for (const Case& c : cases) {
        rec_.messages.shown.clear();
        // Assigning replaces the list, so an answer left over from a case without a box cannot
        // reach the next one.
        rec_.messages.answers = {c.answer};
        State().Row_Clipboard = c.clip;
        g_->Set_Row_Cells(2, c.target);
        const bool pasted = Grid_Paste_Row(g_.get(), 2, c.flag);
        QStringList texts;
        for (const auto& e : rec_.messages.shown) texts << e.text;
        EXPECT_EQ(texts, c.messages) << c.what;
        EXPECT_EQ(g_->Row_Cells(2), c.after) << c.what;
        EXPECT_EQ(pasted, c.pasted) << c.what;
        if (!rec_.messages.shown.empty()) {
            const auto& e = rec_.messages.shown.front();
            // T1300 is the overwrite question; the other two texts are errors with just an OK
            // button.
            const bool question = c.messages.front() == "T1300";
            EXPECT_EQ(e.icon, question ? MsgIcon::Confirmation : MsgIcon::Error) << c.what;
            EXPECT_EQ(e.buttons, question ? MsgButtons::YesNo : MsgButtons::Ok) << c.what;
        }
        // A paste writes from column 1 on, so the row number stays.
        EXPECT_EQ(g_->Cell(2, 0), "2");
    }
}

TEST_F(RowHelpers, EnterJumpMovesOverDisplayedCells)
{
    // The key is passed by reference: key_after 0 means the jump consumed it, and an unchanged
    // value means it is left for others to handle. 13 is the carriage return of Enter.
    struct Case { bool option; int key; int row, col; int to_row, to_col; int key_after; };
    const Case cases[] = {
        {true, 13, 1, 1, 1, 2, 0},    // next column
        {true, 13, 1, 2, 1, 4, 0},    // the hidden column 3 is skipped
        {true, 13, 2, 5, 3, 1, 0},    // last column: column 1 of the next row
        {true, 13, 4, 5, 1, 1, 0},    // last cell: row 1
        {true, 13, 2, 0, 2, 0, 0},    // column 0: consumed, no move
        {true, 65, 1, 1, 1, 1, 65},   // another key passes
        {false, 13, 1, 1, 1, 1, 13},  // option off
    };
    for (const Case& c : cases) {
        State().Jump_Tables_Enabled = c.option;
        g_->Set_Current(c.row, c.col);
        QChar key(c.key);
        Grid_Enter_Jump(g_.get(), key);
        EXPECT_EQ(g_->Row(), c.to_row) << c.row << "," << c.col;
        EXPECT_EQ(g_->Col(), c.to_col) << c.row << "," << c.col;
        EXPECT_EQ(key.unicode(), c.key_after) << c.row << "," << c.col;
    }
    // No current cell: consumed, nothing moves.
    State().Jump_Tables_Enabled = true;
    // An invalid index clears the current cell, after which Row() reports -1.
    g_->setCurrentIndex(QModelIndex());
    QChar key(13);
    Grid_Enter_Jump(g_.get(), key);
    EXPECT_EQ(key.unicode(), 0);
    EXPECT_EQ(g_->Row(), -1);
}

TEST_F(RowHelpers, DoubleClickAutoSizesOnlyHeaderCellsWithTheOption)
{
    // 500 is far wider than the short cell texts need, so a width below it proves that the column
    // was sized.
    g_->Set_Column_Width(2, 500);
    struct Case { bool option; int row; bool sized; };
    // The case that sizes comes last, because the width is not set back to 500 between cases.
    for (const Case& c : {Case{false, 0, false}, Case{true, 2, false}, Case{false, 2, false}, Case{true, 0, true}}) {
        State().Auto_Size_Enabled = c.option;
        Grid_DblClick_AutoSize(g_.get(), c.row, 2);
        EXPECT_EQ(g_->Column_Width(2) < 500, c.sized) << c.option << " row " << c.row;
    }
}

} // namespace
