#include "protocols/modbus/ModbusTCPMasterSetAccess.h"
#include "common/TextHelpers.h"
#include "platform/Services.h"
#include "projectfiles/RuleFiles.h"
#include "protocols/modbus/ModbusCheck.h"

namespace tess {

namespace {

QStringList Numbers(int from, int to)
{
    QStringList l;
    for (int i = from; i <= to; ++i) l << QString::number(i);
    return l;
}

Editor_Column Col(int header, int width, int hint, const char* attribute, Cell_Editor editor = Cell_Editor::Text,
                  QStringList items = {})
{
    Editor_Column c;
    c.header_slot = header;
    c.width = width;
    c.hint_slot = hint;
    c.attribute = attribute;
    c.editor = editor;
    c.items = std::move(items);
    return c;
}

constexpr auto kCheck = Cell_Editor::Check_Box;
constexpr auto kList = Cell_Editor::Combo_List;

} // namespace

Editor_Def TFModbus_TCP_Master_Set_Access::Def()
{
    const QStringList positions = Numbers(0, kModbus_Area_Size - 1);
    const QStringList bits = Numbers(0, 7);
    Editor_Def d;
    d.first_slot = 2300;
    d.button_captions = 4;  // Copy Row and Paste Row keep their captions
    d.button_hint_slot = 2363;
    d.client_width = 1150;
    d.client_height = 337;
    d.layout = Grid_Layout::Tabs;
    d.file = &Modbus_Master_File();
    d.path = &Shared_State::ModbusTCPM_SetAccess_Path;
    d.delete_slot = 2361;

    Editor_Grid r;
    r.name = "ACG_Modbus_Read";
    r.section = "Modbus_Read";
    r.tab_name = "TS_Modbus_Read";
    r.tab_slot = 2306;
    r.rows = kModbus_Rows;
    r.key_col = 2;
    r.enable_col = 1;
    r.n_header_slot = 2308;
    r.columns = {
        Col(2309, 50, 2369, "Enable", kCheck),
        Col(2310, 101, 2370, "IP_Address"),
        Col(2311, 45, 2371, "Port"),
        Col(2312, 55, 2372, "Slave_ID"),
        Col(2313, 100, 2373, "Type", kList,
            {QStringLiteral("Coil Status"), QStringLiteral("Input Status"), QStringLiteral("Holding Register"),
             QStringLiteral("Input Register")}),
        Col(2314, 55, 2374, "Address"),
        Col(2315, 45, 2375, "NPoint"),
        Col(2316, 60, 2376, "PollTime"),
        Col(2317, 64, 2377, "MaxError"),
        Col(2318, 60, 2378, "Position", kList, positions),
        Col(2319, 60, 2379, "Bit", kList, bits),
        Col(2320, 40, 2380, "Swap", kCheck),
        Col(2400, 80, 2402, "SwapWord", kCheck),
        Col(2362, 120, 2381, "Index_Topic", kList),
        Col(2321, 140, 2382, "Mnemonic"),
    };
    r.columns[size_t(modbus_read::Topic)].hidden = true;

    Editor_Grid w;
    w.name = "ACG_Modbus_Write";
    w.section = "Modbus_Write";
    w.tab_name = "TS_Modbus_Write";
    w.tab_slot = 2307;
    w.rows = kModbus_Rows;
    w.key_col = 2;
    w.enable_col = 1;
    w.n_header_slot = 2322;
    w.columns = {
        Col(2323, 50, 2383, "Enable", kCheck),
        Col(2324, 101, 2384, "IP_Address"),
        Col(2325, 45, 2385, "Port"),
        Col(2326, 55, 2386, "Slave_ID"),
        Col(2327, 100, 2387, "Type", kList, {QStringLiteral("Coil Status"), QStringLiteral("Holding Register")}),
        Col(2328, 55, 2388, "Address"),
        Col(2329, 45, 2389, "NPoint"),
        Col(2330, 60, 2390, "PollTime"),
        Col(2331, 66, 2391, "OnChange", kCheck),
        Col(2332, 56, 2392, "OnCMD", kCheck),
        Col(2333, 62, 2393, "MaxError"),
        Col(2334, 55, 2394, "Position", kList, positions),
        Col(2335, 55, 2395, "Bit", kList, bits),
        Col(2336, 40, 2396, "Swap", kCheck),
        Col(2401, 80, 2403, "SwapWord", kCheck),
        Col(2337, 150, 2397, "Mnemonic"),
    };
    d.grids = {r, w};
    return d;
}

TFModbus_TCP_Master_Set_Access::TFModbus_TCP_Master_Set_Access(QWidget* parent) : Table_Editor(Def(), parent)
{
    setObjectName(QStringLiteral("FModbus_TCP_Master_Set_Access"));
    FormCreate();
}

void TFModbus_TCP_Master_Set_Access::Prepare_Show_Grids()
{
    NByte_IN = kModbus_Area_Size;
    NByte_OUT = kModbus_Area_Size;
    ACG_Modbus_Read()->Hide_Column(modbus_read::Topic + 1);
}

bool TFModbus_TCP_Master_Set_Access::Check_IP_Address(const QString& ip) const { return tess::Check_IP_Address(ip); }

int TFModbus_TCP_Master_Set_Access::Get_Index_From_Topic(const QString& topic) const
{
    return int(List_Publish_Topic.indexOf(topic));
}

QString TFModbus_TCP_Master_Set_Access::Get_Topic_From_Index(int index) const
{
    return index >= 0 && index < List_Publish_Topic.size() ? List_Publish_Topic[index] : QString();
}

QStringList TFModbus_TCP_Master_Set_Access::Row_Record(int grid, int row) const
{
    QStringList rec = Table_Editor::Row_Record(grid, row);
    // The read table keeps the topic's text; the file its position in the topic list.
    if (grid == 0) rec[modbus_read::Topic] = QString::number(Get_Index_From_Topic(rec[modbus_read::Topic]));
    return rec;
}

void TFModbus_TCP_Master_Set_Access::Fill_Row(int grid, int row, const QStringList& record)
{
    Table_Editor::Fill_Row(grid, row, record);
    if (grid != 0) return;
    bool ok = false;
    const int index = record.value(modbus_read::Topic).toInt(&ok);
    Grid(0)->Set_Cell(row, modbus_read::Topic + 1, Get_Topic_From_Index(ok ? index : -1));
}

bool TFModbus_TCP_Master_Set_Access::Controllo_dati()
{
    std::vector<QStringList> rows[2];
    for (int g = 0; g < 2; ++g) {
        const int n = Used_Rows(g);
        rows[g].reserve(size_t(n));
        for (int r = 1; r <= n; ++r) rows[g].push_back(Grid(g)->Row_Cells(r));
    }
    const Modbus_Check_Result result =
        Check_Modbus_Tables(rows[0], rows[1], NByte_IN, NByte_OUT, !ACG_Modbus_Read()->Is_Hidden(modbus_read::Topic + 1));
    if (result.ok) return true;
    Error_Box(result.message, this);
    return false;
}

} // namespace tess
