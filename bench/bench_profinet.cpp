// Catalog load of a folder of GSDML files on the loader thread, the network file round trip, and the
// build (or refusal) of devices whose descriptions ask for very many slots, subslots or update times.
#include "profinet/catalog/Catalog.h"
#include "profinet/catalog/CatalogLoader.h"
#include "profinet/gsdml/Gsdml.h"
#include "profinet/gsdml/testing/GsdmlFixtures.h"
#include "profinet/network/NetworkFile.h"
#include "tests/profinet/support/ProfinetFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace tess;
namespace fx = tess::gsdml::fixtures;

namespace {

constexpr int kCatalogFiles = 50;
constexpr int kDevices = 64;
constexpr int kSlots = 32;

// One temporary folder serves both benchmarks, in separate subfolders, and is removed when the
// process ends normally.
QTemporaryDir& Dir()
{
    static QTemporaryDir dir;
    return dir;
}

QString Catalog_Folder()
{
    // The static initializer runs once, so the 50 files are written on the first call and later
    // calls just return the path. The benchmark calls this before its loop, which keeps the
    // writing untimed.
    static const QString folder = [] {
        const QString d = QDir(Dir().path()).filePath(QStringLiteral("PROFINET_Catalog"));
        QDir().mkpath(d);
        for (int i = 0; i < kCatalogFiles; ++i) {
            fx::TFixtureOptions o;
            o.Modules = 32;
            o.ProductFamily = QStringLiteral("Family %1").arg(i);
            fx::Write_Gsdml(d, QStringLiteral("GSDML-V2.35-Tess-%1-20260101.xml").arg(i, 2, 10, QLatin1Char('0')), o);
        }
        return d;
    }();
    return folder;
}

void BM_Catalog_Load_On_Loader_Thread(benchmark::State& state)
{
    const QString folder = Catalog_Folder();
    int files = 0;
    for (auto _ : state) {
        // Resets the catalog within the timed pass, so that files inserted by the pass before
        // don't remain for this one.
        Reset_Catalog_Root();
        // Declared before the loader because the callback refers to it; it must outlive the
        // loader. The callback moves the documents over, without copying them.
        std::vector<std::unique_ptr<TGSDML>> handed;
        TPROFINETCatLoad loader(folder, [&](std::vector<std::unique_ptr<TGSDML>>& docs) { handed = std::move(docs); });
        loader.start();
        // Returns once the thread has finished, so the documents can be read below without a lock.
        loader.wait();
        files = Insert_Into_Catalog(handed);
    }
    // The count comes from the last pass and is checked outside the timed loop.
    if (files != kCatalogFiles) state.SkipWithError("not every file was loaded");
    state.counters["files"] = files;
}

void BM_Network_Round_Trip(benchmark::State& state)
{
    const QString gsdml_dir = QDir(Dir().path()).filePath(QStringLiteral("PROJECT/GSDML"));
    QDir().mkpath(gsdml_dir);
    fx::TFixtureOptions o;
    o.Modules = kSlots - 1;  // slots 0..31
    const QString name = QStringLiteral("GSDML-V2.35-Tess-Network-20260101.xml");
    fx::Write_Gsdml(gsdml_dir, name, o);
    Device_List devices;
    for (int i = 0; i < kDevices; ++i) {
        auto d = Make_Device(Decode_GSDML_File(gsdml_dir, name), QStringLiteral("T_DAP_1"), QString(), QString());
        // Slot 0 is left as made. Slot s takes entry s - 1 of its own module list, so neighbouring
        // slots choose different entries: slot 1 takes entry 0, slot 31 entry 30. If the list is
        // too short, the slot stays unchanged.
        for (size_t s = 1; s < d->SlotList.size(); ++s) {
            TPROFINET_Slot& slot = d->SlotList[s];
            if (s - 1 < slot.ModulesList.size()) slot.Select_Module(slot.ModulesList[s - 1]);
        }
        devices.push_back(std::move(d));
    }
    if (devices[0]->SlotList.size() != size_t(kSlots)) state.SkipWithError("unexpected slot count");
    const QString file = QDir(Dir().path()).filePath(QStringLiteral("PROJECT/PROFINET_Master_Network.xml"));
    size_t read = 0;
    for (auto _ : state) {
        Save_PROFINET_Netword_Project(file, devices, QStringLiteral("1.000"));
        // A fresh list for each pass, so the count can't include devices of an earlier one. Its
        // destruction at the end of the pass is part of the time.
        Device_List back;
        Load_PROFINET_Network_Project(file, gsdml_dir, back);
        read = back.size();
    }
    if (read != size_t(kDevices)) state.SkipWithError("devices lost in the round trip");
    // Divides by 1024, so the counter is in units of 1024 bytes.
    state.counters["file_kB"] = double(QFileInfo(file).size()) / 1024.0;
}

// Small descriptions that ask for much: every slot or subslot number named by several references,
// and a send-clock list times a reduction-ratio list of 3000 values each; then two that are built:
// one just within the limits (2048 slots, 2000 subslots, 4096 update times) and one just within the
// entries in all (480 modules allowed in 2047 slots).
QString Hostile_Text(int which)
{
    tess::test::Gsdml_Keys k;
    if (which == 4) {
        k.physical_slots = QStringLiteral("0..2047");
        for (int i = 0; i < 480; ++i)
            k.module_refs += QStringLiteral("<ModuleItemRef ModuleItemTarget=\"M2\" AllowedInSlots=\"1..2047\"/>");
    } else if (which == 3) {
        k.physical_slots = QStringLiteral("0..2047");
        k.dap_subslots = QStringLiteral("1..2000");
        QStringList values;
        for (int v = 1; v <= 64; ++v) values << QString::number(v);
        k.send_clock = k.reduction = values.join(QLatin1Char(' '));
        for (int i = 0; i < 3; ++i) {
            k.module_refs += QStringLiteral("<ModuleItemRef ModuleItemTarget=\"M2\" AllowedInSlots=\"1..2047\"/>");
            k.submodule_refs += QStringLiteral("<SubmoduleItemRef SubmoduleItemTarget=\"SM2\" AllowedInSubslots=\"1..2000\"/>");
        }
    } else if (which == 0) {
        k.physical_slots = QStringLiteral("0..65535");
        for (int i = 0; i < 3; ++i) k.module_refs += QStringLiteral("<ModuleItemRef ModuleItemTarget=\"M2\" AllowedInSlots=\"0..65535\"/>");
    } else if (which == 1) {
        k.dap_subslots = QStringLiteral("1..65535");
        for (int i = 0; i < 3; ++i)
            k.submodule_refs += QStringLiteral("<SubmoduleItemRef SubmoduleItemTarget=\"SM2\" AllowedInSubslots=\"1..65535\"/>");
    } else {
        QStringList values;
        for (int v = 1; v <= 3000; ++v) values << QString::number(v);
        k.send_clock = k.reduction = values.join(QLatin1Char(' '));
    }
    return tess::test::Gsdml_Text(k);
}

void BM_Build_Hostile_Device(benchmark::State& state)
{
    const QString gsdml_dir = QDir(Dir().path()).filePath(QStringLiteral("HOSTILE"));
    QDir().mkpath(gsdml_dir);
    const QString name = QStringLiteral("GSDML-Hostile-%1.xml").arg(state.range(0));
    QFile f(QDir(gsdml_dir).filePath(name));
    if (!f.open(QIODevice::WriteOnly) || f.write(Hostile_Text(int(state.range(0))).toUtf8()) < 0) {
        state.SkipWithError("cannot write the file");
        return;
    }
    f.close();
    size_t slot_count = 0;
    for (auto _ : state) {
        auto d = Make_Device(Decode_GSDML_File(gsdml_dir, name), QStringLiteral("T_DAP1"), QString(), QString());
        slot_count = d ? d->SlotList.size() : 0;
        benchmark::DoNotOptimize(slot_count);
    }
    state.counters["slots"] = double(slot_count);
    state.counters["file_kB"] = double(f.size()) / 1024.0;
}

} // namespace

BENCHMARK(BM_Catalog_Load_On_Loader_Thread)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Network_Round_Trip)->Unit(benchmark::kMillisecond);
// 0: slots 0..65535, 1: subslots 1..65535, 2: 3000 x 3000 update times, 3: at the limits, 4: at the
// entries in all.
BENCHMARK(BM_Build_Hostile_Device)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
