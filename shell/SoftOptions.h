#pragma once
#include "platform/FormBase.h"

namespace tess {

class TFSoftOptions : public TessForm {
    Q_OBJECT
public:
    explicit TFSoftOptions(QWidget* parent = nullptr);
};

} // namespace tess
