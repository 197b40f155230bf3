/*
 * Builds the panels and column descriptions of the MQTT table dialogs, and handles deleting a row
 * from a table that mirrors a list held by its owner. The deletion knows that list only through
 * callbacks, so screen and list are kept in step by committing, redrawing, asking, erasing and
 * redrawing again, in that order.
 */
#include "protocols/mqtt/parts/EditorParts.h"
#include "common/LangTexts.h"
#include "platform/Services.h"
#include "platform/TableGrid.h"

namespace tess {

QWidget* Colour_Panel(QWidget* parent, const char* name, int height)
{
    auto* p = Named<QWidget>(parent, name);
    p->setFixedHeight(height);
    QPalette pal = p->palette();
    pal.setColor(QPalette::Window, Dialog_Background());
    p->setPalette(pal);
    // A plain child widget does not paint its Window colour by itself; without this the palette
    // set above would stay invisible.
    p->setAutoFillBackground(true);
    return p;
}

Title_Panel Table_Title_Panel(QWidget* parent, int width)
{
    Title_Panel t = Make_Title_Panel(parent, width);
    t.panel->setFixedHeight(69);
    QPalette pal = t.panel->palette();
    pal.setColor(QPalette::Window, Dialog_Background());
    t.panel->setPalette(pal);
    QFont big(QStringLiteral("Verdana"));
    big.setPixelSize(32);
    t.sw_code->setFont(big);
    t.sw_code->setGeometry(16, 8, width - 32, 36);
    QFont small(QStringLiteral("Verdana"));
    small.setPixelSize(11);
    small.setBold(true);
    t.sw_desc->setFont(small);
    QPalette grey = t.sw_desc->palette();
    grey.setColor(QPalette::WindowText, QColor(128, 128, 128));
    t.sw_desc->setPalette(grey);
    t.sw_desc->setGeometry(16, 42, width - 32, 16);
    return t;
}

Editor_Column Column_Of(int header_slot, int width, const QColor& colour, Cell_Editor editor, int hint_slot)
{
    Editor_Column c;
    c.header_slot = header_slot;
    c.width = width;
    c.colour = colour;
    c.editor = editor;
    c.hint_slot = hint_slot;
    return c;
}

int Shown_Item_Of_Row(const Table_Grid* grid, int key_col, int row)
{
    if (row < 1 || row >= grid->Row_Count() || grid->Cell(row, key_col).isEmpty()) return -1;
    int index = -1;
    // With keys "a", blank, "b" in rows 1 to 3, row 3 gives index 1; row 2 has already returned -1
    // above.
    for (int r = 1; r <= row; ++r)
        if (!grid->Cell(r, key_col).isEmpty()) ++index;
    return index;
}

void Delete_Shown_Item(QWidget* parent, Table_Grid* grid, int key_col, const Shown_Items& items, int question_slot,
                       int invalid_slot)
{
    const int index = Shown_Item_Of_Row(grid, key_col, grid->Row());
    items.commit();
    const int count = items.count();
    if (count >= 0) {
        items.redraw();
        // In that example "b" moves up to row 2 once the blank row is gone, so the selection goes
        // to index + 1.
        if (index >= 0 && index < count) grid->Set_Current(index + 1, grid->Col() > 0 ? grid->Col() : 1);
    }
    // By now the edits are committed even if nothing gets deleted, and No or Cancel below does not
    // undo that.
    if (count < 0 || index < 0 || index >= count) {
        Error_Box(Txt(invalid_slot), parent);
        return;
    }
    if (Ask_Yes_No_Cancel(Txt(question_slot), parent) != MsgResult::Yes) return;
    items.erase(index);
    items.redraw();
}

} // namespace tess
