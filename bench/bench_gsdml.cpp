// Decode of large GSDML files against pugixml's bare parse of the same bytes, paired in one
// loop so that both meet the same machine load. Each side's time includes freeing what it built;
// the decode runs with the reader's threads and with one reader thread.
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

// Decodes `bytes` and frees the model, on at most `threads` reader threads (0: the reader's
// choice); the time of both in milliseconds.
double Decode_And_Free(benchmark::State& state, const QByteArray& bytes, unsigned threads)
{
    Set_Gsdml_Reader_Threads(threads);
    const auto t = std::chrono::steady_clock::now();
    {
        auto g = std::make_unique<TGSDML>();
        if (!g->Decode_GSDML_Bytes(bytes)) state.SkipWithError("decode failed");
    }
    const double ms = Ms_Since(t);
    Set_Gsdml_Reader_Threads(0);
    return ms;
}

// The counters of one run: both decode times (model freed included) and their ratios to the
// parse (document freed included), threaded and with one reader thread.
void Set_Counters(benchmark::State& state, double parse, double decode, double decode_one)
{
    const double n = static_cast<double>(state.iterations());
    state.counters["parse_ms"] = parse / n;
    state.counters["decode_ms"] = decode / n;
    state.counters["decode_1thread_ms"] = decode_one / n;
    state.counters["ratio"] = parse > 0 ? decode / parse : 0;
    state.counters["ratio_1thread"] = parse > 0 ? decode_one / parse : 0;
}

// Parses and decodes each file's bytes in turn; pugixml parses on one thread, the reader reads
// long lists on several unless held to one.
void Pair(benchmark::State& state, const QStringList& names)
{
    double parse = 0, decode = 0, decode_one = 0;
    for (auto _ : state) {
        for (const QString& name : names) {
            state.PauseTiming();
            const QByteArray bytes = Read(name);
            state.ResumeTiming();

            const auto t = std::chrono::steady_clock::now();
            {
                pugi::xml_document doc;
                if (!doc.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size())))
                    state.SkipWithError("parse failed");
            }
            parse += Ms_Since(t);
            decode += Decode_And_Free(state, bytes, 0);
            decode_one += Decode_And_Free(state, bytes, 1);
        }
    }
    Set_Counters(state, parse, decode, decode_one);
}

void BM_Large(benchmark::State& state) { Pair(state, {Fixture().single}); }
void BM_Folder(benchmark::State& state) { Pair(state, Fixture().folder); }

// Decode_GSDML itself, file reading and freeing the model included, against reading, parsing
// and freeing the parsed file.
void BM_Large_File(benchmark::State& state)
{
    const QString dir = Fixture().dir.path() + QLatin1Char('/');
    double parse = 0, decode = 0, decode_one = 0;
    for (auto _ : state) {
        auto t = std::chrono::steady_clock::now();
        {
            QByteArray bytes = Read(Fixture().single);
            pugi::xml_document doc;
            doc.load_buffer_inplace(bytes.data(), static_cast<size_t>(bytes.size()));
        }
        parse += Ms_Since(t);
        for (const unsigned threads : {0u, 1u}) {
            Set_Gsdml_Reader_Threads(threads);
            t = std::chrono::steady_clock::now();
            {
                auto g = std::make_unique<TGSDML>();
                if (!g->Decode_GSDML(dir, Fixture().single)) state.SkipWithError("decode failed");
            }
            (threads == 0 ? decode : decode_one) += Ms_Since(t);
        }
        Set_Gsdml_Reader_Threads(0);
    }
    Set_Counters(state, parse, decode, decode_one);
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
