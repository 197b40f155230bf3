#include "protocols/mqtt/bridges/MQTT_Bridges.h"
#include "common/CertificateFiles.h"
#include "common/LangTexts.h"
#include "platform/Services.h"
#include "protocols/mqtt/parts/EditorParts.h"

#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QSplitter>

namespace tess {

namespace {

const QColor kBlue(0xE0, 0xFA, 0xFE);
const QColor kGreen(0xA8, 0xFF, 0xA8);
const QColor kYellow(0xFF, 0xFF, 0xA8);

// Positions in the grids list built by Def(); the accessors Grid(0) and Grid(1) rely on the same
// order.
enum { kBridges = 0, kTopics = 1 };
// Grid columns of the bridge table, counted from 1 because column 0 holds the row number. The
// order must match the columns in Def() and the cell list in ShowBridgesTable(), or values land in
// the wrong field.
enum : int {
    cAddress = 1, cPort, cVersion, cCleanSession, cKeepAlive, cRetain, cRemoteID, cUser, cPassword, cTLS, cInsecure,
    cCACert, cClientCert, cPrivateKey, cMnemonic
};


// Cells store flags as text. Reading back compares with "Y", so an empty or different text counts
// as off.
QString Flag(bool on) { return on ? QStringLiteral("Y") : QStringLiteral("N"); }
bool Is_Certificate_Column(int col) { return col == cCACert || col == cClientCert || col == cPrivateKey; }

} // namespace

Editor_Def TFMQTT_Bridges::Def()
{
    Editor_Def d;
    d.first_slot = 1800;
    d.button_hint_slot = 1808;
    d.client_width = 1150;
    d.client_height = 560;
    d.layout = Grid_Layout::Stacked;
    d.root = "MQTT_Bridges_Topics";
    d.path = &Shared_State::MQTT_Bridges_Path;
    d.enter_jump = false;
    d.auto_size = false;
    d.fixed_click_selects_row = false;
    using E = Cell_Editor;
    Editor_Grid b;
    b.name = "ACG_Bridges";
    b.rows = 1;
    b.key_col = cAddress;
    b.ends_at_empty_key = false;  // one row a bridge; one without an address is not written
    b.n_header_slot = 1814;
    b.columns = {Column_Of(1815, 200, kBlue, E::Text, 1830),     Column_Of(1816, 60, kBlue, E::Text, 1831),
                 Column_Of(1817, 80, kBlue, E::Combo_List, 1832), Column_Of(1818, 90, kBlue, E::Check_Box, 1833),
                 Column_Of(1819, 64, kBlue, E::Text, 1834),      Column_Of(1820, 45, kBlue, E::Check_Box, 1835),
                 Column_Of(1822, 110, kBlue, E::Text, 1836),     Column_Of(1823, 64, kGreen, E::Text, 1837),
                 Column_Of(1824, 64, kGreen, E::Text, 1838),     Column_Of(1825, 40, kYellow, E::Check_Box, 1839),
                 Column_Of(1821, 64, kYellow, E::Check_Box, 1840), Column_Of(1826, 110, kYellow, E::Text, 1841),
                 Column_Of(1827, 110, kYellow, E::Text, 1842),   Column_Of(1828, 110, kYellow, E::Text, 1843),
                 Column_Of(1829, 100, QColor(), E::Text, 1844)};
    b.columns[cVersion - 1].items = Versioni_SL();
    b.columns[cPassword - 1].masked = true;
    Editor_Grid t;
    t.name = "ACG_BridgeTopics";
    t.rows = kBridge_Topic_Rows;
    t.key_col = 2;
    t.enable_col = 1;
    t.ends_at_empty_key = false;  // empty rows are dropped, the rows after them kept
    t.n_header_slot = 1845;
    t.columns = {Column_Of(1846, 45, QColor(), E::Check_Box, 1852), Column_Of(1847, 200, QColor(), E::Text, 1853),
                 Column_Of(1848, 200, QColor(), E::Text, 1854),     Column_Of(1849, 100, QColor(), E::Combo_List, 1855),
                 Column_Of(1850, 100, QColor(), E::Combo_List, 1856), Column_Of(1851, 430, QColor(), E::Text, 1857)};
    t.columns[3].items = Direction_Items();
    t.columns[4].items = Bridge_QoS_Items();
    d.grids = {b, t};
    return d;
}

// A negative model stands for the product model in the shared state; the value is kept for saving.
// The list starts with one empty bridge so that the first drawing has a row.
TFMQTT_Bridges::TFMQTT_Bridges(QWidget* parent, int model)
    : Table_Editor(Def(), parent), model_(model < 0 ? State().Product_Model : model), bridges_(1)
{
    setObjectName(QStringLiteral("FMQTT_Bridges"));
    FormCreate();
    ACG_Bridges()->setMinimumHeight(60);
    // The numbers follow from the client height of 560: the lower pane gets 560 - 69 - 40 - 100 =
    // 351.
    Splitter()->setSizes({100, 560 - 69 - 40 - 100});
    // Only Delete Row acts on the bridge topics.
    Btn_InsRow()->hide();
    Btn_CopyRow()->hide();
    Btn_PasteRow()->hide();
    connect(ACG_Bridges(), &Table_Grid::Exit, this, &TFMQTT_Bridges::ACG_BridgesExit);
    connect(ACG_BridgeTopics(), &Table_Grid::Exit, this, &TFMQTT_Bridges::ACG_BridgeTopicsExit);
    connect(ACG_Bridges(), &Table_Grid::Check_Box_Change, this, &TFMQTT_Bridges::ACG_BridgesCheckBoxChange);
    connect(ACG_Bridges()->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (drawing_) return;
        // Commit first: shown_bridge_ still names the bridge being left, so its edited topics go
        // to the right place. Redrawing first would overwrite them.
        Commit();
        ShowBridgeTopicsTable();
    });
    ShowBridgesTable();
    ShowBridgeTopicsTable();
}

// ---- Tables ---------------------------------------------------------------

void TFMQTT_Bridges::Set_Certificates_Editable(int row, bool on)
{
    // Clearing TLS just locks the three cells. Names already in them stay and are still stored by
    // Save_Bridges().
    for (int c : {cCACert, cClientCert, cPrivateKey}) ACG_Bridges()->Set_Cell_Read_Only(row, c, !on);
}

void TFMQTT_Bridges::ACG_BridgesCheckBoxChange(int row, int col, bool state)
{
    if (col == cTLS) Set_Certificates_Editable(row, state);
}

void TFMQTT_Bridges::ShowBridgesTable()
{
    Table_Grid* g = ACG_Bridges();
    const int current = g->Row();
    // Resizing the table or setting the current cell can change the current row. Without the flag
    // that would run Commit() and read half-drawn rows back into bridges_.
    drawing_ = true;
    {
        Grid_Update u(g);
        g->Set_Row_Count(int(bridges_.size()) + 1);
        g->Clear_Cell_Styles();
        for (size_t i = 0; i < bridges_.size(); ++i) {
            const TBridge& b = bridges_[i];
            const int r = int(i) + 1;
            g->Set_Cell(r, 0, QString::number(r));
            g->Set_Row_Cells(r, {b.fAddress, b.fPort, b.fVersion, Flag(b.fCleanSession), b.fKeepAlive, Flag(b.fRetain),
                                 b.fRemoteIDClient, b.fUser, b.fPassword, Flag(b.fEnTLS), Flag(b.fUnsecure), b.fCACert,
                                 b.fClientCert, b.fPrivateKey, b.fMnemonic});
            Set_Certificates_Editable(r, b.fEnTLS);
        }
    }
    // Keeps the user's row where it still exists: with 2 bridges the row count is 3, so a former
    // row 5 becomes min(5, 2) = 2.
    const int row = current < 1 ? 1 : std::min(current, g->Row_Count() - 1);
    g->Set_Current(row, g->Col() > 0 ? g->Col() : 1);
    drawing_ = false;
}

void TFMQTT_Bridges::DeleteBridgeTopicsTable(int StartRow)
{
    Table_Grid* g = ACG_BridgeTopics();
    Grid_Update u(g);
    // Starts at row 1 at the earliest to spare the header. The "Y" put into blank rows creates no
    // topic, because SaveBridgeTopics() skips rows with an empty Local Topic.
    for (int r = std::max(1, StartRow); r < g->Row_Count(); ++r) {
        g->Set_Cell(r, 0, QString::number(r));
        g->Set_Row_Cells(r, {QStringLiteral("Y"), QString(), QString(), QString(), QString(), QString()});
    }
}

void TFMQTT_Bridges::ShowBridgeTopicsTable()
{
    const int r = ACG_Bridges()->Row();
    if (r < 1 || r - 1 >= int(bridges_.size())) {
        // With -1 here SaveBridgeTopics() stores nothing, so the blanked table cannot wipe the
        // topics of a bridge.
        shown_bridge_ = -1;
        DeleteBridgeTopicsTable(1);
        return;
    }
    shown_bridge_ = r - 1;
    const std::vector<TBridgeTopic>& list = bridges_[size_t(shown_bridge_)].Topics_List;
    Table_Grid* g = ACG_BridgeTopics();
    Grid_Update u(g);
    const int n = std::min(int(list.size()), g->Row_Count() - 1);
    for (int k = 0; k < n; ++k) {
        const TBridgeTopic& t = list[size_t(k)];
        g->Set_Cell(k + 1, 0, QString::number(k + 1));
        g->Set_Row_Cells(k + 1, {Flag(t.fEnable), t.fLocalTopic, t.fRemoteTopic, t.fDirection, t.fQoS, t.fMnemonic});
    }
    // Blanks what is left of the previous bridge: after 3 topics, clearing starts at row 4.
    DeleteBridgeTopicsTable(n + 1);
}

void TFMQTT_Bridges::Save_Bridges()
{
    const Table_Grid* g = ACG_Bridges();
    for (int r = 1; r < g->Row_Count() && r - 1 < int(bridges_.size()); ++r) {
        TBridge& b = bridges_[size_t(r - 1)];
        b.fAddress = g->Cell(r, cAddress);
        b.fPort = g->Cell(r, cPort);
        b.fVersion = g->Cell(r, cVersion);
        b.fCleanSession = g->Cell(r, cCleanSession) == QLatin1String("Y");
        b.fKeepAlive = g->Cell(r, cKeepAlive);
        b.fRetain = g->Cell(r, cRetain) == QLatin1String("Y");
        b.fRemoteIDClient = g->Cell(r, cRemoteID);
        b.fUser = g->Cell(r, cUser);
        b.fPassword = g->Cell(r, cPassword);
        b.fEnTLS = g->Cell(r, cTLS) == QLatin1String("Y");
        b.fUnsecure = g->Cell(r, cInsecure) == QLatin1String("Y");
        // As typed: Check_Data refuses a name that is not a bare file name.
        b.fCACert = g->Cell(r, cCACert);
        b.fClientCert = g->Cell(r, cClientCert);
        b.fPrivateKey = g->Cell(r, cPrivateKey);
        b.fMnemonic = g->Cell(r, cMnemonic);
    }
}

void TFMQTT_Bridges::SaveBridgeTopics()
{
    if (shown_bridge_ < 0 || shown_bridge_ >= int(bridges_.size())) return;
    const Table_Grid* g = ACG_BridgeTopics();
    TBridge& b = bridges_[size_t(shown_bridge_)];
    // The topics are rebuilt from the table rather than updated in place, so gaps close: with rows
    // 1 and 3 filled, they become entries 0 and 1. A row without a Local Topic is dropped,
    // whatever its other cells hold.
    b.DeleteTopicList();
    for (int r = 1; r < g->Row_Count(); ++r) {
        if (g->Cell(r, 2).isEmpty()) continue;
        TBridgeTopic t;
        t.fEnable = g->Cell(r, 1) == QLatin1String("Y");
        t.fLocalTopic = g->Cell(r, 2);
        t.fRemoteTopic = g->Cell(r, 3);
        t.fDirection = g->Cell(r, 4);
        t.fQoS = g->Cell(r, 5);
        t.fMnemonic = g->Cell(r, 6);
        b.Topics_List.push_back(std::move(t));
    }
}

void TFMQTT_Bridges::Commit()
{
    // Open cell editors are committed first so that text still being typed is in the cells when
    // the two saves read them.
    ACG_Bridges()->Commit_Editor();
    ACG_BridgeTopics()->Commit_Editor();
    Save_Bridges();
    SaveBridgeTopics();
}

// ---- Certificates ---------------------------------------------------------

void TFMQTT_Bridges::ACG_BridgesDblClickCell(int row, int col)
{
    Table_Grid* g = ACG_Bridges();
    // The TLS cell is read from the table, so a tick not yet stored in the list already counts.
    if (row < 1 || row >= g->Row_Count() || !Is_Certificate_Column(col) || g->Cell(row, cTLS) != QLatin1String("Y")) return;
    const QString project = State().Active_Project_Path;
    if (project.isEmpty()) return;
    const QString picked = File_Dialogs().Open_File(this, QString(), Certificates_Dir(project),
                                                    QStringLiteral("File PEM (*.pem);;Any File (*.*)"));
    if (picked.isEmpty() || !QFileInfo(picked).isFile()) return;
    QString name, error;
    // The question is asked through a callback, and No and Cancel both count as a refusal. A
    // refused or failed copy leaves the cell as it was.
    const Cert_Copy r = Copy_Certificate(
        picked, project, [this] { return Ask_Yes_No_Cancel(Txt(1858), this) == MsgResult::Yes; }, &name, &error);
    if (r == Cert_Copy::Failed) {
        Error_Box(QStringLiteral("Error!! The file cannot be copied into the Certificates folder: %1").arg(error), this);
        return;
    }
    if (r == Cert_Copy::Declined) return;
    g->Set_Cell(row, col, name);
    Save_Bridges();
}

// ---- Buttons --------------------------------------------------------------

void TFMQTT_Bridges::Btn_DelRowClick()
{
    // The bridge row is fixed at the time of the click and used by the callbacks. A count of -1
    // reports that the row has no bridge or that the topics on screen belong to another one; erase
    // does not check its index, which must lie below the count.
    const int b = ACG_Bridges()->Row();
    Shown_Items items;
    items.commit = [this] { Commit(); };
    items.redraw = [this] { ShowBridgeTopicsTable(); };
    items.count = [this, b] {
        return b >= 1 && b - 1 < int(bridges_.size()) && shown_bridge_ == b - 1 ? int(bridges_[size_t(b - 1)].Topics_List.size())
                                                                                 : -1;
    };
    items.erase = [this, b](int index) {
        std::vector<TBridgeTopic>& list = bridges_[size_t(b - 1)].Topics_List;
        list.erase(list.begin() + index);
    };
    Delete_Shown_Item(this, ACG_BridgeTopics(), 2, items, 1872, 1873);
}

// ---- Show and OK ----------------------------------------------------------

void TFMQTT_Bridges::Delete_BridgesLisrt()
{
    bridges_.clear();
    shown_bridge_ = -1;
}

void TFMQTT_Bridges::Insert_FirstBridge()
{
    if (bridges_.empty()) bridges_.emplace_back();
}

void TFMQTT_Bridges::Prepare_Show_Grids()
{
    // Empties the list before adding, since Insert_FirstBridge() does nothing while bridges
    // remain. Together they leave exactly one blank bridge.
    Delete_BridgesLisrt();
    Insert_FirstBridge();
}

File_Load TFMQTT_Bridges::Read_File(const QString& /*path*/, Table_Data& /*data*/, QString& error)
{
    // Fills bridges_ directly and leaves the base's table data untouched; After_Load() does the
    // drawing.
    return Load_Configuration(error) ? File_Load::Loaded : File_Load::Failed;
}

bool TFMQTT_Bridges::Load_Configuration(QString& error) { return Load_Bridges(State().MQTT_Bridges_Path, &bridges_, &error); }

void TFMQTT_Bridges::After_Load()
{
    drawing_ = true;
    ACG_Bridges()->Set_Current(1, 1);
    drawing_ = false;
    ShowBridgesTable();
    ShowBridgeTopicsTable();
    const QString project = State().Active_Project_Path;
    if (!project.isEmpty()) Make_Certificates_Dir(project);
}

bool TFMQTT_Bridges::Check_Certificate_Names()
{
    Table_Grid* g = ACG_Bridges();
    for (size_t i = 0; i < bridges_.size(); ++i) {
        TBridge& b = bridges_[i];
        if (b.fAddress.isEmpty()) continue;
        const int row = int(i) + 1;
        for (const auto& [col, name] : {std::pair{int(cCACert), &b.fCACert}, std::pair{int(cClientCert), &b.fClientCert},
                                        std::pair{int(cPrivateKey), &b.fPrivateKey}}) {
            if (name->isEmpty() || Is_Bare_File_Name(*name)) continue;
            // The cell shows what OK would write.
            name->clear();
            g->Set_Cell(row, col, QString());
            g->Set_Current(row, col);
            Error_Box(QStringLiteral("Error Bridge %1!! %2: only a file of the project's Certificates folder can be named")
                          .arg(row)
                          .arg(g->Cell(0, col)),
                      this);
            return false;
        }
    }
    return true;
}

bool TFMQTT_Bridges::Check_Data()
{
    Commit();
    if (!Check_Certificate_Names()) return false;
    const Mqtt_Check r = Check_Bridges(bridges_);
    if (!r.ok) Error_Box(r.message, this);
    return r.ok;
}

bool TFMQTT_Bridges::Write_File(const QString& /*path*/, const Table_Data& /*data*/, QString& error) { return Save_Configuration(error); }

bool TFMQTT_Bridges::Save_Configuration(QString& error)
{
    // Commits on its own, so it also works when called without Check_Data() before it.
    Commit();
    // The tess:: prefix is needed: inside the class the plain name finds the member
    // Save_Bridges(), which takes no arguments.
    return tess::Save_Bridges(State().MQTT_Bridges_Path, bridges_, model_, &error);
}

void TFMQTT_Bridges::Grid_DblClickCell(int grid, int row, int col)
{
    if (grid == kBridges) ACG_BridgesDblClickCell(row, col);
}

// Nothing to do on a click, as a move to another bridge arrives through currentRowChanged.
void TFMQTT_Bridges::Grid_ClickCell(int /*grid*/, int /*row*/, int /*col*/) {}

} // namespace tess
