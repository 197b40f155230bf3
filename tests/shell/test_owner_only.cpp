// Files with passwords and keys, and the folders the configurator makes for them, are the owner's only.
#include "ShellFixture.h"
#include "pargen/ParGen.h"
#include "platform/TableGrid.h"
#include "protocols/mqtt/bridges/MQTT_Bridges.h"
#include "shell/Projects.h"

#include <QFile>
#include <QPushButton>
#include <functional>

namespace tess::test {
namespace {

using OwnerOnly = Shell_Test;

// Readable by group and others, so a copy or a save that merely kept this mode would fail the
// checks below.
constexpr auto kMode644 = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

TEST_F(OwnerOnly, SecretsAndTheirFoldersAreTheOwnersOnly)
{
    Scoped_Umask umask(022);  // what a new file or folder would otherwise get: 0644, 0755
    Start(9);
    ASSERT_EQ(Create_Project(State(), "Plant"), 0);
    const QString project = In_Prog("PROJECTS/Plant");
    auto in_project = [&](const QString& rel) { return QDir(project).filePath(rel); };
    // The mode is set explicitly after the write, so the source file's permissions don't depend on
    // the umask.
    auto outside = [&](const QString& name, QFileDevice::Permissions perms) {
        const QString path = In_Prog("outside/" + name);
        EXPECT_TRUE(Write_All(path, "-----BEGIN-----\n"));
        EXPECT_TRUE(QFile::setPermissions(path, perms));
        return path;
    };

    TFParGen pargen(9);
    ASSERT_TRUE(pargen.FormShow());
    // The answer is queued before the click, because the file dialog that the click opens takes it
    // from the recorder's script.
    auto pick_in_pargen = [&](const char* button, const QString& file) {
        rec.files.answers.push_back(file);
        pargen.findChild<QPushButton*>(QString::fromLatin1(button))->click();
    };
    TFMQTT_Bridges bridges(nullptr, 9);
    // Cell (1, 10) doubles as the mark that the form was already shown: the first pick shows the
    // form and writes "Y", and later picks skip both. A failed ASSERT_TRUE in here leaves only
    // this lambda, not the test.
    auto pick_in_bridges = [&](int col, const QString& file) {
        if (bridges.ACG_Bridges()->Cell(1, 10) != "Y") {
            ASSERT_TRUE(bridges.FormShow());
            bridges.ACG_Bridges()->Set_Cell(1, 10, "Y");
        }
        rec.files.answers.push_back(file);
        bridges.ACG_BridgesDblClickCell(1, col);
    };

    struct Case {
        const char* what;
        std::function<void()> act;
        QString path;
        const char* mode;
    };
    // The rows run in order and build on each other. A row with an empty act checks what an
    // earlier step left behind, such as the Certificates folder made by the broker.pem copy. Paths
    // are worked out here, but each act runs only in the loop below.
    const std::vector<Case> cases = {
        {"new project folder", [] {}, project, "0700"},
        {"ParGen.xml saved by the editor", [&] { pargen.Btn_OKClick(); }, in_project("ParGen.xml"), "0600"},
        {"ParGen.xml saved over a 0644 file",
         [&] {
             // The row before has already saved this file, so loosening it first shows that a
             // second save tightens the mode again.
             QFile::setPermissions(in_project("ParGen.xml"), kMode644);
             pargen.Btn_OKClick();
         },
         in_project("ParGen.xml"), "0600"},
        {"certificate copied by the parameter editor",
         [&] { pick_in_pargen("Btn_MQTT_Broker_Client_Cert", outside("broker.pem", kMode644)); },
         in_project("Certificates/broker.pem"), "0600"},
        {"Certificates folder made by that copy", [] {}, in_project("Certificates"), "0700"},
        {"key copied by the parameter editor from a 0600 file",
         [&] {
             pick_in_pargen("Btn_MQTT_Broker_Client_Cert_Key",
                            outside("broker.key", QFileDevice::ReadOwner | QFileDevice::WriteOwner));
         },
         in_project("Certificates/broker.key"), "0600"},
        {"certificate copied by the bridges editor", [&] { pick_in_bridges(12, outside("ca.pem", kMode644)); },
         in_project("Certificates/ca.pem"), "0600"},
        {"key copied by the bridges editor over a 0644 one",
         [&] {
             // The old content differs from the new, so the read after the loop can tell a real
             // overwrite from a file left alone.
             ASSERT_TRUE(Write_All(in_project("Certificates/client.key"), "old"));
             QFile::setPermissions(in_project("Certificates/client.key"), kMode644);
             rec.messages.answers.push_back(MsgResult::Yes);
             pick_in_bridges(14, outside("client.key", kMode644));
         },
         in_project("Certificates/client.key"), "0600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        // Mode_Of returns a std::string, so this compares text. A missing path gives "none" and
        // fails as well.
        EXPECT_EQ(Mode_Of(c.path), c.mode);
    }
    // Every copy arrived whole, and no message was needed but the one overwrite question.
    EXPECT_EQ(Read_All(in_project("Certificates/client.key")), QByteArray("-----BEGIN-----\n"));
    // This one is an ASSERT because the next line indexes the first entry.
    ASSERT_EQ(rec.messages.shown.size(), 1u);
    EXPECT_EQ(rec.messages.shown[0].buttons, MsgButtons::YesNoCancel);
}

} // namespace
} // namespace tess::test
