/*
 * Supplies the time, the abortable sleeps and the completion event of an update. Sleeps and event
 * waits share one condition variable, and each wait checks its own condition after waking.
 */
#include "netupdater/UpdateClock.h"

#include <chrono>

namespace tess {

qint64 Update_Clock::Now_Ms() const
{
    using namespace std::chrono;
    // The steady clock does not jump when the system time is changed.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool Update_Clock::Sleep_Ms(int ms)
{
    std::unique_lock<std::mutex> lock(mutex_);
    cv_.wait_for(lock, std::chrono::milliseconds(ms < 0 ? 0 : ms), [this] { return aborted_.load(); });
    return !aborted_.load();
}

void Update_Clock::Set_Micro_Event()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        micro_set_ = true;
    }
    cv_.notify_all();
}

void Update_Clock::Reset_Micro_Event()
{
    std::lock_guard<std::mutex> lock(mutex_);
    micro_set_ = false;
}

bool Update_Clock::Wait_Micro_Event(int ms)
{
    std::unique_lock<std::mutex> lock(mutex_);
    cv_.wait_for(lock, std::chrono::milliseconds(ms < 0 ? 0 : ms), [this] { return micro_set_ || aborted_.load(); });
    return micro_set_ && !aborted_.load();
}

void Update_Clock::Abort()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex, so a waiter cannot miss it between testing the flag and falling
        // asleep.
        aborted_ = true;
    }
    cv_.notify_all();
}

} // namespace tess
