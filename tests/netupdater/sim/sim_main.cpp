// Runs the simulated device and download server until stdin closes (benchmark).
// Usage: netupdater_sim DIR IMAGE_FILE VERSION
// Writes DIR/netupdater_settings.xml, DIR/Ethernet_Update_Sitara.xml and a project bin folder,
// prints "PORT <device port>" and one "UPLOAD ..." line per firmware upload.
#include "tests/netupdater/sim/Simulator.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

using namespace tess::sim;

// Binary mode writes the bytes as given, and an existing file is replaced. The stream creates no
// folders, so DIR, DIR/cache and DIR/bin have to exist before the program starts.
static void Write(const std::string& path, const std::string& text)
{
    std::ofstream f(path, std::ios::binary);
    f << text;
}

// Both simulators are built first, because their ports go into the settings file. The PORT line
// comes after the last file, so a parent process that waits for it finds the complete set on disk.
int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: netupdater_sim DIR IMAGE_NAME\n");
        return 2;
    }
    const std::string dir = argv[1], image = argv[2];
    Device_Config dc;
    dc.version = "1.0.0";
    dc.hash_bodies = false;
    dc.print_uploads = true;
    // With zero unanswered pings the device is back at the first ping after a firmware upload, so
    // no simulated reboot time enters the measurement.
    dc.reboot_silent_pings = 0;
    dc.progress = {"Writing", "Flash complete"};
    Device_Sim device(dc);
    Maker_Config mc;
    // The image name goes into the JSON as it is, so it must hold no quote or backslash. Version
    // 1.1.0 is above the device's 1.0.0, so the list offers something newer.
    mc.files["versions.json"] = "{\"versions\":[{\"file_name\":\"" + image + "\",\"version\":\"1.1.0\"}]}";
    Maker_Sim maker(mc);
    Write(dir + "/ca.pem", maker.Ca().Cert_Pem());
    // Maker_Sim took its configuration by value, so mc still has the list here, and cache and
    // server hold the same text.
    Write(dir + "/cache/versions.json", mc.files["versions.json"]);
    Write(dir + "/netupdater_settings.xml",
          "<NetUpdater_Settings><Device_Port>" + std::to_string(device.Port()) +
              "</Device_Port><Internet_Check_Host>127.0.0.1</Internet_Check_Host>"
              "<Versions_Server>https://127.0.0.1:" + std::to_string(maker.Download_Port()) + "</Versions_Server>"
              "<Files_Server>https://127.0.0.1:" + std::to_string(maker.Download_Port()) + "</Files_Server>"
              "<Web_Server>http://127.0.0.1:" + std::to_string(maker.Web_Port()) + "</Web_Server>"
              "<Download_CA_File>" + dir + "/ca.pem</Download_CA_File></NetUpdater_Settings>");
    Write(dir + "/bin/Ethernet_Update.xml", "<Ethernet_Update/>");
    for (const char* n : {"mqttBroker.json", "mqttClientConverter.json", "network.json"}) Write(dir + "/bin/" + n, "{}");
    std::string ops = "<OperationsKinetis><Operation><EndPoint>/api/microcontrollers/0/updateFile</EndPoint><FileName>" + dir +
                      "/bin/Ethernet_Update.xml</FileName><EndPointStatus>/api/microcontrollers/0/updateFileProgress</EndPointStatus>"
                      "<Description/></Operation></OperationsKinetis><OperationsSitara>";
    for (auto [ep, f, d] : {std::tuple{"mqttBroker", "mqttBroker.json", "MQTT Broker"},
                            {"mqttClientConverter", "mqttClientConverter.json", "MQTT Client"},
                            {"network", "network.json", "Network"}})
        ops += std::string("<Operation><EndPoint>/api/configuration/") + ep + "</EndPoint><FileName>" + dir + "/bin/" + f +
               "</FileName><EndPointStatus/><Description>" + d + "</Description></Operation>";
    ops += "</OperationsSitara>";
    Write(dir + "/Ethernet_Update_Sitara.xml",
          "<Ethernet_Update_Sitara><Version>1000</Version><Title>Kavrix - PKQ4K09 Ethernet Update</Title>"
          "<IP_Address_Dev>127.0.0.1</IP_Address_Dev><PathFirmwareSitara>" + dir + "/cache/</PathFirmwareSitara>"
          "<SoftwareName>PKQ4K09</SoftwareName><SoftwareVersion>1.000</SoftwareVersion><HardwareName>DVQ4K09-R71-E</HardwareName>" +
              ops + "</Ethernet_Update_Sitara>");
    std::printf("PORT %d\n", device.Port());
    // Stdout to a pipe is normally block-buffered; without the flush the parent could wait for the
    // port without end.
    std::fflush(stdout);
    std::string line;
    // Blocking on stdin keeps both simulators alive; at end of input main returns and their
    // destructors stop them. A line other than "requests" is ignored.
    while (std::getline(std::cin, line)) {
        if (line == "requests") {
            for (const auto& r : device.Requests()) std::printf("REQUEST %s %s %d\n", r.method.c_str(), r.target.c_str(), r.status);
            std::fflush(stdout);
        }
    }
    return 0;
}
