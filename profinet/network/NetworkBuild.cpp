// Building a network device from its GSDML document.
#include "profinet/gsdml/Gsdml.h"
#include "profinet/network/NetworkFile.h"
#include "profinet/network/NetworkModel.h"

namespace tess {

using namespace gsdml;

namespace {

// The pieces of a device build: the document and where the built objects go.
class Builder {
public:
    // The builder borrows both the device and the document, so they must outlive it.
    // ReadInfoFromGSDML uses it as a temporary for a single Build.
    Builder(TPROFINET_Device& d, TGSDML& doc) : d_(d), doc_(doc) {}

    // Names in the document are text ids. Every name shown to the user goes through here to become
    // readable text.
    QString R(const QString& id) const { return doc_.GetString_ExternalTextList(id); }

    // Parameter records ------------------------------------------------------
    bool Get_Parameters(TParametersGroup& g, const TParameterRecordDataItem& rec) const
    {
        // The value list is optional. Without it the parameters are still read, but they get no
        // discrete choices.
        const TValueList* values = doc_.ProfileBody->ApplicationProcess->ValueList.get();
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
            // Discrete choices need both a target named by the reference and a matching value
            // item. When either is missing, the parameter keeps just its AllowedValues text.
            if (!ref->ValueItemTarget.isEmpty() && values)
                if (const TValueItem* item = values->Get_ValueItem(ref->ValueItemTarget))
                    for (const auto& a : item->AssignmentsList)
                        p.Add_Discrete(Read_Gsdml_Int(a->Content, 0), R(a->TextId));
            g.Parameters_List.push_back(std::move(p));
        }
        return true;
    }

    // Appends one group per parameter record, in document order. A missing list counts as success
    // and adds nothing, so callers can pass the raw pointer without testing it.
    bool Get_ParametersGroup(TParametersGroup_List& out, const TRecordDataList* list) const
    {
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
        s.ID = item.ID;
        if (item.ModuleInfo) {
            s.Name = R(item.ModuleInfo->Name);
            s.Info = R(item.ModuleInfo->InfoText);
        }
        s.IdentNumber = item.SubmoduleIdentNumber;
        s.API = item.API;
        // An item without IOData leaves both data lengths as the new submodule had them.
        if (item.IOData) {
            s.DataLenIn = item.IOData->Get_Input();
            s.DataLenOut = item.IOData->Get_Output();
        }
        Get_ParametersGroup(s.ParametersList, item.RecordDataList.get());
    }

    // The API comes from the caller because it is not read from the port item: 0 for ports of the
    // general submodule list, and the access point's API for the ports built into the device.
    void Read_Port(TPROFINET_Submodule& s, const TPortSubmoduleItem& port, quint32 api) const
    {
        s.ID = port.ID;
        s.Name = R(port.TextId);
        s.IdentNumber = port.SubmoduleIdentNumber;
        s.API = api;
        s.ParameterizationDisallowed = port.ParameterizationDisallowed;
        Get_ParametersGroup(s.ParametersList, port.RecordDataList.get());
    }

    // The device owns the new submodule and the caller gets a plain pointer. Each object sits in
    // its own allocation, so the pointer stays valid while Own_Submodules grows.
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

    // Gives each virtual submodule a fixed subslot of its own. When running_api is given, it ends
    // up holding the API of the last submodule read: with APIs 0 and then 5 it leaves 5. An empty
    // or missing list leaves it untouched.
    void Add_Virtual_Subslots(TPROFINET_Module& m, const TVirtualSubmoduleList* list, const TDeviceAccessPointItem& dap,
                              quint32* running_api)
    {
        if (!list) return;
        for (const auto& v : list->VirtualSubmoduleItelList) {
            // Read as one number, not as a list, so one virtual submodule yields exactly one
            // subslot.
            const int num = Read_Gsdml_Int(v->FixedInSubslots, 1);
            TPROFINET_Submodule* sub = Own_Submodule();
            Read_SubmoduleItem(*sub, *v);
            if (running_api) *running_api = sub->API;
            // The subslot name is looked up in the access point, even when the submodule belongs
            // to an ordinary module.
            m.SubslotsList.push_back(Fixed_Subslot(num, R(dap.Get_SubslotName(num)), sub));
        }
    }

    // The first entry with the number wins. A missing list or an unlisted number gives a null
    // string, so a subslot may have no name.
    QString Subslot_Name(const TSubslotList* desc, int num) const
    {
        if (!desc) return QString();
        for (const auto& item : desc->SubslotItemList)
            if (item->SubslotNumber == num) return R(item->TextId);
        return QString();
    }

    // The result points into SubslotsList. Use it before anything is added to that list, since
    // growth can move the elements.
    static TPROFINET_Subslot* Find_Subslot(TPROFINET_Module& m, int num)
    {
        for (TPROFINET_Subslot& ss : m.SubslotsList)
            if (ss.SubslotNum == num) return &ss;
        return nullptr;
    }

    // Numbers that already have a subslot are skipped, so fixed subslots placed earlier keep their
    // submodule. With subslot 1 already there and the numbers 1, 2 and 3 in the text, just 2 and 3
    // are added.
    void Create_Subslots(TPROFINET_Module& m, const QString& PhysicalSubslots, const TSubslotList* SubslotListDesc)
    {
        for (int num : Parse_Number_List(PhysicalSubslots)) {
            if (Find_Subslot(m, num)) continue;
            TPROFINET_Subslot ss;
            ss.SubslotNum = num;
            ss.SubSlotName = Subslot_Name(SubslotListDesc, num);
            m.SubslotsList.push_back(std::move(ss));
        }
    }

    // Lets a submodule reference name a subslot that PhysicalSubslots did not list. The returned
    // reference is good until the next subslot is added.
    TPROFINET_Subslot& Subslot_Or_New(TPROFINET_Module& m, int num, const TSubslotList* desc)
    {
        if (TPROFINET_Subslot* ss = Find_Subslot(m, num)) return *ss;
        TPROFINET_Subslot ss;
        ss.SubslotNum = num;
        ss.SubSlotName = Subslot_Name(desc, num);
        m.SubslotsList.push_back(std::move(ss));
        return m.SubslotsList.back();
    }

    // Resolves the reference by ID in the device's SubmoduleList, which must therefore be filled
    // first; an unknown ID is ignored. The subslots share the pointer found and do not own it. A
    // fixed placement takes precedence: when it is present, the allowed and used lists are not
    // read.
    void Import_Submodule(TPROFINET_Module& m, const TSubmoduleItemRef& ref, const TSubslotList* desc)
    {
        TPROFINET_Submodule* sub = nullptr;
        for (const auto& s : d_.SubmoduleList)
            if (s->ID == ref.SubmoduleItemTarget) {
                sub = s.get();
                break;
            }
        if (!sub) return;
        if (!ref.FixedInSubslots.isEmpty()) {
            for (int num : Parse_Number_List(ref.FixedInSubslots)) {
                TPROFINET_Subslot& ss = Subslot_Or_New(m, num, desc);
                // A fixed submodule replaces whatever choices the subslot had, while an allowed
                // one is appended to them.
                ss.SubmodulesList = {sub};
                ss.SubModNameList = QStringList{sub->Name};
                ss.Select_Submodule(sub);
            }
        } else if (!ref.AllowedInSubslots.isEmpty()) {
            for (int num : Parse_Number_List(ref.AllowedInSubslots)) {
                TPROFINET_Subslot& ss = Subslot_Or_New(m, num, desc);
                ss.SubmodulesList.push_back(sub);
                ss.SubModNameList << sub->Name;
            }
            // UsedInSubslots is the preselection. It runs after the loop above so that subslots
            // just created there can be found; numbers without a subslot are passed over.
            if (!ref.UsedInSubslots.isEmpty())
                for (int num : Parse_Number_List(ref.UsedInSubslots))
                    if (TPROFINET_Subslot* ss = Find_Subslot(m, num)) ss->Select_Submodule(sub);
        }
    }

    // References are applied in document order. That order sets the order of the choices, and a
    // later fixed reference replaces choices added before it.
    void Import_Submodules(TPROFINET_Module& m, const TUseableSubmodules* useable, const TSubslotList* desc)
    {
        if (!useable) return;
        for (const auto& ref : useable->SubmoduleItemRefList) Import_Submodule(m, *ref, desc);
    }

    // Modules and slots ------------------------------------------------------
    void Read_ModuleItem(TPROFINET_Module& m, const TModuleItem& item, const TDeviceAccessPointItem& dap)
    {
        m.ID = item.ID;
        m.ModuleIdentNumber = item.ModuleIdentNumber;
        if (item.ModuleInfo) {
            m.Name = R(item.ModuleInfo->Name);
            m.Info = R(item.ModuleInfo->InfoText);
            m.OrderNumber = item.ModuleInfo->OrderNumber;
        }
        // The order of these three steps matters. Virtual submodules claim their subslots first,
        // the physical list then fills in the free numbers, and the references finally offer
        // submodules in them. The null argument keeps a module's API from reaching the device's
        // own ports.
        Add_Virtual_Subslots(m, item.VirtualSubmoduleList.get(), dap, nullptr);
        if (!item.PhysicalSubslots.isEmpty()) Create_Subslots(m, item.PhysicalSubslots, item.SubslotList.get());
        Import_Submodules(m, item.UseableSubmodules.get(), item.SubslotList.get());
    }

    // As with Find_Subslot, the pointer must not be kept across an insertion into SlotList.
    TPROFINET_Slot* Find_Slot(int num)
    {
        for (TPROFINET_Slot& s : d_.SlotList)
            if (s.SlotNum == num) return &s;
        return nullptr;
    }

    // The access point's slot is already in SlotList when this runs, so its number is skipped.
    // With the access point in slot 0 and physical slots 0 to 3, slots 1, 2 and 3 are added empty.
    void Create_Slots(const QString& PhysicalSlots)
    {
        for (int num : Parse_Number_List(PhysicalSlots)) {
            if (Find_Slot(num)) continue;
            TPROFINET_Slot s;
            s.SlotNum = num;
            d_.SlotList.push_back(std::move(s));
        }
    }

    // Does for slots what Import_Submodule does for subslots. The target must already be in
    // ModulesList, otherwise the reference is dropped. One module object may be offered by several
    // slots, all pointing to the same instance.
    void Import_Module(const TModulesItemRef& ref)
    {
        TPROFINET_Module* mod = nullptr;
        for (const auto& m : d_.ModulesList)
            if (m->ID == ref.ModuleItemTarget) {
                mod = m.get();
                break;
            }
        if (!mod) return;
        if (!ref.FixedInSlots.isEmpty()) {
            for (int num : Parse_Number_List(ref.FixedInSlots)) {
                if (TPROFINET_Slot* s = Find_Slot(num)) {
                    s->ModulesList = {mod};
                    s->Select_Module(mod);
                } else {
                    TPROFINET_Slot ns;
                    ns.SlotNum = num;
                    ns.ModulesList = {mod};
                    ns.ModNameList = QStringList{mod->Choice_Text()};
                    ns.Select_Module(mod);
                    d_.SlotList.push_back(std::move(ns));
                }
            }
        } else if (!ref.AllowedInSlots.isEmpty()) {
            for (int num : Parse_Number_List(ref.AllowedInSlots)) {
                if (TPROFINET_Slot* s = Find_Slot(num)) {
                    s->ModulesList.push_back(mod);
                    s->ModNameList << mod->Choice_Text();
                } else {
                    TPROFINET_Slot ns;
                    ns.SlotNum = num;
                    ns.ModulesList = {mod};
                    ns.ModNameList = QStringList{mod->Choice_Text()};
                    d_.SlotList.push_back(std::move(ns));
                }
            }
            // Selecting comes after the slots above exist; a slot not yet created would not be
            // found and its preselection would be lost.
            if (!ref.UsedInSlots.isEmpty())
                for (int num : Parse_Number_List(ref.UsedInSlots))
                    if (TPROFINET_Slot* s = Find_Slot(num)) s->Select_Module(mod);
        }
    }

    // The whole device ---------------------------------------------------------
    void Build()
    {
        // Fallback timing, used until the document supplies its own lists. It gives one update
        // time: 32 * 0.03125 * 2 = 2.
        d_.Values_SendClock = {32};
        d_.Values_ReductionRadio = {2};
        const TDeviceAccessPointItem* dap = Find_Access_Point(d_, doc_);
        // Without a matching access point the device keeps the fallback timing values and gets no
        // modules, slots or update times.
        if (!dap) return;
        const TApplicationProcess& ap = *doc_.ProfileBody->ApplicationProcess;

        QString send_clock, reduction;
        const TSystemDefinedSubmoduleList* sys = dap->SystemDefinedSubmoduleList.get();
        // The interface counts as present only when its read flag is set. Otherwise no interface
        // subslot is built and the fallback timing stays.
        const TInterfaceSubmoduleItem* itf =
            sys && sys->InterfaceSubmoduleItemRead ? sys->InterfaceSubmoduleItem.get() : nullptr;
        if (itf && itf->ApplicationRelationsIntSubItem && itf->ApplicationRelationsIntSubItem->TimingProperties) {
            send_clock = itf->ApplicationRelationsIntSubItem->TimingProperties->SendClock;
            reduction = itf->ApplicationRelationsIntSubItem->TimingProperties->ReductionRatio;
        }
        // Kept in steps of 0.03125, the same unit as the send clock. The network dialog multiplies
        // it out when it shows the minimum.
        d_.MinDevInterval = dap->MinDeviceInterval;

        // Submodules come before modules because Read_ModuleItem looks up its references in
        // SubmoduleList. Entries that are neither a plain nor a port submodule are dropped.
        if (ap.SubmoduleList)
            for (const auto& entry : ap.SubmoduleList->SubmoduleList) {
                auto sub = std::make_unique<TPROFINET_Submodule>();
                if (const TSubmoduleItem* item = TSubmoduleList::As_SubmoduleItem(entry.get()))
                    Read_SubmoduleItem(*sub, *item);
                else if (const TPortSubmoduleItem* port = TSubmoduleList::As_PortSubmoduleItem(entry.get()))
                    Read_Port(*sub, *port, 0);
                else
                    continue;
                d_.SubmoduleList.push_back(std::move(sub));
            }
        // The modules must be complete before Import_Module runs further down, because it finds
        // them here by ID and selects them into slots.
        if (ap.ModuleList)
            for (const auto& item : ap.ModuleList->ModuleItemList) {
                auto m = std::make_unique<TPROFINET_Module>();
                Read_ModuleItem(*m, *item, *dap);
                d_.ModulesList.push_back(std::move(m));
            }

        d_.FixedInSlots = Read_Gsdml_Int(dap->FixedInSlots, 0);
        // The access point itself becomes a module, so that its slot works like the others. It
        // lives in Own_Modules and not in ModulesList, so a module reference cannot offer it for
        // another slot.
        d_.Own_Modules.push_back(std::make_unique<TPROFINET_Module>());
        TPROFINET_Module& dm = *d_.Own_Modules.back();
        dm.ID = dap->ID;
        dm.ModuleIdentNumber = dap->ModuleIdentNumber;
        if (dap->ModuleInfo) {
            dm.Name = R(dap->ModuleInfo->Name);
            dm.Info = R(dap->ModuleInfo->InfoText);
            dm.OrderNumber = dap->ModuleInfo->OrderNumber;
        }
        // The slot is prepared here, but its subslots are copied in later, once dm has all of
        // them.
        TPROFINET_Slot dap_slot;
        dap_slot.Fixed = true;
        dap_slot.SlotNum = d_.FixedInSlots;
        dap_slot.ModulesList = {&dm};
        dap_slot.Selected_Module = &dm;

        // Carries the API of the access point's last virtual submodule to the interface and port
        // submodules built below. It stays 0 when there is none.
        quint32 api = 0;
        Add_Virtual_Subslots(dm, dap->VirtualSubmoduleList.get(), *dap, &api);
        if (itf) {
            TPROFINET_Submodule* sub = Own_Submodule();
            sub->ID = itf->ID;
            sub->Name = R(itf->TextId);
            sub->IdentNumber = itf->SubmoduleIdentNumber;
            sub->API = api;
            sub->ParameterizationDisallowed = itf->ParameterizationDisallowed;
            Get_ParametersGroup(sub->ParametersList, itf->RecordDataList.get());
            dm.SubslotsList.push_back(Fixed_Subslot(itf->SubslotNumber, R(dap->Get_SubslotName(itf->SubslotNumber)), sub));
        }
        if (sys)
            for (const auto& port : sys->PortSubmoduleItemList) {
                TPROFINET_Submodule* sub = Own_Submodule();
                Read_Port(*sub, *port, api);
                dm.SubslotsList.push_back(Fixed_Subslot(port->SubslotNumber, R(dap->Get_SubslotName(port->SubslotNumber)), sub));
            }
        // Runs after the virtual, interface and port subslots are in place, so those numbers are
        // left alone and only the remaining ones are added.
        Create_Subslots(dm, dap->PhysicalSubslots, dap->SubslotList.get());
        Import_Submodules(dm, dap->UseableSubmodules.get(), dap->SubslotList.get());
        // Must follow the last change to dm.SubslotsList; a subslot added to dm afterwards would
        // not reach the slot.
        dap_slot.Copy_SubSlot_List(dm.SubslotsList);
        // Goes in at the front and before Create_Slots, which then finds the number taken instead
        // of adding a second slot for it.
        d_.SlotList.insert(d_.SlotList.begin(), std::move(dap_slot));

        Create_Slots(dap->PhysicalSlots);
        if (dap->UseableModules)
            for (const auto& ref : dap->UseableModules->ModuleItemRefList) Import_Module(*ref);

        // Replaces the fallback only when the text yields at least one value. The document leaves
        // its result in ArrValueList, which the next call reuses, so the values are copied out at
        // once.
        auto numbers = [this](const QString& text, std::vector<int>& into) {
            if (text.isEmpty() || !doc_.GetValuesFromValueList(text) || doc_.ArrValueList.isEmpty()) return;
            into.assign(doc_.ArrValueList.begin(), doc_.ArrValueList.end());
        };
        numbers(send_clock, d_.Values_SendClock);
        numbers(reduction, d_.Values_ReductionRadio);

        // The device stores its update time as an index into this list, so the loop order matters:
        // send clocks outside, ratios inside, duplicates kept. Clocks 32 and 64 with ratios 1 and
        // 2 give 1, 2, 2, 4.
        d_.UpdateTimeVal.clear();
        for (int sc : d_.Values_SendClock)
            for (int rr : d_.Values_ReductionRadio) d_.UpdateTimeVal << Format_General(double(sc) * 0.03125 * double(rr));
    }

    // The ID decides when the device has one; the name is used only without it. Static, so that
    // ObjectUUID_LocalIndex can use the same lookup without a builder.
    static const TDeviceAccessPointItem* Find_Access_Point(const TPROFINET_Device& d, const TGSDML& doc)
    {
        const TDeviceAccessPointList* list = doc.ProfileBody->ApplicationProcess->DeviceAccessPointList.get();
        if (!list) return nullptr;
        if (!d.DeviceNameID.isEmpty()) return list->Get_DeviceAccessPointItemByID(d.DeviceNameID, d.DeviceCategoryRef, &doc);
        return list->Get_DeviceAccessPointItem(d.DeviceName, d.DeviceCategoryRef, &doc);
    }

private:
    TPROFINET_Device& d_;
    TGSDML& doc_;
};

} // namespace

// Constructor and destructor are defined here, where TGSDML is a complete type, as destroying the
// owned document requires.
TPROFINET_Device::TPROFINET_Device() = default;
TPROFINET_Device::~TPROFINET_Device() = default;

// Takes ownership of the document and frees the previous one. DeviceName must be set beforehand,
// because the station name is taken from the access point whose resolved name equals it. If
// several match, the last one wins; if none does, NameOfStation is unchanged.
void TPROFINET_Device::Set_GSDML(std::unique_ptr<TGSDML> doc)
{
    gsdml_ = std::move(doc);
    if (!gsdml_) return;
    const TDeviceAccessPointList* list = gsdml_->ProfileBody->ApplicationProcess->DeviceAccessPointList.get();
    if (!list) return;
    for (const auto& dap : list->DevAccPointItemList)
        if (dap->ModuleInfo && gsdml_->GetString_ExternalTextList(dap->ModuleInfo->Name) == DeviceName)
            NameOfStation = dap->DNS_CompatibleName;
}

// Build appends to the device's module and slot lists, so call this once on a fresh device, as
// Make_Device does.
void TPROFINET_Device::ReadInfoFromGSDML()
{
    if (!gsdml_) return;
    Builder(*this, *gsdml_).Build();
}

// Looked up in the document on each call, not stored. It falls back to 1 when there is no document
// or no matching access point.
int TPROFINET_Device::ObjectUUID_LocalIndex() const
{
    if (!gsdml_) return 1;
    const TDeviceAccessPointItem* dap = Builder::Find_Access_Point(*this, *gsdml_);
    return dap ? dap->ObjectUUID_LocalIndex : 1;
}

// This and the next four getters return an empty string while the device has no document, so the
// device list can call them on any device.
QString TPROFINET_Device::Vendor_Name() const { return gsdml_ ? gsdml_->ProfileBody->DeviceIdentity->VendorName : QString(); }
QString TPROFINET_Device::Main_Family() const { return gsdml_ ? Doc_MainFamily(*gsdml_) : QString(); }
QString TPROFINET_Device::Product_Family() const { return gsdml_ ? Doc_ProductFamily(*gsdml_) : QString(); }
QString TPROFINET_Device::GSDML_FileName() const { return gsdml_ ? gsdml_->GSDML_FileName() : QString(); }
QString TPROFINET_Device::GSDML_Path() const { return gsdml_ ? gsdml_->GSDML_Path() : QString(); }

// The order is fixed: the names first, since Set_GSDML compares DeviceName, then the document,
// then the build that reads it. With a null document the result is still a device, holding just
// the three names.
std::unique_ptr<TPROFINET_Device> Make_Device(std::unique_ptr<TGSDML> doc, const QString& name_id, const QString& name,
                                              const QString& category)
{
    auto d = std::make_unique<TPROFINET_Device>();
    d->DeviceNameID = name_id;
    d->DeviceName = name;
    d->DeviceCategoryRef = category;
    d->Set_GSDML(std::move(doc));
    d->ReadInfoFromGSDML();
    return d;
}

} // namespace tess
