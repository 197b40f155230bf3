/*
 * Loads table files and reads the values of their rows, from either an XML node or a row record.
 * Lookups by name go through Get and lookups by index through Cell; the required getters then pass
 * a pointer, null for a missing value, to Required_Of or Number_Of. Errors do not stop reading:
 * the first one is kept and blanks or zeros are returned, so a caller can read a whole row and
 * check Ok once.
 */
#include "devicefiles/TableReader.h"
#include "devicefiles/BuildContext.h"
#include "platform/XmlFile.h"
#include "projectfiles/ParGenReader.h"

#include <QFileInfo>

namespace tess {

bool Load_Table_File(const QString& path, pugi::xml_document& doc, pugi::xml_node* root, bool* exists, QString* error)
{
    *exists = !path.isEmpty() && QFileInfo(path).isFile();
    // A missing file returns before doc, root or error is touched, so test *exists before using
    // them.
    if (!*exists) return true;
    return Load_Xml_File(path, doc, root, error);
}

QString Row_Reader::Where() const
{
    return cells_ ? Rule_Row_Location(*file_, section_, index_) : where_;
}

bool Row_Reader::Get(const char* name, QString* text) const
{
    if (cells_) return cells_->Get(name, text);
    const pugi::xml_attribute a = node_.attribute(name);
    if (!a) return false;
    if (text) *text = Qs(a.value());
    return true;
}

const QString* Row_Reader::Cell(int i) const
{
    return cells_ && cells_->Row().Has(i) ? &cells_->Row().Cells[i] : nullptr;
}

QString Row_Reader::Required_Of(const QString* cell, const char* name)
{
    if (!cell) {
        Fail(QStringLiteral("attribute \"%1\" is missing").arg(QLatin1String(name)));
        return {};
    }
    return *cell;
}

qint64 Row_Reader::Number_Of(const QString* cell, const char* name)
{
    if (!cell) {
        Fail(QStringLiteral("attribute \"%1\" is missing").arg(QLatin1String(name)));
        return 0;
    }
    qint64 v = 0;
    if (!Parse_Decimal_Integer(*cell, &v)) {
        Fail(Not_A_Number_Text(QStringLiteral("attribute \"%1\"").arg(QLatin1String(name)), *cell));
        return 0;
    }
    return v;
}

QString Row_Reader::Required(const char* name)
{
    QString text;
    // The pointer refers to the local text, which outlives the call; Required_Of returns a copy.
    return Required_Of(Get(name, &text) ? &text : nullptr, name);
}

QString Row_Reader::Text_Or(const char* name, const QString& def) const
{
    QString text;
    return Get(name, &text) ? text : def;
}

qint64 Row_Reader::Required_Number(const char* name)
{
    QString text;
    return Number_Of(Get(name, &text) ? &text : nullptr, name);
}

qint64 Row_Reader::Number_Or(const char* name, qint64 def) const
{
    QString text;
    qint64 v = 0;
    // A bad number falls back to `def` without recording an error, unlike Required_Number.
    return Get(name, &text) && Parse_Decimal_Integer(text, &v) ? v : def;
}

// Name_Of runs even when the cell is present, so `i` must be a valid attribute index and the
// reader must have been made from a row record.
QString Row_Reader::Required(int i) { return Required_Of(Cell(i), Name_Of(i)); }

QString Row_Reader::Text_Or(int i, const QString& def) const
{
    const QString* cell = Cell(i);
    return cell ? *cell : def;
}

qint64 Row_Reader::Required_Number(int i) { return Number_Of(Cell(i), Name_Of(i)); }

qint64 Row_Reader::Number_Or(int i, qint64 def) const
{
    const QString* cell = Cell(i);
    qint64 v = 0;
    return cell && Parse_Decimal_Integer(*cell, &v) ? v : def;
}

} // namespace tess
