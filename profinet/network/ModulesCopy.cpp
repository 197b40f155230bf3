/*
 * Copies a device's slots into objects of its own for editing, then writes the choices back as
 * pointers to the device's own modules and submodules. Two hashes from original to copy ensure
 * that each object is copied once, so pointers that are equal in the device are equal in the copy
 * too. The unique_ptr vectors own the copies, so the raw pointers in SlotList last only until the
 * next Clear or Prepare. Copy_Back expects the device's slots in the order Prepare saw.
 */
#include "profinet/network/ModulesCopy.h"

namespace tess {

void TModules_Working_Copy::Clear()
{
    SlotList.clear();
    module_copy_.clear();
    submodule_copy_.clear();
    modules_.clear();
    submodules_.clear();
}

TPROFINET_Submodule* TModules_Working_Copy::Copy_Of(const TPROFINET_Submodule* s)
{
    if (!s) return nullptr;
    // value() gives null for an original not met yet. The copies sit behind unique_ptr, so their
    // addresses hold when the vector grows.
    if (TPROFINET_Submodule* c = submodule_copy_.value(s)) return c;
    submodules_.push_back(std::make_unique<TPROFINET_Submodule>(*s));
    submodule_copy_.insert(s, submodules_.back().get());
    return submodules_.back().get();
}

void TModules_Working_Copy::Remap(TPROFINET_Subslot& ss)
{
    ss.Selected_SubModule = Copy_Of(ss.Selected_SubModule);
    for (TPROFINET_Submodule*& s : ss.SubmodulesList) s = Copy_Of(s);
}

TPROFINET_Module* TModules_Working_Copy::Copy_Of(const TPROFINET_Module* m)
{
    if (!m) return nullptr;
    if (TPROFINET_Module* c = module_copy_.value(m)) return c;
    modules_.push_back(std::make_unique<TPROFINET_Module>(*m));
    TPROFINET_Module* c = modules_.back().get();
    module_copy_.insert(m, c);
    // The copied subslots still point to the device's submodules until Remap replaces those
    // pointers with copies.
    for (TPROFINET_Subslot& ss : c->SubslotsList) Remap(ss);
    return c;
}

void TModules_Working_Copy::Prepare(const TPROFINET_Device& device)
{
    Clear();
    for (const TPROFINET_Slot& src : device.SlotList) {
        TPROFINET_Slot w;
        w.Fixed = src.Fixed;
        w.SlotNum = src.SlotNum;
        w.ModNameList = src.ModNameList;
        for (const TPROFINET_Module* m : src.ModulesList) w.ModulesList.push_back(Copy_Of(m));
        w.Selected_Module = Copy_Of(src.Selected_Module);
        w.SubSlotList = src.SubSlotList;
        for (TPROFINET_Subslot& ss : w.SubSlotList) Remap(ss);
        SlotList.push_back(std::move(w));
    }
}

namespace {

template <class T> int Index_Of(const std::vector<T*>& list, const T* item)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == item) return int(i);
    return -1;
}

// The device's own entry for a working choice: the same position among the choices and the same ID;
// otherwise the first device choice with that ID.
template <class T> T* Map_Back(const std::vector<T*>& work_choices, const std::vector<T*>& own_choices, const T* chosen)
{
    if (!chosen) return nullptr;
    // The position decides between choices that share an ID: with IDs {A, B, B} and the last one
    // chosen, index 2 is kept, where a search by ID alone would stop at index 1.
    const int i = Index_Of(work_choices, chosen);
    if (i >= 0 && size_t(i) < own_choices.size() && own_choices[size_t(i)] && own_choices[size_t(i)]->ID == chosen->ID)
        return own_choices[size_t(i)];
    for (T* own : own_choices)
        if (own && own->ID == chosen->ID) return own;
    return nullptr;
}

// The first subslot of each number of a list.
QHash<int, const TPROFINET_Subslot*> Subslots_By_Number(const TPROFINET_Subslot_List& list)
{
    // The pointers refer to elements of the list, so the result is valid only while the list stays
    // unchanged.
    QHash<int, const TPROFINET_Subslot*> by_number;
    by_number.reserve(qsizetype(list.size()));
    for (const TPROFINET_Subslot& ss : list)
        if (!by_number.contains(ss.SubslotNum)) by_number.insert(ss.SubslotNum, &ss);
    return by_number;
}

} // namespace

void TModules_Working_Copy::Copy_Back(TPROFINET_Device& device) const
{
    // Slots are paired by position, not by SlotNum; surplus slots on either side are left alone.
    const size_t n = std::min(device.SlotList.size(), SlotList.size());
    for (size_t i = 0; i < n; ++i) {
        TPROFINET_Slot& own = device.SlotList[i];
        const TPROFINET_Slot& work = SlotList[i];
        TPROFINET_Module* module = Map_Back(work.ModulesList, own.ModulesList, work.Selected_Module);
        // This reads the device's old selection, so it must come before the assignment below.
        if (!module && work.Selected_Module && own.Selected_Module && own.Selected_Module->ID == work.Selected_Module->ID)
            module = own.Selected_Module;  // plugged without being among the choices
        own.Selected_Module = module;
        own.SubSlotList.clear();
        if (!module) continue;
        const QHash<int, const TPROFINET_Subslot*> own_subslots = Subslots_By_Number(module->SubslotsList);
        for (const TPROFINET_Subslot& ws : work.SubSlotList) {
            const TPROFINET_Subslot* own_desc = own_subslots.value(ws.SubslotNum, nullptr);
            TPROFINET_Subslot ss = ws;
            // The subslot copied from ws still holds pointers to working copies, which die with
            // the next Clear; the choices and the selection are both replaced by the device's own.
            ss.SubmodulesList = own_desc ? own_desc->SubmodulesList : std::vector<TPROFINET_Submodule*>{};
            ss.Selected_SubModule = Map_Back(ws.SubmodulesList, ss.SubmodulesList, ws.Selected_SubModule);
            if (!ss.Selected_SubModule && ws.Selected_SubModule && own_desc && own_desc->Selected_SubModule &&
                own_desc->Selected_SubModule->ID == ws.Selected_SubModule->ID)
                ss.Selected_SubModule = own_desc->Selected_SubModule;
            // Parameter values go with the submodule they were edited for, so they are dropped
            // when none is selected.
            if (!ss.Selected_SubModule) ss.ParametersList.clear();
            own.SubSlotList.push_back(std::move(ss));
        }
    }
}

} // namespace tess
