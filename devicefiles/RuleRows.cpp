/*
 * Lookup helpers over pugixml nodes that report a missing attribute or element as false or an
 * empty node.
 */
#include "devicefiles/RuleRows.h"
#include "platform/XmlFile.h"

namespace tess {

bool Row_Attr(const pugi::xml_node& row, const char* name, QString* text)
{
    const pugi::xml_attribute a = row.attribute(name);
    if (!a) return false;
    // A null `text` only asks whether the attribute exists.
    if (text) *text = Qs(a.value());
    return true;
}

pugi::xml_node Document_Element(const pugi::xml_document& doc, const char* name)
{
    // Comments and declarations are top-level nodes too, hence the type check.
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element && std::string_view(n.name()) == name) return n;
    return {};
}

pugi::xml_node Child_Element(const pugi::xml_node& parent, const char* name)
{
    return parent.child(name);
}

} // namespace tess
