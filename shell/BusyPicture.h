#pragma once
#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <vector>

namespace tess {

// A small animated busy picture; its frames are drawn in code.
class Busy_Picture : public QLabel {
    Q_OBJECT
public:
    explicit Busy_Picture(QWidget* parent = nullptr, int size = 32);
    void Start_Animation();
    void Stop_Animation();
    bool Animating() const { return timer_.isActive(); }
    int Frame_Count() const { return int(frames_.size()); }

private:
    void Next_Frame();
    std::vector<QPixmap> frames_;
    size_t frame_ = 0;
    QTimer timer_;
};

// A label that reacts to a click (the web labels).
class Click_Label : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

} // namespace tess
