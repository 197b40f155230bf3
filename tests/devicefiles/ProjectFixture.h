#pragma once
// A temporary project folder with its bin folder and the shared state pointing at it.
#include "common/SharedState.h"
#include "platform/Paths.h"
#include "platform/XmlFile.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <utility>
#include <vector>

namespace tess::test {

using Elements = std::vector<std::pair<const char*, QString>>;

struct Temp_Project {
    QTemporaryDir dir;
    Shared_State state;

    explicit Temp_Project(int model)
    {
        state.Product_Model = model;
        state.Active_Project_Path = dir.path();
        Set_Files(state);
        QDir(dir.path()).mkpath(QStringLiteral("bin"));
    }
    QString Path(const QString& name) const { return Join_Path(dir.path(), name); }
    QString Bin(const QString& name) const { return Join_Path(dir.path(), QStringLiteral("bin"), name); }
    QByteArray Bin_Bytes(const QString& name) const { return Read_All(Bin(name)); }
    bool Bin_Exists(const QString& name) const { return QFileInfo::exists(Bin(name)); }

    // ParGen.xml as the parameter editor writes it: the root Par_Gen with flat elements, then the comment.
    void Write_ParGen(const Elements& elements) const
    {
        pugi::xml_document doc;
        pugi::xml_node root = New_Project_Document(doc, "Par_Gen");
        for (const auto& [name, value] : elements) Add_Text_Element(root, name, value);
        Save_Project_Xml(state.ParGen_Path, doc);
    }
};

} // namespace tess::test
