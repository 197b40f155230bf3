/*
 * Creates the program's windows, links the ones that work together and hands them out by typed
 * lookup. The main window comes first and is entered in the registry; the table of makers then
 * builds the others as its children, and after that the links between them are set. Create_Forms
 * does all this at once, while Create_Forms_Main_First leaves the second half to the main window,
 * which runs it later. Both begin by destroying the earlier set, and Destroy_Forms leaves the
 * registry empty.
 */
#include "shell/Forms.h"
#include "deviceupdate/Boot.h"
#include "pargen/ParGen.h"
#include "profinet/catalog/CatalogDialog.h"
#include "profinet/network/ModulesDialog.h"
#include "profinet/network/NetworkDialog.h"
#include "protocols/bacnet/BACnetEngUnit.h"
#include "protocols/bacnet/BACnetSlaveSetAccess.h"
#include "protocols/httprest/HTTPRESTServer.h"
#include "protocols/modbus/ModbusTCPMasterSetAccess.h"
#include "protocols/mqtt/bridges/MQTT_Bridges.h"
#include "protocols/mqtt/broker/MQTT_Broker.h"
#include "protocols/mqtt/template/TopicTemplate.h"
#include "protocols/mqtt/topics/MQTT_Set_Topic.h"
#include "shell/About.h"
#include "shell/MainWindow.h"
#include "shell/NewProject.h"
#include "shell/OpenConf.h"
#include "shell/SoftOptions.h"

#include <QObject>

namespace tess {

namespace {

// Gives each form class a function of the same type, so that one table can hold them all; T needs
// a constructor that takes its parent widget.
template <class T> TessForm* Make(QWidget* owner) { return new T(owner); }

struct Form_Maker {
    Form_Id id;
    TessForm* (*make)(QWidget* owner);
};

// Forms after the main window, in creation order; a form of later work is one more line here.
const Form_Maker kMakers[] = {
    {Form_Id::New_Project, Make<TFNew_Project>},
    {Form_Id::OpenConf, Make<TFOpenConf>},
    {Form_Id::About, Make<TFAbout>},
    {Form_Id::SoftOptions, Make<TFSoftOptions>},
    {Form_Id::ParGen, Make<TFParGen>},
    {Form_Id::Boot, Make<TFBoot>},
    {Form_Id::MQTT_Broker, Make<TFMQTT_Broker>},
    {Form_Id::MQTT_Set_Topic, Make<TFMQTT_Set_Topic>},
    {Form_Id::TopicTemplate, Make<TFTopicTemplate>},
    {Form_Id::MQTT_Bridges, Make<TFMQTT_Bridges>},
    {Form_Id::PROFINETCatalog, Make<TFPROFINETCatalog>},
    {Form_Id::PROFINET_Modules_Def, Make<TFPROFINET_Modules_Def>},
    {Form_Id::PROFINET_Network_Access, Make<TFPROFINET_Network_Access>},
    {Form_Id::Modbus_TCP_Master_Set_Access, Make<TFModbus_TCP_Master_Set_Access>},
    {Form_Id::HTTPREST_Server, Make<TFHTTPREST_Server>},
    {Form_Id::BACnet_Eng_Unit, Make<TFBACnet_Eng_Unit>},
    {Form_Id::BACnetSlaveSetAccess, Make<TFBACnetSlaveSetAccess>},
};

void Create_Other_Forms(TFTessareleFirmWare* main)
{
    // The main window is passed as the parent, which is how it comes to own the forms. The links
    // below look forms up in the registry, so they can only be set once this loop has filled it.
    for (const Form_Maker& m : kMakers) Set_Form(m.id, m.make(main));
    // The topics dialog opens the template editor on its template cells.
    Set_Topic_Template_Form(&FTopicTemplate);
    // The network dialog opens the program's catalog and modules dialogs.
    FPROFINET_Network_Access()->FPROFINETCatalog = FPROFINETCatalog();
    FPROFINET_Network_Access()->FPROFINET_Modules_Def = FPROFINET_Modules_Def();
    // Both forms are registered by now, so their order in the table does not matter for this link.
    if (TFBACnetSlaveSetAccess* objects = FBACnetSlaveSetAccess()) objects->Unit_Picker = FBACnet_Eng_Unit();
    // A language picked in the options re-texts every translated window at once;
    // OK in the options switches the update timer.
    QObject::connect(FSoftOptions(), &TFSoftOptions::Language_Changed, main, &TFTessareleFirmWare::Change_Language);
    // Qt drops a connection when either end is destroyed, so Destroy_Forms needs no disconnect.
    QObject::connect(FSoftOptions(), &TFSoftOptions::Connection_Options_Changed, main,
                     &TFTessareleFirmWare::Switch_Update_Timer);
}

} // namespace

void Create_Forms(const QString& program_dir)
{
    Destroy_Forms();
    auto* main = new TFTessareleFirmWare(program_dir);
    Set_Form(Form_Id::TessareleFirmWare, main);
    Create_Other_Forms(main);
}

void Create_Forms_Main_First(const QString& program_dir)
{
    Destroy_Forms();
    auto* main = new TFTessareleFirmWare(program_dir);
    Set_Form(Form_Id::TessareleFirmWare, main);
    // The captured pointer is valid when this runs, because the main window itself calls it. Until
    // then the lookups of the other forms give nullptr.
    main->Set_Finish_Start([main] { Create_Other_Forms(main); });
}

void Destroy_Forms()
{
    // The other forms are owned by the main window.
    delete Form(Form_Id::TessareleFirmWare);
    for (int i = 0; i < int(Form_Id::Count); ++i) {
        // Forms that went down with the main window already read as nullptr through their guarded
        // pointers, and deleting nullptr does nothing. So this only destroys a form that is still
        // alive.
        delete Form(Form_Id(i));
        Set_Form(Form_Id(i), nullptr);
    }
}

// The accessors cast without a check, so each place must hold the very class its accessor names;
// the table above pairs them. A place that is not filled yet gives nullptr.
TFTessareleFirmWare* FTessareleFirmWare() { return Form_As<TFTessareleFirmWare>(Form_Id::TessareleFirmWare); }
TFNew_Project* FNew_Project() { return Form_As<TFNew_Project>(Form_Id::New_Project); }
TFOpenConf* FOpenConf() { return Form_As<TFOpenConf>(Form_Id::OpenConf); }
TFAbout* FAbout() { return Form_As<TFAbout>(Form_Id::About); }
TFSoftOptions* FSoftOptions() { return Form_As<TFSoftOptions>(Form_Id::SoftOptions); }
TFParGen* FParGen() { return Form_As<TFParGen>(Form_Id::ParGen); }
TFBoot* FBoot() { return Form_As<TFBoot>(Form_Id::Boot); }
TFMQTT_Broker* FMQTT_Broker() { return Form_As<TFMQTT_Broker>(Form_Id::MQTT_Broker); }
TFMQTT_Set_Topic* FMQTT_Set_Topic() { return Form_As<TFMQTT_Set_Topic>(Form_Id::MQTT_Set_Topic); }
TFTopicTemplate* FTopicTemplate() { return Form_As<TFTopicTemplate>(Form_Id::TopicTemplate); }
TFMQTT_Bridges* FMQTT_Bridges() { return Form_As<TFMQTT_Bridges>(Form_Id::MQTT_Bridges); }
TFPROFINETCatalog* FPROFINETCatalog() { return Form_As<TFPROFINETCatalog>(Form_Id::PROFINETCatalog); }
TFPROFINET_Modules_Def* FPROFINET_Modules_Def() { return Form_As<TFPROFINET_Modules_Def>(Form_Id::PROFINET_Modules_Def); }
TFPROFINET_Network_Access* FPROFINET_Network_Access()
{
    return Form_As<TFPROFINET_Network_Access>(Form_Id::PROFINET_Network_Access);
}
TFModbus_TCP_Master_Set_Access* FModbus_TCP_Master_Set_Access()
{
    return Form_As<TFModbus_TCP_Master_Set_Access>(Form_Id::Modbus_TCP_Master_Set_Access);
}
TFHTTPREST_Server* FHTTPREST_Server() { return Form_As<TFHTTPREST_Server>(Form_Id::HTTPREST_Server); }
TFBACnet_Eng_Unit* FBACnet_Eng_Unit() { return Form_As<TFBACnet_Eng_Unit>(Form_Id::BACnet_Eng_Unit); }
TFBACnetSlaveSetAccess* FBACnetSlaveSetAccess() { return Form_As<TFBACnetSlaveSetAccess>(Form_Id::BACnetSlaveSetAccess); }

} // namespace tess
