#pragma once
// network.json: the device's Ethernet interfaces, mobile Internet modem and NTP server.
#include "devicefiles/BuildContext.h"
#include "platform/JsonWriter.h"

#include <QString>

namespace tess {

class ParGen_File;

struct TEthernet {
    bool EnDHCP = false;
    QString IP, SM;
    bool EnDNS = false;
    QString DNS;  // empty while EnDNS is false
    bool EnGAT = false;
    QString GAT;  // empty while EnGAT is false
    QString HostName;
};

struct TSimStruct {
    bool EnabledSim = false;
    QString Pin, APN, User, Password;
    QString NetMode = QStringLiteral("all");  // "all" or "lte_only"
};

struct TVPNStruct {
    bool Enable_VPN = false;
    QString Associate_Interface;
};

struct TNetwork {
    int32_t Interface_Conf = 0;  // 0 two separate interfaces, 1 one bridged interface
    int32_t Internet_Interface = 0;
    TEthernet Eth0, Eth1;
    QString Ntp_Server;
    bool SimPresent = false;
    TSimStruct Sim;
    bool eSimPresent = false;
    TSimStruct eSim;
    bool VPNPresent = false;
    TVPNStruct VPN;
};

// The record of a project without ParGen.xml.
TNetwork Default_Network();
// The record from a loaded ParGen.xml.
TNetwork Read_Network(const ParGen_File& pargen);
// The document of a record.
Json_Value Network_Document(const TNetwork& net);
// Builds the record (defaults without ParGen.xml) and writes bin/network.json.
bool Write_Network_Json(const Build_Context& ctx);

} // namespace tess
