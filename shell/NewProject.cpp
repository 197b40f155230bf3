/*
 * Asks for the name of a new configuration and has Create_Project make the folder and the active
 * project in the shared state. The dialog is accepted only after that succeeded, so an accepted
 * result means the state already points to the new project. Cancel rejects without touching the
 * state.
 */
#include "shell/NewProject.h"
#include "common/LangTexts.h"
#include "common/SharedState.h"
#include "platform/Services.h"
#include "shell/Projects.h"

#include <QShowEvent>

namespace tess {

TFNew_Project::TFNew_Project(QWidget* parent) : TessForm(parent)
{
    setObjectName(QStringLiteral("FNew_Project"));
    Set_Client_Size(331, 162);
    title_ = Make_Title_Panel(this, 331, 62);
    title_.sw_code->setText(State().Software_Code);

    l_new_proj_ = Placed<QLabel>(this, "L_New_Proj", 16, 70, 299, 16);
    E_New_Proj = Placed<QLineEdit>(this, "E_New_Proj", 16, 88, 299, 21);
    btn_ok_ = Placed<QPushButton>(this, "Btn_OK", 156, 124, 75, 27);
    btn_cancel_ = Placed<QPushButton>(this, "Btn_Cancel", 240, 124, 75, 27);
    Plain_Buttons({btn_ok_, btn_cancel_});
    connect(btn_ok_, &QPushButton::clicked, this, &TFNew_Project::Btn_OKClick);
    connect(E_New_Proj, &QLineEdit::returnPressed, this, &TFNew_Project::Btn_OKClick);
    connect(btn_cancel_, &QPushButton::clicked, this, &QDialog::reject);
    Set_Lang();
}

void TFNew_Project::Set_Lang()
{
    setWindowTitle(Txt(100));
    title_.sw_desc->setText(Txt(101));
    l_new_proj_->setText(Txt(102));
    btn_ok_->setText(Txt(103));
    btn_cancel_->setText(Txt(104));
    E_New_Proj->setToolTip(Txt(108));
    btn_ok_->setToolTip(Txt(109));
    btn_cancel_->setToolTip(Txt(110));
}

void TFNew_Project::Btn_OKClick()
{
    // The error code is itself a text slot: an empty name gives 107, and the box shows Txt(107).
    const int error = Create_Project(State(), E_New_Proj->text());
    if (error != 0) {
        Error_Box(Txt(error), this);
        return;  // the dialog stays open with the name unchanged
    }
    accept();
}

void TFNew_Project::showEvent(QShowEvent* e)
{
    TessForm::showEvent(e);
    // A spontaneous show comes from the window system, such as after minimizing; clearing then
    // would lose a half-typed name.
    if (!e->spontaneous()) {
        E_New_Proj->clear();
        E_New_Proj->setFocus();
    }
}

} // namespace tess
