/*
 * Converts between rule files, whose rows carry a presence mask beside their cells, and records
 * that keep the cells alone. Loading runs Read_Rule_File and then Records_Of, while saving runs
 * File_Of_Records and then Write_Rule_File, so the mask is dropped on the way in and rebuilt on
 * the way out.
 */
#include "projectfiles/RuleRecords.h"

namespace tess {

Rule_Records Records_Of(const Rule_File& file)
{
    Rule_Records out(file.Sections.size());
    for (size_t s = 0; s < file.Sections.size(); ++s) {
        out[s].reserve(file.Sections[s].size());
        for (const Rule_Row& r : file.Sections[s]) out[s].push_back(r.Cells);
    }
    return out;
}

Rule_File File_Of_Records(const File_Spec& spec, const Rule_Records& records)
{
    Rule_File file(spec);
    // Stops at the shorter side: surplus record sections are ignored, and spec sections without
    // records get no rows here.
    for (size_t s = 0; s < spec.Sections.size() && s < records.size(); ++s) {
        const int n = spec.Sections[s].Size();
        auto& rows = file.Sections[s];
        rows.reserve(records[s].size());
        for (const QStringList& cells : records[s]) {
            Rule_Row r;
            r.Cells = cells;
            while (r.Cells.size() < n) r.Cells.append(QString());
            // Shifting a 64-bit value by 64 is undefined, hence the separate all-ones case; n = 3
            // gives 8 - 1 = 7, bits 0 to 2.
            r.Present = n >= 64 ? ~quint64(0) : (quint64(1) << n) - 1;
            rows.push_back(std::move(r));
        }
    }
    return file;
}

Records_Load Read_Rule_Records(const File_Spec& spec, const QString& path, Rule_Records* out, QString* error)
{
    Rule_File file;
    bool exists = false;
    if (!Read_Rule_File(spec, path, &file, error, &exists)) return Records_Load::Failed;
    if (!exists) return Records_Load::Missing;
    if (out) *out = Records_Of(file);
    return Records_Load::Loaded;
}

bool Write_Rule_Records(const File_Spec& spec, const Rule_Records& records, const QString& path, int model,
                        QString* error)
{
    return Write_Rule_File(File_Of_Records(spec, records), path, model, error);
}

} // namespace tess
