/*
 * Shows one grid row per subslot, or per empty slot, and below it the parameters of the subslot in
 * the current row. Prepare_Temp_Data has to run before the dialog is shown, because showing only
 * renders the slots that are there. The edit handlers find their slot or subslot again from the
 * numbers in columns 0 and 1 of the row and write into it at once, while Device stays untouched
 * until Copy_Back. A new module or submodule choice rebuilds the slot grid, since it can change
 * the number of rows. OK only ends open edits and accepts; Copy_Back is a separate step.
 */
#include "profinet/network/ModulesDialog.h"
#include "common/LangTexts.h"
#include "common/SharedState.h"

#include <QItemSelectionModel>
#include <QShowEvent>

namespace tess {

namespace {

// The column numbers are written out in the handlers: 2 and 4 are the module and submodule
// choices, 6 to 9 the addresses and quantities, 10 and 11 the check boxes, 14 the mnemonic.
// Inserting a column means changing all these places.
constexpr int kSlotCols = 15;
constexpr int kParamCols = 5;

const QColor kSlotColour(255, 216, 176);
const QColor kModuleColour(224, 250, 254);
const QColor kAddressColour(252, 214, 244);
const QColor kLengthColour(202, 255, 202);
const QColor kWhite(255, 255, 255);
const QColor kGroupColour(255, 255, 0);

QString Check_Text(bool on) { return on ? QStringLiteral("Y") : QStringLiteral("N"); }

} // namespace

TFPROFINET_Modules_Def::TFPROFINET_Modules_Def(QWidget* parent) : TessForm(parent)
{
    setObjectName(QStringLiteral("FPROFINET_Modules_Def"));
    // Only Cancel discards the edits.
    Set_Escape_Closes(false);
    title_ = Make_Title_Panel(this, 1150, 69);
    title_.sw_code->setText(State().Software_Code);

    splitter_ = Named<QSplitter>(this, "Splitter1");
    splitter_->setOrientation(Qt::Vertical);
    splitter_->setGeometry(8, 77, 1134, 462);
    ASG_SlotModule = Named<TAdvStringGrid>(splitter_, "ASG_SlotModule");
    ASG_ModProp = Named<TAdvStringGrid>(splitter_, "ASG_ModProp");
    splitter_->addWidget(ASG_SlotModule);
    splitter_->addWidget(ASG_ModProp);
    splitter_->setSizes({280, 182});

    btn_ok_ = Named<QPushButton>(this, "Btn_OK");
    btn_cancel_ = Named<QPushButton>(this, "Btn_Cancel");
    btn_ok_->setGeometry(966, 549, 84, 30);
    btn_cancel_->setGeometry(1058, 549, 84, 30);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter pressed during
    // grid work could then trigger OK or Cancel.
    for (QPushButton* b : {btn_ok_, btn_cancel_}) b->setAutoDefault(false);
    connect(btn_ok_, &QPushButton::clicked, this, [this] {
        // Open edits in both grids are ended before accept, so that text still in an editor is not
        // left out of the result.
        ASG_SlotModule->Finish_Editing();
        ASG_ModProp->Finish_Editing();
        accept();
    });
    connect(btn_cancel_, &QPushButton::clicked, this, &QDialog::reject);

    ASG_SlotModule->Set_Editor_Hook([this](int r, int c, Cell_Editor& e, QStringList& i) { ASG_SlotModuleGetEditorType(r, c, e, i); });
    ASG_ModProp->Set_Editor_Hook([this](int r, int c, Cell_Editor& e, QStringList& i) { ASG_ModPropGetEditorType(r, c, e, i); });
    connect(ASG_SlotModule, &Table_Grid::Combo_Change, this,
            [this](int r, int c, int, const QString& t) { ASG_SlotModuleComboChange(r, c, t); });
    connect(ASG_SlotModule, &Table_Grid::Check_Box_Change, this, &TFPROFINET_Modules_Def::ASG_SlotModuleCheckBoxChange);
    connect(ASG_SlotModule, &Table_Grid::Edit_Cell_Done, this, &TFPROFINET_Modules_Def::ASG_SlotModuleEditCellDone);
    connect(ASG_SlotModule, &Table_Grid::Click_Cell, this, &TFPROFINET_Modules_Def::ASG_SlotModuleClickCell);
    // The parameter grid follows the current row, by mouse or keyboard.
    connect(ASG_SlotModule->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& now) {
                // The model counts data rows from 0, while the grid methods count the heading as
                // row 0, so model row 0 is grid row 1.
                if (now.isValid()) Show_Submodule_Parameters(Subslot_Of_Row(now.row() + 1));
            });
    connect(ASG_ModProp, &Table_Grid::Combo_Change, this,
            [this](int r, int c, int, const QString& t) { ASG_ModPropComboChange(r, c, t); });
    connect(ASG_ModProp, &Table_Grid::Edit_Cell_Done, this, &TFPROFINET_Modules_Def::ASG_ModPropEditCellDone);

    Set_Client_Size(1150, 589);
    Set_Lang();
    Init_Table();
}

// Covers the title and the buttons only; the column headings get their texts in Init_Table.
void TFPROFINET_Modules_Def::Set_Lang()
{
    setWindowTitle(Txt(2100));
    title_.sw_desc->setText(Txt(2101));
    btn_ok_->setText(Txt(2102));
    btn_ok_->setToolTip(Txt(2103));
    btn_cancel_->setText(Txt(2104));
    btn_cancel_->setToolTip(Txt(2105));
}

void TFPROFINET_Modules_Def::Init_Table()
{
    // Here slot is the number of the heading text, not a device slot. The position in the table is
    // the column index, and the text numbers do not follow it: column 10 uses 2124 and column 14
    // uses 2116.
    struct Col { int slot, width; QColor colour; Cell_Editor editor; };
    const Col cols[kSlotCols] = {
        {2106, 50, kSlotColour, Cell_Editor::None},       {2107, 60, kSlotColour, Cell_Editor::None},
        {2108, 150, kModuleColour, Cell_Editor::Combo_List}, {2109, 200, kModuleColour, Cell_Editor::None},
        {2110, 200, kModuleColour, Cell_Editor::Combo_List}, {2111, 70, kModuleColour, Cell_Editor::None},
        {2112, 70, kAddressColour, Cell_Editor::Text},    {2113, 70, kAddressColour, Cell_Editor::Text},
        {2114, 70, kAddressColour, Cell_Editor::Text},    {2115, 100, kAddressColour, Cell_Editor::Text},
        {2124, 90, kAddressColour, Cell_Editor::Check_Box}, {2125, 90, kAddressColour, Cell_Editor::Check_Box},
        {2122, 50, kLengthColour, Cell_Editor::None},     {2123, 50, kLengthColour, Cell_Editor::None},
        {2116, 100, kWhite, Cell_Editor::Text},
    };
    ASG_SlotModule->Set_Col_Count(kSlotCols);
    ASG_SlotModule->Set_Row_Count(2);
    for (int c = 0; c < kSlotCols; ++c) {
        Column_Style st;
        st.width = cols[c].width;
        st.colour = cols[c].colour;
        st.editor = cols[c].editor;
        ASG_SlotModule->Set_Column(c, st);
        ASG_SlotModule->Set_Cell(0, c, Txt(cols[c].slot));
    }
    // The address columns are hidden, not removed: they are still filled, and the later column
    // numbers depend on them.
    for (int c = 6; c <= 9; ++c) ASG_SlotModule->Hide_Column(c);

    const int widths[kParamCols] = {250, 250, 150, 150, 250};
    ASG_ModProp->Set_Col_Count(kParamCols);
    ASG_ModProp->Set_Row_Count(2);
    for (int c = 0; c < kParamCols; ++c) {
        Column_Style st;
        st.width = widths[c];
        st.colour = kWhite;
        // Only the value (1) and the mnemonic (4) can be edited, the same two columns that
        // ASG_ModPropEditCellDone stores.
        st.editor = c == 1 || c == 4 ? Cell_Editor::Text : Cell_Editor::None;
        st.read_only = !(c == 1 || c == 4);
        ASG_ModProp->Set_Column(c, st);
        ASG_ModProp->Set_Cell(0, c, Txt(2117 + c));
    }
}

void TFPROFINET_Modules_Def::showEvent(QShowEvent* e)
{
    TessForm::showEvent(e);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Rebuilding then would lose the current row.
    if (!e->spontaneous()) FormShow();
}

void TFPROFINET_Modules_Def::FormShow()
{
    Compile_Def_Val_Table();
    // A new show starts with no row chosen, so the empty parameter grid matches the slot grid.
    ASG_SlotModule->Set_Current(-1, -1);
    Show_Submodule_Parameters(nullptr);
}

// Clears first, so that without a device, or with one that has no slots, nothing of the previous
// copy remains. It does not redraw the grids.
void TFPROFINET_Modules_Def::Prepare_Temp_Data()
{
    Work.Clear();
    if (Device && !Device->SlotList.empty()) Work.Prepare(*Device);
}

// Device must be the one the copy was prepared from, because slots are matched by position.
void TFPROFINET_Modules_Def::Copy_Back()
{
    if (Device) Work.Copy_Back(*Device);
}

// Turns a slot number into a position in SlotList; the two differ as soon as numbers are skipped.
// Gives -1 for an unknown number.
int TFPROFINET_Modules_Def::GetSlotIndex(int ID_Slot) const
{
    for (size_t i = 0; i < SlotList.size(); ++i)
        if (SlotList[i].SlotNum == ID_Slot) return int(i);
    return -1;
}

int TFPROFINET_Modules_Def::GetSubslotIndex(int ID_Subslot, const TPROFINET_Module* Module)
{
    if (!Module) return -1;
    for (size_t i = 0; i < Module->SubslotsList.size(); ++i)
        if (Module->SubslotsList[i].SubslotNum == ID_Subslot) return int(i);
    return -1;
}

// Reverses the cell text built in Compile_Def_Val_Table: "32768 - Port" has its first blank at
// index 5 and gives "32768". Text without a blank comes back whole.
QString TFPROFINET_Modules_Def::DeleteDescFromSubSlotIndex(const QString& SubSlotCell)
{
    const int blank = int(SubSlotCell.indexOf(QLatin1Char(' ')));
    return blank < 0 ? SubSlotCell : SubSlotCell.left(blank).trimmed();
}

// Gives null for the heading row, for rows past the end and for the blank row of an empty table.
// The pointer refers into SlotList and is valid only while that list is unchanged.
TPROFINET_Slot* TFPROFINET_Modules_Def::Slot_Of_Row(int row)
{
    if (row < 1 || row >= ASG_SlotModule->Row_Count()) return nullptr;
    const int i = GetSlotIndex(Read_Gsdml_Int(ASG_SlotModule->Cell(row, 0), -1));
    return i < 0 ? nullptr : &SlotList[size_t(i)];
}

TPROFINET_Subslot* TFPROFINET_Modules_Def::Subslot_Of_Row(int row)
{
    TPROFINET_Slot* slot = Slot_Of_Row(row);
    if (!slot) return nullptr;
    const int num = Read_Gsdml_Int(DeleteDescFromSubSlotIndex(ASG_SlotModule->Cell(row, 1)), -1);
    if (num < 0) return nullptr;
    // The position is looked up in the module's SubslotsList but used on the slot's SubSlotList,
    // so both lists must keep the same order. The size check covers a shorter slot list. For a
    // slot without a module the index is -1 and the result null.
    const int i = GetSubslotIndex(num, slot->Selected_Module);
    return i >= 0 && size_t(i) < slot->SubSlotList.size() ? &slot->SubSlotList[size_t(i)] : nullptr;
}

void TFPROFINET_Modules_Def::Compile_Def_Val_Table()
{
    Table_Grid* g = ASG_SlotModule;
    Grid_Update u(g);
    int rows = 0;
    // An empty slot still needs a row in which a module can be chosen. One empty slot and one
    // module with four subslots give 5 rows, so the grid gets 6 with the heading.
    for (const TPROFINET_Slot& s : SlotList) rows += s.Selected_Module ? int(s.SubSlotList.size()) : 1;
    g->Set_Row_Count(1 + std::max(1, rows));
    g->Clear_Cell_Styles();
    // With no slots the single data row is not written below, so old text has to be removed here.
    for (int c = 0; c < kSlotCols; ++c) g->Set_Cell(1, c, QString());
    int r = 1;
    auto ro = [g](int row, int col, bool read_only) { g->Set_Cell_Read_Only(row, col, read_only); };
    for (const TPROFINET_Slot& s : SlotList) {
        if (!s.Selected_Module) {
            QStringList cells(kSlotCols);
            cells[0] = QString::number(s.SlotNum);
            cells[10] = cells[11] = Check_Text(false);
            for (int c = 0; c < kSlotCols; ++c) {
                g->Set_Cell(r, c, cells[c]);
                // In an empty slot the module column is open for plugging unless the slot is
                // fixed.
                ro(r, c, !(c == 10 || c == 11 || (c == 2 && !s.Fixed)));
            }
            ++r;
            continue;
        }
        const TPROFINET_Module& m = *s.Selected_Module;
        for (const TPROFINET_Subslot& ss : s.SubSlotList) {
            // A subslot may have no submodule; its name, address, length and mnemonic cells then
            // stay empty.
            const TPROFINET_Submodule* sub = ss.Selected_SubModule;
            QStringList cells(kSlotCols);
            cells[0] = QString::number(s.SlotNum);
            cells[1] = QString::number(ss.SubslotNum) + QStringLiteral(" - ") + ss.SubSlotName;
            cells[2] = m.Choice_Text();
            cells[3] = m.Info;
            if (sub) {
                cells[4] = sub->Name;
                cells[5] = sub->Info;
                cells[6] = QString::number(ss.StartAddIn);
                cells[7] = QString::number(ss.QuantityIn);
                cells[8] = QString::number(ss.StartAddOut);
                cells[9] = QString::number(ss.QuantityOut);
                cells[10] = Check_Text(ss.Status);
                cells[11] = Check_Text(ss.Word_Pos);
                cells[12] = QString::number(sub->DataLenIn);
                cells[13] = QString::number(sub->DataLenOut);
                cells[14] = ss.Mnemonic;
            } else {
                cells[10] = cells[11] = Check_Text(false);
            }
            for (int c = 0; c < kSlotCols; ++c) g->Set_Cell(r, c, cells[c]);
            ro(r, 0, true);
            ro(r, 1, true);
            // Fixed is checked on two levels: the slot's flag locks the module choice, the
            // subslot's flag locks the submodule choice.
            ro(r, 2, s.Fixed);
            ro(r, 3, true);
            ro(r, 4, ss.Fixed);
            ro(r, 5, true);
            // Addresses belong to a plugged submodule, so without one they cannot be typed in.
            for (int c = 6; c <= 9; ++c) ro(r, c, !sub);
            ro(r, 10, false);
            ro(r, 11, false);
            ro(r, 12, true);
            ro(r, 13, true);
            ro(r, 14, false);
            for (int c : {10, 11}) g->Set_Cell_Alignment(r, c, Qt::AlignCenter);
            ++r;
        }
    }
}

// Sets the choice list for each row, because it depends on the slot or subslot found there.
// Columns other than 2 and 4 keep the editor passed in.
void TFPROFINET_Modules_Def::ASG_SlotModuleGetEditorType(int row, int col, Cell_Editor& editor, QStringList& items)
{
    if (col == 2) {
        TPROFINET_Slot* slot = Slot_Of_Row(row);
        if (!slot || slot->ModNameList.isEmpty()) {
            editor = Cell_Editor::None;
            return;
        }
        editor = Cell_Editor::Combo_List;
        // The blank first item offers the choice of no module; a text without an index makes
        // ASG_SlotModuleComboChange select null.
        items = QStringList{QString()} + slot->ModNameList;
    } else if (col == 4) {
        editor = Cell_Editor::Combo_List;
        items = QStringList{QString()};
        if (TPROFINET_Subslot* ss = Subslot_Of_Row(row)) items += ss->SubModNameList;
    }
}

// Looks up the chosen text among the choices of the row's slot or subslot and selects the entry at
// that index, or null for a negative index. The lookup must come before the rebuild, while the row
// still designates the edited entry.
void TFPROFINET_Modules_Def::ASG_SlotModuleComboChange(int row, int col, const QString& text)
{
    if (col == 2) {
        if (TPROFINET_Slot* slot = Slot_Of_Row(row)) {
            const int i = slot->GetIndexModule(text);
            slot->Select_Module(i >= 0 ? slot->ModulesList[size_t(i)] : nullptr);
        }
    } else if (col == 4) {
        if (TPROFINET_Subslot* ss = Subslot_Of_Row(row)) {
            const int i = ss->GetIndexSubmodule(text);
            ss->Select_Submodule(i >= 0 ? ss->SubmodulesList[size_t(i)] : nullptr);
        }
    } else {
        return;
    }
    Compile_Def_Val_Table();
    // The rebuild can leave fewer rows. If the only slot fills rows 1 to 4 and is emptied from row
    // 3, only row 1 remains, and row 3 must not be made current.
    if (row < ASG_SlotModule->Row_Count()) ASG_SlotModule->Set_Current(row, col);
    // The row may designate another subslot now, or none, also when it stays the current row.
    Show_Submodule_Parameters(Subslot_Of_Row(ASG_SlotModule->Row()));
}

void TFPROFINET_Modules_Def::ASG_SlotModuleCheckBoxChange(int row, int col, bool state)
{
    TPROFINET_Subslot* ss = Subslot_Of_Row(row);
    if (!ss) return;
    if (col == 10) ss->Status = state;
    if (col == 11) ss->Word_Pos = state;
}

// Stores typed text in the subslot, with 0 as the fallback for numbers. The grid is not rebuilt,
// so the cell keeps what was typed until the next rebuild.
void TFPROFINET_Modules_Def::ASG_SlotModuleEditCellDone(int row, int col)
{
    TPROFINET_Subslot* ss = Subslot_Of_Row(row);
    if (!ss) return;
    const QString text = ASG_SlotModule->Cell(row, col);
    switch (col) {
    case 6: ss->StartAddIn = Read_Gsdml_Int(text, 0); break;
    case 7: ss->QuantityIn = Read_Gsdml_Int(text, 0); break;
    case 8: ss->StartAddOut = Read_Gsdml_Int(text, 0); break;
    case 9: ss->QuantityOut = Read_Gsdml_Int(text, 0); break;
    case 14: ss->Mnemonic = text; break;
    default: break;
    }
}

// A click on the row that is already current raises no currentRowChanged, so the parameters are
// refreshed here as well.
void TFPROFINET_Modules_Def::ASG_SlotModuleClickCell(int row, int /*col*/) { Show_Submodule_Parameters(Subslot_Of_Row(row)); }

void TFPROFINET_Modules_Def::Show_Submodule_Parameters(TPROFINET_Subslot* SubSlot)
{
    Table_Grid* g = ASG_ModProp;
    Grid_Update u(g);
    // Merged group rows and their colours sit at other positions for the next subslot, so they are
    // undone before the rows are laid out again.
    g->Split_All_Cells();
    g->Clear_Cell_Styles();
    if (!SubSlot || SubSlot->ParametersList.empty()) {
        g->Set_Row_Count(2);
        for (int c = 0; c < kParamCols; ++c) {
            g->Set_Cell(1, c, QString());
            g->Set_Cell_Read_Only(1, c, true);
        }
        return;
    }
    int rows = 1;
    // Each group takes a header row plus one row per parameter. Groups of 3 and 2 parameters give
    // 1 + 4 + 3 = 8 rows, with headers in rows 1 and 5.
    for (const TParametersGroup& grp : SubSlot->ParametersList) rows += 1 + int(grp.Parameters_List.size());
    g->Set_Row_Count(rows);
    int r = 1;
    for (const TParametersGroup& grp : SubSlot->ParametersList) {
        for (int c = 0; c < kParamCols; ++c) {
            g->Set_Cell(r, c, c == 0 ? grp.GroupName : QString());
            g->Set_Cell_Colour(r, c, kGroupColour);
            g->Set_Cell_Read_Only(r, c, true);
        }
        g->Merge_Cells(r, 0, 1, kParamCols);
        ++r;
        for (const TParam& p : grp.Parameters_List) {
            // A parameter with discrete values stores the number in Value but shows the text
            // assigned to it; others show Value as it is.
            const QString value = p.DiscreteList.empty() ? p.Value : p.GetDiscreteByValue(Read_Gsdml_Int(p.Value, 0));
            const QString cells[kParamCols] = {p.Name, value, p.AllowedValues, p.DefaultValue, p.Mnemonic};
            for (int c = 0; c < kParamCols; ++c) g->Set_Cell(r, c, cells[c]);
            ++r;
        }
    }
}

// Repeats the row count of Show_Submodule_Parameters, so a change to the layout there must be made
// here too. With groups of 3 and 2 parameters, row 5 is the second header and gives null, and row
// 6 is the first parameter of the second group. It relies on the parameter grid showing the
// subslot of the slot grid's current row.
TParam* TFPROFINET_Modules_Def::Param_Of_Row(int row)
{
    TPROFINET_Subslot* ss = Subslot_Of_Row(ASG_SlotModule->Row());
    if (!ss || row < 1) return nullptr;
    int r = 1;
    for (TParametersGroup& grp : ss->ParametersList) {
        if (r == row) return nullptr;  // a group header
        ++r;
        for (TParam& p : grp.Parameters_List) {
            if (r == row) return &p;
            ++r;
        }
    }
    return nullptr;
}

void TFPROFINET_Modules_Def::ASG_ModPropGetEditorType(int row, int col, Cell_Editor& editor, QStringList& items)
{
    if (col != 1) return;
    TParam* p = Param_Of_Row(row);
    // Column 1 mixes both kinds of parameters, so the editor is chosen for each row: a list for
    // discrete values, free text for the rest.
    if (p && !p->DiscreteList.empty()) {
        editor = Cell_Editor::Combo_List;
        items = p->DiscreteSL;
    } else {
        editor = Cell_Editor::Text;
    }
}

void TFPROFINET_Modules_Def::ASG_ModPropComboChange(int row, int col, const QString& text)
{
    if (col != 1) return;
    // The cell holds the discrete text, but Value must hold its number, which
    // Show_Submodule_Parameters turns back into text.
    if (TParam* p = Param_Of_Row(row)) p->Value = QString::number(p->GetValueByDiscrete(text));
}

void TFPROFINET_Modules_Def::ASG_ModPropEditCellDone(int row, int col)
{
    TParam* p = Param_Of_Row(row);
    if (!p) return;
    if (col == 4) p->Mnemonic = ASG_ModProp->Cell(row, col);
    // Discrete parameters are left out because their cell shows the assigned text; storing that
    // would replace the number set by ASG_ModPropComboChange.
    if (col == 1 && p->DiscreteList.empty()) p->Value = ASG_ModProp->Cell(row, col);
}

} // namespace tess
