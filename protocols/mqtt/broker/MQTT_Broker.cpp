#include "protocols/mqtt/broker/MQTT_Broker.h"
#include "common/LangTexts.h"
#include "common/RowHelpers.h"
#include "common/TextHelpers.h"
#include "platform/Services.h"
#include "protocols/mqtt/parts/EditorParts.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace tess {

namespace {

const QColor kEnable(0xFF, 0xD8, 0xB0);
const QColor kKey(0xE0, 0xFA, 0xFE);
const QColor kGreen(0xA8, 0xFF, 0xA8);

// Positions in the grids list built by Def(); the copy flag of the topic table is kept under the
// same number.
enum { kUsers = 0, kTopics = 1 };


} // namespace

Editor_Def TFMQTT_Broker::Def()
{
    Editor_Def d;
    d.first_slot = 1400;
    d.button_hint_slot = 1408;
    d.client_width = 1150;
    d.client_height = 560;
    d.layout = Grid_Layout::Stacked;
    d.root = "MQTT_Users_Topics";
    d.path = &Shared_State::MQTTBroker_Path;
    d.fixed_click_selects_row = false;
    Editor_Grid users;
    users.name = "ACG_Users";
    users.rows = 1;
    users.key_col = 2;
    users.enable_col = 1;
    users.ends_at_empty_key = false;  // one row a user, the anonymous one without a name
    users.n_header_slot = 1424;
    users.columns = {Column_Of(1425, 60, kEnable, Cell_Editor::Check_Box, 1429), Column_Of(1426, 200, kKey, Cell_Editor::Text, 1430),
                     Column_Of(1427, 200, kGreen, Cell_Editor::Text, 1431), Column_Of(1428, 470, QColor(), Cell_Editor::Text, 1432)};
    users.columns[0].align = Qt::AlignHCenter | Qt::AlignVCenter;
    users.columns[1].read_only = true;
    users.columns[2].read_only = true;
    users.columns[2].masked = true;
    Editor_Grid topics;
    topics.name = "ACG_UserTopics";
    topics.rows = kUser_Topic_Rows;
    topics.key_col = 2;
    topics.enable_col = 1;
    topics.ends_at_empty_key = false;  // empty rows are dropped, the rows after them kept
    topics.n_header_slot = 1433;
    topics.columns = {Column_Of(1434, 60, kEnable, Cell_Editor::Check_Box, 1438), Column_Of(1435, 300, kKey, Cell_Editor::Text, 1439),
                      Column_Of(1436, 100, kGreen, Cell_Editor::Combo_List, 1440), Column_Of(1437, 610, QColor(), Cell_Editor::Text, 1441)};
    topics.columns[2].items = Access_Type_Items();
    d.grids = {users, topics};
    return d;
}

TFMQTT_Broker::TFMQTT_Broker(QWidget* parent, int model)
    : Table_Editor(Def(), parent), model_(model < 0 ? State().Product_Model : model), users_(Anonymous_Only())
{
    setObjectName(QStringLiteral("FMQTT_Broker"));
    FormCreate();

    // The users panel (edit strip and users table) and the topics panel (label and topic table).
    QSplitter* split = Splitter();
    auto* pusers = new QWidget();
    pusers->setObjectName(QStringLiteral("PUsers"));
    auto* ul = new QVBoxLayout(pusers);
    ul->setContentsMargins(0, 0, 0, 0);
    ul->setSpacing(0);
    QWidget* strip = Colour_Panel(pusers, "PUsers_AddModify", 38);
    l_user_ = Placed<QLabel>(strip, "LUserName", 16, 11, 80, 16);
    e_user_ = Placed<QLineEdit>(strip, "EUserName", 100, 8, 172, 22);
    l_pass_ = Placed<QLabel>(strip, "LPassword", 296, 11, 80, 16);
    e_pass_ = Placed<QLineEdit>(strip, "EPassword", 380, 8, 172, 22);
    e_pass_->setEchoMode(QLineEdit::Password);
    const char* names[3] = {"Btn_User_Add", "Btn_User_Modify", "Btn_User_Delete"};
    const int left[3] = {583, 699, 815};
    for (int i = 0; i < 3; ++i) {
        btn_user_[i] = Named<QPushButton>(strip, names[i]);
        btn_user_[i]->setGeometry(left[i], 5, 110, 28);
        btn_user_[i]->setAutoDefault(false);
        QPushButton* b = btn_user_[i];
        connect(b, &QPushButton::clicked, this, [this, b] { Btn_Users_Click(b); });
    }
    ul->addWidget(strip);
    split->replaceWidget(0, pusers);
    ul->addWidget(ACG_Users(), 1);
    ACG_Users()->show();

    auto* ptopics = new QWidget();
    ptopics->setObjectName(QStringLiteral("PTopics"));
    auto* tl = new QVBoxLayout(ptopics);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->setSpacing(0);
    QWidget* tstrip = Colour_Panel(ptopics, "PTopics_User", 24);
    l_topics_user_ = Placed<QLabel>(tstrip, "LTopics_User", 16, 4, 600, 16);
    tl->addWidget(tstrip);
    split->replaceWidget(1, ptopics);
    tl->addWidget(ACG_UserTopics(), 1);
    ACG_UserTopics()->show();
    pusers->setMinimumHeight(60);
    split->setSizes({188, 560 - 69 - 40 - 188});

    connect(ACG_Users(), &Table_Grid::Exit, this, &TFMQTT_Broker::ACG_UsersExit);
    connect(ACG_UserTopics(), &Table_Grid::Exit, this, &TFMQTT_Broker::ACG_UserTopicsExit);
    connect(ACG_Users()->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!drawing_) ACG_UsersClick();
    });
    Set_Lang();
    ShowUsersTable();
    DeleteUserTopicsTable(1, true);
}

void TFMQTT_Broker::Set_Lang()
{
    Table_Editor::Set_Lang();
    // Until the edit strip has been made there is nothing more to label, so an early call ends
    // here.
    if (!e_user_) return;
    l_user_->setText(Txt(1414));
    e_user_->setToolTip(Txt(1415));
    l_pass_->setText(Txt(1416));
    e_pass_->setToolTip(Txt(1417));
    for (int i = 0; i < 3; ++i) {
        btn_user_[i]->setText(Txt(1418 + 2 * i));
        btn_user_[i]->setToolTip(Txt(1419 + 2 * i));
    }
    // Rebuilds the label in the new language without losing the user on show. The anonymous entry
    // gets a fixed word, as its row has no name.
    if (shown_user_ < 0) l_topics_user_->setText(Txt(1451));
    else l_topics_user_->setText(Txt(1451) + (shown_user_ == 0 ? QStringLiteral("Anonymous") : users_[size_t(shown_user_)].fUserName));
}

// ---- Tables ---------------------------------------------------------------

void TFMQTT_Broker::ShowUsersTable()
{
    // Row 1 is written from constants and not from users_[0], so the loop starts with entry 1,
    // shown in row 2. Its Enable and Mnemonic cells are locked, which together with the read-only
    // columns leaves nothing to edit in that row.
    Table_Grid* g = ACG_Users();
    const int current = g->Row();
    drawing_ = true;
    {
        Grid_Update u(g);
        g->Set_Row_Count(int(users_.size()) + 1);
        g->Clear_Cell_Styles();
        g->Set_Row_Cells(1, {QStringLiteral("Y"), QString(), QString(), QStringLiteral("Anonymous Access")});
        g->Set_Cell(1, 0, QStringLiteral("1"));
        g->Set_Cell_Read_Only(1, 1, true);
        g->Set_Cell_Read_Only(1, 4, true);
        for (size_t e = 1; e < users_.size(); ++e) {
            const TUser& user = users_[e];
            const int r = int(e) + 1;
            g->Set_Cell(r, 0, QString::number(r));
            g->Set_Row_Cells(r, {user.fEnable ? QStringLiteral("Y") : QStringLiteral("N"), user.fUserName, user.fPassword,
                                 user.fMnemonic});
        }
    }
    // Stays on the user's row where possible: after deleting the last of 4 users the row count is
    // 4, so row 4 becomes min(4, 3) = 3.
    const int row = current < 1 ? 1 : std::min(current, g->Row_Count() - 1);
    g->Set_Current(row, g->Col() > 0 ? g->Col() : 1);
    drawing_ = false;
}

// Blanks the topic rows from StartRow on, but not the header. CancelUserLabel also removes the
// user name from the label; ShowUserTopicsTable() passes false because it has just written the
// name.
void TFMQTT_Broker::DeleteUserTopicsTable(int StartRow, bool CancelUserLabel)
{
    Table_Grid* g = ACG_UserTopics();
    Grid_Update u(g);
    for (int r = std::max(1, StartRow); r < g->Row_Count(); ++r) {
        g->Set_Cell(r, 0, QString::number(r));
        g->Set_Row_Cells(r, {QStringLiteral("Y"), QString(), QString(), QString()});
    }
    if (CancelUserLabel) l_topics_user_->setText(Txt(1451));
}

void TFMQTT_Broker::ShowUserTopicsTable()
{
    const int r = ACG_Users()->Row();
    if (r < 1 || r - 1 >= int(users_.size())) {
        // With no user on show, SaveTopicsforUser() returns at once and the blank rows are not
        // stored for anyone.
        shown_user_ = -1;
        DeleteUserTopicsTable(1, true);
        return;
    }
    shown_user_ = r - 1;
    const TUser& user = users_[size_t(shown_user_)];
    l_topics_user_->setText(Txt(1451) + (r == 1 ? QStringLiteral("Anonymous") : user.fUserName));
    Table_Grid* g = ACG_UserTopics();
    Grid_Update u(g);
    // Limited to the rows the table has; the rows after the last topic are blanked below, so none
    // of the previous user's topics stay visible.
    const int n = std::min(int(user.TopicList.size()), g->Row_Count() - 1);
    for (int k = 0; k < n; ++k) {
        const TTopic& t = user.TopicList[size_t(k)];
        g->Set_Cell(k + 1, 0, QString::number(k + 1));
        g->Set_Row_Cells(k + 1, {t.fEnable ? QStringLiteral("Y") : QStringLiteral("N"), t.fTopic, t.fAccessType, t.fMnemonic});
    }
    DeleteUserTopicsTable(n + 1, false);
}

void TFMQTT_Broker::SaveUsers()
{
    const Table_Grid* g = ACG_Users();
    // Starts at row 2, which is users_[1], because the anonymous row holds constants rather than
    // data.
    for (int r = 2; r < g->Row_Count() && r - 1 < int(users_.size()); ++r) {
        TUser& u = users_[size_t(r - 1)];
        u.fEnable = g->Cell(r, 1) == QLatin1String("Y");
        u.fMnemonic = g->Cell(r, 4);
    }
}

void TFMQTT_Broker::SaveTopicsforUser()
{
    if (shown_user_ < 0 || shown_user_ >= int(users_.size())) return;
    const Table_Grid* g = ACG_UserTopics();
    TUser& u = users_[size_t(shown_user_)];
    // Rebuilds the list from the table, leaving out rows without a topic: rows 1 and 4 filled
    // become entries 0 and 1.
    u.DeleteTopicList();
    for (int r = 1; r < g->Row_Count(); ++r) {
        if (g->Cell(r, 2).isEmpty()) continue;
        TTopic t;
        t.fEnable = g->Cell(r, 1) == QLatin1String("Y");
        t.fTopic = g->Cell(r, 2);
        t.fAccessType = g->Cell(r, 3);
        t.fMnemonic = g->Cell(r, 4);
        u.TopicList.push_back(std::move(t));
    }
}

void TFMQTT_Broker::Commit()
{
    // Closes open cell editors first, so that the saves below also get text that was still being
    // typed.
    ACG_Users()->Commit_Editor();
    ACG_UserTopics()->Commit_Editor();
    SaveUsers();
    SaveTopicsforUser();
}

void TFMQTT_Broker::ACG_UsersClick()
{
    // Has to come before ShowUserTopicsTable(): until then shown_user_ is the user being left, who
    // must receive the topics on screen.
    Commit();
    const Table_Grid* g = ACG_Users();
    const int r = g->Row();
    if (r < 1) {
        e_user_->clear();
        e_pass_->clear();
    } else if (!g->Cell(r, 2).isEmpty()) {
        e_user_->setText(g->Cell(r, 2));
        e_pass_->setText(g->Cell(r, 3));
    } else {
        e_user_->clear();
        e_pass_->clear();
    }
    // Moves shown_user_ to the new row and replaces the topics.
    ShowUserTopicsTable();
}

// ---- User buttons ---------------------------------------------------------

void TFMQTT_Broker::Btn_Users_Click(QObject* sender)
{
    // The three actions redraw the user table from users_, so ticks and mnemonics not yet stored
    // would be lost without this.
    Commit();
    if (sender == btn_user_[0]) AddUser();
    else if (sender == btn_user_[1]) ModifyUser();
    else if (sender == btn_user_[2]) DeleteUser();
}

// Adds a user at the end of the list, so the entries before it, and with them shown_user_, keep
// their index. The current row stays where it was.
void TFMQTT_Broker::AddUser()
{
    const QString name = Trim_Blanks(e_user_->text());
    const QString pass = Trim_Blanks(e_pass_->text());
    if (name.isEmpty() || pass.isEmpty()) return Error_Box(Txt(1443), this);
    if (!CheckUserPass(users_, name, -1)) return Error_Box(Txt(1442), this);
    TUser u;
    u.fUserName = name;
    u.fPassword = pass;
    users_.push_back(std::move(u));
    ShowUsersTable();
}

void TFMQTT_Broker::ModifyUser()
{
    const int r = ACG_Users()->Row();
    // Row 1 is refused as well, since the anonymous user has no name or password to change.
    if (r < 2 || r - 1 >= int(users_.size())) return Error_Box(Txt(1446), this);
    const QString name = Trim_Blanks(e_user_->text());
    const QString pass = Trim_Blanks(e_pass_->text());
    if (name.isEmpty() || pass.isEmpty()) return Error_Box(Txt(1445), this);
    if (!CheckUserPass(users_, name, r)) return Error_Box(Txt(1444), this);
    users_[size_t(r - 1)].fUserName = name;
    users_[size_t(r - 1)].fPassword = pass;
    ShowUsersTable();
    // ShowUsersTable() does not touch the label above the topics, so a renamed user has to be
    // updated there separately.
    if (shown_user_ == r - 1) l_topics_user_->setText(Txt(1451) + name);
}

void TFMQTT_Broker::DeleteUser()
{
    const int r = ACG_Users()->Row();
    if (r < 1 || r - 1 >= int(users_.size())) return Error_Box(Txt(1448), this);
    if (r == 1) return Error_Box(Txt(1447), this);
    users_.erase(users_.begin() + (r - 1));
    // Users after the erased one move down: deleting row 3 turns the old users_[3] into users_[2].
    // Forgetting the shown user keeps the topics still on screen from being stored for the one
    // that moved up.
    shown_user_ = -1;
    ShowUsersTable();
    // Called explicitly because the row change handler is silent while ShowUsersTable() draws.
    ShowUserTopicsTable();
}

// ---- Topic row buttons ----------------------------------------------------

void TFMQTT_Broker::Btn_DelRowClick()
{
    // The callbacks use the user row as it was at the click. A count of -1 reports that no such
    // user exists or that the topics on screen are another user's; erase expects an index below
    // the count.
    const int u = ACG_Users()->Row();
    Shown_Items items;
    items.commit = [this] { Commit(); };
    items.redraw = [this] { ShowUserTopicsTable(); };
    items.count = [this, u] {
        return u >= 1 && u - 1 < int(users_.size()) && shown_user_ == u - 1 ? int(users_[size_t(u - 1)].TopicList.size()) : -1;
    };
    items.erase = [this, u](int index) {
        std::vector<TTopic>& list = users_[size_t(u - 1)].TopicList;
        list.erase(list.begin() + index);
    };
    Delete_Shown_Item(this, ACG_UserTopics(), 2, items, 1452, 1453);
}

void TFMQTT_Broker::Btn_InsRowClick()
{
    const int u = ACG_Users()->Row();
    // Without a valid user row there would be no one to store the new topic for. The inserted row
    // exists in the table alone until the next commit.
    if (u < 1 || u - 1 >= int(users_.size())) return;
    Table_Grid* g = ACG_UserTopics();
    Grid_Insert_Row(g->Row(), g, true);
    g->setFocus();
}

void TFMQTT_Broker::Btn_CopyRowClick()
{
    Table_Grid* g = ACG_UserTopics();
    // The flag is set only after a successful copy, and pasting passes it on.
    if (Grid_Copy_Row(g, g->Row())) Set_Copy_Flag(kTopics, true);
}

void TFMQTT_Broker::Btn_PasteRowClick()
{
    Table_Grid* g = ACG_UserTopics();
    Grid_Paste_Row(g, g->Row(), Copy_Flag(kTopics));
    g->setFocus();
}

// ---- Show and OK ----------------------------------------------------------

void TFMQTT_Broker::Delete_UserLisrt()
{
    users_.clear();
    shown_user_ = -1;
}

// Goes in front of all other entries, because the rest of the class treats users_[0] as the
// anonymous user.
void TFMQTT_Broker::Insert_AnonymousUser() { users_.insert(users_.begin(), TUser()); }

void TFMQTT_Broker::Prepare_Show_Grids()
{
    // The list must be emptied first, otherwise the previous anonymous entry would move to index 1
    // and appear as a normal user.
    Delete_UserLisrt();
    Insert_AnonymousUser();
    // Credentials typed in an earlier opening never stay in the fields.
    e_user_->clear();
    e_pass_->clear();
}

File_Load TFMQTT_Broker::Read_File(const QString& /*path*/, Table_Data& /*data*/, QString& error)
{
    // Loads straight into users_ and leaves the base's table data unused.
    return Load_Configuration(error) ? File_Load::Loaded : File_Load::Failed;
}

bool TFMQTT_Broker::Load_Configuration(QString& error) { return Load_Broker_Users(State().MQTTBroker_Path, &users_, &error); }

void TFMQTT_Broker::After_Load()
{
    // The users table still shows the last opening: draw it before anything reads it back.
    drawing_ = true;
    // ShowUsersTable() keeps the current row, so this move is what makes each opening begin with
    // the anonymous user.
    ACG_Users()->Set_Current(1, 1);
    drawing_ = false;
    ShowUsersTable();
    ShowUserTopicsTable();
}

bool TFMQTT_Broker::Check_data()
{
    // The check works on users_, so pending edits must be stored before it. A failure shows its
    // message and returns false.
    Commit();
    const Mqtt_Check r = Check_Broker_Users(users_);
    if (!r.ok) Error_Box(r.message, this);
    return r.ok;
}

bool TFMQTT_Broker::Write_File(const QString& /*path*/, const Table_Data& /*data*/, QString& error)
{
    return Save_Configuration(error);
}

bool TFMQTT_Broker::Save_Configuration(QString& error)
{
    // Commits by itself and so does not depend on an earlier Check_data().
    Commit();
    return Save_Broker_Users(State().MQTTBroker_Path, users_, model_, &error);
}

// ---- Grid events ----------------------------------------------------------

void TFMQTT_Broker::Grid_KeyPress(int grid, QChar& key)
{
    if (grid == kTopics) Grid_Enter_Jump(ACG_UserTopics(), key);
}

void TFMQTT_Broker::Grid_DblClickCell(int grid, int row, int col)
{
    if (grid == kTopics) Grid_DblClick_AutoSize(ACG_UserTopics(), row, col);
}

void TFMQTT_Broker::Grid_ClickCell(int grid, int row, int /*col*/)
{
    // A click on the row already selected causes no row change, so it is handled here to refill
    // the name and password fields. Clicks on the header, row 0, are ignored.
    if (grid == kUsers && row >= 1) ACG_UsersClick();
}

} // namespace tess
