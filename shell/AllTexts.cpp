/*
 * Gathers the text registration of the shell, the editors and the protocol modules behind one
 * call. Each line hands over to a function of its own module, so no text is held here. A new
 * module with texts needs its include and its call added, or this function leaves its texts
 * unregistered.
 */
#include "shell/AllTexts.h"
#include "deviceupdate/DeviceupdateTexts.h"
#include "devicefiles/DevicefilesTexts.h"
#include "pargen/PargenTexts.h"
#include "profinet/catalog/CatalogTexts.h"
#include "profinet/network/NetworkTexts.h"
#include "protocols/bacnet/BacnetTexts.h"
#include "protocols/httprest/HttprestTexts.h"
#include "protocols/modbus/ModbusTexts.h"
#include "protocols/mqtt/bridges/BridgesTexts.h"
#include "protocols/mqtt/broker/BrokerTexts.h"
#include "protocols/mqtt/template/TemplateTexts.h"
#include "protocols/mqtt/topics/TopicsTexts.h"
#include "shell/OptionsTexts.h"
#include "shell/ShellTexts.h"

namespace tess {

void Register_All_Texts()
{
    Register_Shell_Texts();
    Register_Options_Texts();
    Register_Pargen_Texts();
    Register_Devicefiles_Texts();
    Register_Deviceupdate_Texts();
    Register_Broker_Texts();
    Register_Topics_Texts();
    Register_Template_Texts();
    Register_Bridges_Texts();
    Register_Catalog_Texts();
    Register_Network_Texts();
    Register_Modbus_Texts();
    Register_Httprest_Texts();
    Register_Bacnet_Texts();
}

} // namespace tess
