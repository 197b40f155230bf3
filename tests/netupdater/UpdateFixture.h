#pragma once
// A device and the maker's servers on 127.0.0.1, a model-9 update description, the updater's
// settings pointing at them, and the step machine run with shrunk timings.
#include "netupdater/LogLines.h"
#include "netupdater/UpdateThread.h"
#include "tests/netupdater/sim/Simulator.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <deque>
#include <memory>

namespace tess::test {

// Update_Ui of the tests: keeps the log, answers questions from a script.
class Recording_Ui : public Update_Ui {
public:
    int Diplay_Update(const QString& text, int row) override;
    int Show_MessageDLG(const QString& text) override;
    int Diplay_Progress(int position) override;
    int Ask_User_Confirmation(const QString& text) override;
    int Diplay_Button() override;

    QStringList Lines() const;
    std::mutex mutex;
    Log_Lines log;
    QStringList history;   // every text written, in order
    QStringList questions, boxes;
    QList<int> progress;
    std::deque<int> answers;  // empty: Cancel
    bool button_shown = false;
};

// First ping: the Internet check; every later one: the device after a reboot.
class Script_Pinger : public Net_Pinger {
public:
    explicit Script_Pinger(sim::Device_Sim* device) : device_(device) {}
    bool Ping(const QString& host, int, const std::function<bool()>&) override;
    bool internet = true;
    QStringList hosts;

private:
    sim::Device_Sim* device_;
    std::mutex mutex_;
};

// The step machine's waits shrunk for the simulator.
Update_Timings Fast_Timings();

class Update_Fixture : public ::testing::Test {
protected:
    Update_Fixture();
    void SetUp() override;

    // Runs one update to its end on this thread.
    QStringList Run();
    // The step machine with the fixture's services, not started (for single operations).
    TUpdateThread& Make_Thread();
    // Ethernet_Update.xml, mqttBroker.json ... in the project's bin folder.
    QString Bin(const QString& name) const;
    QString Cache(const QString& name) const;
    static QString Join(const QString& a, const char* b);
    // versions.json with one entry.
    static std::string Versions_Json(const std::string& file, const std::string& version);
    void Put_Cache(const QString& name, const QByteArray& data);
    std::vector<sim::Recorded_Request> Device_Posts() const;

    QTemporaryDir tmp;
    std::unique_ptr<sim::Device_Sim> device;
    std::unique_ptr<sim::Maker_Sim> maker;
    std::unique_ptr<Settings_Store> settings;
    Updater_Settings set;
    Update_Description desc;
    QString own_cache;  // the updater's own firmware cache folder
    Update_Timings timings;
    Recording_Ui ui;
    std::unique_ptr<Script_Pinger> pinger;
    std::unique_ptr<TUpdateThread> thread;
    QByteArray image;  // the newest main firmware on the server
};

} // namespace tess::test
