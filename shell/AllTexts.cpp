#include "shell/AllTexts.h"
#include "deviceupdate/DeviceupdateTexts.h"
#include "devicefiles/DevicefilesTexts.h"
#include "pargen/PargenTexts.h"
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
}

} // namespace tess
