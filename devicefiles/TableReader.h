#pragma once
// Reading conventions of the rule-table files as the builder converts them: values are attributes
// of row elements, read as text; a missing attribute the builder needs is a read error.
#include "projectfiles/RuleFiles.h"

#include <QString>
#include <optional>
#include <pugixml.hpp>

namespace tess {

// Loads a table file with its first element as the root. A missing file gives true with *exists false;
// a file that is not well-formed gives false and the parser's reason.
bool Load_Table_File(const QString& path, pugi::xml_document& doc, pugi::xml_node* root, bool* exists, QString* error);

class Row_Reader {
public:
    // `where` names the row in error texts, e.g. "BACnet_Slave.xml, BACnet_in_Read row 3".
    Row_Reader(const pugi::xml_node& row, const QString& where) : node_(row), where_(where) {}
    // A row record of `file`'s section `section` (index from 0); its location is formatted only on an error.
    Row_Reader(const Rule_Row& row, const File_Spec& file, int section, int index)
        : cells_(Row_Cells(file.Sections[size_t(section)], row)), file_(&file), section_(section), index_(index) {}

    bool Has(const char* name) const { return Get(name, nullptr); }
    // The attribute's text; a missing one is a read error ("" returned).
    QString Required(const char* name);
    // The attribute's text, or `def` when it is missing.
    QString Text_Or(const char* name, const QString& def) const;
    // A decimal integer; missing or not a number is a read error (0 returned).
    qint64 Required_Number(const char* name);
    // A decimal integer, or `def` when the attribute is missing or not a number.
    qint64 Number_Or(const char* name, qint64 def) const;

    // The same by the attribute's index in the row record's section (the record form only).
    QString Required(int i);
    QString Text_Or(int i, const QString& def) const;
    qint64 Required_Number(int i);
    qint64 Number_Or(int i, qint64 def) const;

    // False once a read error happened; Error() is the first one's text.
    bool Ok() const { return error_.isEmpty(); }
    const QString& Error() const { return error_; }
    // The row's location as used in error texts.
    QString Where() const;

private:
    bool Get(const char* name, QString* text) const;
    const QString* Cell(int i) const;
    const char* Name_Of(int i) const { return file_->Sections[size_t(section_)].Attrs[size_t(i)].Name; }
    QString Required_Of(const QString* cell, const char* name);
    qint64 Number_Of(const QString* cell, const char* name);
    void Fail(const QString& text) { if (error_.isEmpty()) error_ = Where() + QStringLiteral(": ") + text; }

    pugi::xml_node node_;
    QString where_;
    std::optional<Row_Cells> cells_;
    const File_Spec* file_ = nullptr;
    int section_ = 0;
    int index_ = 0;
    QString error_;
};

} // namespace tess
