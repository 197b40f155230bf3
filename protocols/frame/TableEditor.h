#pragma once
// Table_Editor: the frame of the rule-table dialogs (title panel, one grid or two grids on tabs
// or stacked, the bar of six buttons, load at show, check and full rewrite at OK).
//
// An editor is a small subclass that describes its grids and its file, then calls FormCreate()
// at the end of its constructor (so its own Set_Lang override runs):
//
//   class TFHTTPREST_Server : public Table_Editor {
//   public:
//       TFHTTPREST_Server(QWidget* p = nullptr) : Table_Editor(Def(), p) { FormCreate(); }
//       bool Controllo_dati() override;        // the check run by OK; false = stay open
//   private:
//       static Editor_Def Def() {
//           Editor_Def d;
//           d.first_slot = 2500;                   // caption, L_SW_Desc, button captions
//           d.button_hint_slot = 2508;
//           d.client_width = 1150; d.client_height = 337;
//           d.file = &HTTP_REST_File();            // the file's table (projectfiles/RuleFiles.h)
//           d.path = &Shared_State::HTTP_REST_Server_Path;
//           d.delete_slot = 2529; d.delete_formatted = true;   // "...number %d?"
//           Editor_Grid g;
//           g.name = "ACG_HTTP_REST";
//           g.rows = 512; g.key_col = 2; g.enable_col = 1; g.n_header_slot = 2514;
//           g.columns = {
//               {.header_slot = 2515, .width = 60, .colour = QColor(0xFF, 0xD8, 0xB0),
//                .editor = Cell_Editor::Check_Box, .hint_slot = 2520, .attribute = "Enable"},
//               {.header_slot = 2516, .width = 300, .hint_slot = 2521, .attribute = "Endpoint"},
//               {.header_slot = 2517, .width = 80, .editor = Cell_Editor::Combo_List,
//                .hint_slot = 2522, .attribute = "Method"},     // items from the table
//               ...};
//           d.grids = {g};
//           return d;
//       }
//   };
//
// Section i of the file's table is grid i; each attribute goes to the column of the same
// `attribute` name (an attribute without a column keeps the table's default when written).
// The table says which attributes are mandatory and gives the defaults of missing ones; a
// list column without items takes the attribute's items. Options and nested lists: Loaded()
// receives the whole file after the rows went into the grids (an empty one when there is no
// file), Before_Write() completes the file before it is written. Editors whose rows do not map
// one to one override Row_Record/Fill_Row, or Read_File/Write_File.
// Hooks run in FormShow: Prepare_Show_Grids (row counts, hidden columns, list items) -> reset of
// the grids -> After_Reset -> the file -> Loaded -> After_Load. The frame's buttons commit any
// open cell editor first (and let the grids report Exit).
//
// The main window opens an editor with `if (f->Prepare_Show()) Show_Modal(f);`: FormShow shows
// an error box naming the file and the reason and returns false when the file cannot be read.
#include "common/SharedState.h"
#include "platform/FormBase.h"
#include "platform/TableGrid.h"
#include "projectfiles/RuleFiles.h"

#include <QColor>
#include <QStringList>
#include <pugixml.hpp>
#include <vector>

class QPushButton;
class QSplitter;
class QTabWidget;

namespace tess {

struct Editor_Column {
    int header_slot = 0;                  // header text in row 0
    int width = 64;
    QColor colour{};                      // invalid = white
    Cell_Editor editor = Cell_Editor::Text;
    QStringList items{};                  // list columns
    int hint_slot = 0;                    // header hint (0: an empty entry)
    const char* attribute = nullptr;      // attribute in the file; nullptr: not stored
    // Without a file table: a missing mandatory attribute makes the file unreadable, a missing
    // optional one gives `fallback`. With a table, the table says (and gives list items that a
    // list column leaves empty).
    bool mandatory = true;
    QString fallback{};
    bool hidden = false;
    bool masked = false;
    bool read_only = false;
    Qt::Alignment align = {};
};

struct Editor_Grid {
    const char* name = "";                // grid objectName, e.g. "ACG_Pub"
    const char* section = nullptr;        // without a file table: section element (nullptr: the root)
    const char* tab_name = nullptr;       // tab sheet objectName (tabs layout)
    int tab_slot = 0;                     // tab caption
    int rows = 0;                         // data rows
    int key_col = 1;                      // a row is in use while this cell, trimmed, is not empty
    int enable_col = 0;                   // 1 when column 1 is an Enable check box ("Y" at reset)
    int n_header_slot = 0;                // header "N" of column 0
    // The table ends at the first row with an empty key cell, so OK refuses rows in use below it;
    // false where the editor drops empty rows itself or keeps no rows of this grid.
    bool ends_at_empty_key = true;
    std::vector<Editor_Column> columns{}; // columns 1, 2, ...
};

enum class Grid_Layout { Single, Tabs, Stacked };

struct Editor_Def {
    int first_slot = 0;                   // B: caption; B+1 L_SW_Desc; B+2.. button captions
    int button_captions = 6;              // how many button captions come from the block
    int button_hint_slot = 0;             // first of the six button hints; 0: none
    int client_width = 1150;
    int client_height = 337;
    Grid_Layout layout = Grid_Layout::Single;
    std::vector<Editor_Grid> grids{};
    // The project file: its table (section i is grid i; attributes map to the columns of the
    // same attribute name) ...
    const File_Spec* file = nullptr;
    // ... or, without a table, the root element and the columns' attributes.
    const char* root = "";
    QString Shared_State::*path = nullptr;  // project file path in the shared state
    int delete_slot = 0;                  // "Are you sure to delete the Row number "
    bool delete_formatted = false;        // the text holds %d for the row (else appended)
    bool enter_jump = true;               // key presses go to Grid_Enter_Jump
    bool auto_size = true;                // double clicks go to Grid_DblClick_AutoSize
    bool fixed_click_selects_row = true;  // a click on column 0 selects the row
};

// The rows of a file: per grid (section) the records in row order, each the attribute values
// of one row in the file's attribute order (the table's, else the grid's columns').
struct Table_Data {
    std::vector<std::vector<QStringList>> sections;
};

enum class File_Load { Missing, Loaded, Failed };

class Table_Editor : public TessForm {
    Q_OBJECT
public:
    explicit Table_Editor(Editor_Def def, QWidget* parent = nullptr);
    ~Table_Editor() override;

    const Editor_Def& Def() const { return def_; }
    int Grid_Count() const { return int(grids_.size()); }
    Table_Grid* Grid(int i) const;
    // The grid the row buttons act on: the active tab's, else the first.
    virtual int Active_Grid() const;
    QTabWidget* Pages() const { return pages_; }        // PageControl1 (tabs layout)
    QSplitter* Splitter() const { return splitter_; }   // stacked layout
    QWidget* Grid_Area() const { return area_; }
    QWidget* Button_Panel() const { return p_button_; }
    QPushButton* Btn_OK() const { return btn_[0]; }
    QPushButton* Btn_Cancel() const { return btn_[1]; }
    QPushButton* Btn_DelRow() const { return btn_[2]; }
    QPushButton* Btn_InsRow() const { return btn_[3]; }
    QPushButton* Btn_CopyRow() const { return btn_[4]; }
    QPushButton* Btn_PasteRow() const { return btn_[5]; }
    QLabel* L_SW_Code() const { return title_.sw_code; }
    QLabel* L_SW_Desc() const { return title_.sw_desc; }

    // Copy flag of one grid: set by Copy Row there, cleared by Copy Row on another grid and by FormShow.
    bool Copy_Flag(int grid) const;
    void Set_Copy_Flag(int grid, bool on);
    // Header hints of one grid: entry c - 1 is the hint of column c (filled by Set_Lang).
    QStringList& Hints(int grid);

    // Texts of the slot block, headers, hints and tab captions.
    void Set_Lang() override;
    // Reset and load; false after an error box when the file cannot be read.
    virtual bool FormShow();
    bool Prepare_Show() override { return FormShow(); }
    // FormShow, then the modal loop; Rejected when the file could not be read.
    int Run_Modal();

    // The check run by OK (True: every row passes).
    virtual bool Controllo_dati() { return true; }
    // Rows in use of a grid: 1 .. Used_Rows (up to the first row with an empty key cell).
    int Used_Rows(int grid) const;
    // The first row with an empty key cell when rows in use follow it (their content would be
    // lost at OK), else 0.
    int Empty_Row_Before_Used(int grid) const;
    // Run by OK before Controllo_dati: for the first grid that ends at such a row, an error box
    // naming it (its tab and row made current); false then.
    bool Check_No_Rows_After_Empty_Row();
    // The grid contents as file records, and the records put back into the grids.
    Table_Data Collect() const;
    void Fill(const Table_Data& data);
    // Empties every data row: column 0 the row number, "Y" in an Enable column.
    void Reset_Grids();

    // File reader and writer (XML convention of the project files; errors name the file).
    virtual File_Load Read_File(const QString& path, Table_Data& data, QString& error);
    virtual bool Write_File(const QString& path, const Table_Data& data, QString& error);
    QString File_Path() const;

public slots:
    virtual void Btn_OKClick();
    virtual void Btn_DelRowClick();
    virtual void Btn_InsRowClick();
    virtual void Btn_CopyRowClick();
    virtual void Btn_PasteRowClick();

protected:
    // Builds the controls and applies the texts; the subclass calls it at the end of its constructor.
    void FormCreate();

    virtual void Prepare_Show_Grids() {}
    virtual void After_Reset() {}
    virtual void After_Load() {}
    // One row <-> one record (the attribute values in the grid's attribute order).
    virtual QStringList Row_Record(int grid, int row) const;
    virtual void Fill_Row(int grid, int row, const QStringList& record);
    // With a file table: the whole file as read (options, nested lists), after the rows went into
    // the grids; and the file about to be written, rows filled, for the editor to complete.
    virtual void Loaded([[maybe_unused]] const Rule_File& file) {}
    virtual void Before_Write([[maybe_unused]] Rule_File& file) const {}
    // Without a table: extra elements beside the sections (read after the rows, written after them).
    virtual bool Load_Extra([[maybe_unused]] const pugi::xml_node& root, [[maybe_unused]] QString& error) { return true; }
    virtual void Save_Extra([[maybe_unused]] pugi::xml_node& root) const {}
    // The delete question for a row.
    virtual QString Delete_Question(int row) const;

    // Grid events (defaults: the shared row helpers; column 0 click selects the row).
    virtual void Grid_KeyPress(int grid, QChar& key);
    virtual void Grid_DblClickCell(int grid, int row, int col);
    virtual void Grid_ClickCell(int grid, int row, int col);
    virtual QString Grid_Hint(int grid, int row, int col);

    // Runs a button handler after every grid committed its editor (and reported leaving).
    void Run_Button(void (Table_Editor::*handler)());
    void Finish_Editing();

    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void Build_Grid(int i, QWidget* parent);
    // Column of attribute `k` of the grid's file section, -1 when no column holds it.
    int Column_Of_Attr(int grid, int k) const;
    int Attr_Count(int grid) const;
    const Section_Spec* Section_Of(int grid) const;

    Editor_Def def_;
    std::vector<Table_Grid*> grids_;
    std::vector<bool> copy_;
    std::vector<QStringList> hints_;
    Title_Panel title_;
    QWidget* p_button_ = nullptr;
    QWidget* area_ = nullptr;
    QTabWidget* pages_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QPushButton* btn_[6] = {};
    bool loaded_ = false;
    Rule_File read_;                      // the file of the last load (with a table)
    std::vector<std::vector<int>> attr_cols_;  // per grid: column of each attribute, or -1
};

} // namespace tess
