#pragma once
// TFMQTT_Bridges: bridges of the broker to remote MQTT servers (MQTT_Bridges.xml).
#include "protocols/frame/TableEditor.h"
#include "protocols/mqtt/rules/Bridges.h"

namespace tess {

class TFMQTT_Bridges : public Table_Editor {
    Q_OBJECT
public:
    explicit TFMQTT_Bridges(QWidget* parent = nullptr, int model = -1);

    Table_Grid* ACG_Bridges() const { return Grid(0); }
    Table_Grid* ACG_BridgeTopics() const { return Grid(1); }
    const Bridge_List& Bridges() const { return bridges_; }

    bool Controllo_dati() override { return Check_Data(); }
    bool Check_Data();

    void ShowBridgesTable();
    void ShowBridgeTopicsTable();
    void DeleteBridgeTopicsTable(int StartRow);
    // The tables committed into the bridge list (the topics go to the bridge whose topics are shown).
    void Save_Bridges();
    void SaveBridgeTopics();
    // Leaving a table commits it.
    void ACG_BridgesExit() { Save_Bridges(); }
    void ACG_BridgeTopicsExit() { SaveBridgeTopics(); }
    // TLS ticked or cleared: the row's certificate cells become editable or read-only.
    void ACG_BridgesCheckBoxChange(int row, int col, bool state);
    // The bridge list emptied, then one empty bridge when it is empty.
    void Delete_BridgesLisrt();
    void Insert_FirstBridge();
    // Double click on a certificate cell of a row with TLS: picks a file and copies it into the project.
    void ACG_BridgesDblClickCell(int row, int col);
    bool Load_Configuration(QString& error);
    bool Save_Configuration(QString& error);

public slots:
    void Btn_DelRowClick() override;
    void Btn_InsRowClick() override {}
    void Btn_CopyRowClick() override {}
    void Btn_PasteRowClick() override {}

protected:
    void Prepare_Show_Grids() override;
    void After_Load() override;
    File_Load Read_File(const QString& path, Table_Data& data, QString& error) override;
    bool Write_File(const QString& path, const Table_Data& data, QString& error) override;
    void Grid_KeyPress(int, QChar&) override {}
    void Grid_DblClickCell(int grid, int row, int col) override;
    void Grid_ClickCell(int grid, int row, int col) override;

private:
    static Editor_Def Def();
    void Commit();
    void Set_Certificates_Editable(int row, bool on);
    // A certificate or key name that is not a bare file name: error box, and the cell emptied.
    bool Check_Certificate_Names();

    int model_;
    Bridge_List bridges_;
    int shown_bridge_ = -1;
    bool drawing_ = false;
};

} // namespace tess
