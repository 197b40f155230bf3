#pragma once
// Time and waits of one update. Abort() wakes every sleep and wait at once (the window closing).
#include <QtGlobal>
#include <atomic>
#include <condition_variable>
#include <mutex>

namespace tess {

class Update_Clock {
public:
    virtual ~Update_Clock() = default;
    virtual qint64 Now_Ms() const;
    // Sleeps; false when the update was aborted meanwhile.
    virtual bool Sleep_Ms(int ms);

    // Micro_Update_Event: manual reset, initially not signalled.
    void Set_Micro_Event();
    void Reset_Micro_Event();
    // True when signalled within `ms`; false on time-out or abort.
    bool Wait_Micro_Event(int ms);

    void Abort();
    bool Aborted() const { return aborted_.load(); }

protected:
    std::mutex mutex_;
    std::condition_variable cv_;
    std::atomic<bool> aborted_{false};
    bool micro_set_ = false;
};

} // namespace tess
