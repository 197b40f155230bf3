/*
 * Defines the registration function for the device-file texts, whose body is empty.
 */
#include "devicefiles/DevicefilesTexts.h"
#include "common/LangTexts.h"

namespace tess {

void Register_Devicefiles_Texts()
{
}

} // namespace tess
