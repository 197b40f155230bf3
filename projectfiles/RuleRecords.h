#pragma once
// Rule files as plain records: per section the rows, each its cells in attribute order.
#include "projectfiles/RuleFiles.h"

namespace tess {

using Rule_Records = std::vector<std::vector<QStringList>>;

// The cells of every row, section by section (nested lists are not part of a record).
Rule_Records Records_Of(const Rule_File& file);
// A file of that kind holding the records (every attribute present).
Rule_File File_Of_Records(const File_Spec& spec, const Rule_Records& records);

} // namespace tess
