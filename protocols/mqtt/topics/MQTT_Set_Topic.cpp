/*
 * Runs the dialog that edits the MQTT topic tables on top of Table_Editor, which calls the
 * overrides here for reading, writing, checking and grid events. Grid 0 is publish and grid 1 is
 * subscribe, and the data sections follow the same order. Column layouts, row rules and file
 * access come from the topic row routines, while this code carries cells between them and the
 * grids. Template cells are edited in a separate modal form.
 */
#include "protocols/mqtt/topics/MQTT_Set_Topic.h"
#include "common/LangTexts.h"
#include "common/RowHelpers.h"
#include "platform/Modal.h"
#include "platform/Services.h"
#include "protocols/mqtt/rules/BrokerUsers.h"
#include "protocols/mqtt/rules/TopicRows.h"
#include "protocols/mqtt/template/TopicTemplate.h"

#include <QCheckBox>
#include <QTabWidget>
#include <QTextEdit>

namespace tess {

namespace {

// Holds a getter and not the form itself, so it can be set before the form exists; it is called
// anew at each use.
TFTopicTemplate* (*g_template_form)() = nullptr;

Cell_Editor Editor_Of(Cell_Kind k)
{
    switch (k) {
    case Cell_Kind::Fixed: return Cell_Editor::None;
    case Cell_Kind::Text: return Cell_Editor::Text;
    case Cell_Kind::Combo_Edit: return Cell_Editor::Combo_Edit;
    case Cell_Kind::List: return Cell_Editor::Combo_List;
    case Cell_Kind::Check: return Cell_Editor::Check_Box;
    }
    // Reached only by a value outside the enum, since the switch covers each kind.
    return Cell_Editor::Text;
}

Editor_Grid Grid_Of(const char* name, const char* tab, int tab_slot, const std::vector<Topic_Column>& cols,
                    bool rows_kept = true)  // false: the grid's rows are not written
{
    Editor_Grid g;
    g.name = name;
    g.tab_name = tab;
    g.tab_slot = tab_slot;
    g.rows = kTopic_Rows;
    g.key_col = 1;
    g.enable_col = 0;
    g.ends_at_empty_key = rows_kept;
    g.n_header_slot = cols[0].header_slot;
    // Column 0 gives only its header slot, so g.columns[0] describes grid column 1. The vector
    // must not be empty, as cols[0] is read without a test.
    for (size_t c = 1; c < cols.size(); ++c) {
        Editor_Column e;
        e.header_slot = cols[c].header_slot;
        e.width = cols[c].width;
        e.editor = Editor_Of(cols[c].kind);
        e.items = cols[c].items;
        e.hint_slot = cols[c].hint_slot;
        e.hidden = !cols[c].shown;
        g.columns.push_back(std::move(e));
    }
    return g;
}

std::vector<QStringList> Grid_Rows(const Table_Grid* g, int used)
{
    std::vector<QStringList> rows;
    rows.reserve(size_t(used));
    // Grid row 0 is the header. Data row 1 lands at index 0, so the row number in a check message
    // is the grid's own.
    for (int r = 1; r <= used; ++r) rows.push_back(g->Row_Cells(r));
    return rows;
}

} // namespace

void Set_Topic_Template_Form(TFTopicTemplate* (*form)()) { g_template_form = form; }

Editor_Def TFMQTT_Set_Topic::Def(int model)
{
    Editor_Def d;
    d.first_slot = 1500;
    d.button_hint_slot = 1508;
    d.client_width = 1100;
    d.client_height = 337;
    d.layout = Grid_Layout::Tabs;
    d.root = "MQTT_Set_Topic";
    d.path = &Shared_State::MQTT_Set_Topic_Path;
    d.delete_slot = 1523;
    d.fixed_click_selects_row = false;
    // This order fixes the indexes used by ACG_Pub, ACG_Sub, Read_File and Write_File; swapping
    // the entries would swap the tables in the file.
    d.grids = {Grid_Of("ACG_Pub", "TS_MQTT_Publish", 1533, Publish_Columns(model)),
               Grid_Of("ACG_Sub", "TS_MQTT_Subscribe", 1534, Subscribe_Columns(model), Has_Subscribe_Table(model))};
    return d;
}

TFMQTT_Set_Topic::TFMQTT_Set_Topic(QWidget* parent, int model)
    : Table_Editor(Def(model < 0 ? State().Product_Model : model), parent),
      model_(model < 0 ? State().Product_Model : model)
{
    setObjectName(QStringLiteral("FMQTT_Set_Topic"));
    FormCreate();
    cb_allow_ = Named<QCheckBox>(Button_Panel(), "CB_Allow_CR_LF");
    cb_allow_->setGeometry(736, 10, 300, 20);
    // Comes after the checkbox is created, because Set_Lang skips its caption while the pointer is
    // null.
    Set_Lang();
}

void TFMQTT_Set_Topic::Set_Lang()
{
    Table_Editor::Set_Lang();
    if (cb_allow_) cb_allow_->setText(Txt(1599));
}

void TFMQTT_Set_Topic::Prepare_Show_Grids()
{
    Working_Mode = 1;
    // Any limits set earlier by a caller are replaced here, so other values must be assigned after
    // this call to reach Controllo_dati.
    Byte_IN = kTopic_Byte_Area;
    Byte_OUT = kTopic_Byte_Area;
    if (Pages()) Pages()->setTabVisible(1, true);
}

File_Load TFMQTT_Set_Topic::Read_File(const QString& path, Table_Data& data, QString& error)
{
    // The Topic lists come from the broker's rights.
    topics_pub_.clear();
    topics_sub_.clear();
    // A missing broker file just gives no topics to offer, but an unreadable one stops the load
    // before the topics file is opened.
    if (!Load_Broker_Topic_Lists(State().MQTTBroker_Path, &topics_pub_, &topics_sub_, &error)) return File_Load::Failed;
    ACG_Pub()->Set_Column_Items(pub_col::Topic, topics_pub_);
    ACG_Sub()->Set_Column_Items(sub_col::Topic, topics_sub_);

    Topic_Tables t;
    if (!Load_Topic_Tables(path, &t, &error)) return File_Load::Failed;
    cb_allow_->setChecked(t.allow_cr_lf);
    // Publish first, then subscribe; Write_File takes the sections back by these positions.
    data.sections = {std::move(t.publish), std::move(t.subscribe)};
    return File_Load::Loaded;
}

bool TFMQTT_Set_Topic::Write_File(const QString& path, const Table_Data& data, QString& error)
{
    Topic_Tables t;
    // A section that is not there is saved as an empty table instead of being indexed out of
    // range.
    t.publish = data.sections.size() > 0 ? data.sections[0] : std::vector<QStringList>();
    t.subscribe = data.sections.size() > 1 ? data.sections[1] : std::vector<QStringList>();
    t.allow_cr_lf = cb_allow_->isChecked();
    return Save_Topic_Tables(path, t, model_, &error);
}

QStringList TFMQTT_Set_Topic::Row_Record(int grid, int row) const { return Grid(grid)->Row_Cells(row); }

void TFMQTT_Set_Topic::Fill_Row(int grid, int row, const QStringList& record) { Grid(grid)->Set_Row_Cells(row, record); }

bool TFMQTT_Set_Topic::Controllo_dati()
{
    // Checks what the grids hold now, not the file. Only the first failing rule is shown, and
    // false tells the caller that the data did not pass.
    const Mqtt_Check r = Check_Topic_Tables(Grid_Rows(ACG_Pub(), Used_Rows(0)), Grid_Rows(ACG_Sub(), Used_Rows(1)), model_,
                                            Byte_IN, Byte_OUT);
    if (!r.ok) Error_Box(r.message, this);
    return r.ok;
}

void TFMQTT_Set_Topic::ACG_MQTT_KeyPress(Table_Grid* grid, QChar& key) { Grid_Enter_Jump(grid, key); }

void TFMQTT_Set_Topic::ACG_MQTT_DblClickCell(Table_Grid* grid, int row, int col)
{
    if (!grid) return;
    Grid_DblClick_AutoSize(grid, row, col);
    if (row < 1) return;
    // The editor gets the grid's current cell because Show_Form_Topic needs real indexes; the
    // event's row and col serve only the column fitting and the header test.
    const int c = grid->Col();
    if (grid == ACG_Pub() && c == pub_col::Template) Show_Form_Topic(grid, grid->Row(), c);
    if (grid == ACG_Sub() && c == sub_col::Template && Subscribe_Template_Editor(model_))
        Show_Form_Topic(grid, grid->Row(), c);
}

QString TFMQTT_Set_Topic::ACG_MQTT_GridHint(Table_Grid* grid, int row, int col)
{
    const int g = grid == ACG_Pub() ? 0 : grid == ACG_Sub() ? 1 : -1;
    if (g < 0 || row != 0 || col < 1) return {};
    // The hint list starts at column 1, so Topic (column 1) is entry 0; an index past the end
    // gives an empty text.
    return Hints(g).value(col - 1);
}

TFTopicTemplate* TFMQTT_Set_Topic::Template_Editor() const
{
    // An editor set on this dialog wins over the program's form. With neither, the result is null
    // and Show_Form_Topic does nothing.
    if (template_) return template_;
    return g_template_form ? g_template_form() : nullptr;
}

void TFMQTT_Set_Topic::Show_Form_Topic(Table_Grid* grid, int row, int col)
{
    TFTopicTemplate* t = Template_Editor();
    if (!t || !grid || row < 1) return;
    t->TopicTemplate = 1;
    t->Working_Mode = Working_Mode;
    // One form serves both tables, so the table must be set before each show; otherwise the
    // keywords could be those of the last table edited.
    t->Pub_Sub = grid == ACG_Pub() ? 0 : 1;
    t->RE_TopicTemplate()->clear();
    t->RE_TopicTemplate()->setPlainText(grid->Cell(row, col));
    // The cell changes only on OK; leaving the form any other way keeps its old text.
    if (Show_Modal(t) == QDialog::Accepted) grid->Set_Cell(row, col, t->RE_TopicTemplate()->toPlainText());
}

} // namespace tess
