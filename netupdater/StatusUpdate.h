#pragma once
// The status thread of a microcontroller update: polls the device's progress, shows it on the step's
// log line and signals Micro_Update_Event when the device reports the flash complete.
#include "common/Http.h"
#include "netupdater/UpdateClock.h"

#include <QString>
#include <atomic>
#include <functional>
#include <memory>

namespace tess {

struct Status_Poll {
    // One GET of a full URL on the device, with its credentials and pinned key.
    std::function<Http_Result(const QString& url, const std::function<bool()>& cancelled)> get;
    // The window's Diplay_Update.
    std::function<int(const QString& text, int row)> display;
    std::shared_ptr<Update_Clock> clock;
    int first_sleep_ms = 200;
    int poll_pause_ms = 250;
};

class TStatusUpdate {
public:
    int Index_RichEdit = -1;  // log line to overwrite
    QString MessageStr;       // its prefix
    QString EndPoint;         // full URL polled

    explicit TStatusUpdate(Status_Poll poll) : poll_(std::move(poll)) {}
    // Polls until the device reports the flash complete, Stop() or the update's abort.
    void Execute();
    void Stop() { stop_ = true; }

private:
    bool Pause(int ms);
    bool Ended() const { return stop_ || poll_.clock->Aborted(); }
    Status_Poll poll_;
    std::atomic<bool> stop_{false};
};

} // namespace tess
