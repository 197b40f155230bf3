#pragma once
#include "platform/FormBase.h"
#include "platform/TableGrid.h"
#include "profinet/network/ModulesCopy.h"

#include <QPushButton>
#include <QSplitter>

namespace tess {

// The modules dialog: modules, submodules, subslot fields and parameters of one device,
// edited on a working copy of its slots.
class TFPROFINET_Modules_Def : public TessForm {
    Q_OBJECT
public:
    explicit TFPROFINET_Modules_Def(QWidget* parent = nullptr);
    void Set_Lang() override;

    // Builds the working copy from Device (before the dialog is shown).
    void Prepare_Temp_Data();
    // Copies the edited selections back into Device (after OK).
    void Copy_Back();
    // Fills the slot grid; the parameter grid starts empty.
    void FormShow();
    // Fills the slot grid from the working copy.
    void Compile_Def_Val_Table();
    // Fills the parameter grid for a subslot (none: one empty row).
    void Show_Submodule_Parameters(TPROFINET_Subslot* SubSlot);

    int GetSlotIndex(int ID_Slot) const;
    static int GetSubslotIndex(int ID_Subslot, const TPROFINET_Module* Module);
    static QString DeleteDescFromSubSlotIndex(const QString& SubSlotCell);
    // The slot and subslot a row of the slot grid designates (none: nullptr).
    TPROFINET_Slot* Slot_Of_Row(int row);
    TPROFINET_Subslot* Subslot_Of_Row(int row);

    // Grid events.
    void ASG_SlotModuleGetEditorType(int row, int col, Cell_Editor& editor, QStringList& items);
    void ASG_SlotModuleComboChange(int row, int col, const QString& text);
    void ASG_SlotModuleCheckBoxChange(int row, int col, bool state);
    void ASG_SlotModuleEditCellDone(int row, int col);
    void ASG_SlotModuleClickCell(int row, int col);
    void ASG_ModPropGetEditorType(int row, int col, Cell_Editor& editor, QStringList& items);
    void ASG_ModPropComboChange(int row, int col, const QString& text);
    void ASG_ModPropEditCellDone(int row, int col);

    TPROFINET_Device* Device = nullptr;
    TModules_Working_Copy Work;
    std::vector<TPROFINET_Slot>& SlotList = Work.SlotList;

    TAdvStringGrid* ASG_SlotModule = nullptr;
    TAdvStringGrid* ASG_ModProp = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Init_Table();
    TParam* Param_Of_Row(int row);

    Title_Panel title_;
    QSplitter* splitter_ = nullptr;
    QPushButton* btn_ok_ = nullptr;
    QPushButton* btn_cancel_ = nullptr;
};

} // namespace tess
