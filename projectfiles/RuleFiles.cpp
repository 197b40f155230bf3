/*
 * Reads and writes the XML rule tables of a project from static descriptions, so one reader and
 * one writer serve all the files described here. A File_Spec lists sections, and a section lists
 * the attributes of its rows and may point to a nested section. Reading goes from path to document
 * to root to rows and hands over the result only when it is complete; after a failure the caller
 * holds an empty Rule_File. The writer walks the same specs in the same order. An attribute's
 * position is its cell index and also its bit in 64-bit masks, so a section must not exceed 64
 * attributes.
 */
#include "projectfiles/RuleFiles.h"
#include "platform/XmlFile.h"

#include <QFileInfo>
#include <cstring>
#include <optional>

namespace tess {

namespace {

// Both ends are included: Numbers(0, 7) gives eight items.
QStringList Numbers(int first, int last)
{
    QStringList items;
    items.reserve(last - first + 1);
    for (int i = first; i <= last; ++i) items.push_back(QString::number(i));
    return items;
}

// Built on first use, so the static tables below can call these while they are being constructed
// themselves.
const QStringList& Yes_No() { static const QStringList k{QStringLiteral("Y"), QStringLiteral("N")}; return k; }
const QStringList& True_False() { static const QStringList k{QStringLiteral("TRUE"), QStringLiteral("FALSE")}; return k; }

// The name is kept as a pointer, not copied, so callers must pass string literals or other text
// that lives as long as the spec.
Attr_Spec Text(const char* name)
{
    Attr_Spec a;
    a.Name = name;
    return a;
}
// Read_Row does not compare cells with the items; text outside the list comes through unchanged.
Attr_Spec List(const char* name, QStringList items)
{
    Attr_Spec a = Text(name);
    a.Items = std::move(items);
    return a;
}
// An empty `def` means that a row without the attribute gets an empty cell.
Attr_Spec Optional(const char* name, const char* def, QStringList items = {})
{
    Attr_Spec a = Text(name);
    a.Mandatory = false;
    a.Default = QLatin1String(def);
    a.Items = std::move(items);
    return a;
}
// Written only for some models; the editors keep the default instead of the file's value.
Attr_Spec Model_Only(Attr_Spec a, std::vector<int> models)
{
    a.Models = std::move(models);
    // With Loaded off, Read_Row notes that the attribute is there but fills the cell with the
    // default. Swap="Y" in MQTT_Set_Topic.xml is therefore read as "N", and models 4, 17 and 24
    // write "N" again unless the cell was changed in between.
    a.Loaded = false;
    return a;
}

bool Name_Is(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

// Steps over comments, the XML declaration and text, which pugixml also lists as children.
pugi::xml_node First_Element(const pugi::xml_node& parent)
{
    for (pugi::xml_node n = parent.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element) return n;
    return {};
}

// The first match counts; a second section of the same name is ignored.
pugi::xml_node Element_By_Name(const pugi::xml_node& parent, const char* name)
{
    for (pugi::xml_node n = parent.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element && Name_Is(n.name(), name)) return n;
    return {};
}

// Without Named_Rows_Only, child elements of whatever name are rows. Writing gives them Row_Name,
// so a differently named row does not keep its name through a read and a write.
bool Is_Row(const Section_Spec& s, const pugi::xml_node& n)
{
    return n.type() == pugi::node_element && (!s.Named_Rows_Only || Name_Is(n.name(), s.Row_Name));
}

// Counts with the same test as the reading loops, so that their reserve() fits exactly.
size_t Row_Count(const Section_Spec& s, const pugi::xml_node& parent)
{
    size_t n = 0;
    for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
        if (Is_Row(s, c)) ++n;
    return n;
}

// Carries only the position of a row, so that the message text is put together just when an error
// is reported. `child` is -1 for a row of an outer section.
struct Row_Where {
    const File_Spec& file;
    int section;
    int index;
    int child;
    QString Text() const { return Rule_Row_Location(file, section, index, child); }
};

quint64 Mask_Of(const Wanted_List* wanted, const Section_Spec* s)
{
    // Sections are matched by address, not by name, so a wanted list must point into the very
    // File_Spec that is being read. A section that is not listed, or a null `s`, gets all bits and
    // thus all columns; a listed mask of 0 gives none.
    if (wanted)
        for (const Wanted_Cells& w : *wanted)
            if (w.section == s) return w.mask;
    return ~quint64(0);
}

// The text of the UTF-8 value of `n` bytes; 7-bit values are widened directly.
QString Text_Of(const char* value, size_t n)
{
    // The bytes are ORed together, so one test at the end tells whether any of them had its top
    // bit set. An é in UTF-8 is C3 A9, which takes the result past 0x80 and sends the text to the
    // decoder.
    unsigned char high = 0;
    for (size_t i = 0; i < n; ++i) high |= static_cast<unsigned char>(value[i]);
    if (high >= 0x80) return QString::fromUtf8(value, qsizetype(n));
    QString text(qsizetype(n), Qt::Uninitialized);
    QChar* d = text.data();
    for (size_t i = 0; i < n; ++i) d[i] = QChar(char16_t(value[i]));
    return text;
}

// True when `cell` holds the 7-bit value of `n` bytes; the last character is compared first.
bool Same_Ascii(const QString& cell, const char* value, size_t n)
{
    // Empty text never matches, so the slots of Recent_Cells that are still unused cannot be taken
    // for a hit.
    if (size_t(cell.size()) != n || n == 0) return false;
    const QChar* c = cell.constData();
    if (c[n - 1].unicode() != char16_t(static_cast<unsigned char>(value[n - 1]))) return false;
    // A value with a byte of 0x80 or more is refused here, so such texts are decoded afresh each
    // time.
    for (size_t i = 0; i < n; ++i)
        if (static_cast<unsigned char>(value[i]) >= 0x80 || c[i].unicode() != char16_t(value[i])) return false;
    return true;
}

// The last few distinct texts of each column of a section, so repeated cells share one text.
class Recent_Cells {
public:
    // The slots of all columns lie in one vector: column 2 owns slots 8 to 11.
    static constexpr int kDepth = 4;
    explicit Recent_Cells(int columns) : texts_(size_t(columns) * kDepth), next_(size_t(columns), 0) {}
    QString Text(int column, const char* value)
    {
        const size_t n = std::strlen(value);
        QString* t = &texts_[size_t(column) * kDepth];
        // A hit returns a QString that shares its buffer with the slot, so a repeated cell needs
        // no new allocation.
        for (int k = 0; k < kDepth; ++k)
            if (Same_Ascii(t[k], value, n)) return t[k];
        // `at` refers to the column's replacement position, which goes 0, 1, 2, 3, 0, so a fifth
        // distinct text replaces the oldest. `made` must be bound before `at` moves on, or it
        // would name the next slot.
        unsigned char& at = next_[size_t(column)];
        t[at] = Text_Of(value, n);
        const QString& made = t[at];
        at = static_cast<unsigned char>((at + 1) % kDepth);
        return made;
    }

private:
    std::vector<QString> texts_;
    std::vector<unsigned char> next_;
};

// Fills `out` from one row element; false with the reason when a mandatory attribute is missing.
// `recent` (of section `s`) and `nested_recent` (of its nested section) share repeated cell texts.
bool Read_Row(const Section_Spec& s, const pugi::xml_node& row, Rule_Row& out, Rule_Read mode, const Row_Where& where,
              QString* error, quint64 mask, quint64 nested_mask, Recent_Cells& recent, Recent_Cells* nested_recent)
{
    const int n = s.Size();
    out.Cells = QStringList(n);
    // The non-const data() detaches the list once; the cells are then filled through the plain
    // pointer. The list must not be resized while `cells` is in use.
    QString* cells = out.Cells.data();
    const Attr_Spec* attrs = s.Attrs.data();
    out.Present = 0;
    quint64 filled = 0;
    // Attributes usually come in the table's order: the search starts at the one after the last found.
    int next = 0;
    for (pugi::xml_attribute attr = row.first_attribute(); attr; attr = attr.next_attribute()) {
        const char* name = attr.name();
        // When the file keeps the table's order, each attribute is found with a single comparison.
        // Otherwise Index_Of searches on from `next` and wraps round. Names not in the table are
        // skipped and leave `next` where it was.
        const int i = next < n && Name_Is(attrs[next].Name, name) ? next : s.Index_Of(name, next);
        if (i < 0) continue;
        next = i + 1;
        const quint64 bit = quint64(1) << i;
        if (out.Present & bit) continue;  // the first of repeated names counts
        out.Present |= bit;
        // An unwanted or not loaded attribute is marked in Present but not in `filled`, so
        // presence can still be checked although its value was never copied.
        if ((mask & bit) && attrs[i].Loaded) {
            const char* value = attr.value();
            // An empty value also counts as filled: OnChange="" stays empty, while a row without
            // OnChange gets "N" below.
            if (*value) cells[i] = recent.Text(i, value);
            filled |= bit;
        }
    }
    // Defaults go only into wanted columns and do not set Present, so a defaulted cell can still
    // be told from one given in the file.
    for (int i = 0; i < n; ++i)
        if (!(filled >> i & 1u) && (mask >> i & 1u) && !attrs[i].Default.isEmpty()) cells[i] = attrs[i].Default;
    // Only the strict mode insists on mandatory attributes, and it asks for presence, not content:
    // Topic="" passes. In the other mode the cell just stays empty.
    if (mode == Rule_Read::Strict) {
        for (int i = 0; i < n; ++i) {
            const Attr_Spec& a = s.Attrs[size_t(i)];
            if (a.Mandatory && !out.Has(i)) {
                if (error) *error = where.Text() + QStringLiteral(": attribute \"%1\" is missing").arg(QLatin1String(a.Name));
                return false;
            }
        }
    }
    if (s.Nested) {
        // The nested list element is required in both modes, but it may have no rows.
        const pugi::xml_node list = Element_By_Name(row, s.Nested->Name);
        if (!list) {
            if (error) *error = where.Text() + QStringLiteral(": element %1 is missing").arg(QLatin1String(s.Nested->Name));
            return false;
        }
        out.Children.reserve(Row_Count(*s.Nested, list));
        std::optional<Recent_Cells> own;
        // Without a cache from the caller, one is made that lasts for this row only. `own` is
        // declared outside the loop so that all children of the row share it.
        if (!nested_recent) nested_recent = &own.emplace(s.Nested->Size());
        int k = 0;
        for (pugi::xml_node c = list.first_child(); c; c = c.next_sibling()) {
            if (!Is_Row(*s.Nested, c)) continue;
            out.Children.emplace_back();
            if (!Read_Row(*s.Nested, c, out.Children.back(), mode, Row_Where{where.file, where.section, where.index, k},
                          error, nested_mask, ~quint64(0), *nested_recent, nullptr))
                return false;
            // Only real rows are counted, so that the number in an error message is not shifted by
            // comments or foreign elements.
            ++k;
        }
    }
    return true;
}

void Write_Row(const Section_Spec& s, const Rule_Row& row, int model, pugi::xml_node parent)
{
    pugi::xml_node e = parent.append_child(s.Row_Name);
    for (int i = 0; i < s.Size(); ++i) {
        const Attr_Spec& a = s.Attrs[size_t(i)];
        // An attribute limited to other models is left out altogether, not written empty: Channel
        // appears only for model 11.
        if (!a.Written_For(model)) continue;
        // The UTF-8 bytes need a named variable, because set_value reads them through a bare
        // pointer.
        const QByteArray v = row.Cell(i).toUtf8();
        e.append_attribute(a.Name).set_value(v.constData(), size_t(v.size()));
    }
    if (s.Nested) {
        // Written even when there are no children, since Read_Row fails on a row that lacks this
        // element.
        pugi::xml_node list = e.append_child(s.Nested->Name);
        for (const Rule_Row& c : row.Children) Write_Row(*s.Nested, c, model, list);
    }
}

} // namespace

bool Attr_Spec::Written_For(int model) const
{
    // An empty list means no restriction.
    if (Models.empty()) return true;
    for (int m : Models)
        if (m == model) return true;
    return false;
}

int Section_Spec::Index_Of(const char* name, int hint) const
{
    const int n = Size();
    // A hint past the end is normal, as callers pass the last hit plus one; the search then starts
    // at 0. With five attributes and hint 3 the order is 3, 4, 0, 1, 2.
    if (hint < 0 || hint >= n) hint = 0;
    for (int i = hint; i < n; ++i)
        if (Name_Is(Attrs[size_t(i)].Name, name)) return i;
    for (int i = 0; i < hint; ++i)
        if (Name_Is(Attrs[size_t(i)].Name, name)) return i;
    return -1;
}

int Section_Spec::Index_Of(const QString& name) const { return Index_Of(name.toUtf8().constData()); }

QStringList Section_Spec::Default_Cells() const
{
    QStringList cells;
    cells.reserve(Size());
    // One cell per attribute in table order; attributes without a default give empty cells, so the
    // positions still agree with Index_Of.
    for (const Attr_Spec& a : Attrs) cells.push_back(a.Default);
    return cells;
}

bool Row_Cell(const Section_Spec& section, const Rule_Row& row, const char* name, QString* text)
{
    // Makes a new Row_Cells for a single lookup. Code that reads several cells of a row does
    // better to keep one, since its hint carries over.
    return Row_Cells(section, row).Get(name, text);
}

quint64 Attr_Mask(const Section_Spec& section, std::initializer_list<const char*> names)
{
    quint64 mask = 0;
    for (const char* n : names) {
        const int i = section.Index_Of(n);
        // Unknown names are left out without notice. "Topic" and "QoS" of MQTT_Publish are
        // attributes 0 and 2, which gives the mask 5.
        if (i >= 0) mask |= quint64(1) << i;
    }
    return mask;
}

bool Row_Cells::Get(const char* name, QString* text) const
{
    const int i = section_->Index_Of(name, hint_);
    // Asking for names in table order makes each search hit at once. The hint changes although the
    // method is const, so one object must not be shared between threads.
    if (i >= 0) hint_ = i + 1;
    return Get(i, text);
}

bool Row_Cells::Get(int i, QString* text) const
{
    // When the attribute is absent, `*text` keeps its old value.
    if (!row_->Has(i)) return false;
    if (text) *text = row_->Cells[i];
    return true;
}

QString Row_Cells::Get_Or(const char* name, const QString& fallback) const
{
    QString text;
    // The fallback replaces an absent attribute, not an empty one, and it takes precedence over a
    // table default that Read_Row put into the cell.
    return Get(name, &text) ? text : fallback;
}

QString Row_Cells::Get_Or(int i, const QString& fallback) const { return row_->Has(i) ? row_->Cells[i] : fallback; }

int File_Spec::Section_Index(const char* name) const
{
    // Sections without a name cannot be found this way.
    for (size_t i = 0; i < Sections.size(); ++i)
        if (Sections[i].Name && Name_Is(Sections[i].Name, name)) return int(i);
    return -1;
}

// Creates one empty row list per section, so Sections can be indexed like the spec's. Only the
// address of `spec` is kept, so it must outlive the object; the tables below are static for that
// reason among others.
Rule_File::Rule_File(const File_Spec& spec) : Spec(&spec), Sections(spec.Sections.size())
{
    for (const Option_Spec& o : spec.Options) Options.push_back(o.Default);
}

// ---- The tables -------------------------------------------------------------------

const File_Spec& MQTT_Broker_File()
{
    // Declared before kFile and static, because kFile stores its address as the nested section.
    static const Section_Spec kTopics{"MQTT_Topics", "MQTT_Topic", true,
        {List("Enable", True_False()), Text("Topic"),
         List("AccessType", {QStringLiteral("Read"), QStringLiteral("Write"), QStringLiteral("ReadWrite"),
                             QStringLiteral("Deny")}),
         Text("Mnemonic")}};
    static const File_Spec kFile{"MQTTBroker.xml", "MQTT_Users_Topics", true,
        {Section_Spec{"MQTT_Users", "MQTT_User", false,
            {List("Enable", True_False()), Text("UserName"), Text("Password"), Text("Mnemonic")}, &kTopics}},
        nullptr, {}, true};
    return kFile;
}

const File_Spec& MQTT_Set_Topic_File()
{
    static const QStringList kQoS{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")};
    static const QStringList kTypes{QStringLiteral("Int"), QStringLiteral("SInt"), QStringLiteral("Float"),
                                    QStringLiteral("String"), QStringLiteral("Base64")};
    static const QStringList kTemplate{QStringLiteral("$VALUE$")};
    // The order of the attributes fixes cell indices, mask bits and the order in the written file,
    // so an insertion in the middle moves all the positions after it. The two sections differ in
    // their columns: Port and EthType exist only under MQTT_Subscribe.
    static const File_Spec kFile{"MQTT_Set_Topic.xml", "MQTT_Set_Topic", false,
        {Section_Spec{"MQTT_Publish", "row", false,
             {Text("Topic"), List("Retained", Yes_No()), List("QoS", kQoS), Optional("DataType", "", kTypes),
              Optional("Dimension", ""), Optional("Position", ""), Optional("IPAddress", ""),
              Optional("FormatHex", "N", Yes_No()), Optional("InputTemplate", ""), Optional("Template", "", kTemplate),
              Optional("OnChange", "N", Yes_No()), Optional("OnCMD", "N", Yes_No()), Optional("OnTimer", "N", Yes_No()),
              Optional("Time", ""), Model_Only(Optional("Channel", "", Numbers(0, 63)), {11}),
              Model_Only(Optional("Swap", "N", Yes_No()), {4, 17, 24}),
              Model_Only(Optional("Swap_Word", "N", Yes_No()), {4, 17, 24}), Text("Mnemonic")}},
         Section_Spec{"MQTT_Subscribe", "row", false,
             {Text("Topic"), List("Retained", Yes_No()), List("QoS", kQoS), Optional("DataType", "", kTypes),
              Optional("Dimension", ""), Optional("Position", ""), Optional("IPAddress", ""), Optional("Port", ""),
              Optional("EthType", "", {QStringLiteral("TCP"), QStringLiteral("UDP")}), Optional("InputTemplate", ""),
              Optional("FormatHex", "N", Yes_No()), Optional("Template", "", kTemplate),
              Model_Only(Optional("Swap", "N", Yes_No()), {4, 17, 24}),
              Model_Only(Optional("Swap_Word", "N", Yes_No()), {4, 17, 24}), Text("Mnemonic")}}},
        "MQTT_Options", {Option_Spec{"Option_Allow_CR_LF", QStringLiteral("N")}}, false};
    return kFile;
}

const File_Spec& MQTT_Bridges_File()
{
    // QoS is spelled "QoS0" to "QoS2" in this file, but "0" to "2" in MQTT_Set_Topic.xml, so the
    // two lists are not interchangeable.
    static const Section_Spec kTopics{"MQTT_Topics", "MQTT_Topic", true,
        {List("Enable", True_False()), Text("LocalTopic"), Text("RemoteTopic"),
         List("Direction", {QStringLiteral("IN"), QStringLiteral("OUT"), QStringLiteral("BOTH")}),
         List("QoS", {QStringLiteral("QoS0"), QStringLiteral("QoS1"), QStringLiteral("QoS2")}), Text("Mnemonic")}};
    static const File_Spec kFile{"MQTT_Bridges.xml", "MQTT_Bridges_Topics", true,
        {Section_Spec{"MQTT_Bridges", "MQTT_Bridge", false,
            {Text("Address"), Text("Port"),
             List("Version", {QStringLiteral("MQTTV31"), QStringLiteral("MQTTV311"), QStringLiteral("MQTTV50")}),
             List("CleanSession", True_False()), Text("KeepAlive"), List("Retain", True_False()),
             List("Unsecure", True_False()), Text("RemoteIDClient"), Text("User"), Text("Password"),
             List("EnTLS", True_False()), Text("CACert"), Text("ClientCert"), Text("PrivateKey"), Text("Mnemonic")},
            &kTopics}},
        nullptr, {}, true};
    return kFile;
}

const File_Spec& Modbus_Master_File()
{
    // Holds 1500 texts; the static list is shared by both sections, as copying a QStringList does
    // not copy its items.
    static const QStringList kPositions = Numbers(0, 1499);
    static const QStringList kBits = Numbers(0, 7);
    // Modbus_Write offers only coils and holding registers, because input status and input
    // registers are read-only in Modbus.
    static const File_Spec kFile{"ModbusTCPM_SetAccess.xml", "PROFINET_Master_to_Modbus_TCP_Master", false,
        {Section_Spec{"Modbus_Read", "row", true,
             {Optional("Enable", "Y", Yes_No()), Text("IP_Address"), Text("Port"), Text("Slave_ID"),
              List("Type", {QStringLiteral("Coil Status"), QStringLiteral("Input Status"),
                            QStringLiteral("Holding Register"), QStringLiteral("Input Register")}),
              Text("Address"), Text("NPoint"), Text("PollTime"), Text("MaxError"), List("Position", kPositions),
              List("Bit", kBits), Optional("Swap", "N", Yes_No()), Optional("SwapWord", "N", Yes_No()),
              Optional("Index_Topic", ""), Text("Mnemonic")}},
         Section_Spec{"Modbus_Write", "row", true,
             {Optional("Enable", "Y", Yes_No()), Text("IP_Address"), Text("Port"), Text("Slave_ID"),
              List("Type", {QStringLiteral("Coil Status"), QStringLiteral("Holding Register")}), Text("Address"),
              Text("NPoint"), Text("PollTime"), List("OnChange", Yes_No()), Optional("OnCMD", "N", Yes_No()),
              Text("MaxError"), List("Position", kPositions), List("Bit", kBits), Optional("Swap", "N", Yes_No()),
              Optional("SwapWord", "N", Yes_No()), Text("Mnemonic")}}},
        nullptr, {}, false};
    return kFile;
}

const File_Spec& HTTP_REST_File()
{
    // The section has no name, so its rows stand directly under the root element when read and
    // when written.
    static const File_Spec kFile{"HTTP_REST_Server.xml", "HTTP_REST_Server", true,
        {Section_Spec{nullptr, "row", false,
            {Optional("Enable", "Y", Yes_No()), Text("Endpoint"),
             List("Method", {QStringLiteral("GET"), QStringLiteral("POST")}), Text("Template"), Text("Mnemonic")}}},
        nullptr, {}, false};
    return kFile;
}

const File_Spec& BACnet_Slave_File()
{
    static const QStringList kPositions = Numbers(0, 1499);
    static const QStringList kBits = Numbers(0, 7);
    static const QStringList kRead_Types{
        QStringLiteral("Analog Input"), QStringLiteral("Analog Value"), QStringLiteral("Binary Input"),
        QStringLiteral("Binary Value"), QStringLiteral("Positive Integer Value"), QStringLiteral("Large Analog Value"),
        QStringLiteral("Integer Value"), QStringLiteral("Multi State Input"), QStringLiteral("Multi State Value"),
        QStringLiteral("Life Safety Point"), QStringLiteral("Life Safety Zone"), QStringLiteral("Access Door"),
        QStringLiteral("Accumulator")};
    static const QStringList kWrite_Types{
        QStringLiteral("Analog Out"), QStringLiteral("Analog Value"), QStringLiteral("Binary Out"),
        QStringLiteral("Binary Value"), QStringLiteral("Positive Integer Value"), QStringLiteral("Large Analog Value"),
        QStringLiteral("Integer Value"), QStringLiteral("Multi State Output"), QStringLiteral("Multi State Value"),
        QStringLiteral("Access Door")};
    // Both sections get the same columns from here and differ only in the types offered, so a cell
    // index means the same in either.
    auto attrs = [&](const QStringList& types) {
        return std::vector<Attr_Spec>{List("Data_Type", types), Text("Eng_Unit"), List("Position", kPositions),
                                      List("Bit", kBits), Text("Length"), Optional("Swap", "N", Yes_No()),
                                      Optional("SwapWord", "N", Yes_No()), Text("Mnemonic")};
    };
    static const File_Spec kFile{"BACnet_Slave.xml", "BACnet_to_Modbus", false,
        {Section_Spec{"BACnet_in_Read", "row", true, attrs(kRead_Types)},
         Section_Spec{"BACnet_in_Write", "row", true, attrs(kWrite_Types)}},
        nullptr, {}, false};
    return kFile;
}

// ---- Reader -----------------------------------------------------------------------

QString Rule_Row_Location(const File_Spec& spec, int section, int index, int child)
{
    // Indices count from 0 but are shown from 1: section 0, index 2, child 0 of the broker file
    // gives "MQTTBroker.xml, MQTT_Users row 3, MQTT_Topics row 1".
    const Section_Spec& s = spec.Sections[size_t(section)];
    QString where = QLatin1String(spec.File_Name) + QStringLiteral(", ");
    if (s.Name) where += QLatin1String(s.Name) + QLatin1Char(' ');
    where += QStringLiteral("row %1").arg(index + 1);
    if (child >= 0 && s.Nested) where += QStringLiteral(", %1 row %2").arg(QLatin1String(s.Nested->Name)).arg(child + 1);
    return where;
}

bool Read_Rule_File(const File_Spec& spec, const QString& path, Rule_File* out, QString* error, bool* exists,
                    Rule_Read mode, const Wanted_List* wanted)
{
    const bool there = !path.isEmpty() && QFileInfo(path).isFile();
    if (exists) *exists = there;
    // Reset before anything can fail, so a missing or unreadable file leaves no old rows behind. A
    // missing file is a success with no rows and default options; `exists` is the way to tell it
    // from an empty one.
    if (out) *out = Rule_File(spec);
    if (!there) return true;
    pugi::xml_document doc;
    // The loader's reason names the file.
    if (!Load_Xml_File(path, doc, nullptr, error)) return false;
    return Read_Rule_Document(spec, doc, out, error, mode, wanted);
}

bool Read_Rule_Document(const File_Spec& spec, const pugi::xml_document& doc, Rule_File* out, QString* error,
                        Rule_Read mode, const Wanted_List* wanted)
{
    // Without Root_By_Name the first element is accepted whatever it is called, so the error below
    // then means that the document has no element at all.
    const pugi::xml_node root = spec.Root_By_Name ? Element_By_Name(doc, spec.Root) : First_Element(doc);
    if (!root) {
        if (out) *out = Rule_File(spec);
        if (error)
            *error = QStringLiteral("%1: root element %2 is missing").arg(QLatin1String(spec.File_Name), QLatin1String(spec.Root));
        return false;
    }
    return Read_Rule_Root(spec, root, out, error, mode, wanted);
}

bool Read_Rule_Root(const File_Spec& spec, const pugi::xml_node& root, Rule_File* out, QString* error, Rule_Read mode,
                    const Wanted_List* wanted)
{
    // Rows are gathered in a local object, so a failure halfway never shows the caller a partly
    // read file.
    Rule_File file(spec);
    for (size_t si = 0; si < spec.Sections.size(); ++si) {
        const Section_Spec& s = spec.Sections[si];
        const pugi::xml_node section = s.Name ? Element_By_Name(root, s.Name) : root;
        // A missing section is an error in both modes, unlike a section that is there without
        // rows.
        if (!section) {
            if (error) *error = QStringLiteral("%1: section %2 is missing").arg(QLatin1String(spec.File_Name), QLatin1String(s.Name));
            if (out) *out = Rule_File(spec);
            return false;
        }
        std::vector<Rule_Row>& rows = file.Sections[si];
        rows.reserve(Row_Count(s, section));
        const quint64 mask = Mask_Of(wanted, &s);
        const quint64 nested_mask = Mask_Of(wanted, s.Nested);
        Recent_Cells recent(s.Size());
        // Lives as long as the section, so nested texts are shared across all its outer rows and
        // not just within one.
        std::optional<Recent_Cells> nested_recent;
        if (s.Nested) nested_recent.emplace(s.Nested->Size());
        int index = 0;
        for (pugi::xml_node r = section.first_child(); r; r = r.next_sibling()) {
            if (!Is_Row(s, r)) continue;
            rows.emplace_back();
            if (!Read_Row(s, r, rows.back(), mode, Row_Where{spec, int(si), index, -1}, error, mask, nested_mask, recent,
                          nested_recent ? &*nested_recent : nullptr)) {
                if (out) *out = Rule_File(spec);
                return false;
            }
            ++index;
        }
    }
    if (spec.Options_Name) {
        // Missing options keep their defaults.
        const pugi::xml_node options = Element_By_Name(root, spec.Options_Name);
        for (size_t i = 0; i < spec.Options.size(); ++i) {
            const pugi::xml_node o = options ? Element_By_Name(options, spec.Options[i].Name) : pugi::xml_node();
            // An option element that is present but empty overrides the default with empty text.
            if (o) file.Options[qsizetype(i)] = Qs(o.text().get());
        }
    }
    // A null `out` is allowed and leaves a pure check of the file.
    if (out) *out = std::move(file);
    return true;
}

// ---- Writer -----------------------------------------------------------------------

void Build_Rule_Document(const Rule_File& file, int model, pugi::xml_document& doc)
{
    // Clearing comes first, so a file without a spec yields an empty document and not the previous
    // content.
    doc.reset();
    if (!file.Spec) return;
    const File_Spec& spec = *file.Spec;
    pugi::xml_node root = New_Project_Document(doc, spec.Root);
    for (size_t si = 0; si < spec.Sections.size(); ++si) {
        const Section_Spec& s = spec.Sections[si];
        // The section element is created even when it has no rows, because the reader rejects a
        // file that lacks it.
        pugi::xml_node section = s.Name ? root.append_child(s.Name) : root;
        if (si < file.Sections.size())
            for (const Rule_Row& row : file.Sections[si]) Write_Row(s, row, model, section);
    }
    if (spec.Options_Name) {
        pugi::xml_node options = root.append_child(spec.Options_Name);
        for (size_t i = 0; i < spec.Options.size(); ++i) {
            // Options are all written, with the default standing in where the file's list is
            // shorter than the spec's.
            const QString value = qsizetype(i) < file.Options.size() ? file.Options[qsizetype(i)] : spec.Options[i].Default;
            Add_Text_Element(options, spec.Options[i].Name, value);
        }
    }
}

bool Write_Rule_File(const Rule_File& file, const QString& path, int model, QString* error)
{
    // Build_Rule_Document would quietly produce an empty document here, so the missing spec is
    // reported before anything is saved.
    if (!file.Spec) {
        if (error) *error = QStringLiteral("Cannot write %1: no file table given").arg(path);
        return false;
    }
    pugi::xml_document doc;
    Build_Rule_Document(file, model, doc);
    return Save_Project_Xml(path, doc, error, QStringLiteral("1.000"), file.Spec->Owner_Only);
}

} // namespace tess
