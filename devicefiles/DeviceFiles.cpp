#include "devicefiles/DeviceFiles.h"

namespace tess {

bool BuildDeviceFiles(const Shared_State&)
{
    return false;
}

} // namespace tess
