#pragma once
#include "platform/FormBase.h"

class QPushButton;

namespace tess {

// The About box: fixed English texts, the model's identity and the maker's web label.
class TFAbout : public TessForm {
    Q_OBJECT
public:
    explicit TFAbout(QWidget* parent = nullptr);

    // Fills the model rows for the shared state's model.
    void FormShow();
    // Logo or web label clicked: opens the product page of the model (nothing outside the table).
    void L_WebClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* I_Logo = nullptr;
    QPushButton* Btn_OK = nullptr;
    QLabel* L_Title = nullptr;
    QLabel* L_Desc = nullptr;
    QLabel* L_Code = nullptr;
    QLabel* L_Version = nullptr;
    QLabel* L_Doc_Code = nullptr;
    QLabel* L_Web = nullptr;
};

} // namespace tess
