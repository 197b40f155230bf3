/*
 * Turns two project texts into option values; a blank product code gives default options without
 * being parsed.
 */
#include "devicefiles/CodeOptions.h"

namespace tess {

Code_Options Product_Code_Options(const QString& code)
{
    if (code.trimmed().isEmpty()) return {};
    return Options_Of_Code(code);
}

int Interface_Conf_From_Text(const QString& text)
{
    return text.trimmed().toUpper() == QLatin1String("SEPARATE ETHERNET INTERFACES") ? 0 : 1;
}

} // namespace tess
