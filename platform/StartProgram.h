#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace tess {

// Starts a program directly (never through a command interpreter) with an argument list and
// waits for its end, polling every 10 ms for at most `timeout_ms`; the program is never stopped.
// `sleep_ms` is the pause between polls (tests shorten it). Returns false when the start failed.
// The process id is stored in `pid_out` when given, so callers can tell later whether it still runs.
bool Start_Program(const QString& program, const QStringList& args, int timeout_ms = 150000,
                   qint64* pid_out = nullptr, const std::function<void(int)>& sleep_ms = {});

} // namespace tess
