#include "protocols/mqtt/template/TopicTemplate.h"
#include "common/LangTexts.h"
#include "common/SharedState.h"
#include "platform/TableGrid.h"
#include "protocols/mqtt/rules/TemplateKeywords.h"

#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QTextEdit>
#include <QVBoxLayout>

namespace tess {

namespace {

QWidget* Panel(QWidget* parent, const char* name, int height)
{
    auto* p = Named<QWidget>(parent, name);
    p->setFixedHeight(height);
    QPalette pal = p->palette();
    pal.setColor(QPalette::Window, Dialog_Background());
    p->setPalette(pal);
    p->setAutoFillBackground(true);
    return p;
}

// The title panel of the table dialogs: panel colour, grey Verdana texts.
Title_Panel Title(QWidget* parent, int width)
{
    Title_Panel t = Make_Title_Panel(parent, width);
    t.panel->setFixedHeight(69);
    QPalette pal = t.panel->palette();
    pal.setColor(QPalette::Window, Dialog_Background());
    t.panel->setPalette(pal);
    QFont big(QStringLiteral("Verdana"));
    big.setPixelSize(32);
    t.sw_code->setFont(big);
    t.sw_code->setGeometry(16, 8, width - 32, 36);
    QFont small(QStringLiteral("Verdana"));
    small.setPixelSize(11);
    small.setBold(true);
    t.sw_desc->setFont(small);
    QPalette grey = t.sw_desc->palette();
    grey.setColor(QPalette::WindowText, QColor(128, 128, 128));
    t.sw_desc->setPalette(grey);
    t.sw_desc->setGeometry(16, 42, width - 32, 16);
    return t;
}

} // namespace

TFTopicTemplate::TFTopicTemplate(QWidget* parent, int model)
    : TessForm(parent), model_(model < 0 ? State().Product_Model : model)
{
    setObjectName(QStringLiteral("FTopicTemplate"));
    Set_Client_Size(635, 396);
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    title_ = Title(this, 635);
    title_.sw_code->setText(State().Software_Code);
    top->addWidget(title_.panel);

    auto* split = Named<QSplitter>(this, "Splitter1", Qt::Vertical);
    re_ = Named<QTextEdit>(split, "RE_TopicTemplate");
    re_->setAcceptRichText(false);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    re_->setFont(f);
    QWidget* legend = Panel(split, "P_Legend", 108);
    auto* ll = new QVBoxLayout(legend);
    ll->setContentsMargins(4, 2, 4, 2);
    ll->setSpacing(2);
    legend_ = Named<QLabel>(legend, "L_List_Keywords");
    ll->addWidget(legend_);
    keywords_ = Named<Table_Grid>(legend, "ASG_Keywords");
    keywords_->Set_Col_Count(2);
    keywords_->Set_Row_Count(2);
    keywords_->Set_Column(0, Column_Style{200, QColor(), Cell_Editor::None, {}, {}, false, false});
    keywords_->Set_Column(1, Column_Style{380, QColor(), Cell_Editor::None, {}, {}, true, false});
    ll->addWidget(keywords_);
    split->addWidget(re_);
    split->addWidget(legend);
    split->setStretchFactor(0, 1);
    top->addWidget(split, 1);

    QWidget* bar = Panel(this, "P_Button", 40);
    ok_ = Named<QPushButton>(bar, "Btn_OK");
    ok_->setGeometry(16, 6, 110, 28);
    cancel_ = Named<QPushButton>(bar, "Btn_Cancel");
    cancel_->setGeometry(134, 6, 110, 28);
    for (QPushButton* b : {ok_, cancel_}) b->setAutoDefault(false);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    top->addWidget(bar);
    Set_Lang();
}

void TFTopicTemplate::Set_Lang()
{
    setWindowTitle(Txt(1700));
    title_.sw_desc->setText(Txt(1702));
    legend_->setText(Txt(1704));
    keywords_->Set_Cell(0, 0, Txt(1705));
    keywords_->Set_Cell(0, 1, Txt(1706));
    ok_->setText(Txt(1707));
    cancel_->setText(Txt(1708));
}

void TFTopicTemplate::FormShow()
{
    if (TopicTemplate != 0) {
        setWindowTitle(Txt(1701));
        title_.sw_desc->setText(Txt(1703));
    }
    Laod_Keywords();
    re_->setFocus();
}

void TFTopicTemplate::Laod_Keywords()
{
    const std::vector<Template_Keyword> list = Working_Mode == 1 ? Keyword_List(model_, TopicTemplate, Pub_Sub)
                                                                 : std::vector<Template_Keyword>();
    Grid_Update u(keywords_);
    keywords_->Set_Row_Count(int(std::max<size_t>(list.size(), 1)) + 1);
    keywords_->Set_Cell(1, 0, QString());
    keywords_->Set_Cell(1, 1, QString());
    for (size_t i = 0; i < list.size(); ++i) {
        keywords_->Set_Cell(int(i) + 1, 0, list[i].keyword);
        keywords_->Set_Cell(int(i) + 1, 1, Txt(list[i].description_slot));
    }
}

void TFTopicTemplate::showEvent(QShowEvent* e)
{
    TessForm::showEvent(e);
    FormShow();
}

} // namespace tess
