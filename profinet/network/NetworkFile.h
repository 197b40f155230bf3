#pragma once
// PROFINET_Master_Network.xml: the devices of the network with their stored choices.
#include "profinet/catalog/Catalog.h"
#include "profinet/network/NetworkModel.h"

#include <QString>
#include <memory>
#include <vector>

namespace tess {

using Device_List = std::vector<std::unique_ptr<TPROFINET_Device>>;

// Reads the network file `path`; each device is rebuilt from its copy in `gsdml_dir` and then takes
// the stored choices. A missing file gives an empty list and true. A device whose copy is missing,
// does not decode, is not named by a bare file name or asks for more than a device may hold is
// dropped (`dropped` gets the file name and the reason of each). False with a reason when the file
// is not a network file (not XML, root or Network missing, a required number missing or malformed).
bool Load_PROFINET_Network_Project(const QString& path, const QString& gsdml_dir, Device_List& devices,
                                   QString* error = nullptr, QStringList* dropped = nullptr);

// Rebuilds and writes the whole network file (atomically). False with a reason on failure.
bool Save_PROFINET_Netword_Project(const QString& path, const Device_List& devices, const QString& version,
                                   QString* error = nullptr);

// Builds a device from a decoded document and the access point's name id, name and category;
// none, with the reason, when the description asks for more than a device may hold.
std::unique_ptr<TPROFINET_Device> Make_Device(std::unique_ptr<TGSDML> doc, const QString& name_id,
                                              const QString& name, const QString& category,
                                              QString* refused = nullptr);
// Why a device built from `doc` would be refused, counted without building it; empty when it would not.
QString Device_Limits_Refusal(const TGSDML& doc, const QString& name_id, const QString& name,
                              const QString& category);

} // namespace tess
