#pragma once
// Pieces shared by the MQTT dialogs: coloured panels, the title panel of the table dialogs,
// column descriptions, and the Delete Row of a topic table that shows the topics of one owner.
#include "platform/FormBase.h"
#include "protocols/frame/TableEditor.h"

#include <functional>

namespace tess {

// A panel in the dialogs' panel colour.
QWidget* Colour_Panel(QWidget* parent, const char* name, int height);
// P_Title with L_SW_Code (grey Verdana 32 px at 16, 8) and L_SW_Desc (bold grey Verdana 11 px at 16, 42).
Title_Panel Table_Title_Panel(QWidget* parent, int width);
// One column of a frame grid.
Editor_Column Column_Of(int header_slot, int width, const QColor& colour, Cell_Editor editor, int hint_slot);

// The topic shown in a row of a table whose rows 1.. show a list in order, rows with an empty key
// cell left out: its index in the list, -1 for an empty row.
int Shown_Item_Of_Row(const Table_Grid* grid, int key_col, int row);

// Delete Row of such a table. The selected row is mapped to its item before `commit` drops the empty
// rows; `redraw` then draws row k + 1 for item k and the selection follows the item. `count` gives the
// owner's item count (-1 without an owner). A row that shows no item gets the box `invalid_slot`;
// otherwise `question_slot` (Yes, No, Cancel) and on Yes `erase` and `redraw`.
struct Shown_Items {
    std::function<void()> commit;
    std::function<void()> redraw;
    std::function<int()> count;
    std::function<void(int index)> erase;
};
void Delete_Shown_Item(QWidget* parent, Table_Grid* grid, int key_col, const Shown_Items& items, int question_slot,
                       int invalid_slot);

} // namespace tess
