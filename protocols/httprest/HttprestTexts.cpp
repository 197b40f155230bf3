/*
 * Holds the English wording of the HTTP/REST dialog as pairs of slot and text and passes them to
 * Register_Default_Texts. The slots are shared with other code: the dialog's definition uses 2500
 * to 2524 and the delete question 2529, while the rule check picks 2526 to 2528. Those three and
 * the question carry %d for the row number, so a reworded text has to keep it.
 */
#include "protocols/httprest/HttprestTexts.h"
#include "common/LangTexts.h"

namespace tess {

namespace {

// Built-in English texts of the HTTP/REST rules dialog.
const Default_Text kHttprestTexts[] = {
    {2500, u"Set HTTP/REST Access"},
    {2501, u"Set HTTP/REST Access"},
    {2502, u"OK"},
    {2503, u"Cancel"},
    {2504, u"Delete Row"},
    {2505, u"Insert Row"},
    {2506, u"Copy Row"},
    {2507, u"Paste Row"},
    {2508, u"Confirm and save the HTTP/REST Server rules List"},
    {2509, u"Exit without save the HTTP/REST Server rules List"},
    {2510, u"Delete the Selected Row in the table"},
    {2511, u"Insert a Row in the Table"},
    {2512, u"Copy all Fields of the Selected Row"},
    {2513, u"Paste the Copied Fields in the Selected Row"},
    {2514, u"N"},
    {2515, u"Enable"},
    {2516, u"Endpoint"},
    {2517, u"Method"},
    {2518, u"Template"},
    {2519, u"Mnemonic"},
    {2520, u"Enable or Disable the HTTP/REST Rule"},
    {2521, u"Insert the Endpoint of HTTP/REST request"},
    {2522, u"Select the Method for the HTTP/REST request"},
    {2523, u"Insert the Template for the Data"},
    {2524, u"Insert the Description of HTTP/REST request"},
    {2525, u"Error row %d!! Endpoints cannot be empty"},
    {2526, u"Error row %d!! Endpoints cannot be start with backslash \"\\\""},
    {2527, u"Error row %d!! Endpoints has invalid character"},
    {2528, u"Error row %d!! Method must be selected"},
    {2529, u"Are you sure to delete the Row number %d?"},
};

} // namespace

// The table has static storage, so it outlives this call.
void Register_Httprest_Texts() { Register_Default_Texts(kHttprestTexts); }

} // namespace tess
