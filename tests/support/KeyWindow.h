#pragma once
// Where the platform sends the keyboard of a window.
#include <QApplication>
#include <QWidget>
#include <QWindow>

namespace tess::test {

// A shown list (any popup) has the keyboard, as the platform grabs it for the list; else `window`.
inline QWindow* Key_Window(QWidget* window)
{
    QWidget* popup = QApplication::activePopupWidget();
    return popup ? popup->windowHandle() : window->windowHandle();
}

} // namespace tess::test
