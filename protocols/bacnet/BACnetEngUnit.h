#pragma once
// TFBACnet_Eng_Unit: the picker of a BACnet object's engineering unit.
#include "platform/FormBase.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace tess {

class TFBACnet_Eng_Unit : public TessForm {
    Q_OBJECT
public:
    explicit TFBACnet_Eng_Unit(QWidget* parent = nullptr);

    void Set_Lang() override;
    // The caller's side: the code text of the cell before the modal show, the picked code after OK.
    void Set_Selected(const QString& code_text);
    QString Selected() const;

    QLineEdit* E_Selected_EU() const { return e_selected_; }
    QLabel* Label5() const { return label5_; }
    QComboBox* CB_Select_Type() const { return cb_type_; }
    QComboBox* CB_Select_Unit() const { return cb_unit_; }
    QPushButton* Btn_Select_Eng_Unit() const { return btn_select_; }
    QPushButton* Btn_OK() const { return btn_ok_; }
    QPushButton* Btn_Cancel() const { return btn_cancel_; }

public slots:
    // Refills the unit list of the selected category (the category stays from the last showing).
    void FormShow();
    void CB_Select_TypeSelect();
    void Btn_Select_Eng_UnitClick();

private:
    Title_Panel title_;
    QLabel* label1_ = nullptr;
    QLabel* label2_ = nullptr;
    QLabel* label3_ = nullptr;
    QLabel* label4_ = nullptr;
    QLabel* label5_ = nullptr;
    QLineEdit* e_selected_ = nullptr;
    QComboBox* cb_type_ = nullptr;
    QComboBox* cb_unit_ = nullptr;
    QPushButton* btn_select_ = nullptr;
    QPushButton* btn_ok_ = nullptr;
    QPushButton* btn_cancel_ = nullptr;
};

} // namespace tess
