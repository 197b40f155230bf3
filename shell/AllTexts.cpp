#include "shell/AllTexts.h"
#include "deviceupdate/DeviceupdateTexts.h"
#include "devicefiles/DevicefilesTexts.h"
#include "pargen/PargenTexts.h"
#include "profinet/catalog/CatalogTexts.h"
#include "profinet/network/NetworkTexts.h"
#include "protocols/bacnet/BacnetTexts.h"
#include "protocols/httprest/HttprestTexts.h"
#include "protocols/modbus/ModbusTexts.h"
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
    Register_Catalog_Texts();
    Register_Network_Texts();
    Register_Modbus_Texts();
    Register_Httprest_Texts();
    Register_Bacnet_Texts();
}

} // namespace tess
