/*
 * Supplies the built-in English wording of the MQTT bridges dialog as a table that pairs slot
 * numbers with texts. Register_Bridges_Texts hands the whole table to Register_Default_Texts, and
 * the dialog then refers to its captions, hints and messages by slot number alone.
 * TFMQTT_Bridges::Def() names the first slot, the first button hint and a header and hint slot for
 * each column, so a slot renumbered here must be renumbered there as well.
 */
#include "protocols/mqtt/bridges/BridgesTexts.h"
#include "common/LangTexts.h"

namespace tess {

namespace {

// Column hints follow the grid: column c has hint 1829 + c, so the password in column 9 uses 1838.
// Headers do not follow one formula, because Insecure keeps slot 1821 while sitting in column 11:
// Retain in column 6 is 1820, but Remote ID Client in column 7 is 1822. In the error texts the
// first %d is the bridge and the second the topic, so slot 1868 with 2 and 5 reads "Error Bridge
// 2, Topic 5!!"; a new wording must keep that number and order.
const Default_Text kBridgesTexts[] = {
    {1800, u"Set MQTT Bridges"},
    {1801, u"Set MQTT Bridges"},
    {1802, u"OK"},
    {1803, u"Cancel"},
    {1804, u"Delete Row"},
    {1805, u"Insert Row"},
    {1806, u"Copy Row"},
    {1807, u"Paste Row"},
    {1808, u"Confirm and Save the current configuration"},
    {1809, u"Exit and Discard the current configuration"},
    {1810, u"Delete the Selected Topic of the Bridge"},
    {1811, u"Insert a Row in the Table"},
    {1812, u"Copy all Fields of the Selected Row"},
    {1813, u"Paste the Copied Fields in the Selected Row"},
    // Bridge table headers, in column order but for Insecure (1821, column 11).
    {1814, u"N"},
    {1815, u"Address"},
    {1816, u"Port"},
    {1817, u"Version"},
    {1818, u"Clean Session"},
    {1819, u"KeepAlive"},
    {1820, u"Retain"},
    {1821, u"Insecure"},
    {1822, u"Remote ID Client"},
    {1823, u"User"},
    {1824, u"Password"},
    {1825, u"TLS"},
    {1826, u"CA Certificate"},
    {1827, u"Client Certificate"},
    {1828, u"Private Key"},
    {1829, u"Mnemonic"},
    // Bridge table column hints, columns 1 to 15.
    {1830, u"Host Name or IP Address of the remote MQTT Server"},
    {1831, u"Port of the remote MQTT Server, default port are 1883 and 8883 (TLS)"},
    {1832, u"Version of the MQTT Protocol"},
    {1833, u"Start a clean Session at every connection"},
    {1834, u"KeepAlive Interval in Seconds"},
    {1835, u"Retain flag of the Messages sent to the remote MQTT Server"},
    {1836, u"Client Identifier used towards the remote MQTT Server"},
    {1837, u"User Name for the remote MQTT Server"},
    {1838, u"Password for the remote MQTT Server"},
    {1839, u"Enable TLS towards the remote MQTT Server"},
    {1840, u"Turn off the check of the server's certificate (not recommended)"},
    {1841, u"CA Certificate file, Double Click to select it"},
    {1842, u"Client Certificate file, Double Click to select it"},
    {1843, u"Private Key file, Double Click to select it"},
    {1844, u"Description of the Bridge"},
    // Topic table headers and hints.
    {1845, u"N"},
    {1846, u"Enable"},
    {1847, u"Local Topic"},
    {1848, u"Remote Topic"},
    {1849, u"Direction"},
    {1850, u"QoS"},
    {1851, u"Mnemonic"},
    {1852, u"Enable/Disable the Topic"},
    {1853, u"Topic on the local MQTT Broker"},
    {1854, u"Topic on the remote MQTT Server"},
    {1855, u"Direction of the Messages (IN, OUT or BOTH)"},
    {1856, u"Quality of Service"},
    {1857, u"Description of the Topic"},
    {1858, u"This file is already present in Certificates folder. Do you want to overwrite?"},
    {1859, u"Error Bridge %d!! Address cannot be Empty"},
    {1860, u"Error Bridge %d!! Port must be between 0 and 65535, default port are 1883 and 8883 (TLS)"},
    {1861, u"Error Bridge %d!! Version cannot be Empty"},
    {1862, u"Error Bridge %d!! KeepAlive must be between 0 and 1000000000 Seconds, default port are 1883 and 8883 (TLS)"},
    {1863, u"Error Bridge %d!! Remote ID Client cannot be Empty"},
    {1864, u"Error Bridge %d!! Password cannot be set if User is Empty"},
    {1865, u"Error Bridge %d!! Error in CA Certificate, Client Certificate and Private Key. The allowed combinations are, either all, or none, or only CA certificate present"},
    {1868, u"Error Bridge %d, Topic %d!! Local Topic cannot be Empty"},
    {1869, u"Error Bridge %d, Topic %d!! Remote Topic cannot be Empty"},
    {1870, u"Error Bridge %d, Topic %d!! Direction cannot be Empty"},
    {1871, u"Error Bridge %d, Topic %d!! QoS cannot be Empty"},
    {1872, u"Do you want to delete the selected topic?"},
    {1873, u"Select a Valid Topic"},
};

} // namespace

// The table has static storage, so its texts stay valid long after this call returns.
void Register_Bridges_Texts() { Register_Default_Texts(kBridgesTexts); }

} // namespace tess
