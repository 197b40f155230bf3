#pragma once
// TFBACnetSlaveSetAccess: the BACnet objects of the Read and Write areas.
#include "protocols/frame/TableEditor.h"

namespace tess {

class TFBACnet_Eng_Unit;

class TFBACnetSlaveSetAccess : public Table_Editor {
    Q_OBJECT
public:
    explicit TFBACnetSlaveSetAccess(QWidget* parent = nullptr);

    Table_Grid* ACG_BACnet_in_Read() const { return Grid(0); }
    Table_Grid* ACG_BACnet_in_Write() const { return Grid(1); }
    bool Do_Copy_Read() const { return Copy_Flag(0); }
    bool Do_Copy_Write() const { return Copy_Flag(1); }

    bool Controllo_dati() override;
    // OK: the check, then the whole file.
    void bitbtn1Click() { Btn_OKClick(); }

    // The unit picker opened by a double click on an Eng. Unit cell.
    TFBACnet_Eng_Unit* Unit_Picker = nullptr;

    bool Desc_Lenght = false;  // 32-character descriptions (ParGen.xml), read at each show
    int NByte_IN = 1500;
    int NByte_OUT = 1500;

    File_Load Read_File(const QString& path, Table_Data& data, QString& error) override;

protected:
    void Prepare_Show_Grids() override;
    void Grid_DblClickCell(int grid, int row, int col) override;
    // A binary object's empty Length is stored as "1".
    void Before_Write(Rule_File& file) const override;

private:
    static Editor_Def Def();
    void ACG_BACnet_in_WriteComboChange(int row, int col, const QString& text);
};

} // namespace tess
