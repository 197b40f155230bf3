/*
 * Turns the rows of two XML rule files into the binary tables of bank2: BACnet objects grouped by
 * type with their descriptions in a string area, and Modbus requests with the read section first.
 * A table is cleared, filled and then serialized. Filling appends to Entries and raises the
 * counters, so entries and counters must be cleared before a second fill. A fill that fails may
 * leave the entries stored up to then, so its table should not be serialized. Serializing copies
 * the fields into a zeroed image at fixed offsets.
 */
#include "devicefiles/Bank2Tables.h"
#include "devicefiles/ParGenReader.h"
#include "devicefiles/TableReader.h"
#include "projectfiles/RuleFiles.h"

#include <QHash>
#include <cstring>
#include "platform/XmlFile.h"

namespace tess {

// The position in this list is the type number used by the sorting, by Counters and by the counter
// offsets of Bank1. Moving a name without moving its offset would store counts under the wrong
// type.
const std::array<const char*, kBACnet_Type_Count> kBACnet_Type_Names = {
    "ANALOG INPUT", "ANALOG OUT", "BINARY INPUT", "BINARY OUT", "LARGE ANALOG VALUE", "DATETIME VALUE",
    "POSITIVE INTEGER VALUE", "CHARACTERSTRING VALUE", "INTEGER VALUE", "MULTI STATE INPUT",
    "MULTI STATE OUTPUT", "MULTI STATE VALUE", "ANALOG VALUE", "BINARY VALUE", "LIFE SAFETY POINT",
    "LIFE SAFETY ZONE", "ACCESS DOOR", "ACCUMULATOR", "OCTET STRING"};

namespace {

// One field of a bank2 entry: its offset in the entry, its width in bytes and its value.
template <class Entry>
struct Entry_Field {
    int offset;
    int width;
    uint32_t (*value)(const Entry&);
};

// Writes one entry at `at`, each field least significant byte first; the bytes between stay 0.
template <class Entry, size_t N>
void Put_Entry(char* entry, const Entry& e, const Entry_Field<Entry> (&layout)[N])
{
    for (const Entry_Field<Entry>& f : layout) {
        const uint32_t v = f.value(e);
        // Shifting makes the byte order independent of the host: 0x00080010 in four bytes becomes
        // 0x10, 0x00, 0x08, 0x00.
        for (int i = 0; i < f.width; ++i) entry[f.offset + i] = char(uint8_t(v >> (8 * i)));
    }
}

const Entry_Field<BACnet_Entry> kBACnet_Layout[] = {
    {0, 4, [](const BACnet_Entry& e) -> uint32_t { return e.Position; }},
    {4, 2, [](const BACnet_Entry& e) -> uint32_t { return e.Eng_Unit; }},
    {6, 1, [](const BACnet_Entry& e) -> uint32_t { return e.Length; }},
    {7, 1, [](const BACnet_Entry& e) -> uint32_t { return e.Flags; }},
    {8, 4, [](const BACnet_Entry& e) -> uint32_t { return e.Desc_Address; }},
    {12, 2, [](const BACnet_Entry& e) -> uint32_t { return e.Row; }},
    {14, 1, [](const BACnet_Entry& e) -> uint32_t { return e.Bit; }},
};

// Bytes 22, 23, 28 and 29 belong to no field and keep the zero of the image. The gaps put the
// four-byte MaxError at 24, a multiple of four like the other four-byte fields.
const Entry_Field<Modbus_Entry> kModbus_Layout[] = {
    {0, 2, [](const Modbus_Entry& e) -> uint32_t { return e.Position; }},
    {2, 2, [](const Modbus_Entry& e) -> uint32_t { return e.Bit; }},
    {4, 4, [](const Modbus_Entry& e) -> uint32_t { return e.PollTime; }},
    {8, 1, [](const Modbus_Entry& e) -> uint32_t { return e.Slave_ID; }},
    {9, 1, [](const Modbus_Entry& e) -> uint32_t { return e.Function; }},
    {10, 2, [](const Modbus_Entry& e) -> uint32_t { return e.Address; }},
    {12, 2, [](const Modbus_Entry& e) -> uint32_t { return e.NPoint; }},
    {14, 2, [](const Modbus_Entry& e) -> uint32_t { return e.Port; }},
    {16, 4, [](const Modbus_Entry& e) -> uint32_t { return e.IP; }},
    {20, 2, [](const Modbus_Entry& e) -> uint32_t { return e.Index_Topic; }},
    {24, 4, [](const Modbus_Entry& e) -> uint32_t { return e.MaxError; }},
    {30, 1, [](const Modbus_Entry& e) -> uint32_t { return e.Data_Bytes; }},
    {31, 1, [](const Modbus_Entry& e) -> uint32_t { return e.Flags; }},
};

// The type of a Data_Type text, without regard to case; -1 for none. 7-bit texts are put in
// capitals in place, other texts by the full rules (where a letter may become a 7-bit one).
int BACnet_Type_Of(const QString& text)
{
    // Serves the texts with characters beyond 7 bits; built once, on first use.
    static const QHash<QString, int> kType_Index = [] {
        QHash<QString, int> h;
        for (int t = 0; t < kBACnet_Type_Count; ++t) h.insert(QLatin1String(kBACnet_Type_Names[size_t(t)]), t);
        return h;
    }();
    char upper[32];
    const qsizetype n = text.size();
    bool ascii = true;
    for (qsizetype i = 0; ascii && i < n; ++i) {
        const char16_t u = text[i].unicode();
        // A zero character is sent the other way too, because strcmp would stop at it and take the
        // part before it for the whole text.
        ascii = u > 0 && u < 0x80;
        // Characters beyond the buffer are not stored, but the scan goes on, since one non-7-bit
        // character anywhere changes how the text is compared.
        if (ascii && i < qsizetype(sizeof upper) - 1) upper[i] = char(u >= 'a' && u <= 'z' ? u - 'a' + 'A' : u);
    }
    // For example, a dotless i (U+0131) becomes a plain "I" in capitals, so a text written with it
    // can still match a type name.
    if (!ascii) {
        const auto it = kType_Index.constFind(text.toUpper());
        return it != kType_Index.constEnd() ? *it : -1;
    }
    if (n >= qsizetype(sizeof upper)) return -1;  // longer than every type name
    upper[n] = '\0';
    for (int t = 0; t < kBACnet_Type_Count; ++t)
        if (std::strcmp(upper, kBACnet_Type_Names[size_t(t)]) == 0) return t;
    return -1;
}

// Expects capitals; the caller passes names from kBACnet_Type_Names.
bool Is_Binary_Type(const QString& upper)
{
    return upper == QLatin1String("BINARY INPUT") || upper == QLatin1String("BINARY OUT") ||
           upper == QLatin1String("BINARY VALUE");
}

} // namespace

// ---- BACnet -----------------------------------------------------------------------

int BACnet_Capacity(bool long_desc) { return long_desc ? 1023 : 2047; }
int BACnet_Desc_Limit(bool long_desc) { return long_desc ? 32 : 16; }

void Clear_BACnet_Table(BACnet_Table& table)
{
    // The counters are left alone here and have their own clearing function, so refilling a table
    // needs both calls.
    table.Entries.clear();
    table.Strings = QByteArray(kBACnet_String_Area_Size, '\0');
}

void Clear_BACnet_Counters(BACnet_Table& table) { table.Counters.fill(0); }

bool Fill_BACnet_Table(BACnet_Table& table, const pugi::xml_node& root, bool long_desc, quint32 base, QString* error)
{
    Rule_File file;
    if (!Read_Rule_Root(BACnet_Slave_File(), root, &file, error, Rule_Read::Structure)) return false;
    return Fill_BACnet_Table(table, file, long_desc, base, error);
}

bool Fill_BACnet_Table(BACnet_Table& table, const Rule_File& file, bool long_desc, quint32 base, QString* error)
{
    table.Long_Desc = long_desc;
    const int capacity = BACnet_Capacity(long_desc);
    const int limit = BACnet_Desc_Limit(long_desc);
    // The string area starts after the room for a full table, not after the last entry used, so
    // addresses can be given out before the number of entries is known. Serialize_BACnet_Table
    // must place the strings at the same distance.
    const quint32 strings = base + quint32(kBACnet_Entry_Size * capacity);
    const File_Spec& spec = BACnet_Slave_File();
    const std::vector<Rule_Row>* rows[2] = {&file.Rows(rule_sections::kBACnet_Read),
                                            &file.Rows(rule_sections::kBACnet_Write)};
    const int read_rows = int(rows[0]->size());
    // Next free byte of the string area. Byte 0 stays zero as the shared empty text. Each call
    // starts again at 1, so filling without clearing would overwrite the strings of earlier
    // entries.
    int k = 1;

    // One pass sorts the rows by object type; every row needs a type.
    struct Ref { int section; int index; };
    // Within one type the read rows come before the write rows, both in file order, because the
    // pass below visits the sections in that order.
    std::array<std::vector<Ref>, kBACnet_Type_Count> by_type;
    // Both sections have the same attributes.
    struct Cols {
        int type, unit, position, bit, length, swap, swap_word, mnemonic;
    };
    // The attribute positions are looked up on the first call and reused, which is sound because
    // the specification comes from BACnet_Slave_File() each time.
    static const Cols col = [&] {
        const Section_Spec& sec = spec.Sections[rule_sections::kBACnet_Read];
        return Cols{sec.Index_Of("Data_Type"), sec.Index_Of("Eng_Unit"), sec.Index_Of("Position"), sec.Index_Of("Bit"),
                    sec.Index_Of("Length"), sec.Index_Of("Swap"), sec.Index_Of("SwapWord"), sec.Index_Of("Mnemonic")};
    }();
    for (int s = 0; s < 2; ++s) {
        for (size_t i = 0; i < rows[s]->size(); ++i) {
            Row_Reader r((*rows[s])[i], spec, s, int(i));
            const int type = BACnet_Type_Of(r.Required(col.type));
            // The reader remembers a failed Required, so the test can follow the type lookup.
            if (!r.Ok()) {
                if (error) *error = r.Error();
                return false;
            }
            // A row whose type is not in the list is left out without an error. It still counts in
            // the row numbers given below.
            if (type >= 0) by_type[size_t(type)].push_back(Ref{s, int(i)});
        }
    }

    // Going type by type puts the entries of one type next to each other: with three ANALOG INPUT
    // rows and two ANALOG OUT rows, entries 0 to 2 and 3 to 4 are theirs, and Counters holds 3 and
    // 2.
    for (int t = 0; t < kBACnet_Type_Count; ++t) {
        const bool binary = Is_Binary_Type(QLatin1String(kBACnet_Type_Names[size_t(t)]));
        for (const Ref& ref : by_type[size_t(t)]) {
            const int s = ref.section;
            const int i = ref.index;
            Row_Reader r((*rows[s])[size_t(i)], spec, s, i);
            BACnet_Entry e;
            const qint64 unit = r.Required_Number(col.unit);
            const qint64 position = r.Required_Number(col.position);
            const QString bit_text = r.Required(col.bit);
            const QString length_text = r.Required(col.length);
            const QString mnemonic = r.Required(col.mnemonic);
            // A binary object without a Length holds one byte.
            const qint64 length = binary && length_text.trimmed().isEmpty() ? 1 : r.Required_Number(col.length);
            // One test covers the attributes read above and comes before anything is stored, so a
            // bad row adds neither entry nor text.
            if (!r.Ok()) {
                if (error) *error = r.Error();
                return false;
            }
            // Also counts entries from before this call. With long descriptions, the object after
            // the 1023rd fails.
            if (int(table.Entries.size()) >= capacity) {
                if (error)
                    *error = QStringLiteral("BACnet_Slave.xml: too many objects, the table holds at most %1")
                                 .arg(capacity);
                return false;
            }
            qint64 bit = 0;
            // A Bit that is no whole number counts as 0 and not as an error, unlike Eng_Unit and
            // Position.
            if (!Parse_Decimal_Integer(bit_text, &bit)) bit = 0;
            e.Position = quint32(position);
            e.Eng_Unit = quint16(unit);
            e.Length = quint8(length);
            e.Bit = quint8(bit);
            // The number starts at 1 and runs on through the write section: after 10 read rows,
            // the first write row is 11. It comes from the place in the file, so sorting by type
            // does not change it.
            e.Row = quint16(s == 0 ? i + 1 : read_rows + i + 1);
            if (s == 1) e.Flags |= 0x01;
            // Swap and SwapWord may be absent, and a small "y" does not set the flag.
            if (r.Text_Or(col.swap, {}) == QLatin1String("Y")) e.Flags |= 0x02;
            if (r.Text_Or(col.swap_word, {}) == QLatin1String("Y")) e.Flags |= 0x04;

            const QString desc = mnemonic.left(limit);
            if (desc.isEmpty()) {
                // Points at the zero byte at the start of the area, so empty descriptions take no
                // room.
                e.Desc_Address = strings;
            } else {
                // Room is needed for the text and its closing zero. One byte is stored per
                // character, so the length in characters is the length in bytes.
                if (k + desc.size() + 1 > kBACnet_String_Area_Size) {
                    if (error)
                        *error = QStringLiteral("BACnet_Slave.xml: the object descriptions do not fit in "
                                                "the string area of %1 bytes").arg(kBACnet_String_Area_Size);
                    return false;
                }
                // Taken before `k` moves on: the first text "Pump" gets offset 1, fills 1 to 4 and
                // has its zero at 5; the next text starts at 6.
                e.Desc_Address = strings + quint32(k);
                for (QChar c : desc) table.Strings[k++] = char(c.unicode() & 0xFF);
                table.Strings[k++] = '\0';
            }
            table.Entries.push_back(e);
            // Raised together with the new entry, so after clearing both, the counters add up to
            // the number of entries.
            ++table.Counters[size_t(t)];
        }
    }
    return true;
}

bool Fill_BACnet_Table_From_File(BACnet_Table& table, const QString& path, bool long_desc, quint32 base,
                                 QString* error)
{
    // Set before the file is read, so that a table without a file is still serialized with the
    // string area in the right place.
    table.Long_Desc = long_desc;
    Rule_File file;
    bool exists = false;
    if (!Read_Rule_File(BACnet_Slave_File(), path, &file, error, &exists, Rule_Read::Structure)) return false;
    // A missing file is a success that adds no entries; callers cannot tell it from a file without
    // objects.
    return !exists || Fill_BACnet_Table(table, file, long_desc, base, error);
}

QByteArray Serialize_BACnet_Table(const BACnet_Table& table)
{
    QByteArray image(kBACnet_Bank2_Size, '\0');
    // Keeps surplus entries from running into the string area.
    const size_t count = std::min<size_t>(table.Entries.size(), size_t(BACnet_Capacity(table.Long_Desc)));
    for (size_t i = 0; i < count; ++i) Put_Entry(image.data() + i * kBACnet_Entry_Size, table.Entries[i], kBACnet_Layout);
    const int strings_at = kBACnet_Entry_Size * BACnet_Capacity(table.Long_Desc);
    // `Strings` must have its full size, as Clear_BACnet_Table leaves it: the full length is taken
    // out of the image here, so a shorter text would shrink the image.
    image.replace(strings_at, kBACnet_String_Area_Size, table.Strings.left(kBACnet_String_Area_Size));
    return image;
}

// ---- Modbus TCP master ------------------------------------------------------------

quint8 Modbus_Function_Code(const QString& type, bool write, quint16 npoint)
{
    // The type is compared without regard to case. When writing, one point selects the
    // single-value codes 5 and 6, other counts 15 and 16. A type that fits neither direction, such
    // as INPUT STATUS when writing, gives 0.
    const QString u = type.toUpper();
    if (!write) {
        if (u == QLatin1String("COIL STATUS")) return 1;
        if (u == QLatin1String("INPUT STATUS")) return 2;
        if (u == QLatin1String("HOLDING REGISTER")) return 3;
        if (u == QLatin1String("INPUT REGISTER")) return 4;
        return 0;
    }
    if (u == QLatin1String("COIL STATUS")) return npoint == 1 ? 5 : 15;
    if (u == QLatin1String("HOLDING REGISTER")) return npoint == 1 ? 6 : 16;
    return 0;
}

void Clear_Modbus_Table(Modbus_Table& table) { table.Entries.clear(); }

namespace {

bool Parse_IP(const QString& text, quint32* ip)
{
    // Three parts before a dot, the rest as the fourth.
    QString rest = text;
    quint32 value = 0;
    for (int i = 0; i < 4; ++i) {
        QString part;
        if (i < 3) {
            const qsizetype dot = rest.indexOf(u'.');
            // Fewer than three dots. Further dots stay in the fourth part and reach the number
            // parser with it.
            if (dot < 0) return false;
            part = rest.left(dot);
            rest = rest.mid(dot + 1);
        } else {
            part = rest;
        }
        qint64 v = 0;
        if (!Parse_Decimal_Integer(part.trimmed(), &v)) return false;
        value = (value << 8) | quint32(quint8(v));
    }
    *ip = value;
    return true;
}

// Attribute indexes of a Modbus section, looked up once; -1 for one the section has not.
struct Modbus_Cols {
    int enable, ip, port, slave, type, address, npoint, poll, on_change, on_cmd, max_error, position, bit, swap,
        swap_word, index_topic;
    explicit Modbus_Cols(const Section_Spec& s)
        : enable(s.Index_Of("Enable")), ip(s.Index_Of("IP_Address")), port(s.Index_Of("Port")),
          slave(s.Index_Of("Slave_ID")), type(s.Index_Of("Type")), address(s.Index_Of("Address")),
          npoint(s.Index_Of("NPoint")), poll(s.Index_Of("PollTime")), on_change(s.Index_Of("OnChange")),
          on_cmd(s.Index_Of("OnCMD")), max_error(s.Index_Of("MaxError")), position(s.Index_Of("Position")),
          bit(s.Index_Of("Bit")), swap(s.Index_Of("Swap")), swap_word(s.Index_Of("SwapWord")),
          index_topic(s.Index_Of("Index_Topic")) {}
};

const Modbus_Cols& Modbus_Columns(int section)
{
    // Each section gets its own set, because the same attribute may have another index in the
    // other section.
    static const Modbus_Cols kCols[2] = {Modbus_Cols(Modbus_Master_File().Sections[rule_sections::kModbus_Read]),
                                         Modbus_Cols(Modbus_Master_File().Sections[rule_sections::kModbus_Write])};
    return kCols[section == rule_sections::kModbus_Write ? 1 : 0];
}

bool Fill_Modbus_Row(const Rule_Row& row, int section, int index, Modbus_Entry& e, QString* error)
{
    const Modbus_Cols& k = Modbus_Columns(section);
    const bool write = section == rule_sections::kModbus_Write;
    // The reader collects a failed attribute and goes on, so the attributes can be read in one run
    // and tested once further down.
    Row_Reader r(row, Modbus_Master_File(), section, index);
    const QString ip_text = r.Required(k.ip);
    const qint64 slave = r.Required_Number(k.slave);
    const QString type = r.Required(k.type);
    const qint64 address = r.Required_Number(k.address);
    const qint64 npoint = r.Required_Number(k.npoint);
    // The two sections demand different attributes: a write row must have Position and may omit
    // PollTime and MaxError, a read row the other way round. Omitted numbers become 0.
    if (write) {
        e.PollTime = quint32(r.Number_Or(k.poll, 0));
        e.Position = quint16(r.Required_Number(k.position));
        if (r.Required(k.on_change).toUpper() == QLatin1String("Y")) e.Flags |= 0x01;
        if (r.Required(k.on_cmd).toUpper() == QLatin1String("Y")) e.Flags |= 0x10;
        e.MaxError = quint32(r.Number_Or(k.max_error, 0));
        if (r.Required(k.swap).toUpper() == QLatin1String("Y")) e.Flags |= 0x04;
        // Write rows carry no topic index, while a read row takes it from the file.
        e.Index_Topic = 0;
    } else {
        e.PollTime = quint32(r.Required_Number(k.poll));
        e.MaxError = quint32(r.Required_Number(k.max_error));
        e.Position = quint16(r.Number_Or(k.position, 0));
        // A read row's Swap counts only as exactly "Y".
        if (r.Required(k.swap) == QLatin1String("Y")) e.Flags |= 0x04;
        e.Index_Topic = quint16(r.Number_Or(k.index_topic, 0));
    }
    if (r.Required(k.swap_word).toUpper() == QLatin1String("Y")) e.Flags |= 0x08;
    // Comes before the address is parsed, so a missing IP_Address is reported as missing and not
    // as a malformed address.
    if (!r.Ok()) {
        if (error) *error = r.Error();
        return false;
    }
    if (!Parse_IP(ip_text, &e.IP)) {
        if (error)
            *error = QStringLiteral("%1: attribute \"IP_Address\" is not an IPv4 address: \"%2\"").arg(r.Where(), ip_text);
        return false;
    }
    // 502 is the standard port of Modbus TCP and applies when the row gives none.
    e.Port = quint16(r.Number_Or(k.port, 502));
    e.Slave_ID = quint8(slave);
    e.NPoint = quint16(npoint);
    // Uses the count as stored in 16 bits, so the function code and the byte count below match the
    // entry's NPoint.
    e.Function = Modbus_Function_Code(type, write, e.NPoint);
    const bool bits = e.Function == 1 || e.Function == 2 || e.Function == 5 || e.Function == 15;
    // Bits are packed eight to a byte and rounded up, registers take two bytes: 10 coils need (10
    // + 7) / 8 = 2 bytes, 10 registers need 20. Function 0 is counted like registers.
    e.Data_Bytes = quint8(bits ? (e.NPoint + 7) / 8 : 2 * e.NPoint);
    e.Address = quint16(address);
    e.Bit = quint16(r.Number_Or(k.bit, 0));
    return true;
}

// The descriptions are not part of the table.
const Wanted_List& Modbus_Wanted()
{
    static const Wanted_List kWanted = [] {
        Wanted_List w;
        // The mask holds all attributes but Mnemonic. The list keeps pointers to the sections, so
        // the specification must live as long as this static list.
        for (const Section_Spec& s : Modbus_Master_File().Sections) w.push_back({&s, ~Attr_Mask(s, {"Mnemonic"})});
        return w;
    }();
    return kWanted;
}

} // namespace

bool Fill_Modbus_Table(Modbus_Table& table, const pugi::xml_node& root, QString* error)
{
    Rule_File file;
    if (!Read_Rule_Root(Modbus_Master_File(), root, &file, error, Rule_Read::Structure, &Modbus_Wanted())) return false;
    return Fill_Modbus_Table(table, file, error);
}

bool Fill_Modbus_Table(Modbus_Table& table, const Rule_File& file, QString* error)
{
    // Read requests come first in the table, then the write requests, both in file order.
    for (int s : {rule_sections::kModbus_Read, rule_sections::kModbus_Write}) {
        const std::vector<Rule_Row>& rows = file.Rows(s);
        const int enable = Modbus_Columns(s).enable;
        for (size_t i = 0; i < rows.size(); ++i) {
            const Rule_Row& row = rows[i];
            // A row without Enable counts as enabled, and blanks or a small "y" are accepted. Rows
            // skipped here take no room in the table, and their other attributes are not checked.
            if (row.Has(enable) && row.Cells[enable].trimmed().toUpper() != QLatin1String("Y")) continue;
            // Tested after the Enable check, so disabled rows beyond the limit do no harm.
            if (int(table.Entries.size()) >= kModbus_Capacity) {
                if (error)
                    *error = QStringLiteral("ModbusTCPM_SetAccess.xml: too many enabled requests, the table holds "
                                            "at most %1").arg(kModbus_Capacity);
                return false;
            }
            Modbus_Entry e;
            // The index counts disabled rows too, so an error message points to the row's place in
            // the file. The entry is added after it has been filled without error.
            if (!Fill_Modbus_Row(row, s, int(i), e, error)) return false;
            table.Entries.push_back(e);
        }
    }
    return true;
}

bool Fill_Modbus_Table_From_File(Modbus_Table& table, const QString& path, QString* error)
{
    Rule_File file;
    bool exists = false;
    if (!Read_Rule_File(Modbus_Master_File(), path, &file, error, &exists, Rule_Read::Structure, &Modbus_Wanted()))
        return false;
    // As with the BACnet table, a missing file is a success and adds nothing.
    return !exists || Fill_Modbus_Table(table, file, error);
}

QByteArray Serialize_Modbus_Table(const Modbus_Table& table)
{
    QByteArray image(kModbus_Bank2_Size, '\0');
    // Entries beyond the capacity are left out, so the copy stays within the room set aside for
    // them.
    const size_t count = std::min<size_t>(table.Entries.size(), kModbus_Capacity);
    for (size_t i = 0; i < count; ++i) Put_Entry(image.data() + i * kModbus_Entry_Size, table.Entries[i], kModbus_Layout);
    return image;
}

} // namespace tess
