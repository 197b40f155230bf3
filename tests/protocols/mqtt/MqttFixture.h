#pragma once
// Texts of the MQTT editors and a temporary project folder for their files.
#include "common/LangTexts.h"
#include "common/SharedState.h"
#include "platform/Paths.h"
#include "protocols/mqtt/bridges/BridgesTexts.h"
#include "protocols/mqtt/broker/BrokerTexts.h"
#include "protocols/mqtt/template/TemplateTexts.h"
#include "protocols/mqtt/topics/TopicsTexts.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>

namespace tess::test {

inline void Load_Mqtt_Texts()
{
    Register_Broker_Texts();
    Register_Topics_Texts();
    Register_Template_Texts();
    Register_Bridges_Texts();
    Lang_Texts().Load_Default_Texts();
}

// The shared state pointing at a fresh project folder with its bin folder.
struct Mqtt_Project {
    QTemporaryDir dir;

    explicit Mqtt_Project(int model = 9)
    {
        Reset_State(model);
        Shared_State& s = State();
        s.Product_Model = model;
        s.Active_Project = QStringLiteral("P");
        s.Active_Project_Path = dir.path();
        Set_Files(s);
        QDir(dir.path()).mkpath(QStringLiteral("bin"));
    }
    ~Mqtt_Project() { Reset_State(); }
    QString Path(const QString& name) const { return Join_Path(dir.path(), name); }
    QByteArray Bytes(const QString& name) const { return Read_All(Path(name)); }
    bool Write(const QString& name, const QByteArray& data) const { return Write_All(Path(name), data); }
};

} // namespace tess::test
