#include "platform/TableGrid.h"
#include "platform/ClickGuard.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <utility>
#include <vector>

namespace tess {

namespace {

const QColor kFixedColour(240, 240, 240);

// Packs row and column into one hash key: row 2, column 3 gives 0x0000000200000003. The inner
// casts stop a negative column from spreading into the row half.
quint64 Key_Of(int row, int col) { return (quint64(quint32(row)) << 32) | quint32(col); }

// The item whose text is `text`, letter case included; -1 when there is none.
int Item_Index(const QComboBox* cb, const QString& text)
{
    for (int i = 0; i < cb->count(); ++i)
        if (cb->itemText(i) == text) return i;
    return -1;
}

// Ctrl, Alt or Meta held: the key is a command, not typing or a plain move.
bool Has_Command_Modifier(const QKeyEvent* e)
{
    return e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

bool Is_Typed_Text(const QKeyEvent* e)
{
    return !e->text().isEmpty() && e->text().at(0).isPrint() && !Has_Command_Modifier(e);
}

// Overrides for a single cell. A field left at its default (invalid colour, no alignment,
// read_only -1, has_editor false) lets the column's style show through.
struct Cell_Style {
    QColor colour;
    Qt::Alignment align = {};
    int read_only = -1;  // -1: as the column
    // Needed as a flag of its own because Text, the default of editor, is also a real choice. It
    // covers items as well.
    bool has_editor = false;
    Cell_Editor editor = Cell_Editor::Text;
    QStringList items;
};

} // namespace

// Flat store of the cells, row 0 (the header) included. View row v shows grid row v + 1.
class Grid_Model : public QAbstractTableModel {
public:
    // One header row and one column exist from the start, matching rows_ and cols_, and the
    // setters never go below that.
    explicit Grid_Model(Table_Grid* g) : QAbstractTableModel(g), g_(g) { cells_.resize(1); styles_.resize(1); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : rows_ - 1; }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : cols_; }

    // Masking touches the displayed text alone: "abc" shows as "***", while the edit role still
    // hands the editor the real text. A check box cell has no display text, because the delegate
    // draws an indicator instead.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid()) return {};
        const int r = index.row() + 1, c = index.column();
        switch (role) {
        case Qt::DisplayRole:
            if (g_->Is_Check_Box(r, c)) return {};
            if (c > 0 && styles_[size_t(c)].masked) return Table_Grid::Mask_Of(At(r, c));
            return At(r, c);
        case Qt::EditRole: return At(r, c);
        case Qt::BackgroundRole: return QBrush(g_->Colour_At(r, c));
        case Qt::TextAlignmentRole: return int(g_->Alignment_At(r, c));
        case Qt::ToolTipRole: {
            const QString h = g_->Hint(r, c);
            return h.isEmpty() ? QVariant() : QVariant(h);
        }
        default: return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o != Qt::Horizontal || section < 0 || section >= cols_) return {};
        if (role == Qt::DisplayRole) return At(0, section);
        if (role == Qt::ToolTipRole) {
            const QString h = g_->Hint(0, section);
            return h.isEmpty() ? QVariant() : QVariant(h);
        }
        if (role == Qt::TextAlignmentRole) return int(Qt::AlignLeft | Qt::AlignVCenter);
        return {};
    }

    // Check boxes and cells without an editor are not marked editable, so the view opens no editor
    // on them; the delegate's editorEvent handles the check box clicks and the space key. The
    // fixed column is enabled but not selectable.
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid()) return Qt::NoItemFlags;
        const int r = index.row() + 1, c = index.column();
        if (g_->Is_Fixed_Col(c)) return Qt::ItemIsEnabled;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        const Cell_Editor e = g_->Editor_At(r, c);
        if (!g_->Is_Read_Only(r, c) && e != Cell_Editor::Check_Box && e != Cell_Editor::None) f |= Qt::ItemIsEditable;
        return f;
    }

    // Only the cell editors write through here: a user's edit.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (!index.isValid() || role != Qt::EditRole) return false;
        // The text is stored before the signals go out, so a slot of Edit_Cell_Done already reads
        // the new value. The change is reported even during a Begin_Update, and also when the text
        // stayed the same.
        const int r = index.row() + 1, c = index.column();
        Ref(r, c) = value.toString();
        emit dataChanged(index, index);
        g_->User_Edited(r, c);
        return true;
    }

    // Cells lie row by row: with 3 columns, cell (2, 1) is at 2 * 3 + 1 = 7. At and Ref do not
    // check their arguments; test doubtful ones with Valid first.
    const QString& At(int r, int c) const { return cells_[size_t(r) * size_t(cols_) + size_t(c)]; }
    QString& Ref(int r, int c) { return cells_[size_t(r) * size_t(cols_) + size_t(c)]; }
    bool Valid(int r, int c) const { return r >= 0 && r < rows_ && c >= 0 && c < cols_; }

    // During an update the change just sets dirty_, and End_Update sends one report for the whole
    // grid in its place.
    void Cell_Changed(int r, int c)
    {
        if (suspended_) {
            dirty_ = true;
            return;
        }
        if (r == 0) emit headerDataChanged(Qt::Horizontal, c, c);
        else emit dataChanged(index(r - 1, c), index(r - 1, c));
    }
    void All_Changed()
    {
        if (suspended_) {
            dirty_ = true;
            return;
        }
        if (cols_ > 0) emit headerDataChanged(Qt::Horizontal, 0, cols_ - 1);
        // The last view row is rows_ - 2: with 5 grid rows the data lies in view rows 0 to 3.
        if (rows_ > 1 && cols_ > 0) emit dataChanged(index(0, 0), index(rows_ - 2, cols_ - 1));
    }

    // The header row cannot be removed, so n is raised to at least 1. Row-by-row storage lets a
    // plain resize add or drop rows at the end. Begin and end calls must enclose the change of
    // rows_, or the attached views lose count.
    void Set_Rows(int n)
    {
        if (n < 1) n = 1;
        if (n == rows_) return;
        if (n > rows_) {
            // Growing from 3 to 5 grid rows inserts view rows 2 and 3.
            beginInsertRows(QModelIndex(), rows_ - 1, n - 2);
            cells_.resize(size_t(n) * size_t(cols_));
            rows_ = n;
            endInsertRows();
        } else {
            beginRemoveRows(QModelIndex(), n - 1, rows_ - 2);
            cells_.resize(size_t(n) * size_t(cols_));
            rows_ = n;
            endRemoveRows();
            // Overrides of dropped rows go too; otherwise rows added later would inherit their
            // look.
            for (auto it = cell_styles_.begin(); it != cell_styles_.end();)
                it = (int(it.key() >> 32) >= n) ? cell_styles_.erase(it) : std::next(it);
        }
    }

    void Set_Cols(int n)
    {
        if (n < 1) n = 1;
        if (n == cols_) return;
        // A new column count shifts the cells of each row after the first, so they are moved to a
        // fresh store. From 2 to 3 columns, cell (1, 1) goes from position 3 to position 4.
        std::vector<QString> next(size_t(rows_) * size_t(n));
        const int keep = std::min(n, cols_);
        // Ref still counts with the old cols_, so this must run before cols_ changes.
        auto move_cells = [&] {
            for (int r = 0; r < rows_; ++r)
                for (int c = 0; c < keep; ++c) next[size_t(r) * size_t(n) + size_t(c)] = std::move(Ref(r, c));
            cells_.swap(next);
        };
        if (n > cols_) {
            beginInsertColumns(QModelIndex(), cols_, n - 1);
            move_cells();
            cols_ = n;
            styles_.resize(size_t(n));
            endInsertColumns();
        } else {
            beginRemoveColumns(QModelIndex(), n, cols_ - 1);
            move_cells();
            cols_ = n;
            styles_.resize(size_t(n));
            endRemoveColumns();
            for (auto it = cell_styles_.begin(); it != cell_styles_.end();)
                it = (int(it.key() & 0xFFFFFFFF) >= n) ? cell_styles_.erase(it) : std::next(it);
        }
    }

    Table_Grid* g_;
    int rows_ = 1, cols_ = 1;
    std::vector<QString> cells_;
    std::vector<Column_Style> styles_;
    // One flag per column. Set_Col_Count resizes it, not Set_Cols, so a column change has to start
    // there.
    std::vector<bool> hidden_ = std::vector<bool>(1, false);
    QHash<quint64, Cell_Style> cell_styles_;
    // Set and cleared by Begin_Update and End_Update; dirty_ remembers that a change was held back
    // meanwhile.
    bool suspended_ = false;
    bool dirty_ = false;
};

// The list editors: the grid hears of every showing of the list, however it was asked for.
class Grid_Combo : public QComboBox {
public:
    Grid_Combo(Table_Grid* g, QWidget* parent) : QComboBox(parent), g_(g) {}
    void showPopup() override
    {
        QComboBox::showPopup();
        if (view()->isVisible()) g_->List_Shown(this);
    }
    // The item the box held when it opened (-1: none).
    int opened_at = -1;

private:
    Table_Grid* g_;
};

// Watches the mouse on an open cell editor, its children and its drop-down list (a window of its
// own, which Qt gives every press while it is shown), and the keys of that list.
class Editor_Watch : public QObject {
public:
    explicit Editor_Watch(Table_Grid* g) : QObject(g), g_(g) {}
    void Watch(QWidget* editor);
    bool eventFilter(QObject* obj, QEvent* event) override;

private:
    Table_Grid* g_;
};

class Grid_Delegate : public QStyledItemDelegate {
public:
    explicit Grid_Delegate(Table_Grid* g) : QStyledItemDelegate(g), g_(g) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        const int r = index.row() + 1, c = index.column();
        Cell_Editor kind = g_->Editor_At(r, c);
        QStringList items = g_->Items_At(r, c);
        if (g_->editor_hook_) g_->editor_hook_(r, c, kind, items);
        QWidget* e = nullptr;
        switch (kind) {
        case Cell_Editor::Text: {
            auto* le = new QLineEdit(parent);
            le->setFrame(false);
            if (g_->Column(c).masked) le->setEchoMode(QLineEdit::Password);
            e = le;
            break;
        }
        case Cell_Editor::Combo_List:
        case Cell_Editor::Combo_Edit: {
            auto* cb = new Grid_Combo(g_, parent);
            cb->setEditable(kind == Cell_Editor::Combo_Edit);
            if (cb->isEditable()) {
                cb->setInsertPolicy(QComboBox::NoInsert);
                // Enter keeps what was typed: no item is completed into it.
                cb->setCompleter(nullptr);
            }
            cb->addItems(items);
            cb->setMaxVisibleItems(16);
            Table_Grid* g = g_;
            QObject::connect(cb, &QComboBox::activated, g, [g, cb, r, c](int i) { g->Combo_Picked(cb, r, c, i, cb->itemText(i)); });
            e = cb;
            break;
        }
        case Cell_Editor::Check_Box:
        case Cell_Editor::None: return nullptr;
        }
        open_ = e;
        open_row_ = r;
        open_col_ = c;
        g_->editor_watch_->Watch(e);
        return e;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        const QString text = index.data(Qt::EditRole).toString();
        if (auto* le = qobject_cast<QLineEdit*>(editor)) {
            le->setText(text);
        } else if (auto* cb = dynamic_cast<Grid_Combo*>(editor)) {
            cb->opened_at = Item_Index(cb, text);
            cb->setCurrentIndex(cb->opened_at);
            if (cb->isEditable()) cb->setEditText(text);
        }
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* le = qobject_cast<QLineEdit*>(editor)) {
            model->setData(index, le->text(), Qt::EditRole);
        } else if (auto* cb = dynamic_cast<Grid_Combo*>(editor)) {
            const int i = cb->currentIndex();
            if (cb->isEditable()) {
                model->setData(index, cb->currentText(), Qt::EditRole);
            } else if (i >= 0) {
                // An item chosen in the closed box is a pick, reported once the editor has closed.
                if (i != cb->opened_at) g_->pending_pick_ = {index.row() + 1, index.column(), i, cb->currentText()};
                cb->opened_at = i;
                model->setData(index, cb->currentText(), Qt::EditRole);
            }
        }
    }

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        editor->setGeometry(option.rect);
    }

    void destroyEditor(QWidget* editor, const QModelIndex& index) const override
    {
        // The base class deletes the editor later, so the pointer is cleared here; otherwise
        // Editing() would stay true until then.
        if (editor == open_) open_ = nullptr;
        QStyledItemDelegate::destroyEditor(editor, index);
    }

    // Ordinary cells are left to the base class. For a check box the style first paints the cell's
    // background and selection, then the indicator on top.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int r = index.row() + 1, c = index.column();
        if (!g_->Is_Check_Box(r, c)) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        QStyleOptionViewItem o(option);
        initStyleOption(&o, index);
        o.text.clear();
        const QWidget* w = o.widget;
        QStyle* st = w ? w->style() : QApplication::style();
        st->drawPrimitive(QStyle::PE_PanelItemViewItem, &o, p, w);
        QStyleOptionButton b;
        const int iw = st->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w);
        const int ih = st->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, w);
        // Places the indicator by the cell's alignment: 16 pixels wide and centred in a 100-pixel
        // cell, it starts at 42.
        b.rect = QStyle::alignedRect(o.direction, g_->Alignment_At(r, c), QSize(iw, ih), o.rect);
        b.state = QStyle::State_Enabled;
        // Exactly "Y" shows as checked; other texts, the empty one included, show as unchecked.
        b.state |= (g_->Cell(r, c) == QLatin1String("Y")) ? QStyle::State_On : QStyle::State_Off;
        if (g_->Is_Read_Only(r, c)) b.state &= ~QStyle::State_Enabled;
        st->drawPrimitive(QStyle::PE_IndicatorCheckBox, &b, p, w);
    }

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override
    {
        const int r = index.row() + 1, c = index.column();
        if (!g_->Is_Check_Box(r, c)) return QStyledItemDelegate::editorEvent(event, model, option, index);
        // The box toggles on release inside the cell, and the double-click event itself is
        // swallowed. On a read-only cell Toggle_Check does nothing, yet the event still counts as
        // handled.
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* me = static_cast<QMouseEvent*>(event);
            if (me->button() == Qt::LeftButton && option.rect.contains(me->position().toPoint())) {
                g_->Toggle_Check(r, c);
                return true;
            }
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            return true;
        } else if (event->type() == QEvent::KeyPress) {
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
                g_->Toggle_Check(r, c);
                return true;
            }
        }
        return false;
    }

    bool eventFilter(QObject* obj, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto* ke = static_cast<QKeyEvent*>(event);
            const int k = ke->key();
            auto* w = qobject_cast<QWidget*>(obj);
            if ((k == Qt::Key_Return || k == Qt::Key_Enter) && w && w == open_) {
                g_->Editor_Enter(w);
                return true;
            }
            // Shift+Tab steps back, also where it comes as Tab with Shift (the base takes that for Tab).
            if (k == Qt::Key_Tab && (ke->modifiers() & Qt::ShiftModifier) && w && w == open_) {
                emit commitData(w);
                emit closeEditor(w, EditPreviousItem);
                return true;
            }
            auto* cb = qobject_cast<QComboBox*>(w);
            if (cb && w == open_ && !cb->view()->isVisible()) {
                // Typing on a fixed list whose list was closed shows it again, as typing on its cell
                // does (the box itself would pick at the first key).
                if (!cb->isEditable() && Is_Typed_Text(ke)) {
                    g_->Type_Into_List(cb, ke);
                    return true;
                }
                // The arrows step through the items of the closed box, one item a key, without a pick.
                if (g_->Step_Box(cb, ke)) return true;
            }
        }
        return QStyledItemDelegate::eventFilter(obj, event);
    }

    Table_Grid* g_;
    mutable QPointer<QWidget> open_;
    mutable int open_row_ = -1;
    mutable int open_col_ = -1;
};

void Editor_Watch::Watch(QWidget* editor)
{
    editor->installEventFilter(this);
    for (QWidget* w : editor->findChildren<QWidget*>())
        if (w->window() == editor->window()) w->installEventFilter(this);
    if (auto* cb = qobject_cast<QComboBox*>(editor)) {
        QWidget* list = cb->view()->window();
        // A press outside the list is passed on here, so the platform must not replay it too.
        list->setAttribute(Qt::WA_NoMouseReplay);
        list->installEventFilter(this);
        cb->view()->installEventFilter(this);
        cb->view()->viewport()->installEventFilter(this);
    }
}

bool Editor_Watch::eventFilter(QObject* obj, QEvent* event)
{
    const QEvent::Type t = event->type();
    if (t == QEvent::KeyPress || t == QEvent::ShortcutOverride) {
        // The shown list has the keys. The keys the grid handles there are claimed at their shortcut
        // override, where the list would act on some of them.
        auto* cb = qobject_cast<QComboBox*>(g_->delegate_->open_.data());
        if (!cb || obj != cb->view() || !cb->view()->isVisible()) return false;
        auto* ke = static_cast<QKeyEvent*>(event);
        if (t == QEvent::KeyPress) return g_->List_Key(cb, ke, true);
        if (!g_->List_Key(cb, ke, false)) return false;
        ke->accept();
        return true;
    }
    if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonDblClick && t != QEvent::MouseButtonRelease) return false;
    auto* w = qobject_cast<QWidget*>(obj);
    QWidget* editor = g_->delegate_->open_;
    if (!w || !editor) return false;
    const auto& e = *static_cast<QMouseEvent*>(event);
    auto* cb = qobject_cast<QComboBox*>(editor);
    QWidget* list = cb ? cb->view()->window() : nullptr;
    const bool in_list = list && (w == list || list->isAncestorOf(w));
    // Widgets of an editor that was closed already.
    if (!in_list && w != editor && !editor->isAncestorOf(w)) return false;
    if (t == QEvent::MouseButtonRelease) {
        // The release of a press outside the list, which the list's window holds until then: the list
        // closes and the whole click goes where it was made.
        if (!in_list || !g_->outside_press_) return false;
        g_->Click_Outside_List(cb, e);
        return true;
    }
    // Outside the list (the list's window gets every press while it is shown): not on an item.
    const bool off_list = w == list && !list->rect().contains(e.position().toPoint());
    if (t == QEvent::MouseButtonPress) {
        g_->Mark_Press(e, in_list ? Table_Grid::Press_Where::List : Table_Grid::Press_Where::Editor);
        // Elsewhere than on the list's own box (a press there closes the list by itself): kept until
        // its release, which the list's window gets too, however soon it follows.
        if (off_list && !editor->rect().contains(editor->mapFromGlobal(e.globalPosition().toPoint()))) {
            g_->outside_press_.reset(static_cast<QMouseEvent*>(e.clone()));
            return true;
        }
        // A press on an item picks it at its release, which closes the list: a second click of that
        // double click lands on what lay under the list.
        if (in_list && w == cb->view()->viewport() && e.button() == Qt::LeftButton) Swallow_Second_Click(list);
        return false;
    }
    // Qt gives the second click of a double click as this event only (no press before it).
    if (e.button() != Qt::LeftButton) return false;
    // A double click on an item of the list is the list's.
    if (in_list && g_->last_press_ == Table_Grid::Press_Where::List) return false;
    // Any other is the grid's, whether its first click opened this editor or list (which may lie
    // over the cell) or the editor was open already. The editor and its list are not touched after
    // this: a window opened by the double click may have outlived them.
    g_->Editor_Double_Click();
    return true;
}

// Hands the mouse of the frozen column to the grid's own cells below it, so a click there is a
// click of the grid (selection, signals, double clicks).
class Frozen_Forward : public QObject {
public:
    // The filter belongs to the widget it watches and is deleted with it.
    Frozen_Forward(QWidget* from, Table_Grid* to) : QObject(from), g_(to), to_(to->viewport())
    {
        from->installEventFilter(this);
    }

    bool eventFilter(QObject* obj, QEvent* event) override
    {
        auto* from = static_cast<QWidget*>(obj);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: {
            auto* me = static_cast<QMouseEvent*>(event);
            const QPointF global = me->globalPosition();
            const QPointF local = At_Grid(from, me->position());
            QMouseEvent copy(me->type(), local, local, global, me->button(), me->buttons(), me->modifiers());
            copy.setTimestamp(me->timestamp());
            QApplication::sendEvent(to_, &copy);
            return true;
        }
        case QEvent::Wheel: {
            auto* we = static_cast<QWheelEvent*>(event);
            const QPointF local = At_Grid(from, we->position());
            QWheelEvent copy(local, we->globalPosition(), we->pixelDelta(), we->angleDelta(), we->buttons(),
                             we->modifiers(), we->phase(), we->inverted());
            QApplication::sendEvent(to_, &copy);
            return true;
        }
        default: return false;
        }
    }

private:
    // The same cell in the grid's viewport, where the fixed column may lie scrolled away to the left.
    QPointF At_Grid(QWidget* from, QPointF pos) const
    {
        // The overlay stays at the left edge while the grid's own column 0 scrolls. After
        // scrolling by 120 that column starts at -120, so a click at x = 15 is sent as x = -105
        // and still hits column 0.
        const QPointF p = to_->mapFromGlobal(from->mapToGlobal(pos));
        return {p.x() + g_->columnViewportPosition(0), p.y()};
    }

    Table_Grid* g_;
    QWidget* to_;
};

// ----------------------------------------------------------------------------

Table_Grid::Table_Grid(QWidget* parent) : QTableView(parent)
{
    model_ = new Grid_Model(this);
    delegate_ = new Grid_Delegate(this);
    editor_watch_ = new Editor_Watch(this);
    setModel(model_);
    setItemDelegate(delegate_);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::SelectedClicked);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(8);
    verticalHeader()->setDefaultSectionSize(22);
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // A header click is a cell click of row 0, not a column selection.
    disconnect(horizontalHeader(), &QHeaderView::sectionPressed, this, nullptr);
    disconnect(horizontalHeader(), &QHeaderView::sectionEntered, this, nullptr);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { emit Click_Cell(0, c); });
    connect(horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int c) { emit Dbl_Click_Cell(0, c); });
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        entered_ = true;
        if (Is_Fixed_Col(i.column())) {
            // The row's current cell is the first data cell in view: the data does not scroll.
            const int keep = horizontalScrollBar()->value();
            int in_view = columnAt(Frozen_Width());
            if (in_view >= 0 && columnViewportPosition(in_view) < Frozen_Width()) {
                const int next = Real_Col_Index(Display_Col_Index(in_view) + 1);
                if (next >= 0) in_view = next;
            }
            if (in_view >= 0 && !Is_Fixed_Col(in_view)) Set_Current(i.row() + 1, in_view);
            Select_Row(i.row() + 1);
            horizontalScrollBar()->setValue(keep);
        }
        emit Click_Cell(i.row() + 1, i.column());
    });
    connect(qApp, &QApplication::focusChanged, this, &Table_Grid::On_Focus_Changed);
    click_edit_ = new QTimer(this);
    click_edit_->setSingleShot(true);
    connect(click_edit_, &QTimer::timeout, this, [this] {
        if (click_edit_at_.isValid() && click_edit_at_ == currentIndex() && !Editing() && hasFocus())
            QTableView::edit(click_edit_at_, EditKeyPressed, nullptr);
    });

    frozen_ = new QTableView(this);
    frozen_->setModel(model_);
    frozen_->setSelectionModel(selectionModel());
    frozen_->setFocusPolicy(Qt::NoFocus);
    frozen_->setAutoScroll(false);
    frozen_->setFrameShape(QFrame::NoFrame);
    frozen_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    frozen_->setWordWrap(false);
    frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->verticalHeader()->hide();
    frozen_->verticalHeader()->setMinimumSectionSize(8);
    frozen_->verticalHeader()->setDefaultSectionSize(22);
    QHeaderView* fh = frozen_->horizontalHeader();
    fh->setMinimumSectionSize(0);
    fh->setStretchLastSection(false);
    fh->setHighlightSections(false);
    fh->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    fh->setSectionResizeMode(QHeaderView::Fixed);
    disconnect(fh, &QHeaderView::sectionPressed, frozen_, nullptr);
    disconnect(fh, &QHeaderView::sectionEntered, frozen_, nullptr);
    connect(fh, &QHeaderView::sectionClicked, this, [this](int c) { emit Click_Cell(0, c); });
    connect(fh, &QHeaderView::sectionDoubleClicked, this, [this](int c) { emit Dbl_Click_Cell(0, c); });
    new Frozen_Forward(frozen_->viewport(), this);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, frozen_->verticalScrollBar(), &QScrollBar::setValue);
    connect(frozen_->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(), &QScrollBar::setValue);
    connect(verticalHeader(), &QHeaderView::sectionResized, frozen_,
            [this](int row, int, int size) { frozen_->setRowHeight(row, size); });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col, int, int size) {
        if (Is_Fixed_Col(col)) {
            frozen_->setColumnWidth(col, size);
            Place_Frozen();
        }
    });
    connect(model_, &QAbstractItemModel::columnsInserted, this, &Table_Grid::Sync_Frozen);
    Set_Column(0, Column_Style{40, QColor(), Cell_Editor::None, {}, {}, true, false});
    Sync_Frozen();
}

// The overlay shares the model and therefore has all its columns; the ones that are not fixed, or
// are hidden, are switched off here. With nothing left to show, the whole overlay disappears.
void Table_Grid::Sync_Frozen()
{
    for (int c = 0; c < model_->cols_; ++c) {
        const bool show = Is_Fixed_Col(c) && !model_->hidden_[size_t(c)];
        frozen_->setColumnHidden(c, !show);
        if (show) frozen_->setColumnWidth(c, columnWidth(c));
    }
    frozen_->setVisible(Frozen_Width() > 0);
    Place_Frozen();
}

// Adds up widths on screen, not the stored ones, so a column dragged by the user is covered
// exactly. The result is 0 when no column is fixed or the fixed one is hidden.
int Table_Grid::Frozen_Width() const
{
    int w = 0;
    for (int c = 0; c < fixed_cols_ && c < model_->cols_; ++c)
        if (!model_->hidden_[size_t(c)]) w += columnWidth(c);
    return w;
}

void Table_Grid::Place_Frozen()
{
    const int w = Frozen_Width();
    if (w <= 0) return;
    const int top = horizontalHeader()->isVisible() ? horizontalHeader()->height() : 0;
    frozen_->horizontalHeader()->setFixedHeight(top);
    frozen_->horizontalHeader()->setVisible(top > 0);
    // The overlay starts at the frame and covers header and cells: a header of 24 and a viewport
    // of 300 give a height of 324. Equal header heights keep the rows of both views level.
    frozen_->setGeometry(viewport()->x(), frameWidth(), w, viewport()->height() + top);
    frozen_->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

void Table_Grid::updateGeometries()
{
    QTableView::updateGeometries();
    // Layout may run before the constructor has created the overlay.
    if (frozen_) Place_Frozen();
}

Table_Grid::~Table_Grid() = default;

int Table_Grid::Row_Count() const { return model_->rows_; }

void Table_Grid::Set_Row_Count(int rows)
{
    if (rows == model_->rows_) return;
    // An open editor is committed first, while its row still exists. The count includes the header
    // row, so 1 means no data rows.
    Commit_Editor();
    model_->Set_Rows(rows);
}

int Table_Grid::Col_Count() const
{
    int n = 0;
    for (int c = 0; c < model_->cols_; ++c)
        if (!model_->hidden_[size_t(c)]) ++n;
    return n;
}

int Table_Grid::All_Col_Count() const { return model_->cols_; }

void Table_Grid::Set_Col_Count(int cols)
{
    if (cols < 1) cols = 1;
    if (cols == model_->cols_) return;
    Commit_Editor();
    const int old = model_->cols_;
    // The flags must be resized before the model: inserting columns runs Sync_Frozen, which reads
    // a flag for each new column.
    model_->hidden_.resize(size_t(cols), false);
    model_->Set_Cols(cols);
    // The view gives new columns its own default width, so the stored one is applied here.
    for (int c = old; c < cols; ++c) Apply_Column_View(c);
}

void Table_Grid::Apply_Column_View(int col)
{
    setColumnWidth(col, model_->styles_[size_t(col)].width);
    setColumnHidden(col, model_->hidden_[size_t(col)]);
}

void Table_Grid::Set_Fixed_Cols(int n)
{
    // At most one column can be fixed; a larger number counts as 1. The repaint is needed because
    // the colour and editor of column 0 depend on this.
    fixed_cols_ = n > 0 ? 1 : 0;
    model_->All_Changed();
    Sync_Frozen();
}

// Hiding keeps the texts and the style, and the real column numbers do not move.
void Table_Grid::Hide_Column(int col)
{
    if (col < 0 || col >= model_->cols_) return;
    model_->hidden_[size_t(col)] = true;
    setColumnHidden(col, true);
    if (Is_Fixed_Col(col)) Sync_Frozen();
}

void Table_Grid::Unhide_Column(int col)
{
    if (col < 0 || col >= model_->cols_) return;
    model_->hidden_[size_t(col)] = false;
    setColumnHidden(col, false);
    // A width set while the column was hidden has been stored but not shown, so it is applied now.
    setColumnWidth(col, model_->styles_[size_t(col)].width);
    if (Is_Fixed_Col(col)) Sync_Frozen();
}

bool Table_Grid::Is_Hidden(int col) const
{
    return col >= 0 && col < model_->cols_ && model_->hidden_[size_t(col)];
}

// Turns a position among the visible columns into the real number, or -1 beyond the last. With
// column 1 of 4 hidden, display column 1 is real column 2 and display column 3 does not exist.
int Table_Grid::Real_Col_Index(int display_col) const
{
    if (display_col < 0) return -1;
    int d = -1;
    for (int c = 0; c < model_->cols_; ++c) {
        if (model_->hidden_[size_t(c)]) continue;
        if (++d == display_col) return c;
    }
    return -1;
}

// The reverse of Real_Col_Index: with column 1 hidden, real column 2 gives 1, and the hidden
// column itself gives -1.
int Table_Grid::Display_Col_Index(int real_col) const
{
    if (real_col < 0 || real_col >= model_->cols_ || model_->hidden_[size_t(real_col)]) return -1;
    int d = 0;
    for (int c = 0; c < real_col; ++c)
        if (!model_->hidden_[size_t(c)]) ++d;
    return d;
}

QString Table_Grid::Cell(int row, int col) const
{
    return model_->Valid(row, col) ? model_->At(row, col) : QString();
}

// Writes from the program: the view is refreshed, but Edit_Cell_Done is not emitted. Positions
// outside the grid are ignored.
void Table_Grid::Set_Cell(int row, int col, const QString& text)
{
    if (!model_->Valid(row, col)) return;
    QString& s = model_->Ref(row, col);
    // A fresh cell holds a null text, which Qt compares as equal to an empty one. The isNull test
    // lets a first write of "" through, so the cell then counts as filled.
    if (s == text && !s.isNull()) return;
    s = text;
    model_->Cell_Changed(row, col);
}

// Leaves out column 0 but includes hidden columns, so list item i belongs to real column i + 1.
QStringList Table_Grid::Row_Cells(int row) const
{
    QStringList out;
    if (row < 0 || row >= model_->rows_) return out;
    out.reserve(model_->cols_ - 1);
    for (int c = 1; c < model_->cols_; ++c) out << model_->At(row, c);
    return out;
}

void Table_Grid::Set_Row_Cells(int row, const QStringList& cells)
{
    if (row < 0 || row >= model_->rows_) return;
    Grid_Update u(this);
    // In a grid of 4 columns the list {a, b} fills columns 1 and 2 and empties column 3. Surplus
    // texts are ignored.
    for (int c = 1; c < model_->cols_; ++c) Set_Cell(row, c, c - 1 < cells.size() ? cells[c - 1] : QString());
}

// Replaces the whole style of the column; overrides on single cells stay in force.
void Table_Grid::Set_Column(int col, const Column_Style& style)
{
    if (col < 0 || col >= model_->cols_) return;
    model_->styles_[size_t(col)] = style;
    if (!model_->hidden_[size_t(col)]) setColumnWidth(col, style.width);
    model_->All_Changed();
}

// An unknown column gives a default style instead of an error. The reference points into the
// model's store, so do not keep it across a change of the column count.
const Column_Style& Table_Grid::Column(int col) const
{
    static const Column_Style none;
    return (col >= 0 && col < model_->cols_) ? model_->styles_[size_t(col)] : none;
}

void Table_Grid::Set_Column_Width(int col, int width)
{
    if (col < 0 || col >= model_->cols_) return;
    model_->styles_[size_t(col)].width = width;
    if (!model_->hidden_[size_t(col)]) setColumnWidth(col, width);
}

// Gives the stored width, which a hidden column also has and which dragging the header does not
// change.
int Table_Grid::Column_Width(int col) const
{
    if (col < 0 || col >= model_->cols_) return 0;
    return model_->styles_[size_t(col)].width;
}

void Table_Grid::Set_Column_Colour(int col, const QColor& colour)
{
    if (col < 0 || col >= model_->cols_) return;
    // An invalid colour takes the column back to the default of Colour_At.
    model_->styles_[size_t(col)].colour = colour;
    model_->All_Changed();
}

void Table_Grid::Set_Column_Alignment(int col, Qt::Alignment align)
{
    if (col < 0 || col >= model_->cols_) return;
    model_->styles_[size_t(col)].align = align;
    model_->All_Changed();
}

void Table_Grid::Set_Column_Editor(int col, Cell_Editor editor)
{
    if (col < 0 || col >= model_->cols_) return;
    model_->styles_[size_t(col)].editor = editor;
    model_->All_Changed();
}

void Table_Grid::Set_Column_Items(int col, const QStringList& items)
{
    if (col < 0 || col >= model_->cols_) return;
    // No repaint is needed: the list is read when an editor opens.
    model_->styles_[size_t(col)].items = items;
}

void Table_Grid::Set_Column_Read_Only(int col, bool read_only)
{
    if (col < 0 || col >= model_->cols_) return;
    model_->styles_[size_t(col)].read_only = read_only;
}

void Table_Grid::Set_Column_Masked(int col, bool masked)
{
    if (col < 0 || col >= model_->cols_) return;
    // Affects what is drawn and how the text editor echoes; Cell() still returns the real text.
    model_->styles_[size_t(col)].masked = masked;
    model_->All_Changed();
}

void Table_Grid::Set_Cell_Colour(int row, int col, const QColor& colour)
{
    if (!model_->Valid(row, col)) return;
    // The index operator creates an override if there is none, with its other fields still
    // following the column.
    model_->cell_styles_[Key_Of(row, col)].colour = colour;
    model_->Cell_Changed(row, col);
}

void Table_Grid::Set_Cell_Alignment(int row, int col, Qt::Alignment align)
{
    if (!model_->Valid(row, col)) return;
    model_->cell_styles_[Key_Of(row, col)].align = align;
    model_->Cell_Changed(row, col);
}

void Table_Grid::Set_Cell_Read_Only(int row, int col, bool read_only)
{
    if (!model_->Valid(row, col)) return;
    // Storing 0 is not the same as no override: it makes a single cell writable in a read-only
    // column. The header and the fixed column stay read-only regardless.
    model_->cell_styles_[Key_Of(row, col)].read_only = read_only ? 1 : 0;
    model_->Cell_Changed(row, col);
}

void Table_Grid::Set_Cell_Editor(int row, int col, Cell_Editor editor, const QStringList& items)
{
    if (!model_->Valid(row, col)) return;
    Cell_Style& s = model_->cell_styles_[Key_Of(row, col)];
    s.has_editor = true;
    s.editor = editor;
    s.items = items;
    model_->Cell_Changed(row, col);
}

void Table_Grid::Clear_Cell_Styles()
{
    model_->cell_styles_.clear();
    model_->All_Changed();
}

// The header row cannot take part, and row is turned into a view row for the span.
void Table_Grid::Merge_Cells(int row, int col, int rows, int cols)
{
    if (row < 1 || rows < 1 || cols < 1 || !model_->Valid(row, col)) return;
    setSpan(row - 1, col, rows, cols);
}

void Table_Grid::Split_All_Cells() { clearSpans(); }

// The fixed column has no editor whatever its styles say; after that a cell's own editor comes
// before the column's.
Cell_Editor Table_Grid::Editor_At(int row, int col) const
{
    if (Is_Fixed_Col(col)) return Cell_Editor::None;
    auto it = model_->cell_styles_.constFind(Key_Of(row, col));
    if (it != model_->cell_styles_.cend() && it->has_editor) return it->editor;
    return Column(col).editor;
}

QStringList Table_Grid::Items_At(int row, int col) const
{
    auto it = model_->cell_styles_.constFind(Key_Of(row, col));
    // A cell with its own editor also uses its own list, even an empty one, and does not fall back
    // to the column's.
    if (it != model_->cell_styles_.cend() && it->has_editor) return it->items;
    return Column(col).items;
}

bool Table_Grid::Is_Read_Only(int row, int col) const
{
    if (Is_Fixed_Col(col) || row == 0) return true;
    auto it = model_->cell_styles_.constFind(Key_Of(row, col));
    if (it != model_->cell_styles_.cend() && it->read_only >= 0) return it->read_only == 1;
    return Column(col).read_only;
}

// The first valid colour wins: the cell's, the column's, then grey for the fixed column or white.
QColor Table_Grid::Colour_At(int row, int col) const
{
    auto it = model_->cell_styles_.constFind(Key_Of(row, col));
    if (it != model_->cell_styles_.cend() && it->colour.isValid()) return it->colour;
    const QColor& c = Column(col).colour;
    if (c.isValid()) return c;
    return Is_Fixed_Col(col) ? kFixedColour : QColor(Qt::white);
}

Qt::Alignment Table_Grid::Alignment_At(int row, int col) const
{
    // A cell alignment replaces the column's as a whole, and a missing direction is then filled
    // in. With a column set to right and a cell set to top alone, the cell ends up top and left,
    // not top and right.
    Qt::Alignment a = {};
    auto it = model_->cell_styles_.constFind(Key_Of(row, col));
    if (it != model_->cell_styles_.cend() && it->align) a = it->align;
    else a = Column(col).align;
    if (!(a & Qt::AlignHorizontal_Mask)) a |= Is_Check_Box(row, col) ? Qt::AlignHCenter : Qt::AlignLeft;
    if (!(a & Qt::AlignVertical_Mask)) a |= Qt::AlignVCenter;
    return a;
}

// Returns a grid row, so the first data row is 1; without a current cell it is -1.
int Table_Grid::Row() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() + 1 : -1;
}

int Table_Grid::Col() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() : -1;
}

void Table_Grid::Set_Current(int row, int col)
{
    // The header cannot be current. Asking for it, or for a position outside the grid, removes
    // both the current cell and the selection.
    if (row < 1 || !model_->Valid(row, col)) {
        selectionModel()->clear();
        return;
    }
    setCurrentIndex(model_->index(row - 1, col));
}

void Table_Grid::Select_Row(int row)
{
    if (row < 1 || row >= model_->rows_) return;
    int col = Col();
    // Keeps the current column if it is a visible data column; otherwise takes the second visible
    // column, or column 0 if there is none.
    if (col < 1 || Is_Hidden(col)) col = Real_Col_Index(1);
    if (col < 0) col = 0;
    // NoUpdate moves the current cell without selecting it, and the next call selects the whole
    // row. Both talk to the selection model directly, so the view's single-selection mode does not
    // reduce the row to one cell.
    selectionModel()->setCurrentIndex(model_->index(row - 1, col), QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(model_->index(row - 1, 0), model_->index(row - 1, model_->cols_ - 1)),
                             QItemSelectionModel::ClearAndSelect);
}

void Table_Grid::Set_Row_Select(bool on)
{
    setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

QString Table_Grid::Mask_Of(const QString& text) { return QString(text.size(), QChar(u'*')); }

// Measures what is drawn: the indicator for a check box, the stars for a masked cell, and the
// header font for row 0. No padding is included.
int Table_Grid::Content_Width(int row, int col) const
{
    if (!model_->Valid(row, col)) return 0;
    if (row > 0 && Is_Check_Box(row, col)) return style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this);
    const QString& t = model_->At(row, col);
    const QFontMetrics fm = row == 0 ? horizontalHeader()->fontMetrics() : fontMetrics();
    return fm.horizontalAdvance(row > 0 && col > 0 && Column(col).masked ? Mask_Of(t) : t);
}

void Table_Grid::Fit_Column(int col)
{
    if (col < 0 || col >= model_->cols_) return;
    int w = 0;
    // Starts at row 0, so the header text fits as well. With a widest text of 50 and a style
    // margin of 2, the column becomes 50 + 2 * 3 = 56 wide.
    for (int r = 0; r < model_->rows_; ++r) w = std::max(w, Content_Width(r, col));
    // The cell's own text padding, so the widest text shows whole.
    w += 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    Set_Column_Width(col, w);
}

// Updates can be nested: only the outermost pair suspends and resumes the reports.
void Table_Grid::Begin_Update()
{
    if (update_depth_++ == 0) model_->suspended_ = true;
}

void Table_Grid::End_Update()
{
    // An End_Update without its Begin_Update is ignored, so the depth cannot go below 0.
    if (update_depth_ == 0 || --update_depth_ > 0) return;
    // Reports must be switched on again first, or All_Changed would just set dirty_ once more.
    model_->suspended_ = false;
    if (model_->dirty_) {
        model_->dirty_ = false;
        model_->All_Changed();
    }
}

bool Table_Grid::Editing() const { return delegate_->open_ != nullptr; }

void Table_Grid::Commit_Editor() { Close_Open_Editor(true); }

void Table_Grid::Finish_Editing()
{
    Commit_Editor();
    const bool inside = Inside(QApplication::focusWidget());
    // Read after the commit, because committing an edit sets entered_. It is cleared before Exit
    // goes out, so a later focus change does not report the same departure again.
    const bool was = entered_;
    entered_ = false;
    if (was || inside) emit Exit();
}

bool Table_Grid::Inside(const QWidget* w) const
{
    // Editors are children of the viewport, so they count as inside. A null widget does not.
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (p == this) return true;
    return false;
}

void Table_Grid::On_Focus_Changed(QWidget* old_w, QWidget* now_w)
{
    if (now_w && Inside(now_w)) {
        entered_ = true;
        return;
    }
    // Only a move to another control of this window counts as leaving (not a popup or another window).
    if (old_w && Inside(old_w) && now_w && now_w->window() == window()) {
        // The commit comes first, so a slot of Exit finds the last edit already in the cells.
        Commit_Editor();
        if (entered_) {
            entered_ = false;
            emit Exit();
        }
    }
}

void Table_Grid::focusInEvent(QFocusEvent* e)
{
    entered_ = true;
    QTableView::focusInEvent(e);
}

void Table_Grid::Toggle_Check(int row, int col)
{
    if (Is_Read_Only(row, col)) return;
    // Anything other than "Y" turns into "Y": an empty cell goes to "Y", then "N", then "Y". The
    // change is reported by Check_Box_Change, not by Edit_Cell_Done.
    const bool on = Cell(row, col) != QLatin1String("Y");
    Set_Cell(row, col, on ? QStringLiteral("Y") : QStringLiteral("N"));
    entered_ = true;
    emit Check_Box_Change(row, col, on);
}

void Table_Grid::Combo_Picked(QWidget* editor, int row, int col, int index, const QString& text)
{
    // Reported here, not again as a choice of the closed box.
    static_cast<Grid_Combo*>(editor)->opened_at = index;
    if (editor == delegate_->open_) Close_Open_Editor(true);
    entered_ = true;
    emit Combo_Change(row, col, index, text);
}

void Table_Grid::Editor_Enter(QWidget* editor)
{
    if (editor == delegate_->open_) Close_Open_Editor(true);
    QChar key(13);
    emit Key_Press(key);
}

void Table_Grid::User_Edited(int row, int col)
{
    entered_ = true;
    emit Edit_Cell_Done(row, col);
}

QString Table_Grid::Hint(int row, int col)
{
    QString h;
    // A connected slot writes its text into h, so the connection must be a direct one. Without a
    // slot the hint stays empty and no tool tip appears.
    emit Grid_Hint(row, col, h);
    return h;
}

void Table_Grid::keyPressEvent(QKeyEvent* e)
{
    const bool drop = (e->key() == Qt::Key_Down && (e->modifiers() & Qt::AltModifier)) ||
                      (e->key() == Qt::Key_F4 && e->modifiers() == Qt::NoModifier);
    if (drop && !Editing()) {
        const QModelIndex i = currentIndex();
        if (i.isValid() && (model_->flags(i) & Qt::ItemIsEditable) && Is_List_Cell(i.row() + 1, i.column()) &&
            Open_List(i, EditKeyPressed, nullptr, true)) {
            e->accept();
            return;
        }
    }
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    QChar key = enter ? QChar(13) : (e->text().isEmpty() ? QChar() : e->text().at(0));
    if (!key.isNull()) {
        emit Key_Press(key);
        if (key.isNull()) {
            e->accept();
            return;
        }
    }
    QTableView::keyPressEvent(e);
    // Enter and Escape never reach the dialog (its default button, or closing it with the edits).
    if (enter || e->key() == Qt::Key_Escape) e->accept();
}

void Table_Grid::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    QScrollBar* h = horizontalScrollBar();
    const int keep = h->value();
    // The base class knows nothing of the overlay and may leave the target column partly beneath
    // it.
    QTableView::scrollTo(index, hint);
    if (!index.isValid()) return;
    const int fw = Frozen_Width();
    if (fw <= 0) return;
    // The fixed column is always in view: only the rows move.
    if (Is_Fixed_Col(index.column())) {
        h->setValue(keep);
        return;
    }
    const int left = columnViewportPosition(index.column());
    // With a fixed width of 40 and the column's left edge at 10, the scroll value drops by 30 and
    // the column starts right beside the overlay.
    if (left < fw) h->setValue(h->value() - (fw - left));
}

Cell_Editor Table_Grid::Effective_Editor(int row, int col) const
{
    Cell_Editor kind = Editor_At(row, col);
    if (editor_hook_) {
        QStringList items = Items_At(row, col);
        editor_hook_(row, col, kind, items);
    }
    return kind;
}

bool Table_Grid::Is_List_Cell(int row, int col) const
{
    const Cell_Editor kind = Effective_Editor(row, col);
    return kind == Cell_Editor::Combo_List || kind == Cell_Editor::Combo_Edit;
}

bool Table_Grid::Open_List(const QModelIndex& index, EditTrigger trigger, QEvent* event, bool drop)
{
    if (!QTableView::edit(index, trigger, event)) return false;
    auto* cb = qobject_cast<QComboBox*>(delegate_->open_.data());
    if (drop && cb && cb->count() > 0 && !cb->view()->isVisible()) cb->showPopup();
    return true;
}

void Table_Grid::Type_Into_List(QComboBox* cb, QKeyEvent* key)
{
    if (!cb || cb->count() == 0) return;
    if (!cb->view()->isVisible()) cb->showPopup();
    if (cb->view()->isVisible()) Type_Choice(cb, key->text());
}

void Table_Grid::List_Shown(QComboBox* cb)
{
    typed_.clear();
    // The cell's item is chosen; on a cell that holds none, nothing is.
    Choose(cb, cb->isEditable() ? Item_Index(cb, cb->currentText()) : cb->currentIndex());
}

void Table_Grid::Choose(QComboBox* cb, int item)
{
    QAbstractItemView* v = cb->view();
    if (item < 0) {
        v->selectionModel()->clear();
        return;
    }
    const QModelIndex at = cb->model()->index(item, cb->modelColumn(), cb->rootModelIndex());
    v->setCurrentIndex(at);
    v->scrollTo(at);
}

void Table_Grid::Type_Choice(QComboBox* cb, const QString& text)
{
    if (!typed_at_.isValid() || typed_at_.elapsed() > QApplication::keyboardInputInterval()) typed_.clear();
    typed_ += text;
    typed_at_.start();
    for (int i = 0; i < cb->count(); ++i)
        if (cb->itemText(i).startsWith(typed_, Qt::CaseInsensitive)) {
            Choose(cb, i);
            return;
        }
}

bool Table_Grid::List_Key(QComboBox* cb, QKeyEvent* e, bool act)
{
    const bool fixed = !cb->isEditable();
    if (fixed && Is_Typed_Text(e)) {
        if (act) Type_Choice(cb, e->text());
        return true;
    }
    const int k = e->key();
    const bool tab = !Has_Command_Modifier(e) && (k == Qt::Key_Tab || k == Qt::Key_Backtab);
    const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
    const bool escape = fixed && k == Qt::Key_Escape;
    const QModelIndex chosen = cb->view()->currentIndex();
    // The rest is the list's own: the moves of the choice, a pick by Return; a free-text list's Escape
    // closes only the list.
    if (!tab && !escape && !(enter && !chosen.isValid())) return false;
    if (!act) return true;
    cb->hidePopup();
    if (escape) {
        Close_Open_Editor(false);
    } else if (chosen.isValid()) {
        cb->setCurrentIndex(chosen.row());
        Combo_Picked(cb, delegate_->open_row_, delegate_->open_col_, chosen.row(), cb->itemText(chosen.row()));
    } else {
        // Nothing chosen: a fixed list leaves its cell as it was, a free-text list keeps the typed text.
        Close_Open_Editor(!fixed);
    }
    setFocus();
    if (tab) Move_Current(k == Qt::Key_Backtab || (e->modifiers() & Qt::ShiftModifier) ? MovePrevious : MoveNext);
    return true;
}

bool Table_Grid::Step_Box(QComboBox* cb, const QKeyEvent* e)
{
    if (Has_Command_Modifier(e) || cb->count() == 0) return false;
    const bool fixed = !cb->isEditable();
    const int at = fixed ? cb->currentIndex() : Item_Index(cb, cb->currentText());
    const int last = cb->count() - 1;
    int to = 0;
    switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_PageUp: to = at - 1; break;
    case Qt::Key_Down:
    case Qt::Key_PageDown: to = at + 1; break;
    case Qt::Key_Home:
    case Qt::Key_End:
        // A free-text box's line edit has these.
        if (!fixed) return false;
        to = e->key() == Qt::Key_Home ? 0 : last;
        break;
    default: return false;
    }
    // On a text that is no item, the first step takes the first item.
    if (at < 0 && e->key() != Qt::Key_End) to = 0;
    to = std::clamp(to, 0, last);
    cb->setCurrentIndex(to);
    if (!fixed) cb->setEditText(cb->itemText(to));
    return true;
}

void Table_Grid::Move_Current(CursorAction action)
{
    const QModelIndex to = moveCursor(action, Qt::NoModifier);
    if (to.isValid() && to != currentIndex()) setCurrentIndex(to);
}

int Table_Grid::First_Data_Col() const
{
    for (int c = fixed_cols_; c < model_->cols_; ++c)
        if (!model_->hidden_[size_t(c)]) return c;
    return -1;
}

int Table_Grid::Last_Data_Col() const
{
    for (int c = model_->cols_ - 1; c >= fixed_cols_; --c)
        if (!model_->hidden_[size_t(c)]) return c;
    return -1;
}

QModelIndex Table_Grid::Off_Fixed_Col(const QModelIndex& to, CursorAction action) const
{
    const int first = First_Data_Col();
    if (first < 0) return to;
    if (action != MovePrevious) return model_->index(to.row(), first);
    // A step back from the row's first data cell: the previous row's last cell.
    const QModelIndex from = currentIndex();
    int r = (from.isValid() ? from.row() : to.row()) - 1;
    while (r >= 0 && isRowHidden(r)) --r;
    if (r < 0) return from.isValid() ? from : model_->index(to.row(), first);
    return model_->index(r, Last_Data_Col());
}

bool Table_Grid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    const bool click = event && event->type() == QEvent::MouseButtonRelease &&
                       static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    const bool keyed = trigger == EditKeyPressed || trigger == AnyKeyPressed;
    const bool editable = index.isValid() && (model_->flags(index) & Qt::ItemIsEditable);
    // Any other start of an edit and a move of the current cell end the wait of a click on the current
    // text cell.
    click_edit_->stop();
    if (trigger == DoubleClicked) after_double_ = true;
    if (!(click || keyed) || Editing() || !editable || !Is_List_Cell(index.row() + 1, index.column())) {
        // A click on the current text cell opens it once no double click can follow; a key typed
        // meanwhile opens it at once and is its first key (the wait of QAbstractItemView refuses keys).
        if (trigger == SelectedClicked && click && editable && !Editing()) {
            if (std::exchange(after_double_, false)) return false;
            click_edit_at_ = index;
            click_edit_->start(QApplication::doubleClickInterval());
            return true;
        }
        return QTableView::edit(index, trigger, event);
    }
    // A fixed list drops down at once; a list with free text opens for typing.
    const bool free_text = Effective_Editor(index.row() + 1, index.column()) == Cell_Editor::Combo_Edit;
    if (!click) {
        // A key typed on a fixed list is the shown list's: the keys typed in a row choose the item
        // they spell, and only Return or a click picks it.
        if (!free_text && trigger == AnyKeyPressed && event && event->type() == QEvent::KeyPress) {
            if (!Open_List(index, EditKeyPressed, nullptr, true)) return false;
            Type_Into_List(qobject_cast<QComboBox*>(delegate_->open_.data()), static_cast<QKeyEvent*>(event));
            return true;
        }
        return Open_List(index, trigger, event, !free_text);
    }
    // One click is enough: no wait for a second click or a double click.
    if (!Open_List(index, EditKeyPressed, nullptr, !free_text)) return false;
    auto* cb = qobject_cast<QComboBox*>(delegate_->open_.data());
    if (free_text && cb && cb->count() > 0) {
        // A click on the place of the list's arrow drops the list down.
        QStyleOptionComboBox opt;
        opt.initFrom(cb);
        opt.editable = true;
        opt.frame = cb->hasFrame();
        opt.subControls = QStyle::SC_All;
        const QPoint at = cb->mapFrom(viewport(), static_cast<QMouseEvent*>(event)->position().toPoint());
        if (cb->style()->hitTestComplexControl(QStyle::CC_ComboBox, &opt, at, cb) == QStyle::SC_ComboBoxArrow)
            cb->showPopup();
    }
    return true;
}

void Table_Grid::Mark_Press(const QMouseEvent& e, Press_Where where)
{
    last_press_ = e.button() == Qt::LeftButton ? where : Press_Where::None;
    outside_press_.reset();
}

void Table_Grid::Close_Open_Editor(bool commit)
{
    QWidget* e = delegate_->open_;
    if (!e) return;
    if (commit) commitData(e);
    // Deleted later, when control is back in the loop that runs now (not in a window's own loop).
    closeEditor(e, QAbstractItemDelegate::NoHint);
    delegate_->open_ = nullptr;
    outside_press_.reset();
}

void Table_Grid::Editor_Double_Click()
{
    QWidget* editor = delegate_->open_;
    if (!editor) return;
    const int row = delegate_->open_row_, col = delegate_->open_col_;
    auto* cb = qobject_cast<QComboBox*>(editor);
    if (cb) cb->hidePopup();
    // A fixed list holds nothing typed: only a pick changes its cell.
    Close_Open_Editor(!cb || cb->isEditable());
    swallow_release_ = true;
    last_press_ = Press_Where::None;
    entered_ = true;
    emit Dbl_Click_Cell(row, col);
}

bool Table_Grid::May_Select(const QModelIndex& to)
{
    if (!to.isValid() || to == currentIndex()) return true;
    bool can = true;
    emit Select_Cell(to.row() + 1, to.column(), can);
    return can;
}

QModelIndex Table_Grid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    QModelIndex to = QTableView::moveCursor(action, modifiers);
    // The keys never make a fixed column current.
    if (to.isValid() && Is_Fixed_Col(to.column())) to = Off_Fixed_Col(to, action);
    return May_Select(to) ? to : currentIndex();
}

void Table_Grid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Tab and Shift+Tab out of an editor move the current cell as they do without one: no editor opens there.
    const bool next = hint == QAbstractItemDelegate::EditNextItem;
    const bool previous = hint == QAbstractItemDelegate::EditPreviousItem;
    QTableView::closeEditor(editor, next || previous ? QAbstractItemDelegate::NoHint : hint);
    if (!changing_current_) Report_Pending_Pick();
    if (next || previous) Move_Current(next ? MoveNext : MovePrevious);
}

void Table_Grid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // The editor of the cell left is committed and closed here; its pick is reported once the view
    // is done with the move.
    changing_current_ = true;
    QTableView::currentChanged(current, previous);
    changing_current_ = false;
    Report_Pending_Pick();
}

void Table_Grid::Report_Pending_Pick()
{
    if (!pending_pick_) return;
    const Pick p = *std::exchange(pending_pick_, std::nullopt);
    emit Combo_Change(p.row, p.col, p.index, p.text);
}

void Table_Grid::Click_Outside_List(QComboBox* cb, const QMouseEvent& release)
{
    const std::unique_ptr<QMouseEvent> press = std::move(outside_press_);
    cb->hidePopup();
    // The click goes to the control under the mouse in this window, as if no list had been open.
    QWidget* top = window();
    QPointer<QWindow> win = top->windowHandle();
    if (!win || !top->rect().contains(top->mapFromGlobal(press->globalPosition().toPoint()))) return;
    auto send = [&win](const QMouseEvent& from) {
        const QPointF local(win->mapFromGlobal(from.globalPosition().toPoint()));
        QMouseEvent e(from.type(), local, local, from.globalPosition(), from.button(), from.buttons(), from.modifiers(),
                      from.pointingDevice());
        e.setTimestamp(from.timestamp());
        QCoreApplication::sendEvent(win, &e);
    };
    send(*press);
    // The press may have closed the window (a handler's doing).
    if (win) send(release);
}

void Table_Grid::mousePressEvent(QMouseEvent* e)
{
    Mark_Press(*e, Press_Where::Cells);
    click_edit_->stop();
    after_double_ = false;
    swallow_release_ = false;
    press_at_ = indexAt(e->position().toPoint());
    refused_press_ = !May_Select(press_at_);
    if (refused_press_) {
        e->accept();
        return;
    }
    QTableView::mousePressEvent(e);
}

void Table_Grid::mouseMoveEvent(QMouseEvent* e)
{
    if (e->buttons() & Qt::LeftButton) {
        // A drag moves the current cell along: asked as a click is.
        if (!refused_press_) refused_press_ = !May_Select(indexAt(e->position().toPoint()));
        if (refused_press_) {
            e->accept();
            return;
        }
    }
    QTableView::mouseMoveEvent(e);
}

void Table_Grid::mouseReleaseEvent(QMouseEvent* e)
{
    // The release of a double click taken from an editor or list opens nothing, nor does the
    // release of a refused press.
    if (swallow_release_ || refused_press_) {
        // A refused drag leaves no selecting behind.
        if (refused_press_) setState(NoState);
        swallow_release_ = false;
        e->accept();
        return;
    }
    QTableView::mouseReleaseEvent(e);
}

void Table_Grid::mouseDoubleClickEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    const QModelIndex i = indexAt(pos);
    // The second click of a refused press is refused with it.
    if (refused_press_ && i == press_at_) {
        e->accept();
        return;
    }
    refused_press_ = false;
    QTableView::mouseDoubleClickEvent(e);
    // Qt takes a double click on another cell than the first click's as a press there.
    if (refused_press_) return;
    Commit_Editor();
    if (i.isValid()) emit Dbl_Click_Cell(i.row() + 1, i.column());
    else emit Dbl_Click_Cell(-1, columnAt(pos.x()));
}

} // namespace tess
