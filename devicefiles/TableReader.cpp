#include "devicefiles/TableReader.h"
#include "devicefiles/BuildContext.h"
#include "devicefiles/ParGenReader.h"
#include "platform/XmlFile.h"

#include <QFileInfo>

namespace tess {

bool Load_Table_File(const QString& path, pugi::xml_document& doc, pugi::xml_node* root, bool* exists, QString* error)
{
    *exists = !path.isEmpty() && QFileInfo(path).isFile();
    if (!*exists) return true;
    return Load_Xml_File(path, doc, root, error);
}

QString Row_Reader::Where() const
{
    return row_ ? Rule_Row_Location(*file_, section_, index_) : where_;
}

bool Row_Reader::Get(const char* name, QString* text) const
{
    if (row_) return Row_Cell(file_->Sections[size_t(section_)], *row_, name, text);
    const pugi::xml_attribute a = node_.attribute(name);
    if (!a) return false;
    if (text) *text = Qs(a.value());
    return true;
}

QString Row_Reader::Required(const char* name)
{
    QString text;
    if (!Get(name, &text)) {
        Fail(QStringLiteral("attribute \"%1\" is missing").arg(QLatin1String(name)));
        return {};
    }
    return text;
}

QString Row_Reader::Text_Or(const char* name, const QString& def) const
{
    QString text;
    return Get(name, &text) ? text : def;
}

qint64 Row_Reader::Required_Number(const char* name)
{
    QString text;
    if (!Get(name, &text)) {
        Fail(QStringLiteral("attribute \"%1\" is missing").arg(QLatin1String(name)));
        return 0;
    }
    qint64 v = 0;
    if (!Parse_Decimal_Integer(text, &v)) {
        Fail(Not_A_Number_Text(QStringLiteral("attribute \"%1\"").arg(QLatin1String(name)), text));
        return 0;
    }
    return v;
}

qint64 Row_Reader::Number_Or(const char* name, qint64 def) const
{
    QString text;
    qint64 v = 0;
    return Get(name, &text) && Parse_Decimal_Integer(text, &v) ? v : def;
}

} // namespace tess
