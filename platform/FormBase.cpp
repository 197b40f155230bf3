/*
 * Gives the dialogs their common look and behaviour: fixed border, font, background, pixel sizes,
 * centring and the Escape rule. TessForm sets the look in its constructor, and a form then fixes
 * its size and places its controls. The free functions build the title panel and take Enter away
 * from buttons.
 */
#include "platform/FormBase.h"

#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPalette>
#include <QScreen>
#include <QShowEvent>

namespace tess {

QColor From_Windows_Color(unsigned bgr)
{
    // The lowest byte is red: 0xEDF7F8 gives (248, 247, 237). Bits above the low 24 are ignored.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

TessForm::TessForm(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setSizeGripEnabled(false);
    QFont f(QStringLiteral("Verdana"));
    f.setPointSize(8);
    setFont(f);
    Set_Background(Dialog_Background());
}

void TessForm::Set_Client_Size(int width, int height)
{
    // Limits left by an earlier call would clamp the resize, so they are lifted first.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(width, height);
    setFixedSize(width, height);
}

void TessForm::Set_Fixed_Client_Width(int width, int initial_height)
{
    setMinimumWidth(width);
    setMaximumWidth(width);
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    resize(width, initial_height);
}

void TessForm::Set_Background(const QColor& c)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, c);
    setPalette(p);
    setAutoFillBackground(true);
}

void TessForm::Place(QWidget* w, int left, int top, int width, int height)
{
    // A negative width or height is taken from the size hint, each on its own.
    if (width < 0 || height < 0) {
        const QSize hint = w->sizeHint();
        if (width < 0) width = hint.width();
        if (height < 0) height = hint.height();
    }
    w->setGeometry(left, top, width, height);
}

void TessForm::showEvent(QShowEvent* e)
{
    // Later shows keep the place the user moved the form to. On an available area of 1920 x 1040
    // at (0, 0), a 400 x 300 form goes to (759, 369).
    if (!centred_once_) {
        centred_once_ = true;
        if (QScreen* s = QGuiApplication::primaryScreen()) {
            const QRect avail = s->availableGeometry();
            move(avail.center() - QPoint(width() / 2, height() / 2));
        }
    }
    QDialog::showEvent(e);
}

void TessForm::keyPressEvent(QKeyEvent* e)
{
    if (!escape_closes_ && e->matches(QKeySequence::Cancel)) {
        // Accepting without calling the base keeps QDialog from rejecting the form.
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void Plain_Buttons(const QList<QPushButton*>& buttons)
{
    for (QPushButton* b : buttons) {
        // Buttons in a QDialog are auto-default from the start, so clearing the default alone
        // would still let Enter press one.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
}

Title_Panel Make_Title_Panel(QWidget* parent, int width, int height, const QString& panel_name)
{
    Title_Panel t;
    t.panel = new QWidget(parent);
    t.panel->setObjectName(panel_name);
    t.panel->setGeometry(0, 0, width, height);
    QPalette p = t.panel->palette();
    p.setColor(QPalette::Window, Qt::white);
    t.panel->setPalette(p);
    // A plain child widget does not paint its Window colour without this.
    t.panel->setAutoFillBackground(true);
    t.sw_code = new QLabel(t.panel);
    t.sw_code->setObjectName(QStringLiteral("L_SW_Code"));
    QFont big = t.sw_code->font();
    big.setPointSize(16);
    t.sw_code->setFont(big);
    QPalette gp = t.sw_code->palette();
    gp.setColor(QPalette::WindowText, QColor(128, 128, 128));
    t.sw_code->setPalette(gp);
    // Leaves 16 pixels free on both sides: a panel 400 wide gets a label of 368.
    t.sw_code->setGeometry(16, 4, width - 32, 30);
    t.sw_desc = new QLabel(t.panel);
    t.sw_desc->setObjectName(QStringLiteral("L_SW_Desc"));
    QFont bold = t.sw_desc->font();
    bold.setBold(true);
    t.sw_desc->setFont(bold);
    t.sw_desc->setGeometry(16, 38, width - 32, 22);
    return t;
}

} // namespace tess
