/*
 * Fills module information, subslots, submodule references and graphic references from their XML
 * elements. The item readers take attributes as written and return true, so the lists built from
 * them are read through to the end. Only TModuleInfo can refuse its element. References stay text
 * and are not looked up here.
 */
#include "profinet/gsdml/GsdmlShared.h"

#include "profinet/gsdml/GsdmlRead.h"

namespace tess::gsdml {

using namespace rd;

bool TFamily::Read_Family(const TXmlElement& node)
{
    const Attrs a(node);
    a.Text("MainFamily", MainFamily);
    a.Text("ProductFamily", ProductFamily);
    return true;
}

bool TModuleInfo::Read_ModuleInfo(const TXmlElement& node)
{
    const Attrs a(node);
    a.Text("CategoryRef", CategoryRef);
    a.Text("SubCategory1Ref", SubCategory1Ref);
    // The Name and InfoText elements are required, their TextId is not: a Name element without it
    // passes and leaves the field as it was. On failure the fields already read stay set.
    const Node name = Child(node, "Name");
    if (!name) return false;
    Text(name, "TextId", Name);
    const Node info = Child(node, "InfoText");
    if (!info) return false;
    Text(info, "TextId", InfoText);
    // Pairs each element with the member it fills. The text comes from the element's Value
    // attribute, and a missing element leaves the member alone.
    const std::pair<const char*, QString*> values[] = {{"VendorName", &VendorName},
                                                       {"OrderNumber", &OrderNumber},
                                                       {"HardwareRelease", &HardwareRelease},
                                                       {"SoftwareRelease", &SoftwareRelease}};
    for (const auto& [element, field] : values)
        if (const Node c = Child(node, element)) Text(c, "Value", *field);
    return Optional(node, "Family", Family, [](TFamily& f, const Node& n) { return f.Read_Family(n); });
}

bool TSubslotItem::Read_SubSlotItem(const TXmlElement& node)
{
    const Attrs a(node);
    // An absent number leaves the field as it was; one that does not convert gives 0.
    a.Int("SubslotNumber", SubslotNumber);
    a.Text("TextId", TextId);
    return true;
}

bool TSubslotList::Read_SubslotList(const TXmlElement& node)
{
    return List(node, "SubslotItem", SubslotItemList, [](TSubslotItem& i, const Node& n) { return i.Read_SubSlotItem(n); });
}

bool TSubmoduleItemRef::Read_SubmoduleItemRef(const TXmlElement& node)
{
    const Attrs a(node);
    a.Text("SubmoduleItemTarget", SubmoduleItemTarget);
    // The subslot lists are stored as written; nothing here splits or checks them.
    a.Text("AllowedInSubslots", AllowedInSubslots);
    a.Text("UsedInSubslots", UsedInSubslots);
    a.Text("FixedInSubslots", FixedInSubslots);
    return true;
}

bool TUseableSubmodules::Read_UseableSubmodules(const TXmlElement& node)
{
    return List(node, "SubmoduleItemRef", SubmoduleItemRefList,
                [](TSubmoduleItemRef& i, const Node& n) { return i.Read_SubmoduleItemRef(n); });
}

bool TGraphicItemRef::Read_GraphicItemRef(const TXmlElement& node)
{
    const Attrs a(node);
    a.Text("TypeGraph", TypeGraph);
    a.Text("GraphicItemTarget", GraphicItemTarget);
    return true;
}

bool TGraphics::Read_Graphics(const TXmlElement& node)
{
    return List(node, "GraphicItemRef", GraphicItemRefList,
                [](TGraphicItemRef& i, const Node& n) { return i.Read_GraphicItemRef(n); });
}

} // namespace tess::gsdml
