/*
 * Drives the boot form as a user would and checks its messages, the two update files and the start
 * of the updater. In most tests the form gets a scripted pinger with a fake clock, and recorders
 * take the place of the message and shell services. An update passes through the address check,
 * the ping, the writing of the files and the start of the program; the tests break off this path
 * at different points and check that nothing later happened. One test starts a real helper
 * process, and the last one runs the ping sequence without a form.
 */
#include "common/LangTexts.h"
#include "common/SharedState.h"
#include "deviceupdate/Boot.h"
#include "deviceupdate/DeviceupdateTexts.h"
#include "platform/Paths.h"
#include "tests/support/Recorders.h"
#include "tests/deviceupdate/DeviceupdateFixture.h"
#include "tests/support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>

using namespace tess;
using tess::test::Script_Pinger;
using tess::test::Update_Folder;

namespace {

std::string S(const QString& s) { return s.toStdString(); }

// The form is declared last and so destroyed first, while the pinger and the folder it works with
// still exist.
class BootForm : public ::testing::Test {
protected:
    Scoped_Recorders rec;
    Update_Folder folder{9};
    Script_Pinger pinger;
    std::unique_ptr<TFBoot> form;

    // The texts and the shared state are in place before the form is created. The clock reads the
    // pinger's counter, so a ping sequence of 5000 ms takes no real time. By default the device
    // answers.
    void SetUp() override
    {
        Register_Deviceupdate_Texts();
        Lang_Texts().Load_Default_Texts();
        folder.Use_In_State(9);
        form = std::make_unique<TFBoot>();
        form->pinger = &pinger;
        form->Ping_Clock = [this]() { return pinger.now; };
        form->Updater_Wait_Ms = 2000;
        pinger.when_empty = Script_Pinger::Reply();
    }
    // The shared state outlives the fixture and would otherwise hand paths into a deleted folder
    // to the next test.
    void TearDown() override { Reset_State(); }

    QLineEdit* Edit(int i) { return form->findChild<QLineEdit*>(QStringLiteral("E_IP%1").arg(i)); }
    void Type_Address(const QStringList& octets)
    {
        for (int i = 0; i < 4; ++i) Edit(i + 1)->setText(octets[i]);
    }
    // sendEvent delivers the key directly and returns after it has been handled, so the widget
    // needs no active window. Any text other than a dot is sent with the key code of 5, while the
    // text itself decides what is inserted.
    void Key(QWidget* w, const QString& text)
    {
        QKeyEvent press(QEvent::KeyPress, text == "." ? Qt::Key_Period : Qt::Key_5, Qt::NoModifier, text);
        QCoreApplication::sendEvent(w, &press);
    }
    // The two descriptions go to different places: this one into the project's bin folder, the
    // other into the program folder, where the updater is started.
    QString Boot_File() const { return QDir(folder.bin_dir).filePath("Ethernet_Update.xml"); }
    QString Sitara_File() const { return QDir(folder.program_dir).filePath("Ethernet_Update_Sitara.xml"); }
};

} // namespace

TEST_F(BootForm, LayoutNamesAndTextsAtShow)
{
    form->show();
    EXPECT_EQ(form->size(), QSize(449, 158));
    // The visible panels lie one below the other, and their heights 69 + 49 + 40 give the form's
    // 158. The hidden options panel has a height of its own, 72, that is not part of this sum.
    const std::pair<const char*, QRect> panels[] = {
        {"P_Title", QRect(0, 0, 449, 69)}, {"P_IP_Address", QRect(0, 69, 449, 49)}, {"P_Button", QRect(0, 118, 449, 40)}};
    for (const auto& [name, rect] : panels) {
        QWidget* p = form->findChild<QWidget*>(name);
        ASSERT_NE(p, nullptr) << name;
        EXPECT_EQ(p->geometry(), rect) << name;
        EXPECT_TRUE(p->isVisible()) << name;
    }
    QWidget* options = form->findChild<QWidget*>("P_Options");
    ASSERT_NE(options, nullptr);
    EXPECT_FALSE(options->isVisible());
    EXPECT_EQ(options->height(), 72);
    for (int i = 1; i <= 4; ++i) {
        ASSERT_NE(Edit(i), nullptr);
        EXPECT_EQ(Edit(i)->width(), 41);
        EXPECT_EQ(Edit(i)->parentWidget()->objectName(), "P_IP_Address");
    }
    EXPECT_EQ(form->windowTitle(), "Update Device by Ethernet (UDP)");
    EXPECT_EQ(form->findChild<QLabel*>("L_SW_Code")->text(), "PKQ4K09");
    EXPECT_EQ(form->findChild<QLabel*>("L_SW_Desc")->text(), "Update Device Using the Ethernet Port");
    EXPECT_EQ(form->findChild<QLabel*>("L_IP_Address")->text(), "Insert the IP Address of Device");
    EXPECT_EQ(form->findChild<QLabel*>("L_Update_Option")->text(), "Select Update Options");
    auto* options_list = form->findChild<QComboBox*>("CB_Update_Options");
    ASSERT_EQ(options_list->count(), 3);
    EXPECT_EQ(options_list->itemText(0), "Firmware + Configuration");
    EXPECT_EQ(options_list->itemText(2), "Configuration");
    EXPECT_EQ(form->findChild<QCheckBox*>("CB_Update_Option_Read_Back")->text(), "Read Back");
    EXPECT_TRUE(form->findChild<QCheckBox*>("CB_Update_Option_Read_Back")->isChecked());
    EXPECT_EQ(form->findChild<QPushButton*>("Btn_Cancel")->text(), "Cancel");
    EXPECT_EQ(form->findChild<QPushButton*>("Btn_Update")->text(), "Execute Update Firmware");
    EXPECT_EQ(Edit(3)->toolTip(), "Insert third byte of IP Address");
    EXPECT_EQ(form->findChild<QPushButton*>("Btn_Update")->toolTip(), "Start the update of Device");

    // Texts follow a language switch at the next show.
    form->hide();
    // Replaces the text behind the window title while the form is hidden, so only a form that
    // reads its texts again on show passes.
    Lang_Texts().Set(1202, QStringLiteral("Aggiorna"));
    form->show();
    EXPECT_EQ(form->windowTitle(), "Aggiorna");
}

// The remembered address is split over the four edits at show.
TEST_F(BootForm, PrefillFromRememberedAddress)
{
    const std::pair<const char*, QStringList> cases[] = {
        {"10.0.0.7", {"10", "0", "0", "7"}},
        {" 192.168.001.2 ", {"192", "168", "001", "2"}},
        {"300.1.1.1", {"0", "0", "0", "0"}},
        {"1.2.3", {"0", "0", "0", "0"}},
        {"", {"0", "0", "0", "0"}},
    };
    for (const auto& [remembered, octets] : cases) {
        // The form is created before the address is stored, so the test also shows that the
        // address is read at show and not in the constructor.
        TFBoot fresh;
        State().Last_IP_Address = QString::fromLatin1(remembered);
        fresh.show();
        QStringList shown;
        for (int i = 1; i <= 4; ++i) shown << fresh.findChild<QLineEdit*>(QStringLiteral("E_IP%1").arg(i))->text();
        EXPECT_EQ(shown, octets) << remembered;
        EXPECT_EQ(fresh.focusWidget(), fresh.findChild<QLineEdit*>("E_IP1")) << remembered;
    }
}

TEST_F(BootForm, DotMovesToNextOctetAndIsNeverInserted)
{
    form->show();
    Type_Address({"1", "2", "3", "4"});
    Edit(1)->setFocus();
    for (int i = 1; i <= 3; ++i) {
        Key(Edit(i), ".");
        // form->focusWidget() gives the child that last took the focus within the form, which
        // works even when the window is not the active one.
        EXPECT_EQ(form->focusWidget(), Edit(i + 1)) << i;
    }
    // The last edit has no successor: the dot is swallowed and the focus stays.
    Key(Edit(4), ".");
    EXPECT_EQ(form->focusWidget(), Edit(4));
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(Edit(i)->text(), QString::number(i));
    // Other keys pass unchanged.
    Key(Edit(4), "5");
    // setText leaves the cursor at the end, so typing 5 after "4" gives "45".
    EXPECT_EQ(Edit(4)->text(), "45");
    // A disabled next edit keeps the focus where it is.
    Edit(2)->setEnabled(false);
    Edit(1)->setFocus();
    Key(Edit(1), ".");
    EXPECT_EQ(form->focusWidget(), Edit(1));
}

// The address check comes first: a refused address shows one error and leaves the pinger, the
// updater, both files and the remembered address untouched.
TEST_F(BootForm, RefusedAddressesPingNothingAndWriteNothing)
{
    form->show();
    // Each entry breaks one rule: out of range, not a number, empty, a dot inside an octet,
    // trailing characters, and a sign. "-0" is refused although its value would be in range, so a
    // plain range test on the converted number is not enough.
    const QStringList bad[] = {{"256", "1", "1", "1"}, {"a", "1", "1", "1"}, {"", "1", "1", "1"},
                               {"1.2", "3", "4", "5"}, {"1", "1", "1", "1/x"}, {"-0", "1", "1", "1"}};
    for (const QStringList& octets : bad) {
        rec.messages.shown.clear();
        Type_Address(octets);
        form->Btn_UpdateClick();
        ASSERT_EQ(rec.messages.shown.size(), 1u) << S(octets.join('|'));
        EXPECT_EQ(rec.messages.shown[0].text, "Error!!! Check the Ip Address");
        EXPECT_EQ(rec.messages.shown[0].icon, MsgIcon::Error);
    }
    EXPECT_TRUE(pinger.hosts.isEmpty());
    EXPECT_TRUE(rec.shell.started.empty());
    EXPECT_FALSE(QFile::exists(Boot_File()));
    EXPECT_FALSE(QFile::exists(Sitara_File()));
    EXPECT_EQ(State().Last_IP_Address, "192.168.2.205");
}

// The full path of a successful update, from the typed address to the started program.
TEST_F(BootForm, AcceptedAddressIsPingedRememberedWrittenAndUpdaterStarted)
{
    folder.Put_ParGen("DVQ4K09-MSTP-R71-B2");
    form->BACnetType = 1;
    form->show();
    Type_Address({"192", "168", "001", " 7"});
    form->Btn_UpdateClick();
    EXPECT_TRUE(rec.messages.shown.empty()) << S(rec.messages.Last_Text());
    // The sequence ends with the second answer, so exactly two requests are sent.
    EXPECT_EQ(pinger.hosts, (QStringList{"192.168.1.7", "192.168.1.7"}));
    // The payload has 24 bytes, the letters a to w and then a again, which matches the default
    // size of a scripted reply.
    EXPECT_EQ(pinger.last_payload, QByteArray("abcdefghijklmnopqrstuvwa"));
    EXPECT_EQ(pinger.last_timeout, 400);
    EXPECT_EQ(State().Last_IP_Address, "192.168.1.7");
    EXPECT_EQ(State().Boot_Update_Option, 0);
    EXPECT_TRUE(State().Boot_Read_Back);

    const QString boot = test::Tree_Of_File(Boot_File());
    EXPECT_TRUE(boot.contains("\n  IP_Address_Dev=192.168.1.7\n")) << S(boot);
    // The second argument is the BACnetType set on the form above, so the code in the file must
    // follow that setting.
    EXPECT_TRUE(boot.contains("\n    Protection=" + Protection_Code(9, 1) + "\n"));
    // The outline shows a container as a bare name, and four blanks mean two levels below the
    // root.
    EXPECT_EQ(boot.count("\n    Operation\n"), 3);
    const QString sitara = test::Tree_Of_File(Sitara_File());
    EXPECT_TRUE(sitara.contains("\n  IP_Address_Dev=192.168.1.7\n")) << S(sitara);
    // Index 6 of the model-9 list is an MS/TP code: no variant suffix.
    EXPECT_TRUE(sitara.contains("\n  HardwareName=DVQ4K09\n"));
    // The outline writes separators as "/", so the expected folder has to be converted in the same
    // way.
    EXPECT_TRUE(sitara.contains("\n  PathFirmwareSitara=" + QString(Firmware_Cache_Dir()).replace(QDir::separator(), '/') + "\n"));

    ASSERT_EQ(rec.shell.started.size(), 1u);
    // The updater gets no arguments. It is started with the program folder as its working folder,
    // the same folder that holds the Sitara description.
    EXPECT_EQ(rec.shell.started[0].program, Join_Path(folder.program_dir, Executable_Name("netupdater")));
    EXPECT_TRUE(rec.shell.started[0].args.isEmpty());
    EXPECT_EQ(rec.shell.started[0].work_dir, QDir(folder.program_dir).absolutePath());
}

// Silence and a failed request are told apart: silence is a warning without details, a failure is
// an error with the pinger's reason on a second line. Neither stores the address, writes the boot
// file or starts the updater.
TEST_F(BootForm, SilentDeviceWarnsFailedPingErrorsNothingStored)
{
    form->show();
    Type_Address({"127", "0", "0", "1"});
    pinger.when_empty = Script_Pinger::Silent();
    form->Btn_UpdateClick();
    ASSERT_EQ(rec.messages.shown.size(), 1u);
    EXPECT_EQ(rec.messages.shown[0].text, "Device Not Found!");
    EXPECT_EQ(rec.messages.shown[0].icon, MsgIcon::Warning);

    rec.messages.shown.clear();
    pinger.when_empty = Script_Pinger::Fail("This user may not send ICMP echo requests");
    form->Btn_UpdateClick();
    ASSERT_EQ(rec.messages.shown.size(), 1u);
    EXPECT_EQ(rec.messages.shown[0].icon, MsgIcon::Error);
    EXPECT_EQ(rec.messages.shown[0].text, "Error!!! Check the Ip Address\nThis user may not send ICMP echo requests");

    EXPECT_EQ(State().Last_IP_Address, "192.168.2.205");
    EXPECT_FALSE(QFile::exists(Boot_File()));
    EXPECT_TRUE(rec.shell.started.empty());
}

// Blocks in every request like the system's echo client, and never hears an answer.
struct Blocking_Silent_Pinger : Pinger {
    // Atomic because the form may run Echo on another thread while its clock reads the counter and
    // the test looks at the results.
    std::atomic<int> requests{0}, inside{0}, most_inside{0};
    std::atomic<qint64> now{0};
    Echo_Result Echo(const QString&, const QByteArray&, int timeout_ms) override
    {
        const int n = ++inside;
        int seen = most_inside.load();
        // Raises the maximum to n unless another thread has already stored a higher value. A
        // failed exchange loads the current value into seen, so the loop ends as soon as seen
        // reaches n.
        while (n > seen && !most_inside.compare_exchange_weak(seen, n)) {}
        ++requests;
        // Really blocks for 15 ms while the fake clock moves by the full timeout. Thirteen
        // requests thus take about 195 ms instead of more than 5 seconds, long enough for timers
        // to fire in between.
        QThread::msleep(15);
        now += timeout_ms;
        --inside;
        return Script_Pinger::Silent();
    }
};

// The shown form with an address typed, pinging a silent device that blocks like the real one.
class BootFormSilentDevice : public BootForm {
protected:
    Blocking_Silent_Pinger silent;
    // The base SetUp must run first because it creates the form. Its pinger and clock are then
    // both replaced; a clock still tied to the old pinger would stand still and the sequence would
    // not reach its time limit.
    void SetUp() override
    {
        BootForm::SetUp();
        form->pinger = &silent;
        form->Ping_Clock = [this]() { return silent.now.load(); };
        form->show();
        Type_Address({"127", "0", "0", "1"});
    }
};

TEST_F(BootFormSilentDevice, WindowStaysResponsiveWhileThePingRuns)
{
    auto* update = form->findChild<QPushButton*>(QStringLiteral("Btn_Update"));
    ASSERT_NE(update, nullptr);

    int ticks = 0;
    QTimer timer;
    timer.setInterval(5);
    // The timer can tick only if events are handled while the outer click is still waiting for the
    // ping, so the tick count shows that the window is responsive. The second press arrives inside
    // the first one and must have no effect.
    QObject::connect(&timer, &QTimer::timeout, [&]() {
        ++ticks;
        form->update();
        if (ticks == 3) update->click();  // a second press while the first ping runs
    });
    timer.start();
    update->click();
    timer.stop();

    EXPECT_GT(ticks, 3);
    // One sequence only: 13 requests of 400 ms fill the 5000 ms, one request at a time.
    EXPECT_EQ(silent.requests.load(), 13);
    EXPECT_EQ(silent.most_inside.load(), 1);
    ASSERT_EQ(rec.messages.shown.size(), 1u);
    EXPECT_EQ(rec.messages.shown[0].text, "Device Not Found!");
    EXPECT_FALSE(QFile::exists(Boot_File()));
}

TEST_F(BootFormSilentDevice, CancelDuringThePingEndsTheUpdate)
{
    // Fires after 20 ms, while the silent sequence still has most of its roughly 195 ms to go. The
    // press is handled inside the outer click, which returns once the sequence has ended.
    QTimer::singleShot(20, form.get(), [&]() { form->findChild<QPushButton*>(QStringLiteral("Btn_Cancel"))->click(); });
    form->findChild<QPushButton*>(QStringLiteral("Btn_Update"))->click();
    // Cancelling closes the form without a message; even the "Device Not Found!" warning must not
    // follow.
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(rec.messages.shown.empty());
    EXPECT_EQ(State().Last_IP_Address, "192.168.2.205");
    EXPECT_FALSE(QFile::exists(Boot_File()));
    EXPECT_TRUE(rec.shell.started.empty());
}

// The device would answer here, so the missing image alone stops the update. The message names the
// full path of the image that was looked for.
TEST_F(BootForm, MissingFirmwareImageStopsBeforeAnyFile)
{
    QFile::remove(Firmware_Image_Path(folder.master_dir, 9));
    form->show();
    Type_Address({"127", "0", "0", "1"});
    form->Btn_UpdateClick();
    ASSERT_EQ(rec.messages.shown.size(), 1u);
    EXPECT_EQ(rec.messages.shown[0].icon, MsgIcon::Error);
    EXPECT_TRUE(rec.messages.shown[0].text.contains(Firmware_Image_Path(folder.master_dir, 9)));
    EXPECT_FALSE(QFile::exists(Boot_File()));
    EXPECT_FALSE(QFile::exists(Sitara_File()));
    EXPECT_TRUE(rec.shell.started.empty());
}

TEST_F(BootForm, NewUpdateRefusedWhileUpdaterRuns)
{
    // A short wait, so the click returns while the recorded updater still counts as running.
    form->Updater_Wait_Ms = 30;
    rec.shell.running_polls = 1000000;  // the updater outlives the wait
    form->show();
    Type_Address({"127", "0", "0", "1"});
    form->Btn_UpdateClick();
    ASSERT_EQ(rec.shell.started.size(), 1u);
    // Keeps the file of the first update, to show that the refused one does not overwrite what the
    // running updater may still read.
    const QByteArray written = test::Read_All(Sitara_File());

    Type_Address({"127", "0", "0", "2"});
    pinger.hosts.clear();
    form->Btn_UpdateClick();
    ASSERT_EQ(rec.messages.shown.size(), 1u);
    EXPECT_EQ(rec.messages.shown[0].icon, MsgIcon::Error);
    // The refusal comes before the ping, not just before the start.
    EXPECT_TRUE(pinger.hosts.isEmpty());
    EXPECT_EQ(rec.shell.started.size(), 1u);
    EXPECT_EQ(test::Read_All(Sitara_File()), written);

    rec.shell.running_polls = 0;  // it has ended
    // The second address is still in the edits, so this update must succeed and write a different
    // file.
    form->Btn_UpdateClick();
    EXPECT_EQ(rec.shell.started.size(), 2u);
    EXPECT_NE(test::Read_All(Sitara_File()), written);
}

// The real start: a helper program stands in for the updater in the program folder.
TEST(BootFormUpdater, StartsUpdaterFromProgramFolderAndWaitsForIt)
{
    Register_Deviceupdate_Texts();
    Lang_Texts().Load_Default_Texts();
    // Only the message service is replaced here. The shell service stays the real one, since a
    // process has to be started.
    RecordingMessageService messages;
    Set_Message_Service(&messages);
    Update_Folder folder(9);
    folder.Use_In_State(9);
    const QString updater = QDir(folder.program_dir).filePath(Executable_Name("netupdater"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(FAKE_UPDATER_PATH), updater));
    // Adds the right to execute, without which the copy could not be started on systems that check
    // it.
    QFile::setPermissions(updater, QFile::permissions(updater) | QFileDevice::ExeOwner);
    const QString marker = QDir(folder.program_dir).filePath("started.txt");

    Script_Pinger pinger;
    pinger.when_empty = Script_Pinger::Reply();
    TFBoot form;
    form.pinger = &pinger;
    form.Ping_Clock = [&]() { return pinger.now; };
    form.show();
    for (int i = 1; i <= 4; ++i) form.findChild<QLineEdit*>(QStringLiteral("E_IP%1").arg(i))->setText("1");

    // An updater that ends within the wait: the click returns after it ended.
    test::Write_All(QDir(folder.program_dir).filePath("sleep_ms"), "300");
    QElapsedTimer t;
    t.start();
    form.Btn_UpdateClick();
    // The helper sleeps for 300 ms. The limit of 250 leaves room for timer inaccuracy and still
    // shows that the click waited.
    EXPECT_GE(t.elapsed(), 250);
    EXPECT_TRUE(messages.shown.empty()) << S(messages.Last_Text());
    const QByteArray record = test::Read_All(marker);
    EXPECT_TRUE(record.contains("args=0\n")) << record.toStdString();
    // The helper reports its working folder with links resolved, so the expected path must be the
    // canonical one; a temporary folder reached through a link would differ otherwise.
    EXPECT_TRUE(record.contains("cwd=" + QDir(folder.program_dir).canonicalPath().toUtf8() + "\n")) << record.toStdString();
    EXPECT_FALSE(form.Updater_Running());

    // An updater that outlives the wait keeps running; a new update is refused until it ends.
    QFile::remove(marker);
    test::Write_All(QDir(folder.program_dir).filePath("sleep_ms"), "1500");
    form.Updater_Wait_Ms = 50;
    t.restart();
    form.Btn_UpdateClick();
    // The helper needs at least 1500 ms, so returning within 1200 shows that the click gave up
    // waiting after its 50 ms.
    EXPECT_LT(t.elapsed(), 1200);
    EXPECT_TRUE(form.Updater_Running());
    form.Btn_UpdateClick();
    ASSERT_EQ(messages.shown.size(), 1u);
    while (form.Updater_Running() && t.elapsed() < 20000) QThread::msleep(20);
    EXPECT_FALSE(form.Updater_Running());
    // The helper writes the marker after its sleep, so its presence shows that the process ran to
    // its end and was not killed when the wait ran out.
    EXPECT_TRUE(QFile::exists(marker));

    // The service is unset because the recorder is a local object that ends with this test.
    Set_Message_Service(nullptr);
    Reset_State();
}

// Runs the sequence with scripted answers on the fake clock and compares verdict, ping_res and
// number of requests.
TEST(PingSequence, AnswersTimeoutsAndFailures)
{
    using P = Script_Pinger;
    struct Case {
        const char* name;
        std::vector<Echo_Result> script;
        Echo_Result after;
        bool answered;
        int ping_res;
        int requests;  // -1: not checked
    };
    // Success takes two answers, though not right at the start: two timeouts and two replies make
    // 4 requests. A reply without data does not count as an answer. ping_res alone does not tell
    // the outcome: it is 1 after success, but also when a request fails after one answer.
    const Case cases[] = {
        {"answers every echo: stops after the second", {}, P::Reply(), true, 1, 2},
        {"answers late", {P::Silent(), P::Silent(), P::Reply()}, P::Reply(), true, 1, 4},
        {"one answer then silence until 5000 ms", {P::Reply()}, P::Silent(), false, 2, -1},
        {"silent", {}, P::Silent(), false, 2, 13},
        {"reply without data", {}, P::Reply(0), false, 2, -1},
        {"fails at once", {}, P::Fail("no socket"), false, 0, 1},
        {"fails after an answer", {P::Reply()}, P::Fail("no socket"), false, 1, 2},
    };
    for (const Case& c : cases) {
        P pinger;
        pinger.script.assign(c.script.begin(), c.script.end());
        pinger.when_empty = c.after;
        const Ping_Sequence_Result r = Run_Ping_Sequence(pinger, "127.0.0.1", [&]() { return pinger.now; });
        EXPECT_EQ(r.answered, c.answered) << c.name;
        EXPECT_EQ(r.ping_res, c.ping_res) << c.name;
        if (c.requests >= 0) {
            EXPECT_EQ(pinger.hosts.size(), c.requests) << c.name;
        }
        // A last request may start just before 5000 and use its full 400 ms; the 3 allows for a
        // quick answer.
        EXPECT_LE(pinger.now, 5000 + 400 + 3) << c.name;
        if (c.after.status == Echo_Status::Failed) {
            EXPECT_EQ(r.reason, "no socket") << c.name;
        }
    }
}
