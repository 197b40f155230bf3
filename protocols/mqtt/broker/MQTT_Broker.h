#pragma once
// TFMQTT_Broker: users of the MQTT broker and their topic rights (MQTTBroker.xml).
#include "protocols/frame/TableEditor.h"
#include "protocols/mqtt/rules/BrokerUsers.h"

class QLineEdit;

namespace tess {

class TFMQTT_Broker : public Table_Editor {
    Q_OBJECT
public:
    explicit TFMQTT_Broker(QWidget* parent = nullptr, int model = -1);

    Table_Grid* ACG_Users() const { return Grid(0); }
    Table_Grid* ACG_UserTopics() const { return Grid(1); }
    QLineEdit* EUserName() const { return e_user_; }
    QLineEdit* EPassword() const { return e_pass_; }
    QLabel* LTopics_User() const { return l_topics_user_; }
    QPushButton* Btn_User_Add() const { return btn_user_[0]; }
    QPushButton* Btn_User_Modify() const { return btn_user_[1]; }
    QPushButton* Btn_User_Delete() const { return btn_user_[2]; }
    const User_List& UserList() const { return users_; }
    bool Do_Copy() const { return Copy_Flag(1); }

    void Set_Lang() override;
    bool Controllo_dati() override { return Check_data(); }
    bool Check_data();
    // OK: the check, then the file.
    void Btn_OkClick() { Btn_OKClick(); }
    // The three user buttons: Add, Modify or Delete by the button pressed.
    void Btn_Users_Click(QObject* sender);
    // The user list emptied, and its anonymous entry put first.
    void Delete_UserLisrt();
    void Insert_AnonymousUser();

    // The users table and the topic table of the selected user, drawn from UserList.
    void ShowUsersTable();
    void ShowUserTopicsTable();
    void DeleteUserTopicsTable(int StartRow, bool CancelUserLabel);
    // The tables committed into UserList (the topics go to the user whose topics are shown).
    void SaveUsers();
    void SaveTopicsforUser();
    // Leaving a table commits it.
    void ACG_UsersExit() { SaveUsers(); }
    void ACG_UserTopicsExit() { SaveTopicsforUser(); }
    // Selecting a users row.
    void ACG_UsersClick();
    void AddUser();
    void ModifyUser();
    void DeleteUser();
    bool Load_Configuration(QString& error);
    bool Save_Configuration(QString& error);

public slots:
    void Btn_DelRowClick() override;
    void Btn_InsRowClick() override;
    void Btn_CopyRowClick() override;
    void Btn_PasteRowClick() override;

protected:
    void Prepare_Show_Grids() override;
    void After_Load() override;
    File_Load Read_File(const QString& path, Table_Data& data, QString& error) override;
    bool Write_File(const QString& path, const Table_Data& data, QString& error) override;
    void Grid_KeyPress(int grid, QChar& key) override;
    void Grid_DblClickCell(int grid, int row, int col) override;
    void Grid_ClickCell(int grid, int row, int col) override;

private:
    static Editor_Def Def();
    void Commit();

    int model_;
    User_List users_;
    int shown_user_ = -1;  // the user whose topics the topic table shows
    bool drawing_ = false;
    QLineEdit* e_user_ = nullptr;
    QLineEdit* e_pass_ = nullptr;
    QLabel* l_user_ = nullptr;
    QLabel* l_pass_ = nullptr;
    QLabel* l_topics_user_ = nullptr;
    QPushButton* btn_user_[3] = {};
};

} // namespace tess
