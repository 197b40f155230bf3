#pragma once
#include <QString>

namespace tess {

// Public services used as defaults of a new project's network parameters.
// One value, shared by the parameter editor and the device-file builder.
struct Public_Defaults {
    int Primary_DNS[4] = {8, 8, 8, 8};
    int Secondary_DNS[4] = {8, 8, 4, 4};
    const char* Ntp_Host = "pool.ntp.org";
};

inline const Public_Defaults& Public_Service_Defaults()
{
    static const Public_Defaults d;
    return d;
}

} // namespace tess
