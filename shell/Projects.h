#pragma once
#include "common/SharedState.h"

namespace tess {

// A configuration name that can be a folder under PROJECTS on every platform:
// a single path component without the characters Windows refuses in names (< > : " | ? *).
bool Is_Valid_Config_Name(const QString& name);

// Creates the project `name` (folder, accessible by its owner only, and its bin folder) and makes it
// the active project.
// Returns 0 on success, else the slot of the error text: 107 empty name, 105 name not valid
// or folder not creatable, 106 a folder of that name exists (letter case ignored).
int Create_Project(Shared_State& s, const QString& name);

// Names of the sub-folders of the projects folder, in the order the file system lists them.
QStringList List_Projects(const QString& projects_dir);

// Index of the open project in `names` (letter case ignored), else 0; -1 for an empty list.
int Preselect_Project(const QStringList& names, const Shared_State& s);

// Makes `choice` the active project (an empty choice leaves no project open) and rebuilds the paths.
void Open_Chosen_Project(Shared_State& s, const QString& choice);

// Start-up: opens the remembered project when its folder exists; the name stays either way.
void Restore_Last_Project(Shared_State& s);

// BACnet type of the project: 1 (MS/TP) unless the stored product code holds "-IP-", else 0.
// 0 when ParGen.xml is missing or has no code. A file that is no XML document also gives 0
// and sets `load_error` to the reader's message.
int BACnet_Type_Of_Project(const QString& pargen_path, QString* load_error = nullptr);

// The EDE export's file name: ".csv" appended unless the name ends with it in any letter case.
QString Ede_File_Name(const QString& chosen);

} // namespace tess
