#pragma once
#include "platform/FormBase.h"

namespace tess {

// Device update form.
class TFBoot : public TessForm {
    Q_OBJECT
public:
    explicit TFBoot(QWidget* parent = nullptr);
    int BACnetType = 0;
    int Form_Type = 0;
};

} // namespace tess
