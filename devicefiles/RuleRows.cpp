#include "devicefiles/RuleRows.h"
#include "platform/XmlFile.h"

namespace tess {

bool Row_Attr(const pugi::xml_node& row, const char* name, QString* text)
{
    const pugi::xml_attribute a = row.attribute(name);
    if (!a) return false;
    if (text) *text = Qs(a.value());
    return true;
}

bool Parse_Table_Int(const QString& text, qint64* value)
{
    qsizetype i = 0;
    bool negative = false;
    if (!text.isEmpty() && (text[0] == u'-' || text[0] == u'+')) {
        negative = text[0] == u'-';
        i = 1;
    }
    if (i >= text.size() || text.size() - i > 12) return false;
    qint64 v = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (value) *value = negative ? -v : v;
    return true;
}

pugi::xml_node Document_Element(const pugi::xml_document& doc, const char* name)
{
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element && std::string_view(n.name()) == name) return n;
    return {};
}

pugi::xml_node Child_Element(const pugi::xml_node& parent, const char* name)
{
    return parent.child(name);
}

} // namespace tess
