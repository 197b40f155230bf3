/*
 * Fills the interface and port submodule objects from their XML elements. Each reader copies
 * attributes through an Attrs view into its fields, then passes child elements to the readers of
 * the nested objects. Read_SystemDefinedSubmoduleList sits at the top: it reads the interface
 * submodule first and the ports after it. A false result from Optional or List becomes the result
 * of the method that called it, while a port drops the results of its two child lists.
 */
#include "profinet/gsdml/GsdmlPorts.h"

#include "profinet/gsdml/GsdmlRead.h"

namespace tess::gsdml {

using namespace rd;

bool TGeneral::Read_General(const TXmlElement& node)
{
    // Nothing from this lookup feeds the result, so the method returns true with or without the
    // text.
    Child_TextId(node, "DCP_FlashOnceSignalUnit", DCP_FlashOnceSignalUnit);
    return true;
}

bool TRT_Class3Properties::Read_RT_Class3Properties(const TXmlElement& node)
{
    // Attrs resumes each search after the previous match, so asking in about the order of the
    // document keeps the lookups short. The order affects speed, not the values found.
    const Attrs a(node);
    a.Text("StartupMode", StartupMode);
    a.Text("ForwardingMode", ForwardingMode);
    a.Int("MaxBridgeDelay", MaxBridgeDelay);
    a.Int("MaxBridgeDelayFFW", MaxBridgeDelayFFW);
    a.Int("MaxDFP_Feed", MaxDFP_Feed);
    a.Int("MaxDFP_Frames", MaxDFP_Frames);
    a.Bool("AlignDFP_Subframes", AlignDFP_Subframes);
    a.Bool("DFP_OutboundTruncationSupported", DFP_OutboundTruncationSupported);
    a.Bool("DFP_RedundantPathLayoutSupported", DFP_RedundantPathLayoutSupported);
    a.Int("MaxNumberIR_FrameData", MaxNumberIR_FrameData);
    a.Int("MaxRangeIR_FrameID", MaxRangeIR_FrameID);
    a.Text("FragmentationType", FragmentationType);
    a.Int("MaxRedPeriodLength", MaxRedPeriodLength);
    a.Int("MinFSO", MinFSO);
    a.Int("MinRTC3_Gap", MinRTC3_Gap);
    a.Int("MinYellowTime", MinYellowTime);
    a.Int("YellowSafetyMargin", YellowSafetyMargin);
    a.Int("MaxRetentionTime", MaxRetentionTime);
    // The attribute calls above are not checked, so this reader cannot report a failure.
    return true;
}

bool TSynchronisationMode::Read_SynchronisationMode(const TXmlElement& node)
{
    const Attrs a(node);
    a.Text("SupportedRole", SupportedRole);
    a.Int("MaxLocalJitter", MaxLocalJitter);
    a.Int("T_PLL_MAX", T_PLL_MAX);
    a.Int("PeerToPeerJitter", PeerToPeerJitter);
    a.Text("SupportedSyncProtocols", SupportedSyncProtocols);
    return true;
}

bool TTimingProperties::Read_TimingProperties(const TXmlElement& node)
{
    const Attrs a(node);
    a.Text("SendClock", SendClock);
    a.Text("ReductionRatio", ReductionRatio);
    a.Text("ReductionRatioPow2", ReductionRatioPow2);
    a.Int("PreferredSendClock", PreferredSendClock);
    return true;
}

bool TRT_Class3TimingProperties::Read_RT_Class3TimingProperties(const TXmlElement& node)
{
    // Reads the same three texts and preferred clock as TTimingProperties, from its own element
    // and into its own object. Neither reader fills in for the other.
    const Attrs a(node);
    a.Text("SendClock", SendClock);
    a.Text("ReductionRatio", ReductionRatio);
    a.Text("ReductionRatioPow2", ReductionRatioPow2);
    a.Int("MaxReductionRatioIsochroneMode", MaxReductionRatioIsochroneMode);
    a.Int("PreferredSendClock", PreferredSendClock);
    return true;
}

bool TApplicationRelationsIntSubItem::Read_ApplicationRelationsIntSubItem(const TXmlElement& node)
{
    const Attrs a(node);
    a.Text("StartupMode", StartupMode);
    a.Int("NumberOfAdditionalInputCR", NumberOfAdditionalInputCR);
    a.Int("NumberOfAdditionalOutputCR", NumberOfAdditionalOutputCR);
    a.Int("NumberOfAdditionalMulticastProviderCR", NumberOfAdditionalMulticastProviderCR);
    a.Int("NumberOfMulticastConsumerCR", NumberOfMulticastConsumerCR);
    a.Bool("PullModuleAlarmSupported", PullModuleAlarmSupported);
    a.Int("NumberOfAR", NumberOfAR);
    // A false result ends the method before RT_Class3TimingProperties is touched, while the
    // attributes read above stay set.
    if (!Optional(node, "TimingProperties", TimingProperties,
                  [](TTimingProperties& t, const Node& n) { return t.Read_TimingProperties(n); }))
        return false;
    return Optional(node, "RT_Class3TimingProperties", RT_Class3TimingProperties,
                    [](TRT_Class3TimingProperties& t, const Node& n) { return t.Read_RT_Class3TimingProperties(n); });
}

bool TInterconnection::Read_Interconnection(const TXmlElement& node)
{
    const Attrs a(node);
    a.Text("SupportedMRP_InterconnRole", SupportedMRP_InterconnRole);
    a.Int("MaxMRP_InterconnInstances", MaxMRP_InterconnInstances);
    return true;
}

bool TMediaRedundancy::Read_MediaRedundancy(const TXmlElement& node)
{
    const Attrs a(node);
    a.Text("SupportedRole", SupportedRole);
    a.Text("SupportedMultipleRole", SupportedMultipleRole);
    a.Int("MaxMRP_Instances", MaxMRP_Instances);
    a.Bool("MRPD_Supported", MRPD_Supported);
    a.Bool("MRT_Supported", MRT_Supported);
    a.Bool("AdditionalProtocolsSupported", AdditionalProtocolsSupported);
    a.Bool("AdditionalForwardingRulesSupported", AdditionalForwardingRulesSupported);
    // This is the one step that can make the method return false, since the attributes before it
    // are unchecked.
    return Optional(node, "Interconnection", Interconnection,
                    [](TInterconnection& i, const Node& n) { return i.Read_Interconnection(n); });
}

// Attributes come first and cannot fail the reader. The six optional child objects follow, and
// only they decide the result.
bool TInterfaceSubmoduleItem::Read_InterfaceSubmoduleItem(const TXmlElement& node)
{
    const Attrs a(node);
    a.Text("ID", ID);
    a.Int("SubmoduleIdentNumber", SubmoduleIdentNumber);
    a.Text("TextId", TextId);
    a.Int("SubslotNumber", SubslotNumber);
    a.Text("SupportedRT_Class", SupportedRT_Class);
    a.Text("SupportedRT_Classes", SupportedRT_Classes);
    a.Bool("IsochroneModeSupported", IsochroneModeSupported);
    a.Text("IsochroneModeInRT_Classes", IsochroneModeInRT_Classes);
    a.Text("SupportedProtocols", SupportedProtocols);
    a.Bool("NetworkComponentDiagnosisSupported", NetworkComponentDiagnosisSupported);
    a.Bool("DCP_HelloSupported", DCP_HelloSupported);
    a.Bool("PTP_BoundarySupported", PTP_BoundarySupported);
    a.Bool("DCP_BoundarySupported", DCP_BoundarySupported);
    a.Bool("MulticastBoundarySupported", MulticastBoundarySupported);
    a.Bool("ParameterizationDisallowed", ParameterizationDisallowed);
    a.Bool("DelayMeasurementSupported", DelayMeasurementSupported);
    a.Text("Writeable_IM_Records", Writeable_IM_Records);
    a.Bool("IM5_Supported", IM5_Supported);
    a.Int("MaxFrameStartTime", MaxFrameStartTime);
    a.Int("MinNRT_Gap", MinNRT_Gap);
    a.Bool("PDEV_CombinedObjectSupported", PDEV_CombinedObjectSupported);
    a.Bool("UsesStaticARP_CacheEntries", UsesStaticARP_CacheEntries);

    // The chain stops at the first false and leaves the later objects as they were. If
    // RecordDataList yields false, for example, RT_Class3Properties through MediaRedundancy are
    // not looked for, though General may already be filled.
    return Optional(node, "General", General, [](TGeneral& g, const Node& n) { return g.Read_General(n); }) &&
           Optional(node, "RecordDataList", RecordDataList,
                    [](TRecordDataList& r, const Node& n) { return r.Read_RecordDataList(n); }) &&
           Optional(node, "RT_Class3Properties", RT_Class3Properties,
                    [](TRT_Class3Properties& r, const Node& n) { return r.Read_RT_Class3Properties(n); }) &&
           Optional(node, "SynchronisationMode", SynchronisationMode,
                    [](TSynchronisationMode& s, const Node& n) { return s.Read_SynchronisationMode(n); }) &&
           Optional(node, "ApplicationRelations", ApplicationRelationsIntSubItem,
                    [](TApplicationRelationsIntSubItem& a, const Node& n) {
                        // Here `a` is the application relations object and hides the Attrs view of
                        // the same name outside the lambda.
                        return a.Read_ApplicationRelationsIntSubItem(n);
                    }) &&
           Optional(node, "MediaRedundancy", MediaRedundancy,
                    [](TMediaRedundancy& m, const Node& n) { return m.Read_MediaRedundancy(n); });
}

bool TMAUTypeItem::Read_MAUTypeItem(const TXmlElement& node)
{
    const Attrs a(node);
    a.Int("Value", Value);
    a.Int("Extension", Extension);
    a.Bool("AdjustSupported", AdjustSupported);
    return true;
}

bool TMAUTypeList::Read_MAUTypeList(const TXmlElement& node)
{
    const Attrs a(node);
    a.Bool("ExtensionSupported", ExtensionSupported);
    // ExtensionSupported is already set when the items are read, so it survives a false result.
    // The port reader ignores that result.
    return List(node, "MAUTypeItem", MAUTypeItemList, [](TMAUTypeItem& m, const Node& n) { return m.Read_MAUTypeItem(n); });
}

// Both child objects are created up front because the reader below dereferences them without a
// null check, and so that a port without these elements still offers empty lists.
TPortSubmoduleItemBase::TPortSubmoduleItemBase()
    : RecordDataList(std::make_unique<TRecordDataList>()), MAUTypeList(std::make_unique<TMAUTypeList>())
{
}

TPortSubmoduleItemBase::~TPortSubmoduleItemBase() = default;

// Fails only on the two port delays. The order matters for what a failed port holds: the fields
// read before the delays are set, the ones after them keep their earlier values.
bool TPortSubmoduleItemBase::Read_PortSubmoduleItemBase(const TXmlElement& node)
{
    const Attrs a(node);
    a.Text("ID", ID);
    a.Int("SubmoduleIdentNumber", SubmoduleIdentNumber);
    a.Text("MAUType", MAUType);
    a.Text("MAUTypes", MAUTypes);
    a.Text("FiberOpticTypes", FiberOpticTypes);
    // Unlike the Int calls, the result is tested here, so a delay that Int_Strict rejects makes
    // the whole port fail rather than passing unnoticed.
    if (!a.Int_Strict("MaxPortTxDelay", MaxPortTxDelay)) return false;
    if (!a.Int_Strict("MaxPortRxDelay", MaxPortRxDelay)) return false;
    a.Bool("PortDeactivationSupported", PortDeactivationSupported);
    a.Text("LinkStateDiagnosisCapability", LinkStateDiagnosisCapability);
    a.Bool("PowerBudgetControlSupported", PowerBudgetControlSupported);
    a.Bool("SupportsRingportConfig", SupportsRingportConfig);
    a.Bool("IsDefaultRingport", IsDefaultRingport);
    a.Bool("SupportsMRP_InterconnPortConfig", SupportsMRP_InterconnPortConfig);
    a.Bool("ParameterizationDisallowed", ParameterizationDisallowed);
    a.Text("Writeable_IM_Records", Writeable_IM_Records);
    a.Bool("IM5_Supported", IM5_Supported);
    a.Bool("CheckMAUTypeSupported", CheckMAUTypeSupported);
    a.Bool("CheckMAUTypeDifferenceSupported", CheckMAUTypeDifferenceSupported);
    a.Bool("ShortPreamble100MBitSupported", ShortPreamble100MBitSupported);
    // Both results are ignored: the port keeps what was read.
    if (const Node c = Child(node, "MAUTypeList")) MAUTypeList->Read_MAUTypeList(c);
    if (const Node c = Child(node, "RecordDataList")) RecordDataList->Read_RecordDataList(c);
    return true;
}

bool TPortSubmoduleItem::Read_PortSubmoduleItem(const TXmlElement& node)
{
    // The base reader builds a separate Attrs over the same element, so the two search positions
    // do not disturb each other.
    const Attrs a(node);
    // Runs first so that a rejected delay ends the reading before SubslotNumber and TextId are
    // set.
    if (!Read_PortSubmoduleItemBase(node)) return false;
    a.Int("SubslotNumber", SubslotNumber);
    a.Text("TextId", TextId);
    return true;
}

// The interface object exists even for a module that has none, so the reader can call into it
// directly. InterfaceSubmoduleItemRead, not the pointer, tells whether the element was there.
TSystemDefinedSubmoduleList::TSystemDefinedSubmoduleList()
    : InterfaceSubmoduleItem(std::make_unique<TInterfaceSubmoduleItem>())
{
}

TSystemDefinedSubmoduleList::~TSystemDefinedSubmoduleList() = default;

// The owner matters only when the interface element is missing. A device access point then fails
// before any port is read, while a module goes on to its ports with InterfaceSubmoduleItemRead
// still false. An interface element that is present is read for either owner.
bool TSystemDefinedSubmoduleList::Read_SystemDefinedSubmoduleList(const TXmlElement& node, TSystemDefinedOwner owner)
{
    const Node item = Child(node, "InterfaceSubmoduleItem");
    if (item) {
        // Set before the reader runs, so it stays true even if that reader returns false and the
        // method ends on the next line.
        InterfaceSubmoduleItemRead = true;
        if (!InterfaceSubmoduleItem->Read_InterfaceSubmoduleItem(item)) return false;
    } else if (owner == TSystemDefinedOwner::DeviceAccessPoint) {
        return false;
    }
    // Reached for both owners. A port that returned false, for instance over a delay, is reported
    // to List, and the answer List gives is the result here.
    return List(node, "PortSubmoduleItem", PortSubmoduleItemList,
                [](TPortSubmoduleItem& p, const Node& n) { return p.Read_PortSubmoduleItem(n); });
}

} // namespace tess::gsdml
