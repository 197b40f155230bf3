#pragma once
// TFMQTT_Set_Topic: the publish and subscribe topics of the MQTT client converter (MQTT_Set_Topic.xml).
#include "protocols/frame/TableEditor.h"

class QCheckBox;

namespace tess {

class TFTopicTemplate;

class TFMQTT_Set_Topic : public Table_Editor {
    Q_OBJECT
public:
    explicit TFMQTT_Set_Topic(QWidget* parent = nullptr, int model = -1);

    int Model() const { return model_; }
    Table_Grid* ACG_Pub() const { return Grid(0); }
    Table_Grid* ACG_Sub() const { return Grid(1); }
    QCheckBox* CB_Allow_CR_LF() const { return cb_allow_; }
    bool Do_Copy_Pub() const { return Copy_Flag(0); }
    bool Do_Copy_Sub() const { return Copy_Flag(1); }
    const QStringList& TopicsListPub() const { return topics_pub_; }
    const QStringList& TopicsListSub() const { return topics_sub_; }

    int Byte_IN = 1440;
    int Byte_OUT = 1440;
    int Working_Mode = 1;

    // The template editor opened by a double click on a template cell (the program's form when null).
    void Set_Template_Editor(TFTopicTemplate* editor) { template_ = editor; }

    void Set_Lang() override;
    bool Controllo_dati() override;
    // Opens the template editor on one cell (real indexes); the cell takes the text back on OK.
    void Show_Form_Topic(Table_Grid* grid, int row, int col);

    // Events of both tables: Enter moves to the next cell; a double click fits a header's column
    // and opens the template editor on a template cell; a header cell's hint by its real column.
    void ACG_MQTT_KeyPress(Table_Grid* grid, QChar& key);
    void ACG_MQTT_DblClickCell(Table_Grid* grid, int row, int col);
    QString ACG_MQTT_GridHint(Table_Grid* grid, int row, int col);

protected:
    void Prepare_Show_Grids() override;
    File_Load Read_File(const QString& path, Table_Data& data, QString& error) override;
    bool Write_File(const QString& path, const Table_Data& data, QString& error) override;
    QStringList Row_Record(int grid, int row) const override;
    void Fill_Row(int grid, int row, const QStringList& record) override;
    void Grid_KeyPress(int grid, QChar& key) override { ACG_MQTT_KeyPress(Grid(grid), key); }
    void Grid_DblClickCell(int grid, int row, int col) override { ACG_MQTT_DblClickCell(Grid(grid), row, col); }
    QString Grid_Hint(int grid, int row, int col) override { return ACG_MQTT_GridHint(Grid(grid), row, col); }

private:
    static Editor_Def Def(int model);
    TFTopicTemplate* Template_Editor() const;

    int model_;
    QCheckBox* cb_allow_ = nullptr;
    QStringList topics_pub_, topics_sub_;
    TFTopicTemplate* template_ = nullptr;
};

// The program's template editor (its form); set by the forms table.
void Set_Topic_Template_Form(TFTopicTemplate* (*form)());

} // namespace tess
