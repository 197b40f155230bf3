#pragma once
#include <QDialog>
#include <functional>

namespace tess {

// Shows a dialog modally and returns its result (QDialog::Accepted or QDialog::Rejected).
// Every modal form goes through here, so tests can replace the modal loop.
int Show_Modal(QDialog* dialog);

// Replaces the modal loop (an empty function restores QDialog::exec).
using Modal_Runner = std::function<int(QDialog*)>;
void Set_Modal_Runner(Modal_Runner runner);

// Installs a runner for the lifetime of the object (tests).
struct Scoped_Modal_Runner {
    explicit Scoped_Modal_Runner(Modal_Runner r) { Set_Modal_Runner(std::move(r)); }
    ~Scoped_Modal_Runner() { Set_Modal_Runner({}); }
    Scoped_Modal_Runner(const Scoped_Modal_Runner&) = delete;
    Scoped_Modal_Runner& operator=(const Scoped_Modal_Runner&) = delete;
};

} // namespace tess
