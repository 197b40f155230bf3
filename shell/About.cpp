/*
 * Shows the About dialog with the product's description, software code, version and manual code.
 * The constructor places the widgets at fixed positions and leaves the product values empty;
 * FormShow fills them from the current product model when the dialog appears. Clicks on the logo
 * and the web label arrive through one event filter and open the product page.
 */
#include "shell/About.h"
#include "common/Models.h"
#include "common/SharedState.h"
#include "common/VersionCheck.h"
#include "platform/Services.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>

namespace tess {

namespace {

QLabel* Fixed_Label(QWidget* parent, const char* name, const QString& text, int left, int top, int width, int height)
{
    auto* l = Named<QLabel>(parent, name);
    // Fixes the format so that Qt does not guess, and characters such as "<" appear as written.
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    l->setGeometry(left, top, width, height);
    return l;
}

// The maker's logo, drawn once.
QPixmap Maker_Logo()
{
    QPixmap pix(162, 162);
    // A new pixmap has undefined content. Filling it also keeps the area outside the rounded
    // corners transparent.
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0, 70, 140));
    p.setPen(Qt::NoPen);
    // Leaves a margin of 4 pixels on each side: 4 + 154 + 4 = 162.
    p.drawRoundedRect(QRectF(4, 4, 154, 154), 24, 24);
    QFont f(QStringLiteral("Verdana"));
    f.setPixelSize(104);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(4, 4, 154, 154), Qt::AlignCenter, QStringLiteral("K"));
    return pix;
}

} // namespace

TFAbout::TFAbout(QWidget* parent) : TessForm(parent)
{
    setObjectName(QStringLiteral("FAbout"));
    setWindowTitle(QStringLiteral("About..."));
    Set_Client_Size(425, 148);

    I_Logo = Placed<QLabel>(this, "I_Logo", 8, 8, 81, 81);
    // The logo is drawn at 162 pixels and shown at 81, so the label has to scale it to half size.
    I_Logo->setScaledContents(true);
    I_Logo->setPixmap(Maker_Logo());
    // A QLabel has no clicked signal, so its mouse events are watched through eventFilter.
    I_Logo->installEventFilter(this);

    Btn_OK = Named<QPushButton>(this, "Btn_OK");
    Btn_OK->setText(QStringLiteral("OK"));
    Btn_OK->setGeometry(8, 108, 81, 28);
    connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept);

    L_Title = Fixed_Label(this, "L_Title", QStringLiteral("Software Tessarel "), 104, 8, 313, 24);
    QFont big = L_Title->font();
    big.setPointSize(12);
    big.setBold(true);
    L_Title->setFont(big);
    L_Desc = Fixed_Label(this, "L_Desc", QString(), 104, 36, 313, 16);
    Fixed_Label(this, "L_Code_Caption", QStringLiteral("Software Code : "), 104, 56, 110, 16);
    L_Code = Fixed_Label(this, "L_Code", QString(), 216, 56, 201, 16);
    Fixed_Label(this, "L_Version_Caption", QStringLiteral("Version :"), 104, 74, 110, 16);
    L_Version = Fixed_Label(this, "L_Version", QString(), 216, 74, 201, 16);
    Fixed_Label(this, "L_Doc_Caption", QStringLiteral("Document Code :"), 104, 92, 110, 16);
    L_Doc_Code = Fixed_Label(this, "L_Doc_Code", QString(), 216, 92, 201, 16);

    L_Web = Fixed_Label(this, "L_Web", QString::fromLatin1(kMakerWebAddress), 257, 124, 160, 16);
    L_Web->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    L_Web->setCursor(Qt::PointingHandCursor);
    L_Web->installEventFilter(this);
}

void TFAbout::FormShow()
{
    const int model = State().Product_Model;
    L_Desc->setText(Description_Of(model));
    L_Code->setText(Software_Code_Of(model));
    L_Version->setText(QString::fromLatin1(kConfiguratorVersion));
    L_Doc_Code->setText(Manual_Code_Of(model));
}

void TFAbout::L_WebClick()
{
    const QString url = Product_Page_Url(State().Product_Model);
    // A model without a product page gives an empty address, and the click then does nothing.
    if (!url.isEmpty()) Shell().Open_Url(url);
}

void TFAbout::showEvent(QShowEvent* e)
{
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored, and need no refill. The texts are set before the base class handles the event.
    if (!e->spontaneous()) FormShow();
    TessForm::showEvent(e);
}

bool TFAbout::eventFilter(QObject* watched, QEvent* event)
{
    // Reacts to the release of the left button on one of the two labels. Returning true ends the
    // handling of that event, while others go on to the base class.
    if ((watched == I_Logo || watched == L_Web) && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        L_WebClick();
        return true;
    }
    return TessForm::eventFilter(watched, event);
}

} // namespace tess
