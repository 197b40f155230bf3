#pragma once
// A vertical stack of collapsible category panels in a scroll area, and a small tab strip.
#include <QLabel>
#include <QScrollArea>
#include <QTabBar>
#include <QWidget>
#include <vector>

namespace tess {

class Category_Panel_Group;

// One category panel: a header with the caption, and a body that holds the controls.
// Child controls are placed in Body() coordinates (the body starts under the header).
class Category_Panel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString caption READ Caption WRITE Set_Caption)
public:
    explicit Category_Panel(Category_Panel_Group* group, const QString& name);
    QWidget* Body() const { return body_; }
    QString Caption() const;
    void Set_Caption(const QString& caption);
    // Full height of the expanded panel, header included.
    void Set_Panel_Height(int height);
    int Panel_Height() const { return height_; }
    bool Collapsed() const { return collapsed_; }
    void Set_Collapsed(bool collapsed);
    // Places the header and the body inside the panel's current size.
    void Arrange();

signals:
    void Height_Changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Category_Panel_Group* group_;
    QLabel* header_;
    QWidget* body_;
    int height_ = 0;
    bool collapsed_ = false;
};

// The scrolling group: visible panels are stacked in their order, each directly under the previous one.
class Category_Panel_Group : public QScrollArea {
    Q_OBJECT
public:
    explicit Category_Panel_Group(QWidget* parent, const QString& name);
    static constexpr int kHeaderHeight = 24;
    int Header_Height() const { return kHeaderHeight; }
    QWidget* Surface() const { return surface_; }
    // Sets the stacking order (panels not listed follow in creation order).
    void Set_Order(const std::vector<Category_Panel*>& order);
    const std::vector<Category_Panel*>& Panels() const { return panels_; }
    // Stacks the visible panels again and sizes the scrolled surface.
    void Relayout();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class Category_Panel;
    void Add(Category_Panel* p);
    QWidget* surface_;
    std::vector<Category_Panel*> panels_;
};

// Tab strip without close or add buttons.
class Tab_Strip : public QTabBar {
    Q_OBJECT
public:
    explicit Tab_Strip(QWidget* parent, const QString& name);
};

} // namespace tess
