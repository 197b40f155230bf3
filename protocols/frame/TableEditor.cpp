#include "protocols/frame/TableEditor.h"

#include "common/LangTexts.h"
#include "common/RowHelpers.h"
#include "common/TextHelpers.h"
#include "platform/Modal.h"
#include "platform/Services.h"
#include "platform/XmlFile.h"

#include <QFileInfo>
#include <QFont>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tess {

namespace {

const QColor kPanelColour(0xF8, 0xF7, 0xED);
const QColor kGrey(128, 128, 128);

// The three button arrays and btn_ share one index, and FormCreate connects the handlers by that
// index, so a change of order has to be made in all of them.
const char* const kButtonNames[6] = {"Btn_OK", "Btn_Cancel", "Btn_DelRow", "Btn_InsRow", "Btn_CopyRow", "Btn_PasteRow"};
const char16_t* const kButtonCaptions[6] = {u"OK", u"Cancel", u"Delete Row", u"Insert Row", u"Copy Row", u"Paste Row"};
// Left edges 118 pixels apart: a button is 110 wide, so the one at 16 ends at 126 and the next
// starts at 134, leaving a gap of 8.
const int kButtonLeft[6] = {16, 134, 252, 370, 488, 606};

QWidget* Panel(QWidget* parent, const char* name, int height)
{
    auto* p = new QWidget(parent);
    p->setObjectName(QString::fromLatin1(name));
    p->setFixedHeight(height);
    QPalette pal = p->palette();
    pal.setColor(QPalette::Window, kPanelColour);
    p->setPalette(pal);
    // A plain child widget does not paint its own background by default, so without this the
    // palette colour set above would not show.
    p->setAutoFillBackground(true);
    return p;
}

QLabel* Grey_Label(QWidget* parent, const char* name, int pixels, bool bold)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    QFont f(QStringLiteral("Verdana"));
    // A pixel size, not a point size, keeps the text within the fixed label heights whatever the
    // screen resolution setting.
    f.setPixelSize(pixels);
    f.setBold(bold);
    l->setFont(f);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, kGrey);
    l->setPalette(pal);
    return l;
}

} // namespace

Table_Editor::Table_Editor(Editor_Def def, QWidget* parent) : TessForm(parent), def_(std::move(def))
{
    // Only Cancel discards the edits.
    Set_Escape_Closes(false);
}

Table_Editor::~Table_Editor() = default;

// Gives null for a number outside the grids, which the row button handlers test before they act.
Table_Grid* Table_Editor::Grid(int i) const
{
    return (i >= 0 && i < int(grids_.size())) ? grids_[size_t(i)] : nullptr;
}

int Table_Editor::Active_Grid() const
{
    // currentIndex is -1 when there are no pages, hence the lower limit of 0. Layouts without tabs
    // have no pages_ and answer 0.
    if (pages_) return std::max(0, pages_->currentIndex());
    return 0;
}

bool Table_Editor::Copy_Flag(int grid) const
{
    return grid >= 0 && grid < int(copy_.size()) && copy_[size_t(grid)];
}

void Table_Editor::Set_Copy_Flag(int grid, bool on)
{
    if (grid >= 0 && grid < int(copy_.size())) copy_[size_t(grid)] = on;
}

// Returns a reference the caller may change. A grid number out of range gets a shared dummy list,
// emptied at each such request so that nothing written to it shows up in a later one.
QStringList& Table_Editor::Hints(int grid)
{
    static QStringList none;
    if (grid < 0 || grid >= int(hints_.size())) {
        none.clear();
        return none;
    }
    return hints_[size_t(grid)];
}

// def_.path is a pointer to a member of the shared state, so the path is looked up anew at each
// call and follows a change made there. Without such a member the path is empty.
QString Table_Editor::File_Path() const { return def_.path ? State().*def_.path : QString(); }

void Table_Editor::FormCreate()
{
    Set_Client_Size(def_.client_width, def_.client_height);
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);

    title_.panel = Panel(this, "P_Title", 69);
    title_.sw_code = Grey_Label(title_.panel, "L_SW_Code", 32, false);
    title_.sw_code->setGeometry(16, 8, def_.client_width - 32, 36);
    title_.sw_desc = Grey_Label(title_.panel, "L_SW_Desc", 11, true);
    title_.sw_desc->setGeometry(16, 42, def_.client_width - 32, 16);
    title_.sw_code->setText(State().Software_Code);
    top->addWidget(title_.panel);

    area_ = new QWidget(this);
    area_->setObjectName(QStringLiteral("P_Grids"));
    auto* al = new QVBoxLayout(area_);
    al->setContentsMargins(0, 0, 0, 0);
    al->setSpacing(0);
    top->addWidget(area_, 1);

    const int n = int(def_.grids.size());
    // These vectors must have their full size before Build_Grid runs, since it stores its results
    // by index and does not append.
    grids_.assign(size_t(n), nullptr);
    attr_cols_.assign(size_t(n), {});
    copy_.assign(size_t(n), false);
    hints_.assign(size_t(n), QStringList());
    if (def_.layout == Grid_Layout::Tabs) {
        pages_ = new QTabWidget(area_);
        pages_->setObjectName(QStringLiteral("PageControl1"));
        al->addWidget(pages_);
        for (int i = 0; i < n; ++i) {
            auto* page = new QWidget();
            const char* tab = def_.grids[size_t(i)].tab_name;
            page->setObjectName(QString::fromLatin1(tab ? tab : ""));
            auto* pl = new QVBoxLayout(page);
            pl->setContentsMargins(0, 0, 0, 0);
            Build_Grid(i, page);
            pl->addWidget(grids_[size_t(i)]);
            // The tab widget takes over the page, which was made without a parent. The caption
            // stays empty until Set_Lang fills it from tab_slot.
            pages_->addTab(page, QString());
        }
    } else if (def_.layout == Grid_Layout::Stacked) {
        splitter_ = new QSplitter(Qt::Vertical, area_);
        splitter_->setObjectName(QStringLiteral("Splitter1"));
        al->addWidget(splitter_);
        for (int i = 0; i < n; ++i) {
            Build_Grid(i, splitter_);
            splitter_->addWidget(grids_[size_t(i)]);
        }
    } else {
        for (int i = 0; i < n; ++i) {
            Build_Grid(i, area_);
            al->addWidget(grids_[size_t(i)]);
        }
    }

    p_button_ = Panel(this, "P_Button", 40);
    for (int i = 0; i < 6; ++i) {
        auto* b = new QPushButton(QString::fromUtf16(kButtonCaptions[i]), p_button_);
        b->setObjectName(QString::fromLatin1(kButtonNames[i]));
        b->setGeometry(kButtonLeft[i], 6, 110, 28);
        // Enter in a grid must never press a button.
        b->setAutoDefault(false);
        b->setDefault(false);
        btn_[i] = b;
    }
    top->addWidget(p_button_);
    connect(btn_[0], &QPushButton::clicked, this, [this] { Run_Button(&Table_Editor::Btn_OKClick); });
    // Cancel skips Run_Button, as there is no need to finish an open cell editor when the input is
    // dropped.
    connect(btn_[1], &QPushButton::clicked, this, [this] { reject(); });
    connect(btn_[2], &QPushButton::clicked, this, [this] { Run_Button(&Table_Editor::Btn_DelRowClick); });
    connect(btn_[3], &QPushButton::clicked, this, [this] { Run_Button(&Table_Editor::Btn_InsRowClick); });
    connect(btn_[4], &QPushButton::clicked, this, [this] { Run_Button(&Table_Editor::Btn_CopyRowClick); });
    connect(btn_[5], &QPushButton::clicked, this, [this] { Run_Button(&Table_Editor::Btn_PasteRowClick); });

    // Comes last because it writes into the buttons, header cells and tabs created above.
    Set_Lang();
}

// Grid row 0 holds the headers and column 0 the row numbers, so column k of the definition is grid
// column k + 1 and d.rows data rows need d.rows + 1 grid rows.
void Table_Editor::Build_Grid(int i, QWidget* parent)
{
    const Editor_Grid& d = def_.grids[size_t(i)];
    auto* g = new Table_Grid(parent);
    g->setObjectName(QString::fromLatin1(d.name));
    g->Set_Col_Count(int(d.columns.size()) + 1);
    g->Set_Row_Count(d.rows + 1);
    for (size_t k = 0; k < d.columns.size(); ++k) {
        const Editor_Column& c = d.columns[k];
        const int col = int(k) + 1;
        g->Set_Column(col, Column_Style{c.width, c.colour, c.editor, c.items, c.align, c.read_only, c.masked});
        if (c.hidden) g->Hide_Column(col);
    }
    grids_[size_t(i)] = g;

    // Where each attribute of the file's rows lives.
    std::vector<int>& cols = attr_cols_[size_t(i)];
    // With a section spec, attr_cols_ gets one entry per attribute in the order of the spec, and
    // -1 where no column shows it. For attributes A, B, C and columns C, A the result is 2, -1, 1.
    // Records use the same order, so leaving out the -1 would shift the values after it.
    if (const Section_Spec* sec = Section_Of(i)) {
        for (const Attr_Spec& a : sec->Attrs) {
            int col = -1;
            for (size_t k = 0; k < d.columns.size() && col < 0; ++k)
                if (d.columns[k].attribute && qstrcmp(d.columns[k].attribute, a.Name) == 0) col = int(k) + 1;
            cols.push_back(col);
            if (col < 0) continue;
            const Editor_Column& c = d.columns[size_t(col - 1)];
            const bool list = c.editor == Cell_Editor::Combo_List || c.editor == Cell_Editor::Combo_Edit;
            // A list column that brings no items of its own takes those of the file's attribute.
            if (list && c.items.isEmpty()) g->Set_Column_Items(col, a.Items);
        }
    } else {
        // In the plain XML form the order is that of the columns, and those without an attribute
        // are left out. Read_File and Write_File skip the same columns, which keeps records and
        // attr_cols_ in step.
        for (size_t k = 0; k < d.columns.size(); ++k)
            if (d.columns[k].attribute) cols.push_back(int(k) + 1);
    }
    connect(g, &Table_Grid::Key_Press, this, [this, i](QChar& key) { Grid_KeyPress(i, key); });
    connect(g, &Table_Grid::Dbl_Click_Cell, this, [this, i](int r, int c) { Grid_DblClickCell(i, r, c); });
    connect(g, &Table_Grid::Click_Cell, this, [this, i](int r, int c) { Grid_ClickCell(i, r, c); });
    // The hint goes back through the reference h, which works because sender and receiver share a
    // thread and the slot is called directly.
    connect(g, &Table_Grid::Grid_Hint, this, [this, i](int r, int c, QString& h) { h = Grid_Hint(i, r, c); });
}

// Slots count up from first_slot: with 100 the window title is 100, the line under the code 101
// and the button captions start at 102. A slot of 0 leaves the present text alone.
void Table_Editor::Set_Lang()
{
    const int b = def_.first_slot;
    if (b > 0) {
        setWindowTitle(Txt(b));
        if (title_.sw_desc) title_.sw_desc->setText(Txt(b + 1));
        for (int i = 0; i < std::min(def_.button_captions, 6); ++i)
            if (btn_[i]) btn_[i]->setText(Txt(b + 2 + i));
    }
    if (def_.button_hint_slot > 0)
        for (int i = 0; i < 6; ++i)
            if (btn_[i]) btn_[i]->setToolTip(Txt(def_.button_hint_slot + i));
    for (size_t i = 0; i < grids_.size(); ++i) {
        const Editor_Grid& d = def_.grids[i];
        Table_Grid* g = grids_[i];
        if (!g) continue;
        if (d.n_header_slot > 0) g->Set_Cell(0, 0, Txt(d.n_header_slot));
        QStringList& hints = hints_[i];
        hints.clear();
        for (size_t k = 0; k < d.columns.size(); ++k) {
            const Editor_Column& c = d.columns[k];
            if (c.header_slot > 0) g->Set_Cell(0, int(k) + 1, Txt(c.header_slot));
            // An empty entry is added for a column without a hint, so that entry k still belongs
            // to grid column k + 1.
            hints << (c.hint_slot > 0 ? Txt(c.hint_slot) : QString());
        }
        if (pages_ && d.tab_slot > 0) pages_->setTabText(int(i), Txt(d.tab_slot));
    }
}

// Starts at row 1 to keep the headers written by Set_Lang. The enable column is preset to "Y" in
// unused rows too, so it cannot serve to tell whether a row is in use.
void Table_Editor::Reset_Grids()
{
    for (size_t i = 0; i < grids_.size(); ++i) {
        Table_Grid* g = grids_[i];
        const int enable = def_.grids[i].enable_col;
        Grid_Update u(g);
        for (int r = 1; r < g->Row_Count(); ++r) {
            g->Set_Cell(r, 0, QString::number(r));
            for (int c = 1; c < g->All_Col_Count(); ++c)
                g->Set_Cell(r, c, c == enable ? QStringLiteral("Y") : QString());
        }
    }
}

// Counts up to the first row whose key cell is blank. With keys in rows 1, 2 and 4 the loop stops
// at 3 and the result is 2, so used rows have to follow each other without a gap to be collected.
int Table_Editor::Used_Rows(int grid) const
{
    const Table_Grid* g = Grid(grid);
    if (!g) return 0;
    const int key = def_.grids[size_t(grid)].key_col;
    int r = 1;
    while (r < g->Row_Count() && !Trim_Blanks(g->Cell(r, key)).isEmpty()) ++r;
    return r - 1;
}

int Table_Editor::Empty_Row_Before_Used(int grid) const
{
    const Table_Grid* g = Grid(grid);
    if (!g || !def_.grids[size_t(grid)].ends_at_empty_key) return 0;
    const int key = def_.grids[size_t(grid)].key_col;
    const int empty = Used_Rows(grid) + 1;
    for (int r = empty + 1; r < g->Row_Count(); ++r)
        if (!Trim_Blanks(g->Cell(r, key)).isEmpty()) return empty;
    return 0;
}

bool Table_Editor::Check_No_Rows_After_Empty_Row()
{
    for (int i = 0; i < Grid_Count(); ++i) {
        const int row = Empty_Row_Before_Used(i);
        if (row == 0) continue;
        Table_Grid* g = grids_[size_t(i)];
        const int key = def_.grids[size_t(i)].key_col;
        if (pages_) pages_->setCurrentIndex(i);
        g->Set_Current(row, key);
        const QString section = pages_ ? QStringLiteral("[%1] ").arg(pages_->tabText(i)) : QString();
        const QString header = Trim_Blanks(g->Cell(0, key));
        Error_Box(QStringLiteral("Error row %1!! %2%3 is empty, but rows follow it: fill in the row or delete it")
                      .arg(row)
                      .arg(section, header.isEmpty() ? QStringLiteral("The key cell") : header),
                  this);
        return false;
    }
    return true;
}

// Grids and file sections are paired by position. The result is null in the plain XML form and for
// a grid beyond the last section.
const Section_Spec* Table_Editor::Section_Of(int grid) const
{
    if (!def_.file || grid < 0 || grid >= int(def_.file->Sections.size())) return nullptr;
    return &def_.file->Sections[size_t(grid)];
}

int Table_Editor::Attr_Count(int grid) const { return int(attr_cols_[size_t(grid)].size()); }

int Table_Editor::Column_Of_Attr(int grid, int k) const { return attr_cols_[size_t(grid)][size_t(k)]; }

// Builds the record in attr_cols_ order. An attribute without a column gets its Default, which
// keeps the later values in their places. The grid number must be valid, as it is not checked
// here.
QStringList Table_Editor::Row_Record(int grid, int row) const
{
    QStringList rec;
    const Section_Spec* sec = Section_Of(grid);
    const Table_Grid* g = grids_[size_t(grid)];
    for (int k = 0; k < Attr_Count(grid); ++k) {
        const int col = Column_Of_Attr(grid, k);
        rec << (col >= 0 ? g->Cell(row, col) : sec ? sec->Attrs[size_t(k)].Default : QString());
    }
    return rec;
}

void Table_Editor::Fill_Row(int grid, int row, const QStringList& record)
{
    Table_Grid* g = grids_[size_t(grid)];
    for (int k = 0; k < Attr_Count(grid); ++k) {
        const int col = Column_Of_Attr(grid, k);
        // value() gives an empty text when the record is shorter than the attribute list, where
        // plain indexing would go out of bounds.
        if (col >= 0) g->Set_Cell(row, col, record.value(k));
    }
}

Table_Data Table_Editor::Collect() const
{
    Table_Data data;
    data.sections.resize(grids_.size());
    for (size_t i = 0; i < grids_.size(); ++i) {
        const int used = Used_Rows(int(i));
        data.sections[i].reserve(size_t(used));
        for (int r = 1; r <= used; ++r) data.sections[i].push_back(Row_Record(int(i), r));
    }
    return data;
}

// Writes record k into row k + 1 and leaves the rows after the last record as they are, so
// Reset_Grids has to come first. Records that do not fit are skipped; FormShow refuses such a file
// beforehand.
void Table_Editor::Fill(const Table_Data& data)
{
    for (size_t i = 0; i < grids_.size() && i < data.sections.size(); ++i) {
        Table_Grid* g = grids_[i];
        Grid_Update u(g);
        const auto& rows = data.sections[i];
        for (int k = 0; k < int(rows.size()) && k + 1 < g->Row_Count(); ++k) Fill_Row(int(i), k + 1, rows[size_t(k)]);
    }
}

// Missing is not an error: the editor then starts with an empty table. After Failed, error holds
// the reason and data may be partly filled, so it must not be used.
File_Load Table_Editor::Read_File(const QString& path, Table_Data& data, QString& error)
{
    if (def_.file) {
        Rule_File file;
        bool exists = false;
        if (!Read_Rule_File(*def_.file, path, &file, &error, &exists)) return File_Load::Failed;
        // Kept for a missing file as well, because FormShow passes read_ to Loaded in both cases.
        read_ = file;
        if (!exists) return File_Load::Missing;
        data.sections.assign(def_.grids.size(), {});
        for (size_t i = 0; i < def_.grids.size() && i < file.Sections.size(); ++i)
            for (const Rule_Row& r : file.Sections[i]) data.sections[i].push_back(r.Cells);
        return File_Load::Loaded;
    }
    if (path.isEmpty() || !QFileInfo::exists(path)) return File_Load::Missing;
    pugi::xml_document doc;
    pugi::xml_node root;
    if (!Load_Xml_File(path, doc, &root, &error)) return File_Load::Failed;
    const QString root_name = QString::fromLatin1(def_.root);
    if (Qs(root.name()) != root_name) {
        error = QStringLiteral("%1: the root element %2 is missing").arg(path, root_name);
        return File_Load::Failed;
    }
    data.sections.assign(def_.grids.size(), {});
    for (size_t i = 0; i < def_.grids.size(); ++i) {
        const Editor_Grid& d = def_.grids[i];
        pugi::xml_node sec = d.section ? root.child(d.section) : root;
        // The root was checked above, so this can fail only when d.section is set, and the message
        // has a name to show.
        if (!sec) {
            error = QStringLiteral("%1: the element %2 is missing").arg(path, QString::fromLatin1(d.section));
            return File_Load::Failed;
        }
        int n = 0;
        for (pugi::xml_node row : sec.children("row")) {
            ++n;
            QStringList rec;
            for (const Editor_Column& c : d.columns) {
                if (!c.attribute) continue;
                pugi::xml_attribute a = row.attribute(c.attribute);
                // An attribute that is present but empty keeps its empty text; the fallback is for
                // an absent one.
                if (a) {
                    rec << Qs(a.value());
                } else if (c.mandatory) {
                    error = QStringLiteral("%1: row %2 of %3 has no attribute %4")
                                .arg(path)
                                .arg(n)
                                .arg(Qs(sec.name()), QString::fromLatin1(c.attribute));
                    return File_Load::Failed;
                } else {
                    rec << c.fallback;
                }
            }
            data.sections[i].push_back(std::move(rec));
        }
    }
    QString extra;
    if (!Load_Extra(root, extra)) {
        error = QStringLiteral("%1: %2").arg(path, extra);
        return File_Load::Failed;
    }
    return File_Load::Loaded;
}

bool Table_Editor::Write_File(const QString& path, const Table_Data& data, QString& error)
{
    if (def_.file) {
        Rule_File file(*def_.file);
        for (size_t i = 0; i < file.Sections.size() && i < data.sections.size(); ++i)
            for (const QStringList& rec : data.sections[i]) file.Sections[i].push_back(Rule_Row{rec, 0, {}});
        Before_Write(file);
        return Write_Rule_File(file, path, State().Product_Model, &error);
    }
    // Builds a new document instead of changing the old file, so whatever is to be kept must come
    // from data or be added by Save_Extra.
    pugi::xml_document doc;
    pugi::xml_node root = New_Project_Document(doc, def_.root);
    for (size_t i = 0; i < def_.grids.size(); ++i) {
        const Editor_Grid& d = def_.grids[i];
        // The section element is written even when it gets no rows, since Read_File fails on a
        // file that lacks it.
        pugi::xml_node parent = d.section ? root.append_child(d.section) : root;
        if (i >= data.sections.size()) continue;
        for (const QStringList& rec : data.sections[i]) {
            pugi::xml_node row = parent.append_child("row");
            int a = 0;
            for (const Editor_Column& c : d.columns)
                if (c.attribute) row.append_attribute(c.attribute).set_value(Us(rec.value(a++)).c_str());
        }
    }
    Save_Extra(root);
    return Save_Project_Xml(path, doc, &error);
}

// Loads the dialog afresh and returns false after telling the user why it could not. Resetting
// comes before filling, and loaded_ turns true only at the end, so a failed load is not taken for
// a finished one.
bool Table_Editor::FormShow()
{
    loaded_ = false;
    Prepare_Show_Grids();
    Reset_Grids();
    After_Reset();
    if (pages_) pages_->setCurrentIndex(0);
    // A row copied during an earlier showing no longer counts as copied.
    std::fill(copy_.begin(), copy_.end(), false);
    Table_Data data;
    QString error;
    // Drops the rows of an earlier showing, as Read_File leaves read_ untouched when it fails.
    if (def_.file) read_ = Rule_File(*def_.file);
    switch (Read_File(File_Path(), data, error)) {
    case File_Load::Failed:
        Error_Box(error, this);
        return false;
    case File_Load::Loaded:
        // Rows beyond the table could not be shown and would be lost at OK.
        for (size_t i = 0; i < grids_.size() && i < data.sections.size(); ++i) {
            const int held = int(data.sections[i].size()), room = grids_[i]->Row_Count() - 1;
            if (held > room) {
                const Section_Spec* sec = Section_Of(int(i));
                const char* name = sec ? sec->Name : def_.grids[i].section;
                Error_Box(QStringLiteral("%1: %2 holds %3 rows, the table only %4")
                              .arg(File_Path(), QString::fromLatin1(name ? name : def_.grids[i].name))
                              .arg(held)
                              .arg(room),
                          this);
                return false;
            }
        }
        Fill(data);
        break;
    case File_Load::Missing: break;
    }
    if (def_.file) Loaded(read_);
    After_Load();
    for (Table_Grid* g : grids_) {
        g->scrollToTop();
        g->Set_Current(1, g->Real_Col_Index(1));
    }
    loaded_ = true;
    return true;
}

// Loads before showing, so a file that cannot be read never brings up the window. loaded_ is then
// true and showEvent does not load a second time.
int Table_Editor::Run_Modal()
{
    if (!FormShow()) return QDialog::Rejected;
    return Show_Modal(this);
}

void Table_Editor::showEvent(QShowEvent* e)
{
    TessForm::showEvent(e);
    // Covers a dialog shown without Run_Modal. The rejection waits for the event loop, so the
    // dialog is not closed in the middle of its own show event.
    if (!loaded_ && !FormShow()) QTimer::singleShot(0, this, [this] { reject(); });
}

void Table_Editor::hideEvent(QHideEvent* e)
{
    // Makes the next show event read the file again.
    loaded_ = false;
    TessForm::hideEvent(e);
}

void Table_Editor::Finish_Editing()
{
    for (Table_Grid* g : grids_) g->Finish_Editing();
}

// Finishes open cell editors first, because the handlers work on the cells of the grids.
void Table_Editor::Run_Button(void (Table_Editor::*handler)())
{
    Finish_Editing();
    (this->*handler)();
}

void Table_Editor::Btn_OKClick()
{
    if (!Check_No_Rows_After_Empty_Row() || !Controllo_dati()) return;
    QString error;
    if (!Write_File(File_Path(), Collect(), error)) {
        Error_Box(error, this);
        return;
    }
    accept();
}

// The text comes in two forms. For row 3, "Delete row %d?" becomes "Delete row 3?" when
// delete_formatted is set; otherwise the number is put at the end.
QString Table_Editor::Delete_Question(int row) const
{
    QString t = Txt(def_.delete_slot);
    if (def_.delete_formatted) return t.replace(QStringLiteral("%d"), QString::number(row));
    return t + QString::number(row);
}

void Table_Editor::Btn_DelRowClick()
{
    Table_Grid* g = Grid(Active_Grid());
    // Row 0 is the header and must not be deleted.
    if (!g || g->Row() < 1) return;
    const int row = g->Row();
    if (!Ask_Yes_No(Delete_Question(row), this)) return;
    Grid_Delete_Row(row, g);
}

void Table_Editor::Btn_InsRowClick()
{
    const int a = Active_Grid();
    Table_Grid* g = Grid(a);
    if (!g) return;
    Grid_Insert_Row(g->Row(), g, def_.grids[size_t(a)].enable_col == 1);
}

void Table_Editor::Btn_CopyRowClick()
{
    const int a = Active_Grid();
    Table_Grid* g = Grid(a);
    if (!g || !Grid_Copy_Row(g, g->Row())) return;
    // Marks the active grid and clears the others, so one grid at most counts as the source. A
    // copy that fails returns earlier and leaves the marks unchanged.
    for (size_t i = 0; i < copy_.size(); ++i) copy_[i] = int(i) == a;
}

void Table_Editor::Btn_PasteRowClick()
{
    const int a = Active_Grid();
    Table_Grid* g = Grid(a);
    if (!g) return;
    Grid_Paste_Row(g, g->Row(), Copy_Flag(a));
}

// The key is passed by reference, so Grid_Enter_Jump can work on the grid's own key value.
void Table_Editor::Grid_KeyPress(int grid, QChar& key)
{
    if (def_.enter_jump) Grid_Enter_Jump(Grid(grid), key);
}

void Table_Editor::Grid_DblClickCell(int grid, int row, int col)
{
    if (def_.auto_size) Grid_DblClick_AutoSize(Grid(grid), row, col);
}

void Table_Editor::Grid_ClickCell(int grid, int row, int col)
{
    if (def_.fixed_click_selects_row && col == 0 && row >= 1) Grid(grid)->Select_Row(row);
}

QString Table_Editor::Grid_Hint(int grid, int row, int col)
{
    // Hints belong to the header row and to columns from 1 up; column c reads entry c - 1.
    if (row != 0 || col < 1 || grid < 0 || grid >= int(hints_.size())) return {};
    return hints_[size_t(grid)].value(col - 1);
}

} // namespace tess
