#include "platform/ClickGuard.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace tess {

namespace {

// Watches the mouse buttons of the whole application while a rest of a click is due.
class Click_Guard : public QObject {
public:
    enum class Phase { Idle, Press, Second_Click, Release };

    static Click_Guard& Get()
    {
        static QPointer<Click_Guard> guard;
        if (!guard) guard = new Click_Guard(qApp);
        return *guard;
    }

    void Arm(Phase phase, QWidget* keep)
    {
        phase_ = phase;
        keep_ = keep;
        if (!installed_) {
            qApp->installEventFilter(this);
            installed_ = true;
        }
        // The press in flight is delivered before the event loop turns again; after that there is none.
        if (phase == Phase::Press)
            QTimer::singleShot(0, this, [this] {
                if (phase_ == Phase::Press) Disarm();
            });
    }

    bool eventFilter(QObject* obj, QEvent* e) override
    {
        const QEvent::Type t = e->type();
        if ((t != QEvent::MouseButtonPress && t != QEvent::MouseButtonDblClick && t != QEvent::MouseButtonRelease) ||
            !obj->isWidgetType())
            return false;
        switch (phase_) {
        case Phase::Idle: return false;
        case Phase::Press:
            if (t == QEvent::MouseButtonRelease) return false;
            phase_ = Phase::Release;
            return true;
        case Phase::Second_Click:
            // The first click's own release, then its double click; a press is a new click.
            if (t == QEvent::MouseButtonRelease) return false;
            if (t == QEvent::MouseButtonPress || (keep_ && static_cast<QWidget*>(obj)->window() == keep_)) {
                Disarm();
                return false;
            }
            phase_ = Phase::Release;
            return true;
        case Phase::Release:
            Disarm();
            // A press or double click first: its release went elsewhere (into a box's loop, say).
            return t == QEvent::MouseButtonRelease;
        }
        return false;
    }

private:
    using QObject::QObject;

    void Disarm()
    {
        phase_ = Phase::Idle;
        keep_ = nullptr;
        if (installed_) {
            qApp->removeEventFilter(this);
            installed_ = false;
        }
    }

    Phase phase_ = Phase::Idle;
    QPointer<QWidget> keep_;
    bool installed_ = false;
};

} // namespace

void Swallow_Press_In_Flight() { Click_Guard::Get().Arm(Click_Guard::Phase::Press, nullptr); }

void Swallow_Second_Click(QWidget* window) { Click_Guard::Get().Arm(Click_Guard::Phase::Second_Click, window); }

} // namespace tess
