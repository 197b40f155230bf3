#pragma once
// Row operations and grid behaviours shared by the table editors, and the program's one
// row clipboard (State().Row_Clipboard).
//
// An editor calls them from its buttons and grid events with the grid's current row:
//   Btn_InsRow:  Grid_Insert_Row(g->Row(), g, /*mark=*/true);   // "Y" in column 1 (Enable)
//   Btn_DelRow:  if (Ask_Yes_No(...)) Grid_Delete_Row(g->Row(), g);
//   Btn_CopyRow: if (Grid_Copy_Row(g, g->Row())) { Do_Copy = true; Do_Copy_Other = false; }
//   Btn_PasteRow: Grid_Paste_Row(g, g->Row(), Do_Copy);
//   Key_Press:   Grid_Enter_Jump(g, key);
//   Dbl_Click_Cell: Grid_DblClick_AutoSize(g, row, col);
// The cells of a row are columns 1 .. All_Col_Count() - 1, hidden columns included; column 0
// is never touched. A row outside the data rows (no current row: -1) does nothing.
#include <QChar>
#include <QString>

namespace tess {

class Table_Grid;

// Moves the rows below `row` up by one and empties the last row.
void Grid_Delete_Row(int row, Table_Grid* grid);
// Moves `row` and the rows below it down by one (the last row's content is lost) and empties
// `row`; with `mark`, column 1 of the emptied row gets "Y".
void Grid_Insert_Row(int row, Table_Grid* grid, bool mark);
// Replaces the row clipboard by the cells of `row`. False (clipboard unchanged) for no data row.
bool Grid_Copy_Row(Table_Grid* grid, int row);
// Pastes the row clipboard into `row`: refused (error box) without `copied_here` or when the
// clipboard does not hold one text per cell; asks before overwriting a row in use (cells of
// check-box columns do not count as use). True when the row was pasted.
bool Grid_Paste_Row(Table_Grid* grid, int row, bool copied_here);
// With the option Jump_Tables_Enabled and the key Enter: moves to the next displayed cell
// (wrapping to column 1 of the next row, from the last row to row 1) and consumes the key.
void Grid_Enter_Jump(Table_Grid* grid, QChar& key);
// With the option Auto_Size_Enabled and a header cell (row 0): fits the column to its content.
void Grid_DblClick_AutoSize(Table_Grid* grid, int ARow, int ACol);

} // namespace tess
