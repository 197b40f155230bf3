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

QString Row_Reader::Required(const char* name)
{
    const pugi::xml_attribute a = row_.attribute(name);
    if (!a) {
        Fail(QStringLiteral("attribute \"%1\" is missing").arg(QLatin1String(name)));
        return {};
    }
    return Qs(a.value());
}

QString Row_Reader::Text_Or(const char* name, const QString& def) const
{
    const pugi::xml_attribute a = row_.attribute(name);
    return a ? Qs(a.value()) : def;
}

qint64 Row_Reader::Required_Number(const char* name)
{
    const pugi::xml_attribute a = row_.attribute(name);
    if (!a) {
        Fail(QStringLiteral("attribute \"%1\" is missing").arg(QLatin1String(name)));
        return 0;
    }
    qint64 v = 0;
    if (!Parse_Decimal_Integer(Qs(a.value()), &v)) {
        Fail(Not_A_Number_Text(QStringLiteral("attribute \"%1\"").arg(QLatin1String(name)), Qs(a.value())));
        return 0;
    }
    return v;
}

qint64 Row_Reader::Number_Or(const char* name, qint64 def) const
{
    const pugi::xml_attribute a = row_.attribute(name);
    qint64 v = 0;
    return a && Parse_Decimal_Integer(Qs(a.value()), &v) ? v : def;
}

} // namespace tess
