/*
 * Sends modal dialogs through one replaceable runner; a null dialog gives Rejected without
 * reaching the runner or QDialog::exec.
 */
#include "platform/Modal.h"

namespace tess {

namespace {
Modal_Runner& Runner()
{
    static Modal_Runner r;
    return r;
}
} // namespace

int Show_Modal(QDialog* dialog)
{
    if (!dialog) return QDialog::Rejected;
    if (Runner()) return Runner()(dialog);
    return dialog->exec();
}

void Set_Modal_Runner(Modal_Runner runner) { Runner() = std::move(runner); }

} // namespace tess
