/*
 * Holds the description of interface and port submodules as a tree of objects, each filled by its
 * own Read_ method from one XML element. TSystemDefinedSubmoduleList is the root and owns one
 * interface object and a list of ports. Child objects follow two ownership rules: the optional
 * parts of an interface are null until their element is found, while those of a port and the
 * interface object itself are created by constructors. Code that uses the tree has to test the
 * first kind for null.
 */
#pragma once
#include "profinet/gsdml/GsdmlRecordData.h"

#include <cstdint>

namespace tess::gsdml {

// General of an interface submodule.
class TGeneral : public TGsdmlObject {
public:
    QString DCP_FlashOnceSignalUnit; // text id

    bool Read_General(const TXmlElement& node);
};

// Holds attribute values only and has no child objects, so its reader returns true in every case.
class TRT_Class3Properties : public TGsdmlObject {
public:
    QString StartupMode;
    QString ForwardingMode;
    uint16_t MaxBridgeDelay = 0;
    uint16_t MaxBridgeDelayFFW = 0;
    uint16_t MaxDFP_Feed = 0;
    uint16_t MaxDFP_Frames = 0;
    bool AlignDFP_Subframes = false;
    bool DFP_OutboundTruncationSupported = false;
    bool DFP_RedundantPathLayoutSupported = false;
    uint16_t MaxNumberIR_FrameData = 0;
    uint16_t MaxRangeIR_FrameID = 0;
    QString FragmentationType;
    uint16_t MaxRedPeriodLength = 0;
    uint16_t MinFSO = 0;
    uint16_t MinRTC3_Gap = 0;
    // 32 bits wide, as is MaxRetentionTime, while the other numbers in this class end at 65535.
    uint32_t MinYellowTime = 0;
    uint16_t YellowSafetyMargin = 0;
    uint32_t MaxRetentionTime = 0;

    bool Read_RT_Class3Properties(const TXmlElement& node);
};

class TSynchronisationMode : public TGsdmlObject {
public:
    QString SupportedRole;
    uint16_t MaxLocalJitter = 0;
    uint16_t T_PLL_MAX = 0;
    uint16_t PeerToPeerJitter = 0;
    QString SupportedSyncProtocols;

    bool Read_SynchronisationMode(const TXmlElement& node);
};

// TimingProperties of the interface's application relations: no default lists.
class TTimingProperties : public TGsdmlObject {
public:
    // The two ratios and the send clock stay as text. The reader neither splits them nor checks
    // PreferredSendClock against them.
    QString SendClock;
    QString ReductionRatio;
    QString ReductionRatioPow2;
    uint16_t PreferredSendClock = 0;

    bool Read_TimingProperties(const TXmlElement& node);
};

// Repeats the fields of TTimingProperties and adds one, without a common base. A change to the
// shared fields has to be made in both classes and both readers.
class TRT_Class3TimingProperties : public TGsdmlObject {
public:
    QString SendClock;
    QString ReductionRatio;
    QString ReductionRatioPow2;
    uint16_t MaxReductionRatioIsochroneMode = 0;
    uint16_t PreferredSendClock = 0;

    bool Read_RT_Class3TimingProperties(const TXmlElement& node);
};

// ApplicationRelations of an interface submodule.
class TApplicationRelationsIntSubItem : public TGsdmlObject {
public:
    QString StartupMode;
    uint16_t NumberOfAdditionalInputCR = 0;
    uint16_t NumberOfAdditionalOutputCR = 0;
    uint16_t NumberOfAdditionalMulticastProviderCR = 0;
    uint16_t NumberOfMulticastConsumerCR = 0;
    bool PullModuleAlarmSupported = false;
    uint16_t NumberOfAR = 0;
    std::unique_ptr<TTimingProperties> TimingProperties;                   // null without the element
    std::unique_ptr<TRT_Class3TimingProperties> RT_Class3TimingProperties; // null without the element

    bool Read_ApplicationRelationsIntSubItem(const TXmlElement& node);
};

class TInterconnection : public TGsdmlObject {
public:
    QString SupportedMRP_InterconnRole;
    // Eight bits, so 255 is the largest count it can hold, as for MaxMRP_Instances.
    uint8_t MaxMRP_InterconnInstances = 0;

    bool Read_Interconnection(const TXmlElement& node);
};

class TMediaRedundancy : public TGsdmlObject {
public:
    QString SupportedRole;
    QString SupportedMultipleRole;
    uint8_t MaxMRP_Instances = 0;
    bool MRPD_Supported = false;
    bool MRT_Supported = false;
    bool AdditionalProtocolsSupported = false;
    bool AdditionalForwardingRulesSupported = false;
    std::unique_ptr<TInterconnection> Interconnection; // null without the element

    bool Read_MediaRedundancy(const TXmlElement& node);
};

class TInterfaceSubmoduleItem : public TGsdmlObject {
public:
    QString ID;
    // Unsigned 32 bits, wide enough for any pattern of eight hex digits that the integer rule
    // accepts.
    uint32_t SubmoduleIdentNumber = 0;
    QString TextId;
    uint16_t SubslotNumber = 0;
    // The singular and the plural name are two separate attributes. The reader copies both and
    // does not reconcile them, so a user of this class has to decide which one counts.
    QString SupportedRT_Class;
    QString SupportedRT_Classes;
    bool IsochroneModeSupported = false;
    QString IsochroneModeInRT_Classes;
    QString SupportedProtocols;
    bool NetworkComponentDiagnosisSupported = false;
    bool DCP_HelloSupported = false;
    bool PTP_BoundarySupported = false;
    bool DCP_BoundarySupported = false;
    bool MulticastBoundarySupported = false;
    bool ParameterizationDisallowed = false;
    bool DelayMeasurementSupported = false;
    QString Writeable_IM_Records;
    bool IM5_Supported = false;
    uint16_t MaxFrameStartTime = 0;
    uint16_t MinNRT_Gap = 0;
    bool PDEV_CombinedObjectSupported = false;
    bool UsesStaticARP_CacheEntries = false;

    // Each null without its element.
    std::unique_ptr<TGeneral> General;
    // Null without the element, unlike the RecordDataList of a port, which its constructor
    // creates. Code shared by both has to allow for null.
    std::unique_ptr<TRecordDataList> RecordDataList;
    std::unique_ptr<TRT_Class3Properties> RT_Class3Properties;
    std::unique_ptr<TSynchronisationMode> SynchronisationMode;
    // Filled from the element named ApplicationRelations; the member name differs from the element
    // name.
    std::unique_ptr<TApplicationRelationsIntSubItem> ApplicationRelationsIntSubItem;
    std::unique_ptr<TMediaRedundancy> MediaRedundancy;

    bool Read_InterfaceSubmoduleItem(const TXmlElement& node);
};

class TMAUTypeItem : public TGsdmlObject {
public:
    uint16_t Value = 0;
    uint16_t Extension = 0;
    bool AdjustSupported = false;

    bool Read_MAUTypeItem(const TXmlElement& node);
};

// A port owns one from construction on, so an empty MAUTypeItemList does not tell whether the
// element was missing or had no items.
class TMAUTypeList : public TGsdmlObject {
public:
    bool ExtensionSupported = false;
    TList<TMAUTypeItem> MAUTypeItemList;

    bool Read_MAUTypeList(const TXmlElement& node);
};

// The attributes every port submodule shares.
class TPortSubmoduleItemBase : public TGsdmlObject {
public:
    TPortSubmoduleItemBase();
    ~TPortSubmoduleItemBase() override;

    QString ID;
    uint32_t SubmoduleIdentNumber = 0;
    // MAU types can arrive in three places: this text, MAUTypes, and the items of MAUTypeList.
    // They are stored side by side and not merged.
    QString MAUType;
    QString MAUTypes;
    QString FiberOpticTypes;
    // The two delays are the only port attributes whose conversion can make the reader return
    // false.
    uint16_t MaxPortTxDelay = 0;
    uint16_t MaxPortRxDelay = 0;
    bool PortDeactivationSupported = false;
    QString LinkStateDiagnosisCapability;
    bool PowerBudgetControlSupported = false;
    bool SupportsRingportConfig = false;
    bool IsDefaultRingport = false;
    bool SupportsMRP_InterconnPortConfig = false;
    bool ParameterizationDisallowed = false;
    QString Writeable_IM_Records;
    bool IM5_Supported = false;
    bool CheckMAUTypeSupported = false;
    bool CheckMAUTypeDifferenceSupported = false;
    bool ShortPreamble100MBitSupported = false;

    std::unique_ptr<TRecordDataList> RecordDataList; // always, empty without the element
    std::unique_ptr<TMAUTypeList> MAUTypeList;       // always, empty without the element

    bool Read_PortSubmoduleItemBase(const TXmlElement& node);
};

// Adds the fields that the base does not read. Its reader calls the base reader itself, so one
// call to Read_PortSubmoduleItem fills the whole port.
class TPortSubmoduleItem : public TPortSubmoduleItemBase {
public:
    uint16_t SubslotNumber = 0;
    QString TextId;

    bool Read_PortSubmoduleItem(const TXmlElement& node);
};

// Whose SystemDefinedSubmoduleList is read: a device access point requires its interface
// submodule; a module holds port submodules only.
enum class TSystemDefinedOwner { DeviceAccessPoint, Module };

// The interface object exists in either case, so test InterfaceSubmoduleItemRead before relying on
// its content; otherwise zeros and empty texts look like values from the document.
class TSystemDefinedSubmoduleList : public TGsdmlObject {
public:
    TSystemDefinedSubmoduleList();
    ~TSystemDefinedSubmoduleList() override;

    std::unique_ptr<TInterfaceSubmoduleItem> InterfaceSubmoduleItem; // always
    bool InterfaceSubmoduleItemRead = false; // the element was present and read
    TList<TPortSubmoduleItem> PortSubmoduleItemList;

    // The default owner is the strict one. A caller reading a module must pass Module, or a list
    // with ports only is refused.
    bool Read_SystemDefinedSubmoduleList(const TXmlElement& node,
                                         TSystemDefinedOwner owner = TSystemDefinedOwner::DeviceAccessPoint);
};

} // namespace tess::gsdml
