#pragma once
// Keywords that the converter replaces in topic templates, by model.
#include <QString>
#include <vector>

namespace tess {

struct Template_Keyword {
    QString keyword;       // "$VALUE$"
    int description_slot;  // text slot of its description
};

// The keyword list shown for a template cell. `topic_template` 0 gives none; `pub_sub` 0 is the
// publish table (the Modbus lists then add their publish-only keywords).
std::vector<Template_Keyword> Keyword_List(int model, int topic_template, int pub_sub);

} // namespace tess
