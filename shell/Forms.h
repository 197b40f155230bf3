#pragma once
// The forms of the configurator: created once at start-up in this order, alive until the end.
#include "shell/FormRegistry.h"

#include <QString>

namespace tess {

class TFTessareleFirmWare;
class TFNew_Project;
class TFOpenConf;
class TFAbout;
class TFSoftOptions;
class TFParGen;
class TFBoot;
class TFMQTT_Broker;
class TFMQTT_Set_Topic;
class TFTopicTemplate;
class TFMQTT_Bridges;
class TFPROFINETCatalog;
class TFPROFINET_Modules_Def;
class TFPROFINET_Network_Access;
class TFModbus_TCP_Master_Set_Access;
class TFHTTPREST_Server;
class TFBACnet_Eng_Unit;
class TFBACnetSlaveSetAccess;


// Creates the main window (its creation handler runs the start-up sequence), then every other
// form in order. `program_dir` empty means the folder of the executable.
void Create_Forms(const QString& program_dir = QString());
// As Create_Forms, but only the main window now: the other forms follow, in the same order,
// once the main window has been painted for the first time (the program's start).
void Create_Forms_Main_First(const QString& program_dir = QString());
// Destroys every form (at the end of the run, and between tests).
void Destroy_Forms();

TFTessareleFirmWare* FTessareleFirmWare();
TFNew_Project* FNew_Project();
TFOpenConf* FOpenConf();
TFAbout* FAbout();
TFSoftOptions* FSoftOptions();
TFParGen* FParGen();
TFBoot* FBoot();
TFMQTT_Broker* FMQTT_Broker();
TFMQTT_Set_Topic* FMQTT_Set_Topic();
TFTopicTemplate* FTopicTemplate();
TFMQTT_Bridges* FMQTT_Bridges();
TFPROFINETCatalog* FPROFINETCatalog();
TFPROFINET_Modules_Def* FPROFINET_Modules_Def();
TFPROFINET_Network_Access* FPROFINET_Network_Access();
TFModbus_TCP_Master_Set_Access* FModbus_TCP_Master_Set_Access();
TFHTTPREST_Server* FHTTPREST_Server();
TFBACnet_Eng_Unit* FBACnet_Eng_Unit();
TFBACnetSlaveSetAccess* FBACnetSlaveSetAccess();

} // namespace tess
