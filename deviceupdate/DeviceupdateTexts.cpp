#include "deviceupdate/DeviceupdateTexts.h"
#include "common/LangTexts.h"

namespace tess {

void Register_Deviceupdate_Texts()
{
}

} // namespace tess
