/*
 * Shows a dialog with a plain text editor above a list of the keywords that fit the model and
 * table. The caller sets TopicTemplate, Working_Mode and Pub_Sub and fills the editor before the
 * show; the show event then sets the captions and rebuilds the keyword list. OK and Cancel just
 * end the dialog, and the caller reads the text back from the editor. This lets one window serve
 * many cells in turn.
 */
#include "protocols/mqtt/template/TopicTemplate.h"
#include "common/LangTexts.h"
#include "common/SharedState.h"
#include "platform/TableGrid.h"
#include "protocols/mqtt/parts/EditorParts.h"
#include "protocols/mqtt/rules/TemplateKeywords.h"

#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QTextEdit>
#include <QVBoxLayout>

namespace tess {

namespace {
const int kClient_Width = 635, kClient_Height = 396, kLegend_Height = 108;
} // namespace

// A negative model, the default, takes the current product model. It is read once here, so a
// window kept alive does not follow a later change of product.
TFTopicTemplate::TFTopicTemplate(QWidget* parent, int model)
    : TessForm(parent), model_(model < 0 ? State().Product_Model : model)
{
    setObjectName(QStringLiteral("FTopicTemplate"));
    Set_Client_Size(kClient_Width, kClient_Height);
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    title_ = Table_Title_Panel(this, kClient_Width);
    title_.sw_code->setText(State().Software_Code);
    top->addWidget(title_.panel);

    auto* split = Named<QSplitter>(this, "Splitter1", Qt::Vertical);
    re_ = Named<QTextEdit>(split, "RE_TopicTemplate");
    // Pasted formatting is dropped, since the text goes back to a table cell as plain text.
    re_->setAcceptRichText(false);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    re_->setFont(f);
    // The legend keeps its height when the window opens; the splitter lets the user move it.
    QWidget* legend = Colour_Panel(split, "P_Legend", kLegend_Height);
    legend->setMinimumHeight(40);
    // Lifts the upper height limit so that the splitter can enlarge the legend; the minimum of 40
    // stops it from shrinking away.
    legend->setMaximumHeight(QWIDGETSIZE_MAX);
    auto* ll = new QVBoxLayout(legend);
    ll->setContentsMargins(4, 2, 4, 2);
    ll->setSpacing(2);
    legend_ = Named<QLabel>(legend, "L_List_Keywords");
    ll->addWidget(legend_);
    keywords_ = Named<Table_Grid>(legend, "ASG_Keywords");
    keywords_->Set_Fixed_Cols(0);
    keywords_->Set_Col_Count(2);
    keywords_->Set_Row_Count(2);
    keywords_->Set_Column(0, Column_Style{200, QColor(), Cell_Editor::Text, {}, {}, false, false});
    keywords_->Set_Column(1, Column_Style{380, QColor(), Cell_Editor::None, {}, {}, true, false});
    ll->addWidget(keywords_);
    split->addWidget(re_);
    split->addWidget(legend);
    // Extra height from enlarging the window goes to the editor, not to the legend.
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 0);
    split->setChildrenCollapsible(false);
    top->addWidget(split, 1);

    QWidget* bar = Colour_Panel(this, "P_Button", 40);
    ok_ = Placed<QPushButton>(bar, "Btn_OK", 16, 6, 110, 28);
    cancel_ = Placed<QPushButton>(bar, "Btn_Cancel", 134, 6, 110, 28);
    // Without this, Qt could let the Enter key press one of these buttons and close the dialog.
    for (QPushButton* b : {ok_, cancel_}) b->setAutoDefault(false);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    top->addWidget(bar);
    // The editor gets what the fixed parts leave: 396 - 69 - 40 - 108 = 179 pixels, less the
    // splitter handle.
    split->setSizes({kClient_Height - 69 - 40 - kLegend_Height - split->handleWidth(), kLegend_Height});
    // Must come last, because it writes to the labels, grid and buttons created above.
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
    // One header row plus at least one body row: no keywords give 2 rows, five keywords give 6.
    keywords_->Set_Row_Count(int(std::max<size_t>(list.size(), 1)) + 1);
    // Clears the first body row, so an empty list does not leave a keyword from the previous show
    // standing there.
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
