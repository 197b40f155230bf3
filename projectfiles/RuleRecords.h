#pragma once
// Rule files as plain records: per section the rows, each its cells in attribute order.
#include "projectfiles/RuleFiles.h"

namespace tess {

using Rule_Records = std::vector<std::vector<QStringList>>;

// The cells of every row, section by section (nested lists are not part of a record).
Rule_Records Records_Of(const Rule_File& file);
// A file of that kind holding the records (every attribute present).
Rule_File File_Of_Records(const File_Spec& spec, const Rule_Records& records);

enum class Records_Load { Missing, Loaded, Failed };
// Reads a rule file strictly into records; Failed gives the reason (naming the file) in *error.
Records_Load Read_Rule_Records(const File_Spec& spec, const QString& path, Rule_Records* out, QString* error);
// Writes the records as the whole file.
bool Write_Rule_Records(const File_Spec& spec, const Rule_Records& records, const QString& path, int model,
                        QString* error);

} // namespace tess
