// Reset and load of a table grid of 2000 rows x 12 columns, and the frame's show of a full file.
#include "common/SharedState.h"
#include "platform/TableGrid.h"
#include "protocols/frame/TableEditor.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace tess;

namespace {

// Column 0 and row 0 are left out of the 12 x 2000 value cells, hence the sizes 13 and 2001. Each
// pass first empties all the value cells and then fills them, so both the reset and the load are
// timed.
void BM_Grid_Reset_And_Load(benchmark::State& st)
{
    Table_Grid g;
    g.Set_Col_Count(13);
    g.Set_Row_Count(2001);
    g.resize(900, 400);
    g.show();
    for (auto _ : st) {
        // Lives for one pass, so whatever its destructor does is part of the measured time.
        Grid_Update u(&g);
        for (int r = 1; r <= 2000; ++r) {
            g.Set_Cell(r, 0, QString::number(r));
            for (int c = 1; c < 13; ++c) g.Set_Cell(r, c, QString());
        }
        for (int r = 1; r <= 2000; ++r)
            for (int c = 1; c < 13; ++c) g.Set_Cell(r, c, QStringLiteral("v%1").arg(r + c));
    }
}
BENCHMARK(BM_Grid_Reset_And_Load)->Unit(benchmark::kMillisecond);

struct Big_Editor : Table_Editor {
    static Editor_Def Def()
    {
        Editor_Def d;
        d.root = "Bench";
        d.path = &Shared_State::BACnet_Slave_Path;
        Editor_Grid g;
        g.name = "ACG_Bench";
        g.section = "Rows";
        g.rows = 2000;
        static const char* const names[12] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"};
        for (const char* n : names) g.columns.push_back({.width = 60, .attribute = n});
        d.grids = {g};
        return d;
    }
    // Def() is static because it runs before the base class is constructed.
    Big_Editor() : Table_Editor(Def()) { FormCreate(); }
};

void BM_Frame_Show_Full_File(benchmark::State& st)
{
    QTemporaryDir dir;
    // Set before the editor exists, since its definition refers to this path member; the file then
    // lies in the temporary folder.
    State().BACnet_Slave_Path = QDir(dir.path()).filePath("Bench.xml");
    Big_Editor e;
    e.FormShow();
    for (int r = 1; r <= 2000; ++r)
        for (int c = 1; c <= 12; ++c) e.Grid(0)->Set_Cell(r, c, QStringLiteral("v%1").arg(r * c));
    e.Btn_OKClick();
    // Only the repeated show is timed; filling the grid and the OK click are setup.
    for (auto _ : st) e.FormShow();
}
BENCHMARK(BM_Frame_Show_Full_File)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication, which picks its platform plugin when constructed; a platform
    // set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
