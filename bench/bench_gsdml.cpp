// Decode of large GSDML files against pugixml's bare parse of the same bytes, paired in one
// loop so that both meet the same machine load.
#include "profinet/gsdml/Gsdml.h"
#include "profinet/gsdml/testing/GsdmlFixtures.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <pugixml.hpp>
#include <vector>

using namespace tess::gsdml;

namespace {

constexpr int kFolderFiles = 50;

// Creates one large file and a folder set of 50 in a temporary folder when constructed, and
// removes them when destroyed. The folder is declared first, so it exists before the constructor
// writes into it.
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
            // The number is padded to two digits, so 7 becomes "07" and the 50 names are distinct
            // and equally long.
            const QString name = QStringLiteral("GSDML-V2.35-Tess-%1-20260101.xml").arg(i, 2, 10, QLatin1Char('0'));
            fixtures::Write_Gsdml(dir.path(), name, o);
            folder.append(name);
        }
    }
};

// The files are made on the first call and shared from then on. The call in main brings that work
// forward, out of the timed loops.
Files& Fixture()
{
    static Files files;
    return files;
}

// A file that can't be opened gives empty bytes, which hold no document element, so the parse in
// Pair reports the error.
QByteArray Read(const QString& name)
{
    QFile file(Fixture().dir.path() + QLatin1Char('/') + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

double Ms_Since(std::chrono::steady_clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

// Parses and decodes each file's bytes in turn; the counters hold both times and their ratio.
void Pair(benchmark::State& state, const QStringList& names)
{
    double parse = 0, decode = 0, free = 0;
    for (auto _ : state) {
        for (const QString& name : names) {
            // Reading is kept out of the benchmark's own time; the separate stopwatches below
            // start after it.
            state.PauseTiming();
            const QByteArray bytes = Read(name);
            state.ResumeTiming();

            auto t = std::chrono::steady_clock::now();
            {
                // The inner block destroys the document before the stopwatch is read, so the parse
                // time includes freeing. load_buffer works on a copy and leaves the bytes intact
                // for the decode.
                pugi::xml_document doc;
                if (!doc.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size())))
                    state.SkipWithError("parse failed");
            }
            parse += Ms_Since(t);

            t = std::chrono::steady_clock::now();
            auto g = std::make_unique<TGSDML>();
            if (!g->Decode_GSDML_Bytes(bytes)) state.SkipWithError("decode failed");
            decode += Ms_Since(t);

            // The release is timed apart, so decode_ms and the ratio don't contain it.
            t = std::chrono::steady_clock::now();
            g.reset();
            free += Ms_Since(t);
        }
    }
    // The sums run over the whole name list, so each counter is the time per pass: for the folder,
    // that of 50 files together.
    const double n = static_cast<double>(state.iterations());
    state.counters["parse_ms"] = parse / n;
    state.counters["decode_ms"] = decode / n;
    state.counters["free_ms"] = free / n;
    state.counters["ratio"] = parse > 0 ? decode / parse : 0;
}

void BM_Large(benchmark::State& state) { Pair(state, {Fixture().single}); }
void BM_Folder(benchmark::State& state) { Pair(state, Fixture().folder); }

// Decode_GSDML itself, file reading included, against reading and parsing the file.
void BM_Large_File(benchmark::State& state)
{
    const QString dir = Fixture().dir.path() + QLatin1Char('/');
    double parse = 0, decode = 0;
    for (auto _ : state) {
        auto t = std::chrono::steady_clock::now();
        {
            // The in-place parse changes this buffer and the document keeps pointing into it. The
            // bytes are declared first so that they are destroyed last.
            QByteArray bytes = Read(Fixture().single);
            pugi::xml_document doc;
            doc.load_buffer_inplace(bytes.data(), static_cast<size_t>(bytes.size()));
        }
        parse += Ms_Since(t);
        t = std::chrono::steady_clock::now();
        auto g = std::make_unique<TGSDML>();
        if (!g->Decode_GSDML(dir, Fixture().single)) state.SkipWithError("decode failed");
        decode += Ms_Since(t);
        // Here the release is left out of the benchmark's time and has no counter.
        state.PauseTiming();
        g.reset();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["parse_ms"] = parse / n;
    state.counters["decode_ms"] = decode / n;
    state.counters["ratio"] = parse > 0 ? decode / parse : 0;
}

// The machine is shared: the fastest of several runs shows the cost best.
double Min_Of(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

BENCHMARK(BM_Large)->Unit(benchmark::kMillisecond)->Repetitions(8)->ComputeStatistics("min", Min_Of);
BENCHMARK(BM_Large_File)->Unit(benchmark::kMillisecond)->Repetitions(8)->ComputeStatistics("min", Min_Of);
// One iteration already covers 50 files, so the count is fixed at one and the minimum is taken
// over four repetitions.
BENCHMARK(BM_Folder)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(4)->ComputeStatistics("min", Min_Of);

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
