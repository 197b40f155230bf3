#pragma once
// The working copy of a device's slots that the modules dialog edits.
#include "profinet/network/NetworkModel.h"

#include <QHash>
#include <memory>
#include <vector>

namespace tess {

class TModules_Working_Copy {
public:
    // Discards the previous copy and copies the slots of `device` with copies of every choice.
    void Prepare(const TPROFINET_Device& device);
    void Clear();
    // Copies the edited selections back into `device`: each chosen module and submodule is mapped
    // to the device's own entry by its index among the choices, checked by ID.
    void Copy_Back(TPROFINET_Device& device) const;

    std::vector<TPROFINET_Slot> SlotList;

private:
    TPROFINET_Module* Copy_Of(const TPROFINET_Module* m);
    TPROFINET_Submodule* Copy_Of(const TPROFINET_Submodule* s);
    void Remap(TPROFINET_Subslot& ss);

    std::vector<std::unique_ptr<TPROFINET_Module>> modules_;
    std::vector<std::unique_ptr<TPROFINET_Submodule>> submodules_;
    QHash<const TPROFINET_Module*, TPROFINET_Module*> module_copy_;
    QHash<const TPROFINET_Submodule*, TPROFINET_Submodule*> submodule_copy_;
};

} // namespace tess
