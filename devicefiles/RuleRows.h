#pragma once
// Small helpers shared by the readers of the rule-table files.
#include <QString>
#include <pugixml.hpp>

namespace tess {

// The attribute's text; false when the row has no such attribute.
bool Row_Attr(const pugi::xml_node& row, const char* name, QString* text);

// The element `name` among the document's own nodes, or an empty node.
pugi::xml_node Document_Element(const pugi::xml_document& doc, const char* name);

// The first element child of `parent` named `name`, or an empty node.
pugi::xml_node Child_Element(const pugi::xml_node& parent, const char* name);

} // namespace tess
