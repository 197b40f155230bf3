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
class TFPROFINETCatalog;
class TFPROFINET_Modules_Def;
class TFPROFINET_Network_Access;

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
TFPROFINETCatalog* FPROFINETCatalog();
TFPROFINET_Modules_Def* FPROFINET_Modules_Def();
TFPROFINET_Network_Access* FPROFINET_Network_Access();

} // namespace tess
