/*
 * Holds the English texts of the main window, of the dialogs for creating and opening a
 * configuration, and of the messages shared by editors and exports. Each entry ties a slot number
 * to its text, and other code asks for a text by that number alone, so a slot is a fixed contract
 * while its wording may change. The tables are constant data that do nothing until they are
 * registered in one call. That call has to come before a form fetches its captions, which the two
 * dialogs do in their constructors.
 */
#include "shell/ShellTexts.h"
#include "common/LangTexts.h"

namespace tess {

namespace {

// Main window.
const Default_Text kMainTexts[] = {
    {0, u"Begin"},
    {1, u"Step 1"},
    {2, u"Step 2"},
    {3, u"Step 3"},
    {4, u"Step 4"},
    {5, u"Step 5"},
    {6, u"Step 6"},
    {7, u"Step 7"},
    {8, u"Step 8"},
    {9, u"None Configuration Opened "},
    {10, u"Use Step1 to open or create new configuration"},
    {11, u"Opened Configuration of the Converter : "},
    {12, u"Information"},
    {13, u"Options"},
    {14, u"Close Configurator"},
    {15, u"New Configuration"},
    {16, u"Open Configuration"},
    {17, u"Update Device UDP"},
    {18, u"Error! Project not Valid"},
    {19, u"New Version Available. Click Here for more Details"},
    {20, u"Set Communication"},
    {21, u"Set MQTT Broker"},
    {22, u"Create a new configuration for the device"},
    {23, u"Open an exists configuration"},
    {24, u"Set the main parameters of Protocols"},
    {25, u"Set the MQTT Broker Access"},
    {26, u"Update the actual Firmware and/or Configuration in the device"},
    {27, u"Modbus Set Access"},
    {28, u"Set the Modbus Master Rules"},
    {29, u"Receive Frames"},
    {30, u"Send Frames"},
    {31, u"Set the CAN Receive Frames Rules"},
    {32, u"Set the CAN Send Frames Rules"},
    {33, u"Set the J1939 Receive Frames Rules"},
    {34, u"Set the J1939 Send Frames Rules"},
    {35, u"Set the NMEA 2000 Receive Frames Rules"},
    {36, u"Set the NMEA 2000 Send Frames Rules"},
    {37, u"Set SDO Server"},
    {38, u"Set the CANopen SDO Server Rules"},
    {39, u"Set SDO Client"},
    {40, u"Set the CANopen SDO Client Rules"},
    {41, u"Set PDO Access"},
    {42, u"Set the CANopen PDO Access Rules"},
    {43, u"EDS File"},
    {44, u"Create the CANopen EDS for Actual Configuration"},
    {45, u"DeviceNet Network"},
    {46, u"Set the List of DeviceNet Slaves Connected to Converter"},
    {47, u"Define Offset"},
    {48, u"Set the Bytes from MQTT to DeviceNEt and back"},
    {49, u"DMX Default Value"},
    {50, u"Set the Default Values for the DMX Channels"},
    {51, u"KNX Access"},
    {52, u"Set the KNX Rules"},
    {53, u"MQTT Set Topic"},
    {54, u"Set the Topics for MQTT"},
    {55, u"PROFINET XML"},
    {56, u"Create the GSDML File for PROFINET"},
    {57, u"Set SNMP Access"},
    {58, u"Set the SNMP Agent Access Rules"},
    {59, u"SNMP MIB"},
    {60, u"Create the SNMP MIB for Actual Configuration"},
    {61, u"SNMP Manager"},
    {62, u"Set the SNMP Manager Access Rules"},
    {63, u"Set BACnet Access"},
    {64, u"Set the BACnet Slave Access Rules"},
    {65, u"BACnet EDE File"},
    {66, u"Create the BACnet EDE File for Actual Configuration"},
    {67, u"Set HTTP/REST"},
    {68, u"Set the HTTP/REST Rules"},
    {69, u"PROFIBUS GSD"},
    {70, u"Create the GSD File for PROFIBUS"},
};

// Create New Configuration dialog.
const Default_Text kNewProjectTexts[] = {
    {100, u"Create New Configuration"},
    {101, u"Create New Configuration"},
    {102, u"Name of the new Configuration"},
    {103, u"OK"},
    {104, u"Cancel"},
    {105, u"Error! Name project is not valid"},
    {106, u"Error! Name project is not valid because directory already exists"},
    {107, u"Error! Name Project is not valid"},
    {108, u"Insert here the name of new configuration"},
    {109, u"Confirm the Name of new Configuration"},
    {110, u"Cancel the New Configuration"},
};

// Open Configuration dialog.
const Default_Text kOpenConfTexts[] = {
    {200, u"Open Configuration"},
    {201, u"Open an Existing Configuration"},
    {202, u"List of Avaliable Configurations"},
    {203, u"OK"},
    {204, u"Cancel"},
    {205, u"Select from this list the configuration to open"},
    {206, u"Open the Selected Configuration"},
    {207, u"Cancel open of Configuration"},
};

// Messages shared by the table editors and the file exports.
const Default_Text kSharedMessages[] = {
    {1300, u"Row Already used. Do you want to overwrite the values?"},
    {1301, u"Error in the Copy values!!! Copy a valid row before Paste it"},
    {1302, u"Error!!! Copy a valid row before Paste it"},
    {1303, u"File already exists! Do you want to overwrite the file?"},
    {1305, u"File already exists. Do you want to overwrite?"},
};

} // namespace

// No slot occurs in two of these tables, so none of them replaces a text of another. A new text
// needs a number that is still free in all of them and outside 300 to 399, the range of the
// Software Options dialog.
void Register_Shell_Texts()
{
    // Slots 0 to 70 are filled without a gap. From 37 on, a short caption at an odd number is
    // followed by its longer description, as with 37 and 38 for the SDO server.
    Register_Default_Texts(kMainTexts);
    // Create_Project returns 105, 106 and 107 as its error codes and the dialog passes them
    // straight to Txt, so these three numbers must change in both places or not at all.
    Register_Default_Texts(kNewProjectTexts);
    Register_Default_Texts(kOpenConfTexts);
    // These messages belong to no single dialog and have their own block from 1300 on; 1304 has no
    // entry in it.
    Register_Default_Texts(kSharedMessages);
}

} // namespace tess
