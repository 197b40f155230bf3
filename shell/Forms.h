#pragma once
// The forms of the configurator: created once at start-up in this order, alive until the end.
#include <QString>

namespace tess {

class TessForm;
class TFTessareleFirmWare;
class TFNew_Project;
class TFOpenConf;
class TFAbout;
class TFSoftOptions;
class TFParGen;
class TFBoot;
class TFModbus_TCP_Master_Set_Access;
class TFHTTPREST_Server;
class TFBACnet_Eng_Unit;
class TFBACnetSlaveSetAccess;

enum class Form_Id {
    TessareleFirmWare,
    New_Project,
    OpenConf,
    About,
    SoftOptions,
    ParGen,
    Boot,
    MQTT_Broker,
    MQTT_Set_Topic,
    TopicTemplate,
    MQTT_Bridges,
    PROFINETCatalog,
    PROFINET_Modules_Def,
    PROFINET_Network_Access,
    Modbus_TCP_Master_Set_Access,
    HTTPREST_Server,
    BACnet_Eng_Unit,
    BACnetSlaveSetAccess,
    Count
};

// Creates the main window (its creation handler runs the start-up sequence), then every other
// form in order. `program_dir` empty means the folder of the executable.
void Create_Forms(const QString& program_dir = QString());
// Destroys every form (at the end of the run, and between tests).
void Destroy_Forms();

// The form of `id`; nullptr before Create_Forms and for a form that is not built yet.
TessForm* Form(Form_Id id);

TFTessareleFirmWare* FTessareleFirmWare();
TFNew_Project* FNew_Project();
TFOpenConf* FOpenConf();
TFAbout* FAbout();
TFSoftOptions* FSoftOptions();
TFParGen* FParGen();
TFBoot* FBoot();
TFModbus_TCP_Master_Set_Access* FModbus_TCP_Master_Set_Access();
TFHTTPREST_Server* FHTTPREST_Server();
TFBACnet_Eng_Unit* FBACnet_Eng_Unit();
TFBACnetSlaveSetAccess* FBACnetSlaveSetAccess();

} // namespace tess
