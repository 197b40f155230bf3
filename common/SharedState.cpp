/*
 * Holds the one state object of the run and fills in its folder and project file paths. The paths
 * are stored texts, so Set_Files has to run again whenever Active_Project_Path changes.
 */
#include "common/SharedState.h"
#include "common/Models.h"
#include "platform/Paths.h"

namespace tess {

namespace {
Shared_State g_state;
}

Shared_State& State() { return g_state; }

void Reset_State(int model)
{
    // Clears folders, paths and the row clipboard too, so Set_Program_Folders belongs after a
    // reset.
    g_state = Shared_State();
    g_state.Product_Model = model;
}

void Set_Program_Folders(Shared_State& s, const QString& program_dir)
{
    s.Program_Dir = program_dir;
    s.Master_Dir = Join_Path(program_dir, QStringLiteral("MASTER"));
    s.Projects_Dir = Join_Path(program_dir, QStringLiteral("PROJECTS"));
    s.Language_Dir = Join_Path(program_dir, QStringLiteral("LANGUAGE"));
    // Depends on Product_Model, which must be set before this call.
    s.Catalog_Dir = Model_Info(s.Product_Model).catalog ? Join_Path(program_dir, QStringLiteral("PROFINET_Catalog")) : QString();
}

void Set_Files(Shared_State& s)
{
    const QString& p = s.Active_Project_Path;
    // Without a project the path stays empty instead of becoming a bare file name.
    auto file = [&](const char* name) { return p.isEmpty() ? QString() : Join_Path(p, QString::fromLatin1(name)); };
    s.ParGen_Path = file("ParGen.xml");
    s.MQTTBroker_Path = file("MQTTBroker.xml");
    s.MQTT_Set_Topic_Path = file("MQTT_Set_Topic.xml");
    s.MQTT_Bridges_Path = file("MQTT_Bridges.xml");
    s.PROFINET_Master_Network_Path = file("PROFINET_Master_Network.xml");
    s.ModbusTCPM_SetAccess_Path = file("ModbusTCPM_SetAccess.xml");
    s.HTTP_REST_Server_Path = file("HTTP_REST_Server.xml");
    s.BACnet_Slave_Path = file("BACnet_Slave.xml");
}

} // namespace tess
