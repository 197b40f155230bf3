/*
 * Lets the shell tests run a complete configurator without user input. A test may first write
 * project folders and settings into the temporary folder; Start then resets the shared state for a
 * model, builds the forms there and returns the main window. Clicks go to the window's own
 * buttons, and a dialog they open reaches the modal runner, which records it and answers from the
 * script. TearDown removes the forms, the static hooks and the shared state.
 */
#pragma once
// A main window started in a temporary program folder, with recorders for every modal seam.
#include "common/LangTexts.h"
#include "common/SharedState.h"
#include "platform/Modal.h"
#include "tests/support/Recorders.h"
#include "shell/AllTexts.h"
#include "shell/Forms.h"
#include "shell/MainWindow.h"
#include "protocols/bacnet/BACnetEngUnit.h"
#include "protocols/bacnet/BACnetSlaveSetAccess.h"
#include "protocols/httprest/HTTPRESTServer.h"
#include "protocols/modbus/ModbusTCPMasterSetAccess.h"
#include "tests/support/TestSupport.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace tess::test {

class Shell_Test : public ::testing::Test {
protected:
    QTemporaryDir dir;
    Scoped_Recorders rec;
    // Every dialog shown modally, and what each answers (Rejected when the script is empty).
    std::vector<QDialog*> modals;
    std::deque<std::function<int(QDialog*)>> modal_script;
    Scoped_Modal_Runner runner{[this](QDialog* d) {
        modals.push_back(d);
        if (modal_script.empty()) return int(QDialog::Rejected);
        // The answer leaves the queue before it runs, so it may itself queue answers or open
        // another dialog, which then takes the next one.
        auto f = std::move(modal_script.front());
        modal_script.pop_front();
        return f(d);
    }};

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        Register_All_Texts();
    }
    void TearDown() override
    {
        // Forms go first, while the state and hooks are still there; the folder is deleted later,
        // with the members.
        Destroy_Forms();
        TFTessareleFirmWare::Set_Catalog_Loader({});
        TFTessareleFirmWare::Set_EDE_Exporter({});
        TFTessareleFirmWare::Set_Version_Checker({});
        TFTessareleFirmWare::Set_Device_Builder({});
        Reset_State();
    }

    QString Prog() const { return QDir::toNativeSeparators(dir.path()); }
    QString In_Prog(const QString& rel) const { return QDir(dir.path()).filePath(rel); }

    // Starts the configurator of `model` in the temporary folder.
    TFTessareleFirmWare* Start(int model)
    {
        Reset_State(model);
        Create_Forms(Prog());
        return FTessareleFirmWare();
    }
    TFTessareleFirmWare* Main() { return FTessareleFirmWare(); }

    template <class W = QWidget> W* Child(const QString& name)
    {
        return Main()->findChild<W*>(name, Qt::FindDirectChildrenOnly);
    }
    void Click(const QString& name)
    {
        auto* b = Child<QAbstractButton>(name);
        ASSERT_NE(b, nullptr) << name.toStdString();
        // click() also works on a hidden button, so tests can press buttons that the model's
        // layout leaves out.
        b->click();
    }
    void Make_Project(const QString& name) { QDir().mkpath(In_Prog(QStringLiteral("PROJECTS/") + name)); }
    void Write_Settings(const QByteArray& xml) { ASSERT_TRUE(Write_All(In_Prog(QStringLiteral("Tessarel.xml")), xml)); }
};

} // namespace tess::test
