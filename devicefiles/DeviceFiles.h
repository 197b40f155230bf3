#pragma once
#include "common/SharedState.h"

namespace tess {

// Builds the device files of the state's model into the project's bin folder.
// Reports its own errors; false when nothing (or not everything) was built.
bool BuildDeviceFiles(const Shared_State& state);

} // namespace tess
