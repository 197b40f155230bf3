/*
 * Plays the user for message boxes and file dialogs: each call is logged first, then answered from
 * the front of a queue filled by the test.
 */
#include "tests/support/Recorders.h"

namespace tess {

MsgResult RecordingMessageService::Show(QWidget*, const QString& text, MsgIcon icon, MsgButtons buttons)
{
    shown.push_back({text, icon, buttons});
    // An OK-only box uses up no scripted answer, so scripts list replies to questions only.
    if (buttons == MsgButtons::Ok) return MsgResult::Ok;
    if (answers.empty()) return default_answer;
    MsgResult r = answers.front();
    answers.pop_front();
    return r;
}

QString RecordingFileDialogService::Open_File(QWidget*, const QString& title, const QString& dir, const QString& filter)
{
    asked.push_back({title, dir, filter, false});
    // An empty path is what a cancelled dialog returns.
    if (answers.empty()) return {};
    QString r = answers.front();
    answers.pop_front();
    return r;
}

QString RecordingFileDialogService::Save_File(QWidget*, const QString& title, const QString& dir, const QString& filter)
{
    asked.push_back({title, dir, filter, true});
    if (answers.empty()) return {};
    QString r = answers.front();
    answers.pop_front();
    return r;
}

} // namespace tess
