/*
 * Shows a modal dialog in which a unit category narrows a second list of units, and a button
 * copies the chosen unit's code into a text field. The caller passes the current code with
 * Set_Selected, calls FormShow to fill the unit list, shows the dialog and reads Selected if it
 * was accepted. The text field alone carries the result, so moving through the lists changes
 * nothing until the select button is clicked.
 */
#include "protocols/bacnet/BACnetEngUnit.h"
#include "common/LangTexts.h"
#include "common/SharedState.h"
#include "protocols/bacnet/EngUnits.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace tess {

TFBACnet_Eng_Unit::TFBACnet_Eng_Unit(QWidget* parent) : TessForm(parent)
{
    setObjectName(QStringLiteral("FBACnet_Eng_Unit"));
    Set_Client_Size(548, 306);
    Set_Background(From_Windows_Color(15595512));
    title_ = Make_Title_Panel(this, 548);
    title_.sw_code->setText(State().Software_Code);

    label1_ = Named<QLabel>(this, "Label1");
    Place(label1_, 16, 88);
    e_selected_ = Named<QLineEdit>(this, "E_Selected_EU");
    Place(e_selected_, 256, 84, 64, 22);
    label5_ = Named<QLabel>(this, "Label5");
    Place(label5_, 328, 88, 210, 16);
    label2_ = Named<QLabel>(this, "Label2");
    QFont bold = label2_->font();
    bold.setBold(true);
    label2_->setFont(bold);
    Place(label2_, 16, 124);
    label3_ = Named<QLabel>(this, "Label3");
    Place(label3_, 16, 154);
    cb_type_ = Named<QComboBox>(this, "CB_Select_Type");
    Place(cb_type_, 140, 150, 392, 22);
    label4_ = Named<QLabel>(this, "Label4");
    Place(label4_, 16, 184);
    cb_unit_ = Named<QComboBox>(this, "CB_Select_Unit");
    Place(cb_unit_, 140, 180, 392, 22);
    btn_select_ = Named<QPushButton>(this, "Btn_Select_Eng_Unit");
    Place(btn_select_, 16, 216, 516, 28);

    auto* p_button = Named<QWidget>(this, "P_Button");
    Place(p_button, 0, 266, 548, 40);
    p_button->setAutoFillBackground(true);
    QPalette pal = p_button->palette();
    pal.setColor(QPalette::Window, Dialog_Background());
    p_button->setPalette(pal);
    btn_ok_ = Named<QPushButton>(p_button, "Btn_OK");
    Place(btn_ok_, 16, 6, 110, 28);
    btn_cancel_ = Named<QPushButton>(p_button, "Btn_Cancel");
    Place(btn_cancel_, 134, 6, 110, 28);

    // Categories are added in table order, because the handlers use the combo index directly as an
    // index into Eng_Unit_Categories().
    for (const Eng_Unit_Category& c : Eng_Unit_Categories()) cb_type_->addItem(QString::fromLatin1(c.name));
    cb_type_->setCurrentIndex(0);

    // activated fires on a user's choice only, so the setCurrentIndex above does not fill the unit
    // list; FormShow does that.
    connect(cb_type_, &QComboBox::activated, this, [this](int) { CB_Select_TypeSelect(); });
    connect(btn_select_, &QPushButton::clicked, this, &TFBACnet_Eng_Unit::Btn_Select_Eng_UnitClick);
    connect(btn_ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(btn_cancel_, &QPushButton::clicked, this, &QDialog::reject);
    Set_Lang();
}

void TFBACnet_Eng_Unit::Set_Lang()
{
    setWindowTitle(Txt(2700));
    title_.sw_desc->setText(Txt(2701));
    btn_ok_->setText(Txt(2702));
    btn_cancel_->setText(Txt(2703));
    label1_->setText(Txt(2704));
    label2_->setText(Txt(2705));
    label3_->setText(Txt(2706));
    label4_->setText(Txt(2707));
    btn_select_->setText(Txt(2708));
    // These labels were placed without a size, so they are fitted again whenever their text
    // changes.
    for (QLabel* l : {label1_, label2_, label3_, label4_}) l->adjustSize();
}

void TFBACnet_Eng_Unit::Set_Selected(const QString& code_text)
{
    // The text is taken as it stands and the two lists are not moved to match it; OK without a new
    // pick therefore returns the same text.
    e_selected_->setText(code_text);
    label5_->setText(QStringLiteral("-> ") + Desc_Unit_Text(code_text));
}

QString TFBACnet_Eng_Unit::Selected() const { return e_selected_->text(); }

void TFBACnet_Eng_Unit::FormShow() { CB_Select_TypeSelect(); }

void TFBACnet_Eng_Unit::CB_Select_TypeSelect()
{
    cb_unit_->clear();
    const auto& cats = Eng_Unit_Categories();
    const int t = cb_type_->currentIndex();
    // The list has already been cleared, so with no valid category it stays empty rather than
    // showing units of the previous one.
    if (t < 0 || t >= int(cats.size())) return;
    for (int code : cats[size_t(t)].codes) cb_unit_->addItem(Desc_Unit(quint32(code)));
    cb_unit_->setCurrentIndex(0);
}

void TFBACnet_Eng_Unit::Btn_Select_Eng_UnitClick()
{
    const auto& cats = Eng_Unit_Categories();
    const int t = cb_type_->currentIndex();
    const int u = cb_unit_->currentIndex();
    int code = 0;
    // The unit list was filled in the order of codes, so its index u picks the code directly. If
    // either index is out of range, for example -1 for an empty list, the code stays 0.
    if (t >= 0 && t < int(cats.size()) && u >= 0 && u < int(cats[size_t(t)].codes.size()))
        code = cats[size_t(t)].codes[size_t(u)];
    e_selected_->setText(QString::number(code));
    label5_->setText(QStringLiteral("-> ") + Desc_Unit(quint32(code)));
}

} // namespace tess
