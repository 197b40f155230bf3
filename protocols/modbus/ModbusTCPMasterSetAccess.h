#pragma once
// TFModbus_TCP_Master_Set_Access: the read and write requests of the Modbus TCP master.
#include "protocols/frame/TableEditor.h"

namespace tess {

class TFModbus_TCP_Master_Set_Access : public Table_Editor {
    Q_OBJECT
public:
    explicit TFModbus_TCP_Master_Set_Access(QWidget* parent = nullptr);

    Table_Grid* ACG_Modbus_Read() const { return Grid(0); }
    Table_Grid* ACG_Modbus_Write() const { return Grid(1); }
    bool Do_Copy_In_Read() const { return Copy_Flag(0); }
    bool Do_Copy_In_Write() const { return Copy_Flag(1); }

    bool Controllo_dati() override;
    // True when the text is not a valid dotted address.
    bool Check_IP_Address(const QString& IP_Address) const;
    // Position of a topic in List_Publish_Topic (exact comparison), -1 when absent.
    int Get_Index_From_Topic(const QString& topic) const;
    // The topic at a position, empty when out of range.
    QString Get_Topic_From_Index(int index) const;

    int NByte_IN = 1500;
    int NByte_OUT = 1500;
    QStringList List_Publish_Topic;  // empty in this configurator

protected:
    void Prepare_Show_Grids() override;
    QString Grid_Hint(int grid, int row, int col) override;
    QStringList Row_Record(int grid, int row) const override;
    void Fill_Row(int grid, int row, const QStringList& record) override;

private:
    static Editor_Def Def();
};

} // namespace tess
