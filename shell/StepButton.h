#pragma once
#include <QPushButton>

namespace tess {

// A push button of the main window's step column: the caption sits at the left, 8 px in,
// drawn by the button itself (no style sheet to parse and polish at start-up).
class Step_Button : public QPushButton {
    Q_OBJECT
public:
    explicit Step_Button(QWidget* parent = nullptr) : QPushButton(parent) {}

    static constexpr int kTextIndent = 8;

protected:
    void paintEvent(QPaintEvent* e) override;
};

} // namespace tess
