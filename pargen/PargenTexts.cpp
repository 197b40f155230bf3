/*
 * Provides Register_Pargen_Texts, whose body is empty, so calling it changes nothing.
 */
#include "pargen/PargenTexts.h"
#include "common/LangTexts.h"

namespace tess {

void Register_Pargen_Texts()
{
}

} // namespace tess
