#pragma once
// Where the forms of the configurator are found: one place per form, filled at start-up.
namespace tess {

class TessForm;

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

// The form of `id`; nullptr before the forms are created and for a form that is not built yet.
TessForm* Form(Form_Id id);
// Fills or empties the place of `id` (the form creation does this).
void Set_Form(Form_Id id, TessForm* form);

// The form of `id` as its class.
template <class T> T* Form_As(Form_Id id) { return static_cast<T*>(Form(id)); }

} // namespace tess
