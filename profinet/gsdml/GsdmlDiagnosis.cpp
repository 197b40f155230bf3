/*
 * Reads the diagnosis, process alarm, unit diagnosis and log book definitions of a GSDML
 * description into model objects. List readers pick an item type by element name, and the items
 * store their attributes, then Name and Help text ids, then nested extended entries. The helpers
 * at the top hold the shared steps: a required Name, an optional container element, and lists that
 * mix plain and profile entries. Profile entries can contain further profile entries, so the
 * system-defined readers limit the depth with Nesting_Guard. A missing required Name makes the
 * item's reader return false.
 */
#include "profinet/gsdml/GsdmlDiagnosis.h"

#include "profinet/gsdml/GsdmlRead.h"

namespace tess::gsdml {

using namespace rd;

namespace {

// Name and Help text ids; false when a required Name is missing.
bool Read_Name_Help(const Node& node, QString& name, QString& help, bool nameRequired)
{
    const Node n = Child(node, "Name");
    // Just the Name element is required, not its TextId: a Name without that attribute passes.
    // When the element is missing and required, Help is not read either.
    if (!n && nameRequired) return false;
    if (n) Text(n, "TextId", name);
    // Help is optional for every caller, so its outcome does not affect the result.
    Child_TextId(node, "Help", help);
    return true;
}

// Items of the first container child `container`; true without the container.
template <class T, class Reader>
bool Contained_List(const Node& node, const char* container, const char* item, TList<T>& list, Reader read)
{
    const Node c = Child(node, container);
    // A missing container counts as an empty list. With a container, the result is that of List.
    // For example, a ChannelDiagItem without ExtChannelDiagList succeeds and its list stays empty.
    return !c || List(c, item, list, read);
}

// Shared by the channel and the profile channel diagnosis items, whose extended lists accept the
// plain item type alone.
const auto kReadExtDiag = [](TExtChannelDiagItem& i, const Node& n) { return i.Read_ExtChannelDiagItem(n); };
const auto kReadExtAlarm = [](TExtChannelProcessAlarmItem& i, const Node& n) {
    return i.Read_ExtChannelProcessAlarmItem(n);
};

// Reads plain and profile entries into one list of the common base class. Users have to find the
// real type of an entry with dynamic_cast. Reading a profile entry leads back into this function
// through Read_SystemDefinedChannelDiagItem, which is where the depth is checked.
bool Read_Ext_Diag_Mixed(const Node& node, TList<TGsdmlObject>& list)
{
    const Node c = Child(node, "ExtChannelDiagList");
    if (!c) return true;
    return Read_Kinds(c,
                      Kind_Of<TExtChannelDiagItem>("ExtChannelDiagItem", list,
                                                   [](TExtChannelDiagItem& i, const Node& n) { return i.Read_ExtChannelDiagItem(n); }),
                      Kind_Of<TProfileExtChannelDiagItem>("ProfileExtChannelDiagItem", list,
                                                          [](TProfileExtChannelDiagItem& i, const Node& n) {
                                                              return i.Read_ProfileExtChannelDiagItem(n);
                                                          }));
}

// The process alarm counterpart of Read_Ext_Diag_Mixed, with the same recursion through the
// profile entries.
bool Read_Ext_Alarm_Mixed(const Node& node, TList<TGsdmlObject>& list)
{
    const Node c = Child(node, "ExtChannelProcessAlarmList");
    if (!c) return true;
    return Read_Kinds(c, Kind_Of<TExtChannelProcessAlarmItem>("ExtChannelProcessAlarmItem", list, kReadExtAlarm),
                      Kind_Of<TProfileExtChannelProcessAlarmItem>(
                          "ProfileExtChannelProcessAlarmItem", list, [](TProfileExtChannelProcessAlarmItem& i, const Node& n) {
                              return i.Read_ProfileExtChannelProcessAlarmItem(n);
                          }));
}

} // namespace

bool TExtChannelAddValue::Read_ExtChannelAddValue(const TXmlElement& node)
{
    const Attrs a(node);
    a.Int("Id", Id);
    a.Text("DataType", DataType);
    return true;
}

bool TExtChannelDiagItem::Read_ExtChannelDiagItem(const TXmlElement& node)
{
    const Attrs a(node);
    a.Int("ErrorType", ErrorType);
    a.Text("MaintenanceAlarmState", MaintenanceAlarmState);
    // The attributes are stored before this check, so a rejected item can already carry its
    // ErrorType.
    if (!Read_Name_Help(node, Name, Help, true)) return false;
    // The container is named ExtChannelAddValue, but its entries are DataItem elements; each one
    // becomes a TExtChannelAddValue.
    return Contained_List(node, "ExtChannelAddValue", "DataItem", ExtChannelAddValueList,
                          [](TExtChannelAddValue& v, const Node& n) { return v.Read_ExtChannelAddValue(n); });
}

bool TChannelDiagItem::Read_ChannelDiagItem(const TXmlElement& node)
{
    const Attrs a(node);
    a.Int("ErrorType", ErrorType);
    a.Text("MaintenanceAlarmState", MaintenanceAlarmState);
    if (!Read_Name_Help(node, Name, Help, true)) return false;
    return Contained_List(node, "ExtChannelDiagList", "ExtChannelDiagItem", ExtChannelDiagList, kReadExtDiag);
}

// Has no Name or Help step, so an entry with just an ErrorType is accepted. The profile reader
// below calls this method on its own object, which closes the recursion: mixed list, profile
// entry, this method, mixed list again.
bool TSystemDefinedChannelDiagItem::Read_SystemDefinedChannelDiagItem(const TXmlElement& node)
{
    // Profile ext items hold lists of their own kind: the nesting is bounded.
    const Nesting_Guard nesting;
    // The guard must be a named local, because it has to live until the nested lists are read.
    // Without the check, deeply nested input could exhaust the stack.
    if (nesting.Too_Deep()) return false;
    const Attrs a(node);
    a.Int("ErrorType", ErrorType);
    return Read_Ext_Diag_Mixed(node, ExtChannelDiagList);
}

bool TProfileExtChannelDiagItem::Read_ProfileExtChannelDiagItem(const TXmlElement& node)
{
    const Attrs a(node);
    // The result is kept while API is read, so API is stored even when a nested entry failed.
    const bool result = Read_SystemDefinedChannelDiagItem(node);
    a.Int("API", API);
    return result;
}

bool TProfileChannelDiagItem::Read_ProfileChannelDiagItem(const TXmlElement& node)
{
    const Attrs a(node);
    a.Int("API", API);
    a.Int("ErrorType", ErrorType);
    a.Text("MaintenanceAlarmState", MaintenanceAlarmState);
    if (!Read_Name_Help(node, Name, Help, true)) return false;
    // Takes plain extended items only. The process alarm counterpart,
    // TProfileChannelProcessAlarmItem, uses the mixed reader instead.
    return Contained_List(node, "ExtChannelDiagList", "ExtChannelDiagItem", ExtChannelDiagList, kReadExtDiag);
}

// Sorts three kinds of element into three lists. Order is kept within a kind, but how the kinds
// were interleaved in the document cannot be recovered from the model.
bool TChannelDiagList::Read_ChannelDiagList(const TXmlElement& node)
{
    return Read_Kinds(
        node,
        Kind_Of<TChannelDiagItem>("ChannelDiagItem", ChannelDiagItemList,
                                  [](TChannelDiagItem& i, const Node& n) { return i.Read_ChannelDiagItem(n); }),
        Kind_Of<TSystemDefinedChannelDiagItem>(
            "SystemDefinedChannelDiagItem", SystemDefinedChannelDiagItemList,
            [](TSystemDefinedChannelDiagItem& i, const Node& n) { return i.Read_SystemDefinedChannelDiagItem(n); }),
        Kind_Of<TProfileChannelDiagItem>("ProfileChannelDiagItem", ProfileChannelDiagItemList,
                                         [](TProfileChannelDiagItem& i, const Node& n) { return i.Read_ProfileChannelDiagItem(n); }));
}

bool TProcessAlarmReasonAddValue::Read_ProcessAlarmReasonAddValue(const TXmlElement& node)
{
    const Attrs a(node);
    a.Int("Id", Id);
    a.Text("DataType", DataType);
    return true;
}

bool TExtChannelProcessAlarmItem::Read_ExtChannelProcessAlarmItem(const TXmlElement& node)
{
    const Attrs a(node);
    a.Int("Reason", Reason);
    if (!Read_Name_Help(node, Name, Help, true)) return false;
    // The entries are DataItem elements again, as with ExtChannelAddValue on the diagnosis side.
    return Contained_List(node, "ProcessAlarmReasonAddValue", "DataItem", ProcessAlarmReasonAddValueList,
                          [](TProcessAlarmReasonAddValue& v, const Node& n) { return v.Read_ProcessAlarmReasonAddValue(n); });
}

bool TChannelProcessAlarmItem::Read_ChannelProcessAlarmItem(const TXmlElement& node)
{
    const Attrs a(node);
    a.Int("Reason", Reason);
    if (!Read_Name_Help(node, Name, Help, true)) return false;
    return Contained_List(node, "ExtChannelProcessAlarmList", "ExtChannelProcessAlarmItem", ExtChannelProcessAlarmList,
                          kReadExtAlarm);
}

bool TSystemDefinedChannelProcessAlarmItem::Read_SystemDefinedChannelProcessAlarmItem(const TXmlElement& node)
{
    // Counts one level per nested system-defined or profile alarm entry, for the same reason as in
    // Read_SystemDefinedChannelDiagItem.
    const Nesting_Guard nesting;
    if (nesting.Too_Deep()) return false;
    const Attrs a(node);
    a.Int("Reason", Reason);
    return Read_Ext_Alarm_Mixed(node, ExtChannelProcessAlarmList);
}

bool TProfileExtChannelProcessAlarmItem::Read_ProfileExtChannelProcessAlarmItem(const TXmlElement& node)
{
    const Attrs a(node);
    // Returns before API is read, so a failed entry keeps the initial API value; the diagnosis
    // counterpart stores it in either case.
    if (!Read_SystemDefinedChannelProcessAlarmItem(node)) return false;
    a.Int("API", API);
    return true;
}

bool TProfileChannelProcessAlarmItem::Read_ProfileChannelProcessAlarmItem(const TXmlElement& node)
{
    const Attrs a(node);
    a.Int("API", API);
    a.Int("Reason", Reason);
    if (!Read_Name_Help(node, Name, Help, true)) return false;
    // No guard is needed at this level: this item is not itself part of the recursion, and the
    // profile entries below it go through the guarded reader.
    return Read_Ext_Alarm_Mixed(node, ExtChannelProcessAlarmList);
}

// As with the diagnosis list, each kind has its own list here. The fields carry the same names as
// the item types, which matters when naming those types inside the class.
bool TChannelProcessAlarmList::Read_ChannelProcessAlarmList(const TXmlElement& node)
{
    return Read_Kinds(
        node,
        Kind_Of<TChannelProcessAlarmItem>("ChannelProcessAlarmItem", ChannelProcessAlarmItem,
                                          [](TChannelProcessAlarmItem& i, const Node& n) { return i.Read_ChannelProcessAlarmItem(n); }),
        Kind_Of<TSystemDefinedChannelProcessAlarmItem>("SystemDefinedChannelProcessAlarmItem",
                                                       SystemDefinedChannelProcessAlarmItem,
                                                       [](TSystemDefinedChannelProcessAlarmItem& i, const Node& n) {
                                                           return i.Read_SystemDefinedChannelProcessAlarmItem(n);
                                                       }),
        Kind_Of<TProfileChannelProcessAlarmItem>(
            "ProfileChannelProcessAlarmItem", ProfileChannelProcessAlarmItem,
            [](TProfileChannelProcessAlarmItem& i, const Node& n) { return i.Read_ProfileChannelProcessAlarmItem(n); }));
}

bool TValueItemReference::Read_ValueItemReference(const TXmlElement& node)
{
    const Attrs a(node);
    a.Text("ValueItemTarget", ValueItemTarget);
    // Byte and bit positions stay separate fields: ByteOffset 2 with BitOffset 3 is not turned
    // into bit 19.
    a.Int("ByteOffset", ByteOffset);
    a.Int("BitOffset", BitOffset);
    a.Int("BitLength", BitLength);
    a.Text("TextId", TextId);
    a.Int("Length", Length);
    a.Text("DataType", DataType);
    a.Text("DefaultValue", DefaultValue);
    return true;
}

bool TUnitDiagTypeItem::Read_UnitDiagTypeItem(const TXmlElement& node)
{
    const Attrs a(node);
    a.Int("UserStructureIdentifier", UserStructureIdentifier);
    // Name is not required here, so the helper returns true in every case and its result can be
    // ignored.
    Read_Name_Help(node, Name, Help, false);
    return List(node, "Ref", ValueItemReferenceList,
                [](TValueItemReference& r, const Node& n) { return r.Read_ValueItemReference(n); });
}

bool TProfileUnitDiagTypeItem::Read_ProfileUnitDiagTypeItem(const TXmlElement& node)
{
    const Attrs a(node);
    // Runs the plain reader on the same object, then adds API, also when a Ref entry failed.
    const bool result = Read_UnitDiagTypeItem(node);
    a.Int("API", API);
    return result;
}

// Both kinds go into the same list, unlike the channel lists above, so their common document order
// is kept. A profile entry is recognised by its dynamic type.
bool TUnitDiagTypeList::Read_UnitDiagTypeList(const TXmlElement& node)
{
    return Read_Kinds(node,
                      Kind_Of<TUnitDiagTypeItem>("UnitDiagTypeItem", UnitDiagTypeList,
                                                 [](TUnitDiagTypeItem& i, const Node& n) { return i.Read_UnitDiagTypeItem(n); }),
                      Kind_Of<TProfileUnitDiagTypeItem>(
                          "ProfileUnitDiagTypeItem", UnitDiagTypeList,
                          [](TProfileUnitDiagTypeItem& i, const Node& n) { return i.Read_ProfileUnitDiagTypeItem(n); }));
}

bool TErrorCode2Value::Read_ErrorCode2Value(const TXmlElement& node) { return Read_Name_Help(node, Name, Help, true); }

// Differs from TErrorCode2Value by its number: the code is stored first, and a missing Name still
// rejects the item.
bool TErrorCode2Item::Read_ErrorCode2Item(const TXmlElement& node)
{
    const Attrs a(node);
    a.Int("ErrorCode2", ErrorCode2);
    return Read_Name_Help(node, Name, Help, true);
}

// An entry can describe its second error code by a single ErrorCode2Value, by a list of
// ErrorCode2Item entries, or by both; the reader does not enforce a choice.
bool TLogBookEntryItem::Read_LogBookEntryItem(const TXmlElement& node)
{
    const Attrs a(node);
    a.Int("Status", Status);
    // A failure here ends the read before ErrorCode2List is looked at, with Status already stored.
    if (!Optional(node, "ErrorCode2Value", ErrorCode2Value,
                  [](TErrorCode2Value& v, const Node& n) { return v.Read_ErrorCode2Value(n); }))
        return false;
    return Contained_List(node, "ErrorCode2List", "ErrorCode2Item", ErrorCode2List,
                          [](TErrorCode2Item& i, const Node& n) { return i.Read_ErrorCode2Item(n); });
}

bool TLogBookEntryList::Read_LogBookEntryList(const TXmlElement& node)
{
    // The member being filled has the same name as the class minus its T, so inside this method
    // LogBookEntryList means the list of items.
    return List(node, "LogBookEntryItem", LogBookEntryList,
                [](TLogBookEntryItem& i, const Node& n) { return i.Read_LogBookEntryItem(n); });
}

} // namespace tess::gsdml
