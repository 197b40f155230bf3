#include "pargen/ParGen.h"

namespace tess {

TFParGen::TFParGen(QWidget* parent) : TessForm(parent)
{
    setObjectName(QStringLiteral("FParGen"));
}

} // namespace tess
