/*
 * Loads the child elements of an XML parameter file into a hash from element name to text and
 * answers typed lookups from that hash. Numbers are parsed when they are asked for, so a malformed
 * number turns into a default and is no load error. The two free functions at the end derive
 * device settings from these lookups.
 */
#include "projectfiles/ParGenReader.h"
#include "common/ProductCodes.h"
#include "platform/XmlFile.h"

#include <QFileInfo>

namespace tess {

bool Parse_Decimal_Integer(const QString& text, qint64* value)
{
    qsizetype i = 0;
    bool negative = false;
    if (!text.isEmpty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        i = 1;
    }
    const qsizetype digits = text.size() - i;
    // 18 digits stay below 10^18, which fits a qint64, so the loop needs no overflow check.
    // Leading zeros count as digits.
    if (digits < 1 || digits > 18) return false;
    qint64 v = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (value) *value = negative ? -v : v;
    return true;
}

bool ParGen_File::Load(const QString& path, QString* error)
{
    exists_ = false;
    // Cleared before the file is checked, so a reload that fails or finds no file keeps no old
    // values.
    values_.clear();
    if (path.isEmpty() || !QFileInfo(path).isFile()) return true;
    pugi::xml_document doc;
    pugi::xml_node root;
    if (!Load_Xml_File(path, doc, &root, error)) return false;
    exists_ = true;
    for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element) continue;
        const QString name = Qs(n.name());
        if (!values_.contains(name)) values_.insert(name, Qs(n.text().get()));
    }
    return true;
}

bool ParGen_File::Has(const char* name) const { return values_.contains(QLatin1String(name)); }

QString ParGen_File::Text(const char* name, const QString& def) const
{
    auto it = values_.constFind(QLatin1String(name));
    return it == values_.constEnd() ? def : *it;
}

bool ParGen_File::Flag(const char* name) const
{
    auto it = values_.constFind(QLatin1String(name));
    return it != values_.constEnd() && *it == QLatin1String("1");
}

qint64 ParGen_File::Number(const char* name, qint64 def) const
{
    auto it = values_.constFind(QLatin1String(name));
    qint64 v = 0;
    if (it == values_.constEnd() || !Parse_Decimal_Integer(*it, &v)) return def;
    return v;
}

qint64 ParGen_File::Number(Par p) const
{
    qint64 def = 0;
    // Parse_Decimal_Integer writes its result only on success, so a table text that is no integer
    // leaves 0 here.
    Parse_Decimal_Integer(Descriptor_Of(p).missing, &def);
    return Number(Descriptor_Of(p).element, def);
}

bool BACnet_IP_Selected(const ParGen_File& p)
{
    return !p.Has(Par::Select_Product_Code) || Is_BACnet_IP_Code(p.Text(Par::Select_Product_Code));
}

uint32_t BACnet_Device_Instance(const ParGen_File& p, bool ip)
{
    if (!p.Exists()) return 0;
    // Kept to the 32 bits of the device's field.
    return uint32_t(ip ? p.Number(Par::BACnet_DEV_IDE) : p.Number(Par::BACnet_Ser_DEV_IDE, 0));
}

} // namespace tess
