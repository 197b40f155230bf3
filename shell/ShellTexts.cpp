#include "shell/ShellTexts.h"
#include "common/LangTexts.h"

namespace tess {

void Register_Shell_Texts()
{
}

} // namespace tess
