/*
 * Lets the user change the language, the connection options and the table options, and checks for
 * a new version on request. Each fresh show copies the shared state into the controls, and OK
 * copies them back, so ticks dropped by Cancel never reach the state. The language works
 * differently: a confirmed click loads its texts at once, while its name waits in Language_In_Use_
 * for OK. The languages come from the files in the language folder, shown six to a page, and
 * clicks on their pictures and names arrive through the event filter.
 */
#include "shell/SoftOptions.h"
#include "common/LangTexts.h"
#include "common/SharedState.h"
#include "common/VersionCheck.h"
#include "platform/Paths.h"
#include "platform/Services.h"

#include <QMetaMethod>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <algorithm>

namespace tess {

QStringList List_Language_Files(const QString& language_dir)
{
    QStringList names;
    // QDir would take an empty path as the current directory and list unrelated files.
    if (language_dir.isEmpty()) return names;
    const QDir dir(language_dir);
    QDir::Filters filters = QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot;
#ifdef Q_OS_WIN
    filters |= QDir::System;  // system files count as plain files there
#else
    filters |= QDir::CaseSensitive;  // the loader opens name + ".lng" exactly
#endif
    const QFileInfoList files = dir.entryInfoList({QStringLiteral("*.lng")}, filters);
    for (const QFileInfo& fi : files) {
        // Read-only by the file's own mode bits, whoever runs the program.
        if (!(fi.permissions() & QFileDevice::WriteOwner)) continue;
        names << fi.fileName();
    }
    // Sorting ignores case, so "dansk.lng" comes before "English.lng"; names that differ in case
    // alone keep the order of the directory listing.
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

namespace {

QLabel* Plain_Label(QWidget* parent, const char* name)
{
    auto* l = Named<QLabel>(parent, name);
    // The labels show names taken from files, and plain text keeps markup characters in such a
    // name from being interpreted.
    l->setTextFormat(Qt::PlainText);
    return l;
}

// Cuts the four characters of ".lng", so "English.lng" gives "English". The argument must end that
// way, which the name filter of List_Language_Files ensures.
QString Language_Of(const QString& file_name) { return file_name.left(file_name.size() - 4); }

} // namespace

TFSoftOptions::TFSoftOptions(QWidget* parent) : TessForm(parent)
{
    setObjectName(QStringLiteral("FSoftOptions"));
    Set_Client_Size(509, 373);
    version_check_ = [](int model) { return Check_Version(model); };

    title_ = Make_Title_Panel(this, 509);
    title_.sw_code->setText(State().Software_Code);

    PC_Options = Placed<QTabWidget>(this, "PC_Options", 8, 77, 493, 250);

    TS_Language = new QWidget;
    TS_Language->setObjectName(QStringLiteral("TS_Language"));
    L_Sel_Lang = Plain_Label(TS_Language, "L_Sel_Lang");
    L_Sel_Lang->setGeometry(12, 8, 460, 16);
    static const char* const pictures[6] = {"I_L1", "I_L2", "I_L3", "I_L4", "I_L5", "I_L6"};
    static const char* const labels[6] = {"L_L1", "L_L2", "L_L3", "L_L4", "L_L5", "L_L6"};
    for (int k = 0; k < 6; ++k) {
        // Entries 0 to 2 fill the left column and 3 to 5 the right one. Entry 4 lands at left 256
        // and top 30 + 1 * 54 = 84.
        const int left = k < 3 ? 24 : 256;
        const int top = 30 + (k % 3) * 54;
        I_L[size_t(k)] = Named<QLabel>(TS_Language, pictures[k]);
        I_L[size_t(k)]->setGeometry(left, top, 48, 48);
        I_L[size_t(k)]->setScaledContents(true);
        L_L[size_t(k)] = Plain_Label(TS_Language, labels[k]);
        L_L[size_t(k)]->setGeometry(left + 56, top + 16, 150, 16);
        // QLabel has no click signal, so eventFilter watches both the picture and the name and
        // turns a mouse release into LangClick.
        I_L[size_t(k)]->installEventFilter(this);
        L_L[size_t(k)]->installEventFilter(this);
    }
    L_Page_Lang = Plain_Label(TS_Language, "L_Page_Lang");
    L_Page_Lang->setGeometry(150, 196, 189, 16);
    L_Page_Lang->setAlignment(Qt::AlignCenter);
    Btn_Prev = Placed<QPushButton>(TS_Language, "Btn_Prev", 8, 192, 90, 25);
    Btn_Next = Placed<QPushButton>(TS_Language, "Btn_Next", 391, 192, 90, 25);
    connect(Btn_Prev, &QPushButton::clicked, this, [this] { Btn_NextClick(false); });
    connect(Btn_Next, &QPushButton::clicked, this, [this] { Btn_NextClick(true); });

    TS_Con_Options = new QWidget;
    TS_Con_Options->setObjectName(QStringLiteral("TS_Con_Options"));
    CB_En_Con = Placed<QCheckBox>(TS_Con_Options, "CB_En_Con", 16, 16, 450, 20);
    CB_Update = Placed<QCheckBox>(TS_Con_Options, "CB_Update", 40, 44, 426, 20);
    Btn_Check_Update = Placed<QPushButton>(TS_Con_Options, "Btn_Check_Update", 16, 80, 220, 28);
    LL_Check_Update = Placed<QLabel>(TS_Con_Options, "LL_Check_Update", 16, 118, 450, 20);
    LL_Check_Update->setOpenExternalLinks(false);
    LL_Check_Update->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    LL_Check_Update->hide();
    connect(Btn_Check_Update, &QPushButton::clicked, this, [this] { Btn_Check_UpdateClick(); });
    connect(LL_Check_Update, &QLabel::linkActivated, this, [this](const QString& link) { LL_Check_UpdateLinkClick(link); });

    TS_Soft_Settings = new QWidget;
    TS_Soft_Settings->setObjectName(QStringLiteral("TS_Soft_Settings"));
    CB_Soft_Set_Jump_Table = Placed<QCheckBox>(TS_Soft_Settings, "CB_Soft_Set_Jump_Table", 16, 16, 460, 20);
    CB_DoubleClick_Auto_Size = Placed<QCheckBox>(TS_Soft_Settings, "CB_DoubleClick_Auto_Size", 16, 44, 460, 20);

    // The toggled signal also fires when code changes a box, so the enabled states follow the
    // values that FormShow loads as well as the user's clicks.
    for (QCheckBox* cb : {CB_En_Con, CB_Update, CB_Soft_Set_Jump_Table, CB_DoubleClick_Auto_Size})
        connect(cb, &QCheckBox::toggled, this, [this] { Update_CheckBox(); });

    PC_Options->addTab(TS_Language, QString());
    PC_Options->addTab(TS_Con_Options, QString());
    PC_Options->addTab(TS_Soft_Settings, QString());
    // Index 1 is the connection tab, so the order of the addTab calls matters. It shows up to
    // model 1000 inclusive. When it is hidden its boxes are still loaded and stored, which carries
    // the two options through OK unchanged.
    PC_Options->setTabVisible(1, State().Product_Model <= 1000);

    Btn_OK = Placed<QPushButton>(this, "Btn_OK", 318, 337, 88, 28);
    Btn_Cancel = Placed<QPushButton>(this, "Btn_Cancel", 413, 337, 88, 28);
    connect(Btn_OK, &QPushButton::clicked, this, [this] { Btn_OKClick(); });
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Set_Lang writes to nearly all the controls and therefore has to wait until they exist.
    Set_Lang();
}

void TFSoftOptions::Set_Lang()
{
    setWindowTitle(Txt(300));
    title_.sw_desc->setText(Txt(301));
    PC_Options->setTabText(0, Txt(302));
    PC_Options->setTabText(1, Txt(303));
    PC_Options->setTabText(2, Txt(319));
    L_Sel_Lang->setText(Txt(304) + Language_In_Use_);
    L_Page_Lang->setText(Txt(305) + QStringLiteral("1") + Txt(306) + QStringLiteral("1"));
    Btn_Prev->setText(Txt(307));
    Btn_Next->setText(Txt(308));
    CB_En_Con->setText(Txt(309));
    CB_Update->setText(Txt(310));
    Btn_Check_Update->setText(Txt(311));
    Btn_OK->setText(Txt(312));
    Btn_Cancel->setText(Txt(313));
    CB_Soft_Set_Jump_Table->setText(Txt(320));
    CB_DoubleClick_Auto_Size->setText(Txt(321));
}

void TFSoftOptions::showEvent(QShowEvent* e)
{
    if (!e->spontaneous()) FormShow();
    TessForm::showEvent(e);
}

void TFSoftOptions::FormShow()
{
    const Shared_State& s = State();
    // Must be set before the list is built, because Update_Lang_Page shows this name in the
    // heading.
    Language_In_Use_ = s.Language_Name;
    Create_Lang_List();
    // Needed although toggled calls it too: at a first show with all options off, setChecked
    // changes nothing and sends no signal, and the dependent controls would stay enabled.
    Update_CheckBox();
    LL_Check_Update->hide();
    PC_Options->setCurrentIndex(0);
    CB_En_Con->setChecked(s.Internet_Enabled);
    CB_Update->setChecked(s.Update_Check_Enabled);
    CB_Soft_Set_Jump_Table->setChecked(s.Jump_Tables_Enabled);
    CB_DoubleClick_Auto_Size->setChecked(s.Auto_Size_Enabled);
}

void TFSoftOptions::Create_Lang_List()
{
    SL_Languages_ = List_Language_Files(State().Language_Dir);
    Show_Page_ = 1;
    Update_Lang_Page(Show_Page_);
}

void TFSoftOptions::Update_Lang_Page(int Num_Page)
{
    L_Sel_Lang->setText(Txt(304) + Language_In_Use_);
    const int pages = Page_Count();
    L_Page_Lang->setText(Txt(305) + QString::number(Num_Page) + Txt(306) + QString::number(pages));
    Btn_Prev->setVisible(Num_Page != 1);
    Btn_Next->setVisible(Num_Page != pages);
    const QString& dir = State().Language_Dir;
    for (int k = 0; k < 6; ++k) {
        // Pages count from 1 and places from 0: page 2, place 3 gives 1 * 6 + 3 = 9, the tenth
        // file.
        const qsizetype index = qsizetype(Num_Page - 1) * 6 + k;
        QLabel* picture = I_L[size_t(k)];
        QLabel* label = L_L[size_t(k)];
        // Places past the end of the list are hidden, so with 14 files page 3 shows indexes 12 and
        // 13 and hides the other four. Hiding also clears away entries left from the page before.
        if (index < 0 || index >= SL_Languages_.size()) {
            picture->hide();
            label->hide();
            continue;
        }
        const QString name = Language_Of(SL_Languages_[index]);
        label->setText(name);
        label->show();
        // A picture that cannot be read counts as missing.
        QPixmap pix;
        const QString own = Join_Path(dir, name + QStringLiteral(".bmp"));
        const QString fallback = Join_Path(dir, QStringLiteral("DefaultFlag.bmp"));
        // The language's own picture is tried first, then the common one. If neither loads, the
        // pixmap is emptied and the picture hidden, while the name stays visible and can still be
        // clicked.
        if (!(Is_Single_Path_Component(name) && QFileInfo(own).isFile() && pix.load(own)))
            if (!(QFileInfo(fallback).isFile() && pix.load(fallback))) pix = QPixmap();
        picture->setPixmap(pix);
        picture->setVisible(!pix.isNull());
    }
}

void TFSoftOptions::Btn_NextClick(bool next)
{
    if (next) {
        // The page stays between 1 and Page_Count; a step beyond either end just redraws the
        // current page.
        if (Page_Count() >= Show_Page_ + 1) ++Show_Page_;
    } else {
        if (Show_Page_ - 1 >= 1) --Show_Page_;
    }
    Update_Lang_Page(Show_Page_);
}

void TFSoftOptions::LangClick(int entry)
{
    if (entry < 1 || entry > 6) return;
    // Entries count from 1 here: entry 3 on page 2 gives 6 + 3 - 1 = 8, the ninth file.
    const qsizetype index = qsizetype(Show_Page_ - 1) * 6 + entry - 1;
    if (index < 0 || index >= SL_Languages_.size()) return;
    const QString chosen = Language_Of(SL_Languages_[index]);
    if (!Ask_Yes_No(Txt(316) + Language_In_Use_ + Txt(317) + chosen + Txt(318), this)) return;
    Language_In_Use_ = chosen;
    // Loads the chosen texts; the remembered Language_Name changes only with OK.
    QString loading = chosen;
    Lang_Texts().Load_Language(State().Language_Dir, loading);
    // A connected receiver is left to renew the texts, this dialog's included; with none
    // connected, the dialog renews its own.
    if (isSignalConnected(QMetaMethod::fromSignal(&TFSoftOptions::Language_Changed)))
        emit Language_Changed();
    else
        Set_Lang();
    // Set_Lang resets the page line to page 1 of 1: show the current page again.
    Update_Lang_Page(Show_Page_);
}

void TFSoftOptions::Update_CheckBox()
{
    CB_Update->setEnabled(CB_En_Con->isChecked());
    // Reads the enabled state set one line earlier, so the order counts. A tick in CB_Update
    // survives while the box is disabled, and the button therefore returns as soon as the
    // connection is allowed again.
    Btn_Check_Update->setEnabled(CB_Update->isEnabled() && CB_Update->isChecked());
}

void TFSoftOptions::Btn_OKClick()
{
    Shared_State& s = State();
    s.Language_Name = Language_In_Use_;
    s.Internet_Enabled = CB_En_Con->isChecked();
    s.Update_Check_Enabled = CB_Update->isChecked();
    // Sent after both connection flags are stored, so a slot called directly by it reads the new
    // values. The two table options still hold their old values at this moment.
    emit Connection_Options_Changed();
    s.Jump_Tables_Enabled = CB_Soft_Set_Jump_Table->isChecked();
    s.Auto_Size_Enabled = CB_DoubleClick_Auto_Size->isChecked();
    accept();
}

void TFSoftOptions::Btn_Check_UpdateClick()
{
    const int model = State().Product_Model;
    if (version_check_ && version_check_(model)) {
        // The format switches with the content: the link needs rich text to be clickable, while
        // the other message is shown literally. An empty version_check_ counts as no update.
        LL_Check_Update->setTextFormat(Qt::RichText);
        LL_Check_Update->setText(Link_Caption(Download_Page_Url(Manual_Link_Anchor(model)), Txt(314)));
    } else {
        LL_Check_Update->setTextFormat(Qt::PlainText);
        LL_Check_Update->setText(Txt(315));
    }
    LL_Check_Update->show();
}

void TFSoftOptions::LL_Check_UpdateLinkClick(const QString& link)
{
    if (!link.isEmpty()) Shell().Open_Url(link);
}

bool TFSoftOptions::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (int k = 0; k < 6; ++k) {
            if (watched == I_L[size_t(k)] || watched == L_L[size_t(k)]) {
                // The loop counts from 0 and LangClick from 1. Returning true ends the handling of
                // this release, so the label itself does not receive it.
                LangClick(k + 1);
                return true;
            }
        }
    }
    return TessForm::eventFilter(watched, event);
}

} // namespace tess
