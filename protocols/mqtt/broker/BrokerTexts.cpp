/*
 * Supplies the built-in English wording of the MQTT broker dialog as pairs of slot number and
 * text, handed over in one call by Register_Broker_Texts. The dialog looks texts up by slot
 * number, so the numbers are shared with TFMQTT_Broker and have to change in both places together.
 */
#include "protocols/mqtt/broker/BrokerTexts.h"
#include "common/LangTexts.h"

namespace tess {

namespace {

// The user buttons depend on the spacing: Set_Lang() takes caption 1418 + 2 * i and hint 1419 + 2
// * i, so Modify, with i = 1, gets 1420 and 1421. Slots 1449 and 1450 take the user name for %s
// and then the row number for %d; a new wording must keep both in that order.
const Default_Text kBrokerTexts[] = {
    {1400, u"MQTT Broker"},
    {1401, u"MQTT Broker"},
    {1402, u"OK"},
    {1403, u"Cancel"},
    {1404, u"Delete Row"},
    {1405, u"Insert Row"},
    {1406, u"Copy Row"},
    {1407, u"Paste Row"},
    {1408, u"Confirm and Save the current configuration"},
    {1409, u"Exit and Discard the current configuration"},
    {1410, u"Delete the Selected Topic of the User"},
    {1411, u"Insert a Row in the Topic Table"},
    {1412, u"Copy all Fields of the Selected Row"},
    {1413, u"Paste the Copied Fields in the Selected Row"},
    {1414, u"User Name"},
    {1415, u"Insert the User Name"},
    {1416, u"Password"},
    {1417, u"Insert the Password"},
    {1418, u"Add"},
    {1419, u"Add a New User"},
    {1420, u"Modify"},
    {1421, u"Modify an Existing User"},
    {1422, u"Delete"},
    {1423, u"Delete an Existing User"},
    {1424, u"N"},
    {1425, u"Enable"},
    {1426, u"User"},
    {1427, u"Password"},
    {1428, u"Mnemonic"},
    {1429, u"Enable/Disable the User"},
    {1430, u"Name of the User"},
    {1431, u"Password of the User"},
    {1432, u"Description of the User"},
    {1433, u"N"},
    {1434, u"Enable"},
    {1435, u"Topic"},
    {1436, u"Access Type"},
    {1437, u"Mnemonic"},
    {1438, u"Enable/Disable the Topic"},
    {1439, u"Topic or Topic filter (wildcards + and #)"},
    {1440, u"Access of the User to the Topic"},
    {1441, u"Description of the Topic"},
    {1442, u"Error!! User Name already present"},
    {1443, u"Error!! User Name and Password cannot be empty"},
    {1444, u"Error!! User Name already present"},
    {1445, u"Error!! User Name and Password cannot be empty"},
    {1446, u"Error!! Select a User/Password before Modify"},
    {1447, u"Error!! Anonymous User cannot be Delete"},
    {1448, u"Error!! Select a User/Password before Delete"},
    {1449, u"User : %s - Row Number : %d - Error in Topic"},
    {1450, u"User : %s - Row Number : %d - Select an Access Type"},
    {1451, u"User Name : "},
    {1452, u"Do you want to delete the selected topic?"},
    {1453, u"Select a Valid Topic"},
};

} // namespace

void Register_Broker_Texts() { Register_Default_Texts(kBrokerTexts); }

} // namespace tess
