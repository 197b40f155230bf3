/*
 * Keeps the remembered options in an XML file in the program folder and moves them between that
 * file and the shared state. Reading starts from a full set of defaults and replaces them value by
 * value, so a missing file or element never leaves a field unset. Writing builds a new document
 * from the state and does not merge with the old file. The element names in both directions must
 * stay equal, or a saved value would be lost at the next start.
 */
#include "shell/Settings.h"
#include "platform/Paths.h"
#include "platform/XmlFile.h"

#include <QFileInfo>

namespace tess {

namespace {

const QString kDefaultIp = QStringLiteral("192.168.2.205");
const QString kDefaultLanguage = QStringLiteral("English");

// Text of parent/child under the root; `found` false when either element is missing.
QString Read_Value(const pugi::xml_node& root, const char* parent, const char* child, bool* found)
{
    pugi::xml_node p = root.child(parent);
    if (!p) {
        *found = false;
        return {};
    }
    return Child_Text(p, child, found);
}

// Only the exact text "1" switches a flag on; a missing element, "true" or "01" gives false.
bool Read_Flag(const pugi::xml_node& root, const char* child)
{
    bool found = false;
    const QString v = Read_Value(root, "lastinternet", child, &found);
    return found && v == QLatin1String("1");
}

void Set_Defaults(Shared_State& s)
{
    s.Active_Project.clear();
    s.Active_Project_Path.clear();
    s.Last_IP_Address = kDefaultIp;
    s.Language_Name = kDefaultLanguage;
    s.Internet_Enabled = false;
    s.Update_Check_Enabled = false;
    s.Jump_Tables_Enabled = false;
    s.Auto_Size_Enabled = false;
}

} // namespace

QString Settings_Path(const Shared_State& s) { return Join_Path(s.Program_Dir, QStringLiteral("Tessarel.xml")); }

void Read_Settings(Shared_State& s)
{
    // This must come first: both early returns below rely on the state already holding usable
    // values.
    Set_Defaults(s);
    const QString path = Settings_Path(s);
    if (!QFileInfo(path).isFile()) return;
    pugi::xml_document doc;
    pugi::xml_node root;
    if (!Load_Xml_File(path, doc, &root)) return;

    bool found = false;
    QString v = Read_Value(root, "lastproj", "projectname", &found);
    // The name becomes a folder name: only a single path component is accepted.
    if (found && (v.isEmpty() || Is_Single_Path_Component(v))) s.Active_Project = v;
    v = Read_Value(root, "lastipadd", "ipaddress", &found);
    if (found) s.Last_IP_Address = v;
    v = Read_Value(root, "lastlang", "language", &found);
    // The language name becomes part of a file name when its texts are loaded, so a name with
    // folders in it leaves the default in place.
    if (found && Is_Single_Path_Component(v)) s.Language_Name = v;
    s.Internet_Enabled = Read_Flag(root, "enable_internet");
    s.Update_Check_Enabled = Read_Flag(root, "enable_update");
    s.Jump_Tables_Enabled = Read_Flag(root, "enable_jump_field_tables");
    s.Auto_Size_Enabled = Read_Flag(root, "Double_Click_Auto_Size");
}

bool Save_Settings(const Shared_State& s, QString* error)
{
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("Conf_Settings");
    Add_Text_Element(root.append_child("lastproj"), "projectname", s.Active_Project);
    Add_Text_Element(root.append_child("lastipadd"), "ipaddress", s.Last_IP_Address);
    Add_Text_Element(root.append_child("lastlang"), "language", s.Language_Name);
    // The four flags share this one parent, the table options included, because Read_Flag looks
    // for them under "lastinternet".
    pugi::xml_node flags = root.append_child("lastinternet");
    auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    Add_Text_Element(flags, "enable_internet", flag(s.Internet_Enabled));
    Add_Text_Element(flags, "enable_update", flag(s.Update_Check_Enabled));
    Add_Text_Element(flags, "enable_jump_field_tables", flag(s.Jump_Tables_Enabled));
    Add_Text_Element(flags, "Double_Click_Auto_Size", flag(s.Auto_Size_Enabled));
    return Save_Xml_File(Settings_Path(s), doc, error);
}

} // namespace tess
