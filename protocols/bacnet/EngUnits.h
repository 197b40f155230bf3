#pragma once
// The BACnet engineering units: names of the codes and the categories of the unit picker.
#include <QString>
#include <vector>

namespace tess {

inline constexpr int kEng_Unit_Count = 237;  // codes 0..236

// Name of a unit code; "unknown" outside 0..236.
QString Desc_Unit(quint32 code);
// Name of a code given as text: a text that is no decimal number names "unknown".
QString Desc_Unit_Text(const QString& text);

struct Eng_Unit_Category {
    const char* name;
    std::vector<int> codes;  // in list order
};
// The 23 categories in list order; together they hold every code once.
const std::vector<Eng_Unit_Category>& Eng_Unit_Categories();

} // namespace tess
