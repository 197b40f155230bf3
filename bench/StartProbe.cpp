// Linked into a start-up benchmark program: at the first exposed window it prints the monotonic
// clock in nanoseconds and ends the process at once.
#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

class First_Expose : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose) {
            auto* w = qobject_cast<QWindow*>(watched);
            if (w && w->isExposed()) {
                timespec ts{};
                clock_gettime(CLOCK_MONOTONIC, &ts);
                std::printf("%lld\n", static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec);
                std::fflush(stdout);
                _exit(0);
            }
        }
        return false;
    }
};

void Install_Probe() { QCoreApplication::instance()->installEventFilter(new First_Expose); }

} // namespace

Q_COREAPP_STARTUP_FUNCTION(Install_Probe)
