#pragma once
#include "platform/FormBase.h"

namespace tess {

class TFAbout : public TessForm {
    Q_OBJECT
public:
    explicit TFAbout(QWidget* parent = nullptr);
};

} // namespace tess
