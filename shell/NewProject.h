#pragma once
#include "platform/FormBase.h"

#include <QLineEdit>
#include <QPushButton>

namespace tess {

// Create New Configuration dialog.
class TFNew_Project : public TessForm {
    Q_OBJECT
public:
    explicit TFNew_Project(QWidget* parent = nullptr);
    void Set_Lang() override;
    // OK button and Enter in the name field: creates the project or shows why not.
    void Btn_OKClick();

    QLineEdit* E_New_Proj = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    Title_Panel title_;
    QLabel* l_new_proj_ = nullptr;
    QPushButton* btn_ok_ = nullptr;
    QPushButton* btn_cancel_ = nullptr;
};

} // namespace tess
