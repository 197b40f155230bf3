#include "deviceupdate/Boot.h"

namespace tess {

TFBoot::TFBoot(QWidget* parent) : TessForm(parent)
{
    setObjectName(QStringLiteral("FBoot"));
}

} // namespace tess
