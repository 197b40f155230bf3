// The model of a hand-written device with every branch, its lookups and derived values.
#include "GsdmlTestFiles.h"

#include <gtest/gtest.h>

using namespace tess;
using namespace tess::gsdml;

namespace {

// Compares the model decoded from valid_device.xml with the content of that file, from the header
// down to diagnosis items and text lookups. Each test of the fixture gets a fresh decode in SetUp
// and then reads through Ap and Dap, which return references into the tree owned by g. Values are
// checked together with the lookups that join them, such as text IDs to texts or value item
// targets to value items. The last test needs no file and looks at objects as their constructors
// leave them.
class GsdmlModel : public ::testing::Test {
protected:
    // The fatal assertion matters: when it fails, GoogleTest does not run the test body, so the
    // bodies can follow pointers into the model without checking that decoding worked.
    void SetUp() override
    {
        bool ok = false;
        g = tess::test::Decode_File("valid_device.xml", &ok);
        ASSERT_TRUE(ok);
    }
    // Follows the chain without null checks and therefore relies on SetUp having succeeded.
    const TApplicationProcess& Ap() const { return *g->ProfileBody->ApplicationProcess; }
    // Index 0 is the first device access point of the file. at() throws for an index out of range,
    // so a short list ends the test with an error instead of reading past the end.
    const TDeviceAccessPointItem& Dap(size_t i) const { return *Ap().DeviceAccessPointList->DevAccPointItemList.at(i); }

    // Owns the whole tree. References and raw pointers taken in a test end with it.
    std::unique_ptr<TGSDML> g;
};

TEST_F(GsdmlModel, HeaderIdentityAndFamily)
{
    const TProfileHeader& h = *g->ProfileHeader;
    EXPECT_EQ(h.ProfileName, "Device Profile for PROFINET Devices");
    EXPECT_EQ(h.ProfileClassID, "Device");
    EXPECT_TRUE(h.ProfileDate.isEmpty());
    EXPECT_EQ(h.ISO15745Reference->ISO15745Part, "4");
    EXPECT_EQ(h.ISO15745Reference->ISO15745Technology, "GSDML");
    // The comparison covers the order of the entries as well as their content.
    EXPECT_EQ(h.IASInterfaceType, QStringList({"CSP+", "SOAP"}));
    const TDeviceIdentity& id = *g->ProfileBody->DeviceIdentity;
    EXPECT_EQ(id.VendorID, 42);
    EXPECT_EQ(id.DeviceID, 0x102);
    EXPECT_EQ(id.InfoText, "T_DevInfo");
    EXPECT_EQ(id.VendorName, "Tessarel Test");
    EXPECT_EQ(g->ProfileBody->DeviceFunction->Family->MainFamily, "I/O");
    EXPECT_EQ(g->ProfileBody->DeviceFunction->Family->ProductFamily, "Tess IO");
    // A file name inside the document stays text.
    EXPECT_EQ(Ap().GraphicsList->GraphicsList.at(0)->GraphicFile, "../../etc/GSDML-002A-0102-Device");
    EXPECT_EQ(Ap().CategoryList->CategoryList.at(0)->InfoText, "T_CatHead_Info");
}

TEST_F(GsdmlModel, DeviceAccessPointAttributesAndParts)
{
    const TDeviceAccessPointItem& d = Dap(0);
    EXPECT_EQ(d.ID, "DAP1");
    // The top bit is set, so the value needs all 32 bits of the field.
    EXPECT_EQ(d.ModuleIdentNumber, 0x80000001u);
    EXPECT_EQ(d.PhysicalSlots, "0..4");
    EXPECT_EQ(d.MinDeviceInterval, 32);
    EXPECT_EQ(d.DNS_CompatibleName, "tess-io");
    EXPECT_EQ(d.ObjectUUID_LocalIndex, 3);
    EXPECT_TRUE(d.MultipleWriteSupported);
    EXPECT_FALSE(d.CheckDeviceID_Allowed); // "1" is no Boolean
    EXPECT_EQ(d.NumberOfDeviceAccessAR, 2);
    EXPECT_EQ(d.NumberOfSubmodules, 31u);
    EXPECT_TRUE(d.AssetManagement);
    EXPECT_EQ(d.ModuleInfo->Name, "T_DAP1");
    EXPECT_EQ(d.ModuleInfo->SubCategory1Ref, "CAT_Sub");
    EXPECT_EQ(d.ModuleInfo->OrderNumber, "TESS-HEAD-1");
    // Family is optional within ModuleInfo, so it is tested before use. The second access point
    // below has none.
    ASSERT_TRUE(d.ModuleInfo->Family);
    EXPECT_EQ(d.ModuleInfo->Family->ProductFamily, "Tess Head");
    EXPECT_EQ(d.CertificationInfo->NetloadClass, "II");
    EXPECT_EQ(d.IOConfigData->MaxOutputLength, 1024);
    EXPECT_TRUE(d.IOConfigData->ApplicationLengthIncludesIOxS);
    // Asserted rather than expected, because the next line indexes the second entry.
    ASSERT_EQ(d.UseableModules->ModuleItemRefList.size(), 2u);
    EXPECT_EQ(d.UseableModules->ModuleItemRefList[1]->FixedInSlots, "4");
    EXPECT_EQ(d.ARVendorBlock->RequestList.at(0)->APStructureIdentifier, 0x10);
    // VirtualSubmoduleItelList is the spelling the model uses, here and in modules.
    ASSERT_EQ(d.VirtualSubmoduleList->VirtualSubmoduleItelList.size(), 1u);
    EXPECT_EQ(d.VirtualSubmoduleList->VirtualSubmoduleItelList[0]->FixedInSubslots, "1");
    EXPECT_EQ(d.Graphics->GraphicItemRefList.at(0)->TypeGraph, "DeviceSymbol");
    EXPECT_EQ(d.ApplicationRelations->AlarmCR_BlockVersion, 3);
    // An empty TimingProperties keeps the built-in lists.
    ASSERT_TRUE(d.ApplicationRelations->TimingProperties);
    EXPECT_EQ(d.ApplicationRelations->TimingProperties->SendClock, "32");
    EXPECT_EQ(d.ApplicationRelations->TimingProperties->ReductionRatio, "1 2 4 8 16 32 64 128 256 512");
    EXPECT_EQ(d.SystemRedundancy->MaxSwitchOverTime, 1); // not a number
    // The unreadable MaxSwitchOverTime falls back to 1 and costs nothing else: the neighbouring
    // attribute is still read. Not every number is treated so mildly, since a port delay that is
    // no number makes the whole file fail.
    EXPECT_EQ(d.SystemRedundancy->NumberOfAR_Sets, 2);
    EXPECT_EQ(d.UseableSubmodules->SubmoduleItemRefList.at(0)->UsedInSubslots, "2");
    EXPECT_EQ(d.SlotList->SlotItemList.size(), 2u);
    EXPECT_EQ(d.SlotGroups->SlotGroupList.at(0)->InfoText, "T_Group_Info");
    EXPECT_EQ(d.FieldbusIntegrationSlots->MaxSupported, 1);
    EXPECT_EQ(d.FieldbusIntegrationSlots->Range, "1..8");

    const TDeviceAccessPointItem& d2 = Dap(1);
    EXPECT_EQ(d2.ModuleIdentNumber, 1u); // present but no number
    EXPECT_EQ(d2.FixedInSlots, "0");
    // Parts the file does not give stay null instead of becoming empty objects, so a caller has to
    // test each of these pointers.
    EXPECT_FALSE(d2.SubslotList);
    EXPECT_FALSE(d2.SystemDefinedSubmoduleList);
    ASSERT_TRUE(d2.ApplicationRelations);
    // A missing TimingProperties leaves a null pointer, whereas the empty element of the first
    // access point gives an object with the built-in lists. The two cases must stay
    // distinguishable.
    EXPECT_FALSE(d2.ApplicationRelations->TimingProperties);
    EXPECT_FALSE(d2.ModuleInfo->Family);
}

TEST_F(GsdmlModel, InterfaceAndPorts)
{
    const TSystemDefinedSubmoduleList& s = *Dap(0).SystemDefinedSubmoduleList;
    // The flag has to be checked before the interface is used, because the object behind
    // InterfaceSubmoduleItem exists even when none was read.
    EXPECT_TRUE(s.InterfaceSubmoduleItemRead);
    const TInterfaceSubmoduleItem& i = *s.InterfaceSubmoduleItem;
    EXPECT_EQ(i.ID, "IF");
    // 32768 is one more than a signed 16-bit field can hold; such a field would give -32768 here.
    // The record index 0x8000 below is the same number.
    EXPECT_EQ(i.SubslotNumber, 32768);
    EXPECT_EQ(i.SubmoduleIdentNumber, 0x8000u);
    EXPECT_TRUE(i.ParameterizationDisallowed);
    EXPECT_EQ(i.MaxFrameStartTime, 1600);
    EXPECT_EQ(i.General->DCP_FlashOnceSignalUnit, "T_Flash");
    EXPECT_EQ(i.RecordDataList->ParameterRecordDataItemList.at(0)->Index_, 0x8000);
    EXPECT_EQ(i.RT_Class3Properties->MinYellowTime, 9600u);
    EXPECT_EQ(i.SynchronisationMode->T_PLL_MAX, 1000);
    const auto& ar = *i.ApplicationRelationsIntSubItem;
    EXPECT_TRUE(ar.PullModuleAlarmSupported);
    EXPECT_EQ(ar.TimingProperties->SendClock, "32");
    EXPECT_EQ(ar.TimingProperties->ReductionRatio, "1 2 4 8 16 32 64 128 256 512");
    EXPECT_EQ(ar.RT_Class3TimingProperties->MaxReductionRatioIsochroneMode, 16);
    EXPECT_EQ(i.MediaRedundancy->MaxMRP_Instances, 2);
    EXPECT_EQ(i.MediaRedundancy->Interconnection->MaxMRP_InterconnInstances, 1);

    // Guards both index accesses below. The ports are expected in document order, P1 first.
    ASSERT_EQ(s.PortSubmoduleItemList.size(), 2u);
    const TPortSubmoduleItem& p1 = *s.PortSubmoduleItemList[0];
    EXPECT_EQ(p1.ID, "P1");
    EXPECT_EQ(p1.MaxPortTxDelay, 16);
    EXPECT_EQ(p1.MaxPortRxDelay, 350);
    EXPECT_TRUE(p1.PortDeactivationSupported);
    EXPECT_TRUE(p1.MAUTypeList->ExtensionSupported);
    ASSERT_EQ(p1.MAUTypeList->MAUTypeItemList.size(), 2u);
    EXPECT_EQ(p1.MAUTypeList->MAUTypeItemList[1]->Extension, 0x100);
    EXPECT_EQ(p1.RecordDataList->ParameterRecordDataItemList.size(), 1u);
    const TPortSubmoduleItem& p2 = *s.PortSubmoduleItemList[1];
    EXPECT_EQ(p2.SubslotNumber, 32770);
    EXPECT_TRUE(p2.ParameterizationDisallowed);
    // The second port has a MAU type list and a record list without entries. Both pointers are
    // set, so an empty list is something other than a missing one.
    EXPECT_TRUE(p2.MAUTypeList->MAUTypeItemList.empty());
    EXPECT_FALSE(p2.MAUTypeList->ExtensionSupported);
    EXPECT_TRUE(p2.RecordDataList->ParameterRecordDataItemList.empty());
}

TEST_F(GsdmlModel, PortModuleReadsItsPortsWithoutInterface)
{
    const TModuleItem* m = Ap().ModuleList->Get_ModuleItem(QStringLiteral("IDM_PORTS"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->ModuleIdentNumber, 1u); // absent
    ASSERT_TRUE(m->SystemDefinedSubmoduleList);
    // A module may list ports with no interface submodule and keeps them. A device access point in
    // the same situation drops its ports.
    EXPECT_FALSE(m->SystemDefinedSubmoduleList->InterfaceSubmoduleItemRead);
    ASSERT_EQ(m->SystemDefinedSubmoduleList->PortSubmoduleItemList.size(), 2u);
    EXPECT_EQ(m->SystemDefinedSubmoduleList->PortSubmoduleItemList[0]->MaxPortTxDelay, 100);
    EXPECT_EQ(m->SystemDefinedSubmoduleList->PortSubmoduleItemList[1]->SubmoduleIdentNumber, 0x8102u);
}

TEST_F(GsdmlModel, ModulesSubmodulesAndIOData)
{
    const TModuleList& ml = *Ap().ModuleList;
    ASSERT_EQ(ml.ModuleItemList.size(), 3u);
    const TModuleItem* m = ml.Get_ModuleItem(QStringLiteral("IDM_DI"));
    // Addresses are compared because both modules carry the same ID, so comparing IDs could not
    // tell which one was returned.
    ASSERT_EQ(m, ml.ModuleItemList[0].get()); // the first of two with one ID
    EXPECT_EQ(m->FieldbusType, 3);
    EXPECT_EQ(m->ModuleInfo->OrderNumber, "TESS-DI-8");
    // IDs match by exact case, and a lookup without a match returns null.
    EXPECT_FALSE(ml.Get_ModuleItem(QStringLiteral("idm_di")));
    const TVirtualSubmoduleItem& v = *m->VirtualSubmoduleList->VirtualSubmoduleItelList.at(0);
    EXPECT_EQ(v.API, 0x3A00u);
    EXPECT_TRUE(v.MayIssueProcessAlarm);
    EXPECT_EQ(v.Max_iParameterSize, 0x1000u);
    EXPECT_EQ(v.IOData->F_IO_StructureDescVersion, 2);
    EXPECT_EQ(v.IOData->F_IO_StructureDescCRC, 0xDEADBEEFu);
    // Get_Input adds up the lengths of the data items in bytes.
    EXPECT_EQ(v.IOData->Get_Input(), 16); // 1 + 5 + 10; channels add nothing
    EXPECT_EQ(v.IOData->Get_Output(), 2);
    const TInputOutput& in = *v.IOData->Input;
    EXPECT_EQ(in.Consistency, "Item consistency");
    // The sum above does not show how many items went into it, so the count is checked separately
    // before the items are indexed.
    ASSERT_EQ(in.DataItemList.size(), 3u);
    EXPECT_TRUE(in.DataItemList[0]->UseAsBits);
    EXPECT_EQ(in.DataItemList[0]->BitDataItemList.at(1)->BitOffset, 7);
    ASSERT_EQ(in.ChannelList.size(), 1u);
    EXPECT_EQ(in.ChannelList[0]->Data->BitLength, 8);
    // Quality may be null for a channel, so reading through it is right only because this file
    // provides it.
    EXPECT_TRUE(in.ChannelList[0]->Quality->OppositeDirection);
    EXPECT_EQ(v.IsochroneMode->T_IO_Base, 1000u);
    EXPECT_EQ(v.SlotCluster->FieldbusType, 5);
    const TPROFIenergy& pe = *v.PROFIenergy;
    ASSERT_EQ(pe.EnergySavingModeList->EnergySavingModeItemList.size(), 2u);
    EXPECT_EQ(pe.EnergySavingModeList->EnergySavingModeItemList[0]->RTTO, 200u);
    EXPECT_FLOAT_EQ(pe.EnergySavingModeList->EnergySavingModeItemList[0]->EnergyConsumptionToOperation, 0.0f);
    // The second measurement item is no number: the list ends after the first.
    ASSERT_EQ(pe.MeasurementList->MeasurementItemList.size(), 1u);
    EXPECT_EQ(pe.MeasurementList->MeasurementItemList[0]->MeasurementValueList.at(0)->ID, 34);
    EXPECT_EQ(v.ReportingSystemEvents->ObserverList.at(0)->TypeObserver, "DigitalInput");

    // The submodule list holds both kinds in document order.
    const TSubmoduleList& sl = *Ap().SubmoduleList;
    ASSERT_EQ(sl.SubmoduleList.size(), 2u);
    // Entries are stored under a common base type. As_SubmoduleItem and As_PortSubmoduleItem
    // return the concrete type, or null when the entry is of the other kind.
    const TSubmoduleItem* ai = TSubmoduleList::As_SubmoduleItem(sl.SubmoduleList[0].get());
    ASSERT_TRUE(ai);
    EXPECT_EQ(ai->RequiredSchemaVersion, "V2.3");
    EXPECT_EQ(ai->IOData->Get_Input(), 6);
    EXPECT_EQ(ai->IOData->Get_Output(), 0);
    // The lookup covers both kinds and therefore returns the base type. Entry_ID reads the ID from
    // it without the caller knowing which kind it is.
    const TGsdmlObject* port = sl.Get_SubmoduleItem(QStringLiteral("SM_PORT"));
    ASSERT_TRUE(TSubmoduleList::As_PortSubmoduleItem(port));
    EXPECT_FALSE(TSubmoduleList::As_SubmoduleItem(port));
    EXPECT_EQ(TSubmoduleList::Entry_ID(port), "SM_PORT");
    EXPECT_FALSE(sl.Get_SubmoduleItem(QStringLiteral("SM_OTHER")));
}

TEST_F(GsdmlModel, RecordDataFParametersAndValueItems)
{
    const auto& v = *Ap().ModuleList->ModuleItemList[0]->VirtualSubmoduleList->VirtualSubmoduleItelList[0];
    const TParameterRecordDataItem& r = *v.RecordDataList->ParameterRecordDataItemList.at(0);
    EXPECT_EQ(r.Index_, 100);
    EXPECT_EQ(r.Len, 4);
    EXPECT_EQ(r.TransferSequence, 1);
    EXPECT_TRUE(r.ChangeableWithBump);
    EXPECT_EQ(r.Name, "T_Rec1");
    // The constant data comes back as text, one hexadecimal entry per byte: four entries for the
    // record length of 4.
    EXPECT_EQ(r.GetConstData(), "0x00,0x01,0x02,0x00");
    ASSERT_EQ(r.RecordDataReferenceList.size(), 2u);
    const TRecordDataReference& mode = *r.RecordDataReferenceList[0];
    EXPECT_EQ(mode.ID, "R1");
    EXPECT_EQ(mode.BitLength, 2);
    EXPECT_EQ(mode.AllowedValues, "0..2");
    EXPECT_TRUE(mode.Changeable);
    EXPECT_TRUE(mode.Visible);
    const TRecordDataReference& filter = *r.RecordDataReferenceList[1];
    // Changeable is true by default, so false proves that the attribute was read. Visible is also
    // true by default, so its value here does not show whether the file gives it.
    EXPECT_FALSE(filter.Changeable);
    EXPECT_TRUE(filter.Visible);
    EXPECT_EQ(filter.ByteOffset, 2u);
    EXPECT_EQ(filter.DefaultValue, "500");

    // The first value item of an ID is the one meant.
    const TValueItem* item = Ap().ValueList->Get_ValueItem(mode.ValueItemTarget);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->Help, "T_Mode_Help");
    ASSERT_EQ(item->AssignmentsList.size(), 3u);
    EXPECT_EQ(item->AssignmentsList[2]->Content, "2");
    EXPECT_EQ(item->AssignmentsList[2]->TextId, "T_Auto");
    // An item without assignments is still found, with an empty list. Only an unknown ID gives
    // null.
    ASSERT_TRUE(Ap().ValueList->Get_ValueItem(QStringLiteral("VI_Empty")));
    EXPECT_TRUE(Ap().ValueList->Get_ValueItem(QStringLiteral("VI_Empty"))->AssignmentsList.empty());
    EXPECT_FALSE(Ap().ValueList->Get_ValueItem(QStringLiteral("vi_mode")));

    // Entry 0 of the submodule list is the input submodule. The cast is checked because the list
    // may also hold ports.
    const auto* ai = TSubmoduleList::As_SubmoduleItem(Ap().SubmoduleList->SubmoduleList[0].get());
    ASSERT_TRUE(ai);
    EXPECT_TRUE(ai->PROFIsafeSupported);
    EXPECT_EQ(ai->RecordDataList->ParameterRecordDataItemList.at(0)->GetConstData(), "0x01,0x02,0x00");
    const TF_ParameterRecordDataItem& f = *ai->RecordDataList->F_ParameterRecordDataItem;
    EXPECT_EQ(f.F_ParamDescCRC, 0x1234);
    EXPECT_EQ(f.Index, 128);
    EXPECT_EQ(f.F_SupportedParameters, "F_Source_Add F_Dest_Add");
    EXPECT_EQ(f.F_Check_iPar->DefaultValue, "NoCheck");
    EXPECT_FALSE(f.F_Check_iPar->Visible);
    EXPECT_EQ(f.F_SIL->DefaultValue, "SIL3");
    EXPECT_FALSE(f.F_SIL->Changeable);
    EXPECT_TRUE(f.F_SIL->Visible);
    // F_CRC_Seed, F_Passivation and F_iPar_CRC are null unless the file gives them, and need a
    // test before use. The other F-parameters read here without a test are expected to exist.
    EXPECT_FALSE(f.F_CRC_Seed);
    ASSERT_TRUE(f.F_Passivation);
    EXPECT_EQ(f.F_Passivation->DefaultValue, "Device");
    EXPECT_EQ(f.F_Block_ID->DefaultValue, 1);
    EXPECT_EQ(f.F_Source_Add->AllowedValues, "1..65534");
    EXPECT_EQ(f.F_Dest_Add->DefaultValue, 100);
    EXPECT_EQ(f.F_Par_CRC->DefaultValue, 0xC5E1);
    ASSERT_TRUE(f.F_iPar_CRC);
    // All 32 bits are set, the largest value an unsigned 32-bit field can hold, and it must arrive
    // without being clipped.
    EXPECT_EQ(f.F_iPar_CRC->DefaultValue, 0xFFFFFFFFu);
}

TEST_F(GsdmlModel, DiagnosisAlarmsAndLogBook)
{
    const TChannelDiagList& cd = *Ap().ChannelDiagList;
    // Plain, system-defined and profile items go into three separate lists, so the order between
    // the kinds is not kept at this level.
    ASSERT_EQ(cd.ChannelDiagItemList.size(), 1u);
    ASSERT_EQ(cd.SystemDefinedChannelDiagItemList.size(), 1u);
    ASSERT_EQ(cd.ProfileChannelDiagItemList.size(), 1u);
    const TChannelDiagItem& c = *cd.ChannelDiagItemList[0];
    EXPECT_EQ(c.MaintenanceAlarmState, "MR");
    EXPECT_EQ(c.Help, "T_Short_Help");
    ASSERT_EQ(c.ExtChannelDiagList.size(), 2u);
    EXPECT_EQ(c.ExtChannelDiagList[0]->ErrorType, 0x8000);
    ASSERT_EQ(c.ExtChannelDiagList[0]->ExtChannelAddValueList.size(), 2u);
    EXPECT_EQ(c.ExtChannelDiagList[0]->ExtChannelAddValueList[1]->DataType, "Unsigned8");
    // Below an item, in contrast, both kinds of extended items share one list in document order,
    // and only the dynamic type tells them apart.
    const auto& mixed = cd.SystemDefinedChannelDiagItemList[0]->ExtChannelDiagList;
    ASSERT_EQ(mixed.size(), 2u);
    EXPECT_TRUE(dynamic_cast<const TExtChannelDiagItem*>(mixed[0].get()));
    const auto* pext = dynamic_cast<const TProfileExtChannelDiagItem*>(mixed[1].get());
    ASSERT_TRUE(pext);
    EXPECT_EQ(pext->API, 0x3A00u);
    EXPECT_EQ(pext->ErrorType, 4);
    EXPECT_EQ(cd.ProfileChannelDiagItemList[0]->API, 0x3A00u);

    const TChannelProcessAlarmList& pa = *Ap().ChannelProcessAlarmList;
    // ChannelProcessAlarmItem is a list in spite of its singular name, as are its system-defined
    // and profile counterparts.
    ASSERT_EQ(pa.ChannelProcessAlarmItem.size(), 1u);
    EXPECT_EQ(pa.ChannelProcessAlarmItem[0]->ExtChannelProcessAlarmList.at(0)->ProcessAlarmReasonAddValueList.size(), 1u);
    // Arranged like the diagnosis items: the list mixes both kinds, and the profile item, which
    // has an API of its own, is found by its type.
    const auto& amixed = pa.SystemDefinedChannelProcessAlarmItem.at(0)->ExtChannelProcessAlarmList;
    ASSERT_EQ(amixed.size(), 2u);
    const auto* aext = dynamic_cast<const TProfileExtChannelProcessAlarmItem*>(amixed[1].get());
    ASSERT_TRUE(aext);
    EXPECT_EQ(aext->API, 7u);
    EXPECT_EQ(pa.ProfileChannelProcessAlarmItem.at(0)->Reason, 6);

    const auto& units = Ap().UnitDiagTypeList->UnitDiagTypeList;
    ASSERT_EQ(units.size(), 2u);
    // The plain entry has neither a name nor value references, and both read as empty.
    EXPECT_TRUE(units[0]->Name.isEmpty());
    EXPECT_TRUE(units[0]->ValueItemReferenceList.empty());
    // The profile entry shares the list with the plain one, so its API can be reached only after
    // the cast.
    const auto* pu = dynamic_cast<const TProfileUnitDiagTypeItem*>(units[1].get());
    ASSERT_TRUE(pu);
    EXPECT_EQ(pu->API, 0x3A00u);
    EXPECT_EQ(pu->UserStructureIdentifier, 0x1001);
    ASSERT_EQ(pu->ValueItemReferenceList.size(), 3u);
    EXPECT_EQ(pu->ValueItemReferenceList[0]->BitLength, 3u);
    EXPECT_EQ(pu->ValueItemReferenceList[0]->ValueItemTarget, "VI_Mode");

    const auto& log = Ap().LogBookEntryList->LogBookEntryList;
    ASSERT_EQ(log.size(), 2u);
    // The status is wider than 16 bits: 0x210000 is 2162688.
    EXPECT_EQ(log[0]->Status, 0x210000u);
    EXPECT_EQ(log[0]->ErrorCode2Value->Name, "T_Log");
    // In this file an entry has either a single ErrorCode2Value or an ErrorCode2List. The pointer
    // is null in the second case, so it must be tested before its name is read.
    EXPECT_FALSE(log[1]->ErrorCode2Value);
    EXPECT_EQ(log[1]->ErrorCode2List.at(0)->ErrorCode2, 5);
}

TEST_F(GsdmlModel, TextLookupInThePrimaryLanguage)
{
    // Pairs of a text ID and the expected answer. Where both are equal no text was found, because
    // the lookup returns the ID itself instead of an empty string or an error.
    const std::pair<const char*, const char*> cases[] = {
        {"T_DAP1", "Tess IO Head"},             // the first of two texts wins
        {"T_Missing", "T_Missing"},             // no text: the id itself
        {"T_OnlyGerman", "T_OnlyGerman"},       // other languages are not consulted
        {"T_Prefixed", "T_Prefixed"},           // a prefixed Text is skipped
        {"t_dap1", "t_dap1"},                   // exact case
        {"", ""},
    };
    for (const auto& [id, text] : cases)
        EXPECT_EQ(g->GetString_ExternalTextList(QString::fromUtf8(id)), QString::fromUtf8(text)) << id;
    // Covers non-ASCII letters and a resolved ampersand entity in a single value.
    EXPECT_EQ(g->GetString_ExternalTextList(QStringLiteral("T_Umlaut")), QStringLiteral("Ger\u00e4t & Zubeh\u00f6r"));
    // LanguageList holds only the languages beside the primary one, which has its own member; here
    // that leaves German.
    const auto& langs = Ap().ExternalTextList->LanguageList;
    ASSERT_EQ(langs.size(), 1u);
    EXPECT_EQ(langs[0]->Lang, "de");
    EXPECT_EQ(langs[0]->TextList.size(), 2u);

    // The index gives what a walk of the primary texts from the start gives.
    const auto linear = [&](const QString& id) {
        for (const auto& t : Ap().ExternalTextList->PrimaryLanguage->TextList)
            if (t->TextId == id) return t->Value;
        return id;
    };
    // The loop also passes over repeated IDs. For the second entry of such a pair both sides must
    // return the value of the first, not its own.
    for (const auto& t : Ap().ExternalTextList->PrimaryLanguage->TextList)
        EXPECT_EQ(g->GetString_ExternalTextList(t->TextId), linear(t->TextId));
}

TEST_F(GsdmlModel, AccessPointLookups)
{
    const TDeviceAccessPointList& l = *Ap().DeviceAccessPointList;
    const QString head = QStringLiteral("Head Modules");
    // By resolved name, with or without the resolved category.
    EXPECT_EQ(l.Get_DeviceAccessPointItem(QStringLiteral("Tess IO Head"), QString(), g.get()), &Dap(0));
    EXPECT_EQ(l.Get_DeviceAccessPointItem(QStringLiteral("Tess IO Head Compact"), head, g.get()), &Dap(1));
    // The raw category ID does not match, nor does the raw text ID as a name in the next line:
    // this lookup compares resolved texts only.
    EXPECT_FALSE(l.Get_DeviceAccessPointItem(QStringLiteral("Tess IO Head"), QStringLiteral("CAT_Head"), g.get()));
    EXPECT_FALSE(l.Get_DeviceAccessPointItem(QStringLiteral("T_DAP1"), QString(), g.get()));
    // Names cannot be resolved without a model, so a null pointer finds nothing, even for a name
    // that exists.
    EXPECT_FALSE(l.Get_DeviceAccessPointItem(QStringLiteral("Tess IO Head"), QString(), nullptr));
    // By the raw text id.
    EXPECT_EQ(l.Get_DeviceAccessPointItemByID(QStringLiteral("T_DAP2"), head, g.get()), &Dap(1));
    EXPECT_FALSE(l.Get_DeviceAccessPointItemByID(QStringLiteral("T_DAP2"), QStringLiteral("Other"), g.get()));
    EXPECT_FALSE(l.Get_DeviceAccessPointItemByID(QStringLiteral("Tess IO Head"), QString(), g.get()));
    // The index counts from 0, so the second access point gives 1. An unknown ID gives -1, which
    // must be checked before it is used as an index.
    EXPECT_EQ(l.Get_Index_DevAccPointItem(QStringLiteral("DAP2")), 1);
    EXPECT_EQ(l.Get_Index_DevAccPointItem(QStringLiteral("dap2")), -1);
    // Subslot names stay text ids.
    EXPECT_EQ(Dap(0).Get_SubslotName(32768), "T_IF");
    // An unknown subslot gives an empty name. The second access point has neither a subslot list
    // nor a system-defined list, and the call must cope with both being null.
    EXPECT_TRUE(Dap(0).Get_SubslotName(5).isEmpty());
    EXPECT_TRUE(Dap(1).Get_SubslotName(1).isEmpty());
}

TEST(GsdmlModelDefaults, ConstructedObjectsCarryTheirDefaults)
{
    const TGSDML g;
    // The constructor builds the header, the body and the parts that are always needed, so these
    // can be followed before anything is decoded.
    EXPECT_TRUE(g.ProfileHeader && g.ProfileBody && g.ProfileBody->DeviceFunction->Family);
    // The lists of the application process start as null and appear only through decoding.
    EXPECT_FALSE(g.ProfileBody->ApplicationProcess->DeviceAccessPointList);
    EXPECT_FALSE(g.ProfileBody->ApplicationProcess->ExternalTextList);
    EXPECT_EQ(g.ProfileBody->DeviceIdentity->DeviceID, 1);
    // With no text list at all, the lookup still answers with the ID instead of following the null
    // pointer.
    EXPECT_EQ(g.GetString_ExternalTextList(QStringLiteral("T_X")), "T_X");
    const TF_ParameterRecordDataItem f;
    // Five of the F-parameters are checked here as created with the item; the three in the next
    // line wait for the file.
    EXPECT_TRUE(f.F_Check_iPar && f.F_SIL && f.F_CRC_Length && f.F_Block_ID && f.F_Par_CRC);
    EXPECT_FALSE(f.F_CRC_Seed || f.F_Passivation || f.F_iPar_CRC);
    EXPECT_TRUE(f.F_Source_Add->Changeable);
    EXPECT_FALSE(f.F_CRC_Seed);
    const TSystemRedundancy r;
    EXPECT_EQ(r.MinRDHT, 1);
    const TRecordDataReference ref;
    // Both flags start as true, so a reference whose attributes are absent can be seen and
    // changed.
    EXPECT_TRUE(ref.Changeable && ref.Visible);
}

} // namespace
