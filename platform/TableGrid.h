#pragma once
// Table_Grid: the editable table of the table editors (also known by the names
// TAdvColumnGrid and TAdvStringGrid below).
//
// Cells are addressed as (row, column). Row 0 is the header row (its cells are the column
// titles), column 0 the fixed column of row numbers, which stays at the left while the data
// columns scroll sideways; data starts at (1, 1). Every column index
// of this interface is a real column: hidden columns keep their cells and their indexes.
// Only Display_* functions and Col_Count() speak of displayed columns.
//
// Declaring a table:
//   auto* g = Named<Table_Grid>(page, "ACG_Pub");
//   g->Set_Row_Count(1024 + 1);             // header + data rows
//   g->Set_Col_Count(19);                   // all columns, column 0 included
//   g->Set_Column(1, {.width = 300, .colour = QColor(0xE0, 0xFA, 0xFE),
//                     .editor = Cell_Editor::Combo_Edit, .items = topics});
//   g->Set_Column(2, {.width = 60, .editor = Cell_Editor::Check_Box});   // "Y" / "N" / ""
//   g->Hide_Column(7);
//   g->Set_Cell(0, 1, Txt(1515));           // header text
// Loading many cells: open a Grid_Update (one repaint at its end, no per-cell signals):
//   { Grid_Update u(g); for (...) g->Set_Cell(r, c, text); }
//
// Program calls (Set_Cell, Set_Current, ...) never emit the signals: they report what the user
// does (typing, clicking, ticking, picking from a list). A button handler should call
// Finish_Editing() first (the table editor frame does it for its buttons), so a cell that is
// being edited holds its new text and Exit() has run.
//
// The mouse while a cell editor is open: a double click on a cell is the grid's double click also
// when its first click opened the cell's editor or list, or inside an editor that was open
// already: the editor closes with its typed text in the cell before Dbl_Click_Cell, so a window
// that the handler opens never meets it. A double click on an item of a dropped-down list only picks
// it. While a list is dropped down, a click elsewhere in the window closes the list and then acts
// where it was made, once (a button is clicked by that one click), at its release.
//
// Moving the current cell: before a click, a drag or a key of the user's makes another cell
// current, Select_Cell asks; a handler that refuses keeps the current cell, and the rest of that
// click (its release, its double click) or that key does nothing. The keys (arrows, Tab, Shift+Tab,
// Home, End, the page keys) never make a fixed column current: Tab from a row's last cell goes to
// the first data cell of the next row, Shift+Tab from the first data cell to the last cell of the
// previous row, Home to the row's first data cell. Tab and Shift+Tab out of an open editor commit it
// and move the same way; no editor opens on the cell they reach.
//
// A click on the current text cell opens its editor once no double click can follow; keys typed
// meanwhile open it at once, every one of them kept in order.
#include <QColor>
#include <QElapsedTimer>
#include <QStringList>
#include <QTableView>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QKeyEvent;
class QMouseEvent;
class QTimer;

namespace tess {

enum class Cell_Editor {
    Text,        // free text
    Check_Box,   // "Y" ticked, "N" or "" not ticked; a click toggles
    Combo_List,  // one of the items (at most 1500 per column, replaceable). A click, typing, F4 or
                 // Alt+Down shows the list with the cell's item chosen (none when the cell holds no
                 // item). There the keys typed in a row (within the keyboard interval) choose the
                 // first item that begins with them, letter case ignored (none beginning with them:
                 // the choice stays); Up, Down, the page keys, Home and End move the choice (Down
                 // from none: the first item); Return or a click on an item picks it; Tab and
                 // Shift+Tab pick it and move the current cell; with nothing chosen they leave the
                 // cell as it was. Escape closes list and editor with the cell as it was. After F4
                 // closed the list the box stays open: the arrows step through its items, Return or
                 // Tab picks, typing shows the list again, Escape leaves the cell as it was.
    Combo_Edit,  // the items or free text. A click, F2 or typing opens it for typing with its list
                 // closed; Up, Down and the page keys step through the items, one item a key (from
                 // a text that is no item: the first item), until Return, Tab or a click keeps what
                 // it shows and Escape gives back the cell's text. Alt+Down, F4 or its arrow shows
                 // the list, highlighting the cell's item (nothing on a text that is no item);
                 // there Return, Tab and Shift+Tab take the highlighted item (nothing highlighted:
                 // the typed text) and close the editor, Tab and Shift+Tab moving on.
    None,        // no editor (shown only)
};

struct Column_Style {
    int width = 64;
    QColor colour{};                     // background; invalid = white
    Cell_Editor editor = Cell_Editor::Text;
    QStringList items{};                 // list items of Combo_List / Combo_Edit
    Qt::Alignment align = {};            // empty: left (check boxes centred)
    bool read_only = false;
    bool masked = false;                 // shown (and edited) as a mask, e.g. passwords
};

class Grid_Model;
class Grid_Delegate;
class Grid_Combo;
class Editor_Watch;

class Table_Grid : public QTableView {
    Q_OBJECT
public:
    explicit Table_Grid(QWidget* parent = nullptr);
    ~Table_Grid() override;

    // Sizes as the tables count them: rows with the header row, columns with column 0.
    int Row_Count() const;
    void Set_Row_Count(int rows);        // keeps the cells of the rows that stay
    // Displayed columns, column 0 included (hidden columns do not count).
    int Col_Count() const;
    // Every column, hidden ones included.
    int All_Col_Count() const;
    void Set_Col_Count(int cols);        // all columns; new ones are shown
    int Hidden_Col_Count() const { return All_Col_Count() - Col_Count(); }

    // Fixed columns at the left (1: column 0 holds the row numbers; 0: every column is a data column).
    void Set_Fixed_Cols(int n);
    int Fixed_Cols() const { return fixed_cols_; }
    bool Is_Fixed_Col(int col) const { return col < fixed_cols_; }

    void Hide_Column(int col);
    void Unhide_Column(int col);
    bool Is_Hidden(int col) const;
    // Displayed index (0 = column 0) <-> real index; -1 when there is none.
    int Real_Col_Index(int display_col) const;
    int Display_Col_Index(int real_col) const;

    QString Cell(int row, int col) const;
    void Set_Cell(int row, int col, const QString& text);
    // Cells of columns 1 .. All_Col_Count() - 1 (hidden ones included).
    QStringList Row_Cells(int row) const;
    void Set_Row_Cells(int row, const QStringList& cells);

    // Column layout.
    void Set_Column(int col, const Column_Style& style);
    const Column_Style& Column(int col) const;
    void Set_Column_Width(int col, int width);
    int Column_Width(int col) const;
    void Set_Column_Colour(int col, const QColor& colour);
    void Set_Column_Alignment(int col, Qt::Alignment align);
    void Set_Column_Editor(int col, Cell_Editor editor);
    void Set_Column_Items(int col, const QStringList& items);
    void Set_Column_Read_Only(int col, bool read_only);
    void Set_Column_Masked(int col, bool masked);

    // Per-cell overrides (kept until Clear_Cell_Styles or a change of the row count).
    void Set_Cell_Colour(int row, int col, const QColor& colour);
    void Set_Cell_Alignment(int row, int col, Qt::Alignment align);
    void Set_Cell_Read_Only(int row, int col, bool read_only);
    void Set_Cell_Editor(int row, int col, Cell_Editor editor, const QStringList& items = {});
    void Clear_Cell_Styles();
    // Merges a block of data cells (row >= 1) into one; Split_All_Cells undoes every merge.
    void Merge_Cells(int row, int col, int rows, int cols);
    void Split_All_Cells();

    // Effective editor, items and state of one cell (cell override, else column).
    Cell_Editor Editor_At(int row, int col) const;
    QStringList Items_At(int row, int col) const;
    bool Is_Read_Only(int row, int col) const;
    QColor Colour_At(int row, int col) const;
    Qt::Alignment Alignment_At(int row, int col) const;
    bool Is_Check_Box(int row, int col) const { return Editor_At(row, col) == Cell_Editor::Check_Box; }

    // Asked when the user starts to edit a cell; may change its editor and items.
    using Editor_Hook = std::function<void(int row, int col, Cell_Editor& editor, QStringList& items)>;
    void Set_Editor_Hook(Editor_Hook hook) { editor_hook_ = std::move(hook); }

    // Current cell; -1 when there is none.
    int Row() const;
    int Col() const;
    void Set_Current(int row, int col);
    // Selects a whole data row and makes it current.
    void Select_Row(int row);
    // Whole-row selection for every click.
    void Set_Row_Select(bool on);

    // Fits a column to the widest content of its cells (header included), without margin.
    void Fit_Column(int col);
    // Width of a cell's content as drawn (masked cells: the mask).
    int Content_Width(int row, int col) const;
    static QString Mask_Of(const QString& text);

    // Bulk changes: no repaint and no signals until the outermost End_Update.
    void Begin_Update();
    void End_Update();

    // Data cells scroll into view beside the frozen fixed column; the fixed column keeps its place.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    using QTableView::edit;

    // Commits an open cell editor into its cell and closes it.
    void Commit_Editor();
    bool Editing() const;
    // Commit_Editor, then Exit when the grid was in use.
    void Finish_Editing();

signals:
    // A key typed in the grid (Enter is character 13). Setting key to 0 consumes it.
    void Key_Press(QChar& key);
    void Click_Cell(int row, int col);
    // Double click on a cell or a header cell (row 0); row -1 when no row was hit.
    void Dbl_Click_Cell(int row, int col);
    // The user is about to make (row, col) current; clearing can_select keeps the current cell.
    void Select_Cell(int row, int col, bool& can_select);
    void Check_Box_Change(int row, int col, bool state);
    // The user picked an item of a list cell (already in the cell).
    void Combo_Change(int row, int col, int index, const QString& text);
    // The user finished editing a cell (its text is in the cell).
    void Edit_Cell_Done(int row, int col);
    // Hint of a cell under the mouse (header cells: row 0).
    void Grid_Hint(int row, int col, QString& hint);
    // The focus left the grid for another control of the window.
    void Exit();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    // The keys' moves, asked through Select_Cell; they never make a fixed column current.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    // Typing never jumps to a row whose text starts with what was typed.
    void keyboardSearch(const QString&) override {}
    void focusInEvent(QFocusEvent* e) override;
    // A click, F2 or typing on a fixed list opens its editor with the list shown (a list with free
    // text opens for typing); Alt+Down and F4 open any list cell with its list shown.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void updateGeometries() override;

private:
    friend class Grid_Model;
    friend class Grid_Delegate;
    friend class Grid_Combo;
    friend class Editor_Watch;
    bool Inside(const QWidget* w) const;
    void On_Focus_Changed(QWidget* old_w, QWidget* now_w);
    void Toggle_Check(int row, int col);
    void Combo_Picked(QWidget* editor, int row, int col, int index, const QString& text);
    void Editor_Enter(QWidget* editor);
    void User_Edited(int row, int col);
    QString Hint(int row, int col);
    void Apply_Column_View(int col);
    // The cell's editor after the editor hook.
    Cell_Editor Effective_Editor(int row, int col) const;
    bool Is_List_Cell(int row, int col) const;
    // Opens the cell's editor; `drop` shows its list too.
    bool Open_List(const QModelIndex& index, EditTrigger trigger, QEvent* event, bool drop);
    // The mouse of an open editor and its list (Editor_Mouse).
    enum class Press_Where { None, Cells, Editor, List };
    void Mark_Press(const QMouseEvent& e, Press_Where where);
    // A double click on the open editor's cell: the editor closed with its typed text in the cell
    // (a fixed list keeps the cell), the release swallowed, then Dbl_Click_Cell.
    void Editor_Double_Click();
    // Closes the open editor; `commit` puts its text into the cell first.
    void Close_Open_Editor(bool commit);
    // Select_Cell for a user's move to `to`; true when it is not refused.
    bool May_Select(const QModelIndex& to);
    // The list closes and a click whose press was outside it goes to the control under it.
    void Click_Outside_List(QComboBox* cb, const QMouseEvent& release);
    // A key typed on a fixed list: its list is shown and the key chooses in it.
    void Type_Into_List(QComboBox* cb, QKeyEvent* key);
    // The list of the open editor was shown: the cell's item is chosen, or none, and typing starts anew.
    void List_Shown(QComboBox* cb);
    // Highlights an item of the shown list (-1: none).
    void Choose(QComboBox* cb, int item);
    // The keys typed in a row choose the first item that begins with them.
    void Type_Choice(QComboBox* cb, const QString& text);
    // A key on the shown list, handled when `act`; false leaves it to the list.
    bool List_Key(QComboBox* cb, QKeyEvent* e, bool act);
    // Up, Down, the page keys (and on a fixed list Home and End) step through a closed box's items.
    bool Step_Box(QComboBox* cb, const QKeyEvent* e);
    // Moves the current cell as the key of `action` does.
    void Move_Current(CursorAction action);
    int First_Data_Col() const;
    int Last_Data_Col() const;
    // Where a key's move that ended on a fixed column goes instead.
    QModelIndex Off_Fixed_Col(const QModelIndex& to, CursorAction action) const;
    void Report_Pending_Pick();
    // The fixed column drawn over the left edge, so it stays when the data scrolls sideways.
    void Sync_Frozen();
    void Place_Frozen();
    int Frozen_Width() const;

    Grid_Model* model_ = nullptr;
    Grid_Delegate* delegate_ = nullptr;
    Editor_Watch* editor_watch_ = nullptr;
    QTableView* frozen_ = nullptr;
    Editor_Hook editor_hook_;
    int update_depth_ = 0;
    int fixed_cols_ = 1;
    bool entered_ = false;
    // Where the last left press went: a double click's first click is the press before it.
    Press_Where last_press_ = Press_Where::None;
    // The release of a double click taken from an editor or list.
    bool swallow_release_ = false;
    // A press whose move Select_Cell refused: the rest of that click does nothing.
    bool refused_press_ = false;
    // The cell of the last press.
    QPersistentModelIndex press_at_;
    // A press outside a dropped-down list, waiting for its release.
    std::unique_ptr<QMouseEvent> outside_press_;
    // The keys typed in a row into a shown list, and when the last came.
    QString typed_;
    QElapsedTimer typed_at_;
    // An item chosen in a closed box and committed, reported once its editor has closed.
    struct Pick {
        int row, col, index;
        QString text;
    };
    std::optional<Pick> pending_pick_;
    // QAbstractItemView::currentChanged runs: a pick is reported after it.
    bool changing_current_ = false;
    // The wait of a click on the current text cell, and that cell.
    QTimer* click_edit_ = nullptr;
    QPersistentModelIndex click_edit_at_;
    // The grid's double click came: the release that ends it opens nothing.
    bool after_double_ = false;
};

// Opens an update on construction and closes it on destruction.
class Grid_Update {
public:
    explicit Grid_Update(Table_Grid* g) : g_(g) { g_->Begin_Update(); }
    ~Grid_Update() { g_->End_Update(); }
    Grid_Update(const Grid_Update&) = delete;
    Grid_Update& operator=(const Grid_Update&) = delete;

private:
    Table_Grid* g_;
};

using TAdvColumnGrid = Table_Grid;
using TAdvStringGrid = Table_Grid;

} // namespace tess
