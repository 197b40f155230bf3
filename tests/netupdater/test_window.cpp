// The updater's window: layout, log and progress calls, reading the description, a run through
// the window's calls from the worker threads, and closing at any moment.
#include "netupdater/MainWindow.h"
#include "netupdater/Ping.h"
#include "tests/support/Recorders.h"
#include "tests/netupdater/UpdateFixture.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <pugixml.hpp>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QThread>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace tess;
using namespace tess::test;

namespace {

// A missing child is recorded with EXPECT_NE, since the ASSERT macros cannot be used in a function
// that returns a value. The null pointer is then returned to the caller, with the name already in
// the failure text.
template <class W>
W* Find(QWidget& w, const char* name)
{
    W* c = w.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// Sets the four members the tests vary and leaves the rest of Updater_Setup at its defaults.
// Without a pinger argument the member is an empty shared_ptr.
Updater_Setup Setup_For(const QString& description, const QString& settings, std::shared_ptr<Net_Pinger> pinger = {},
                        const Update_Timings& timings = {})
{
    Updater_Setup s;
    s.timings = timings;
    s.description_path = description;
    s.settings_path = settings;
    s.pinger = std::move(pinger);
    return s;
}

} // namespace

TEST(UpdaterWindow, LayoutAndInitialTexts)
{
    QTemporaryDir dir;
    // The temporary directory is new and empty, so neither file exists and the texts checked below
    // are those the window has without a description.
    TFMain w(Setup_For(QDir(dir.path()).filePath("none.xml"), QDir(dir.path()).filePath("s.xml")));
    EXPECT_EQ(w.size(), QSize(618, 384));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("FMain"));
    EXPECT_EQ(Find<QLabel>(w, "L_SW_Code")->text(), QStringLiteral("PKQ4K07"));
    EXPECT_EQ(Find<QLabel>(w, "L_SW_Desc")->text(), QStringLiteral("Update Device PKQ4K07"));
    EXPECT_EQ(Find<QLabel>(w, "LVer")->text(), QStringLiteral("Ver. 1.000"));
    // The four panels are stacked without a gap: 0 + 69 = 69, 69 + 259 = 328, 328 + 16 = 344 and
    // 344 + 40 = 384, the window height. Changing one height means moving all panels below it.
    EXPECT_EQ(Find<QWidget>(w, "P_Title")->geometry(), QRect(0, 0, 618, 69));
    EXPECT_EQ(Find<QWidget>(w, "PMain")->geometry(), QRect(0, 69, 618, 259));
    EXPECT_EQ(Find<QWidget>(w, "PProgress")->geometry(), QRect(0, 328, 618, 16));
    EXPECT_EQ(Find<QWidget>(w, "P_Button")->geometry(), QRect(0, 344, 618, 40));
    EXPECT_EQ(Find<QProgressBar>(w, "PB_Update")->maximum(), 100);
    EXPECT_EQ(Find<QPushButton>(w, "Btn_OK")->text(), QStringLiteral("OK"));
    EXPECT_EQ(Find<QPushButton>(w, "Btn_Cancel")->text(), QStringLiteral("Cancel"));
    const QPalette p = Find<QTextEdit>(w, "RE_UpdateOutput")->palette();
    EXPECT_EQ(p.color(QPalette::Base), QColor(Qt::black));
    EXPECT_EQ(p.color(QPalette::Text), QColor(0, 255, 0));
}

TEST(UpdaterWindow, LogLinesAndProgressBar)
{
    QTemporaryDir dir;
    TFMain w(Setup_For(QDir(dir.path()).filePath("none.xml"), QDir(dir.path()).filePath("s.xml")));
    // isVisible() is true for a child widget only when its parents are shown too, so the button
    // checks at the end need a shown window.
    w.show();
    auto* log = Find<QTextEdit>(w, "RE_UpdateOutput");
    // Index -1 appends a line and returns its index. An index from 0 to the line count less one
    // replaces that line. Any other tried here, such as 2 with two lines, comes back unchanged and
    // leaves the log alone.
    EXPECT_EQ(w.Diplay_Update(QStringLiteral("Check Internet Connection..."), -1), 0);
    EXPECT_EQ(w.Diplay_Update(QStringLiteral("second"), -1), 1);
    EXPECT_EQ(w.Diplay_Update(QStringLiteral("Check Internet Connection... OK"), 0), 0);
    EXPECT_EQ(w.Diplay_Update(QStringLiteral("ignored"), 2), 2);   // the line count: nothing
    EXPECT_EQ(w.Diplay_Update(QStringLiteral("ignored"), -7), -7);
    // CR and LF each become one blank, hence the two blanks in "a  body". An entry therefore stays
    // on one line, and the indexes of Log() keep matching the lines in the text widget.
    EXPECT_EQ(w.Diplay_Update(QStringLiteral("HTTP Error: x (a\r\nbody)"), 1), 1);
    EXPECT_EQ(log->toPlainText(), QStringLiteral("Check Internet Connection... OK\nHTTP Error: x (a  body)"));
    EXPECT_EQ(w.Log().size(), 2);

    auto* bar = Find<QProgressBar>(w, "PB_Update");
    // Values are clamped to 0..100 before they reach the bar, while the return value stays 0 even
    // for 150 and -5.
    for (auto [in, out] : {std::pair{150, 100}, {-5, 0}, {57, 57}}) {
        EXPECT_EQ(w.Diplay_Progress(in), 0);
        EXPECT_EQ(bar->value(), out);
    }
    Scoped_Recorders rec;
    // One scripted answer for each of the three questions. The error box comes after them, so it
    // is entry 3 of the recorded messages.
    rec.messages.answers = {MsgResult::Yes, MsgResult::No, MsgResult::Cancel};
    EXPECT_EQ(w.Ask_User_Confirmation(QStringLiteral("q")), Answer_Yes);
    EXPECT_EQ(w.Ask_User_Confirmation(QStringLiteral("q")), Answer_No);
    EXPECT_EQ(w.Ask_User_Confirmation(QStringLiteral("q")), Answer_Cancel);
    EXPECT_EQ(w.Show_MessageDLG(QStringLiteral("box")), 0);
    // ASSERT stops the test here, as the next checks index the recorded messages.
    ASSERT_EQ(rec.messages.shown.size(), 4u);
    EXPECT_EQ(rec.messages.shown[3].icon, MsgIcon::Error);
    EXPECT_EQ(rec.messages.shown[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(w.Diplay_Button(), 0);
    EXPECT_TRUE(Find<QPushButton>(w, "Btn_OK")->isVisible());
    EXPECT_FALSE(Find<QPushButton>(w, "Btn_Cancel")->isVisible());
    w.close();
}

TEST(UpdaterWindow, WithoutDescriptionNothingIsContacted)
{
    QTemporaryDir dir;
    // The test keeps its own reference, so it can still read the list of pinged hosts at the end.
    auto pinger = std::make_shared<Script_Pinger>(nullptr);
    TFMain w(Setup_For(QDir(dir.path()).filePath("none.xml"), QDir(dir.path()).filePath("s.xml"), pinger));
    w.show();
    // Lets queued events run first, so that an update started from the event loop would show up in
    // the checks that follow.
    QApplication::processEvents();
    EXPECT_TRUE(w.Log().isEmpty());
    EXPECT_FALSE(Find<QPushButton>(w, "Btn_OK")->isVisible());
    EXPECT_TRUE(Find<QPushButton>(w, "Btn_Cancel")->isVisible());
    EXPECT_EQ(Find<QPushButton>(w, "Btn_Cancel")->pos(), QPoint(16, 6));
    // The update object exists even without a description; it is just not running.
    ASSERT_NE(w.UTTPS_Update(), nullptr);
    EXPECT_FALSE(w.UTTPS_Update()->isRunning());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("FMain"));
    Find<QPushButton>(w, "Btn_Cancel")->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(pinger->hosts.isEmpty());
}

// Turns the description and settings held in memory by Update_Fixture into files, because the
// window is given paths and reads its input from there.
class Window_Fixture : public Update_Fixture {
protected:
    // Writes the fixture's description as the configurator does and returns its path.
    QString Write_Description()
    {
        pugi::xml_document doc;
        auto root = doc.append_child("Ethernet_Update_Sitara");
        // The UTF-8 buffer is a temporary that lives until the end of the statement; that is long
        // enough, as pugixml copies the text into the document.
        auto add = [](pugi::xml_node n, const char* name, const QString& v) { n.append_child(name).text().set(v.toUtf8().constData()); };
        add(root, "Version", QStringLiteral("1000"));
        add(root, "Title", desc.Title);
        add(root, "IP_Address_Dev", desc.Ip_Device);
        add(root, "PathFirmwareSitara", desc.PathFirmwareSitara);
        add(root, "SoftwareName", desc.Soft_Name);
        add(root, "SoftwareVersion", desc.Version_Soft);
        add(root, "HardwareName", desc.Hard_Name);
        // Pairs each list element with a pointer to its operations, so that the lists are not
        // copied.
        for (auto [list, ops] : {std::pair{"OperationsKinetis", &desc.Operations_Kinetis}, {"OperationsSitara", &desc.Operations_Sitara}}) {
            auto l = root.append_child(list);
            for (const TOperation& o : *ops) {
                auto op = l.append_child("Operation");
                add(op, "EndPoint", o.EndPoint);
                add(op, "FileName", o.FileName);
                add(op, "EndPointStatus", o.EndPointStatus);
                add(op, "Description", o.Description);
            }
        }
        const QString path = QDir(tmp.path()).filePath("Ethernet_Update_Sitara.xml");
        EXPECT_TRUE(doc.save_file(path.toUtf8().constData()));
        // The settings must be on disk as well before the window is built, so they are saved here
        // together with the description.
        settings->Set(set);
        settings->Save();
        return path;
    }
    // Writes both files as a side effect. Changes to desc or set have to be made before this call,
    // or the window will not see them.
    Updater_Setup Window_Setup()
    {
        Updater_Setup s = Setup_For(Write_Description(), settings->Path(), shared_pinger, timings);
        s.firmware_cache_dir = own_cache;
        return s;
    }
    std::shared_ptr<Script_Pinger> shared_pinger = std::make_shared<Script_Pinger>(nullptr);
};

TEST_F(Window_Fixture, UpdateRunsThroughTheWindowCallsToTheOkButton)
{
    TFMain w(Window_Setup());
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Kavrix - PKQ4K09 Ethernet Update"));
    EXPECT_EQ(Find<QLabel>(w, "L_SW_Code")->text(), QStringLiteral("PKQ4K09"));
    EXPECT_EQ(Find<QLabel>(w, "L_SW_Desc")->text(), QStringLiteral("Update device DVQ4K09-R71-E"));
    EXPECT_EQ(w.Operations_Sitara().size(), 3);
    auto* ok = Find<QPushButton>(w, "Btn_OK");
    // The OK button marks the end of the run, so the last log line is final from here on. On a
    // time-out the log is printed and shows how far the update came.
    ASSERT_TRUE(Wait_For([&] { return ok->isVisible(); }, 20000)) << w.Log().join('\n').toStdString();
    EXPECT_EQ(w.Log().first(), QStringLiteral("Init Update..."));
    EXPECT_TRUE(w.Log().contains(QStringLiteral("Update Microcontroller...Ok")));
    EXPECT_TRUE(w.Log().contains(QStringLiteral("Update Configuration Network...OK")));
    EXPECT_EQ(w.Log().last(), QStringLiteral("... Update Finished"));
    EXPECT_EQ(Find<QTextEdit>(w, "RE_UpdateOutput")->toPlainText(), w.Log().join('\n'));
    ok->click();
    EXPECT_FALSE(w.isVisible());
}

TEST_F(Window_Fixture, ClosingDuringAHangingRequestEndsAtOnce)
{
    // Set before the window exists, so that the worker meets the silent device on its first state
    // request.
    device->Config().state_no_answer = true;
    TFMain w(Window_Setup());
    w.show();
    ASSERT_TRUE(Wait_For([&] { return w.Log().size() >= 4; }, 10000));
    // Gives the worker a moment to get from its latest log line into the request that hangs.
    QThread::msleep(50);
    QElapsedTimer t;
    t.start();
    w.close();
    // A close that waited for the request to time out by itself would not stay under this limit.
    EXPECT_LT(t.elapsed(), 1000);
    EXPECT_FALSE(w.UTTPS_Update()->isRunning());
}

TEST_F(Window_Fixture, ClosingInTheMiddleOfTheUpdateEndsAtOnce)
{
    device->Config().version = "1.0.0";
    Scoped_Recorders rec;  // a question that would block a test is answered by the recorder
    TFMain w(Window_Setup());
    w.show();
    // Close as soon as the update thread is inside a call to the window.
    ASSERT_TRUE(Wait_For([&] { return w.Log().size() >= 3; }, 10000));
    w.close();
    // No events are processed between close() and this check, so the thread must have ended by the
    // time close() returns.
    EXPECT_FALSE(w.UTTPS_Update()->isRunning());
}

TEST(IcmpPing, AnswersFromLoopback)
{
    // Tries a datagram ICMP socket first, which Linux can grant to ordinary users, then a raw one,
    // which needs extra rights. If neither opens, the test is skipped instead of failing on the
    // machine's setup.
    int fd = socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
    if (fd < 0) fd = socket(AF_INET, SOCK_RAW, IPPROTO_ICMP);
    if (fd < 0) GTEST_SKIP() << "ICMP sockets not allowed here";
    close(fd);
    auto p = Make_Icmp_Pinger();
    // The empty callback means that nothing can cancel the ping.
    EXPECT_TRUE(p->Ping(QStringLiteral("127.0.0.1"), 1000, {}));
    EXPECT_FALSE(p->Ping(QStringLiteral("127.0.0.1"), 1000, [] { return true; }));  // cancelled at once
}
