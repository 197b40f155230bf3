#include "protocols/bacnet/BACnetObjects.h"
#include "common/LangTexts.h"
#include "common/TextHelpers.h"
#include "projectfiles/RuleFiles.h"

#include <span>

namespace tess {

namespace {

// One data type's inclusive Length range in bytes, with the text slot of the message shown when it
// is broken.
struct Length_Rule {
    const char* type;
    int lo, hi;
    int slot;
};

// Length ranges per grid, the data type compared exactly.
const Length_Rule kReadLengths[] = {
    {"Analog Input", 1, 4, 2635},      {"Positive Integer Value", 1, 4, 2636}, {"Large Analog Value", 1, 8, 2637},
    {"Analog Value", 1, 4, 2638},      {"Multi State Input", 1, 4, 2639},      {"Multi State Value", 1, 4, 2640},
    {"Life Safety Point", 1, 2, 2641}, {"Life Safety Zone", 1, 2, 2642},       {"Access Door", 1, 1, 2643},
    {"Accumulator", 1, 4, 2644},
};
const Length_Rule kWriteLengths[] = {
    {"Analog Out", 1, 4, 2649},         {"Analog Value", 1, 4, 2650},       {"Positive Integer Value", 1, 4, 2651},
    {"Large Analog Value", 1, 8, 2652}, {"Integer Value", 1, 4, 2653},      {"Multi State Output", 1, 4, 2654},
    {"Multi State Value", 1, 4, 2655},  {"Access Door", 1, 1, 2656},
};

// The byte that holds a Length: types without a range of their own take 1 to 255.
constexpr int kMax_Length = 255;

// Unparsable text, as well as an empty cell if the parser rejects it, becomes -1, which the
// callers' lower bounds then refuse, so they need no separate error path.
qint64 Number(const QString& text)
{
    qint64 v = 0;
    return Parse_Decimal(text, &v) ? v : -1;
}

// A row shorter than the column count reads as having empty cells at its end, so the check accepts
// rows of uneven length.
QString Cell(const QStringList& row, int i) { return i < row.size() ? row[i] : QString(); }

} // namespace

namespace {
// The returned reference points into the table behind BACnet_Slave_File(), so the type lists have
// a single source shared with the file format.
const QStringList& Type_List(int section)
{
    const Section_Spec& s = BACnet_Slave_File().Sections[size_t(section)];
    return s.Attrs[size_t(s.Index_Of("Data_Type"))].Items;
}
} // namespace

const QStringList& BACnet_Read_Types() { return Type_List(rule_sections::kBACnet_Read); }
const QStringList& BACnet_Write_Types() { return Type_List(rule_sections::kBACnet_Write); }

int BACnet_Max_Objects(bool long_desc) { return long_desc ? 1000 : 2000; }

// An empty result tells the caller to leave the Length cell alone. Unlike the range tables, which
// compare exact spelling, this ignores case.
QString BACnet_Write_Length_Preset(const QString& data_type)
{
    const QString u = data_type.toUpper();
    if (u == QLatin1String("ANALOG OUT") || u == QLatin1String("ANALOG VALUE")) return QStringLiteral("4");
    if (u == QLatin1String("BINARY OUT") || u == QLatin1String("BINARY VALUE")) return QStringLiteral("1");
    if (u == QLatin1String("POSITIVE INTEGER VALUE") || u == QLatin1String("INTEGER VALUE")) return QStringLiteral("4");
    if (u == QLatin1String("LARGE ANALOG VALUE")) return QStringLiteral("8");
    if (u == QLatin1String("MULTI STATE OUTPUT") || u == QLatin1String("MULTI STATE VALUE")) return QStringLiteral("4");
    if (u == QLatin1String("ACCESS DOOR") || u == QLatin1String("OCTET STRING")) return QStringLiteral("1");
    return {};
}

bool Is_BACnet_Binary_Type(const QString& t, bool write)
{
    if (t == QLatin1String("Binary Value")) return true;
    return write ? t == QLatin1String("Binary Out") : t == QLatin1String("Binary Input");
}

QString BACnet_EDE_Field_Rule(const QStringList& row, bool write, int* slot)
{
    auto breaks = [](const QString& t) { return t.contains(u';') || t.contains(u'\r') || t.contains(u'\n'); };
    int s = 0;
    QString rule;
    if (breaks(Cell(row, bacnet_col::Eng_Unit))) {
        s = write ? 2647 : 2633;
        rule = Txt(s);
    } else if (breaks(Cell(row, bacnet_col::Mnemonic))) {
        rule = QStringLiteral("!! %1 Mnemonic cannot contain \";\" or a line break")
                   .arg(write ? QStringLiteral("[BACnet in Write]") : QStringLiteral("[BACnet in Read]"));
    }
    if (slot) *slot = s;
    return rule;
}

BACnet_Check_Result Check_BACnet_Tables(const BACnet_Rows& read, const BACnet_Rows& write, bool long_desc,
                                        int nbyte_in, int nbyte_out)
{
    BACnet_Check_Result result;
    auto fail = [&](int row, const QString& rule, int slot) {
        result.ok = false;
        result.row = row;
        result.slot = slot;
        result.message = Txt(2632) + QString::number(row) + rule;
        return false;
    };
    auto check_grid = [&](const BACnet_Rows& rows, int n, bool w) {
        const int size = w ? nbyte_out : nbyte_in;
        const QString section = w ? QStringLiteral("[BACnet in Write]") : QStringLiteral("[BACnet in Read]");
        for (int i = 0; i < n; ++i) {
            const QStringList& r = rows[size_t(i)];
            const int row = i + 1;
            const qint64 unit = Number(Cell(r, bacnet_col::Eng_Unit));
            if (unit < 0 || unit > 65535) return fail(row, Txt(w ? 2647 : 2633), w ? 2647 : 2633);
            const qint64 position = Number(Cell(r, bacnet_col::Position));
            if (position < 0 || position > size - 1)
                return fail(row, Txt(w ? 2648 : 2634) + QString::number(size - 1), w ? 2648 : 2634);
            const QString type = Cell(r, bacnet_col::Data_Type);
            if (Is_BACnet_Binary_Type(type, w)) {
                if (Trim_Blanks(Cell(r, bacnet_col::Bit)).isEmpty()) return fail(row, Txt(w ? 2657 : 2645), w ? 2657 : 2645);
            } else {
                const qint64 length = qMax<qint64>(Number(Cell(r, bacnet_col::Length)), 0);
                const Length_Rule* rule = nullptr;
                for (const Length_Rule& l : w ? std::span<const Length_Rule>(kWriteLengths)
                                              : std::span<const Length_Rule>(kReadLengths)) {
                    if (type == QLatin1String(l.type)) rule = &l;
                }
                if (rule) {
                    if (length < rule->lo || length > rule->hi) return fail(row, Txt(rule->slot), rule->slot);
                } else if (length < 1 || length > kMax_Length) {
                    return fail(row,
                                QStringLiteral("!! %1 Length with variable \"%2\" must be between 1 and %3")
                                    .arg(section, type).arg(kMax_Length),
                                0);
                }
                if (position + length - 1 >= size) return fail(row, Txt(w ? 2658 : 2646), w ? 2658 : 2646);
            }
            int slot = 0;
            const QString field = BACnet_EDE_Field_Rule(r, w, &slot);
            if (!field.isEmpty()) return fail(row, field, slot);
        }
        return true;
    };
    const int nr = Rows_In_Use(read, bacnet_col::Data_Type);
    if (!check_grid(read, nr, false)) return result;
    const int nw = Rows_In_Use(write, bacnet_col::Data_Type);
    if (!check_grid(write, nw, true)) return result;
    const int max = BACnet_Max_Objects(long_desc);
    if (nr + nw > max) {
        result.ok = false;
        result.slot = 2659;
        result.message = Txt(2659) + QString::number(max);
    }
    return result;
}

int Fill_Binary_Lengths(BACnet_Rows& rows, bool write)
{
    int changed = 0;
    const int n = Rows_In_Use(rows, bacnet_col::Data_Type);
    for (int i = 0; i < n; ++i) {
        QStringList& r = rows[size_t(i)];
        while (r.size() < bacnet_col::Count) r.append(QString());
        if (Is_BACnet_Binary_Type(r[bacnet_col::Data_Type], write) && Trim_Blanks(r[bacnet_col::Length]).isEmpty()) {
            r[bacnet_col::Length] = QStringLiteral("1");
            ++changed;
        }
    }
    return changed;
}

} // namespace tess
