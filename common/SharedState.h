#pragma once
#include <QString>
#include <QStringList>

namespace tess {

// The build's model number (CMake option TESS_PRODUCT_MODEL).
inline constexpr int Build_Product_Model = TESS_PRODUCT_MODEL;

// State shared by every window of the configurator for the whole run.
// Written on the user-interface thread only.
struct Shared_State {
    int Product_Model = Build_Product_Model;

    QString Program_Dir;    // folder of the executable, no trailing separator
    QString Projects_Dir;   // Program_Dir/PROJECTS
    QString Master_Dir;     // Program_Dir/MASTER
    QString Language_Dir;   // Program_Dir/LANGUAGE
    QString Catalog_Dir;    // Program_Dir/PROFINET_Catalog for model 27, else empty

    QString Program_Caption;
    QString Software_Code;
    QString Product_Description;
    QString Configurator_Version = QStringLiteral("1.000");

    QString Active_Project;       // project name, remembered in the settings file
    QString Active_Project_Path;  // empty while no project is open

    QString ParGen_Path;
    QString MQTTBroker_Path;
    QString MQTT_Set_Topic_Path;
    QString MQTT_Bridges_Path;
    QString PROFINET_Master_Network_Path;
    QString ModbusTCPM_SetAccess_Path;
    QString HTTP_REST_Server_Path;
    QString BACnet_Slave_Path;

    QString Last_IP_Address = QStringLiteral("192.168.2.205");
    int Boot_Update_Option = 0;
    bool Boot_Read_Back = true;
    QString Language_Name = QStringLiteral("English");
    bool Internet_Enabled = false;
    bool Update_Check_Enabled = false;
    bool Jump_Tables_Enabled = false;
    bool Auto_Size_Enabled = false;

    QStringList Row_Clipboard;

    bool Project_Open() const { return !Active_Project_Path.isEmpty(); }
};

// The one shared state of the run.
Shared_State& State();
// Resets the state to its initial values (tests).
void Reset_State(int model = Build_Product_Model);

// Sets the program folders from a program folder (creating none).
void Set_Program_Folders(Shared_State& s, const QString& program_dir);

// Builds the eight project file paths from Active_Project_Path (all empty without a project).
void Set_Files(Shared_State& s);

} // namespace tess
