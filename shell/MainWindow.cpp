#include "shell/MainWindow.h"
#include "common/LangTexts.h"
#include "common/Models.h"
#include "common/SharedState.h"
#include "common/VersionCheck.h"
#include "devicefiles/DeviceFiles.h"
#include "deviceupdate/Boot.h"
#include "pargen/ParGen.h"
#include "platform/Modal.h"
#include "protocols/bacnet/EDEFile.h"
#include "platform/Paths.h"
#include "platform/Services.h"
#include "platform/StartProgram.h"
#include "profinet/catalog/CatalogLoader.h"
#include "shell/BusyPicture.h"
#include "shell/FormRegistry.h"
#include "shell/OpenConf.h"
#include "shell/Projects.h"
#include "shell/Settings.h"
#include "shell/StepButton.h"
#include "shell/StepLayout.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QThread>
#include <QUrl>

namespace tess {

namespace {

// Each hook lives in a function-local static, so it exists from its first use, whatever the order
// of static initialisation. An empty function means that the built-in routine is called instead.
TFTessareleFirmWare::Catalog_Loader& Loader_Hook()
{
    static TFTessareleFirmWare::Catalog_Loader f;
    return f;
}

std::function<void(const QString&)>& Ede_Hook()
{
    static std::function<void(const QString&)> f;
    return f;
}

std::function<bool(int)>& Version_Hook()
{
    static std::function<bool(int)> f;
    return f;
}

std::function<bool(const Shared_State&, QString*)>& Builder_Hook()
{
    static std::function<bool(const Shared_State&, QString*)> f;
    return f;
}

// Picture of a top button: 0 information, 1 options, 2 close.
QIcon Top_Icon(int kind)
{
    QPixmap pm(40, 40);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = kind == 2 ? QColor(190, 40, 40) : QColor(40, 90, 160);
    p.setPen(QPen(colour, 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(3, 3, 34, 34));
    switch (kind) {
    case 0:
        p.setBrush(colour);
        p.drawEllipse(QPointF(20, 12), 1.5, 1.5);
        p.drawLine(QPointF(20, 18), QPointF(20, 29));
        break;
    case 1:
        for (int i = 0; i < 8; ++i) {
            // save and restore undo the turn after each tick; without them the angles would add
            // up. For i = 2 the tick is turned by exactly 90 degrees.
            p.save();
            p.translate(20, 20);
            p.rotate(45.0 * i);
            p.drawLine(QPointF(0, 7), QPointF(0, 12));
            p.restore();
        }
        p.drawEllipse(QPointF(20, 20), 5, 5);
        break;
    default:
        p.drawLine(QPointF(13, 13), QPointF(27, 27));
        p.drawLine(QPointF(27, 13), QPointF(13, 27));
        break;
    }
    p.end();
    return QIcon(pm);
}

QString Web_Address_Text()
{
    // An address without a scheme parses as a plain path and has no host, so it is then shown as
    // it stands.
    QString host = QUrl(Web_Server_Base()).host();
    return host.isEmpty() ? Web_Server_Base() : host;
}

} // namespace

void TFTessareleFirmWare::Set_Catalog_Loader(Catalog_Loader loader) { Loader_Hook() = std::move(loader); }
void TFTessareleFirmWare::Set_EDE_Exporter(std::function<void(const QString&)> e) { Ede_Hook() = std::move(e); }
void TFTessareleFirmWare::Set_Version_Checker(std::function<bool(int)> c) { Version_Hook() = std::move(c); }
void TFTessareleFirmWare::Set_Device_Builder(std::function<bool(const Shared_State&, QString*)> b)
{
    Builder_Hook() = std::move(b);
}

TFTessareleFirmWare::TFTessareleFirmWare(const QString& program_dir, QWidget* parent) : TessForm(parent)
{
    setObjectName(QStringLiteral("FTessareleFirmWare"));
    // The main window does not close on Escape.
    Set_Escape_Closes(false);
    Set_Background(Main_Background());
    Shared_State& s = State();

    // Controls, fixed places, then the steps of the model.
    Place_Fixed_Controls();
    Layout_Steps(s.Product_Model);

    // Program folders.
    s.Program_Dir = program_dir.isEmpty() ? Executable_Dir() : QDir::toNativeSeparators(QDir::cleanPath(program_dir));
    Set_Program_Folders(s, s.Program_Dir);
    for (const QString& dir : {s.Master_Dir, s.Projects_Dir, s.Language_Dir, s.Catalog_Dir})
        if (!dir.isEmpty() && !QFileInfo(dir).isDir()) QDir().mkdir(dir);

    s.Active_Project.clear();
    s.Boot_Read_Back = true;
    s.Boot_Update_Option = 0;

    Read_Settings(s);
    Switch_Update_Timer();

    s.Program_Caption = Caption_Of(s.Product_Model);
    s.Software_Code = Software_Code_Of(s.Product_Model);
    s.Product_Description = Description_Of(s.Product_Model);
    s.Configurator_Version = QString::fromLatin1(kConfiguratorVersion);
    setWindowTitle(s.Program_Caption);
    l_sw_code_->setText(s.Software_Code);
    l_sw_code_->adjustSize();
    l_sw_desc_->setText(s.Product_Description);
    l_sw_desc_->adjustSize();

    Lang_Texts().Load_Language(s.Language_Dir, s.Language_Name);
    Restore_Last_Project(s);
    Set_Lang();
    Set_Files();
    s.Row_Clipboard.clear();
}

TFTessareleFirmWare::~TFTessareleFirmWare()
{
    // Loaders reach this window through its sign; none may outlive it.
    Stop_Catalog_Loaders();
}

// The object name is the key for all that follows: steps_ finds the button by it for layout and
// texts, and Btn_Click finds its action. A misspelt name is not caught when compiling.
QPushButton* TFTessareleFirmWare::Make_Step_Button(const char* name)
{
    auto* b = Named<Step_Button>(this, name);
    // Inside a QDialog push buttons are auto default, and Enter could then press one of them.
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::TabFocus);
    b->resize(kStepButtonWidth, kStepButtonHeight);
    connect(b, &QPushButton::clicked, this, [this, b] { Btn_Click(b); });
    steps_.insert(b->objectName(), b);
    return b;
}

// Top buttons share the click path of the step buttons but stay out of steps_, so the caller must
// keep the returned pointer to reach them later.
QPushButton* TFTessareleFirmWare::Make_Top_Button(const char* name, int kind)
{
    auto* b = Named<QPushButton>(this, name);
    b->setAutoDefault(false);
    b->setIcon(Top_Icon(kind));
    b->setIconSize(QSize(40, 40));
    b->setFlat(true);
    connect(b, &QPushButton::clicked, this, [this, b] { Btn_Click(b); });
    return b;
}

void TFTessareleFirmWare::Place_Fixed_Controls()
{
    // Frame of the project labels first, so the labels lie above it.
    shape2_ = Named<QFrame>(this, "Shape2");
    shape2_->setFrameStyle(QFrame::Box | QFrame::Plain);
    shape2_->setGeometry(80, 70, 430, 38);

    l_sw_code_ = Named<QLabel>(this, "L_SW_Code");
    QFont big = font();
    big.setPointSize(18);
    l_sw_code_->setFont(big);
    QPalette grey = l_sw_code_->palette();
    grey.setColor(QPalette::WindowText, QColor(128, 128, 128));
    l_sw_code_->setPalette(grey);
    l_sw_code_->move(16, 8);

    l_sw_desc_ = Named<QLabel>(this, "L_SW_Desc");
    QFont bold = font();
    bold.setBold(true);
    bold.setPointSize(10);
    l_sw_desc_->setFont(bold);
    l_sw_desc_->move(16, 42);

    l_begin_ = Named<QLabel>(this, "L_Begin");
    l_begin_->setFont(bold);
    l_begin_->move(16, 84);

    l_name_conf_ = Named<QLabel>(this, "L_Name_Conf");
    l_name_conf_->move(87, 75);
    l_name_conf_l2_ = Named<QLabel>(this, "L_Name_Conf_L2");
    QFont name_font = font();
    name_font.setBold(true);
    l_name_conf_l2_->setFont(name_font);
    l_name_conf_l2_->move(87, 88);

    btn_info_ = Make_Top_Button("Btn_Info", 0);
    btn_info_->setGeometry(516, 8, 50, 50);
    btn_opz_ = Make_Top_Button("Btn_Opz", 1);
    btn_opz_->setGeometry(574, 8, 50, 50);
    btn_close_ = Make_Top_Button("Btn_Close", 2);
    btn_close_->setGeometry(632, 8, 50, 50);

    // Step numbers start at 1 and the array at 0, hence k - 1. The labels stay hidden until
    // Layout_Steps shows as many as the model needs.
    for (int k = 1; k <= 8; ++k) {
        QLabel* l = new QLabel(this);
        l->setObjectName(QStringLiteral("L_Step_%1").arg(k));
        l->setFont(bold);
        l->move(kStepLabelLeft, Step_Label_Top(k));
        l->hide();
        l_step_[k - 1] = l;
    }

    l_kavrix_ = Named<Click_Label>(this, "L_Kavrix");
    l_kavrix_->setText(Web_Address_Text());
    l_kavrix_->setCursor(Qt::PointingHandCursor);
    QPalette link = l_kavrix_->palette();
    link.setColor(QPalette::WindowText, QColor(0, 0, 160));
    l_kavrix_->setPalette(link);
    l_kavrix_->adjustSize();
    l_kavrix_->hide();
    connect(l_kavrix_, &Click_Label::clicked, this, &TFTessareleFirmWare::L_KavrixClick);

    QPushButton* b = Make_Step_Button("Btn_New");
    b->move(kStepButtonLeft, Step_Top(1));
    b = Make_Step_Button("Btn_Open");
    b->move(kOpenButtonLeft, Step_Top(1));
    b = Make_Step_Button("Btn_Prm_Gen");
    b->move(kStepButtonLeft, Step_Top(2));
    // The optional buttons are created whatever the model is, and parked hidden on top of each
    // other at step 3. Set_Lang can therefore address them all, while Layout_Steps moves and shows
    // just those in the model's list.
    for (const QString& name : Optional_Step_Buttons()) {
        b = Make_Step_Button(name.toLatin1().constData());
        b->move(kStepButtonLeft, Step_Top(3));
        b->hide();
    }
    // These three captions are not in the table of Set_Lang, so they keep this English text in
    // every language. steps_.value gives nullptr for an unknown name, so each name must be among
    // the optional buttons.
    steps_.value(QStringLiteral("Btn_MQTT_Set_Bridges"))->setText(QStringLiteral("MQTT Set Bridges"));
    steps_.value(QStringLiteral("Btn_PROFINET_Master_Access"))->setText(QStringLiteral("PROFINET Access"));
    steps_.value(QStringLiteral("Btn_DALI_Access"))->setText(QStringLiteral("DALI Access"));
    b = Make_Step_Button("Btn_CreateBin");
    b->move(kStepButtonLeft, kDesignUpdateTop);

    shape1_ = Named<QFrame>(this, "Shape1");
    shape1_->setFrameStyle(QFrame::Box | QFrame::Plain);
    shape1_->setGeometry(16, 488, 809, 9);

    i_load_cat_ = Placed<Busy_Picture>(this, "ILoadCat", 525, 72, 32, 32);
    l_load_cat_ = Named<QLabel>(this, "LLoadCat");
    l_load_cat_->setText(QStringLiteral("Loading Catalog..."));
    l_load_cat_->adjustSize();
    l_load_cat_->move(564, 81);

    ll_update_ = Named<QLabel>(this, "LL_Update");
    ll_update_->setTextFormat(Qt::RichText);
    ll_update_->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // Qt emits linkActivated only while it does not open links itself, and LL_UpdateLinkClick
    // depends on that signal.
    ll_update_->setOpenExternalLinks(false);
    ll_update_->move(208, 19);
    ll_update_->hide();
    connect(ll_update_, &QLabel::linkActivated, this, &TFTessareleFirmWare::LL_UpdateLinkClick);

    timer_update_ = new QTimer(this);
    timer_update_->setObjectName(QStringLiteral("Timer_Update"));
    // 60000 ms, so the first check comes one minute after the timer starts. Timer_UpdateTimer sets
    // a longer interval afterwards.
    timer_update_->setInterval(60000);
    connect(timer_update_, &QTimer::timeout, this, &TFTessareleFirmWare::Timer_UpdateTimer);

    Set_Client_Size(kDesignClientWidth, kDesignClientHeight);
}

// Steps 1 and 2 do not depend on the model, so its list starts at step 3. With three names n is 5:
// they go to steps 3, 4 and 5, labels 1 to 5 are shown, and the line and the window height follow
// from the top of step 5. The list may hold at most six names, because there are eight step
// labels, and each name must be a key of steps_.
void TFTessareleFirmWare::Layout_Steps(int model)
{
    const QStringList extra = Step_Buttons_Of(model);
    if (extra.isEmpty()) return;  // the design layout stays
    const int n = int(extra.size()) + 2;
    for (int k = 3; k <= n; ++k) {
        QPushButton* b = steps_.value(extra[k - 3]);
        b->move(kStepButtonLeft, Step_Top(k));
        b->show();
    }
    for (int k = 1; k <= n; ++k) l_step_[k - 1]->show();
    l_kavrix_->move(kWebLabelLeft, Step_Label_Top(n));
    l_kavrix_->show();
    const int update_top = Step_Top(n);
    shape1_->setGeometry(10, update_top + 51, 674, 1);
    Set_Client_Size(kLayoutClientWidth, update_top + 152);
}

// Runs at start and again after a change of language. Labels are resized after each new text,
// because a QLabel placed without a layout keeps its old size and would cut off a longer
// translation.
void TFTessareleFirmWare::Set_Lang()
{
    const int model = State().Product_Model;
    l_begin_->setText(Txt(0));
    l_begin_->adjustSize();
    for (int k = 1; k <= 8; ++k) {
        l_step_[k - 1]->setText(Txt(k));
        l_step_[k - 1]->adjustSize();
    }
    btn_info_->setToolTip(Txt(12));
    btn_opz_->setToolTip(Txt(13));
    btn_close_->setToolTip(Txt(14));

    struct Step_Text { const char* name; int caption; int hint; };
    static const Step_Text kTexts[] = {
        {"Btn_New", 15, 22},
        {"Btn_Open", 16, 23},
        {"Btn_CreateBin", 17, 26},
        {"Btn_Prm_Gen", 20, 24},
        {"Btn_Set_MQTT_Broker", 21, 25},
        {"Btn_Modbus_Set_Access", 27, 28},
        {"Btn_CAN_Rec_Frame", 29, 31},
        {"Btn_CAN_Send_Frame", 30, 32},
        {"Btn_SDO_Server_CANopen", 37, 38},
        {"Btn_SDO_Client_CANopen", 39, 40},
        {"Btn_PDO_CANopen", 41, 42},
        {"Btn_CANopen_EDS", 43, 44},
        {"Btn_DNet_Net", 45, 46},
        {"Btn_DNet_Offset", 47, 48},
        {"Btn_DMX_Default", 49, 50},
        {"Btn_KNX_Access", 51, 52},
        {"Btn_MQTT_Set_Topic", 53, 54},
        {"Btn_PROFINET_XML", 55, 56},
        {"Btn_SNMP_Trap", 57, 58},
        {"Btn_SNMP_MIB", 59, 60},
        {"Btn_SNMP_Manager_Access", 61, 62},
        {"Btn_BACnet_SetAccess", 63, 64},
        {"Btn_BACnet_EDE_File", 65, 66},
        {"Btn_HTTP_REST", 67, 68},
        {"Btn_PROFIBUS_GSD", 69, 70},
    };
    // Each name in the table must belong to a button made by Make_Step_Button, since the result of
    // the lookup is used directly. Buttons hidden for this model get their texts too.
    for (const Step_Text& t : kTexts) {
        QPushButton* b = steps_.value(QString::fromLatin1(t.name));
        b->setText(Txt(t.caption));
        b->setToolTip(Txt(t.hint));
    }
    // The frame buttons of J1939 and NMEA 2000 have their own hints.
    switch (Model_Info(model).frame_hints) {
    // Has to come after the loop, which has just set the general hints 31 and 32; done earlier,
    // these would be overwritten.
    case Frame_Hints::J1939:
        steps_.value(QStringLiteral("Btn_CAN_Rec_Frame"))->setToolTip(Txt(33));
        steps_.value(QStringLiteral("Btn_CAN_Send_Frame"))->setToolTip(Txt(34));
        break;
    case Frame_Hints::Nmea2000:
        steps_.value(QStringLiteral("Btn_CAN_Rec_Frame"))->setToolTip(Txt(35));
        steps_.value(QStringLiteral("Btn_CAN_Send_Frame"))->setToolTip(Txt(36));
        break;
    case Frame_Hints::Can: break;
    }
    Show_Project_Labels();
}

// With a project open the lower label shows its name untranslated; otherwise both lines are
// translated texts. So this is needed after a change of project as well as after a change of
// language.
void TFTessareleFirmWare::Show_Project_Labels()
{
    const Shared_State& s = State();
    if (s.Project_Open()) {
        l_name_conf_->setText(Txt(11));
        l_name_conf_l2_->setText(s.Active_Project);
    } else {
        l_name_conf_->setText(Txt(9));
        l_name_conf_l2_->setText(Txt(10));
    }
    l_name_conf_->adjustSize();
    l_name_conf_l2_->adjustSize();
}

void TFTessareleFirmWare::Change_Language()
{
    // The translated windows in their order; a form that is not built yet is skipped.
    static const Form_Id kOrder[] = {
        Form_Id::TessareleFirmWare, Form_Id::New_Project,     Form_Id::OpenConf,
        Form_Id::SoftOptions,       Form_Id::MQTT_Broker,     Form_Id::MQTT_Set_Topic,
        Form_Id::MQTT_Bridges,      Form_Id::Modbus_TCP_Master_Set_Access, Form_Id::HTTPREST_Server,
        Form_Id::BACnetSlaveSetAccess, Form_Id::BACnet_Eng_Unit,
    };
    for (Form_Id id : kOrder) {
        // Takes this for its own entry, so the main window gets its new texts even when the
        // registry holds no entry for it.
        TessForm* f = id == Form_Id::TessareleFirmWare ? this : Form(id);
        if (f) f->Set_Lang();
    }
}

// The user is told of a failure here, so callers may ignore the result, as closeEvent and the
// options button do.
bool TFTessareleFirmWare::Save_Setting()
{
    QString error;
    if (Save_Settings(State(), &error)) return true;
    Error_Box(QStringLiteral("Error! The settings file could not be written.\n") + error, this);
    return false;
}

// The qualifier is needed: inside the class the plain name finds this member, which takes no
// argument and hides the free function.
void TFTessareleFirmWare::Set_Files() { tess::Set_Files(State()); }

// Both options must be on for the timer to run. A running timer is left alone, because start()
// would begin its countdown anew and each OK in the options would push the next check back.
void TFTessareleFirmWare::Switch_Update_Timer()
{
    const Shared_State& s = State();
    if (s.Internet_Enabled && s.Update_Check_Enabled) {
        if (!timer_update_->isActive()) timer_update_->start();  // keeps the interval it had
    } else {
        timer_update_->stop();
    }
}

void TFTessareleFirmWare::Timer_UpdateTimer()
{
    // Stopped during the check, so the next wait counts from the end of the check and not from its
    // beginning.
    timer_update_->stop();
    const int model = State().Product_Model;
    const bool newer = Version_Hook() ? Version_Hook()(model) : Check_Version(model);
    if (newer) {
        ll_update_->setText(Link_Caption(Download_Page_Url(Periodic_Link_Anchor(model)), Txt(19)));
        ll_update_->adjustSize();
        ll_update_->show();
    } else {
        ll_update_->hide();
    }
    // 7200000 ms is two hours, the pause between later checks. It applies whether or not a newer
    // version was found.
    timer_update_->setInterval(7200000);
    timer_update_->start();
}

void TFTessareleFirmWare::L_KavrixClick()
{
    const QString url = Product_Page_Url(State().Product_Model);
    // An empty address means there is no page to open, and the click then does nothing.
    if (!url.isEmpty()) Shell().Open_Url(url);
}

void TFTessareleFirmWare::LL_UpdateLinkClick(const QString& link)
{
    if (!link.isEmpty()) Shell().Open_Url(link);
}

void TFTessareleFirmWare::Create_New_Project()
{
    if (Show_Modal(Form(Form_Id::New_Project)) == QDialog::Accepted) Show_Project_Labels();
}

void TFTessareleFirmWare::Open_Project()
{
    // A form not yet created and a cancelled dialog both leave the current project as it is.
    // Name_Conf is read only after the dialog was accepted.
    TFOpenConf* dlg = Form_As<TFOpenConf>(Form_Id::OpenConf);
    if (!dlg || Show_Modal(dlg) != QDialog::Accepted) return;
    Open_Chosen_Project(State(), dlg->Name_Conf);
    Show_Project_Labels();
}

int TFTessareleFirmWare::GetBacknetType() { return BACnet_Type_Of_Project(State().ParGen_Path); }

// Builds the device files first and opens the update dialog only if that worked. A build may also
// stop with an empty message, and then nothing is shown. For models with a BACnet type, the type
// is read from ParGen_Path and handed to the dialog; an error there ends the run after the build
// but before the dialog.
void TFTessareleFirmWare::Update_Device()
{
    Shared_State& s = State();
    QString failure;
    const bool built = Builder_Hook() ? Builder_Hook()(s, &failure) : BuildDeviceFiles(s, &failure);
    if (!built) {
        if (!failure.isEmpty()) Error_Box(failure, this);
        return;
    }
    TFBoot* boot = Form_As<TFBoot>(Form_Id::Boot);
    const int model = s.Product_Model;
    if (Model_Info(model).bacnet_type) {
        QString error;
        const int type = BACnet_Type_Of_Project(s.ParGen_Path, &error);
        if (!error.isEmpty()) {
            Error_Box(error, this);
            return;
        }
        if (boot) boot->BACnetType = type;
    }
    if (!boot) return;
    // The form lives on between uses, so Form_Type is set again before each showing from here.
    boot->Form_Type = 1;
    Show_Modal(boot);
}

void TFTessareleFirmWare::BACnet_EDE_File()
{
    const QString chosen = File_Dialogs().Save_File(this, QString(), State().Active_Project_Path,
                                                    QStringLiteral("CSV (MS-DOS) (*.csv)"));
    if (chosen.isEmpty()) return;
    // Ede_File_Name may yield another name than the one picked in the file dialog, so the question
    // about an existing file is put for the final name. No and Cancel both end the export.
    const QString path = Ede_File_Name(chosen);
    if (QFileInfo::exists(path) && Ask_Yes_No_Cancel(Txt(1303), this) != MsgResult::Yes) return;
    Create_EDE_File(path);
}

void TFTessareleFirmWare::Create_EDE_File(const QString& path)
{
    // A hook that is set replaces the whole export, error box included.
    if (Ede_Hook()) return Ede_Hook()(path);
    QString error;
    if (!::tess::Create_EDE_File(State(), path, &error)) Error_Box(error, this);
}

void TFTessareleFirmWare::Start_Program(const QString& NomeSW, const QString& Parameter, bool tipo)
{
    // tipo has no effect on the start. splitCommand cuts the parameter text at spaces but keeps
    // quoted parts together: -a "b c" becomes the two arguments -a and b c.
    Q_UNUSED(tipo);
    ::tess::Start_Program(NomeSW, QProcess::splitCommand(Parameter));
}

// Called on the UI thread through Call_On_Ui. The label shown here is also the flag that
// Loading_Catalog reads.
void TFTessareleFirmWare::Show_Loading_Catalog()
{
    i_load_cat_->Start_Animation();
    i_load_cat_->show();
    l_load_cat_->show();
}

void TFTessareleFirmWare::Hide_Loading_Catalog()
{
    i_load_cat_->hide();
    l_load_cat_->hide();
    i_load_cat_->Stop_Animation();
}

// Asks isHidden and not isVisible, so the answer does not change when the window itself is
// minimised or not on screen.
bool TFTessareleFirmWare::Loading_Catalog() const { return !l_load_cat_->isHidden(); }

// Lets a loader thread change the window, since Qt widgets may be touched only on the UI thread.
// On the window's own thread f runs directly, because a blocking queued call to the own thread
// would wait for itself for ever. Any other thread waits until f has run, so it gets on only while
// the UI thread handles events.
void TFTessareleFirmWare::Call_On_Ui(const std::function<void()>& f)
{
    if (QThread::currentThread() == thread()) {
        f();
    } else {
        QMetaObject::invokeMethod(this, f, Qt::BlockingQueuedConnection);
    }
}

void TFTessareleFirmWare::Start_Catalog_Loader()
{
    if (Model_Info(State().Product_Model).catalog) {
        // Both callbacks hold a pointer to this window, which is why the destructor stops the
        // loaders.
        Sign_Call show = [this] { Call_On_Ui([this] { Show_Loading_Catalog(); }); };
        Sign_Call hide = [this] { Call_On_Ui([this] { Hide_Loading_Catalog(); }); };
        if (Loader_Hook())
            Loader_Hook()(show, hide);
        else
            ::tess::Start_Catalog_Loader(State().Catalog_Dir, show, hide);
    } else {
        Hide_Loading_Catalog();  // no catalog to load
    }
}

// While the finishing function is pending, shows are only counted, and Finish_Start later starts
// one loader for each. Two such shows leave the counter at 2 and so lead to two loaders.
void TFTessareleFirmWare::showEvent(QShowEvent* e)
{
    TessForm::showEvent(e);
    // Every show starts one more loader; restoring a minimised window (a spontaneous show) does not.
    if (!e->spontaneous()) {
        if (finish_start_)
            ++loaders_waiting_;
        else
            Start_Catalog_Loader();
    }
}

bool TFTessareleFirmWare::event(QEvent* e)
{
    const bool handled = TessForm::event(e);
    // A timer of 0 ms fires only after control is back in the event loop, so this paint is
    // finished before the other forms are created. Several paints can queue several calls; the
    // later ones find nothing left to do.
    if (e->type() == QEvent::Paint && finish_start_)
        QTimer::singleShot(0, this, &TFTessareleFirmWare::Finish_Start);
    return handled;
}

void TFTessareleFirmWare::Finish_Start()
{
    if (finish_start_) {
        // Moved out and cleared before the call, so a nested Finish_Start, from a click or a
        // queued timer while f runs, cannot create the forms twice. The explicit nullptr is needed
        // because a moved-from std::function is not guaranteed to be empty.
        const std::function<void()> f = std::move(finish_start_);
        finish_start_ = nullptr;
        f();
    }
    // Stands after f, so the loaders start with the other forms in place. Counting down to 0 makes
    // a later call start none.
    for (; loaders_waiting_ > 0; --loaders_waiting_) Start_Catalog_Loader();
}

void TFTessareleFirmWare::closeEvent(QCloseEvent* e)
{
    // The result is not used: the window closes even if saving failed, and by then the error box
    // has been shown.
    Save_Setting();
    e->accept();
}

// The id comes as int and is cast back. Form gives nullptr for a value from Count upward, so such
// a call does nothing either.
void TFTessareleFirmWare::Show_Editor(int form_id)
{
    // Editors of later work: nothing happens while their form does not exist.
    // A form that cannot load its file stays closed.
    if (TessForm* f = Form(Form_Id(form_id)); f && f->Prepare_Show()) Show_Modal(f);
}

namespace {

using Main = TFTessareleFirmWare;

// One row per button: whether it needs an open project, and what it does.
struct Button_Action {
    const char* button;
    bool needs_project;
    void (*run)(Main& w);
};

} // namespace

// Finds the table row with the sender's object name, applies the project rule and runs the row's
// action. A new button needs a row here with exactly the name it was created with; without one a
// click does no more than the project check.
void TFTessareleFirmWare::Btn_Click(QObject* sender)
{
    // The actions are plain function pointers, so the lambdas cannot capture and get the window as
    // w instead. Written inside a member function, they may still call its private members.
    static const Button_Action kActions[] = {
        {"Btn_New", false, [](Main& w) { w.Create_New_Project(); }},
        {"Btn_Open", false, [](Main& w) { w.Open_Project(); }},
        {"Btn_Close", false, [](Main& w) { w.close(); }},
        {"Btn_Info", false, [](Main&) { Show_Modal(Form(Form_Id::About)); }},
        {"Btn_Opz", false, [](Main& w) {
             TessForm* f = Form(Form_Id::SoftOptions);
             if (f && Show_Modal(f) == QDialog::Accepted) {
                 // Reached only after OK; a cancelled options dialog neither writes the settings
                 // file nor touches the timer from here.
                 w.Save_Setting();
                 w.Switch_Update_Timer();
             }
         }},
        {"Btn_Prm_Gen", true, [](Main&) {
             // An unreadable ParGen.xml is reported by the editor, which then stays closed.
             TFParGen* editor = Form_As<TFParGen>(Form_Id::ParGen);
             // The result of FormShow decides here, where Show_Editor would ask Prepare_Show.
             if (editor && editor->FormShow()) Show_Modal(editor);
         }},
        {"Btn_Set_MQTT_Broker", true, [](Main& w) { w.Show_Editor(int(Form_Id::MQTT_Broker)); }},
        {"Btn_MQTT_Set_Topic", true, [](Main& w) { w.Show_Editor(int(Form_Id::MQTT_Set_Topic)); }},
        {"Btn_MQTT_Set_Bridges", true, [](Main& w) { w.Show_Editor(int(Form_Id::MQTT_Bridges)); }},
        {"Btn_HTTP_REST", true, [](Main& w) { w.Show_Editor(int(Form_Id::HTTPREST_Server)); }},
        {"Btn_PROFINET_Master_Access", true, [](Main& w) {
             // The loading sign doubles as the lock: while it is shown the editor stays closed, so
             // it is not opened on a catalog that is only partly there.
             if (w.Loading_Catalog()) {
                 Info_Box(QStringLiteral("The PROFINET catalog is still loading. Please wait until it is loaded."), &w);
                 return;
             }
             w.Show_Editor(int(Form_Id::PROFINET_Network_Access));
         }},
        {"Btn_Modbus_Set_Access", true, [](Main& w) {
             // For a model without this editor the click ends here with no message.
             if (Has_Editor(State().Product_Model, kEditor_Modbus_Master))
                 w.Show_Editor(int(Form_Id::Modbus_TCP_Master_Set_Access));
         }},
        {"Btn_BACnet_SetAccess", true, [](Main& w) {
             if (Has_Editor(State().Product_Model, kEditor_BACnet_Objects))
                 w.Show_Editor(int(Form_Id::BACnetSlaveSetAccess));
         }},
        {"Btn_BACnet_EDE_File", true, [](Main& w) { w.BACnet_EDE_File(); }},
        {"Btn_CreateBin", true, [](Main& w) { w.Update_Device(); }},
    };
    if (!sender) return;
    // A click can arrive before the timer queued by the first paint has fired. The other forms are
    // then created now, as the action would otherwise find none of them.
    Finish_Start();
    const QString name = sender->objectName();
    const Button_Action* action = nullptr;
    for (const Button_Action& a : kActions)
        if (name == QLatin1String(a.button)) action = &a;
    // A step button without an action still needs a project.
    if ((!action || action->needs_project) && !State().Project_Open()) {
        Error_Box(Txt(18), this);
        return;
    }
    if (action) action->run(*this);
    // Every other step button does nothing yet.
}

} // namespace tess
