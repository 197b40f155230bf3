// The step buttons draw themselves as a push button with the caption 8 px in from the left,
// exactly as a style sheet "text-align: left; padding-left: 8px" would draw them.
#include "shell/StepButton.h"

#include <QApplication>
#include <QImage>
#include <gtest/gtest.h>

namespace tess {
namespace {

QImage Picture(QPushButton& b, const QString& text, bool down, bool enabled)
{
    b.setText(text);
    b.resize(170, 36);
    b.setDown(down);
    b.setEnabled(enabled);
    b.show();
    QApplication::processEvents();
    return b.grab().toImage();
}

TEST(StepButton, LooksLikeTheLeftAlignedStyleSheetButton)
{
    struct Case { const char* text; bool down; bool enabled; };
    const Case cases[] = {
        {"New Configuration", false, true},
        {"Update Device UDP", true, true},
        {"Set Communication", false, false},
        {"A caption far too long for the width of one step button", false, true},
        {"&Mnemonic", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QPushButton styled;
        styled.setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding-left: 8px; }"));
        Step_Button plain;
        const QImage want = Picture(styled, QString::fromUtf8(c.text), c.down, c.enabled);
        const QImage got = Picture(plain, QString::fromUtf8(c.text), c.down, c.enabled);
        ASSERT_EQ(want.size(), got.size());
        int differing = 0;
        for (int y = 0; y < want.height(); ++y)
            for (int x = 0; x < want.width(); ++x) differing += want.pixel(x, y) != got.pixel(x, y);
        EXPECT_EQ(differing, 0);
    }
}

} // namespace
} // namespace tess
