#include "deviceupdate/Boot.h"
#include "common/Ipv4.h"
#include "common/LangTexts.h"
#include "common/SharedState.h"
#include "platform/Paths.h"
#include "platform/Ping.h"
#include "platform/Services.h"
#include "platform/StartProgram.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>

namespace tess {

namespace {

constexpr int kClientWidth = 449;
constexpr int kTitleHeight = 69;
constexpr int kAddressHeight = 49;
constexpr int kOptionsHeight = 72;
constexpr int kButtonHeight = 40;
constexpr int kRequestTimeoutMs = 400;
// Checked only between requests, so a last request may start at 5000 ms and end about 400 ms
// later.
constexpr int kPingWindowMs = 5000;

QWidget* Make_Panel(QWidget* parent, const char* name, int top, int height)
{
    return Placed<QWidget>(parent, name, 0, top, kClientWidth, height);
}

QString Absolute_Native(const QString& path)
{
    // An empty path stays empty, so an unset folder does not depend on how QFileInfo would resolve
    // it.
    if (path.isEmpty()) return path;
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

} // namespace

// Two replies within the window end the sequence early, and they need not be consecutive: no
// reply, reply, no reply, reply stops at the fourth request. If the window runs out first, the
// last request alone decides, so one early reply followed by silence counts as not answered.
Ping_Sequence_Result Run_Ping_Sequence(Pinger& pinger, const QString& host, const std::function<qint64()>& now_ms)
{
    QElapsedTimer clock;
    clock.start();
    // A clock given by the caller replaces the timer; an empty function selects the timer.
    auto now = [&]() { return now_ms ? now_ms() : clock.elapsed(); };
    const QByteArray payload(kPingPayload);
    Ping_Sequence_Result r;
    const qint64 start = now();
    int answers = 0;
    // The test is at the end, so at least one request is sent.
    do {
        const Echo_Result e = pinger.Echo(host, payload, kRequestTimeoutMs);
        // A request that could not be made ends the sequence at once with its reason, unlike a
        // missing reply, which is tried again.
        if (e.status == Echo_Status::Failed) {
            r.reason = e.reason;
            r.answered = false;
            return r;
        }
        // A reply without any bytes counts as no answer.
        r.ping_res = (e.status == Echo_Status::Reply && e.bytes_received > 0) ? 1 : 2;
        if (r.ping_res == 1 && ++answers >= 2) break;
    } while (now() - start <= kPingWindowMs);
    r.answered = r.ping_res == 1;
    return r;
}

TFBoot::TFBoot(QWidget* parent) : TessForm(parent)
{
    setObjectName(QStringLiteral("FBoot"));

    title_ = Make_Title_Panel(this, kClientWidth, kTitleHeight);

    P_IP_Address = Make_Panel(this, "P_IP_Address", kTitleHeight, kAddressHeight);
    L_IP_Address = Placed<QLabel>(P_IP_Address, "L_IP_Address", 16, 16, 200, 17);
    static const char* const kEditNames[4] = {"E_IP1", "E_IP2", "E_IP3", "E_IP4"};
    static const char* const kDotNames[3] = {"L_Dot1", "L_Dot2", "L_Dot3"};
    for (int i = 0; i < 4; ++i) {
        // The octets are 52 pixels apart. The first box spans 224 to 265, its dot starts at 269,
        // and the next box starts at 276.
        const int left = 224 + i * 52;
        E_IP[i] = Placed<QLineEdit>(P_IP_Address, kEditNames[i], left, 13, 41, 21);
        E_IP[i]->setText(QStringLiteral("0"));
        // Sends the key presses of the box through eventFilter, which handles the dot.
        E_IP[i]->installEventFilter(this);
        if (i < 3) {
            QLabel* dot = Named<QLabel>(P_IP_Address, kDotNames[i]);
            dot->setText(QStringLiteral("."));
            dot->setGeometry(left + 45, 16, 6, 17);
        }
    }

    P_Options = Make_Panel(this, "P_Options", kTitleHeight + kAddressHeight, kOptionsHeight);
    L_Update_Option = Placed<QLabel>(P_Options, "L_Update_Option", 16, 8, 250, 17);
    CB_Update_Options = Placed<QComboBox>(P_Options, "CB_Update_Options", 16, 32, 250, 21);
    CB_Update_Option_Read_Back = Placed<QCheckBox>(P_Options, "CB_Update_Option_Read_Back", 288, 34, 145, 17);
    CB_Update_Option_Read_Back->setChecked(true);

    // The buttons share their top, 69 + 49 = 118, with P_Options. This works because P_Options is
    // hidden below and again in FormShow; showing it would require moving the buttons down.
    P_Button = Make_Panel(this, "P_Button", kTitleHeight + kAddressHeight, kButtonHeight);
    Btn_Cancel = Placed<QPushButton>(P_Button, "Btn_Cancel", 8, 6, 130, 28);
    // Auto-default buttons of a dialog react to Enter, so this is off for both to keep Enter in an
    // address box from pressing one.
    Btn_Cancel->setAutoDefault(false);
    Btn_Update = Placed<QPushButton>(P_Button, "Btn_Update", kClientWidth - 8 - 180, 6, 180, 28);
    Btn_Update->setAutoDefault(false);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Btn_Update, &QPushButton::clicked, this, [this]() { Btn_UpdateClick(); });

    setTabOrder(E_IP[0], E_IP[1]);
    setTabOrder(E_IP[1], E_IP[2]);
    setTabOrder(E_IP[2], E_IP[3]);
    setTabOrder(E_IP[3], CB_Update_Options);
    setTabOrder(CB_Update_Options, CB_Update_Option_Read_Back);
    setTabOrder(CB_Update_Option_Read_Back, Btn_Cancel);
    setTabOrder(Btn_Cancel, Btn_Update);

    P_Options->hide();
    Set_Client_Size(kClientWidth, kTitleHeight + kAddressHeight + kButtonHeight);
}

void TFBoot::Set_Lang()
{
    setWindowTitle(Txt(1202));
    title_.sw_desc->setText(Txt(1203));
    L_IP_Address->setText(Txt(1206));
    L_Update_Option->setText(Txt(1214));
    // Refilling the list loses the selection, so FormShow must restore the stored option after
    // calling Set_Lang.
    CB_Update_Options->clear();
    CB_Update_Options->addItems({Txt(1215), Txt(1216), Txt(1217)});
    CB_Update_Options->setCurrentIndex(0);
    CB_Update_Option_Read_Back->setText(Txt(1218));
    Btn_Cancel->setText(Txt(1219));
    Btn_Update->setText(Txt(1220));
    for (int i = 0; i < 4; ++i) E_IP[i]->setToolTip(Txt(1221 + i));
    CB_Update_Options->setToolTip(Txt(1232));
    CB_Update_Option_Read_Back->setToolTip(Txt(1233));
    Btn_Cancel->setToolTip(Txt(1234));
    Btn_Update->setToolTip(Txt(1235));
}

void TFBoot::FormShow()
{
    Set_Lang();
    title_.sw_code->setText(State().Software_Code);
    P_IP_Address->show();
    P_Options->hide();
    P_IP_Address->setGeometry(0, kTitleHeight, kClientWidth, kAddressHeight);
    P_Button->setGeometry(0, kTitleHeight + kAddressHeight, kClientWidth, kButtonHeight);
    Set_Client_Size(kClientWidth, kTitleHeight + kAddressHeight + kButtonHeight);

    const QString& last = State().Last_IP_Address;
    QString o[4];
    // If the stored address is empty or cannot be split, the boxes keep what they showed before,
    // initially "0".
    if (!last.isEmpty() && Split_IP_Address(last, o[0], o[1], o[2], o[3]))
        for (int i = 0; i < 4; ++i) E_IP[i]->setText(o[i]);

    CB_Update_Options->setCurrentIndex(State().Boot_Update_Option);
    CB_Update_Option_Read_Back->setChecked(State().Boot_Read_Back);
    if (E_IP[0]->isEnabled()) E_IP[0]->setFocus();
}

void TFBoot::showEvent(QShowEvent* e)
{
    // Runs before the base handler, so texts, sizes and stored choices are set before it acts.
    FormShow();
    TessForm::showEvent(e);
}

bool TFBoot::eventFilter(QObject* watched, QEvent* event)
{
    // Tests the typed character rather than a key code. In the last box the dot is swallowed and
    // the focus stays.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->text() == QLatin1String(".")) {
        for (int i = 0; i < 4; ++i) {
            if (watched != E_IP[i]) continue;
            // The dot is never inserted; it moves on to the next octet.
            if (i < 3 && E_IP[i + 1]->isEnabled() && E_IP[i + 1]->isVisible()) E_IP[i + 1]->setFocus();
            return true;
        }
    }
    return TessForm::eventFilter(watched, event);
}

bool TFBoot::Checked_Address(QString* address) const
{
    return Canonical_IP_Address(E_IP[0]->text(), E_IP[1]->text(), E_IP[2]->text(), E_IP[3]->text(), address);
}

bool TFBoot::Send_Ping()
{
    QString host;
    if (!Checked_Address(&host)) {
        // 0 marks an address that did not pass the check; the ping itself gives 1 for a reply and
        // 2 for none.
        ping_res = 0;
        return false;
    }
    // The requests block, so they run on a worker while this thread keeps serving the window.
    Pinger& echo = pinger ? *pinger : System_Pinger();
    // The worker writes r and uses echo and host by reference, so these must live until it has
    // ended. This thread reads r only after wait(), so no lock is needed.
    Ping_Sequence_Result r;
    QEventLoop wait;
    QThread* worker = QThread::create([&]() { r = Run_Ping_Sequence(echo, host, Ping_Clock); });
    // The queued connection delivers quit as an event of this thread. A worker that finishes
    // before exec() starts therefore still ends the loop, whereas a direct quit at that moment
    // would be lost.
    connect(worker, &QThread::finished, &wait, &QEventLoop::quit, Qt::QueuedConnection);
    // Set before the loop runs, because clicks and closing the dialog are handled inside exec().
    pinging_ = true;
    worker->start();
    wait.exec();
    // finished is emitted shortly before the thread really ends, so wait for it before deleting
    // the object.
    worker->wait();
    delete worker;
    pinging_ = false;
    ping_res = r.ping_res;
    last_ping_reason_ = r.reason;
    return r.answered;
}

void TFBoot::done(int result)
{
    // Cancel arrives here through reject() while Send_Ping is still in its loop. The ping is not
    // aborted; the flag makes Btn_UpdateClick stop once Send_Ping returns.
    if (pinging_) closed_during_ping_ = true;
    TessForm::done(result);
}

// A pid of 0 means that no updater has been started from this dialog, so the process lookup is
// skipped.
bool TFBoot::Updater_Running() const { return updater_pid_ != 0 && Shell().Is_Running(updater_pid_); }

QString TFBoot::GetPathToTestExe() const { return Firmware_Cache_Dir(); }

int TFBoot::GetProductCode() const { return Get_Product_Code_Index(State().ParGen_Path, State().Product_Model); }

QString TFBoot::GetModelType(const QString& name_model, int product_code) const
{
    // The qualifier selects the namespace function; without it the member would call itself.
    return tess::GetModelType(name_model, product_code);
}

// Reads the options from the controls at the time of the call, but takes the address as an
// argument, so the run uses the one checked before the ping.
Update_Run TFBoot::Current_Run(const QString& address) const
{
    const Shared_State& s = State();
    Update_Run run;
    run.model = s.Product_Model;
    run.bacnet_type = BACnetType;
    run.update_option = CB_Update_Options->currentIndex();
    run.read_back = CB_Update_Option_Read_Back->isChecked();
    run.ip_address = address;
    run.master_dir = Absolute_Native(s.Master_Dir);
    run.project_path = Absolute_Native(s.Active_Project_Path);
    run.program_dir = Absolute_Native(s.Program_Dir);
    run.firmware_cache_dir = GetPathToTestExe();
    run.product_code_index = GetProductCode();
    return run;
}

void TFBoot::Btn_UpdateClick()
{
    if (pinging_) return;  // a press while the device is pinged starts nothing
    if (Updater_Running()) {
        Error_Box(QStringLiteral("The network updater is still running. Wait until it ends before starting a new update."),
                  this);
        return;
    }
    QString address;
    if (!Checked_Address(&address)) {
        ping_res = 0;
        Error_Box(Txt(1237), this);
        return;
    }
    // done() only ever sets this flag, so it must be cleared before each ping.
    closed_during_ping_ = false;
    const bool answered = Send_Ping();
    if (closed_during_ping_) return;  // Cancel while the device was pinged: no update, no box
    if (!answered) {
        // 2 means that requests went out without a usable reply, which is only a warning. Other
        // failures are errors and show the pinger's reason when there is one.
        if (ping_res == 2) Warning_Box(Txt(1236), this);
        else if (!last_ping_reason_.isEmpty()) Error_Box(Txt(1237) + QLatin1Char('\n') + last_ping_reason_, this);
        else Error_Box(Txt(1237), this);
        return;
    }

    Shared_State& s = State();
    // Stored only after the device answered, so a failed ping leaves the previous values for the
    // next FormShow.
    s.Last_IP_Address = address;
    s.Boot_Update_Option = CB_Update_Options->currentIndex();
    s.Boot_Read_Back = CB_Update_Option_Read_Back->isChecked();

    QString error;
    // The descriptions must be written before the updater starts; if that fails, it is not
    // started.
    if (!Write_Update_Descriptions(Current_Run(address), &error)) {
        Error_Box(error, this);
        return;
    }

    const QString updater = Join_Path(Absolute_Native(s.Program_Dir), Executable_Name(QStringLiteral("netupdater")));
    // Cleared first, so that a start which sets no pid leaves 0 and does not block the next
    // attempt.
    updater_pid_ = 0;
    Start_Program(updater, {}, Updater_Wait_Ms, &updater_pid_);
}

} // namespace tess
