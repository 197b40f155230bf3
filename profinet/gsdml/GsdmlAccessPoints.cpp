/*
 * Fills the model objects for device access points and modules from the elements of a GSDML device
 * description. Control runs top down: a list reader fills its items through List or Parallel_List,
 * and an item copies its own attributes through Attrs before it hands child elements to the
 * readers of the child types. The bool result carries failure upwards, but the two large items
 * treat it differently: an access point drops failures of its optional parts, while a module
 * passes them on. The lookups are linear scans, useful once the list has been read.
 */
#include "profinet/gsdml/GsdmlAccessPoints.h"

#include "profinet/gsdml/GsdmlRead.h"

namespace tess::gsdml {

using namespace rd;

// The result is true whatever the element holds, so it does not tell a caller which attributes
// were present.
bool TCertificationInfo::Read_CertificationInfo(const TXmlElement& node)
{
    const Attrs a(node);
    a.Text("ConformanceClass", ConformanceClass);
    a.Text("ApplicationClass", ApplicationClass);
    a.Text("NetloadClass", NetloadClass);
    return true;
}

bool TIOConfigData::Read_IOConfigData(const TXmlElement& node)
{
    // The limits are stored as read. They are not compared with each other, so a MaxDataLength
    // below MaxInputLength would still be accepted here.
    const Attrs a(node);
    a.Int("MaxInputLength", MaxInputLength);
    a.Int("MaxOutputLength", MaxOutputLength);
    a.Int("MaxDataLength", MaxDataLength);
    a.Bool("ApplicationLengthIncludesIOxS", ApplicationLengthIncludesIOxS);
    a.Int("MaxApplicationInputLength", MaxApplicationInputLength);
    a.Int("MaxApplicationOutputLength", MaxApplicationOutputLength);
    a.Int("MaxApplicationDataLength", MaxApplicationDataLength);
    return true;
}

bool TModulesItemRef::Read_ModulesItemRef(const TXmlElement& node)
{
    const Attrs a(node);
    a.Text("ModuleItemTarget", ModuleItemTarget);
    a.Text("AllowedInSlots", AllowedInSlots);
    a.Text("UsedInSlots", UsedInSlots);
    a.Text("FixedInSlots", FixedInSlots);
    return true;
}

bool TUseableModules::Read_UseableModules(const TXmlElement& node)
{
    // The lambda adapts the member reader to the callback List expects, and its bool goes back to
    // List. The other list readers in this file follow the same pattern. The child element is
    // called ModuleItemRef, while the type that holds it is TModulesItemRef.
    return List(node, "ModuleItemRef", ModuleItemRefList,
                [](TModulesItemRef& r, const Node& n) { return r.Read_ModulesItemRef(n); });
}

bool TRequest::Read_Request(const TXmlElement& node)
{
    const Attrs a(node);
    a.Int("API", API);
    a.Int("APStructureIdentifier", APStructureIdentifier);
    return true;
}

bool TARVendorBlock::Read_ARVendorBlock(const TXmlElement& node)
{
    return List(node, "Request", RequestList, [](TRequest& r, const Node& n) { return r.Read_Request(n); });
}

bool TVirtualSubmoduleItem::Read_VirtualSubmoduleItem(const TXmlElement& node)
{
    const Attrs a(node);
    // The base part goes first because it can fail. On failure FixedInSubslots is not touched and
    // keeps its initial "1".
    if (!Read_SubmoduleItemBase(node)) return false;
    a.Text("FixedInSubslots", FixedInSubslots);
    return true;
}

// Both access points and modules read their VirtualSubmoduleList element through this method, so a
// change here affects both.
bool TVirtualSubmoduleList::Read_VirtualSubmoduleList(const TXmlElement& node)
{
    return List(node, "VirtualSubmoduleItem", VirtualSubmoduleItelList,
                [](TVirtualSubmoduleItem& v, const Node& n) { return v.Read_VirtualSubmoduleItem(n); });
}

bool TTimingPropertiesAppRel::Read_TimingProperties(const TXmlElement& node)
{
    const Attrs a(node);
    a.Text("SendClock", SendClock);
    a.Text("ReductionRatio", ReductionRatio);
    return true;
}

bool TApplicationRelations::Read_ApplicationRelations(const TXmlElement& node)
{
    const Attrs a(node);
    a.Int("AR_BlockVersion", AR_BlockVersion);
    a.Int("IOCR_BlockVersion", IOCR_BlockVersion);
    a.Int("AlarmCR_BlockVersion", AlarmCR_BlockVersion);
    a.Int("SubmoduleDataBlockVersion", SubmoduleDataBlockVersion);
    // The four block versions are already stored when this runs, so a false result leaves them
    // filled in.
    return Optional(node, "TimingProperties", TimingProperties,
                    [](TTimingPropertiesAppRel& t, const Node& n) { return t.Read_TimingProperties(n); });
}

bool TSystemRedundancy::Read_SystemRedundancy(const TXmlElement& node)
{
    const Attrs a(node);
    a.Text("DeviceType", DeviceType);
    // The third argument of Int is the value used for text that is not a number. Here it equals
    // the field's initial value, so a missing attribute and a malformed one such as "abc" both end
    // as 1. The other numeric fields of this reader do the same.
    a.Int("MaxSwitchOverTime", MaxSwitchOverTime, 1);
    a.Bool("PrimaryAR_OnBothNAPsSupported", PrimaryAR_OnBothNAPsSupported);
    a.Bool("RT_InputOnBackupAR_Supported", RT_InputOnBackupAR_Supported);
    a.Int("NumberOfAR_Sets", NumberOfAR_Sets, 1);
    a.Int("MinRDHT", MinRDHT, 1);
    a.Bool("DataInvalidOnBackupAR_Supported", DataInvalidOnBackupAR_Supported);
    a.Int("S2MaxInputOnBackupDelay", S2MaxInputOnBackupDelay, 1);
    a.Int("R2MaxInputOnBackupDelay", R2MaxInputOnBackupDelay, 1);
    return true;
}

bool TSlotItem::Read_SlotItem(const TXmlElement& node)
{
    const Attrs a(node);
    a.Int("SlotNumber", SlotNumber);
    a.Text("TextId", TextId);
    return true;
}

bool TSlotList::Read_SlotList(const TXmlElement& node)
{
    return List(node, "SlotItem", SlotItemList, [](TSlotItem& s, const Node& n) { return s.Read_SlotItem(n); });
}

bool TSlotGroup::Read_SlotGroup(const TXmlElement& node)
{
    const Attrs a(node);
    a.Text("SlotList", SlotList);
    a.Text("Name", Name);
    a.Text("InfoText", InfoText);
    return true;
}

bool TSlotGroups::Read_SlotGroups(const TXmlElement& node)
{
    return List(node, "SlotGroup", SlotGroupList, [](TSlotGroup& s, const Node& n) { return s.Read_SlotGroup(n); });
}

bool TFieldbusIntegrationSlots::Read_FieldbusIntegrationSlots(const TXmlElement& node)
{
    const Attrs a(node);
    // As in TSystemRedundancy, the fallback 1 repeats the initial value of the field.
    a.Int("MaxSupported", MaxSupported, 1);
    a.Text("Range", Range);
    return true;
}

// The two required parts exist from construction on, because Read_DeviceAccessPointItem calls
// through both pointers without testing them. After a failed read they still point to objects,
// which may hold just their initial values.
TDeviceAccessPointItem::TDeviceAccessPointItem()
    : ModuleInfo(std::make_unique<TModuleInfo>()), IOConfigData(std::make_unique<TIOConfigData>())
{
}

// Defined here rather than in the class body: destroying the unique_ptr members needs the complete
// types they point to.
TDeviceAccessPointItem::~TDeviceAccessPointItem() = default;

namespace {

// Reads an optional part whose result is ignored.
template <class T, class Reader>
void Optional_Ignored(const Node& node, const char* child, std::unique_ptr<T>& field, Reader read)
{
    // Dropping the bool keeps one unreadable optional part from rejecting the whole access point.
    // TModuleItem::Read_ModuleItem calls Optional directly and does let such a failure through.
    Optional(node, child, field, read);
}

} // namespace

// Stores the attributes, then reads the child elements. Just two children are required, ModuleInfo
// and IOConfigData, and the result is false when one of them is missing or ModuleInfo cannot be
// read. The object is not reset on failure: what was stored before that point stays in it.
bool TDeviceAccessPointItem::Read_DeviceAccessPointItem(const TXmlElement& DevAccPoItem)
{
    const Node& n = DevAccPoItem;
    const Attrs a(n);
    a.Text("ID", ID);
    a.Int("ModuleIdentNumber", ModuleIdentNumber, 1);
    a.Text("PNIO_Version", PNIO_Version);
    a.Text("PhysicalSlots", PhysicalSlots);
    a.Int("MinDeviceInterval", MinDeviceInterval);
    a.Text("ImplementationType", ImplementationType);
    a.Text("DNS_CompatibleName", DNS_CompatibleName);
    a.Text("AddressAssignment", AddressAssignment);
    a.Text("AllowedInSlots", AllowedInSlots);
    a.Text("FixedInSlots", FixedInSlots);
    a.Int("ObjectUUID_LocalIndex", ObjectUUID_LocalIndex);
    a.Text("RequiredSchemaVersion", RequiredSchemaVersion);
    a.Bool("MultipleWriteSupported", MultipleWriteSupported);
    a.Bool("IOXS_Required", IOXS_Required);
    a.Text("PhysicalSubslots", PhysicalSubslots);
    a.Int("RemoteApplicationTimeout", RemoteApplicationTimeout);
    a.Int("MaxSupportedRecordSize", MaxSupportedRecordSize);
    a.Int("PowerOnToCommReady", PowerOnToCommReady);
    a.Bool("ParameterizationSpeedupSupported", ParameterizationSpeedupSupported);
    a.Bool("NameOfStationNotTransferable", NameOfStationNotTransferable);
    a.Bool("SharedDeviceSupported", SharedDeviceSupported);
    a.Bool("SharedInputSupported", SharedInputSupported);
    a.Bool("DeviceAccessSupported", DeviceAccessSupported);
    a.Int("NumberOfDeviceAccessAR", NumberOfDeviceAccessAR);
    a.Int("NumberOfImplicitAR", NumberOfImplicitAR);
    a.Text("WebServer", WebServer);
    a.Bool("AutoConfigurationSupported", AutoConfigurationSupported);
    a.Bool("CIR_Supported", CIR_Supported);
    a.Bool("PrmBeginPrmEndSequenceSupported", PrmBeginPrmEndSequenceSupported);
    a.Bool("LLDP_NoD_Supported", LLDP_NoD_Supported);
    a.Text("ResetToFactoryModes", ResetToFactoryModes);
    a.Bool("IO_SupervisorSupported", IO_SupervisorSupported);
    a.Bool("CheckDeviceID_Allowed", CheckDeviceID_Allowed);
    a.Bool("PROFIenergyASE_Supported", PROFIenergyASE_Supported);
    a.Bool("AdaptsRealIdentification", AdaptsRealIdentification);
    a.Int("NumberOfSubmodules", NumberOfSubmodules);

    const Node info = Child(n, "ModuleInfo");
    // The missing element is tested first, so Read_ModuleInfo is not called with an empty node.
    if (!info || !ModuleInfo->Read_ModuleInfo(info)) return false;
    Optional_Ignored(n, "CertificationInfo", CertificationInfo,
                     [](TCertificationInfo& c, const Node& e) { return c.Read_CertificationInfo(e); });
    // Get_SubslotName searches this list later; if it is absent, that lookup returns an empty
    // string.
    Optional_Ignored(n, "SubslotList", SubslotList, [](TSubslotList& s, const Node& e) { return s.Read_SubslotList(e); });
    const Node io = Child(n, "IOConfigData");
    // The check comes after three other parts, so a missing IOConfigData leaves ModuleInfo,
    // CertificationInfo and SubslotList as already read.
    if (!io) return false;
    // Ignoring the result loses nothing, since Read_IOConfigData returns true in every case.
    IOConfigData->Read_IOConfigData(io);

    Optional_Ignored(n, "UseableModules", UseableModules,
                     [](TUseableModules& u, const Node& e) { return u.Read_UseableModules(e); });
    Optional_Ignored(n, "ARVendorBlock", ARVendorBlock, [](TARVendorBlock& a, const Node& e) { return a.Read_ARVendorBlock(e); });
    Optional_Ignored(n, "VirtualSubmoduleList", VirtualSubmoduleList,
                     [](TVirtualSubmoduleList& v, const Node& e) { return v.Read_VirtualSubmoduleList(e); });
    Optional_Ignored(n, "SystemDefinedSubmoduleList", SystemDefinedSubmoduleList,
                     [](TSystemDefinedSubmoduleList& s, const Node& e) {
                         // The same reader serves access points and modules; the owner argument
                         // tells it which of the two holds the list.
                         return s.Read_SystemDefinedSubmoduleList(e, TSystemDefinedOwner::DeviceAccessPoint);
                     });
    Optional_Ignored(n, "Graphics", Graphics, [](TGraphics& g, const Node& e) { return g.Read_Graphics(e); });
    // Records just that the element is there. Its content is not read into the model.
    AssetManagement = Has_Child(n, "AssetManagement");
    Optional_Ignored(n, "ApplicationRelations", ApplicationRelations,
                     [](TApplicationRelations& a, const Node& e) { return a.Read_ApplicationRelations(e); });
    Optional_Ignored(n, "SystemRedundancy", SystemRedundancy,
                     [](TSystemRedundancy& s, const Node& e) { return s.Read_SystemRedundancy(e); });
    Optional_Ignored(n, "UseableSubmodules", UseableSubmodules,
                     [](TUseableSubmodules& u, const Node& e) { return u.Read_UseableSubmodules(e); });
    Optional_Ignored(n, "SlotList", SlotList, [](TSlotList& s, const Node& e) { return s.Read_SlotList(e); });
    Optional_Ignored(n, "SlotGroups", SlotGroups, [](TSlotGroups& s, const Node& e) { return s.Read_SlotGroups(e); });
    Optional_Ignored(n, "FieldbusIntegrationSlots", FieldbusIntegrationSlots,
                     [](TFieldbusIntegrationSlots& f, const Node& e) { return f.Read_FieldbusIntegrationSlots(e); });
    return true;
}

// Returns the text id as stored, not the display text, so the caller still has to resolve it. With
// two items numbered 5, the earlier one in the list wins.
QString TDeviceAccessPointItem::Get_SubslotName(int32_t SubSlotNum) const
{
    if (!SubslotList) return QString();
    for (const auto& s : SubslotList->SubslotItemList)
        if (s->SubslotNumber == SubSlotNum) return s->TextId;
    return QString();
}

// Since items are read concurrently, the reader passed in must write to its own item and nothing
// shared. Read_DeviceAccessPointItem keeps to this by storing into members of d.
bool TDeviceAccessPointList::Read_DeviceAccessPointList(const TXmlElement& DevAcc)
{
    // Access points of a large device carry long reference lists: several are read side by side.
    return Parallel_List(DevAcc, "DeviceAccessPointItem", DevAccPointItemList, 1,
                         [](TDeviceAccessPointItem& d, const Node& n) { return d.Read_DeviceAccessPointItem(n); });
}

// Despite its name, the parameter is compared with the ID attribute, not with a device name. The
// match is exact and case-sensitive.
int32_t TDeviceAccessPointList::Get_Index_DevAccPointItem(const QString& Name_Device) const
{
    for (size_t i = 0; i < DevAccPointItemList.size(); ++i)
        if (DevAccPointItemList[i]->ID == Name_Device) return static_cast<int32_t>(i);
    return -1;
}

// ModuleInfo is the one required child of a module and is called through without a null test when
// reading.
TModuleItem::TModuleItem() : ModuleInfo(std::make_unique<TModuleInfo>()) {}
TModuleItem::~TModuleItem() = default;

bool TModuleItem::Read_ModuleItem(const TXmlElement& node)
{
    const Attrs a(node);
    a.Text("ID", ID);
    // The fallback matches the initial value, so a missing and a non-numeric attribute both give
    // 1. In an access point the missing case stays 0.
    a.Int("ModuleIdentNumber", ModuleIdentNumber, 1);
    a.Text("RequiredSchemaVersion", RequiredSchemaVersion);
    a.Text("PhysicalSubslots", PhysicalSubslots);
    a.Int("FieldbusType", FieldbusType);
    const Node info = Child(node, "ModuleInfo");
    if (!info || !ModuleInfo->Read_ModuleInfo(info)) return false;
    // The && chain stops at the first part that returns false, and the parts after it are not
    // read. If VirtualSubmoduleList fails, for instance, UseableSubmodules and Graphics are
    // skipped and the module read returns false.
    return Optional(node, "SubslotList", SubslotList, [](TSubslotList& s, const Node& e) { return s.Read_SubslotList(e); }) &&
           Optional(node, "VirtualSubmoduleList", VirtualSubmoduleList,
                    [](TVirtualSubmoduleList& v, const Node& e) { return v.Read_VirtualSubmoduleList(e); }) &&
           Optional(node, "SystemDefinedSubmoduleList", SystemDefinedSubmoduleList,
                    [](TSystemDefinedSubmoduleList& s, const Node& e) {
                        return s.Read_SystemDefinedSubmoduleList(e, TSystemDefinedOwner::Module);
                    }) &&
           Optional(node, "UseableSubmodules", UseableSubmodules,
                    [](TUseableSubmodules& u, const Node& e) { return u.Read_UseableSubmodules(e); }) &&
           Optional(node, "Graphics", Graphics, [](TGraphics& g, const Node& e) { return g.Read_Graphics(e); });
}

// The same rule as for access points applies: the reader must not touch state shared between
// modules.
bool TModuleList::Read_ModuleList(const TXmlElement& node)
{
    // Modules are independent of each other: a long list is read on several threads.
    return Parallel_List(node, "ModuleItem", ModuleItemList, 16,
                         [](TModuleItem& m, const Node& n) { return m.Read_ModuleItem(n); });
}

// The pointer is borrowed from the list, which keeps ownership. It stays valid while the item
// remains in the list; growing the vector moves the owning pointers, not the modules.
const TModuleItem* TModuleList::Get_ModuleItem(const QString& Module_ID) const
{
    for (const auto& m : ModuleItemList)
        if (m->ID == Module_ID) return m.get();
    return nullptr;
}

} // namespace tess::gsdml
