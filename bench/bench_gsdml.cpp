// Decode of large GSDML files against pugixml's bare parse of the same bytes.
#include "profinet/gsdml/Gsdml.h"
#include "profinet/gsdml/testing/GsdmlFixtures.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

using namespace tess::gsdml;

namespace {

constexpr int kFolderFiles = 50;

struct Files {
    QTemporaryDir dir;
    QString single;
    QStringList folder;

    Files()
    {
        const fixtures::TFixtureOptions large = fixtures::Large_Options();
        single = QStringLiteral("GSDML-V2.35-Tess-Large-20260101.xml");
        fixtures::Write_Gsdml(dir.path(), single, large);
        for (int i = 0; i < kFolderFiles; ++i) {
            fixtures::TFixtureOptions o = large;
            o.ProductFamily = QStringLiteral("Family %1").arg(i);
            const QString name = QStringLiteral("GSDML-V2.35-Tess-%1-20260101.xml").arg(i, 2, 10, QLatin1Char('0'));
            fixtures::Write_Gsdml(dir.path(), name, o);
            folder.append(name);
        }
    }
};

Files& Fixture()
{
    static Files files;
    return files;
}

// What every decode needs at least: read the file and parse it.
bool Bare_Parse(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    QByteArray bytes = file.readAll();
    pugi::xml_document doc;
    return static_cast<bool>(doc.load_buffer_inplace(bytes.data(), static_cast<size_t>(bytes.size())));
}

QString Path(const QString& name) { return Fixture().dir.path() + QLatin1Char('/') + name; }

void BM_Parse_Large(benchmark::State& state)
{
    const QString path = Path(Fixture().single);
    for (auto _ : state) benchmark::DoNotOptimize(Bare_Parse(path));
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
}

void BM_Decode_Large(benchmark::State& state)
{
    const QString dir = Fixture().dir.path() + QLatin1Char('/');
    for (auto _ : state) {
        TGSDML g;
        if (!g.Decode_GSDML(dir, Fixture().single)) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(g.ProfileBody.get());
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(Path(Fixture().single)).size());
}

void BM_Parse_Folder(benchmark::State& state)
{
    for (auto _ : state)
        for (const QString& name : Fixture().folder) benchmark::DoNotOptimize(Bare_Parse(Path(name)));
}

void BM_Decode_Folder(benchmark::State& state)
{
    const QString dir = Fixture().dir.path() + QLatin1Char('/');
    for (auto _ : state)
        for (const QString& name : Fixture().folder) {
            TGSDML g;
            if (!g.Decode_GSDML(dir, name)) state.SkipWithError("decode failed");
            benchmark::DoNotOptimize(g.ProfileBody.get());
        }
}

BENCHMARK(BM_Parse_Large)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decode_Large)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Parse_Folder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decode_Folder)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Fixture();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
