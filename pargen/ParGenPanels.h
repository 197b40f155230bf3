#pragma once
// Shared by the files of the parameter editor: the row geometry and the control factory.
#include "pargen/ParGen.h"

#include <QString>
#include <QStringList>

namespace tess {

namespace pargen {

inline constexpr int kClientWidth = 460;
inline constexpr int kClientHeight = 700;
inline constexpr int kTitleHeight = 69;
inline constexpr int kTabHeight = 30;
inline constexpr int kButtonBarHeight = 40;
inline constexpr int kLabelX = 14;
inline constexpr int kFieldX = 191;
inline constexpr int kOctetX[4] = {191, 252, 313, 374};
inline constexpr int kOctetWidth = 55;
inline constexpr int kLabelHeight = 13;
inline constexpr int kFieldHeight = 21;
inline constexpr int kCheckHeight = 17;
inline constexpr int kWide = 415;  // check boxes and lists that span the panel

inline QString N(const char* s) { return QString::fromLatin1(s); }

} // namespace pargen

// Creates the controls of one panel after the other; every control is registered by its name
// and wired to the form's change and click handlers.
struct TFParGen::Builder {
    TFParGen& form;
    QWidget* body = nullptr;  // the panel being filled

    void Panel(Category_Panel_Group* group, const char* name);
    QLabel* Label(const char* name);
    // `allowed`: the pattern every text must match; `lower`: typed capitals become small letters.
    QLineEdit* Edit(const char* name, const char* allowed = nullptr, bool masked = false, bool lower = false);
    QComboBox* Combo(const char* name, const QStringList& items);
    QCheckBox* Check(const char* name);
    // Four octet fields prefix1..prefix4 with the three dot labels between them.
    void Octets(const char* prefix);
    // A certificate field with its "..." button.
    void Cert(const char* field, const char* button);
    void Reg(QWidget* w);
};

} // namespace tess
