// Load (FormShow) and OK (check and write) of the MQTT topics dialog with 1024 + 1024 filled rows
// and of the broker dialog with 64 users of 512 topics each.
#include "common/LangTexts.h"
#include "common/SharedState.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "platform/Services.h"
#include "protocols/mqtt/broker/BrokerTexts.h"
#include "protocols/mqtt/broker/MQTT_Broker.h"
#include "protocols/mqtt/topics/MQTT_Set_Topic.h"
#include "protocols/mqtt/topics/TopicsTexts.h"
#include "tests/support/Recorders.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace tess;

namespace {

// Holds the project folder shared by the benchmarks; main releases it explicitly before it
// returns.
std::unique_ptr<QTemporaryDir> g_dir;

void Open_Project()
{
    // The library may call a benchmark function several times while it looks for an iteration
    // count. Later calls return here and keep the same folder and paths.
    if (g_dir) return;
    g_dir = std::make_unique<QTemporaryDir>();
    Shared_State& s = State();
    s.Active_Project = QStringLiteral("Bench");
    s.Active_Project_Path = g_dir->path();
    Set_Files(s);
}

// Builds the text by hand, without the editor's own writer. The &quot; entities become plain
// quotes when the XML is read, so the template loads as {"v":$VALUE$}.
QByteArray Topics_File()
{
    QByteArray x = "<MQTT_Set_Topic>\n  <MQTT_Publish>\n";
    for (int i = 0; i < 1024; ++i)
        x += "    <row Topic=\"plant/line" + QByteArray::number(i) +
             "/temp\" Retained=\"N\" QoS=\"1\" DataType=\"Float\" Dimension=\"4\" Position=\"" + QByteArray::number(i) +
             "\" IPAddress=\"\" FormatHex=\"N\" InputTemplate=\"\" Template=\"{&quot;v&quot;:$VALUE$}\" OnChange=\"Y\" "
             "OnCMD=\"N\" OnTimer=\"Y\" Time=\"1000\" Mnemonic=\"sensor " + QByteArray::number(i) + "\" />\n";
    x += "  </MQTT_Publish>\n  <MQTT_Subscribe>\n";
    for (int i = 0; i < 1024; ++i)
        x += "    <row Topic=\"plant/line" + QByteArray::number(i) +
             "/set\" Retained=\"\" QoS=\"0\" DataType=\"Int\" Dimension=\"2\" Position=\"" + QByteArray::number(i) +
             "\" IPAddress=\"\" Port=\"\" EthType=\"\" InputTemplate=\"\" FormatHex=\"N\" Template=\"$VALUE$\" "
             "Mnemonic=\"set " + QByteArray::number(i) + "\" />\n";
    x += "  </MQTT_Subscribe>\n  <MQTT_Options>\n    <Option_Allow_CR_LF>N</Option_Allow_CR_LF>\n  </MQTT_Options>\n"
         "</MQTT_Set_Topic>\n<!--SW_VERSION = 1.000-->\n";
    return x;
}

// User 0 has an empty name and password, and user 5 is "user5" with "pwuser5". With 512 topics for
// each of 64 users, the file holds 32768 topic rows.
QByteArray Broker_File()
{
    QByteArray x = "<MQTT_Users_Topics>\n  <MQTT_Users>\n";
    for (int u = 0; u < 64; ++u) {
        const QByteArray name = u == 0 ? QByteArray() : "user" + QByteArray::number(u);
        x += "    <MQTT_User Enable=\"TRUE\" UserName=\"" + name + "\" Password=\"" + (u ? "pw" + name : QByteArray()) +
             "\" Mnemonic=\"\">\n      <MQTT_Topics>\n";
        for (int t = 0; t < 512; ++t)
            x += "        <MQTT_Topic Enable=\"TRUE\" Topic=\"site/" + QByteArray::number(u) + "/" + QByteArray::number(t) +
                 "/#\" AccessType=\"ReadWrite\" Mnemonic=\"right " + QByteArray::number(t) + "\" />\n";
        x += "      </MQTT_Topics>\n    </MQTT_User>\n";
    }
    x += "  </MQTT_Users>\n</MQTT_Users_Topics>\n<!--SW_VERSION = 1.000-->\n";
    return x;
}

void BM_Topics_Load(benchmark::State& st)
{
    Open_Project();
    Write_File_Atomic(State().MQTT_Set_Topic_Path, Topics_File());
    // The benchmarks share one folder, so a broker file left by another one would add its rights
    // to the load measured here.
    QFile::remove(State().MQTTBroker_Path);
    TFMQTT_Set_Topic f(nullptr, 9);
    // The same dialog is loaded again in each pass, so later passes refill rows that already hold
    // data. DoNotOptimize keeps the compiler from dropping the unused result.
    for (auto _ : st) benchmark::DoNotOptimize(f.FormShow());
}

void BM_Topics_OK(benchmark::State& st)
{
    Open_Project();
    Write_File_Atomic(State().MQTT_Set_Topic_Path, Topics_File());
    TFMQTT_Set_Topic f(nullptr, 9);
    // Loading happens once outside the loop, which leaves the check and the write as the measured
    // work.
    f.FormShow();
    for (auto _ : st) {
        // Clears the Accepted of the pass before. Without this, an OK that was refused would still
        // look as if it had passed.
        f.setResult(0);
        f.Btn_OKClick();
        if (f.result() != QDialog::Accepted) st.SkipWithError("OK did not pass");
    }
}

// The same with the broker file of the broker benchmark beside it (its rights fill the Topic lists).
void BM_Topics_Load_With_Broker_Rights(benchmark::State& st)
{
    Open_Project();
    Write_File_Atomic(State().MQTT_Set_Topic_Path, Topics_File());
    // Written before the first FormShow, so that each measured load finds the rights in place.
    Write_File_Atomic(State().MQTTBroker_Path, Broker_File());
    TFMQTT_Set_Topic f(nullptr, 9);
    for (auto _ : st) benchmark::DoNotOptimize(f.FormShow());
}

void BM_Broker_Load(benchmark::State& st)
{
    Open_Project();
    Write_File_Atomic(State().MQTTBroker_Path, Broker_File());
    TFMQTT_Broker f(nullptr, 9);
    for (auto _ : st) benchmark::DoNotOptimize(f.FormShow());
}

void BM_Broker_OK(benchmark::State& st)
{
    Open_Project();
    Write_File_Atomic(State().MQTTBroker_Path, Broker_File());
    TFMQTT_Broker f(nullptr, 9);
    // One load supplies the rows for all passes, so its cost stays out of the OK time.
    f.FormShow();
    for (auto _ : st) {
        // As with the topics dialog, the old result must go before the click, or the test after it
        // would prove nothing.
        f.setResult(0);
        f.Btn_OKClick();
        if (f.result() != QDialog::Accepted) st.SkipWithError("OK did not pass");
    }
}

BENCHMARK(BM_Topics_Load)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Topics_OK)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Topics_Load_With_Broker_Rights)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Broker_Load)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Broker_OK)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Lets the benchmark run without a display, yet respects a platform the caller has chosen. It
    // must come before the QApplication, which reads the variable when it is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Both sets of texts are registered before the defaults are loaded, and before a benchmark
    // creates a dialog.
    Register_Broker_Texts();
    Register_Topics_Texts();
    Lang_Texts().Load_Default_Texts();
    Scoped_Recorders rec;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Deletes the folder while the application object still exists, rather than during static
    // destruction.
    g_dir.reset();
    return 0;
}
