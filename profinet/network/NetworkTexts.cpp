/*
 * Holds the built-in wording of two dialogs in one constant table and hands the whole table over
 * for registration in a single call. Each row pairs a numeric id with a UTF-16 string: ids 2000 to
 * 2039 belong to the network dialog and 2100 to 2125 to the modules dialog. Nothing is registered
 * when the program loads, so Register_Network_Texts has to run before these defaults are
 * available.
 */
#include "profinet/network/NetworkTexts.h"
#include "common/LangTexts.h"

namespace tess {

namespace {

// The id is written out in each row, so a row's position carries no meaning, but ids must stay
// unique. Equal wording does not make rows interchangeable: 2034 and 2035 share one text yet are
// separate ids. Text 2033 ends in a space and names no limit, so it reads as a prefix; keep that
// space when editing it.
const Default_Text kNetworkTexts[] = {
    // Network dialog.
    {2000, u"PROFINET Network Access"},
    {2001, u"Definition of PROFINET Devices Present in Network"},
    {2002, u"Device #"},
    {2003, u"Vendor"},
    {2004, u"Product Family"},
    {2005, u"Name"},
    {2006, u"Name of GSDML"},
    {2007, u"Mnemonic"},
    {2008, u"Add From Catalog"},
    {2009, u"Add a Device in PROFINET Network from Catalog"},
    {2010, u"Delete Device"},
    {2011, u"Delete the Selected Device from the PROFINET Network"},
    {2012, u"Modules"},
    {2013, u"Select the Modules for the Slot"},
    {2014, u"Device Properties"},
    {2015, u"Name of Station"},
    {2016, u"Insert the Name of Station for PROFINET Device"},
    {2017, u"IP Address"},
    {2018, u"Insert the IP Address for PROFINET Device"},
    {2019, u"Cyclic I/O Timing"},
    {2020, u"Update Time [ms]"},
    {2021, u"Select the Update Time from the Available"},
    {2022, u"Answer TimeOut"},
    {2023, u"Select the Moltiplicator Factor of Update Time for Answer Timeout"},
    {2024, u"OK"},
    {2025, u"Confirm and Save the current configuration"},
    {2026, u"Cancel"},
    {2027, u"Exit and Discard the current configuration"},
    {2028, u"Error!! Select a Device before Delete"},
    {2029, u"Error!! Maximun number devices are already present"},
    {2030, u"Error!! Select a Device before Managed Modules"},
    {2031, u"PROFINET Name of Station must have 31 characters or less"},
    {2032, u"IP Address must be Valid (Ex. 192.168.1.112)"},
    {2033, u"Update Time must be major or equal to "},
    {2034, u"Answer Time must be lower or equal to 1920"},
    {2035, u"Answer Time must be lower or equal to 1920"},
    {2036, u"Automatic new session when StationProblemIndicator is active"},
    {2037, u"Automatic new session when StationProblemIndicator is active"},
    {2038, u"Reset Data on PROFINET Device Fails"},
    {2039, u"Reset Data on PROFINET Device Fails"},
    // Modules dialog.
    {2100, u"PROFINET Modules/Submodules Definition"},
    {2101, u"Definition Module and/or Submodules of PROFINET Device"},
    {2102, u"OK"},
    {2103, u"Confirm and Save the current configuration"},
    {2104, u"Cancel"},
    {2105, u"Exit and Discard the current configuration"},
    {2106, u"Slot"},
    {2107, u"Subslot"},
    {2108, u"Module"},
    {2109, u"Module Desc"},
    {2110, u"Submodule"},
    {2111, u"Submodule Desc"},
    {2112, u"Address In"},
    {2113, u"Quantity In"},
    {2114, u"Address Out"},
    {2115, u"Quantity Out"},
    {2116, u"Mnemonic"},
    {2117, u"Parameter Name"},
    {2118, u"Value"},
    {2119, u"Allow Values"},
    {2120, u"Default Value"},
    {2121, u"Mnemonic"},
    {2122, u"Input"},
    {2123, u"Output"},
    {2124, u"Map Only Data"},
    {2125, u"Different Word"},
};

} // namespace

// No count is passed and the table has no end marker, so kNetworkTexts should stay a true array,
// whose type carries its length.
void Register_Network_Texts() { Register_Default_Texts(kNetworkTexts); }

} // namespace tess
