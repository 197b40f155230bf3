/*
 * Paints the push button in passes, bevel, caption, then focus frame, so the caption can sit at a
 * fixed left indent while the current style draws the rest.
 */
#include "shell/StepButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace tess {

void Step_Button::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    p.drawControl(QStyle::CE_PushButtonBevel, opt);
    // The style supplies the other edges; left alone is replaced, giving 0 + 1 + 8 = 9.
    QRect text = style()->subElementRect(QStyle::SE_PushButtonContents, &opt, this);
    // The indent counts from inside the button's 1 px frame.
    text.setLeft(rect().left() + 1 + kTextIndent);
    p.drawItemText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, opt.palette,
                   opt.state & QStyle::State_Enabled, opt.text, QPalette::ButtonText);
    if (opt.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        // The qualified base assignment copies just the fields both option classes share.
        focus.QStyleOption::operator=(opt);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &opt, this);
        p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

} // namespace tess
