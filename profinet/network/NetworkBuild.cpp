// Building a network device from its GSDML document.
#include "profinet/gsdml/Gsdml.h"
#include "profinet/network/NetworkFile.h"
#include "profinet/network/NetworkModel.h"

#include <QHash>
#include <algorithm>

namespace tess {

using namespace gsdml;

namespace {

// Counts of a build, saturated just above the largest limit so that sums and products never overflow.
constexpr qint64 kCap = kMaxEntries + 1;
// Both operands are expected to be non-negative and at most kCap, so the plain sum stays far
// inside qint64 before it is cut back to kCap.
qint64 Add(qint64 a, qint64 b) { return std::min(a + b, kCap); }
// The division tests for overflow before anything is multiplied, and the zero test comes first
// because b is the divisor. If kCap were 101, Mul(2, 60) would compare 2 with 101 / 60 = 1 and
// return 101.
qint64 Mul(qint64 a, qint64 b) { return a == 0 || b == 0 ? 0 : (a > kCap / b ? kCap : std::min(a * b, kCap)); }

// The lists that place a module or submodule reference: the fixed list alone, otherwise the allowed
// list and then the used list.
struct Placement {
    // The three pointers borrow strings of the module or submodule reference, so a Placement must
    // not outlive that reference. A null pointer means the list takes no part.
    const QString* fixed = nullptr;
    const QString* allowed = nullptr;
    const QString* used = nullptr;
};

// Size_Check and Builder both choose their lists here, which keeps the count in step with what is
// built. With fixed set, the allowed and used lists are ignored. A reference that has only a used
// list places nothing, because used is looked at only beside a non-empty allowed list.
Placement Placement_Of(const QString& fixed, const QString& allowed, const QString& used)
{
    if (!fixed.isEmpty()) return {&fixed, nullptr, nullptr};
    if (!allowed.isEmpty()) return {nullptr, &allowed, used.isEmpty() ? nullptr : &used};
    return {};
}

qint64 Numbers_In(const std::vector<Number_Range>& ranges)
{
    // Range lengths are added without looking for overlaps: 1 to 4 and 3 to 6 give 8 here, while
    // Distinct_Count gives 6 for the same ranges.
    qint64 n = 0;
    for (const Number_Range& r : ranges) n = Add(n, r.Count());
    return n;
}

// How many slots or subslots a list of new ones ends with: every entry of `always` is added, each
// number of `ranges` only when no entry has it yet.
qint64 Distinct_Count(std::vector<Number_Range> ranges, std::vector<int> always)
{
    // Sorting by first number lets the merge compare each range with the last merged one only.
    std::sort(ranges.begin(), ranges.end(), [](const Number_Range& a, const Number_Range& b) { return a.first < b.first; });
    std::vector<Number_Range> merged;
    for (const Number_Range& r : ranges) {
        // Ranges that overlap or touch become one, so a number is counted once: 1 to 4 and 3 to 6
        // become 1 to 6.
        if (!merged.empty() && r.first <= merged.back().last + 1)
            merged.back().last = std::max(merged.back().last, r.last);
        else
            merged.push_back(r);
    }
    // Repeats in `always` count in full here, since each of them becomes an entry of its own.
    // Example: ranges 1 to 6 with always {0, 3, 3} start at 3 + 6 = 9.
    qint64 n = qint64(always.size());
    for (const Number_Range& r : merged) n += r.Count();
    // From here on a number is needed once only, because a range number already covered by
    // `always` is saved once, however often it is repeated.
    std::sort(always.begin(), always.end());
    always.erase(std::unique(always.begin(), always.end()), always.end());
    for (int num : always) {
        // upper_bound finds the first range that starts after num, so only the range before it can
        // hold num. In the example 3 lies in 1 to 6 and 0 lies in none, so 9 drops to 8: the
        // entries 0, 3, 3, 1, 2, 4, 5 and 6.
        auto it = std::upper_bound(merged.begin(), merged.end(), num,
                                   [](int v, const Number_Range& r) { return v < r.first; });
        if (it != merged.begin() && num <= std::prev(it)->last) --n;
    }
    return n;
}

QString Refusal(const char* what, qint64 limit)
{
    return QStringLiteral("The device description asks for more than %1 %2").arg(limit).arg(QLatin1String(what));
}

const TDeviceAccessPointItem* Find_Access_Point(const TGSDML& doc, const QString& name_id, const QString& name,
                                                const QString& category)
{
    // ProfileBody and ApplicationProcess are dereferenced unchecked, so the document must have
    // both. The access point list itself may be missing, which gives nullptr.
    const TDeviceAccessPointList* list = doc.ProfileBody->ApplicationProcess->DeviceAccessPointList.get();
    if (!list) return nullptr;
    // A given ID decides alone; the name is used only when there is no ID, and a failed ID lookup
    // does not fall back to it.
    if (!name_id.isEmpty()) return list->Get_DeviceAccessPointItemByID(name_id, category, &doc);
    return list->Get_DeviceAccessPointItem(name, category, &doc);
}

// Lookups the build and its count share: value items by ID, subslot names by number.
class Lookups {
public:
    explicit Lookups(const TGSDML& doc) : doc_(doc)
    {
        // On a repeated ID the first item stays. The table holds plain pointers into the document,
        // so the document must outlive this object and keep its value list unchanged.
        if (const TValueList* values = doc.ProfileBody->ApplicationProcess->ValueList.get())
            for (const auto& v : values->ValueItemList)
                if (!value_items_.contains(v->ID)) value_items_.insert(v->ID, v.get());
    }

    const TGSDML& Doc() const { return doc_; }
    QString R(const QString& id) const { return doc_.GetString_ExternalTextList(id); }

    // The first value item of an ID, as TValueList::Get_ValueItem finds it.
    const TValueItem* Value_Item(const QString& id) const { return value_items_.value(id, nullptr); }

    // The text id of the first item of `desc` with the number; null when there is none.
    const QString* Subslot_TextId(const TSubslotList* desc, int num)
    {
        if (!desc) return nullptr;
        // The number table of a subslot list is built on the first question about that list and
        // kept under the list's address, so later lookups don't walk the items again.
        auto it = subslot_names_.find(desc);
        if (it == subslot_names_.end()) {
            QHash<int, QString> names;
            for (const auto& item : desc->SubslotItemList)
                if (!names.contains(int(item->SubslotNumber))) names.insert(int(item->SubslotNumber), item->TextId);
            it = subslot_names_.insert(desc, std::move(names));
        }
        const auto name = it->constFind(num);
        // The pointer leads into the cached table and not to a copy. Null means the number has no
        // item, which callers can tell apart from an item whose text id is empty.
        return name == it->constEnd() ? nullptr : &name.value();
    }

    // What copying the parameter records costs: records, parameters and their discrete values.
    qint64 Param_Entries(const TRecordDataList* list) const
    {
        // Mirrors what Get_ParametersGroup and Get_Parameters create. One record with two
        // parameters, one of them with three assignments, costs 1 + 2 + 3 = 6. A missing list
        // costs 0 and an unknown value item adds nothing.
        qint64 n = 0;
        if (!list) return n;
        for (const auto& rec : list->ParameterRecordDataItemList) {
            n = Add(n, 1);
            for (const auto& ref : rec->RecordDataReferenceList) {
                n = Add(n, 1);
                if (!ref->ValueItemTarget.isEmpty())
                    if (const TValueItem* item = Value_Item(ref->ValueItemTarget))
                        n = Add(n, qint64(item->AssignmentsList.size()));
            }
        }
        return n;
    }

private:
    const TGSDML& doc_;
    QHash<QString, const TValueItem*> value_items_;
    QHash<const TSubslotList*, QHash<int, QString>> subslot_names_;
};

// What building a device would create, counted from the description before anything is built:
// slot and subslot lists are counted as ranges, never expanded.
class Size_Check {
public:
    // Holds references only: the Lookups object and the access point must live until Run has
    // returned. The Lookups object is shared with the build, so its tables are made once.
    Size_Check(Lookups& look, const TDeviceAccessPointItem& dap) : look_(look), dap_(dap) {}

    // Empty when the device stays within the limits, otherwise the reason.
    QString Run()
    {
        // The steps follow the order of Builder::Build: submodule costs are needed to size
        // modules, and module sizes are needed to price their placement in slots.
        qint64 entries = 0;
        const TApplicationProcess& ap = *look_.Doc().ProfileBody->ApplicationProcess;
        if (ap.SubmoduleList)
            for (const auto& entry : ap.SubmoduleList->SubmoduleList) {
                const TRecordDataList* records = nullptr;
                if (const TSubmoduleItem* item = TSubmoduleList::As_SubmoduleItem(entry.get()))
                    records = item->RecordDataList.get();
                else if (const TPortSubmoduleItem* port = TSubmoduleList::As_PortSubmoduleItem(entry.get()))
                    records = port->RecordDataList.get();
                else
                    continue;
                // A repeated ID still adds its cost, since Build creates an object for every such
                // entry. Only the first one goes into sub_params_, as references resolve to the
                // first.
                const qint64 params = look_.Param_Entries(records);
                entries = Add(entries, Add(1, params));
                const QString id = TSubmoduleList::Entry_ID(entry.get());
                if (!sub_params_.contains(id)) sub_params_.insert(id, params);
            }
        if (ap.ModuleList)
            for (const auto& item : ap.ModuleList->ModuleItemList) {
                // `parts` is made anew for each module, because the subslot limit applies to one
                // module at a time.
                std::vector<Fixed_Part> parts;
                Virtual_Parts(item->VirtualSubmoduleList.get(), parts);
                qint64 size = 0;
                if (!Count_Module(parts, item->PhysicalSubslots, item->UseableSubmodules.get(), size))
                    return Refusal("subslots per slot", kMaxSubslots);
                // One entry for the module itself plus what it holds. This is the cost of the
                // module's definition; copies made by slots are added later by Count_Placement.
                entries = Add(entries, Add(1, size));
                if (!module_size_.contains(item->ID)) module_size_.insert(item->ID, size);
            }

        // The access point's own module gets its virtual submodules, then the interface, then the
        // ports, the same parts that Build appends to `head`.
        std::vector<Fixed_Part> parts;
        Virtual_Parts(dap_.VirtualSubmoduleList.get(), parts);
        if (const TInterfaceSubmoduleItem* itf = Interface(dap_))
            parts.push_back({int(itf->SubslotNumber), look_.Param_Entries(itf->RecordDataList.get())});
        if (const TSystemDefinedSubmoduleList* sys = dap_.SystemDefinedSubmoduleList.get())
            for (const auto& port : sys->PortSubmoduleItemList)
                parts.push_back({int(port->SubslotNumber), look_.Param_Entries(port->RecordDataList.get())});
        qint64 head = 0;
        if (!Count_Module(parts, dap_.PhysicalSubslots, dap_.UseableSubmodules.get(), head))
            return Refusal("subslots per slot", kMaxSubslots);
        entries = Add(entries, Mul(2, head));  // the access point's module and its slot's copy

        // `creating` collects the ranges that can bring slots into being, first the physical slots
        // and then those named by module references. Their distinct count is tested after the
        // loop.
        std::vector<Number_Range> creating = Parse_Number_Ranges(dap_.PhysicalSlots);
        entries = Add(entries, Numbers_In(creating));
        if (dap_.UseableModules)
            for (const auto& ref : dap_.UseableModules->ModuleItemRefList) {
                const auto it = module_size_.constFind(ref->ModuleItemTarget);
                // A reference to an unknown module costs nothing, as Import_Module returns early
                // for it.
                if (it == module_size_.constEnd()) continue;
                Count_Placement(Placement_Of(ref->FixedInSlots, ref->AllowedInSlots, ref->UsedInSlots), *it, entries,
                                creating);
            }
        // The access point's slot goes in as `always` because Build appends it without a check;
        // other numbers get a slot only if none exists yet.
        if (Distinct_Count(std::move(creating), {Read_Gsdml_Int(dap_.FixedInSlots, 0)}) > kMaxSlots)
            return Refusal("slots per device", kMaxSlots);

        // The update-time list has one entry for each pair of send clock and reduction ratio, so 3
        // clocks and 4 ratios give 12. Without timing properties the two defaults make one pair.
        qint64 times = 1;
        if (const TInterfaceSubmoduleItem* itf = Interface(dap_))
            if (itf->ApplicationRelationsIntSubItem && itf->ApplicationRelationsIntSubItem->TimingProperties) {
                const auto& timing = *itf->ApplicationRelationsIntSubItem->TimingProperties;
                times = Mul(Values_In(timing.SendClock), Values_In(timing.ReductionRatio));
            }
        if (times > kMaxUpdateTimes) return Refusal("entries in the update-time list", kMaxUpdateTimes);
        entries = Add(entries, times);

        // Tested last, on the saturated total. kCap is one above kMaxEntries, so a total that hit
        // the cap still compares as too large.
        if (entries > kMaxEntries)
            return Refusal("entries in all (slot and subslot numbers, parameters and their values, every copy counted)",
                           kMaxEntries);
        return QString();
    }

    static const TInterfaceSubmoduleItem* Interface(const TDeviceAccessPointItem& dap)
    {
        // The interface counts only when its read flag is set; a list without the flag gives
        // nullptr even if it holds an item. Build uses this same function, so both agree on
        // whether there is an interface.
        const TSystemDefinedSubmoduleList* sys = dap.SystemDefinedSubmoduleList.get();
        return sys && sys->InterfaceSubmoduleItemRead ? sys->InterfaceSubmoduleItem.get() : nullptr;
    }

private:
    // A subslot that a module always gets (virtual, interface or port submodule) and its parameters.
    struct Fixed_Part {
        int num;
        qint64 params;
    };

    void Virtual_Parts(const TVirtualSubmoduleList* list, std::vector<Fixed_Part>& parts) const
    {
        if (!list) return;
        for (const auto& v : list->VirtualSubmoduleItelList)
            parts.push_back({Read_Gsdml_Int(v->FixedInSubslots, 1), look_.Param_Entries(v->RecordDataList.get())});
    }

    // The numbers one reference names: each adds a choice or a selection, and each selection copies
    // what the target brings.
    static void Count_Placement(const Placement& pl, qint64 target, qint64& entries, std::vector<Number_Range>& creating)
    {
        // `each` is the cost of one number. `creates` tells whether a number may bring a new slot
        // or subslot into being, in which case its ranges also go to the distinct count.
        auto count = [&](const QString& text, qint64 each, bool creates) {
            const std::vector<Number_Range> ranges = Parse_Number_Ranges(text);
            entries = Add(entries, Mul(Numbers_In(ranges), each));
            if (creates) creating.insert(creating.end(), ranges.begin(), ranges.end());
        };
        // Fixed and used numbers select the target, which costs one entry plus its contents; an
        // allowed number only adds a choice. With a target of 10, allowed 1 to 4 and used 1 cost 4
        // + 11 = 15. Used numbers create nothing, since the import only selects in places that
        // exist.
        if (pl.fixed) count(*pl.fixed, Add(1, target), true);
        if (pl.allowed) count(*pl.allowed, 1, true);
        if (pl.used) count(*pl.used, Add(1, target), false);
    }

    // What a module (and a slot's copy of it) holds; false when it has more subslots than a slot may.
    bool Count_Module(const std::vector<Fixed_Part>& parts, const QString& physical, const TUseableSubmodules* useable,
                      qint64& size)
    {
        size = 0;
        // Holds the numbers of the fixed parts with repeats, because Add_Virtual_Subslots and the
        // interface and port steps append without looking for an existing number.
        std::vector<int> always;
        for (const Fixed_Part& part : parts) {
            always.push_back(part.num);
            // With 6 parameter entries a part costs 1 + 2 * 6 = 13: the subslot, the parameters of
            // its submodule and the parameters copied into the subslot.
            size = Add(size, Add(1, Mul(2, part.params)));  // its own submodule and the subslot's copy
        }
        std::vector<Number_Range> creating = Parse_Number_Ranges(physical);
        size = Add(size, Numbers_In(creating));
        if (useable)
            for (const auto& ref : useable->SubmoduleItemRefList) {
                // Needs sub_params_ to be filled, so Run goes through the submodule list before it
                // sizes any module. Unknown targets are skipped, as in Import_Submodule.
                const auto it = sub_params_.constFind(ref->SubmoduleItemTarget);
                if (it == sub_params_.constEnd()) continue;
                Count_Placement(Placement_Of(ref->FixedInSubslots, ref->AllowedInSubslots, ref->UsedInSubslots), *it,
                                size, creating);
            }
        // `size` is complete even when the result is false, but Run refuses at that point and
        // doesn't use it.
        return Distinct_Count(std::move(creating), std::move(always)) <= kMaxSubslots;
    }

    static qint64 Values_In(const QString& text)
    {
        const qsizetype n = text.isEmpty() ? 0 : TGSDML::Parse_ValueList(text).size();
        return n > 0 ? qint64(n) : 1;  // no number keeps the single default
    }

    Lookups& look_;
    const TDeviceAccessPointItem& dap_;
    // The stored number leaves out the submodule's own entry; Count_Placement adds 1 for the
    // choice or selection itself.
    QHash<QString, qint64> sub_params_;   // first usable submodule of each ID: its parameter entries
    QHash<QString, qint64> module_size_;  // first module of each ID: what a slot's copy of it holds
};

// The subslots of one module being built, found by number (the first of each number).
class Subslots_Of {
public:
    // The index starts empty and does not read subslots the module already has, so wrap a module
    // before its first subslot is added and append only through this object.
    explicit Subslots_Of(TPROFINET_Module& m) : m_(m) {}

    // The pointer leads into a vector and is good only until the next Append, which may move the
    // elements.
    TPROFINET_Subslot* Find(int num)
    {
        const auto it = at_.constFind(num);
        return it == at_.constEnd() ? nullptr : &m_.SubslotsList[size_t(*it)];
    }
    TPROFINET_Subslot& Append(TPROFINET_Subslot ss)
    {
        // The size before push_back is the index of the new element. Repeated numbers are stored
        // in the list as well, but Find keeps returning the first one.
        if (!at_.contains(ss.SubslotNum)) at_.insert(ss.SubslotNum, qsizetype(m_.SubslotsList.size()));
        m_.SubslotsList.push_back(std::move(ss));
        return m_.SubslotsList.back();
    }
    TPROFINET_Module& Module() { return m_; }

private:
    TPROFINET_Module& m_;
    QHash<int, qsizetype> at_;
};

// The pieces of a device build: the document and where the built objects go.
class Builder {
public:
    // The device and the document are borrowed and must outlive the builder. The document is not
    // const because parsing value lists leaves its result in doc_.ArrValueList.
    Builder(TPROFINET_Device& d, TGSDML& doc) : d_(d), doc_(doc), look_(doc) {}

    QString R(const QString& id) const { return look_.R(id); }

    // Parameter records ------------------------------------------------------
    bool Get_Parameters(TParametersGroup& g, const TParameterRecordDataItem& rec) const
    {
        // Parameters keep the order of the references in the record, and text ids are resolved to
        // strings here.
        for (const auto& ref : rec.RecordDataReferenceList) {
            TParam p;
            p.ByteOffset = int(ref->ByteOffset);
            p.BitOffset = ref->BitOffset;
            p.BitLength = ref->BitLength;
            p.Name = R(ref->TextId);
            p.Length = ref->Length;
            p.DataType = ref->DataType;
            p.DefaultValue = ref->DefaultValue;
            p.AllowedValues = ref->AllowedValues;
            // A target that names no value item is not an error: the parameter is kept, just
            // without discrete values.
            if (!ref->ValueItemTarget.isEmpty())
                if (const TValueItem* item = look_.Value_Item(ref->ValueItemTarget))
                    for (const auto& a : item->AssignmentsList)
                        p.Add_Discrete(Read_Gsdml_Int(a->Content, 0), R(a->TextId));
            g.Parameters_List.push_back(std::move(p));
        }
        return true;
    }

    bool Get_ParametersGroup(TParametersGroup_List& out, const TRecordDataList* list) const
    {
        // A missing record list is success with no groups. Groups are appended, so `out` keeps
        // what it already holds.
        if (!list) return true;
        for (const auto& rec : list->ParameterRecordDataItemList) {
            TParametersGroup g;
            g.GroupName = R(rec->Name);
            g.Ind = rec->Index_;
            g.DataConst = rec->GetConstData();
            g.DataByteOffset = 0;
            g.Length = rec->Len;
            if (!Get_Parameters(g, *rec)) return false;
            out.push_back(std::move(g));
        }
        return true;
    }

    // Submodules -------------------------------------------------------------
    void Read_SubmoduleItem(TPROFINET_Submodule& s, const TSubmoduleItemBase& item) const
    {
        // Works on the base type, so usable submodules and virtual ones are filled by the same
        // code. Without ModuleInfo or IOData the name, info or data lengths keep their initial
        // values.
        s.ID = item.ID;
        if (item.ModuleInfo) {
            s.Name = R(item.ModuleInfo->Name);
            s.Info = R(item.ModuleInfo->InfoText);
        }
        s.IdentNumber = item.SubmoduleIdentNumber;
        s.API = item.API;
        if (item.IOData) {
            s.DataLenIn = item.IOData->Get_Input();
            s.DataLenOut = item.IOData->Get_Output();
        }
        Get_ParametersGroup(s.ParametersList, item.RecordDataList.get());
    }

    // The caller supplies the API: 0 for ports in the general submodule list, and the API carried
    // over from the virtual submodules for the access point's own ports.
    void Read_Port(TPROFINET_Submodule& s, const TPortSubmoduleItem& port, quint32 api) const
    {
        s.ID = port.ID;
        s.Name = R(port.TextId);
        s.IdentNumber = port.SubmoduleIdentNumber;
        s.API = api;
        s.ParameterizationDisallowed = port.ParameterizationDisallowed;
        Get_ParametersGroup(s.ParametersList, port.RecordDataList.get());
    }

    // The device owns the object, and the returned plain pointer stays valid while Own_Submodules
    // grows, because only the unique_ptr moves and not the submodule.
    TPROFINET_Submodule* Own_Submodule()
    {
        d_.Own_Submodules.push_back(std::make_unique<TPROFINET_Submodule>());
        return d_.Own_Submodules.back().get();
    }

    // A fixed subslot holding `sub` as its selected and only submodule.
    static TPROFINET_Subslot Fixed_Subslot(int num, const QString& name, TPROFINET_Submodule* sub)
    {
        TPROFINET_Subslot ss;
        ss.SubslotNum = num;
        ss.SubSlotName = name;
        ss.Fixed = true;
        ss.SubmodulesList = {sub};
        ss.Select_Submodule(sub);
        return ss;
    }

    // The resolved name the access point gives a subslot number.
    QString Dap_Subslot_Name(const TDeviceAccessPointItem& dap, int num)
    {
        // A number without an item is still resolved, with an empty ID, whereas Subslot_Name
        // returns an empty name without a lookup.
        const QString* id = look_.Subslot_TextId(dap.SubslotList.get(), num);
        return R(id ? *id : QString());
    }

    // Subslot names come from the access point's list, also when the submodules belong to an
    // ordinary module.
    void Add_Virtual_Subslots(Subslots_Of& m, const TVirtualSubmoduleList* list, const TDeviceAccessPointItem& dap,
                              quint32* running_api)
    {
        if (!list) return;
        for (const auto& v : list->VirtualSubmoduleItelList) {
            const int num = Read_Gsdml_Int(v->FixedInSubslots, 1);
            TPROFINET_Submodule* sub = Own_Submodule();
            Read_SubmoduleItem(*sub, *v);
            // Overwritten on each pass, so the caller ends up with the API of the last virtual
            // submodule, or with its own starting value when the list is empty.
            if (running_api) *running_api = sub->API;
            // Appended without a check for an existing number; Size_Check counts these parts one
            // by one for the same reason.
            m.Append(Fixed_Subslot(num, Dap_Subslot_Name(dap, num), sub));
        }
    }

    QString Subslot_Name(const TSubslotList* desc, int num)
    {
        const QString* id = look_.Subslot_TextId(desc, num);
        return id ? R(*id) : QString();
    }

    TPROFINET_Subslot& Subslot_Or_New(Subslots_Of& m, int num, const TSubslotList* desc)
    {
        // An existing subslot is returned unchanged, so `desc` names only new ones. The reference
        // is good until the next append to the module.
        if (TPROFINET_Subslot* ss = m.Find(num)) return *ss;
        TPROFINET_Subslot ss;
        ss.SubslotNum = num;
        ss.SubSlotName = Subslot_Name(desc, num);
        return m.Append(std::move(ss));
    }

    void Create_Subslots(Subslots_Of& m, const QString& PhysicalSubslots, const TSubslotList* SubslotListDesc)
    {
        // Both ends of a range are included. Numbers already taken by a virtual, interface or port
        // subslot are left as they are. The loops are bounded because Size_Check ran before the
        // build.
        for (const Number_Range& r : Parse_Number_Ranges(PhysicalSubslots))
            for (int num = r.first; num <= r.last; ++num) Subslot_Or_New(m, num, SubslotListDesc);
    }

    void Import_Submodule(Subslots_Of& m, const TSubmoduleItemRef& ref, const TSubslotList* desc)
    {
        // Finds only submodules already registered in submodule_by_id_; a reference to any other
        // ID is dropped silently.
        TPROFINET_Submodule* sub = submodule_by_id_.value(ref.SubmoduleItemTarget, nullptr);
        if (!sub) return;
        const Placement pl = Placement_Of(ref.FixedInSubslots, ref.AllowedInSubslots, ref.UsedInSubslots);
        // Fixed replaces the choices gathered from earlier references, so the submodule becomes
        // the only one in the list. A later reference to the same number can still add to it.
        if (pl.fixed)
            for (const Number_Range& r : Parse_Number_Ranges(*pl.fixed))
                for (int num = r.first; num <= r.last; ++num) {
                    TPROFINET_Subslot& ss = Subslot_Or_New(m, num, desc);
                    ss.SubmodulesList = {sub};
                    ss.SubModNameList = QStringList{sub->Name};
                    ss.Select_Submodule(sub);
                }
        // Allowed adds a choice after the existing ones and selects nothing. A number without a
        // subslot gets one.
        if (pl.allowed)
            for (const Number_Range& r : Parse_Number_Ranges(*pl.allowed))
                for (int num = r.first; num <= r.last; ++num) {
                    TPROFINET_Subslot& ss = Subslot_Or_New(m, num, desc);
                    ss.SubmodulesList.push_back(sub);
                    ss.SubModNameList << sub->Name;
                }
        // Runs after the allowed pass, which may just have created the subslots it selects in.
        // With allowed 2 to 4 and used 2 and 9, subslots 2, 3 and 4 exist, 2 gets the selection,
        // and 9 is ignored unless it was there before.
        if (pl.used)
            for (const Number_Range& r : Parse_Number_Ranges(*pl.used))
                for (int num = r.first; num <= r.last; ++num)
                    if (TPROFINET_Subslot* ss = m.Find(num)) ss->Select_Submodule(sub);
    }

    void Import_Submodules(Subslots_Of& m, const TUseableSubmodules* useable, const TSubslotList* desc)
    {
        if (!useable) return;
        // References are applied in document order, which decides the order of choices and which
        // fixed entry has the last word.
        for (const auto& ref : useable->SubmoduleItemRefList) Import_Submodule(m, *ref, desc);
    }

    // Modules and slots ------------------------------------------------------
    void Read_ModuleItem(TPROFINET_Module& module, const TModuleItem& item, const TDeviceAccessPointItem& dap)
    {
        module.ID = item.ID;
        module.ModuleIdentNumber = item.ModuleIdentNumber;
        if (item.ModuleInfo) {
            module.Name = R(item.ModuleInfo->Name);
            module.Info = R(item.ModuleInfo->InfoText);
            module.OrderNumber = item.ModuleInfo->OrderNumber;
        }
        // Virtual subslots go in first, so the physical list and the references find them by
        // number instead of creating a second subslot.
        Subslots_Of m(module);
        Add_Virtual_Subslots(m, item.VirtualSubmoduleList.get(), dap, nullptr);
        if (!item.PhysicalSubslots.isEmpty()) Create_Subslots(m, item.PhysicalSubslots, item.SubslotList.get());
        Import_Submodules(m, item.UseableSubmodules.get(), item.SubslotList.get());
    }

    // The pointer leads into SlotList and is good only until the next Append_Slot.
    TPROFINET_Slot* Find_Slot(int num)
    {
        const auto it = slot_at_.constFind(num);
        return it == slot_at_.constEnd() ? nullptr : &d_.SlotList[size_t(*it)];
    }

    TPROFINET_Slot& Append_Slot(TPROFINET_Slot s)
    {
        // insert would redirect an existing number to the new slot, so callers check Find_Slot
        // first. The access point's slot needs no check because it is the first one appended.
        slot_at_.insert(s.SlotNum, qsizetype(d_.SlotList.size()));
        d_.SlotList.push_back(std::move(s));
        return d_.SlotList.back();
    }

    void Create_Slots(const QString& PhysicalSlots)
    {
        for (const Number_Range& r : Parse_Number_Ranges(PhysicalSlots))
            for (int num = r.first; num <= r.last; ++num) {
                // Skips numbers that have a slot, above all the access point's own when the
                // physical list names it too.
                if (Find_Slot(num)) continue;
                TPROFINET_Slot s;
                s.SlotNum = num;
                Append_Slot(std::move(s));
            }
    }

    void Import_Module(const TModulesItemRef& ref)
    {
        // Needs the module list to be read already; a reference to an unknown module is ignored.
        TPROFINET_Module* mod = module_by_id_.value(ref.ModuleItemTarget, nullptr);
        if (!mod) return;
        const Placement pl = Placement_Of(ref.FixedInSlots, ref.AllowedInSlots, ref.UsedInSlots);
        const QString choice = mod->Choice_Text();
        if (pl.fixed)
            for (const Number_Range& r : Parse_Number_Ranges(*pl.fixed))
                for (int num = r.first; num <= r.last; ++num) {
                    if (TPROFINET_Slot* s = Find_Slot(num)) {
                        s->ModulesList = {mod};
                        s->Select_Module(mod);
                    } else {
                        // A reference may name a slot that the physical list leaves out, and the
                        // slot is then created. Size_Check adds these ranges to the slot count as
                        // well.
                        TPROFINET_Slot ns;
                        ns.SlotNum = num;
                        ns.ModulesList = {mod};
                        ns.ModNameList = QStringList{choice};
                        ns.Select_Module(mod);
                        Append_Slot(std::move(ns));
                    }
                }
        if (pl.allowed)
            for (const Number_Range& r : Parse_Number_Ranges(*pl.allowed))
                for (int num = r.first; num <= r.last; ++num) {
                    if (TPROFINET_Slot* s = Find_Slot(num)) {
                        s->ModulesList.push_back(mod);
                        s->ModNameList << choice;
                    } else {
                        // The new slot offers the module but has no selection from this pass; the
                        // used pass below makes it.
                        TPROFINET_Slot ns;
                        ns.SlotNum = num;
                        ns.ModulesList = {mod};
                        ns.ModNameList = QStringList{choice};
                        Append_Slot(std::move(ns));
                    }
                }
        // Selects only in existing slots, so it has to follow the allowed pass.
        if (pl.used)
            for (const Number_Range& r : Parse_Number_Ranges(*pl.used))
                for (int num = r.first; num <= r.last; ++num)
                    if (TPROFINET_Slot* s = Find_Slot(num)) s->Select_Module(mod);
    }

    // The whole device ---------------------------------------------------------
    bool Build(QString* refused)
    {
        // Set before the first return, so a device without a matching access point still has one
        // send clock and one ratio. They also stay when the document gives no usable values.
        d_.Values_SendClock = {32};
        d_.Values_ReductionRadio = {2};
        const TDeviceAccessPointItem* dap = Find_Access_Point(doc_, d_.DeviceNameID, d_.DeviceName, d_.DeviceCategoryRef);
        // No matching access point counts as success, not as a refusal; the device then has no
        // slots from this call.
        if (!dap) return true;
        // Checked before any slot, module or submodule is created, so a refusal leaves those lists
        // untouched.
        const QString reason = Size_Check(look_, *dap).Run();
        if (!reason.isEmpty()) {
            if (refused) *refused = reason;
            return false;
        }
        const TApplicationProcess& ap = *doc_.ProfileBody->ApplicationProcess;

        QString send_clock, reduction;
        const TSystemDefinedSubmoduleList* sys = dap->SystemDefinedSubmoduleList.get();
        const TInterfaceSubmoduleItem* itf = Size_Check::Interface(*dap);
        if (itf && itf->ApplicationRelationsIntSubItem && itf->ApplicationRelationsIntSubItem->TimingProperties) {
            send_clock = itf->ApplicationRelationsIntSubItem->TimingProperties->SendClock;
            reduction = itf->ApplicationRelationsIntSubItem->TimingProperties->ReductionRatio;
        }
        d_.MinDevInterval = dap->MinDeviceInterval;

        // Submodules come before modules, because reading a module resolves its submodule
        // references through submodule_by_id_.
        if (ap.SubmoduleList)
            for (const auto& entry : ap.SubmoduleList->SubmoduleList) {
                auto sub = std::make_unique<TPROFINET_Submodule>();
                if (const TSubmoduleItem* item = TSubmoduleList::As_SubmoduleItem(entry.get()))
                    Read_SubmoduleItem(*sub, *item);
                else if (const TPortSubmoduleItem* port = TSubmoduleList::As_PortSubmoduleItem(entry.get()))
                    Read_Port(*sub, *port, 0);
                else
                    continue;
                // Registered before the move, which empties `sub`. The stored pointer stays valid,
                // since the submodule itself does not move.
                if (!submodule_by_id_.contains(sub->ID)) submodule_by_id_.insert(sub->ID, sub.get());
                d_.SubmoduleList.push_back(std::move(sub));
            }
        if (ap.ModuleList)
            for (const auto& item : ap.ModuleList->ModuleItemList) {
                auto m = std::make_unique<TPROFINET_Module>();
                Read_ModuleItem(*m, *item, *dap);
                // Later modules with the same ID are kept in ModulesList, but references reach the
                // first one only.
                if (!module_by_id_.contains(m->ID)) module_by_id_.insert(m->ID, m.get());
                d_.ModulesList.push_back(std::move(m));
            }

        d_.FixedInSlots = Read_Gsdml_Int(dap->FixedInSlots, 0);
        // The access point's module is kept in Own_Modules, apart from the usable modules in
        // ModulesList. It lives on the heap, so `dm` stays valid.
        d_.Own_Modules.push_back(std::make_unique<TPROFINET_Module>());
        TPROFINET_Module& dm = *d_.Own_Modules.back();
        dm.ID = dap->ID;
        dm.ModuleIdentNumber = dap->ModuleIdentNumber;
        if (dap->ModuleInfo) {
            dm.Name = R(dap->ModuleInfo->Name);
            dm.Info = R(dap->ModuleInfo->InfoText);
            dm.OrderNumber = dap->ModuleInfo->OrderNumber;
        }
        TPROFINET_Slot dap_slot;
        dap_slot.Fixed = true;
        dap_slot.SlotNum = d_.FixedInSlots;
        dap_slot.ModulesList = {&dm};
        // dm has no subslots yet; they reach the slot through Copy_SubSlot_List once they are all
        // in place.
        dap_slot.Selected_Module = &dm;

        // Takes the API of the last virtual submodule and passes it to the interface and the
        // ports, so the virtual subslots must be added first. Without any it stays 0.
        quint32 api = 0;
        Subslots_Of head(dm);
        Add_Virtual_Subslots(head, dap->VirtualSubmoduleList.get(), *dap, &api);
        if (itf) {
            TPROFINET_Submodule* sub = Own_Submodule();
            sub->ID = itf->ID;
            sub->Name = R(itf->TextId);
            sub->IdentNumber = itf->SubmoduleIdentNumber;
            sub->API = api;
            sub->ParameterizationDisallowed = itf->ParameterizationDisallowed;
            Get_ParametersGroup(sub->ParametersList, itf->RecordDataList.get());
            // If a virtual subslot has the same number, both are kept and Find returns the virtual
            // one.
            head.Append(Fixed_Subslot(itf->SubslotNumber, Dap_Subslot_Name(*dap, itf->SubslotNumber), sub));
        }
        if (sys)
            for (const auto& port : sys->PortSubmoduleItemList) {
                TPROFINET_Submodule* sub = Own_Submodule();
                Read_Port(*sub, *port, api);
                head.Append(Fixed_Subslot(port->SubslotNumber, Dap_Subslot_Name(*dap, port->SubslotNumber), sub));
            }
        // After the fixed parts, so physical numbers already taken by them create no second
        // subslot.
        Create_Subslots(head, dap->PhysicalSubslots, dap->SubslotList.get());
        Import_Submodules(head, dap->UseableSubmodules.get(), dap->SubslotList.get());
        // Comes after the last change to `head`: a subslot added to dm later would not be in the
        // slot's list.
        dap_slot.Copy_SubSlot_List(dm.SubslotsList);
        // Appended before the physical slots, so its number is taken and Create_Slots passes over
        // it.
        Append_Slot(std::move(dap_slot));

        // Before the module references, so physical slots keep the order of their list and slots
        // created only by a reference follow them.
        Create_Slots(dap->PhysicalSlots);
        if (dap->UseableModules)
            for (const auto& ref : dap->UseableModules->ModuleItemRefList) Import_Module(*ref);

        auto numbers = [this](const QString& text, std::vector<int>& into) {
            // Text that is empty, can't be read or holds no value leaves the default in place.
            // Values_In counts such text as 1 to match.
            if (text.isEmpty() || !doc_.GetValuesFromValueList(text) || doc_.ArrValueList.isEmpty()) return;
            into.assign(doc_.ArrValueList.begin(), doc_.ArrValueList.end());
        };
        // The parsed values pass through the shared doc_.ArrValueList, so each list is copied out
        // before the next one is parsed.
        numbers(send_clock, d_.Values_SendClock);
        numbers(reduction, d_.Values_ReductionRadio);

        d_.UpdateTimeVal.clear();
        d_.UpdateTimeVal.reserve(qsizetype(d_.Values_SendClock.size() * d_.Values_ReductionRadio.size()));
        const QLocale loc = General_Locale();
        // The ratio runs fastest: the entry for clock i and ratio j is at i * (number of ratios) +
        // j. Clocks 32 and 64 with ratios 1 and 2 give 1, 2, 2, 4, as 32 * 0.03125 is 1. Equal
        // results are not merged, which would break this index.
        for (int sc : d_.Values_SendClock)
            for (int rr : d_.Values_ReductionRadio)
                d_.UpdateTimeVal << Format_General(double(sc) * 0.03125 * double(rr), loc);
        return true;
    }

private:
    TPROFINET_Device& d_;
    TGSDML& doc_;
    // Shared with Size_Check, so tables filled during the count serve the build too.
    Lookups look_;
    QHash<QString, TPROFINET_Submodule*> submodule_by_id_;  // the first of each ID
    QHash<QString, TPROFINET_Module*> module_by_id_;        // the first of each ID
    // Indexes and not pointers, because SlotList moves its elements when it grows.
    QHash<int, qsizetype> slot_at_;                         // index in SlotList of each slot number
};

} // namespace

TPROFINET_Device::TPROFINET_Device() = default;
// Defined in this file because destroying the held document needs the full TGSDML type, which
// Gsdml.h provides here.
TPROFINET_Device::~TPROFINET_Device() = default;

void TPROFINET_Device::Set_GSDML(std::unique_ptr<TGSDML> doc)
{
    // The previous document is released even when `doc` is null, and the call then ends with no
    // document set.
    gsdml_ = std::move(doc);
    if (!gsdml_) return;
    const TDeviceAccessPointList* list = gsdml_->ProfileBody->ApplicationProcess->DeviceAccessPointList.get();
    if (!list) return;
    // Compares resolved names with DeviceName, so DeviceName must be set before this call. The
    // loop does not stop at a match: among several access points of that name the last one gives
    // NameOfStation, and without a match it keeps its value.
    for (const auto& dap : list->DevAccPointItemList)
        if (dap->ModuleInfo && gsdml_->GetString_ExternalTextList(dap->ModuleInfo->Name) == DeviceName)
            NameOfStation = dap->DNS_CompatibleName;
}

bool TPROFINET_Device::ReadInfoFromGSDML(QString* refused)
{
    // Without a document there is nothing to build, which is not a failure; false comes only from
    // exceeded limits. The build appends to the slot, module and submodule lists without clearing
    // them, so it expects a device where they are still empty.
    if (!gsdml_) return true;
    return Builder(*this, *gsdml_).Build(refused);
}

int TPROFINET_Device::ObjectUUID_LocalIndex() const
{
    if (!gsdml_) return 1;
    const TDeviceAccessPointItem* dap = Find_Access_Point(*gsdml_, DeviceNameID, DeviceName, DeviceCategoryRef);
    // 1 is the answer both without a document and without a matching access point.
    return dap ? dap->ObjectUUID_LocalIndex : 1;
}

QString TPROFINET_Device::Vendor_Name() const { return gsdml_ ? gsdml_->ProfileBody->DeviceIdentity->VendorName : QString(); }
QString TPROFINET_Device::Main_Family() const { return gsdml_ ? Doc_MainFamily(*gsdml_) : QString(); }
QString TPROFINET_Device::Product_Family() const { return gsdml_ ? Doc_ProductFamily(*gsdml_) : QString(); }
QString TPROFINET_Device::GSDML_FileName() const { return gsdml_ ? gsdml_->GSDML_FileName() : QString(); }
QString TPROFINET_Device::GSDML_Path() const { return gsdml_ ? gsdml_->GSDML_Path() : QString(); }

std::unique_ptr<TPROFINET_Device> Make_Device(std::unique_ptr<TGSDML> doc, const QString& name_id, const QString& name,
                                              const QString& category, QString* refused)
{
    auto d = std::make_unique<TPROFINET_Device>();
    // The identity is set first, because Set_GSDML compares DeviceName and the build looks up the
    // access point by these three values.
    d->DeviceNameID = name_id;
    d->DeviceName = name;
    d->DeviceCategoryRef = category;
    d->Set_GSDML(std::move(doc));
    // On a refusal the half-made device and the document it took over are destroyed, and the
    // caller gets nullptr with the reason in `refused`, if given.
    if (!d->ReadInfoFromGSDML(refused)) return nullptr;
    return d;
}

QString Device_Limits_Refusal(const TGSDML& doc, const QString& name_id, const QString& name, const QString& category)
{
    const TDeviceAccessPointItem* dap = Find_Access_Point(doc, name_id, name, category);
    // A missing access point gives no reason for refusal, in line with Build, which returns true
    // for it.
    if (!dap) return QString();
    // Uses its own Lookups and creates no device, so the limits can be tested on a const document
    // with the same count as the real build.
    Lookups look(doc);
    return Size_Check(look, *dap).Run();
}

} // namespace tess
