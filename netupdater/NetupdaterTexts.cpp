#include "netupdater/NetupdaterTexts.h"
#include "common/LangTexts.h"

namespace tess {

// Has an empty body, so calling it registers nothing.
void Register_Netupdater_Texts()
{
}

} // namespace tess
