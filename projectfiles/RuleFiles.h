#pragma once
// The rule-table project files, each described once as a table that one reader and one writer walk:
// MQTTBroker.xml, MQTT_Set_Topic.xml, MQTT_Bridges.xml, ModbusTCPM_SetAccess.xml, HTTP_REST_Server.xml
// and BACnet_Slave.xml.
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <pugixml.hpp>
#include <vector>

namespace tess {

// One attribute of a row element, in the order the writer puts it.
struct Attr_Spec {
    const char* Name = "";
    bool Mandatory = true;      // a missing one makes the file unreadable (strict reading)
    QString Default;            // the cell a missing optional attribute leaves
    QStringList Items;          // the editor's list items (empty: free text)
    std::vector<int> Models;    // written only for these models (empty: for every model)
    bool Loaded = true;         // false: the file's value is not read, the cell keeps the default

    bool Written_For(int model) const;
};

// A list of row elements: a section under the root (or under a row, for nested lists).
struct Section_Spec {
    const char* Name;                 // the section element; nullptr: rows lie directly under the root
    const char* Row_Name;             // the row element the writer makes
    bool Named_Rows_Only;             // the reader takes only children named Row_Name, else every element
    std::vector<Attr_Spec> Attrs;
    const Section_Spec* Nested = nullptr;  // list each row holds in exactly one child element

    // The attribute's index in Attrs, -1 when it has none of that name. The search starts at `hint`
    // (callers that ask in attribute order pass the index after the last one found).
    int Index_Of(const char* name, int hint = 0) const;
    int Index_Of(const QString& name) const;
    int Size() const { return int(Attrs.size()); }
    // The cells of a new row: every attribute's default.
    QStringList Default_Cells() const;
};

// A text element under an options element of the root (MQTT_Options/Option_Allow_CR_LF).
struct Option_Spec {
    const char* Name;
    QString Default;
};

struct File_Spec {
    const char* File_Name;            // "MQTTBroker.xml"
    const char* Root;                 // the root element
    bool Root_By_Name;                // the reader looks the root up by name, else takes the first element
    std::vector<Section_Spec> Sections;
    const char* Options_Name = nullptr;  // element after the sections holding the options
    std::vector<Option_Spec> Options;
    bool Owner_Only = false;          // holds passwords: created readable by the owner only

    int Section_Index(const char* name) const;
};

// The six rule files.
const File_Spec& MQTT_Broker_File();
const File_Spec& MQTT_Set_Topic_File();
const File_Spec& MQTT_Bridges_File();
const File_Spec& Modbus_Master_File();
const File_Spec& HTTP_REST_File();
const File_Spec& BACnet_Slave_File();

// Section indexes of the files above.
namespace rule_sections {
inline constexpr int kBroker_Users = 0;
inline constexpr int kTopics_Publish = 0, kTopics_Subscribe = 1;
inline constexpr int kBridges = 0;
inline constexpr int kModbus_Read = 0, kModbus_Write = 1;
inline constexpr int kHttp_Rules = 0;
inline constexpr int kBACnet_Read = 0, kBACnet_Write = 1;
inline constexpr int kOption_Allow_CR_LF = 0;  // option of MQTT_Set_Topic.xml
} // namespace rule_sections

// One row element as the file holds it: raw texts in the section's attribute order.
struct Rule_Row {
    QStringList Cells;
    quint64 Present = 0;              // bit i: attribute i was in the file
    std::vector<Rule_Row> Children;   // the nested list (users' and bridges' topics)

    bool Has(int i) const { return i >= 0 && i < 64 && (Present >> i & 1u); }
    // The cell, or an empty text for an index beyond the row.
    QString Cell(int i) const { return i >= 0 && i < Cells.size() ? Cells[i] : QString(); }
};

// The cell of attribute `name` of a row of `section`; false when the file did not hold it.
bool Row_Cell(const Section_Spec& section, const Rule_Row& row, const char* name, QString* text = nullptr);

// Cells of one row by attribute name, fastest when asked in attribute order.
class Row_Cells {
public:
    Row_Cells(const Section_Spec& section, const Rule_Row& row) : section_(&section), row_(&row) {}
    // False when the file did not hold the attribute.
    bool Get(const char* name, QString* text = nullptr) const;
    QString Get_Or(const char* name, const QString& fallback) const;
    // False when the file did not hold attribute `i`.
    bool Get(int i, QString* text = nullptr) const;
    QString Get_Or(int i, const QString& fallback) const;
    const Section_Spec& Section() const { return *section_; }
    const Rule_Row& Row() const { return *row_; }

private:
    const Section_Spec* section_;
    const Rule_Row* row_;
    mutable int hint_ = 0;
};

struct Rule_File {
    const File_Spec* Spec = nullptr;
    std::vector<std::vector<Rule_Row>> Sections;  // in the order of Spec->Sections
    QStringList Options;                          // in the order of Spec->Options

    Rule_File() = default;
    // An empty file of that kind: no rows, default options.
    explicit Rule_File(const File_Spec& spec);

    std::vector<Rule_Row>& Rows(int section) { return Sections[size_t(section)]; }
    const std::vector<Rule_Row>& Rows(int section) const { return Sections[size_t(section)]; }
};

enum class Rule_Read {
    Strict,     // mandatory attributes are checked (the editors)
    Structure,  // only the root, sections and nested elements are checked; Has() tells what was there
};

// The cells a reader needs from one section (or nested list): attributes outside `mask` are only
// marked present and their cells stay empty, which saves converting texts nobody reads.
struct Wanted_Cells {
    const Section_Spec* section;
    quint64 mask;
};
using Wanted_List = std::vector<Wanted_Cells>;
// The mask of the named attributes of `section`.
quint64 Attr_Mask(const Section_Spec& section, std::initializer_list<const char*> names);

// "MQTT_Set_Topic.xml, MQTT_Publish row 3" (index from 0); the row of a nested list adds
// ", MQTT_Topics row k" with `child` from 0 (-1: none). Used in reasons of rows that fail.
QString Rule_Row_Location(const File_Spec& spec, int section, int index, int child = -1);

// Reads a rule file. A missing file gives true with *exists false and an empty file.
// Failure (not XML, root, section or nested element missing, a mandatory attribute missing when
// strict) gives false with a reason naming the file and what is missing.
bool Read_Rule_File(const File_Spec& spec, const QString& path, Rule_File* out, QString* error,
                    bool* exists = nullptr, Rule_Read mode = Rule_Read::Strict, const Wanted_List* wanted = nullptr);
// The same from a loaded document.
bool Read_Rule_Document(const File_Spec& spec, const pugi::xml_document& doc, Rule_File* out, QString* error,
                        Rule_Read mode = Rule_Read::Strict, const Wanted_List* wanted = nullptr);
// The same from the root element already found.
bool Read_Rule_Root(const File_Spec& spec, const pugi::xml_node& root, Rule_File* out, QString* error,
                    Rule_Read mode = Rule_Read::Strict, const Wanted_List* wanted = nullptr);

// Builds the document: the root, the sections in order, each row with its cells as attributes in
// attribute order (attributes not written for `model` left out), nested lists, then the options.
void Build_Rule_Document(const Rule_File& file, int model, pugi::xml_document& doc);
// Writes the file in the project convention, atomically (owner-only for files with passwords).
bool Write_Rule_File(const Rule_File& file, const QString& path, int model, QString* error = nullptr);

} // namespace tess
