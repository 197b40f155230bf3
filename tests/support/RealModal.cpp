/*
 * Runs a dialog's blocking loop and closes it from inside, through a timer set before exec()
 * starts.
 */
#include "tests/support/RealModal.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace tess::test {

int Exec_Then_Close(QDialog* dialog, Close_By how, std::function<void()> before_close)
{
    QTimer::singleShot(50, dialog, [dialog, how, before_close = std::move(before_close)] {
        if (before_close) before_close();
        if (how == Close_By::Escape) {
            // The key goes to the focused child, or to the dialog itself when nothing in it has
            // the focus.
            QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Escape);
            return;
        }
        const char* name = how == Close_By::Ok ? "Btn_OK" : "Btn_Cancel";
        if (auto* b = dialog->findChild<QPushButton*>(QLatin1String(name))) QTest::mouseClick(b, Qt::LeftButton);
    });
    return dialog->exec();
}

} // namespace tess::test
