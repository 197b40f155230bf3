/*
 * Describes the columns of the publish and subscribe tables, checks their rows, and moves the rows
 * between the XML rule file and plain lists of cell texts. The column vectors are indexed by the
 * pub_col and sub_col enumerators, and their shown flags decide which rules run. The check takes a
 * row through the shared rules first and then through those of its own table, stopping at the
 * first failure. Checking and saving both cut a table at its first blank Topic, so they agree on
 * which rows count.
 */
#include "protocols/mqtt/rules/TopicRows.h"
#include "common/LangTexts.h"
#include "common/Ipv4.h"
#include "common/TextHelpers.h"
#include "projectfiles/RuleFiles.h"

namespace tess {

namespace {

QStringList Data_Type_Items()
{
    return {QStringLiteral("Int"), QStringLiteral("SInt"), QStringLiteral("Float"), QStringLiteral("String"),
            QStringLiteral("Base64")};
}
QStringList QoS_Items() { return {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}; }
QStringList Channel_Items()
{
    QStringList l;
    for (int i = 0; i < 64; ++i) l << QString::number(i);
    return l;
}

// Columns count from 1 while the list counts from 0. A column outside the row, such as 6 in a row
// of five cells, reads as an empty text, so short rows need no length test by the callers.
QString Cell(const QStringList& row, int column) { return column >= 1 && column <= row.size() ? row[column - 1] : QString(); }
// Trimming and upper-casing let the rules compare with one spelling: " Int " and "INT" both become
// "INT".
QString Key(const QStringList& row, int column) { return Trim_Blanks(Cell(row, column)).toUpper(); }

// The rules that both tables share, with the slots of one table.
struct Table_Rules {
    // Text slots of the messages, one per rule, so that the same test can report in the words of
    // either table.
    int data_type, dim_int, dim_float, dim_other, position, ip;
    int c_ip;   // column of the IP address
    int area;   // size of the byte area that Position addresses
};

} // namespace

std::vector<Topic_Column> Publish_Columns([[maybe_unused]] int model)
{
    using K = Cell_Kind;
    const QStringList tmpl{QStringLiteral("$VALUE$")};
    // An entry's place must equal its pub_col value, because the checks look up cols[pub_col::X]
    // and the dialog numbers its grid columns the same way. Adding or moving a column means
    // changing the enum too, and it shifts the cell order of the rows. The last value of an entry
    // is the shown flag; false also switches off the rules that test it.
    std::vector<Topic_Column> c = {
        {1514, 40, K::Fixed, {}, 0, true},
        {1515, 300, K::Combo_Edit, {}, 1519, true},
        {1516, 60, K::Check, {}, 1520, true},
        {1517, 80, K::List, QoS_Items(), 1521, true},
        {1537, 80, K::List, Data_Type_Items(), 1540, true},
        {1538, 80, K::Text, {}, 1541, true},
        {1539, 80, K::Text, {}, 1542, true},
        {1562, 100, K::Text, {}, 1564, false},
        {1600, 40, K::Check, {}, 1602, false},
        {1563, 120, K::Text, {}, 1565, false},
        {1535, 130, K::Combo_Edit, tmpl, 1536, true},
        {1581, 75, K::Check, {}, 1582, true},
        {1583, 55, K::Check, {}, 1586, true},
        {1584, 64, K::Check, {}, 1587, true},
        {1585, 70, K::Text, {}, 1588, true},
        {1590, 90, K::List, Channel_Items(), 1591, false},
        {1593, 40, K::Check, {}, 1595, false},
        {1594, 80, K::Check, {}, 1596, false},
        {1518, 170, K::Text, {}, 1522, true},
    };
    return c;
}

std::vector<Topic_Column> Subscribe_Columns([[maybe_unused]] int model)
{
    using K = Cell_Kind;
    const QStringList tmpl{QStringLiteral("$VALUE$")};
    // Same order as sub_col. The first seven columns match the publish table, but from Port on the
    // numbers differ: Template is 12 here and 10 there.
    std::vector<Topic_Column> c = {
        {1524, 40, K::Fixed, {}, 0, true},
        {1525, 300, K::Combo_Edit, {}, 1529, true},
        {1526, 60, K::Check, {}, 1530, false},
        {1527, 80, K::List, QoS_Items(), 1531, true},
        {1543, 80, K::List, Data_Type_Items(), 1547, true},
        {1544, 80, K::Text, {}, 1548, true},
        {1545, 80, K::Text, {}, 1549, true},
        {1566, 100, K::Text, {}, 1570, false},
        {1567, 50, K::Text, {}, 1571, false},
        {1568, 64, K::List, {QStringLiteral("TCP"), QStringLiteral("UDP")}, 1572, false},
        {1569, 130, K::Text, {}, 1573, false},
        {1601, 40, K::Check, {}, 1603, false},
        {1546, 130, K::Combo_Edit, tmpl, 1550, true},
        {1593, 40, K::Check, {}, 1597, false},
        {1594, 80, K::Check, {}, 1598, false},
        {1528, 220, K::Text, {}, 1532, true},
    };
    return c;
}

bool Has_Subscribe_Table(int model) { return model != 14; }
bool Subscribe_Template_Editor(int model) { return model != 1 && model != 11; }

int Rows_In_Use(const std::vector<QStringList>& rows)
{
    // Counting stops at the first gap: with the topics "a", "b", "" and "c" the result is 2, and
    // the fourth row is neither checked nor saved.
    int n = 0;
    while (n < int(rows.size()) && !Trim_Blanks(Cell(rows[size_t(n)], 1)).isEmpty()) ++n;
    return n;
}

namespace {

// Data Type, Dimension, Position and IP Address, the rules both tables share.
Mqtt_Check Check_Common(const QStringList& row, int r, const std::vector<Topic_Column>& cols, const Table_Rules& t)
{
    Mqtt_Check res;
    auto fail = [&](int slot, const QString& tail = QString()) {
        res.ok = false;
        res.slot = slot;
        // The message is put together as prefix, row number, rule text and an optional tail; the
        // tail carries a limit known only at run time.
        res.message = Txt(1551) + QString::number(r) + Txt(slot) + tail;
        return res;
    };
    // These numbers are the same in pub_col and sub_col, which is what lets one routine serve both
    // tables. They must stay equal in the two enums.
    const int dt = 4, dim = 5, pos = 6;
    const QString type = Key(row, dt);
    if (cols[dt].shown && type.isEmpty()) return fail(t.data_type);
    if (cols[dim].shown) {
        // Cell_Number gives -1 for a blank or non-decimal cell, and -1 fails all three branches,
        // so no separate test for bad text is needed. INT takes 1, 2, 4 or 8, FLOAT takes 4 or 8,
        // and other types take 1 or more.
        const qint64 d = Cell_Number(Cell(row, dim));
        if (type == QLatin1String("INT")) {
            if (d != 1 && d != 2 && d != 4 && d != 8) return fail(t.dim_int);
        } else if (type == QLatin1String("FLOAT")) {
            if (d != 4 && d != 8) return fail(t.dim_float);
        } else if (d < 1) {
            return fail(t.dim_other);
        }
    }
    if (cols[pos].shown) {
        const qint64 p = Cell_Number(Cell(row, pos));
        // Positions count from 0, so an area of 1440 bytes allows 0 to 1439, and 1439 is the
        // number added to the message.
        if (p < 0 || p > t.area - 1) return fail(t.position, QString::number(t.area - 1));
    }
    if (cols[size_t(t.c_ip)].shown) {
        QString o1, o2, o3, o4;
        // Only the success of the split matters here; the four parts are dropped.
        if (!Split_IP_Address(Trim_Blanks(Cell(row, t.c_ip)), o1, o2, o3, o4)) return fail(t.ip);
    }
    return res;
}

} // namespace

Mqtt_Check Check_Topic_Tables(const std::vector<QStringList>& publish, const std::vector<QStringList>& subscribe,
                              int model, int byte_in, int byte_out)
{
    Mqtt_Check res;
    auto fail = [&](int r, int slot) {
        res.ok = false;
        res.slot = slot;
        res.message = Txt(1551) + QString::number(r) + Txt(slot);
        return res;
    };

    const std::vector<Topic_Column> pc = Publish_Columns(model);
    const Table_Rules pub_rules{1552, 1553, 1554, 1555, 1556, 1574, pub_col::IPAddress, byte_in};
    const int pub_rows = Rows_In_Use(publish);
    for (int i = 0; i < pub_rows; ++i) {
        const QStringList& row = publish[size_t(i)];
        // Messages count rows from 1, as the grid does, while the vector counts from 0.
        const int r = i + 1;
        Mqtt_Check c = Check_Common(row, r, pc, pub_rules);
        if (!c.ok) return c;
        // The test is for an odd number of "$": "$VALUE$" has two and passes, "$VALUE" has one and
        // fails.
        if (pc[pub_col::InputTemplate].shown && Error_In_Topic_Template(Trim_Blanks(Cell(row, pub_col::InputTemplate))))
            return fail(r, 1577);
        if (pc[pub_col::Template].shown && Error_In_Topic_Template(Trim_Blanks(Cell(row, pub_col::Template))))
            return fail(r, 1578);
        // Time matters only while OnTimer is "Y" in either case. A blank Time then reads as -1 and
        // fails, whereas with the timer off any text is accepted.
        if (pc[pub_col::OnTimer].shown && pc[pub_col::Time].shown && Key(row, pub_col::OnTimer) == QLatin1String("Y")) {
            const qint64 t = Cell_Number(Cell(row, pub_col::Time));
            if (t < 1 || t > 1000000000) return fail(r, 1589);
        }
        if (model == 11 && Key(row, pub_col::Channel).isEmpty()) return fail(r, 1592);
    }
    // For model 14 the result is already final here, so leftover subscribe rows cannot block the
    // dialog.
    if (!Has_Subscribe_Table(model)) return res;

    const std::vector<Topic_Column> sc = Subscribe_Columns(model);
    const Table_Rules sub_rules{1557, 1558, 1559, 1560, 1561, 1575, sub_col::IPAddress, byte_out};
    const int sub_rows = Rows_In_Use(subscribe);
    for (int i = 0; i < sub_rows; ++i) {
        const QStringList& row = subscribe[size_t(i)];
        const int r = i + 1;
        Mqtt_Check c = Check_Common(row, r, sc, sub_rules);
        if (!c.ok) return c;
        if (sc[sub_col::Port].shown) {
            const qint64 p = Cell_Number(Cell(row, sub_col::Port));
            if (p < 0 || p > 65535) return fail(r, 1576);
        }
        if (sc[sub_col::InputTemplate].shown && Error_In_Topic_Template(Trim_Blanks(Cell(row, sub_col::InputTemplate))))
            return fail(r, 1579);
        if (sc[sub_col::Template].shown && Error_In_Topic_Template(Trim_Blanks(Cell(row, sub_col::Template))))
            return fail(r, 1580);
    }
    return res;
}

bool Load_Topic_Tables(const QString& path, Topic_Tables* tables, QString* error)
{
    *tables = Topic_Tables();
    Rule_File file;
    if (!Read_Rule_File(MQTT_Set_Topic_File(), path, &file, error)) return false;
    // A file with more rows than the table would lose them at the next OK: refused.
    for (int s : {rule_sections::kTopics_Publish, rule_sections::kTopics_Subscribe}) {
        const size_t n = file.Rows(s).size();
        // Exactly 1024 rows still fit. The test comes before any row is copied, so a refused file
        // leaves the tables empty, as they were reset at the top.
        if (n > size_t(kTopic_Rows)) {
            if (error)
                *error = Too_Many_Rows(QLatin1String(MQTT_Set_Topic_File().File_Name),
                                       QLatin1String(MQTT_Set_Topic_File().Sections[size_t(s)].Name), int(n), kTopic_Rows);
            return false;
        }
    }
    auto take = [](const std::vector<Rule_Row>& rows, std::vector<QStringList>& out) {
        out.reserve(rows.size());
        for (const Rule_Row& r : rows) out.push_back(r.Cells);
    };
    take(file.Rows(rule_sections::kTopics_Publish), tables->publish);
    take(file.Rows(rule_sections::kTopics_Subscribe), tables->subscribe);
    // Only an exact "Y" turns the option on; any other value leaves it off.
    tables->allow_cr_lf = file.Options.value(rule_sections::kOption_Allow_CR_LF) == QLatin1String("Y");
    return true;
}

bool Save_Topic_Tables(const QString& path, const Topic_Tables& tables, int model, QString* error)
{
    Rule_File file(MQTT_Set_Topic_File());
    auto put = [](const std::vector<QStringList>& rows, std::vector<Rule_Row>& out) {
        // Rows from the first blank Topic on are left out, so the grid's unused rows do not reach
        // the file.
        const int n = Rows_In_Use(rows);
        out.reserve(size_t(n));
        for (int i = 0; i < n; ++i) out.push_back(Rule_Row{rows[size_t(i)], 0, {}});
    };
    put(tables.publish, file.Rows(rule_sections::kTopics_Publish));
    // When skipped, the subscribe section of the new file object simply stays as constructed,
    // whatever tables.subscribe holds.
    if (Has_Subscribe_Table(model)) put(tables.subscribe, file.Rows(rule_sections::kTopics_Subscribe));
    file.Options[rule_sections::kOption_Allow_CR_LF] = tables.allow_cr_lf ? QStringLiteral("Y") : QStringLiteral("N");
    return Write_Rule_File(file, path, model, error);
}

} // namespace tess
