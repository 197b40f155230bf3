#pragma once
#include "deviceupdate/UpdateDescriptions.h"
#include "platform/Ping.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <pugixml.hpp>

namespace tess::test {

// Indented outline of an element tree: "name=text" for a value, "name" for a container.
// `replacements` turn absolute folders into short marks; separators are shown as "/".
QString Tree(const pugi::xml_node& root, const QList<QPair<QString, QString>>& replacements = {});
QString Tree_Of_File(const QString& path, const QList<QPair<QString, QString>>& replacements = {});

// A program folder with MASTER and a project "P" whose bin folder holds small banks.
struct Update_Folder {
    QTemporaryDir dir;
    QString program_dir, master_dir, project_dir, bin_dir;
    explicit Update_Folder(int model = 9);
    // Writes the model's firmware image into MASTER.
    void Put_Image(int model, const QByteArray& bytes) const;
    void Put_ParGen(const QString& product_code) const;
    // Points the shared state at this folder (model, folders, project, files).
    void Use_In_State(int model) const;
    Update_Run Run(int model, int option = kUpdateFirmwareAndConfig) const;
    QList<QPair<QString, QString>> Marks() const;
};

// Answers echo requests from a script; each answer advances the fake tick counter.
struct Script_Pinger : Pinger {
    std::deque<Echo_Result> script;
    Echo_Result when_empty;  // answer once the script is used up
    qint64 now = 0;
    QStringList hosts;
    QByteArray last_payload;
    int last_timeout = 0;
    Echo_Result Echo(const QString& host, const QByteArray& payload, int timeout_ms) override;

    static Echo_Result Reply(int bytes = 24) { return {Echo_Status::Reply, bytes, {}}; }
    static Echo_Result Silent() { return {Echo_Status::Timeout, 0, {}}; }
    static Echo_Result Fail(const QString& why) { return {Echo_Status::Failed, 0, why}; }
};

} // namespace tess::test
