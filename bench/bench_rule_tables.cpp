// Times of the BACnet objects dialog on full tables and of the EDE export.
#include "common/LangTexts.h"
#include "common/SharedState.h"
#include "platform/Services.h"
#include "projectfiles/RuleFiles.h"
#include "protocols/bacnet/BACnetSlaveSetAccess.h"
#include "protocols/bacnet/BacnetTexts.h"
#include "protocols/bacnet/EDEFile.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace tess;

namespace {

// Answers each message with Ok at once, so a message sent through this service can't stop a run to
// wait for a user.
class Silent_Boxes : public MessageService {
public:
    MsgResult Show(QWidget*, const QString&, MsgIcon, MsgButtons) override { return MsgResult::Ok; }
};

// A project whose BACnet_Slave.xml holds `per_grid` filled rows in each grid.
struct Bench_Project {
    // Owns the project folder, so the files vanish with this object. The shared state keeps
    // pointing there, and a benchmark must hold the object for as long as it uses the state.
    QTemporaryDir dir;
    explicit Bench_Project(int per_grid)
    {
        // The reset comes first, since it would otherwise undo the project name and paths set
        // after it.
        Reset_State(9);
        State().Active_Project = QStringLiteral("Bench");
        State().Active_Project_Path = dir.path();
        Set_Files(State());
        Rule_File file(BACnet_Slave_File());
        const char* types[2][4] = {{"Analog Input", "Binary Input", "Multi State Value", "Large Analog Value"},
                                   {"Analog Out", "Binary Out", "Integer Value", "Analog Value"}};
        for (int s = 0; s < 2; ++s)
            for (int i = 0; i < per_grid; ++i) {
                const int t = i % 4;
                // For i = 5, t is 1: a binary type with "5", position 20, "3" and an empty fifth
                // value. The other types leave the fourth value empty and put "4" in the fifth.
                // The remainder keeps positions below 1490, so i = 373 wraps from 1492 to 2.
                file.Sections[size_t(s)].push_back(Rule_Row{{QLatin1String(types[s][t]), QString::number(i % 237),
                                              QString::number((i * 4) % 1490), t == 1 ? QStringLiteral("3") : QString(),
                                              t == 1 ? QString() : QStringLiteral("4"), QStringLiteral("N"),
                                              QStringLiteral("Y"), QStringLiteral("Object %1").arg(i)}, 0, {}});
            }
        Write_Rule_File(file, State().BACnet_Slave_Path, 9);
    }
};

void BM_BACnetDialogLoad(benchmark::State& st)
{
    Bench_Project p(2000);
    TFBACnetSlaveSetAccess d;
    for (auto _ : st) benchmark::DoNotOptimize(d.Prepare_Show());
    // Checks both grids after the loop, so a load that filled nothing isn't reported as a fast
    // one.
    if (d.Used_Rows(0) != 2000 || d.Used_Rows(1) != 2000) st.SkipWithError("the rows did not load");
}
BENCHMARK(BM_BACnetDialogLoad)->Unit(benchmark::kMillisecond);

// 2000 + 2000 rows: every row is checked (the count then refuses them), then the file is written.
void BM_BACnetDialogCheckAndWrite(benchmark::State& st)
{
    Bench_Project p(2000);
    TFBACnetSlaveSetAccess d;
    d.Prepare_Show();
    QString error;
    for (auto _ : st) {
        // The refusal is expected here and isn't tested. The write is called directly and so
        // doesn't depend on the check's answer.
        benchmark::DoNotOptimize(d.Controllo_dati());
        benchmark::DoNotOptimize(d.Write_File(State().BACnet_Slave_Path, d.Collect(), error));
    }
}
BENCHMARK(BM_BACnetDialogCheckAndWrite)->Unit(benchmark::kMillisecond);

// 1000 + 1000 rows: OK passes and writes.
void BM_BACnetDialogOK(benchmark::State& st)
{
    Bench_Project p(1000);
    TFBACnetSlaveSetAccess d;
    d.Prepare_Show();
    // Clicking the button runs the dialog's connected handler before click returns, so the
    // handler's work falls within the pass.
    for (auto _ : st) d.Btn_OK()->click();
}
BENCHMARK(BM_BACnetDialogOK)->Unit(benchmark::kMillisecond);

void BM_EDEExport4000(benchmark::State& st)
{
    Bench_Project p(2000);
    // The export goes into the project's temporary folder and is removed with it; each pass writes
    // to the same path.
    const QString out = QDir(p.dir.path()).filePath(QStringLiteral("bench.csv"));
    for (auto _ : st) benchmark::DoNotOptimize(Create_EDE_File(State(), out, nullptr));
}
BENCHMARK(BM_EDEExport4000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Set before the QApplication is constructed, because the platform is chosen there; a value
    // from the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Silent_Boxes boxes;
    Set_Message_Service(&boxes);
    // Registration comes before the default texts are loaded, and both before a dialog is built.
    Register_Bacnet_Texts();
    Lang_Texts().Load_Default_Texts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Withdraws the pointer to the local object before that object is destroyed at the end of
    // main.
    Set_Message_Service(nullptr);
    return 0;
}
