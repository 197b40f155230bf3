/*
 * Polls a device address in a loop, shows new progress texts on one fixed log line and raises the
 * clock's event once the answer reports completion. Stop() or an abort of the clock ends it
 * between requests, within pauses and through the cancel check of a request.
 */
#include "netupdater/StatusUpdate.h"

#include <QJsonObject>
#include <algorithm>

namespace tess {

bool TStatusUpdate::Pause(int ms)
{
    const qint64 end = poll_.clock->Now_Ms() + ms;
    while (!Ended()) {
        const qint64 left = end - poll_.clock->Now_Ms();
        if (left <= 0) return true;
        // Slept in slices of at most 20 ms, because Stop() only sets a flag and does not wake the
        // clock.
        poll_.clock->Sleep_Ms(int(std::min<qint64>(left, 20)));
    }
    return false;
}

void TStatusUpdate::Execute()
{
    QString last_shown = QStringLiteral("POLE?");
    if (!Pause(poll_.first_sleep_ms)) return;
    while (!Ended()) {
        const Http_Result res = poll_.get(EndPoint, [this] { return Ended(); });
        // A failed or unusable answer is passed over and the next poll tries again.
        if (res.ok()) {
            bool is_object = false;
            const QJsonObject o = Json_Object_Of(res.body, &is_object);
            const QString info = is_object ? o.value(QLatin1String("info")).toString() : QString();
            if (!info.isEmpty() && !info.contains(QLatin1String("No info"))) {
                if (info.contains(QLatin1String("Flash complete"))) {
                    poll_.display(MessageStr + QStringLiteral("Update Microcontroller Complete"), Index_RichEdit);
                    // Raised after the text is shown, so the waiting step writes its own result
                    // later.
                    poll_.clock->Set_Micro_Event();
                    return;
                }
                if (MessageStr + info != last_shown) {
                    last_shown = MessageStr + info;
                    poll_.display(last_shown, Index_RichEdit);
                }
            }
        }
        if (!Pause(poll_.poll_pause_ms)) return;
    }
}

} // namespace tess
