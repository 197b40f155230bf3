#include "shell/About.h"

namespace tess {

TFAbout::TFAbout(QWidget* parent) : TessForm(parent)
{
    setObjectName(QStringLiteral("FAbout"));
}

} // namespace tess
