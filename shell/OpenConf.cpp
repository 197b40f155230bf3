/*
 * Lets the user pick one of the existing projects and keeps the choice in Name_Conf. Each fresh
 * show rereads the projects folder and preselects the open project; later selections and clicks
 * overwrite the name. OK merely accepts the dialog, so making the choice the active project is
 * left to the caller.
 */
#include "shell/OpenConf.h"
#include "common/LangTexts.h"
#include "common/SharedState.h"
#include "shell/Projects.h"

#include <QShowEvent>

#include <QResizeEvent>

namespace tess {

TFOpenConf::TFOpenConf(QWidget* parent) : TessForm(parent)
{
    setObjectName(QStringLiteral("FOpenConf"));
    // This dialog can be resized; its list grows with it.
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, false);
    setMinimumSize(250, 220);
    resize(377, 351);
    title_ = Make_Title_Panel(this, 377, 69);
    title_.sw_code->setText(State().Software_Code);

    l_conf_list_ = Named<QLabel>(this, "L_Conf_List");
    LB_Conf = Named<QListWidget>(this, "LB_Conf");
    btn_ok_ = Named<QPushButton>(this, "Btn_OK");
    btn_cancel_ = Named<QPushButton>(this, "Btn_Cancel");
    Plain_Buttons({btn_ok_, btn_cancel_});
    connect(LB_Conf, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row < LB_Conf->count()) Name_Conf = LB_Conf->item(row)->text();
    });
    connect(LB_Conf, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (item) Name_Conf = item->text();
    });
    connect(btn_ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(btn_cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // Places the controls once at the starting size; the null event marks this direct call, which
    // skips the base handler.
    resizeEvent(nullptr);
    Set_Lang();
}

void TFOpenConf::Set_Lang()
{
    setWindowTitle(Txt(200));
    title_.sw_desc->setText(Txt(201));
    l_conf_list_->setText(Txt(202));
    btn_ok_->setText(Txt(203));
    btn_cancel_->setText(Txt(204));
    LB_Conf->setToolTip(Txt(205));
    btn_ok_->setToolTip(Txt(206));
    btn_cancel_->setToolTip(Txt(207));
}

void TFOpenConf::Fill_List()
{
    const Shared_State& s = State();
    const QStringList names = List_Projects(s.Projects_Dir);
    // With signals blocked, emptying and filling the list cannot write passing rows into
    // Name_Conf, which is set once below.
    LB_Conf->blockSignals(true);
    LB_Conf->clear();
    LB_Conf->addItems(names);
    LB_Conf->blockSignals(false);
    const int index = Preselect_Project(names, s);
    Name_Conf = index >= 0 ? names[index] : QString();
    if (index >= 0) {
        LB_Conf->blockSignals(true);
        LB_Conf->setCurrentRow(index);
        LB_Conf->blockSignals(false);
    }
}

void TFOpenConf::showEvent(QShowEvent* e)
{
    TessForm::showEvent(e);
    if (!e->spontaneous()) Fill_List();
}

void TFOpenConf::resizeEvent(QResizeEvent* e)
{
    // btn_cancel_ is created last, so once it is set the other controls used here exist too.
    if (!title_.panel || !btn_cancel_) return;
    const int w = width(), h = height();
    title_.panel->setGeometry(0, 0, w, 69);
    title_.sw_code->setGeometry(16, 4, w - 32, 30);
    title_.sw_desc->setGeometry(16, 38, w - 32, 22);
    l_conf_list_->setGeometry(16, 76, w - 32, 16);
    // At the starting height of 351 the list is 351 - 94 - 51 = 206 high and ends at 300, 14 above
    // the buttons at 314.
    LB_Conf->setGeometry(16, 94, w - 32, h - 94 - 51);
    btn_ok_->setGeometry(w - 175, h - 37, 75, 27);
    btn_cancel_->setGeometry(w - 91, h - 37, 75, 27);
    if (e) TessForm::resizeEvent(e);
}

} // namespace tess
