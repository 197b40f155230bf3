/*
 * Describes the Modbus TCP master dialog, a read grid and a write grid on two tabs, and adds what
 * the table frame does not do itself. On show, Prepare_Show_Grids() sets the area sizes, hides the
 * Topic column and rebuilds the read hints; Fill_Row() later turns stored topic indexes into text.
 * At OK, Controllo_dati() hands both grids to Check_Modbus_Tables, and Row_Record() turns topic
 * text back into an index for the file. Both conversions go through List_Publish_Topic, so its
 * order has to be the same at load and at save.
 */
#include "protocols/modbus/ModbusTCPMasterSetAccess.h"
#include "common/LangTexts.h"
#include "common/TextHelpers.h"
#include "platform/Services.h"
#include "projectfiles/RuleFiles.h"
#include "protocols/modbus/ModbusCheck.h"

namespace tess {

namespace {

constexpr auto kCheck = Cell_Editor::Check_Box;
constexpr auto kList = Cell_Editor::Combo_List;  // items from the file's table

} // namespace

Editor_Def TFModbus_TCP_Master_Set_Access::Def()
{
    Editor_Def d;
    d.first_slot = 2300;
    d.button_captions = 4;  // Copy Row and Paste Row keep their captions
    d.button_hint_slot = 2363;
    d.client_width = 1150;
    d.client_height = 337;
    d.layout = Grid_Layout::Tabs;
    d.file = &Modbus_Master_File();
    d.path = &Shared_State::ModbusTCPM_SetAccess_Path;
    // The row number is appended to this question, as delete_formatted stays false.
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
    // Keep the order of modbus_read::Col, since the check and the topic conversion address cells
    // by position.
    r.columns = {
        {.header_slot = 2309, .width = 50, .editor = kCheck, .hint_slot = 2369, .attribute = "Enable"},
        {.header_slot = 2310, .width = 101, .hint_slot = 2370, .attribute = "IP_Address"},
        {.header_slot = 2311, .width = 45, .hint_slot = 2371, .attribute = "Port"},
        {.header_slot = 2312, .width = 55, .hint_slot = 2372, .attribute = "Slave_ID"},
        {.header_slot = 2313, .width = 100, .editor = kList, .hint_slot = 2373, .attribute = "Type"},
        {.header_slot = 2314, .width = 55, .hint_slot = 2374, .attribute = "Address"},
        {.header_slot = 2315, .width = 45, .hint_slot = 2375, .attribute = "NPoint"},
        {.header_slot = 2316, .width = 60, .hint_slot = 2376, .attribute = "PollTime"},
        {.header_slot = 2317, .width = 64, .hint_slot = 2377, .attribute = "MaxError"},
        {.header_slot = 2318, .width = 60, .editor = kList, .hint_slot = 2378, .attribute = "Position"},
        {.header_slot = 2319, .width = 60, .editor = kList, .hint_slot = 2379, .attribute = "Bit"},
        {.header_slot = 2320, .width = 40, .editor = kCheck, .hint_slot = 2380, .attribute = "Swap"},
        {.header_slot = 2400, .width = 80, .editor = kCheck, .hint_slot = 2402, .attribute = "SwapWord"},
        {.header_slot = 2362, .width = 120, .editor = kList, .hint_slot = 2381, .attribute = "Index_Topic"},
        {.header_slot = 2321, .width = 140, .hint_slot = 2382, .attribute = "Mnemonic"},
    };
    // Enum values are cell indexes, so Topic is entry 13 here but grid column 14.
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
    // OnChange and OnCMD come before MaxError, so from there to SwapWord the cell indexes run two
    // ahead of the read table's: Position is 11 here and 9 there.
    w.columns = {
        {.header_slot = 2323, .width = 50, .editor = kCheck, .hint_slot = 2383, .attribute = "Enable"},
        {.header_slot = 2324, .width = 101, .hint_slot = 2384, .attribute = "IP_Address"},
        {.header_slot = 2325, .width = 45, .hint_slot = 2385, .attribute = "Port"},
        {.header_slot = 2326, .width = 55, .hint_slot = 2386, .attribute = "Slave_ID"},
        {.header_slot = 2327, .width = 100, .editor = kList, .hint_slot = 2387, .attribute = "Type"},
        {.header_slot = 2328, .width = 55, .hint_slot = 2388, .attribute = "Address"},
        {.header_slot = 2329, .width = 45, .hint_slot = 2389, .attribute = "NPoint"},
        {.header_slot = 2330, .width = 60, .hint_slot = 2390, .attribute = "PollTime"},
        {.header_slot = 2331, .width = 66, .editor = kCheck, .hint_slot = 2391, .attribute = "OnChange"},
        {.header_slot = 2332, .width = 56, .editor = kCheck, .hint_slot = 2392, .attribute = "OnCMD"},
        {.header_slot = 2333, .width = 62, .hint_slot = 2393, .attribute = "MaxError"},
        {.header_slot = 2334, .width = 55, .editor = kList, .hint_slot = 2394, .attribute = "Position"},
        {.header_slot = 2335, .width = 55, .editor = kList, .hint_slot = 2395, .attribute = "Bit"},
        {.header_slot = 2336, .width = 40, .editor = kCheck, .hint_slot = 2396, .attribute = "Swap"},
        {.header_slot = 2401, .width = 80, .editor = kCheck, .hint_slot = 2403, .attribute = "SwapWord"},
        {.header_slot = 2337, .width = 150, .hint_slot = 2397, .attribute = "Mnemonic"},
    };
    // This order fixes the grid numbers used by the overrides below and the file's sections: 0 is
    // read, 1 is write.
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
    // The read hints of the shown columns: the hidden Topic column has none.
    QStringList& hints = Hints(0);
    // Set_Lang() fills this list too; without the clear the new entries would land behind the old
    // ones.
    hints.clear();
    for (int slot = 2369; slot <= 2380; ++slot) hints << Txt(slot);
    // SwapWord and Mnemonic. Slot 2381, the Topic hint, is left out, which gives 14 entries for 14
    // shown columns.
    hints << Txt(2402) << Txt(2382);
    NByte_IN = kModbus_Area_Size;
    NByte_OUT = kModbus_Area_Size;
    ACG_Modbus_Read()->Hide_Column(modbus_read::Topic + 1);
}

QString TFModbus_TCP_Master_Set_Access::Grid_Hint(int grid, int row, int col)
{
    // The hint lists follow the shown columns.
    const Table_Grid* g = Grid(grid);
    if (!g || row != 0 || col < 1) return {};
    // With Topic hidden, Mnemonic moves from column 15 to shown column 14 and takes entry 13.
    // value() gives empty text past the end of the list.
    const int shown = g->Display_Col_Index(col);
    return shown >= 1 ? Hints(grid).value(shown - 1) : QString();
}

// The tess:: qualifier reaches the free function; without it the member would call itself. As
// there, true means a bad address.
bool TFModbus_TCP_Master_Set_Access::Check_IP_Address(const QString& ip) const { return tess::Check_IP_Address(ip); }

int TFModbus_TCP_Master_Set_Access::Get_Index_From_Topic(const QString& topic) const
{
    // Gives -1 for a topic that is not in the list, and the first position when a topic occurs
    // twice.
    return int(List_Publish_Topic.indexOf(topic));
}

QString TFModbus_TCP_Master_Set_Access::Get_Topic_From_Index(int index) const
{
    return index >= 0 && index < List_Publish_Topic.size() ? List_Publish_Topic[index] : QString();
}

// Indexing the record with the column enum relies on Index_Topic being attribute 13 of the file's
// read section, because records follow the file's order. A topic outside the list is stored as -1,
// which Fill_Row() turns into an empty cell.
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
    // Has to follow the base call, which puts the raw index into the cell. An index that is not a
    // number is treated as -1 and leaves the topic empty.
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
    // A topic is demanded only while its column is shown, and Prepare_Show_Grids() hides it.
    const Modbus_Check_Result result =
        Check_Modbus_Tables(rows[0], rows[1], NByte_IN, NByte_OUT, !ACG_Modbus_Read()->Is_Hidden(modbus_read::Topic + 1));
    if (result.ok) return true;
    Error_Box(result.message, this);
    return false;
}

} // namespace tess
