#pragma once
// A form run for real in its own modal loop, closed as a user closes it.
#include <QDialog>
#include <functional>

namespace tess::test {

// Escape, or the form's Btn_Cancel or Btn_OK button.
enum class Close_By { Escape, Cancel, Ok };

// Runs `dialog` in its own modal loop and closes it `how` once that loop has run a while (the other
// windows have lost the focus to it by then); `before_close` runs just before. Returns the result.
int Exec_Then_Close(QDialog* dialog, Close_By how, std::function<void()> before_close = {});

} // namespace tess::test
