/*
 * Fills the submodule objects of a GSDML description from XML nodes, then answers how many bytes a
 * submodule exchanges and which entry has a given ID. Reading runs from the top down: the
 * submodule list reads its items, an item reads the shared base part, and that part reads IOData
 * with its data items and channels. A false result normally travels back up the same path, but a
 * few optional parts have their result dropped. Byte lengths are not stored; they are summed from
 * the data items on request, so they mean something only after a read.
 */
#include "profinet/gsdml/GsdmlSubmodules.h"

#include "profinet/gsdml/GsdmlRead.h"

#include <QHash>

namespace tess::gsdml {

using namespace rd;

bool TBitDataItem::Read_BitDataItem(const TXmlElement& node)
{
    const Attrs a(node);
    a.Int("BitOffset", BitOffset);
    a.Text("TextId", TextId);
    return true;
}

bool TDataItem::Read_DataItem(const TXmlElement& node)
{
    const Attrs a(node);
    a.Text("DataType", DataType);
    a.Int("Length", Length);
    a.Bool("UseAsBits", UseAsBits);
    a.Bool("Subordinate", Subordinate);
    a.Text("TextId", TextId);
    // The attribute reads above have no checked result, so the outcome of the item is that of its
    // bit list alone.
    return List(node, "BitDataItem", BitDataItemList, [](TBitDataItem& b, const Node& n) { return b.Read_BitDataItem(n); });
}

namespace {

struct Type_Length {
    const char* name;
    int32_t bytes;
};

// Sizes in bytes, grouped by size. A combined type counts all its parts: Float32+Status8 is 4 + 1
// = 5. Types of variable size, such as OctetString, are left out on purpose of the lookup: they
// yield 0 and rely on the Length attribute.
const Type_Length kTypeLengths[] = {
    {"Integer8", 1}, {"Unsigned8", 1}, {"Boolean", 1}, {"Unsigned8_S", 1},
    {"Integer16", 2}, {"Unsigned16", 2}, {"Unsigned8+Unsigned8", 2}, {"Unsigned16_S", 2}, {"Integer16_S", 2},
    {"N2", 2}, {"V2", 2}, {"L2", 2}, {"R2", 2}, {"T2", 2}, {"D2", 2}, {"E2", 2}, {"X2", 2}, {"Unipolar2.16", 2},
    {"OctetString2+Unsigned8", 3},
    {"Integer32", 4}, {"Unsigned32", 4}, {"Float32", 4}, {"TimeOfDay without date indication", 4},
    {"TimeDifference without date indication", 4}, {"F_MessageTrailer4Byte", 4}, {"N4", 4}, {"T4", 4}, {"C4", 4},
    {"X4", 4},
    {"Float32+Status8", 5}, {"Float32+Unsigned8", 5}, {"F_MessageTrailer5Byte", 5},
    {"TimeOfDay with date indication", 6}, {"TimeDifference with date indication", 6},
    {"Date", 7},
    {"Integer64", 8}, {"Unsigned64", 8}, {"Float64", 8}, {"NetworkTime", 8}, {"NetworkTimeDifference", 8},
    {"TimeStampDifferenceShort", 8},
    {"TimeStamp", 12}, {"TimeStampDifference", 12},
};

} // namespace

int32_t Gsdml_DataTypeLength(QStringView dataType)
{
    // Built once, on the first call, and only read afterwards; C++ guarantees that concurrent
    // first calls wait for this initialisation.
    static const QHash<QString, int32_t> kLengths = [] {
        QHash<QString, int32_t> h;
        for (const Type_Length& t : kTypeLengths) h.insert(QString::fromLatin1(t.name), t.bytes);
        return h;
    }();
    // The hash is keyed by QString, so the view is copied into one for the lookup. The second
    // argument is the result for a name that is not in the table.
    return kLengths.value(dataType.toString(), 0);
}

// An explicit Length wins even over a known type: Unsigned16 with Length 4 gives 4, and without
// Length gives 2. OctetString with Length 3 gives 3. A Length of 0 in the document counts the same
// as a missing one.
int32_t TDataItem::GetLenData() const { return Length != 0 ? Length : Gsdml_DataTypeLength(DataType); }

bool TData::Read_Data(const TXmlElement& node)
{
    const Attrs a(node);
    a.Int("BitOffset", BitOffset);
    a.Int("BitLength", BitLength);
    return true;
}

bool TQuality::Read_Quality(const TXmlElement& node)
{
    const Attrs a(node);
    a.Int("BitOffset", BitOffset);
    a.Text("Format", Format);
    a.Bool("OppositeDirection", OppositeDirection);
    return true;
}

// Data exists from construction on, which lets Read_Channel call into it without a null check.
TChannel::TChannel() : Data(std::make_unique<TData>()) {}
TChannel::~TChannel() = default;

bool TChannel::Read_Channel(const TXmlElement& node)
{
    const Attrs a(node);
    a.Int("Number", Number);
    const Node data = Child(node, "Data");
    // The Data element is mandatory. Without it, or when it cannot be read, the channel fails
    // before Quality is looked at.
    if (!data || !Data->Read_Data(data)) return false;
    // The quality's result is ignored.
    Optional(node, "Quality", Quality, [](TQuality& q, const Node& n) { return q.Read_Quality(n); });
    return true;
}

bool TInputOutput::Read_InputOutput(const TXmlElement& node)
{
    const Attrs a(node);
    a.Text("Consistency", Consistency);
    // One call handles both kinds of child, and each kind goes into its own list. Channels
    // describe bit positions and take no part in the byte sums of TIOData.
    return Read_Kinds(node,
                      Kind_Of<TDataItem>("DataItem", DataItemList, [](TDataItem& d, const Node& n) { return d.Read_DataItem(n); }),
                      Kind_Of<TChannel>("Channel", ChannelList, [](TChannel& c, const Node& n) { return c.Read_Channel(n); }));
}

bool TIOData::Read_IOData(const TXmlElement& node)
{
    const Attrs a(node);
    a.Int("F_IO_StructureDescVersion", F_IO_StructureDescVersion);
    a.Int("F_IO_StructureDescCRC", F_IO_StructureDescCRC);
    const auto read = [](TInputOutput& io, const Node& n) { return io.Read_InputOutput(n); };
    // A failed Input ends the read here, leaving Output unread.
    return Optional(node, "Input", Input, read) && Optional(node, "Output", Output, read);
}

namespace {

// A null pointer stands for a missing Input or Output and gives 0. Otherwise the item lengths add
// up: an Unsigned8 and a Float32+Status8 give 1 + 5 = 6. An item of unknown type without a Length
// adds 0.
int32_t Sum_Lengths(const std::unique_ptr<TInputOutput>& io)
{
    int32_t sum = 0;
    if (io)
        for (const auto& d : io->DataItemList) sum += d->GetLenData();
    return sum;
}

} // namespace

int32_t TIOData::Get_Input() const { return Sum_Lengths(Input); }
int32_t TIOData::Get_Output() const { return Sum_Lengths(Output); }

bool TIsochroneMode::Read_IsochroneMode(const TXmlElement& node)
{
    const Attrs a(node);
    a.Int("T_DC_Base", T_DC_Base);
    a.Int("T_DC_Min", T_DC_Min);
    a.Int("T_DC_Max", T_DC_Max);
    a.Int("T_IO_Base", T_IO_Base);
    a.Int("T_IO_InputMin", T_IO_InputMin);
    a.Int("T_IO_OutputMin", T_IO_OutputMin);
    a.Bool("IsochroneModeRequired", IsochroneModeRequired);
    return true;
}

bool TSlotCluster::Read_SlotCluster(const TXmlElement& node)
{
    const Attrs a(node);
    a.Int("Count", Count);
    a.Int("FieldbusType", FieldbusType);
    return true;
}

bool TEnergySavingModeItem::Read_EnergySavingModeItem(const TXmlElement& node)
{
    const Attrs a(node);
    a.Int("ID", ID);
    a.Int("TimeToPause", TimeToPause);
    a.Int("RTTO", RTTO);
    a.Int("TimeMinLengthOfStay", TimeMinLengthOfStay);
    a.Float("PowerConsumption", PowerConsumption);
    a.Float("EnergyConsumptionToDestination", EnergyConsumptionToDestination);
    a.Float("EnergyConsumptionToOperation", EnergyConsumptionToOperation);
    return true;
}

bool TEnergySavingModeList::Read_EnergySavingModeList(const TXmlElement& node)
{
    return List(node, "EnergySavingModeItem", EnergySavingModeItemList,
                [](TEnergySavingModeItem& e, const Node& n) { return e.Read_EnergySavingModeItem(n); });
}

bool TMeasurementValue::Read_MeasurementValue(const TXmlElement& node)
{
    const Attrs a(node);
    a.Int("ID", ID);
    a.Int("AccuracyDomain", AccuracyDomain);
    a.Int("AccuracyClass", AccuracyClass);
    return true;
}

bool TMeasurementItem::Read_MeasurementItem(const TXmlElement& node)
{
    const Attrs a(node);
    // Number has no default: a text that is no number fails the item.
    if (!a.Int_Strict("Number", Number)) return false;
    // Reached only with a valid Number, so an item that failed above has not touched its value
    // list.
    return List(node, "MeasurementValue", MeasurementValueList,
                [](TMeasurementValue& m, const Node& n) { return m.Read_MeasurementValue(n); });
}

bool TMeasurementList::Read_MeasurementList(const TXmlElement& node)
{
    return List(node, "MeasurementItem", MeasurementItemList,
                [](TMeasurementItem& m, const Node& n) { return m.Read_MeasurementItem(n); });
}

bool TPROFIenergy::Read_PROFIenergy(const TXmlElement& node)
{
    const Attrs a(node);
    a.Text("ProfileVersion", ProfileVersion);
    a.Text("EntityClass", EntityClass);
    a.Text("EntitySubclass", EntitySubclass);
    a.Bool("DynamicTimeAndEnergyValues", DynamicTimeAndEnergyValues);
    a.Bool("PESAP_uses_PROFIenergyASE", PESAP_uses_PROFIenergyASE);
    // Both list results are ignored.
    Optional(node, "EnergySavingModeList", EnergySavingModeList,
             [](TEnergySavingModeList& l, const Node& n) { return l.Read_EnergySavingModeList(n); });
    Optional(node, "MeasurementList", MeasurementList,
             [](TMeasurementList& l, const Node& n) { return l.Read_MeasurementList(n); });
    // This method has no failing path. Even a measurement item rejected for its Number does not
    // turn the result to false.
    return true;
}

bool TObserver::Read_Observer(const TXmlElement& node)
{
    const Attrs a(node);
    a.Text("TypeObserver", TypeObserver);
    return true;
}

bool TReportingSystemEvents::Read_ReportingSystemEvents(const TXmlElement& node)
{
    return List(node, "Observer", ObserverList, [](TObserver& o, const Node& n) { return o.Read_Observer(n); });
}

// IOData is created up front, so Read_SubmoduleItemBase can fill it in place and Get_Input and
// Get_Output can be called on it even before a read.
TSubmoduleItemBase::TSubmoduleItemBase() : IOData(std::make_unique<TIOData>()) {}
TSubmoduleItemBase::~TSubmoduleItemBase() = default;

bool TSubmoduleItemBase::Read_SubmoduleItemBase(const TXmlElement& node)
{
    const Attrs a(node);
    a.Text("ID", ID);
    a.Int("SubmoduleIdentNumber", SubmoduleIdentNumber);
    a.Int("API", API);
    a.Bool("PROFIsafeSupported", PROFIsafeSupported);
    a.Text("Writeable_IM_Records", Writeable_IM_Records);
    a.Bool("IM5_Supported", IM5_Supported);
    a.Int("Max_iParameterSize", Max_iParameterSize);
    a.Int("SubsysModuleDirIndex", SubsysModuleDirIndex);
    a.Text("SupportedSubstitutionModes", SupportedSubstitutionModes);
    a.Bool("MayIssueProcessAlarm", MayIssueProcessAlarm);

    const Node io = Child(node, "IOData");
    // IOData must be present, even for a submodule without process data; an element without
    // children is enough to be found. The test fixtures write such an empty element for the head
    // submodule.
    if (!io || !IOData->Read_IOData(io)) return false;
    // The chain stops at the first part that fails, so the parts named after it stay unread. After
    // a false result the object is partly filled and should not be used as a complete submodule.
    return Optional(node, "RecordDataList", RecordDataList,
                    [](TRecordDataList& r, const Node& n) { return r.Read_RecordDataList(n); }) &&
           Optional(node, "ModuleInfo", ModuleInfo, [](TModuleInfo& m, const Node& n) { return m.Read_ModuleInfo(n); }) &&
           Optional(node, "Graphics", Graphics, [](TGraphics& g, const Node& n) { return g.Read_Graphics(n); }) &&
           Optional(node, "IsochroneMode", IsochroneMode,
                    [](TIsochroneMode& i, const Node& n) { return i.Read_IsochroneMode(n); }) &&
           Optional(node, "SlotCluster", SlotCluster, [](TSlotCluster& s, const Node& n) { return s.Read_SlotCluster(n); }) &&
           Optional(node, "PROFIenergy", PROFIenergy, [](TPROFIenergy& p, const Node& n) { return p.Read_PROFIenergy(n); }) &&
           Optional(node, "ReportingSystemEvents", ReportingSystemEvents,
                    [](TReportingSystemEvents& r, const Node& n) { return r.Read_ReportingSystemEvents(n); });
}

bool TSubmoduleItem::Read_SubmoduleItem(const TXmlElement& node)
{
    const Attrs a(node);
    // The shared part comes first, so RequiredSchemaVersion is left at its default when that part
    // fails.
    if (!Read_SubmoduleItemBase(node)) return false;
    a.Text("RequiredSchemaVersion", RequiredSchemaVersion);
    return true;
}

bool TSubmoduleList::Read_SubModuleList(const TXmlElement& node)
{
    // Both kinds are given the same target list, which is what keeps them side by side. The
    // entries are held as TGsdmlObject, so their kind has to be recovered with the As_ functions
    // below.
    return Read_Kinds(node,
                      Kind_Of<TSubmoduleItem>("SubmoduleItem", SubmoduleList,
                                              [](TSubmoduleItem& i, const Node& n) { return i.Read_SubmoduleItem(n); }),
                      Kind_Of<TPortSubmoduleItem>(
                          "PortSubmoduleItem", SubmoduleList,
                          [](TPortSubmoduleItem& p, const Node& n) { return p.Read_PortSubmoduleItem(n); }));
}

const TSubmoduleItem* TSubmoduleList::As_SubmoduleItem(const TGsdmlObject* entry)
{
    // The cast checks the real type at run time, so an entry of another kind gives null, as does a
    // null entry.
    return dynamic_cast<const TSubmoduleItem*>(entry);
}

const TPortSubmoduleItem* TSubmoduleList::As_PortSubmoduleItem(const TGsdmlObject* entry)
{
    return dynamic_cast<const TPortSubmoduleItem*>(entry);
}

// The ID is reached through the concrete type, so both kinds are tried in turn. An object of
// neither kind gives an empty string, just like null.
QString TSubmoduleList::Entry_ID(const TGsdmlObject* entry)
{
    if (const auto* s = As_SubmoduleItem(entry)) return s->ID;
    if (const auto* p = As_PortSubmoduleItem(entry)) return p->ID;
    return QString();
}

// Searches linearly, so repeated lookups in a long list add up. The pointer still belongs to the
// list and must not be deleted or used after the entry is gone. An empty Submodule_ID matches the
// first entry whose own ID is empty.
const TGsdmlObject* TSubmoduleList::Get_SubmoduleItem(const QString& Submodule_ID) const
{
    for (const auto& e : SubmoduleList)
        if (Entry_ID(e.get()) == Submodule_ID) return e.get();
    return nullptr;
}

} // namespace tess::gsdml
