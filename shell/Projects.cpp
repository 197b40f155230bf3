#include "shell/Projects.h"
#include "common/ProductCodes.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "projectfiles/ParGenData.h"

#include <QDir>
#include <QFileInfo>

namespace tess {

bool Is_Valid_Config_Name(const QString& name)
{
    if (!Is_Single_Path_Component(name)) return false;
    for (QChar c : name)
        if (QStringLiteral("<>:\"|?*").contains(c)) return false;
    return true;
}

int Create_Project(Shared_State& s, const QString& name)
{
    if (name.isEmpty()) return 107;
    if (!Is_Valid_Config_Name(name)) return 105;
    QDir projects(s.Projects_Dir);
    const QStringList existing = projects.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString& e : existing)
        if (e.compare(name, Qt::CaseInsensitive) == 0) return 106;
    const QString path = Join_Path(s.Projects_Dir, name);
    // The project will hold passwords and keys: its folder is the owner's only.
    if (s.Projects_Dir.isEmpty() || !projects.exists() || !Make_Owner_Only_Dir(path)) return 105;
    QDir().mkpath(Join_Path(path, QStringLiteral("bin")));
    s.Active_Project = name;
    s.Active_Project_Path = path;
    Set_Files(s);
    return 0;
}

QStringList List_Projects(const QString& projects_dir)
{
    if (projects_dir.isEmpty()) return {};
    QStringList out;
    const QStringList names = QDir(projects_dir).entryList(
        QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QString& n : names)
        if (Is_Valid_Config_Name(n)) out << n;
    return out;
}

int Preselect_Project(const QStringList& names, const Shared_State& s)
{
    if (names.isEmpty()) return -1;
    // The trailing separator stops a sibling folder such as PROJECTS2 from matching PROJECTS. For
    // PROJECTS/Plant the rest is "Plant", which also finds "plant" in the list.
    const QString prefix = With_Trailing_Separator(s.Projects_Dir);
    QString open;
    if (!s.Active_Project_Path.isEmpty() && s.Active_Project_Path.startsWith(prefix))
        open = s.Active_Project_Path.mid(prefix.size());
    for (int i = 0; i < names.size(); ++i)
        if (!open.isEmpty() && names[i].compare(open, Qt::CaseInsensitive) == 0) return i;
    return 0;
}

void Open_Chosen_Project(Shared_State& s, const QString& choice)
{
    if (!choice.isEmpty() && Is_Valid_Config_Name(choice)) {
        s.Active_Project = choice;
        s.Active_Project_Path = Join_Path(s.Projects_Dir, choice);
    } else {
        s.Active_Project.clear();
        s.Active_Project_Path.clear();
    }
    Set_Files(s);
}

void Restore_Last_Project(Shared_State& s)
{
    s.Active_Project_Path.clear();
    if (s.Active_Project.isEmpty() || !Is_Single_Path_Component(s.Active_Project)) return;
    const QString path = Join_Path(s.Projects_Dir, s.Active_Project);
    // A folder that has vanished leaves the path empty, which stands for no open project.
    if (QFileInfo(path).isDir()) s.Active_Project_Path = path;
}

int BACnet_Type_Of_Project(const QString& pargen_path, QString* load_error)
{
    if (pargen_path.isEmpty() || !QFileInfo(pargen_path).isFile()) return 0;
    bool found = false;
    const QString code = Read_ParGen_Element(pargen_path, Par::Select_Product_Code, &found, load_error);
    if (!found) return 0;
    return BACnet_Type_Of_Code(code);
}

QString Ede_File_Name(const QString& chosen)
{
    if (chosen.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)) return chosen;
    return chosen + QStringLiteral(".csv");
}

} // namespace tess
