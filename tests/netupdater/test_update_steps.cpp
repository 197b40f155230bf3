// Main paths of the update against the simulated device and servers.
#include "tests/netupdater/UpdateFixture.h"
#include "tests/support/TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <tuple>

using namespace tess;
using namespace tess::test;

namespace {

// Gives lowercase hex, the form in which the simulated device records body_sha256, so a file and
// an uploaded body can be compared by digest.
std::string Sha(const QByteArray& data) { return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex().toStdString(); }

// These lines are joined into whole-list comparisons, so their order counts as much as their text:
// broker, client, network, the same order in which the three configuration files are posted.
const QStringList Config_Ok = {
    QStringLiteral("Update Configuration MQTT Broker...OK"),
    QStringLiteral("Update Configuration MQTT Client...OK"),
    QStringLiteral("Update Configuration Network...OK"),
};

} // namespace

// Device and server both report 1.1.0, and an equal version is not newer. The run therefore goes
// straight from the version reads to the microcontroller, with no look at the local copy, no
// question and no software version check.
TEST_F(Update_Fixture, FullModel9UpdateWithTheDeviceOnTheNewestFirmware)
{
    // Run returns the log as it stands at the end, one final text per line. Texts that were
    // overwritten on the way, such as Erasing and Writing, can be found only in ui.history.
    const QStringList lines = Run();
    const QStringList expected = QStringList{
        QStringLiteral("Init Update..."),
        QStringLiteral("Check Internet Connection... OK"),
        QStringLiteral("Read Last Version of Main Firmware...1.1.0"),
        QStringLiteral("Read Version of Main Firmware from device 127.0.0.1...1.1.0"),
        QStringLiteral("Update Microcontroller...Ok"),
    } + Config_Ok + QStringList{QStringLiteral("... Update Finished")};
    EXPECT_EQ(lines, expected);

    // The status thread showed each progress text once on the step's line.
    EXPECT_EQ(ui.history.count(QStringLiteral("Update Microcontroller...Erasing")), 1);
    EXPECT_EQ(ui.history.count(QStringLiteral("Update Microcontroller...Writing")), 1);
    EXPECT_EQ(ui.history.count(QStringLiteral("Update Microcontroller...Update Microcontroller Complete")), 1);
    EXPECT_TRUE(ui.questions.isEmpty());
    // A single ping is the mark of a run without a firmware upload; waiting for a reboot adds
    // more.
    EXPECT_EQ(pinger->hosts, QStringList{QStringLiteral("127.0.0.1")});

    // What the device received: credentials with every first request, keep-alive POSTs, the files unchanged.
    const auto reqs = device->Requests();
    // Stops the test here if nothing arrived, because front() on an empty vector is undefined.
    ASSERT_FALSE(reqs.empty());
    EXPECT_EQ(reqs.front().target, "/api/state");
    // Checking the status along with the header rules out a client that first sends a bare request
    // and adds the credentials only after a 401: that first request would fail both checks.
    for (const auto& r : reqs) {
        EXPECT_EQ(r.Header("authorization"), "Basic dG92ZWw6dG92ZWw=") << r.target;
        EXPECT_EQ(r.status, 200) << r.target;
    }
    const auto posts = Device_Posts();
    // The loop below indexes posts[0] to posts[3], so a wrong count has to end the test rather
    // than just be recorded.
    ASSERT_EQ(posts.size(), 4u);
    const char* targets[] = {"/api/microcontrollers/0/updateFile", "/api/configuration/mqttBroker",
                             "/api/configuration/mqttClientConverter", "/api/configuration/network"};
    const char* files[] = {"Ethernet_Update.xml", "mqttBroker.json", "mqttClientConverter.json", "network.json"};
    // targets and files run in parallel with the posts, so the loop checks the sending order too.
    // Only the first body, the microcontroller file, is XML. The digest is taken from the file on
    // disk, so any re-encoding or line-ending change during upload would show.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(posts[i].target, targets[i]);
        EXPECT_EQ(posts[i].Header("connection"), "keep-alive");
        EXPECT_EQ(posts[i].Header("content-type"), i == 0 ? "application/xml" : "application/json");
        EXPECT_EQ(posts[i].body_sha256, Sha(Read_All(Bin(QString::fromLatin1(files[i])))));
    }
    EXPECT_FALSE(device->Requests_To("/api/microcontrollers/0/updateFileProgress").empty());
    EXPECT_TRUE(device->Requests_To("/api/firmware").empty());
    // Only the list was read from the download server; the version query was not needed.
    ASSERT_EQ(maker->Download().Requests().size(), 1u);
    EXPECT_EQ(maker->Download().Requests()[0].target, "/download/filefold/lin/kvx-am335x/versions.json");
    EXPECT_TRUE(maker->Web().Requests().empty());

    // The device's key is pinned on first use, in an owner-only settings file without the password in the log.
    EXPECT_EQ(settings->Pin_Of(QStringLiteral("127.0.0.1")).toStdString(), device->Identity().Pin());
    // The mask is non-zero if either bit is set, so this passes only when both group and others
    // lack read permission.
    EXPECT_FALSE(QFile::permissions(settings->Path()) & (QFile::ReadGroup | QFile::ReadOther));
    // Searches the history rather than the final lines, so a password shown briefly and then
    // overwritten is caught as well.
    for (const QString& l : ui.history) EXPECT_FALSE(l.contains(QStringLiteral("tovel"))) << l.toStdString();
}

// 1.0.0 on the device against 1.1.0 on the server opens the firmware branch, and the one queued
// answer accepts the download. This is the longest path: local copy, question, software version
// check, downloads, microcontroller, firmware, reboot, configuration.
TEST_F(Update_Fixture, NewerFirmwareYesDownloadsUploadsAndWaitsForTheReboot)
{
    device->Config().version = "1.0.0";
    ui.answers = {Answer_Yes};
    const QStringList lines = Run();
    // The order is part of the contract: both downloads finish before anything is sent to the
    // device, and the configuration follows the reboot.
    const QStringList expected = QStringList{
        QStringLiteral("Init Update..."),
        QStringLiteral("Check Internet Connection... OK"),
        QStringLiteral("Read Last Version of Main Firmware...1.1.0"),
        QStringLiteral("Read Version of Main Firmware from device 127.0.0.1...1.0.0"),
        QStringLiteral("Read Last Version of Local Main Firmware...Not Present"),
        QStringLiteral("Check Software Version PKQ4K09... Last Version Already Available"),
        QStringLiteral("Download file versions.json...Finished"),
        QStringLiteral("Download file kvx-1.1.0.img...Finished"),
        QStringLiteral("Update Microcontroller...Ok"),
        QStringLiteral("Update Main Firmware to device 127.0.0.1...OK"),
        QStringLiteral("Waiting reboot...ok"),
    } + Config_Ok + QStringList{QStringLiteral("... Update Finished")};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(ui.questions, QStringList{QStringLiteral(
        "A New Main Firmware Version is Available. Do you Want to Download it (About 100Mb)?")});
    // Both 100% texts are replaced by Finished and OK in the final lines, so they are looked up in
    // the history.
    EXPECT_TRUE(ui.history.contains(QStringLiteral("Download file kvx-1.1.0.img...100%")));
    EXPECT_TRUE(ui.history.contains(QStringLiteral("Update Main Firmware to device 127.0.0.1...100%")));
    EXPECT_TRUE(ui.progress.contains(100));

    const auto web = maker->Web().Requests();
    ASSERT_EQ(web.size(), 1u);
    EXPECT_EQ(web[0].target, "/home/download/GetversionSW.asp?nomesw=PKQ4K09");
    // The list and its image must both be left in the cache, since a later run uses the pair to
    // skip the question and the download.
    EXPECT_EQ(Read_All(Cache("kvx-1.1.0.img")), image);
    EXPECT_EQ(Read_All(Cache("versions.json")).toStdString(), Versions_Json("kvx-1.1.0.img", "1.1.0"));

    const auto fw = device->Requests_To("/api/firmware/updateFile");
    ASSERT_EQ(fw.size(), 1u);
    EXPECT_EQ(fw[0].part_name, "firmware");
    EXPECT_EQ(fw[0].part_file_name, "kvx-1.1.0.img");
    // The expected digest is that of the bare image, so body_sha256 here covers the content of the
    // uploaded part and not the multipart framing around it.
    EXPECT_EQ(fw[0].body_sha256, Sha(image));
    EXPECT_EQ(fw[0].Header("connection"), "keep-alive");
    EXPECT_EQ(fw[0].Header("authorization"), "Basic dG92ZWw6dG92ZWw=");
    // The configuration went after the device came back.
    EXPECT_GE(pinger->hosts.size(), 3);
    for (const QString& h : pinger->hosts) EXPECT_EQ(h, QStringLiteral("127.0.0.1"));
}

// The cache holds a list and an image of 1.1.0, equal to what the server offers, so the local copy
// is good enough to upload. No answer is queued because no question may come up.
TEST_F(Update_Fixture, NewestFirmwareInTheCacheIsUploadedWithoutAskingOrDownloading)
{
    device->Config().version = "1.0.0";
    Put_Cache(QStringLiteral("versions.json"), QByteArray::fromStdString(Versions_Json("kvx-1.1.0.img", "1.1.0")));
    Put_Cache(QStringLiteral("kvx-1.1.0.img"), image);
    const QStringList lines = Run();
    EXPECT_TRUE(ui.questions.isEmpty());
    EXPECT_TRUE(lines.contains(QStringLiteral("Read Last Version of Local Main Firmware...1.1.0")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Update Main Firmware to device 127.0.0.1...OK")));
    EXPECT_EQ(maker->Download().Requests().size(), 1u);  // versions.json only
    ASSERT_EQ(device->Requests_To("/api/firmware/updateFile").size(), 1u);
    // Ties the upload to the cached bytes; a matching version line alone would not prove which
    // image was sent.
    EXPECT_EQ(device->Requests_To("/api/firmware/updateFile")[0].body_sha256, Sha(image));
}

TEST_F(Update_Fixture, CachedListWithoutItsImageDoesNotCountAsCached)
{
    device->Config().version = "1.0.0";
    Put_Cache(QStringLiteral("versions.json"), QByteArray::fromStdString(Versions_Json("kvx-1.1.0.img", "1.1.0")));
    // The list still promises 1.1.0, but its image gets no content. Accepting the list by itself
    // would lead to an upload with nothing in it.
    Put_Cache(QStringLiteral("kvx-1.1.0.img"), QByteArray());
    ui.answers = {Answer_No};
    const QStringList lines = Run();
    // The question is the evidence: had the cached list counted as a local copy, the run would
    // have skipped it, as in the test above.
    EXPECT_EQ(ui.questions.size(), 1);
    EXPECT_TRUE(lines.contains(QStringLiteral("Aborting Download New Version of Main Firmware")));
    EXPECT_TRUE(device->Requests_To("/api/firmware").empty());
}

// No declines the firmware alone. Compared with the Yes path, the software version check is
// missing as well, so that check runs only once a download has been accepted.
TEST_F(Update_Fixture, NewerFirmwareNoStillUpdatesMicrocontrollerAndConfiguration)
{
    device->Config().version = "1.0.0";
    ui.answers = {Answer_No};
    const QStringList lines = Run();
    const QStringList expected = QStringList{
        QStringLiteral("Init Update..."),
        QStringLiteral("Check Internet Connection... OK"),
        QStringLiteral("Read Last Version of Main Firmware...1.1.0"),
        QStringLiteral("Read Version of Main Firmware from device 127.0.0.1...1.0.0"),
        QStringLiteral("Read Last Version of Local Main Firmware...Not Present"),
        QStringLiteral("Aborting Download New Version of Main Firmware"),
        QStringLiteral("Update Microcontroller...Ok"),
    } + Config_Ok + QStringList{QStringLiteral("... Update Finished")};
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(device->Requests_To("/api/firmware").empty());
    EXPECT_EQ(pinger->hosts.size(), 1);  // no reboot wait
}

// Unlike No, Cancel ends the whole run: even the microcontroller and configuration steps, which
// need no new firmware, are dropped.
TEST_F(Update_Fixture, NewerFirmwareCancelEndsBeforeAnythingIsSent)
{
    device->Config().version = "1.0.0";
    ui.answers = {Answer_Cancel};
    const QStringList lines = Run();
    // Keeps the start position passed to mid() from going negative when the log is too short.
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines.mid(lines.size() - 2), (QStringList{QStringLiteral("Aborting Update"), QStringLiteral("... Update Finished")}));
    EXPECT_TRUE(Device_Posts().empty());
}

TEST_F(Update_Fixture, OutOfDateConfiguratorIsToldAndEndsTheUpdate)
{
    device->Config().version = "1.0.0";
    // Lower case, surrounding blanks and a line break must not hinder reading the number. 1.001 is
    // just above the installed version, for which 1.000 still counts as current.
    maker->Config().version_answer = "  ver. 1.001 \r\n";
    ui.answers = {Answer_Yes};
    const QStringList lines = Run();
    EXPECT_EQ(lines.mid(lines.size() - 3), (QStringList{
        QStringLiteral("Check Software Version PKQ4K09... Not Last Version Installed"),
        QStringLiteral("Download the last version. Go to Options (Button in Main Form) -> Connection Options"),
        QStringLiteral("... Update Finished")}));
    EXPECT_EQ(ui.boxes, QStringList{QStringLiteral("Have to download the last version before continue the Update")});
    // The single request is the list read at the start. The check comes after the Yes but before
    // the image, so an outdated program downloads no firmware.
    EXPECT_EQ(maker->Download().Requests().size(), 1u);
    EXPECT_TRUE(Device_Posts().empty());
}

// The return value says whether the update may go on. It is true also when the answer holds no
// usable version, so a web page in maintenance does not block an update; only a newer version or a
// failed request gives false.
TEST_F(Update_Fixture, VersionQueryAnswers)
{
    struct Case { const char* answer; int status; const char* line; bool result; };
    // Equal (1.000) and older (0.999) answers both count as up to date, while 0.000 is treated
    // like an unreadable answer. The last case pairs a high version with status 500: its body must
    // be ignored, or the line would read Not Last Version Installed.
    const Case cases[] = {
        {"ver. 1.000", 200, "Check Software Version PKQ4K09... Last Version Already Available", true},
        {"VER. 0.999", 200, "Check Software Version PKQ4K09... Last Version Already Available", true},
        {"VER. 1.001", 200, "Check Software Version PKQ4K09... Not Last Version Installed", false},
        {"VER. 0.000", 200, "Check Software Version PKQ4K09... Not Available", true},
        {"", 200, "Check Software Version PKQ4K09... Not Available", true},
        {"<html>maintenance</html>", 200, "Check Software Version PKQ4K09... Not Available", true},
        {"VER. 9.999", 500, "Check Software Version PKQ4K09...Failed", false},
    };
    for (const Case& c : cases) {
        maker->Config().version_answer = c.answer;
        maker->Config().version_status = c.status;
        // Without this, Lines() would still hold the line of the case before and the one-line
        // comparison would fail.
        ui.log.Clear();
        TUpdateThread& t = Make_Thread();
        EXPECT_EQ(t.Check_Software_Version(), c.result) << c.answer;
        EXPECT_EQ(ui.Lines(), QStringList{QString::fromLatin1(c.line)}) << c.answer;
        // The two false results differ here: the failed request sets DoExit, the 1.001 answer does
        // not. A caller that looks at DoExit alone would miss the outdated program.
        EXPECT_EQ(bool(t.DoExit), c.status != 200) << c.answer;
    }
}

// Without internet the local copy is read before the device, the reverse of the online order, and
// the server's version line is absent. The steps that talk only to the device still run to the
// end.
TEST_F(Update_Fixture, OfflineWithoutCacheStillChecksTheModelFirst)
{
    pinger->internet = false;
    const QStringList lines = Run();
    const QStringList expected = QStringList{
        QStringLiteral("Init Update..."),
        QStringLiteral("Check Internet Connection... Not Available"),
        QStringLiteral("Read Last Version of Local Main Firmware...Not Present"),
        QStringLiteral("Read Version of Main Firmware from device 127.0.0.1...1.1.0"),
        QStringLiteral("Update Microcontroller...Ok"),
    } + Config_Ok + QStringList{QStringLiteral("... Update Finished")};
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(maker->Download().Requests().empty());
}

TEST_F(Update_Fixture, EachMicrocontrollerOperationWaitsForItsOwnFlash)
{
    // Repeats the one operation, so both post the same file to the same target and only the counts
    // can tell them apart.
    desc.Operations_Kinetis.append(desc.Operations_Kinetis.first());
    const QStringList lines = Run();
    EXPECT_EQ(lines.count(QStringLiteral("Update Microcontroller...Ok")), 2);
    const auto posts = Device_Posts();
    EXPECT_EQ(std::count_if(posts.begin(), posts.end(), [](const auto& r) { return r.target == "/api/microcontrollers/0/updateFile"; }), 2);
    // Two completion texts show that the second operation saw a flash of its own finish and did
    // not take over the result of the first.
    EXPECT_EQ(ui.history.count(QStringLiteral("Update Microcontroller...Update Microcontroller Complete")), 2);

    // A second operation whose file is missing is not reported Ok from the first one's flash.
    ui.log.Clear();
    timings.Micro_Wait_Ms = 200;
    int micro_posts = 0;
    // The file is removed only after the first microcontroller post, so the first operation has
    // already sent it and the second finds nothing. The lambda holds micro_posts by reference and
    // is therefore valid only while this test body runs.
    device->Config().after_post = [&](const std::string& path) {
        if (path == "/api/microcontrollers/0/updateFile" && ++micro_posts == 1) QFile::remove(Bin(QStringLiteral("Ethernet_Update.xml")));
    };
    const QStringList second = Run();
    EXPECT_EQ(second.count(QStringLiteral("Update Microcontroller...Ok")), 1);
    const qsizetype at = second.indexOf(QStringLiteral("Update Microcontroller...File not Find"));
    ASSERT_GE(at, 0) << second.join('\n').toStdString();
    // value() gives an empty string past the end, so a missing follow-up line fails the comparison
    // instead of reading out of range.
    EXPECT_EQ(second.value(at + 1), QStringLiteral("Error when try to update the Microcontroller"));
}

// Calls the two progress handlers directly, without a run, so the state they rely on is set by
// hand: the log line to rewrite and the last percentage shown. Starting from -1 makes 0 percent
// count as a change.
TEST_F(Update_Fixture, TransferPercentages)
{
    TUpdateThread& t = Make_Thread();
    t.Index_OutText = ui.Diplay_Update(QStringLiteral("Update Main Firmware to device 127.0.0.1..."), -1);
    t.OldIndexPerCent = -1;
    // 0, 0, 1, 1, 2 percent: three changes; halves round to even.
    for (auto [sent, total] : {std::pair{0, 1000}, {4, 1000}, {10, 1000}, {14, 1000}, {25, 1000}}) t.Upload_Work(sent, total);
    EXPECT_EQ(ui.progress, (QList<int>{0, 1, 2}));
    EXPECT_EQ(ui.Lines().last(), QStringLiteral("Update Main Firmware to device 127.0.0.1...2%"));
    t.Upload_Work(5, 1000);  // 0.5 rounds to 0: never back down
    EXPECT_EQ(ui.progress.size(), 3);
    // Exact halves go to the even neighbour, also where a floating-point quotient misses the half.
    for (auto [sent, total, percent] : {std::tuple{23, 40, 58}, {109, 200, 54}, {1, 8, 12}, {3, 8, 38}, {999, 1000, 100}}) {
        t.Upload_Work(sent, total);
        EXPECT_EQ(t.IndexPerCent, percent) << sent << "/" << total;
    }

    ui.progress.clear();
    t.NameFileDownload = QStringLiteral("f.img");
    // The uploads above reached 100; without this reset, 99 would count as a step back and be
    // dropped.
    t.OldIndexPerCent = -1;
    // Downloads cut off the fraction where uploads round: 99.9 stays 99 here but gave 100 above. A
    // download thus shows 100% only once the last byte is in.
    t.Download_Work(999, 1000);
    t.Download_Work(999, 0);  // unknown length (chunked): nothing
    t.Download_Work(1000, 1000);
    EXPECT_EQ(ui.progress, (QList<int>{99, 100}));
    EXPECT_EQ(ui.Lines().last(), QStringLiteral("Download file f.img...100%"));
}
