#pragma once
#include <QString>
#include <QStringList>

namespace tess {

// Every optional step button of the main window, in design order.
QStringList Optional_Step_Buttons();

// Buttons of steps 3 to n of the model's step layout (the last one is always "Btn_CreateBin");
// empty for a model without a step layout.
QStringList Step_Buttons_Of(int model);

// Number of steps of the model (0 for a model without a step layout).
inline int Step_Count_Of(int model)
{
    const qsizetype extra = Step_Buttons_Of(model).size();
    return extra == 0 ? 0 : int(extra) + 2;
}

// Geometry rules of the step rows.
inline constexpr int kStepButtonLeft = 80;
inline constexpr int kOpenButtonLeft = 258;
inline constexpr int kStepButtonWidth = 170;
inline constexpr int kStepButtonHeight = 36;
inline constexpr int kFirstStepTop = 112;
inline constexpr int kStepPitch = 44;
inline constexpr int kStepLabelLeft = 16;
inline constexpr int kWebLabelLeft = 565;
inline constexpr int kLayoutClientWidth = 694;
// Design values kept by models without a step layout.
inline constexpr int kDesignClientWidth = 1678;
inline constexpr int kDesignClientHeight = 974;
inline constexpr int kDesignUpdateTop = 332;

inline int Step_Top(int step) { return kFirstStepTop + kStepPitch * (step - 1); }
inline int Step_Label_Top(int step) { return Step_Top(step) + 16; }

} // namespace tess
