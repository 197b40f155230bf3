/*
 * Runs the updater's window and links it to the worker thread that does the update. The first time
 * the window is shown it loads the settings, builds the worker, reads the update description, and
 * starts the worker only if that reading succeeds. The worker reports through the bridge, which
 * queues each call to the window's thread and blocks the worker until the result is there. Log
 * text goes to the line list and to the text view in step, so a row number means the same line in
 * both. Closing releases blocked workers first and then waits for the thread.
 */
#include "netupdater/MainWindow.h"
#include "platform/Paths.h"
#include "platform/Services.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace tess {

// ---------------------------------------------------------------------------------------------

int Ui_Bridge::Call(const std::function<int()>& fn, int fallback)
{
    // A caller already on the window's thread must run directly; queueing and then waiting here
    // would block the very thread that has to serve the queue.
    if (QThread::currentThread() == window_->thread()) return fn();
    struct Pending {
        bool done = false;
        int result = 0;
    };
    // Shared ownership, because Close() can let the caller return while the queued function is
    // still pending or running; that function then still writes into valid memory.
    auto pending = std::make_shared<Pending>();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (closed_) return fallback;
    }
    // Queued rather than blocking delivery, so the wait below can also be ended by Close() and not
    // only by the window's thread finishing the call.
    QMetaObject::invokeMethod(
        window_,
        [this, pending, fn] {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (closed_) return;
            }
            // Runs without the mutex: a message box may stay open for long, and meanwhile other
            // workers and Close() must be able to take the lock.
            const int r = fn();
            {
                std::lock_guard<std::mutex> lock(mutex_);
                pending->result = r;
                pending->done = true;
            }
            // Several workers can wait on the one condition variable, each for its own pending
            // record, so all are woken and each checks its own.
            cv_.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock<std::mutex> lock(mutex_);
    cv_.wait(lock, [&] { return pending->done || closed_; });
    // A result that arrived before closing still counts; the fallback is returned only for a call
    // that did not finish.
    return pending->done ? pending->result : fallback;
}

void Ui_Bridge::Close()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        closed_ = true;
    }
    cv_.notify_all();
}

int Ui_Bridge::Diplay_Update(const QString& text, int row)
{
    // The fallback is the row passed in, so an append cut off by closing returns -1 and a
    // replacement returns its own row.
    return Call([this, text, row] { return window_->Diplay_Update(text, row); }, row);
}
int Ui_Bridge::Show_MessageDLG(const QString& text)
{
    return Call([this, text] { return window_->Show_MessageDLG(text); }, 0);
}
int Ui_Bridge::Diplay_Progress(int position)
{
    return Call([this, position] { return window_->Diplay_Progress(position); }, 0);
}
int Ui_Bridge::Ask_User_Confirmation(const QString& text)
{
    // Closing the window while the question is pending counts as Cancel, which makes the worker
    // stop.
    return Call([this, text] { return window_->Ask_User_Confirmation(text); }, Answer_Cancel);
}
int Ui_Bridge::Diplay_Button()
{
    return Call([this] { return window_->Diplay_Button(); }, 0);
}

// ---------------------------------------------------------------------------------------------

TFMain::TFMain(Updater_Setup setup, QWidget* parent) : TessForm(parent), setup_(std::move(setup))
{
    setObjectName(QStringLiteral("FMain"));
    setWindowTitle(QStringLiteral("FMain"));
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    // The panels below are stacked to fill this height exactly: title 69, log 259, progress 16 and
    // buttons 40 make 384. Changing one height means moving the panels under it.
    Set_Client_Size(618, 384);
    Set_Background(From_Windows_Color(15595512));

    // FormCreate
    Updater_Dir = With_Trailing_Separator(Executable_Dir());
    context_ = std::make_unique<Context>();
    const QString settings_path = setup_.settings_path.isEmpty()
                                      ? Join_Path(Executable_Dir(), QString::fromLatin1(Settings_File_Name))
                                      : setup_.settings_path;
    context_->settings = std::make_unique<Settings_Store>(settings_path);
    context_->pinger = setup_.pinger ? setup_.pinger : std::shared_ptr<Net_Pinger>(Make_Icmp_Pinger());
    context_->clock = std::make_shared<Update_Clock>();
    context_->http = setup_.http ? setup_.http : &Curl_Client();
    bridge_ = std::make_unique<Ui_Bridge>(this);

    Title_Panel t = Make_Title_Panel(this, 618, 69);
    P_Title = t.panel;
    L_SW_Code = t.sw_code;
    L_SW_Desc = t.sw_desc;
    L_SW_Code->setText(QStringLiteral("PKQ4K07"));
    L_SW_Desc->setText(QStringLiteral("Update Device PKQ4K07"));
    LVer = Named<QLabel>(P_Title, "LVer", QStringLiteral("Ver. 1.000"));
    LVer->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LVer->setGeometry(490, 8, 112, 20);

    PMain = Placed<QWidget>(this, "PMain", 0, 69, 618, 259);
    RE_UpdateOutput = Placed<QTextEdit>(PMain, "RE_UpdateOutput", 0, 0, 618, 259);
    RE_UpdateOutput->setReadOnly(true);
    RE_UpdateOutput->setAcceptRichText(false);
    RE_UpdateOutput->setLineWrapMode(QTextEdit::NoWrap);
    QPalette lp = RE_UpdateOutput->palette();
    lp.setColor(QPalette::Base, Qt::black);
    lp.setColor(QPalette::Text, QColor(0, 255, 0));
    RE_UpdateOutput->setPalette(lp);
    QFont lf(QStringLiteral("Verdana"));
    lf.setPointSize(8);
    RE_UpdateOutput->setFont(lf);

    PProgress = Placed<QWidget>(this, "PProgress", 0, 328, 618, 16);
    PB_Update = Placed<QProgressBar>(PProgress, "PB_Update", 0, 0, 618, 16);
    PB_Update->setRange(0, 100);
    PB_Update->setTextVisible(false);
    PB_Update->setValue(0);

    P_Button = Placed<QWidget>(this, "P_Button", 0, 344, 618, 40);
    Btn_OK = Placed<QPushButton>(P_Button, "Btn_OK", 16, 6, 100, 28, QStringLiteral("OK"));
    Btn_Cancel = Placed<QPushButton>(P_Button, "Btn_Cancel", 128, 6, 100, 28, QStringLiteral("Cancel"));
    connect(Btn_OK, &QPushButton::clicked, this, &QWidget::close);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QWidget::close);
}

TFMain::~TFMain()
{
    Shut_Down();
}

void TFMain::showEvent(QShowEvent* e)
{
    TessForm::showEvent(e);
    if (!shown_once_) {
        // Set before the call, so hiding and showing the window again does not start a second
        // update.
        shown_once_ = true;
        FormShow();
    }
}

void TFMain::FormShow()
{
    Btn_OK->hide();
    Btn_Cancel->show();
    Btn_Cancel->move(16, 6);
    RE_UpdateOutput->clear();
    log_.Clear();
    PB_Update->setValue(0);
    QString error;
    if (!context_->settings->Load(&error))
        Diplay_Update(QStringLiteral("Settings file not readable, defaults used: %1").arg(error), -1);
    Update_Services services;
    // The worker borrows plain pointers to the bridge and to the context's members, so these have
    // to outlive its run; the clock is shared instead.
    services.ui = bridge_.get();
    services.settings = context_->settings.get();
    services.http = context_->http;
    services.pinger = context_->pinger.get();
    services.clock = context_->clock;
    services.timings = setup_.timings;
    if (!setup_.firmware_cache_dir.isEmpty()) services.firmware_cache_dir = setup_.firmware_cache_dir;
    // Created before the description is read, because ReadUpdateData() hands the description to an
    // existing thread.
    thread_ = new TUpdateThread(services, this);
    if (ReadUpdateData()) thread_->start();
}

bool TFMain::ReadUpdateData()
{
    const QString path = setup_.description_path.isEmpty()
                             ? Updater_Dir + QString::fromLatin1(Description_File_Name)
                             : setup_.description_path;
    Update_Description d;
    QString error;
    const Read_Result r = Read_Update_Description(path, &d, &error);
    // A missing description is not logged: the window stays open with its Cancel button and no
    // update starts.
    if (r == Read_Result::Missing) return false;
    if (r == Read_Result::Malformed) {
        Diplay_Update(QStringLiteral("Update description not readable: %1").arg(error), -1);
        return false;
    }
    description_ = d;
    setWindowTitle(d.Title);
    L_SW_Code->setText(d.Soft_Name);
    L_SW_Desc->setText(QStringLiteral("Update device ") + d.Hard_Name);
    if (thread_) thread_->Set_Description(d);
    return true;
}

int TFMain::Diplay_Update(const QString& text, int row)
{
    // Counted before the append. The first line finds 0 and fills the block an empty document
    // already has; the second finds 1 and inserts a block, so row 1 is block 1.
    const int count = int(log_.Lines().size());
    const int result = log_.Update(text, row);
    QTextDocument* doc = RE_UpdateOutput->document();
    if (row == -1) {
        QTextCursor c(doc);
        c.movePosition(QTextCursor::End);
        if (count > 0) c.insertBlock();
        c.insertText(log_.Lines().at(result));
        RE_UpdateOutput->moveCursor(QTextCursor::End);
        RE_UpdateOutput->ensureCursorVisible();
    } else if (row >= 0 && row < count) {
        QTextBlock b = doc->findBlockByNumber(row);
        QTextCursor c(b);
        // Selects the whole old line, so the insertion replaces it and the block count stays the
        // same.
        c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        c.insertText(log_.Lines().at(row));
    }
    return result;
}

int TFMain::Show_MessageDLG(const QString& text)
{
    Error_Box(text, this);
    return 0;
}

int TFMain::Diplay_Progress(int position)
{
    // QProgressBar ignores values outside its range; clamped, 104 shows as 100 instead of leaving
    // the bar where it was.
    PB_Update->setValue(Clamp_Progress(position));
    return 0;
}

int TFMain::Ask_User_Confirmation(const QString& text)
{
    switch (Ask_Yes_No_Cancel(text, this)) {
    case MsgResult::Yes: return Answer_Yes;
    case MsgResult::No: return Answer_No;
    // Whatever is neither yes nor no, such as a dismissed box, counts as Cancel.
    default: return Answer_Cancel;
    }
}

int TFMain::Diplay_Button()
{
    Btn_OK->show();
    Btn_Cancel->hide();
    return 0;
}

void TFMain::Shut_Down()
{
    // Reached from closeEvent(), reject() and the destructor, often more than one of them for the
    // same window; the first call does the work.
    if (shut_down_) return;
    shut_down_ = true;
    // Must come before the wait below: this thread then no longer serves queued calls, and a
    // worker waiting for one would hold up the end until the time-out.
    bridge_->Close();
    context_->clock->Abort();
    if (!thread_) return;
    thread_->DoExit = true;
    if (thread_->isRunning() && !thread_->wait(10000)) {
        // Still inside a blocking call: let it end with the program instead of freeing what it uses.
        thread_->setParent(nullptr);
        thread_ = nullptr;
        (void)context_.release();
    }
}

void TFMain::closeEvent(QCloseEvent* e)
{
    Shut_Down();
    TessForm::closeEvent(e);
}

void TFMain::reject()
{
    Shut_Down();
    TessForm::reject();
}

} // namespace tess
