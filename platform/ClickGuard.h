#pragma once
// What is left of a mouse click that has been answered already never reaches a control.
class QWidget;

namespace tess {

// The press being delivered now (a check run while that press moved the focus refused it): neither it
// nor the release that ends it reaches a control. Call it from the check, after its box.
void Swallow_Press_In_Flight();

// The second click of a double click whose first click was answered inside `window` (a pick from a
// dropped-down list): unless it lands in that window, neither it nor its release reaches a control.
// A new click in between ends the wait.
void Swallow_Second_Click(QWidget* window);

} // namespace tess
