#include "shell/SoftOptions.h"

namespace tess {

TFSoftOptions::TFSoftOptions(QWidget* parent) : TessForm(parent)
{
    setObjectName(QStringLiteral("FSoftOptions"));
}

} // namespace tess
