/*
 * Configures the shared table editor for two tabs of BACnet objects, Read and Write, and adds the
 * rules particular to them. Prepare_Show_Grids reads the description length from the ParGen file,
 * and that flag then sets the grid height, the limit applied when loading and the limit applied by
 * the check. Controllo_dati passes the grid rows to Check_BACnet_Tables, and Before_Write
 * completes binary Lengths in the file about to be saved. Grid 0 and section 0 are Read, grid 1
 * and section 1 are Write, and the code relies on that order throughout.
 */
#include "protocols/bacnet/BACnetSlaveSetAccess.h"
#include "platform/Modal.h"
#include "platform/Services.h"
#include "projectfiles/ParGenReader.h"
#include "projectfiles/RuleFiles.h"
#include "protocols/bacnet/BACnetEngUnit.h"
#include "protocols/bacnet/BACnetObjects.h"

namespace tess {

namespace {

Editor_Grid Objects_Grid(bool write)
{
    const int h = write ? 2624 : 2616;  // "N", then the headers of columns 1 to 6 and 8
    Editor_Grid g;
    g.name = write ? "ACG_BACnet_in_Write" : "ACG_BACnet_in_Read";
    g.section = write ? "BACnet_in_Write" : "BACnet_in_Read";
    g.tab_name = write ? "TS_BACnet_in_Write" : "TS_BACnet_in_Read";
    g.tab_slot = write ? 2609 : 2608;
    // Starts with the larger limit, 2000; Prepare_Show_Grids resizes the grid once the description
    // length is known.
    g.rows = BACnet_Max_Objects(false);
    g.key_col = 1;
    g.n_header_slot = h;
    // The lists (data types, positions, bits) come from the file's table.
    constexpr auto kList = Cell_Editor::Combo_List;
    constexpr auto kCheck = Cell_Editor::Check_Box;
    // Column order must follow bacnet_col, since rows are handed over as plain cell lists; a grid
    // column is the enum value plus one. SwapWord takes a slot outside the run from h, which is
    // why Mnemonic uses h + 7 and not h + 8.
    g.columns = {
        {.header_slot = h + 1, .width = 150, .editor = kList, .attribute = "Data_Type"},
        {.header_slot = h + 2, .width = 100, .attribute = "Eng_Unit"},
        {.header_slot = h + 3, .width = 64, .editor = kList, .attribute = "Position"},
        {.header_slot = h + 4, .width = 64, .editor = kList, .attribute = "Bit"},
        {.header_slot = h + 5, .width = 64, .attribute = "Length"},
        {.header_slot = h + 6, .width = 40, .editor = kCheck, .attribute = "Swap"},
        {.header_slot = write ? 2662 : 2661, .width = 75, .editor = kCheck, .attribute = "SwapWord"},
        {.header_slot = h + 7, .width = 215, .attribute = "Mnemonic"},
    };
    return g;
}

} // namespace

Editor_Def TFBACnetSlaveSetAccess::Def()
{
    Editor_Def d;
    d.first_slot = 2600;
    d.button_hint_slot = 2610;
    d.client_width = 850;
    d.client_height = 337;
    d.layout = Grid_Layout::Tabs;
    d.file = &BACnet_Slave_File();
    d.path = &Shared_State::BACnet_Slave_Path;
    d.delete_slot = 2660;
    d.grids = {Objects_Grid(false), Objects_Grid(true)};
    return d;
}

TFBACnetSlaveSetAccess::TFBACnetSlaveSetAccess(QWidget* parent) : Table_Editor(Def(), parent)
{
    setObjectName(QStringLiteral("FBACnetSlaveSetAccess"));
    FormCreate();
    // Only the Write grid presets a Length; a type picked in the Read grid has no such handler
    // here.
    connect(ACG_BACnet_in_Write(), &Table_Grid::Combo_Change, this,
            [this](int row, int col, int, const QString& text) { ACG_BACnet_in_WriteComboChange(row, col, text); });
}

void TFBACnetSlaveSetAccess::Prepare_Show_Grids()
{
    NByte_IN = kBACnet_Area_Size;
    NByte_OUT = kBACnet_Area_Size;
    Desc_Lenght = false;
    ParGen_File pargen;
    QString ignored;
    // A file that fails to load is not reported: the flag keeps its false default, which means
    // short descriptions and the limit of 2000.
    if (pargen.Load(State().ParGen_Path, &ignored)) Desc_Lenght = pargen.Flag(Par::BACnet_Desc_Chars_Limit);
    // The extra row is the header, so the grid gets 1001 or 2001 rows and data rows run from 1.
    const int rows = BACnet_Max_Objects(Desc_Lenght) + 1;
    for (int g = 0; g < Grid_Count(); ++g)
        if (Grid(g)->Row_Count() != rows) Grid(g)->Set_Row_Count(rows);
}

File_Load TFBACnetSlaveSetAccess::Read_File(const QString& path, Table_Data& data, QString& error)
{
    const File_Load load = Table_Editor::Read_File(path, data, error);
    if (load != File_Load::Loaded) return load;
    // Rows beyond the grid would be lost by the next OK: the file is not opened.
    const int max = BACnet_Max_Objects(Desc_Lenght);
    // The limit is applied to each table alone here. With a limit of 1000, two tables of 900 still
    // open, and Controllo_dati then refuses their sum.
    for (size_t s = 0; s < data.sections.size(); ++s) {
        if (int(data.sections[s].size()) <= max) continue;
        error = QStringLiteral("%1: %2 holds %3 objects; with %4-character descriptions a table holds at most %5.")
                    .arg(QLatin1String(BACnet_Slave_File().File_Name),
                         QLatin1String(BACnet_Slave_File().Sections[s].Name))
                    .arg(data.sections[s].size())
                    .arg(Desc_Lenght ? 32 : 16)
                    .arg(max);
        return File_Load::Failed;
    }
    return File_Load::Loaded;
}

void TFBACnetSlaveSetAccess::Before_Write(Rule_File& file) const
{
    for (size_t s = 0; s < file.Sections.size(); ++s) {
        BACnet_Rows rows;
        rows.reserve(file.Sections[s].size());
        for (const Rule_Row& r : file.Sections[s]) rows.push_back(r.Cells);
        // Works on a copy of the cells and writes it back only if a Length was filled in. Only
        // Cells are replaced, so the rest of each Rule_Row is kept.
        if (Fill_Binary_Lengths(rows, s == 1) == 0) continue;
        for (size_t i = 0; i < rows.size(); ++i) file.Sections[s][i].Cells = rows[i];
    }
}

bool TFBACnetSlaveSetAccess::Controllo_dati()
{
    BACnet_Rows rows[2];
    for (int g = 0; g < 2; ++g) {
        const int n = Used_Rows(g);
        rows[g].reserve(size_t(n));
        // Grid row 1 becomes vector index 0; the check adds the one back, so the row in its
        // message matches the grid.
        for (int r = 1; r <= n; ++r) rows[g].push_back(Grid(g)->Row_Cells(r));
    }
    const BACnet_Check_Result result = Check_BACnet_Tables(rows[0], rows[1], Desc_Lenght, NByte_IN, NByte_OUT);
    if (result.ok) return true;
    Error_Box(result.message, this);
    return false;
}

void TFBACnetSlaveSetAccess::Grid_DblClickCell(int grid, int row, int col)
{
    Table_Grid* g = Grid(grid);
    // Column 2 is Eng_Unit. The header row is excluded, and without a picker the double click just
    // goes on to the base class.
    if (g && col == 2 && row >= 1 && row < g->Row_Count() && Unit_Picker) {
        Unit_Picker->Set_Selected(g->Cell(row, col));
        // Called explicitly to refill the unit list before the dialog opens. If the dialog is
        // cancelled, the cell keeps its text.
        Unit_Picker->FormShow();
        if (Show_Modal(Unit_Picker) == QDialog::Accepted) g->Set_Cell(row, col, Unit_Picker->Selected());
    }
    Table_Editor::Grid_DblClickCell(grid, row, col);
}

void TFBACnetSlaveSetAccess::ACG_BACnet_in_WriteComboChange(int row, int col, const QString& text)
{
    if (col != 1 || row < 1) return;
    const QString length = BACnet_Write_Length_Preset(text);
    // Column 5 is Length. A preset overwrites what was there, while a type without one leaves the
    // old Length in place.
    if (!length.isEmpty()) ACG_BACnet_in_Write()->Set_Cell(row, 5, length);
}

} // namespace tess
