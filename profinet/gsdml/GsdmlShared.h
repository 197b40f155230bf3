/*
 * Holds the values of GSDML elements that several parts of a device description have in common, in
 * plain public fields. A parent passes the matching XML node to an object's Read method, whose
 * bool reports the outcome. References to texts, categories, graphics and submodules stay strings,
 * so a user of these fields has to look up the target by its ID.
 */
#pragma once
#include "profinet/gsdml/GsdmlBase.h"

#include <cstdint>

namespace tess::gsdml {

// Family: main and product family of a device or module.
class TFamily : public TGsdmlObject {
public:
    QString MainFamily;
    QString ProductFamily;

    bool Read_Family(const TXmlElement& node);
};

// ModuleInfo of device access points, modules and submodules.
class TModuleInfo : public TGsdmlObject {
public:
    QString CategoryRef;
    QString SubCategory1Ref;
    QString Name;     // text id
    QString InfoText; // text id
    QString VendorName;
    QString OrderNumber;
    QString HardwareRelease;
    QString SoftwareRelease;
    std::unique_ptr<TFamily> Family; // null without the element

    bool Read_ModuleInfo(const TXmlElement& node);
};

class TSubslotItem : public TGsdmlObject {
public:
    uint16_t SubslotNumber = 0;
    QString TextId;

    bool Read_SubSlotItem(const TXmlElement& node);
};

class TSubslotList : public TGsdmlObject {
public:
    TList<TSubslotItem> SubslotItemList;

    bool Read_SubslotList(const TXmlElement& node);
};

class TSubmoduleItemRef : public TGsdmlObject {
public:
    // Holds the ID of a list entry, such as SM_1, not a pointer; TSubmoduleList::Get_SubmoduleItem
    // finds the entry by that ID.
    QString SubmoduleItemTarget;
    // Kept as text, for example 2..9, so the range still has to be split where it is used.
    QString AllowedInSubslots;
    QString UsedInSubslots;
    QString FixedInSubslots;

    bool Read_SubmoduleItemRef(const TXmlElement& node);
};

class TUseableSubmodules : public TGsdmlObject {
public:
    TList<TSubmoduleItemRef> SubmoduleItemRefList;

    bool Read_UseableSubmodules(const TXmlElement& node);
};

class TGraphicItemRef : public TGsdmlObject {
public:
    QString TypeGraph;
    QString GraphicItemTarget;

    bool Read_GraphicItemRef(const TXmlElement& node);
};

class TGraphics : public TGsdmlObject {
public:
    TList<TGraphicItemRef> GraphicItemRefList;

    bool Read_Graphics(const TXmlElement& node);
};

} // namespace tess::gsdml
