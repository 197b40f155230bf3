#include "netupdater/UpdateData.h"
#include "platform/XmlFile.h"

#include <QFileInfo>

namespace tess {

namespace {

void Read_Operations(const pugi::xml_node& list, QList<TOperation>& out)
{
    for (pugi::xml_node op = list.first_child(); op; op = op.next_sibling()) {
        if (op.type() != pugi::node_element) continue;
        TOperation o;
        o.EndPoint = Child_Text(op, "EndPoint");
        o.FileName = Child_Text(op, "FileName");
        o.EndPointStatus = Child_Text(op, "EndPointStatus");
        o.Description = Child_Text(op, "Description");
        out.append(o);
    }
}

} // namespace

Read_Result Read_Update_Description(const QString& path, Update_Description* out, QString* error)
{
    if (!QFileInfo(path).isFile()) return Read_Result::Missing;
    pugi::xml_document doc;
    pugi::xml_node root;
    if (!Load_Xml_File(path, doc, &root, error)) return Read_Result::Malformed;
    Update_Description d;
    bool has_title = false;
    d.Title = Child_Text(root, "Title", &has_title);
    if (!has_title) d.Title = QString::fromLatin1(Default_Title);
    d.Ip_Device = Child_Text(root, "IP_Address_Dev");
    d.PathFirmwareSitara = Child_Text(root, "PathFirmwareSitara");
    d.Soft_Name = Child_Text(root, "SoftwareName");
    d.Version_Soft = Child_Text(root, "SoftwareVersion");
    d.Hard_Name = Child_Text(root, "HardwareName");
    Read_Operations(root.child("OperationsKinetis"), d.Operations_Kinetis);
    Read_Operations(root.child("OperationsSitara"), d.Operations_Sitara);
    *out = d;
    return Read_Result::Read;
}

bool Parse_Device_Address(const QString& text, QString* canonical)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4) return false;
    QStringList clean;
    for (const QString& p : parts) {
        if (p.isEmpty() || p.size() > 3) return false;
        int v = 0;
        for (QChar c : p) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
            v = v * 10 + (c.unicode() - '0');
        }
        if (v > 255) return false;
        clean << QString::number(v);
    }
    if (canonical) *canonical = clean.join(QLatin1Char('.'));
    return true;
}

bool Is_Safe_End_Point(const QString& path)
{
    if (!path.startsWith(QLatin1String("/api/"))) return false;
    for (QChar c : path) {
        const ushort u = c.unicode();
        const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
                        u == '/' || u == '-' || u == '.' || u == '_' || u == '~';
        if (!ok) return false;
    }
    for (const QString& seg : path.split(QLatin1Char('/'))) {
        if (seg == QLatin1String(".") || seg == QLatin1String("..")) return false;
    }
    return true;
}

} // namespace tess
