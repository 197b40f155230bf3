#pragma once
// Row geometry of the parameter editor's panels, shared by the files of the editor.
#include <QString>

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

} // namespace tess
