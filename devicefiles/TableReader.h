#pragma once
// Reading conventions of the rule-table files (BACnet_Slave.xml, ModbusTCPM_SetAccess.xml, HTTP_REST_Server.xml):
// values are attributes of row elements, read as text; a missing mandatory attribute is a read error.
#include <QString>
#include <pugixml.hpp>

namespace tess {

// Loads a table file with its first element as the root. A missing file gives true with *exists false;
// a file that is not well-formed gives false and the parser's reason.
bool Load_Table_File(const QString& path, pugi::xml_document& doc, pugi::xml_node* root, bool* exists, QString* error);

class Row_Reader {
public:
    // `where` names the row in error texts, e.g. "BACnet_Slave.xml, BACnet_in_Read row 3".
    Row_Reader(const pugi::xml_node& row, const QString& where) : row_(row), where_(where) {}

    bool Has(const char* name) const { return bool(row_.attribute(name)); }
    // The attribute's text; a missing one is a read error ("" returned).
    QString Required(const char* name);
    // The attribute's text, or `def` when it is missing.
    QString Text_Or(const char* name, const QString& def) const;
    // A decimal integer; missing or not a number is a read error (0 returned).
    qint64 Required_Number(const char* name);
    // A decimal integer, or `def` when the attribute is missing or not a number.
    qint64 Number_Or(const char* name, qint64 def) const;

    // False once a read error happened; Error() is the first one's text.
    bool Ok() const { return error_.isEmpty(); }
    const QString& Error() const { return error_; }

private:
    void Fail(const QString& text) { if (error_.isEmpty()) error_ = where_ + QStringLiteral(": ") + text; }
    pugi::xml_node row_;
    QString where_;
    QString error_;
};

} // namespace tess
