/*
 * Draws a ring of eight grey dots in eight frames ahead of time. A timer then shows them in turn;
 * stopping keeps the current frame and starting goes on from it. The label class at the end turns
 * a mouse release into a signal.
 */
#include "shell/BusyPicture.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace tess {

Busy_Picture::Busy_Picture(QWidget* parent, int size) : QLabel(parent)
{
    constexpr int kDots = 8;
    const double centre = size / 2.0;
    const double radius = size * 0.34;
    const double dot = size * 0.09;
    for (int f = 0; f < kDots; ++f) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        for (int d = 0; d < kDots; ++d) {
            // The head dot is darkest, the tail fades out.
            const int age = (f - d + kDots) % kDots;
            // Age 0 gives 60 and age 7 gives 228, which stays below QColor's limit of 255.
            const int shade = 60 + age * 24;
            p.setBrush(QColor(shade, shade, shade));
            const double a = 2.0 * M_PI * d / kDots - M_PI / 2.0;
            p.drawEllipse(QPointF(centre + radius * std::cos(a), centre + radius * std::sin(a)), dot, dot);
        }
        p.end();
        frames_.push_back(pm);
    }
    setFixedSize(size, size);
    setPixmap(frames_.front());
    timer_.setInterval(100);
    connect(&timer_, &QTimer::timeout, this, &Busy_Picture::Next_Frame);
}

void Busy_Picture::Start_Animation()
{
    if (!timer_.isActive()) timer_.start();
}

void Busy_Picture::Stop_Animation() { timer_.stop(); }

void Busy_Picture::Next_Frame()
{
    frame_ = (frame_ + 1) % frames_.size();
    setPixmap(frames_[frame_]);
}

void Click_Label::mouseReleaseEvent(QMouseEvent* e)
{
    // Releasing outside the label does not count, so a press can be taken back by dragging away.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked();
    QLabel::mouseReleaseEvent(e);
}

} // namespace tess
