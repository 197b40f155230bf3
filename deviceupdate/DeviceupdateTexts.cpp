/*
 * Supplies the default wording of the device update form, keyed by numeric text id, by handing one
 * constant table to the shared text registry.
 */
#include "deviceupdate/DeviceupdateTexts.h"
#include "common/LangTexts.h"

namespace tess {

void Register_Deviceupdate_Texts()
{
    // The ids have gaps (1203 is followed by 1206), so the id must be stated in each row and
    // cannot be derived from the row's position. Static storage keeps the table alive after the
    // function returns.
    static const Default_Text kTexts[] = {
        {1202, u"Update Device by Ethernet (UDP)"},
        {1203, u"Update Device Using the Ethernet Port"},
        {1206, u"Insert the IP Address of Device"},
        {1214, u"Select Update Options"},
        {1215, u"Firmware + Configuration"},
        {1216, u"Firmware"},
        {1217, u"Configuration"},
        {1218, u"Read Back"},
        {1219, u"Cancel"},
        {1220, u"Execute Update Firmware"},
        {1221, u"Insert first byte of IP Address"},
        {1222, u"Insert second byte of IP Address"},
        {1223, u"Insert third byte of IP Address"},
        {1224, u"Insert fourth byte of IP Address"},
        {1232, u"Select the operation to do in update"},
        {1233, u"Enable or disable the possibility to read back the Firmware/Configuration"},
        {1234, u"Exit without to do the Update"},
        {1235, u"Start the update of Device"},
        {1236, u"Device Not Found!"},
        {1237, u"Error!!! Check the Ip Address"},
    };
    Register_Default_Texts(kTexts);
}

} // namespace tess
