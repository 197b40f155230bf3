/*
 * Supplies the English texts that the Software Options dialog fetches by slot number through Txt.
 */
#include "shell/OptionsTexts.h"
#include "common/LangTexts.h"

namespace tess {

void Register_Options_Texts()
{
    // Blanks at the ends belong to the texts, since the dialog joins the pieces without adding its
    // own: slots 305 and 306 with the numbers 1 and 3 give "Page 1 / 3".
    static const Default_Text texts[] = {
        {300, u"Software Options"},
        {301, u"Software Options"},
        {302, u"Language"},
        {303, u"Connection Options"},
        {304, u"Selected Language : "},
        {305, u"Page "},
        {306, u" / "},
        {307, u"Previous"},
        {308, u"Next"},
        {309, u"Enable Internet Connection"},
        {310, u"Check Software Update at Start of Program"},
        {311, u"Check Available Update"},
        {312, u"OK"},
        {313, u"Cancel"},
        {314, u"New Version Available. Click Here for more Details"},
        {315, u"No Update Available"},
        {316, u"Do you want to change the Language from "},
        {317, u" to "},
        {318, u"?"},
        {319, u"Software Settings"},
        {320, u"Jump into next field in the tables by pressing the Enter Key"},
        {321, u"Enable Auto Size of Table Columns by Double Click"},
    };
    Register_Default_Texts(texts);
}

} // namespace tess
