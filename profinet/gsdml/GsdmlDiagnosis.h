/*
 * Plain data classes for the diagnosis, process alarm, unit diagnosis and log book parts of a
 * device description. Each class pairs its fields with a Read_ method that takes the matching XML
 * element and returns a bool. The classes nest as the XML does: a list class holds items, an item
 * can hold extended items, and those can hold added values. The diagnosis half and the process
 * alarm half are built alike, with ErrorType in the first where the second has Reason. Lists whose
 * entries differ in class are typed by a common base.
 */
#pragma once
#include "profinet/gsdml/GsdmlBase.h"

#include <cstdint>

namespace tess::gsdml {

// DataItem of an ExtChannelAddValue.
class TExtChannelAddValue : public TGsdmlObject {
public:
    uint8_t Id = 0;
    QString DataType;

    bool Read_ExtChannelAddValue(const TXmlElement& node);
};

class TExtChannelDiagItem : public TGsdmlObject {
public:
    uint16_t ErrorType = 0;
    QString MaintenanceAlarmState;
    QString Name; // text id
    QString Help; // text id
    TList<TExtChannelAddValue> ExtChannelAddValueList;

    bool Read_ExtChannelDiagItem(const TXmlElement& node);
};

// The channel level above TExtChannelDiagItem: the same four leading fields, with extended items
// in place of added values.
class TChannelDiagItem : public TGsdmlObject {
public:
    uint16_t ErrorType = 0;
    QString MaintenanceAlarmState;
    QString Name;
    QString Help;
    TList<TExtChannelDiagItem> ExtChannelDiagList;

    bool Read_ChannelDiagItem(const TXmlElement& node);
};

// Carries no alarm state, name or help of its own, only the code and its extended items. The two
// entry classes share no closer base than TGsdmlObject, so code that walks the list must find out
// the concrete class of an entry before it can use the fields.
class TSystemDefinedChannelDiagItem : public TGsdmlObject {
public:
    uint16_t ErrorType = 0;
    // TExtChannelDiagItem and TProfileExtChannelDiagItem entries in document order.
    TList<TGsdmlObject> ExtChannelDiagList;

    bool Read_SystemDefinedChannelDiagItem(const TXmlElement& node);
};

// Inherits ErrorType and ExtChannelDiagList and adds API. Because the inherited list may hold this
// same class, the structure is recursive, and code that walks it needs a bound on depth. A test
// for the base class also matches this one, so test for this class first.
class TProfileExtChannelDiagItem : public TSystemDefinedChannelDiagItem {
public:
    uint32_t API = 0;

    bool Read_ProfileExtChannelDiagItem(const TXmlElement& node);
};

// Stands apart from TSystemDefinedChannelDiagItem, and its extended list is typed, so entries can
// be used as TExtChannelDiagItem without a check of their class.
class TProfileChannelDiagItem : public TGsdmlObject {
public:
    uint32_t API = 0;
    uint16_t ErrorType = 0;
    QString MaintenanceAlarmState;
    QString Name;
    QString Help;
    TList<TExtChannelDiagItem> ExtChannelDiagList;

    bool Read_ProfileChannelDiagItem(const TXmlElement& node);
};

// Each kind has its own list, so the order between items of different kinds is not kept.
class TChannelDiagList : public TGsdmlObject {
public:
    TList<TChannelDiagItem> ChannelDiagItemList;
    TList<TSystemDefinedChannelDiagItem> SystemDefinedChannelDiagItemList;
    TList<TProfileChannelDiagItem> ProfileChannelDiagItemList;

    bool Read_ChannelDiagList(const TXmlElement& node);
};

// DataItem of a ProcessAlarmReasonAddValue.
class TProcessAlarmReasonAddValue : public TGsdmlObject {
public:
    uint8_t Id = 0;
    QString DataType;

    bool Read_ProcessAlarmReasonAddValue(const TXmlElement& node);
};

// Process alarm counterpart of TExtChannelDiagItem, without a maintenance alarm state.
class TExtChannelProcessAlarmItem : public TGsdmlObject {
public:
    uint16_t Reason = 0;
    QString Name;
    QString Help;
    TList<TProcessAlarmReasonAddValue> ProcessAlarmReasonAddValueList;

    bool Read_ExtChannelProcessAlarmItem(const TXmlElement& node);
};

class TChannelProcessAlarmItem : public TGsdmlObject {
public:
    uint16_t Reason = 0;
    QString Name;
    QString Help;
    TList<TExtChannelProcessAlarmItem> ExtChannelProcessAlarmList;

    bool Read_ChannelProcessAlarmItem(const TXmlElement& node);
};

class TSystemDefinedChannelProcessAlarmItem : public TGsdmlObject {
public:
    uint16_t Reason = 0;
    // TExtChannelProcessAlarmItem and TProfileExtChannelProcessAlarmItem entries in document order.
    TList<TGsdmlObject> ExtChannelProcessAlarmList;

    bool Read_SystemDefinedChannelProcessAlarmItem(const TXmlElement& node);
};

// Recursive in the same way as TProfileExtChannelDiagItem, through the inherited
// ExtChannelProcessAlarmList.
class TProfileExtChannelProcessAlarmItem : public TSystemDefinedChannelProcessAlarmItem {
public:
    uint32_t API = 0;

    bool Read_ProfileExtChannelProcessAlarmItem(const TXmlElement& node);
};

// Unlike TProfileChannelDiagItem, its extended list mixes two classes and is therefore typed by
// the base.
class TProfileChannelProcessAlarmItem : public TGsdmlObject {
public:
    uint32_t API = 0;
    uint16_t Reason = 0;
    QString Name;
    QString Help;
    // TExtChannelProcessAlarmItem and TProfileExtChannelProcessAlarmItem entries in document order.
    TList<TGsdmlObject> ExtChannelProcessAlarmList;

    bool Read_ProfileChannelProcessAlarmItem(const TXmlElement& node);
};

// The three members are lists, although their names are singular and equal the item element names.
class TChannelProcessAlarmList : public TGsdmlObject {
public:
    TList<TChannelProcessAlarmItem> ChannelProcessAlarmItem;
    TList<TSystemDefinedChannelProcessAlarmItem> SystemDefinedChannelProcessAlarmItem;
    TList<TProfileChannelProcessAlarmItem> ProfileChannelProcessAlarmItem;

    bool Read_ChannelProcessAlarmList(const TXmlElement& node);
};

// Ref of a unit diagnosis type: a plain record of its attributes.
class TValueItemReference : public TGsdmlObject {
public:
    QString ValueItemTarget;
    uint32_t ByteOffset = 0;
    uint32_t BitOffset = 0;
    uint32_t BitLength = 0;
    QString TextId;
    uint16_t Length = 0;
    QString DataType;
    // Kept as text whatever DataType says, so users convert it themselves.
    QString DefaultValue;

    bool Read_ValueItemReference(const TXmlElement& node);
};

class TUnitDiagTypeItem : public TGsdmlObject {
public:
    uint16_t UserStructureIdentifier = 0;
    QString Name;
    QString Help;
    TList<TValueItemReference> ValueItemReferenceList;

    bool Read_UnitDiagTypeItem(const TXmlElement& node);
};

// Derives from TUnitDiagTypeItem so that both kinds fit in the one list of TUnitDiagTypeList; API
// is reachable only through the derived class.
class TProfileUnitDiagTypeItem : public TUnitDiagTypeItem {
public:
    uint32_t API = 0;

    bool Read_ProfileUnitDiagTypeItem(const TXmlElement& node);
};

class TUnitDiagTypeList : public TGsdmlObject {
public:
    // TUnitDiagTypeItem and TProfileUnitDiagTypeItem entries in document order.
    TList<TUnitDiagTypeItem> UnitDiagTypeList;

    bool Read_UnitDiagTypeList(const TXmlElement& node);
};

class TErrorCode2Value : public TGsdmlObject {
public:
    QString Name;
    QString Help;

    bool Read_ErrorCode2Value(const TXmlElement& node);
};

// TErrorCode2Value with a code added; the two classes are unrelated by type.
class TErrorCode2Item : public TGsdmlObject {
public:
    uint8_t ErrorCode2 = 0;
    QString Name;
    QString Help;

    bool Read_ErrorCode2Item(const TXmlElement& node);
};

class TLogBookEntryItem : public TGsdmlObject {
public:
    // Unsigned, so a pattern with the top bit set, such as 0x80000000, stays a positive number.
    uint32_t Status = 0;
    std::unique_ptr<TErrorCode2Value> ErrorCode2Value; // null without the element
    TList<TErrorCode2Item> ErrorCode2List;

    bool Read_LogBookEntryItem(const TXmlElement& node);
};

class TLogBookEntryList : public TGsdmlObject {
public:
    TList<TLogBookEntryItem> LogBookEntryList;

    bool Read_LogBookEntryList(const TXmlElement& node);
};

} // namespace tess::gsdml
