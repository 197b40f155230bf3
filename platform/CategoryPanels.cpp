/*
 * Stacks collapsible panels on one scrolled surface. A panel adds itself to its group on
 * construction; after that, a change of its height or collapsed state emits Height_Changed, which
 * runs the group's Relayout. Relayout gives the panels their places and calls Arrange, which
 * divides each between header and body. Hiding a panel or calling Set_Order emits no such signal,
 * so it shows only after the next Relayout.
 */
#include "platform/CategoryPanels.h"

#include <QEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>

namespace tess {

Category_Panel::Category_Panel(Category_Panel_Group* group, const QString& name)
    : QWidget(group->Surface()), group_(group)
{
    setObjectName(name);
    header_ = new QLabel(this);
    header_->setObjectName(name + QStringLiteral("_Header"));
    header_->setAutoFillBackground(true);
    QPalette p = header_->palette();
    p.setColor(QPalette::Window, QColor(225, 230, 240));
    header_->setPalette(p);
    QFont f = header_->font();
    f.setBold(true);
    header_->setFont(f);
    header_->setContentsMargins(8, 0, 8, 0);
    // A QLabel has no clicked signal, so eventFilter watches the header's mouse events instead.
    header_->installEventFilter(this);
    body_ = new QWidget(this);
    body_->setObjectName(name + QStringLiteral("_Body"));
    group->Add(this);
}

QString Category_Panel::Caption() const { return header_->text(); }

void Category_Panel::Set_Caption(const QString& caption)
{
    header_->setText(caption);
    setWindowTitle(caption);
}

// The height is stored even while the panel is collapsed and takes effect when it is expanded
// again.
void Category_Panel::Set_Panel_Height(int height)
{
    if (height == height_) return;
    height_ = height;
    emit Height_Changed();
}

void Category_Panel::Set_Collapsed(bool collapsed)
{
    if (collapsed == collapsed_) return;
    collapsed_ = collapsed;
    body_->setVisible(!collapsed);
    emit Height_Changed();
}

bool Category_Panel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == header_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Set_Collapsed(!collapsed_);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Category_Panel::Arrange()
{
    const int hh = group_->Header_Height();
    header_->setGeometry(0, 0, width(), hh);
    // The body keeps its expanded height even while hidden. The lower bound matters before a
    // height is set: 0 - 24 would be negative.
    body_->setGeometry(0, hh, width(), std::max(0, height_ - hh));
}

void Category_Panel::resizeEvent(QResizeEvent* event)
{
    Arrange();
    QWidget::resizeEvent(event);
}

Category_Panel_Group::Category_Panel_Group(QWidget* parent, const QString& name) : QScrollArea(parent)
{
    setObjectName(name);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The surface gets its size from Relayout, so the scroll area must not resize it.
    setWidgetResizable(false);
    verticalScrollBar()->setTracking(true);
    verticalScrollBar()->setSingleStep(20);
    surface_ = new QWidget;
    surface_->setObjectName(name + QStringLiteral("_Surface"));
    setWidget(surface_);
}

void Category_Panel_Group::Add(Category_Panel* p)
{
    panels_.push_back(p);
    connect(p, &Category_Panel::Height_Changed, this, &Category_Panel_Group::Relayout);
}

// Panels A, B, C with the order {C} become C, A, B. The listed pointers are taken over unchecked,
// so each must belong to this group and appear once.
void Category_Panel_Group::Set_Order(const std::vector<Category_Panel*>& order)
{
    std::vector<Category_Panel*> rest;
    for (Category_Panel* p : panels_)
        if (std::find(order.begin(), order.end(), p) == order.end()) rest.push_back(p);
    panels_ = order;
    panels_.insert(panels_.end(), rest.begin(), rest.end());
}

void Category_Panel_Group::Relayout()
{
    const int w = viewport()->width();
    int y = 0;
    for (Category_Panel* p : panels_) {
        // isHidden, unlike isVisible, is not true merely because the window is still closed, so
        // the stack can be laid out before it opens.
        if (p->isHidden()) continue;
        const int h = p->Collapsed() ? Header_Height() : p->Panel_Height();
        p->setGeometry(0, y, w, h);
        // setGeometry sends no resize event when the size is unchanged, as when a collapsed panel
        // gets a new height, so the body is arranged explicitly.
        p->Arrange();
        y += h;
    }
    surface_->resize(w, y);
}

void Category_Panel_Group::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    Relayout();
}

Tab_Strip::Tab_Strip(QWidget* parent, const QString& name) : QTabBar(parent)
{
    setObjectName(name);
    setTabsClosable(false);
    setMovable(false);
    setExpanding(false);
    setDrawBase(true);
}

} // namespace tess
