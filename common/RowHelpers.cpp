/*
 * Edits table rows by moving cell texts between rows, so the number of rows stays the same. Copy
 * and paste pass through one clipboard in the shared state, which lets a row travel between grids
 * with equal column counts. The editing functions first check the row and then change cells under
 * a Grid_Update.
 */
#include "common/RowHelpers.h"

#include "common/LangTexts.h"
#include "common/SharedState.h"
#include "common/TextHelpers.h"
#include "platform/Services.h"
#include "platform/TableGrid.h"

#include <QStringList>

namespace tess {

namespace {

// Row 0 is the header, so data rows run from 1 to Row_Count() - 1.
bool Data_Row(const Table_Grid* g, int row) { return g && row >= 1 && row < g->Row_Count(); }

void Copy_Row_Cells(Table_Grid* g, int from, int to)
{
    for (int c = 1; c < g->All_Col_Count(); ++c) g->Set_Cell(to, c, g->Cell(from, c));
}

void Empty_Row_Cells(Table_Grid* g, int row)
{
    for (int c = 1; c < g->All_Col_Count(); ++c) g->Set_Cell(row, c, QString());
}

} // namespace

void Grid_Delete_Row(int row, Table_Grid* grid)
{
    if (!Data_Row(grid, row)) return;
    Grid_Update u(grid);
    const int last = grid->Row_Count() - 1;
    // Runs downwards so that each row is read before it is overwritten.
    for (int r = row; r < last; ++r) Copy_Row_Cells(grid, r + 1, r);
    Empty_Row_Cells(grid, last);
}

void Grid_Insert_Row(int row, Table_Grid* grid, bool mark)
{
    if (!Data_Row(grid, row)) return;
    Grid_Update u(grid);
    // Runs upwards from the last row but one; the other direction would copy the first row into
    // all rows below it. With 5 rows and an insert at 2, row 3 goes to 4, then 2 to 3.
    for (int r = grid->Row_Count() - 2; r >= row; --r) Copy_Row_Cells(grid, r, r + 1);
    Empty_Row_Cells(grid, row);
    if (mark && grid->All_Col_Count() > 1) grid->Set_Cell(row, 1, QStringLiteral("Y"));
}

bool Grid_Copy_Row(Table_Grid* grid, int row)
{
    if (!Data_Row(grid, row)) return false;
    State().Row_Clipboard = grid->Row_Cells(row);
    return true;
}

bool Grid_Paste_Row(Table_Grid* grid, int row, bool copied_here)
{
    if (!Data_Row(grid, row)) return false;
    if (!copied_here) {
        Error_Box(Txt(1302), grid->window());
        return false;
    }
    const QStringList& clip = State().Row_Clipboard;
    // The clipboard starts at column 1, hence the - 1 here and in clip[c - 1]. This check also
    // keeps that index in range.
    if (clip.size() != grid->All_Col_Count() - 1) {
        Error_Box(Txt(1301), grid->window());
        return false;
    }
    bool in_use = false;
    for (int c = 1; c < grid->All_Col_Count() && !in_use; ++c)
        in_use = !grid->Is_Check_Box(row, c) && !Trim_Blanks(grid->Cell(row, c)).isEmpty();
    if (in_use && !Ask_Yes_No(Txt(1300), grid->window())) return false;
    Grid_Update u(grid);
    for (int c = 1; c < grid->All_Col_Count(); ++c) grid->Set_Cell(row, c, clip[c - 1]);
    return true;
}

void Grid_Enter_Jump(Table_Grid* grid, QChar& key)
{
    if (!grid || !State().Jump_Tables_Enabled || key != QChar(13)) return;
    const int row = grid->Row();
    const int col = grid->Col();
    // Steps are counted in displayed columns and turned back into real ones, so hidden columns are
    // skipped.
    const int dcol = grid->Display_Col_Index(col);
    if (row > 0 && col > 0 && dcol > 0) {
        if (dcol < grid->Col_Count() - 1) {
            grid->Set_Current(row, grid->Real_Col_Index(dcol + 1));
        } else {
            const int next = row < grid->Row_Count() - 1 ? row + 1 : 1;
            grid->Set_Current(next, grid->Real_Col_Index(1));
        }
    }
    key = QChar(0);
}

void Grid_DblClick_AutoSize(Table_Grid* grid, int ARow, int ACol)
{
    if (!grid || !State().Auto_Size_Enabled || ARow != 0) return;
    grid->Fit_Column(ACol);
}

} // namespace tess
