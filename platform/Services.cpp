/*
 * Provides the Qt message boxes and file dialogs behind the service interfaces, and hands the
 * system shell a way to open web addresses. The shorthands at the end go through Messages(), which
 * picks an installed replacement or the Qt service at the time of the call. A replacement
 * therefore takes effect from the next call on. The replacement pointers are not owned: the object
 * must outlive its use, or be taken out again with nullptr.
 */
#include "platform/Services.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QRegularExpression>
#include <QUrl>

namespace tess {

namespace {

class QtMessageService : public MessageService {
public:
    MsgResult Show(QWidget* parent, const QString& text, MsgIcon icon, MsgButtons buttons) override
    {
        QMessageBox box(parent);
        switch (icon) {
        case MsgIcon::Error: box.setIcon(QMessageBox::Critical); box.setWindowTitle(QStringLiteral("Error")); break;
        case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); box.setWindowTitle(QStringLiteral("Warning")); break;
        case MsgIcon::Information: box.setIcon(QMessageBox::Information); box.setWindowTitle(QStringLiteral("Information")); break;
        case MsgIcon::Confirmation: box.setIcon(QMessageBox::Question); box.setWindowTitle(QStringLiteral("Confirm")); break;
        }
        box.setText(text);
        switch (buttons) {
        case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
        case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        case MsgButtons::YesNoCancel: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel); break;
        }
        // A result other than the three named ones is Ok for a box that has just an Ok button. For
        // the question boxes it becomes Cancel, so an unclear answer is not taken as consent.
        switch (box.exec()) {
        case QMessageBox::Yes: return MsgResult::Yes;
        case QMessageBox::No: return MsgResult::No;
        case QMessageBox::Cancel: return MsgResult::Cancel;
        default: return buttons == MsgButtons::Ok ? MsgResult::Ok : MsgResult::Cancel;
        }
    }
};

class QtFileDialogService : public FileDialogService {
public:
    QString Open_File(QWidget* parent, const QString& title, const QString& dir, const QString& filter) override
    {
        QFileDialog d(parent, title, dir);
        d.setAcceptMode(QFileDialog::AcceptOpen);
        d.setFileMode(QFileDialog::ExistingFile);
        Apply_Name_Filter(d, filter);
        // value(0) gives an empty text for an empty selection, the same answer as a cancelled
        // dialog.
        return d.exec() == QDialog::Accepted ? d.selectedFiles().value(0) : QString();
    }
    QString Save_File(QWidget* parent, const QString& title, const QString& dir, const QString& filter) override
    {
        QFileDialog d(parent, title, dir);
        d.setAcceptMode(QFileDialog::AcceptSave);
        // AnyFile lets the user type the name of a file that does not exist yet.
        d.setFileMode(QFileDialog::AnyFile);
        // The caller asks about an existing file itself.
        d.setOption(QFileDialog::DontConfirmOverwrite);
        Apply_Name_Filter(d, filter);
        return d.exec() == QDialog::Accepted ? d.selectedFiles().value(0) : QString();
    }
};

bool Open_In_Browser(const QString& url) { return QDesktopServices::openUrl(QUrl(url)); }

// Linked with every program that shows a box, so its system shell can open web addresses.
const bool kUrl_Opener_Installed = (Set_Url_Opener(&Open_In_Browser), true);

// The Qt services are stateless and live as long as the program, so the accessors can hand out
// references to them.
QtMessageService g_qt_messages;
QtFileDialogService g_qt_files;
MessageService* g_messages = nullptr;
FileDialogService* g_files = nullptr;

} // namespace

// Works in two passes: the first looks for "*.*" in the entries, the second rewrites them. A
// filter without that pattern goes to the dialog unchanged, with its details visible.
void Apply_Name_Filter(QFileDialog& dialog, const QString& filter)
{
#ifdef Q_OS_WIN
    dialog.setNameFilter(filter);
#else
    // The dialog takes the patterns from the last "(...)" of each entry and, with the details hidden,
    // shows the entry without it: "Text (*.*) (*)" is shown as "Text (*.*)" and matches every name.
    static const QRegularExpression entry_re(QStringLiteral("^(.*)\\(([^()]*)\\)$"));
    const QStringList entries = filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts);
    bool any_star_dot = false;
    for (const QString& e : entries) {
        // The greedy first group leaves the last bracket pair to the second, so for "Text (old)
        // (*.txt)" the patterns are "*.txt".
        const QRegularExpressionMatch m = entry_re.match(e.trimmed());
        if (m.hasMatch() && m.captured(2).split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(QStringLiteral("*.*")))
            any_star_dot = true;
    }
    if (!any_star_dot) {
        dialog.setNameFilter(filter);
        return;
    }
    QStringList shown;
    for (const QString& e : entries) {
        const QRegularExpressionMatch m = entry_re.match(e.trimmed());
        // An entry without a closing bracket group has no patterns to rewrite and is passed on as
        // it is.
        if (!m.hasMatch()) {
            shown << e;
            continue;
        }
        QStringList patterns = m.captured(2).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (QString& p : patterns)
            if (p == QLatin1String("*.*")) p = QStringLiteral("*");
        // Entries without "*.*" also get a second group, because hiding the details strips the
        // last group from each of them. "Images (*.png)" becomes "Images (*.png) (*.png)" and is
        // still shown with its pattern.
        shown << e.trimmed() + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    dialog.setNameFilters(shown);
#endif
}

// The pointer is tested on each call, so nullptr brings the Qt service back.
MessageService& Messages() { return g_messages ? *g_messages : g_qt_messages; }
FileDialogService& File_Dialogs() { return g_files ? *g_files : g_qt_files; }
void Set_Message_Service(MessageService* s) { g_messages = s; }
void Set_File_Dialog_Service(FileDialogService* s) { g_files = s; }

void Error_Box(const QString& text, QWidget* parent) { Messages().Show(parent, text, MsgIcon::Error, MsgButtons::Ok); }
void Warning_Box(const QString& text, QWidget* parent) { Messages().Show(parent, text, MsgIcon::Warning, MsgButtons::Ok); }
void Info_Box(const QString& text, QWidget* parent) { Messages().Show(parent, text, MsgIcon::Information, MsgButtons::Ok); }
// No and Cancel both give false, so a caller that must tell them apart needs Ask_Yes_No_Cancel.
bool Ask_Yes_No(const QString& text, QWidget* parent)
{ return Messages().Show(parent, text, MsgIcon::Confirmation, MsgButtons::YesNo) == MsgResult::Yes; }
MsgResult Ask_Yes_No_Cancel(const QString& text, QWidget* parent)
{ return Messages().Show(parent, text, MsgIcon::Confirmation, MsgButtons::YesNoCancel); }

} // namespace tess
