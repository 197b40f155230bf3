/*
 * Supplies the built-in English texts of the topic template editor as pairs of slot number and
 * text. TFTopicTemplate asks for its captions by these numbers through Txt, and the keyword list
 * gets its descriptions the same way from the slot stored with each keyword. A number changed here
 * must therefore change at its place of use too.
 */
#include "protocols/mqtt/template/TemplateTexts.h"
#include "common/LangTexts.h"

namespace tess {

namespace {

// Slots 1700, 1702 and 1704 to 1708 are read by Set_Lang, while 1701 and 1703 replace the first
// two for a template cell. The numbering has gaps, so look a text up by its slot and not by its
// position in the table.
const Default_Text kTemplateTexts[] = {
    {1700, u"Set Topic"},
    {1701, u"Set Template"},
    {1702, u"Set Topic"},
    {1703, u"Set Template"},
    {1704, u"List of keywords"},
    {1705, u"Keyword"},
    {1706, u"Description of Keyword"},
    {1707, u"OK"},
    {1708, u"Cancel"},
    {1712, u"Modbus Values of Registers/Status"},
    {1714, u"Modbus Description"},
    {1715, u"Modbus Timestamp of Frame"},
    {1719, u"Modbus TCP Values of Registers/Status"},
    {1721, u"Modbus TCP Description"},
    {1722, u"Modbus TCP Timestamp of Frame"},
    {1723, u"M-Bus Values of Variable"},
    {1726, u"Description for the M-Bus meter (defined in the section \u201CM-Bus\u201D)"},
    {1740, u"date and time of the M-Bus reading"},
    {1744, u"Date and Time of the SNMP Request"},
    {1745, u"SNMP Values"},
    {1746, u"Description for the SNMP Agent"},
    {1747, u"Date and Time of the EtherNet/IP Request"},
    {1748, u"EtherNet/IP Values"},
    {1749, u"Description for the EtherNet/IP"},
    {1753, u"DALI Channel"},
    {1754, u"DALI Lamp Status"},
    {1755, u"DALI Lamp Current Lamp"},
    {1756, u"DALI Answer"},
    {1757, u"DALI Lamp Type"},
    {1758, u"DALI Version"},
    {1759, u"DALI Lamp Minimum Value"},
    {1760, u"DALI Lamp Maximum Value"},
    {1761, u"DALI Group 1"},
    {1762, u"DALI Group 2"},
    {1763, u"Description for the DALI"},
    {1764, u"Date and Time of the DALI"},
    {1765, u"Date and Time of the KNX Request"},
    {1766, u"KNX Values"},
    {1767, u"Description for the KNX"},
    {1768, u"Date and Time of the NMEA 2000 Request"},
    {1769, u"NMEA 2000 Values"},
    {1770, u"Description for the NMEA 2000"},
    {1772, u"DALI Instance"},
    {1773, u"DALI Value"},
    {1774, u"DALI Sensor"},
};

} // namespace

// Passes the array as a whole, so a new entry needs no separate count.
void Register_Template_Texts() { Register_Default_Texts(kTemplateTexts); }

} // namespace tess
