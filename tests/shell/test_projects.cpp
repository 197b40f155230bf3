// Create New Configuration and Open Configuration, through the main window's buttons.
#include "ShellFixture.h"
#include "shell/NewProject.h"
#include "shell/OpenConf.h"
#include "shell/Projects.h"

#include <QFileInfo>
#include <QLabel>
#include <QListWidget>

namespace tess::test {
namespace {

using Projects = Shell_Test;

// Works on the dialog object directly, without the main window. Each refused name must give
// exactly one error box and leave the dialog as it was, with the typed text kept for correction.
TEST_F(Projects, NewProjectNamesAndTheirMessages)
{
    Start(9);
    // This folder makes "plant" and "PLANT" duplicates. Both must be refused even on a file system
    // that tells upper and lower case apart.
    Make_Project("Plant");
    struct Case { QString name; QString message; };
    // The texts are compared exactly, so the wording for the empty name, with its capital P in
    // "Project", differs from that for a malformed one. The duplicate message needs a name that is
    // well formed but already taken.
    const std::vector<Case> cases = {
        {"", "Error! Name Project is not valid"},
        {"plant", "Error! Name project is not valid because directory already exists"},
        {"PLANT", "Error! Name project is not valid because directory already exists"},
        {"a/b", "Error! Name project is not valid"},
        {"a\\b", "Error! Name project is not valid"},
        {"..", "Error! Name project is not valid"},
        {".", "Error! Name project is not valid"},
        {"name.", "Error! Name project is not valid"},
        {"name ", "Error! Name project is not valid"},
        {"a:b", "Error! Name project is not valid"},
        {"a*b", "Error! Name project is not valid"},
        {QString("a") + QChar(9) + "b", "Error! Name project is not valid"},
    };
    TFNew_Project* dlg = FNew_Project();
    for (const Case& c : cases) {
        // Result and recorded boxes outlive a case, since one dialog and one recorder serve the
        // whole loop. Without this reset an earlier outcome could be taken for that of the current
        // click.
        dlg->setResult(QDialog::Rejected);
        rec.messages.shown.clear();
        dlg->E_New_Proj->setText(c.name);
        dlg->findChild<QPushButton*>("Btn_OK")->click();
        // Asserted, not just expected, because the next lines read element 0.
        ASSERT_EQ(rec.messages.shown.size(), 1u) << c.name.toStdString();
        EXPECT_EQ(rec.messages.shown[0].text, c.message) << c.name.toStdString();
        EXPECT_EQ(rec.messages.shown[0].icon, MsgIcon::Error);
        EXPECT_EQ(dlg->result(), int(QDialog::Rejected)) << "dialog stays open";
        EXPECT_EQ(dlg->E_New_Proj->text(), c.name);
    }
    EXPECT_FALSE(State().Project_Open());
    // No refused name may leave a folder behind, so the listing still holds "Plant" alone.
    EXPECT_EQ(QDir(In_Prog("PROJECTS")).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList({"Plant"}));
}

// Goes the whole way from the button to the labels. The scripted function plays the user while the
// dialog is up, and its return value becomes the dialog's answer to the main window.
TEST_F(Projects, NewProjectIsCreatedAndOpened)
{
    Start(9);
    modal_script.push_back([](QDialog* d) {
        auto* dlg = static_cast<TFNew_Project*>(d);
        dlg->E_New_Proj->setText("stale");
        dlg->show();  // each show empties the name
        EXPECT_EQ(dlg->E_New_Proj->text(), QString());
        dlg->E_New_Proj->setText("Line 2");
        emit dlg->E_New_Proj->returnPressed();  // Enter confirms like OK
        dlg->hide();
        // Returns the dialog's own result instead of a fixed Accepted, so the project opens only
        // if Enter really confirmed the dialog.
        return dlg->result();
    });
    Click("Btn_New");
    ASSERT_EQ(modals.size(), 1u);
    EXPECT_TRUE(rec.messages.shown.empty());
    EXPECT_TRUE(QFileInfo(In_Prog("PROJECTS/Line 2/bin")).isDir());
    EXPECT_EQ(State().Active_Project, QStringLiteral("Line 2"));
    // The state holds paths with the platform's separators, so the expected path is converted too.
    // On Windows the slashes become backslashes; elsewhere the text stays the same.
    EXPECT_EQ(State().Active_Project_Path, QDir::toNativeSeparators(In_Prog("PROJECTS/Line 2")));
    EXPECT_EQ(State().BACnet_Slave_Path, QDir::toNativeSeparators(In_Prog("PROJECTS/Line 2/BACnet_Slave.xml")));
    // Creating a project makes folders only. BACnet_Slave_Path already names a file that does not
    // exist at this point.
    EXPECT_TRUE(QDir(In_Prog("PROJECTS/Line 2")).entryList(QDir::Files).isEmpty()) << "no project file yet";
    EXPECT_EQ(Child<QLabel>("L_Name_Conf")->text(), QStringLiteral("Opened Configuration of the Converter : "));
    EXPECT_EQ(Child<QLabel>("L_Name_Conf_L2")->text(), QStringLiteral("Line 2"));
}

// Calls Create_Project without the dialog to see its return code. When creation fails, the state
// must not be left pointing at a project that was never made.
TEST_F(Projects, NewProjectWithoutProjectsFolder)
{
    Start(9);
    QDir(In_Prog("PROJECTS")).removeRecursively();
    EXPECT_EQ(Create_Project(State(), "A"), 105);
    EXPECT_FALSE(State().Project_Open());
}

// The project folder and the settings naming it are written before Start, which opens the last
// project from them. A cancelled dialog must then leave both state and label on "Old".
TEST_F(Projects, NewProjectCancelChangesNothing)
{
    Make_Project("Old");
    Write_Settings("<Conf_Settings><lastproj><projectname>Old</projectname></lastproj></Conf_Settings>");
    Start(9);
    Click("Btn_New");  // the runner answers Rejected
    EXPECT_EQ(State().Active_Project, QStringLiteral("Old"));
    EXPECT_EQ(Child<QLabel>("L_Name_Conf_L2")->text(), QStringLiteral("Old"));
}

// Accepting the dialog with nothing to choose closes the current project instead of keeping it:
// name and paths are emptied and the label changes.
TEST_F(Projects, OpenWithEmptyListLeavesNoProject)
{
    Make_Project("Old");
    Write_Settings("<Conf_Settings><lastproj><projectname>Old</projectname></lastproj></Conf_Settings>");
    Start(9);
    // Removed only after Start, so that "Old" is open in the state while the list has nothing to
    // offer.
    QDir(In_Prog("PROJECTS/Old")).removeRecursively();
    modal_script.push_back([](QDialog* d) {
        d->show();
        d->hide();
        return int(QDialog::Accepted);
    });
    Click("Btn_Open");
    EXPECT_FALSE(State().Project_Open());
    EXPECT_EQ(State().Active_Project, QString());
    EXPECT_TRUE(State().ParGen_Path.isEmpty());
    EXPECT_EQ(Child<QLabel>("L_Name_Conf")->text(), QStringLiteral("None Configuration Opened "));
}

// The name and path are put into the state in a different case from the folder "Beta". The dialog
// must still find the entry and report the name as listed, not as stored in the state.
TEST_F(Projects, OpenPreselectsTheOpenProjectIgnoringCase)
{
    Make_Project("Alpha");
    Make_Project("Beta");
    Make_Project("Gamma");
    Start(9);
    State().Active_Project = "beta";
    State().Active_Project_Path = QDir::toNativeSeparators(In_Prog("PROJECTS/BETA"));
    TFOpenConf* dlg = FOpenConf();
    dlg->show();
    QStringList listed;
    for (int i = 0; i < dlg->LB_Conf->count(); ++i) listed << dlg->LB_Conf->item(i)->text();
    // Sorted before comparing, so the test does not depend on the order in which the dialog lists
    // the folders.
    listed.sort();
    EXPECT_EQ(listed, QStringList({"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(dlg->Name_Conf, QStringLiteral("Beta"));
    EXPECT_EQ(dlg->LB_Conf->currentItem()->text(), QStringLiteral("Beta"));
    dlg->hide();

    // Nothing open: the first listed name is the choice.
    State().Active_Project_Path.clear();
    // Only the path was cleared and Active_Project still reads "beta", so it is the path that
    // tells whether a project is open. The choice is worked out anew on each show.
    dlg->show();
    EXPECT_EQ(dlg->Name_Conf, dlg->LB_Conf->item(0)->text());
    dlg->hide();
}

// Selecting a list entry is enough to change the dialog's choice; the main window then opens that
// project when the answer is Accepted.
TEST_F(Projects, OpenTheClickedProject)
{
    Make_Project("One");
    Make_Project("Two");
    Start(9);
    modal_script.push_back([](QDialog* d) {
        auto* dlg = static_cast<TFOpenConf*>(d);
        dlg->show();
        const auto found = dlg->LB_Conf->findItems("Two", Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1);
        // value(0) gives a null pointer for an empty result, where an index would read past the
        // end.
        dlg->LB_Conf->setCurrentItem(found.value(0));
        dlg->hide();
        return int(QDialog::Accepted);
    });
    Click("Btn_Open");
    EXPECT_EQ(State().Active_Project, QStringLiteral("Two"));
    EXPECT_EQ(State().MQTTBroker_Path, QDir::toNativeSeparators(In_Prog("PROJECTS/Two/MQTTBroker.xml")));
    EXPECT_EQ(Child<QLabel>("L_Name_Conf_L2")->text(), QStringLiteral("Two"));

    // Cancel keeps the project.
    Click("Btn_Open");
    EXPECT_EQ(State().Active_Project, QStringLiteral("Two"));
}

// Pins sizes and texts, so a deliberate change to either dialog has to be made here as well.
TEST_F(Projects, DialogLayouts)
{
    Start(9);
    EXPECT_EQ(FNew_Project()->size(), QSize(331, 162));
    EXPECT_EQ(FNew_Project()->windowTitle(), QStringLiteral("Create New Configuration"));
    EXPECT_EQ(FNew_Project()->findChild<QLabel*>("L_SW_Desc")->text(), QStringLiteral("Create New Configuration"));
    EXPECT_EQ(FNew_Project()->E_New_Proj->toolTip(), QStringLiteral("Insert here the name of new configuration"));
    EXPECT_EQ(FOpenConf()->size(), QSize(377, 351));
    EXPECT_EQ(FOpenConf()->windowTitle(), QStringLiteral("Open Configuration"));
    EXPECT_EQ(FOpenConf()->findChild<QLabel*>("L_SW_Desc")->text(), QStringLiteral("Open an Existing Configuration"));
    EXPECT_EQ(FOpenConf()->findChild<QLabel*>("L_SW_Code")->text(), QStringLiteral("PKQ4K09"));
    // The list grows with the dialog.
    FOpenConf()->show();
    // Measured after show, when the layout has been applied. The dialog then grows from 377 x 351
    // to 477 x 451, and the list must take up the full 100 pixels each way.
    const QSize list = FOpenConf()->LB_Conf->size();
    FOpenConf()->resize(477, 451);
    EXPECT_EQ(FOpenConf()->LB_Conf->size(), list + QSize(100, 100));
    FOpenConf()->hide();
}

} // namespace
} // namespace tess::test
