#pragma once
#include "platform/FormBase.h"

namespace tess {

// Communication parameter editor.
class TFParGen : public TessForm {
    Q_OBJECT
public:
    explicit TFParGen(QWidget* parent = nullptr);
};

} // namespace tess
