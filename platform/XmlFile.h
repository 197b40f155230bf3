#pragma once
#include <QString>
#include <pugixml.hpp>

namespace tess {

// UTF-8 std::string <-> QString for pugixml texts.
inline QString Qs(const char* s) { return QString::fromUtf8(s ? s : ""); }
inline std::string Us(const QString& s) { return s.toStdString(); }

// Most bytes a project file may hold: far above the largest tables a project keeps.
constexpr qint64 kMaxProjectFileBytes = qint64(32) << 20;

// Loads an XML file. The root is the document's first element (whatever precedes it:
// a declaration or comments are skipped). Returns false with the parser's reason.
// `extra_parse_flags` are added to pugixml's defaults (e.g. pugi::parse_ws_pcdata_single).
// A file larger than `max_bytes` is refused unparsed; no more than that is ever read.
bool Load_Xml_File(const QString& path, pugi::xml_document& doc, pugi::xml_node* root, QString* error = nullptr,
                   unsigned extra_parse_flags = 0, qint64 max_bytes = kMaxProjectFileBytes);

// Text of the first child element `name` of `parent`; `found` tells whether it exists.
QString Child_Text(const pugi::xml_node& parent, const char* name, bool* found = nullptr);

// Starts a project-convention document: clears `doc` and adds the root element.
pugi::xml_node New_Project_Document(pugi::xml_document& doc, const char* root_name);

// Appends a child element holding one text value.
pugi::xml_node Add_Text_Element(pugi::xml_node parent, const char* name, const QString& value);

// Saves a project-convention document: the root as first node, no XML declaration,
// then the comment "SW_VERSION = <version>" at document level. Written atomically.
bool Save_Project_Xml(const QString& path, pugi::xml_document& doc, QString* error = nullptr,
                      const QString& version = QStringLiteral("1.000"), bool owner_only = false);

// Saves any document atomically as it stands (no declaration added).
bool Save_Xml_File(const QString& path, const pugi::xml_document& doc, QString* error = nullptr,
                   bool with_declaration = false, bool owner_only = false);

} // namespace tess
