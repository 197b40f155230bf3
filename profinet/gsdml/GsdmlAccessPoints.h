/*
 * Declares the model of the access point and module sections of a GSDML device description. Each
 * class mirrors one XML element: public fields with initial values, plus a Read_ method that fills
 * them from that element. Container elements become small classes around a TList that owns its
 * items, and optional child elements become unique_ptr fields that stay null when absent. A caller
 * creates the list object, calls its Read_ method once and then uses the fields and lookups. Texts
 * are mostly kept as raw attribute strings or text ids, to be resolved through TGSDML.
 */
#pragma once
#include "profinet/gsdml/GsdmlPorts.h"
#include "profinet/gsdml/GsdmlShared.h"
#include "profinet/gsdml/GsdmlSubmodules.h"

#include <cstdint>

namespace tess::gsdml {

// A forward declaration is enough, because the lookups below take just a pointer to it.
class TGSDML;

class TCertificationInfo : public TGsdmlObject {
public:
    QString ConformanceClass;
    QString ApplicationClass;
    QString NetloadClass;

    bool Read_CertificationInfo(const TXmlElement& node);
};

// Zero can mean that the attribute was missing or that it was really 0; the model does not keep
// the difference.
class TIOConfigData : public TGsdmlObject {
public:
    uint16_t MaxInputLength = 0;
    uint16_t MaxOutputLength = 0;
    uint16_t MaxDataLength = 0;
    bool ApplicationLengthIncludesIOxS = false;
    uint16_t MaxApplicationInputLength = 0;
    uint16_t MaxApplicationOutputLength = 0;
    uint16_t MaxApplicationDataLength = 0;

    bool Read_IOConfigData(const TXmlElement& node);
};

// A reference to a module by its ID. The ModuleItemTarget text can be passed to
// TModuleList::Get_ModuleItem, which returns null when no module has that ID.
class TModulesItemRef : public TGsdmlObject {
public:
    QString ModuleItemTarget;
    // The three slot fields hold the attribute text unparsed, so code that needs slot numbers has
    // to interpret it.
    QString AllowedInSlots;
    QString UsedInSlots;
    QString FixedInSlots;

    bool Read_ModulesItemRef(const TXmlElement& node);
};

class TUseableModules : public TGsdmlObject {
public:
    TList<TModulesItemRef> ModuleItemRefList;

    bool Read_UseableModules(const TXmlElement& node);
};

// API is 32 bits wide here as in the diagnosis lookups' source data, while the structure
// identifier has 16.
class TRequest : public TGsdmlObject {
public:
    uint32_t API = 0;
    uint16_t APStructureIdentifier = 0;

    bool Read_Request(const TXmlElement& node);
};

class TARVendorBlock : public TGsdmlObject {
public:
    TList<TRequest> RequestList;

    bool Read_ARVendorBlock(const TXmlElement& node);
};

// Adds one attribute to the common submodule data; the fields of the base class are filled by
// Read_SubmoduleItemBase, called from this class's reader.
class TVirtualSubmoduleItem : public TSubmoduleItemBase {
public:
    // Holds "1" until a reader stores something else, so an item built in code starts out fixed in
    // subslot 1.
    QString FixedInSubslots = QStringLiteral("1");

    bool Read_VirtualSubmoduleItem(const TXmlElement& node);
};

class TVirtualSubmoduleList : public TGsdmlObject {
public:
    // The spelling of this name is part of the public interface: renaming it means changing the
    // users of the list as well.
    TList<TVirtualSubmoduleItem> VirtualSubmoduleItelList;

    bool Read_VirtualSubmoduleList(const TXmlElement& node);
};

// TimingProperties of a device access point's application relations.
class TTimingPropertiesAppRel : public TGsdmlObject {
public:
    QString SendClock = QStringLiteral("32");
    // A list of numbers in one string, separated by spaces. The initial text names the ten powers
    // of two from 1 to 512 and has to be split before single ratios can be compared.
    QString ReductionRatio = QStringLiteral("1 2 4 8 16 32 64 128 256 512");

    bool Read_TimingProperties(const TXmlElement& node);
};

// ApplicationRelations of a device access point.
class TApplicationRelations : public TGsdmlObject {
public:
    uint16_t AR_BlockVersion = 0;
    uint16_t IOCR_BlockVersion = 0;
    uint16_t AlarmCR_BlockVersion = 0;
    uint16_t SubmoduleDataBlockVersion = 0;
    std::unique_ptr<TTimingPropertiesAppRel> TimingProperties; // null without the element

    bool Read_ApplicationRelations(const TXmlElement& node);
};

// The numeric fields start at 1, not 0, and their reader also falls back to 1 for text that is not
// a number.
class TSystemRedundancy : public TGsdmlObject {
public:
    QString DeviceType;
    uint16_t MaxSwitchOverTime = 1;
    bool PrimaryAR_OnBothNAPsSupported = false;
    bool RT_InputOnBackupAR_Supported = false;
    // Eight bits wide, unlike the other numbers in this class, so it can hold at most 255.
    uint8_t NumberOfAR_Sets = 1;
    uint16_t MinRDHT = 1;
    bool DataInvalidOnBackupAR_Supported = false;
    uint16_t S2MaxInputOnBackupDelay = 1;
    uint16_t R2MaxInputOnBackupDelay = 1;

    bool Read_SystemRedundancy(const TXmlElement& node);
};

class TSlotItem : public TGsdmlObject {
public:
    uint16_t SlotNumber = 0;
    // An id to look up among the texts of the description, not the text to display.
    QString TextId;

    bool Read_SlotItem(const TXmlElement& node);
};

class TSlotList : public TGsdmlObject {
public:
    TList<TSlotItem> SlotItemList;

    bool Read_SlotList(const TXmlElement& node);
};

class TSlotGroup : public TGsdmlObject {
public:
    // Plain attribute text, unlike TDeviceAccessPointItem::SlotList, which is an object owning
    // TSlotItem entries.
    QString SlotList;
    QString Name;
    QString InfoText;

    bool Read_SlotGroup(const TXmlElement& node);
};

class TSlotGroups : public TGsdmlObject {
public:
    TList<TSlotGroup> SlotGroupList;

    bool Read_SlotGroups(const TXmlElement& node);
};

class TFieldbusIntegrationSlots : public TGsdmlObject {
public:
    uint16_t MaxSupported = 1;
    QString Range;

    bool Read_FieldbusIntegrationSlots(const TXmlElement& node);
};

// One device access point with its attributes and child elements. ModuleInfo and IOConfigData can
// be used without a null test, while the other child pointers must be tested first. Copying is
// disabled by the base class, so items are passed on by pointer or reference.
class TDeviceAccessPointItem : public TGsdmlObject {
public:
    TDeviceAccessPointItem();
    ~TDeviceAccessPointItem() override;

    QString ID;
    uint32_t ModuleIdentNumber = 0; // 1 when present but not a number
    QString PNIO_Version;
    QString PhysicalSlots;
    uint16_t MinDeviceInterval = 0;
    QString ImplementationType;
    QString DNS_CompatibleName;
    QString AddressAssignment;
    QString AllowedInSlots;
    // Starts as slot "0", whereas AllowedInSlots starts empty.
    QString FixedInSlots = QStringLiteral("0");
    uint16_t ObjectUUID_LocalIndex = 0;
    QString RequiredSchemaVersion;
    bool MultipleWriteSupported = false;
    bool IOXS_Required = false;
    QString PhysicalSubslots;
    uint16_t RemoteApplicationTimeout = 0;
    uint32_t MaxSupportedRecordSize = 0;
    uint32_t PowerOnToCommReady = 0;
    bool ParameterizationSpeedupSupported = false;
    bool NameOfStationNotTransferable = false;
    bool SharedDeviceSupported = false;
    bool SharedInputSupported = false;
    bool DeviceAccessSupported = false;
    uint8_t NumberOfDeviceAccessAR = 0;
    uint8_t NumberOfImplicitAR = 0;
    QString WebServer;
    bool AutoConfigurationSupported = false;
    bool CIR_Supported = false;
    bool PrmBeginPrmEndSequenceSupported = false;
    bool LLDP_NoD_Supported = false;
    QString ResetToFactoryModes;
    bool IO_SupervisorSupported = false;
    bool CheckDeviceID_Allowed = false;
    bool PROFIenergyASE_Supported = false;
    bool AdaptsRealIdentification = false;
    uint32_t NumberOfSubmodules = 0;
    // True when the element of that name exists; there is no object behind it.
    bool AssetManagement = false;

    std::unique_ptr<TModuleInfo> ModuleInfo;     // always
    std::unique_ptr<TIOConfigData> IOConfigData; // always
    // Each null without its element.
    std::unique_ptr<TCertificationInfo> CertificationInfo;
    std::unique_ptr<TSubslotList> SubslotList;
    std::unique_ptr<TUseableModules> UseableModules;
    std::unique_ptr<TARVendorBlock> ARVendorBlock;
    std::unique_ptr<TVirtualSubmoduleList> VirtualSubmoduleList;
    std::unique_ptr<TSystemDefinedSubmoduleList> SystemDefinedSubmoduleList;
    std::unique_ptr<TGraphics> Graphics;
    std::unique_ptr<TApplicationRelations> ApplicationRelations;
    std::unique_ptr<TSystemRedundancy> SystemRedundancy;
    std::unique_ptr<TUseableSubmodules> UseableSubmodules;
    std::unique_ptr<TSlotList> SlotList;
    std::unique_ptr<TSlotGroups> SlotGroups;
    std::unique_ptr<TFieldbusIntegrationSlots> FieldbusIntegrationSlots;

    // Meant for a freshly constructed item: it does not clear fields first, so values from an
    // earlier read could remain.
    bool Read_DeviceAccessPointItem(const TXmlElement& DevAccPoItem);
    // TextId of the first subslot item with that number; empty without a SubslotList or a match.
    QString Get_SubslotName(int32_t SubSlotNum) const;
};

class TDeviceAccessPointList : public TGsdmlObject {
public:
    // Positions in this list are what Get_Index_DevAccPointItem returns, so inserting or removing
    // items makes stored indexes stale.
    TList<TDeviceAccessPointItem> DevAccPointItemList;

    bool Read_DeviceAccessPointList(const TXmlElement& DevAcc);
    // First DAP whose resolved name equals Name_Device and, when DeviceCategoryRef is not
    // empty, whose resolved CategoryRef equals it; null when none. This lookup and the next
    // are defined with TGSDML, whose texts they resolve.
    const TDeviceAccessPointItem* Get_DeviceAccessPointItem(const QString& Name_Device,
                                                            const QString& DeviceCategoryRef,
                                                            const TGSDML* GSDML) const;
    // The same, comparing Name_Device with the raw name text id.
    const TDeviceAccessPointItem* Get_DeviceAccessPointItemByID(const QString& Name_Device,
                                                                const QString& DeviceCategoryRef,
                                                                const TGSDML* GSDML) const;
    // Index of the first DAP whose ID equals Name_Device; -1 when none.
    int32_t Get_Index_DevAccPointItem(const QString& Name_Device) const;
};

// A pluggable module. It shares several child types with the access point but has no IOConfigData,
// and it is stricter when read: a failing optional part makes Read_ModuleItem return false.
class TModuleItem : public TGsdmlObject {
public:
    TModuleItem();
    ~TModuleItem() override;

    QString ID;
    // Starts at 1, while the same field of an access point starts at 0. Code that tests for a
    // missing number cannot treat both alike.
    uint32_t ModuleIdentNumber = 1;
    QString RequiredSchemaVersion;
    QString PhysicalSubslots;
    uint16_t FieldbusType = 0;

    std::unique_ptr<TModuleInfo> ModuleInfo; // always
    // Each null without its element.
    std::unique_ptr<TSubslotList> SubslotList;
    std::unique_ptr<TVirtualSubmoduleList> VirtualSubmoduleList;
    std::unique_ptr<TSystemDefinedSubmoduleList> SystemDefinedSubmoduleList;
    std::unique_ptr<TUseableSubmodules> UseableSubmodules;
    std::unique_ptr<TGraphics> Graphics;

    bool Read_ModuleItem(const TXmlElement& node);
};

class TModuleList : public TGsdmlObject {
public:
    // Duplicate IDs are not rejected by the lookup; the first entry hides later ones.
    TList<TModuleItem> ModuleItemList;

    bool Read_ModuleList(const TXmlElement& node);
    // The first module whose ID equals Module_ID exactly, or null.
    const TModuleItem* Get_ModuleItem(const QString& Module_ID) const;
};

} // namespace tess::gsdml
