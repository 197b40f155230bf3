/*
 * Builds and runs the form in which the user edits the PROFINET devices of the active project,
 * working on an in-memory list that reaches the network file only through OK. FormShow fills
 * List_PROFINET_Device from the file, Show_Device_List copies it to the grid, and Show_Data_Device
 * loads one device into the property controls and records its index in shown_. Check boxes and
 * timing lists write to that device as they are changed, while the two text edits go through
 * Check_Edit first. Actions that add, delete, switch or save therefore call Check_Edits before
 * they touch the list. The flag checking_ marks focus and row changes made by the code itself, so
 * that the handlers ignore them.
 */
#include "profinet/network/NetworkDialog.h"
#include "common/LangTexts.h"
#include "common/SharedState.h"
#include "common/Ipv4.h"
#include "platform/ClickGuard.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/Services.h"
#include "profinet/catalog/CatalogDialog.h"
#include "profinet/gsdml/Gsdml.h"
#include "profinet/network/ModulesDialog.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFocusEvent>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>

namespace tess {

namespace {

// Tested in Add_Device before the catalog opens: with 9 devices a tenth can be added, with 10 the
// request is refused.
constexpr int kMaxDevices = 10;
constexpr int kPropertiesHeight = 217;

// Messages the text table has no slot for.
const char kReadFailed[] = "Error!! The PROFINET Network file could not be read";
const char kWriteFailed[] = "Error!! The PROFINET Network file could not be written";
const char kCopyFailed[] = "Error!! The GSDML file could not be copied into the Project";
const char kNotAdded[] = "Error!! The device could not be added";

// Read from the shared state on each call, so loading and adding follow the project that is active
// at that moment.
QString Gsdml_Dir() { return Join_Path(State().Active_Project_Path, QStringLiteral("GSDML")); }

} // namespace

// The controls come first, then their handlers and event filters, and Set_Lang last because it
// writes to nearly every control created here.
TFPROFINET_Network_Access::TFPROFINET_Network_Access(QWidget* parent) : TessForm(parent)
{
    setObjectName(QStringLiteral("FPROFINET_Network_Access"));
    // Only Cancel discards the edits.
    Set_Escape_Closes(false);
    title_ = Make_Title_Panel(this, 1150, 69);
    title_.sw_code->setText(State().Software_Code);

    ACG_ListDevice = Named<TAdvColumnGrid>(this, "ACG_ListDevice");
    ACG_ListDevice->Set_Col_Count(6);
    // Row 0 is the header and row 1 the first data row, which exists even when there is no device.
    ACG_ListDevice->Set_Row_Count(2);
    const int widths[6] = {65, 200, 200, 200, 200, 158};
    for (int c = 0; c < 6; ++c) {
        Column_Style st;
        st.width = widths[c];
        st.editor = Cell_Editor::None;
        st.read_only = true;
        ACG_ListDevice->Set_Column(c, st);
    }
    ACG_ListDevice->Set_Row_Select(true);
    ACG_ListDevice->setGeometry(8, 77, 1134, 180);
    connect(ACG_ListDevice, &Table_Grid::Click_Cell, this, [this](int row, int) { ACG_ListDeviceClickCell(row); });
    connect(ACG_ListDevice, &Table_Grid::Dbl_Click_Cell, this, [this](int row, int) { ACG_ListDeviceDblClickCell(row); });
    // What the edits show belongs to the device shown: checked and stored before another one is.
    connect(ACG_ListDevice, &Table_Grid::Select_Cell, this, [this](int row, int, bool& can) {
        // Clearing `can` keeps the grid on the old row when a text is refused. A move within the
        // same row changes no device, so it is not checked.
        if (row != ACG_ListDevice->Row()) can = Check_Edits(false);
    });
    // The keyboard moves the selection too.
    connect(ACG_ListDevice->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& now) {
                // Model rows leave out the header, so the row is already the device index: the
                // first device is row 0 here but row 1 in Click_Cell and Row(). While checking_ is
                // set, the code that moves the row shows the device itself.
                if (!checking_ && now.isValid()) Show_Data_Device(now.row());
            });

    btn_add_ = Named<QPushButton>(this, "Btn_Add_Catalog");
    btn_delete_ = Named<QPushButton>(this, "Btn_Delete_Device");
    btn_modules_ = Named<QPushButton>(this, "Btn_Modules");
    btn_add_->setGeometry(8, 263, 150, 30);
    btn_delete_->setGeometry(166, 263, 150, 30);
    btn_modules_->setGeometry(324, 263, 150, 30);
    connect(btn_add_, &QPushButton::clicked, this, &TFPROFINET_Network_Access::Add_Device);
    connect(btn_delete_, &QPushButton::clicked, this, &TFPROFINET_Network_Access::Delete_Device);
    connect(btn_modules_, &QPushButton::clicked, this, &TFPROFINET_Network_Access::Modules_Definition);

    ScrollBox1 = Placed<QScrollArea>(this, "ScrollBox1", 8, 301, 1134, 233);
    ScrollBox1->setWidgetResizable(false);
    // Created without a parent because setWidget below hands it to the scroll area, which then
    // owns it. As the area does not resize its widget, the panel keeps the size set here and
    // scrolls when it does not fit.
    P_Device_Properties = new QWidget;
    P_Device_Properties->setObjectName(QStringLiteral("P_Device_Properties"));
    P_Device_Properties->resize(1110, kPropertiesHeight);
    ScrollBox1->setWidget(P_Device_Properties);
    QWidget* p = P_Device_Properties;
    QFont bold = font();
    bold.setBold(true);
    l_heading_ = Named<QLabel>(p, "L_Dev_DevProp");
    l_heading_->setFont(bold);
    l_heading_->setGeometry(8, 4, 400, 18);
    l_station_ = Placed<QLabel>(p, "L_Dev_DevProp_NameStation", 8, 28, 170, 18);
    E_Dev_DevProp_NameStation = Placed<QLineEdit>(p, "E_Dev_DevProp_NameStation", 183, 26, 900, 22);
    l_ip_ = Placed<QLabel>(p, "L_Dev_DevProp_IPAddress", 8, 54, 170, 18);
    E_Dev_DevProp_IPAddress = Placed<QLineEdit>(p, "E_Dev_DevProp_IPAddress", 183, 52, 900, 22);
    CB_Dev_DevProp_New_Session_SPI = Placed<QCheckBox>(p, "CB_Dev_DevProp_New_Session_SPI", 8, 80, 600, 20);
    CB_Dev_DevProp_Reset_Data = Placed<QCheckBox>(p, "CB_Dev_DevProp_Reset_Data", 8, 102, 600, 20);
    l_timing_ = Named<QLabel>(p, "L_Dev_CycTime");
    l_timing_->setFont(bold);
    l_timing_->setGeometry(8, 130, 400, 18);
    l_update_ = Placed<QLabel>(p, "L_Dev_CycTime_Update", 8, 154, 170, 18);
    CB_Dev_CycTime_Update = Placed<QComboBox>(p, "CB_Dev_CycTime_Update", 183, 152, 900, 22);
    l_answer_ = Placed<QLabel>(p, "L_Dev_CycTime_Answer", 8, 182, 170, 18);
    CB_Dev_CycTime_Answer = Placed<QComboBox>(p, "CB_Dev_CycTime_Answer", 183, 180, 120, 22);
    // The list holds 253 fixed entries and the device stores the entry's index, not the factor:
    // AnswerTime 0 stands for 3 and AnswerTime 5 for 8. Changing the first factor would change the
    // meaning of stored indexes.
    for (int f = 3; f <= 255; ++f) CB_Dev_CycTime_Answer->addItem(QString::number(f));
    L_Dev_CycTime_Answer_Real = Placed<QLabel>(p, "L_Dev_CycTime_Answer_Real", 311, 182, 200, 18);

    E_Dev_DevProp_NameStation->installEventFilter(this);
    E_Dev_DevProp_IPAddress->installEventFilter(this);
    P_Device_Properties->installEventFilter(this);
    // The wheel over the properties scrolls them; it never turns a timing list.
    CB_Dev_CycTime_Update->installEventFilter(this);
    CB_Dev_CycTime_Answer->installEventFilter(this);
    // activated reports a choice by the user and not a setCurrentIndex call, so filling the lists
    // for another device does not run the timing checks.
    connect(CB_Dev_CycTime_Update, &QComboBox::activated, this, [this] { CB_Dev_Change(CB_Dev_CycTime_Update); });
    connect(CB_Dev_CycTime_Answer, &QComboBox::activated, this, [this] { CB_Dev_Change(CB_Dev_CycTime_Answer); });
    // clicked is not emitted by setChecked, so Show_Data_Device can set the box without writing
    // back to a device. With no device shown the click changes nothing.
    connect(CB_Dev_DevProp_New_Session_SPI, &QCheckBox::clicked, this, [this](bool on) {
        if (TPROFINET_Device* d = Shown_Device()) d->NewSessionSPI = on;
    });
    connect(CB_Dev_DevProp_Reset_Data, &QCheckBox::clicked, this, [this](bool on) {
        if (TPROFINET_Device* d = Shown_Device()) d->ResetDataOnFail = on;
    });

    btn_ok_ = Named<QPushButton>(this, "Btn_OK");
    btn_cancel_ = Named<QPushButton>(this, "Btn_Cancel");
    btn_ok_->setGeometry(966, 545, 84, 30);
    btn_cancel_->setGeometry(1058, 545, 84, 30);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in one of the
    // edits would then press one of them.
    for (QPushButton* b : {btn_add_, btn_delete_, btn_modules_, btn_ok_, btn_cancel_}) b->setAutoDefault(false);
    // Cancel discards every edit, so it does not take the focus (and with it the check) from an edit.
    btn_cancel_->setFocusPolicy(Qt::NoFocus);
    // OK checks the edits itself, the one with the focus first; a click leaves the focus where it is,
    // so a refused text is reported once.
    btn_ok_->setFocusPolicy(Qt::TabFocus);
    connect(btn_ok_, &QPushButton::clicked, this, &TFPROFINET_Network_Access::Btn_OKClick);
    connect(btn_cancel_, &QPushButton::clicked, this, &QDialog::reject);

    Set_Client_Size(1150, 583);
    // The panel got its width before the event filter was installed, so no resize event has fitted
    // the fields yet.
    P_Device_PropertiesResize();
    Set_Lang();
}

TFPROFINET_Network_Access::~TFPROFINET_Network_Access() = default;

// Can be called again at any time to change the language: it only rewrites captions and tool tips,
// and leaves device data and the selection alone.
void TFPROFINET_Network_Access::Set_Lang()
{
    setWindowTitle(Txt(2000));
    title_.sw_desc->setText(Txt(2001));
    // Column c takes text 2002 + c, so the six headings use 2002 to 2007 and must stay consecutive
    // in the table.
    for (int c = 0; c < 6; ++c) ACG_ListDevice->Set_Cell(0, c, Txt(2002 + c));
    btn_add_->setText(Txt(2008));
    btn_add_->setToolTip(Txt(2009));
    btn_delete_->setText(Txt(2010));
    btn_delete_->setToolTip(Txt(2011));
    btn_modules_->setText(Txt(2012));
    btn_modules_->setToolTip(Txt(2013));
    l_heading_->setText(Txt(2014));
    l_station_->setText(Txt(2015));
    E_Dev_DevProp_NameStation->setToolTip(Txt(2016));
    l_ip_->setText(Txt(2017));
    E_Dev_DevProp_IPAddress->setToolTip(Txt(2018));
    CB_Dev_DevProp_New_Session_SPI->setText(Txt(2036));
    CB_Dev_DevProp_New_Session_SPI->setToolTip(Txt(2037));
    CB_Dev_DevProp_Reset_Data->setText(Txt(2038));
    CB_Dev_DevProp_Reset_Data->setToolTip(Txt(2039));
    l_timing_->setText(Txt(2019));
    l_update_->setText(Txt(2020));
    CB_Dev_CycTime_Update->setToolTip(Txt(2021));
    l_answer_->setText(Txt(2022));
    CB_Dev_CycTime_Answer->setToolTip(Txt(2023));
    btn_ok_->setText(Txt(2024));
    btn_ok_->setToolTip(Txt(2025));
    btn_cancel_->setText(Txt(2026));
    btn_cancel_->setToolTip(Txt(2027));
}

TFPROFINETCatalog* TFPROFINET_Network_Access::Catalog()
{
    // Created at the first use and kept for later ones. A dialog set from outside beforehand is
    // used instead, and Modules() works the same way.
    if (!FPROFINETCatalog) FPROFINETCatalog = new TFPROFINETCatalog(this);
    return FPROFINETCatalog;
}

TFPROFINET_Modules_Def* TFPROFINET_Network_Access::Modules()
{
    if (!FPROFINET_Modules_Def) FPROFINET_Modules_Def = new TFPROFINET_Modules_Def(this);
    return FPROFINET_Modules_Def;
}

bool TFPROFINET_Network_Access::FormShow()
{
    // Drops what an earlier session left, such as edits ended by Cancel, and resets shown_ so that
    // no index refers to the old list.
    Delete_PROFINET_Device();
    const bool read = Load_PROFINET_Network_Project();
    Show_Device_List();
    if (List_PROFINET_Device.empty()) {
        Show_Data_Device(-1);
    } else {
        // The flag keeps the row change from showing the device by itself. The explicit call after
        // it does so once, even if row 1 was already current and no change is signalled.
        checking_ = true;
        ACG_ListDevice->Select_Row(1);
        checking_ = false;
        Show_Data_Device(0);
    }
    // The list and the controls are brought up to date even when reading failed; the caller learns
    // of the failure only from this result.
    return read;
}

bool TFPROFINET_Network_Access::Load_PROFINET_Network_Project()
{
    const QString path = State().PROFINET_Master_Network_Path;
    QString error;
    // The tess:: qualifier is required: the member function of the same name hides the free
    // function, and an unqualified call would look up the member.
    if (tess::Load_PROFINET_Network_Project(path, Gsdml_Dir(), List_PROFINET_Device, &error)) return true;
    Error_Box(QLatin1String(kReadFailed) + QStringLiteral("\n") + QDir::toNativeSeparators(path) + QStringLiteral("\n") + error, this);
    return false;
}

bool TFPROFINET_Network_Access::Save_PROFINET_Netword_Project(QString* error)
{
    return tess::Save_PROFINET_Netword_Project(State().PROFINET_Master_Network_Path, List_PROFINET_Device,
                                               State().Configurator_Version, error);
}

bool TFPROFINET_Network_Access::Check_Edits(bool focused_too)
{
    // The check on leaving an edit may never have run: no focus change reaches a dialog that did
    // not get its activation back after an error box.
    QLineEdit* edits[2] = {E_Dev_DevProp_NameStation, E_Dev_DevProp_IPAddress};
    // Puts the focused edit first, so that with two bad texts the user hears about the one being
    // typed in. The loop stops there, and the other edit is looked at on the next attempt.
    if (focusWidget() == E_Dev_DevProp_IPAddress) std::swap(edits[0], edits[1]);
    // An unfocused edit whose text equals the stored one is skipped. With focused_too the focused
    // edit is checked even when unchanged, so a bad value that came from the file is caught at OK.
    for (QLineEdit* edit : edits)
        if (((focused_too && edit == focusWidget()) || Edit_Changed(edit)) && !Check_Edit(edit)) return false;
    return true;
}

void TFPROFINET_Network_Access::Btn_OKClick()
{
    // What the edits show is stored once it passes its check; the focused edit is checked as
    // leaving it would be.
    if (!Check_Edits(true)) return;
    QString error;
    // After a failed write the list is still complete, so the user can press OK again or cancel.
    if (!Save_PROFINET_Netword_Project(&error)) {
        Error_Box(QLatin1String(kWriteFailed) + QStringLiteral("\n") + QDir::toNativeSeparators(State().PROFINET_Master_Network_Path) +
                      QStringLiteral("\n") + error,
                  this);
        return;
    }
    // Only after a successful write may the list go: this destroys the devices, and pointers
    // obtained from Shown_Device or Selected_Device end with them.
    Delete_PROFINET_Device();
    accept();
}

void TFPROFINET_Network_Access::Show_Device_List()
{
    // Changing the row count can move the current row, which would otherwise show a device while
    // the grid is half filled. The inner block ends the grid update before the flag is cleared.
    checking_ = true;
    {
        Grid_Update u(ACG_ListDevice);
        const int n = int(List_PROFINET_Device.size());
        // One header row plus at least one data row: 0 devices give 2 rows, 3 devices give 4. The
        // spare row of an empty list is blanked because it may still hold a deleted device.
        ACG_ListDevice->Set_Row_Count(1 + std::max(1, n));
        if (n == 0)
            for (int c = 0; c < 6; ++c) ACG_ListDevice->Set_Cell(1, c, QString());
        for (int i = 0; i < n; ++i) {
            const TPROFINET_Device& d = *List_PROFINET_Device[size_t(i)];
            // The first column shows the index counted from 0, so the device in grid row 1 is
            // numbered 0.
            const QString cells[6] = {QString::number(i), d.Vendor_Name(), d.Main_Family(), d.Product_Family(),
                                      d.GSDML_FileName(), QString()};
            for (int c = 0; c < 6; ++c) ACG_ListDevice->Set_Cell(i + 1, c, cells[c]);
        }
    }
    checking_ = false;
}

TPROFINET_Device* TFPROFINET_Network_Access::Device_At(int index)
{
    // Callers rely on null for any index outside the list: the header row gives 0 - 1 = -1, and
    // the blank row of an empty list gives 0 with size 0.
    return index >= 0 && size_t(index) < List_PROFINET_Device.size() ? List_PROFINET_Device[size_t(index)].get() : nullptr;
}

TPROFINET_Device* TFPROFINET_Network_Access::Selected_Device() { return Device_At(ACG_ListDevice->Row() - 1); }

TPROFINET_Device* TFPROFINET_Network_Access::Shown_Device() { return Device_At(shown_); }

void TFPROFINET_Network_Access::Show_Answer_Time(TPROFINET_Device* d, int index)
{
    double t = 0;
    if (d && index >= 0) {
        // The verdict is ignored on purpose of display only: the label shows the computed time
        // whether or not it is acceptable.
        d->CheckAnswerTime(index, t);
        L_Dev_CycTime_Answer_Real->setText(Format_General(t));
    } else {
        L_Dev_CycTime_Answer_Real->clear();
    }
}

void TFPROFINET_Network_Access::Show_Data_Device(int Index)
{
    TPROFINET_Device* d = Device_At(Index);
    // An index without a device is stored as -1, so Shown_Device returns null and the handlers of
    // the property controls do nothing.
    shown_ = d ? Index : -1;
    QSignalBlocker b1(CB_Dev_CycTime_Update), b2(CB_Dev_CycTime_Answer);
    CB_Dev_CycTime_Update->clear();
    if (d) {
        E_Dev_DevProp_NameStation->setText(d->NameOfStation);
        E_Dev_DevProp_IPAddress->setText(d->IPAddress);
        CB_Dev_DevProp_New_Session_SPI->setChecked(d->NewSessionSPI);
        CB_Dev_DevProp_Reset_Data->setChecked(d->ResetDataOnFail);
        // The update times differ from device to device, so the entries must be in place before an
        // index is chosen. A stored index past the end selects nothing: with 4 entries, 3 is valid
        // and 4 becomes -1.
        CB_Dev_CycTime_Update->addItems(d->UpdateTimeVal);
        CB_Dev_CycTime_Update->setCurrentIndex(d->UpdateTime < CB_Dev_CycTime_Update->count() ? d->UpdateTime : -1);
        CB_Dev_CycTime_Answer->setCurrentIndex(d->AnswerTime < CB_Dev_CycTime_Answer->count() ? d->AnswerTime : -1);
        Show_Answer_Time(d, CB_Dev_CycTime_Answer->currentIndex());
    } else {
        E_Dev_DevProp_NameStation->clear();
        E_Dev_DevProp_IPAddress->clear();
        CB_Dev_DevProp_New_Session_SPI->setChecked(false);
        CB_Dev_DevProp_Reset_Data->setChecked(false);
        CB_Dev_CycTime_Answer->setCurrentIndex(-1);
        L_Dev_CycTime_Answer_Real->clear();
    }
    Enable_Properties(d != nullptr);
    P_Device_Properties->resize(P_Device_Properties->width(), kPropertiesHeight);
}

void TFPROFINET_Network_Access::Enable_Properties(bool on)
{
    QWidget* const controls[] = {E_Dev_DevProp_NameStation,      E_Dev_DevProp_IPAddress, CB_Dev_DevProp_New_Session_SPI,
                                 CB_Dev_DevProp_Reset_Data,      CB_Dev_CycTime_Update,   CB_Dev_CycTime_Answer};
    // The focus leaves for the device list rather than for whatever control follows.
    if (!on && std::any_of(std::begin(controls), std::end(controls), [](QWidget* w) { return w->hasFocus(); }))
        ACG_ListDevice->setFocus(Qt::OtherFocusReason);
    // Comes after the focus test, because disabling a focused control makes Qt move the focus on
    // and the test would then find nothing.
    for (QWidget* w : controls) w->setEnabled(on);
}

void TFPROFINET_Network_Access::ACG_ListDeviceClickCell(int row)
{
    // A click on the header shows no device, one on the selected row that device again.
    if (Check_Edits(false)) Show_Data_Device(row - 1);
}

void TFPROFINET_Network_Access::ACG_ListDeviceDblClickCell(int row)
{
    // Row -1 is a double click that hit no row; on a row it opens the modules of the selected
    // device.
    if (row == -1)
        Add_Device();
    else
        Modules_Definition();
}

void TFPROFINET_Network_Access::Add_Device()
{
    if (!Check_Edits(false)) return;
    if (List_PROFINET_Device.size() >= size_t(kMaxDevices)) {
        Error_Box(Txt(2029), this);
        return;
    }
    Select_Device_From_Catalog();
}

void TFPROFINET_Network_Access::Select_Device_From_Catalog()
{
    TFPROFINETCatalog* cat = Catalog();
    // Closing the catalog without a choice leaves the project folder and the list untouched.
    if (Show_Modal(cat) != QDialog::Accepted || !cat->Selected_GSDML) return;
    const QString name = cat->Selected_GSDML->GSDML_FileName();
    auto refuse = [&](const QString& reason) {
        Error_Box(QLatin1String(kNotAdded) + QStringLiteral("\n") + name + QStringLiteral("\n") + reason, this);
    };
    // A device too large to build is refused before its file replaces a copy in the project.
    const QString refused = Device_Limits_Refusal(*cat->Selected_GSDML, cat->Selected_Device_ID, cat->Selected_Device,
                                                  cat->Selected_CategoryRef);
    if (!refused.isEmpty()) {
        refuse(refused);
        return;
    }
    const QString dir = Gsdml_Dir();
    // Creates missing parent folders too, and an existing folder is no error, so this can run for
    // each device added.
    QDir().mkpath(dir);
    const QString source = Join_Path(cat->Selected_GSDML->GSDML_Path(), name);
    const QString target = Join_Path(dir, name);
    QString error;
    if (!Copy_GSDML_File(source, target, &error)) {
        Error_Box(QLatin1String(kCopyFailed) + QStringLiteral("\n") + QDir::toNativeSeparators(target) + QStringLiteral("\n") + error, this);
        return;
    }
    // The device is built from the project's copy and takes ownership of that decoded object, so
    // it does not depend on the one held by the catalog dialog.
    std::unique_ptr<TGSDML> copy = Decode_GSDML_File(dir, name);
    if (!copy) return;
    QString reason;
    std::unique_ptr<TPROFINET_Device> d =
        Make_Device(std::move(copy), cat->Selected_Device_ID, cat->Selected_Device, cat->Selected_CategoryRef, &reason);
    if (!d) {
        refuse(reason);
        return;
    }
    List_PROFINET_Device.push_back(std::move(d));
    Show_Device_List();
    // The new size is also the grid row of the last device: with 4 devices it is row 4, index 3.
    const int row = int(List_PROFINET_Device.size());
    checking_ = true;
    ACG_ListDevice->Select_Row(row);
    checking_ = false;
    Show_Data_Device(row - 1);
}

void TFPROFINET_Network_Access::Delete_Device()
{
    if (!Check_Edits(false)) return;
    const int row = ACG_ListDevice->Row();
    if (row < 1) {
        Error_Box(Txt(2028), this);
        return;
    }
    // Row 1 of an empty list is the blank row, and there is nothing to delete in it.
    if (size_t(row - 1) >= List_PROFINET_Device.size()) return;
    List_PROFINET_Device.erase(List_PROFINET_Device.begin() + (row - 1));
    Show_Device_List();
    // Selects the device that moved up into the gap, or the new last one. Deleting row 1 of 3
    // selects row 1; deleting row 3 of 3 gives min(3, 2) = 2; deleting the only device gives 0,
    // which shows none.
    const int shown = std::min(row, int(List_PROFINET_Device.size()));
    checking_ = true;
    if (shown >= 1) ACG_ListDevice->Select_Row(shown);
    checking_ = false;
    Show_Data_Device(shown - 1);
}

void TFPROFINET_Network_Access::Modules_Definition()
{
    if (!Check_Edits(false)) return;
    TPROFINET_Device* d = Selected_Device();
    if (!d) {
        Error_Box(Txt(2030), this);
        return;
    }
    TFPROFINET_Modules_Def* dlg = Modules();
    // Device is a plain pointer into List_PROFINET_Device, so it is set anew before each opening,
    // and before Prepare_Temp_Data is called. Copy_Back runs only when the dialog was accepted.
    dlg->Device = d;
    dlg->Prepare_Temp_Data();
    if (Show_Modal(dlg) == QDialog::Accepted) dlg->Copy_Back();
}

// While checking_ is set the focus is moving because of an error box or Focus_Back, so leaving the
// edit counts as passed and no second message appears.
bool TFPROFINET_Network_Access::E_Dev_DevProp_Exit(QLineEdit* edit) { return checking_ || Check_Edit(edit); }

bool TFPROFINET_Network_Access::Edit_Changed(QLineEdit* edit)
{
    const TPROFINET_Device* d = Shown_Device();
    // Without a shown device there is nothing to compare with, and Check_Edits then lets the
    // action go on.
    if (!d) return false;
    if (edit == E_Dev_DevProp_NameStation) return edit->text() != d->NameOfStation;
    if (edit == E_Dev_DevProp_IPAddress) return edit->text() != d->IPAddress;
    return false;
}

bool TFPROFINET_Network_Access::Check_Edit(QLineEdit* edit)
{
    TPROFINET_Device* d = Shown_Device();
    if (!d) return true;
    bool ok = true;
    // The error box takes the focus from the edit; without the flag that loss could start the same
    // check again.
    checking_ = true;
    if (edit == E_Dev_DevProp_NameStation) {
        // A name of 31 characters is stored and one of 32 refused; an empty name passes this test.
        ok = edit->text().size() <= 31;
        if (ok) {
            d->NameOfStation = edit->text();
        } else {
            Error_Box(Txt(2031), this);
            Focus_Back(edit);
        }
    } else if (edit == E_Dev_DevProp_IPAddress) {
        QString a, b, c, e;
        // Only the verdict matters here. The four parts are dropped and the address is stored as
        // typed.
        ok = Split_IP_Address(edit->text(), a, b, c, e);
        if (ok) {
            d->IPAddress = edit->text();
        } else {
            Error_Box(Txt(2032), this);
            Focus_Back(edit);
        }
    }
    checking_ = false;
    return ok;
}

void TFPROFINET_Network_Access::Focus_Back(QLineEdit* edit)
{
    edit->setFocus();
    // The control being entered takes the focus after this check; take it back once it has, without
    // checking that control on the way.
    QTimer::singleShot(0, edit, [this, edit] {
        checking_ = true;
        edit->setFocus(Qt::OtherFocusReason);
        checking_ = false;
    });
}

void TFPROFINET_Network_Access::CB_Dev_Change(QComboBox* box)
{
    TPROFINET_Device* d = Shown_Device();
    if (!d) return;
    if (box == CB_Dev_CycTime_Update) {
        const int k = box->currentIndex();
        if (!d->CheckUpdateTime(k)) {
            // The limit in the message is MinDevInterval times 0.03125, so a value of 32 is
            // reported as 1. The list then returns to the stored choice, which the device still
            // holds.
            Error_Box(Txt(2033) + Format_General(d->MinDevInterval * 0.03125), this);
            QSignalBlocker b(box);
            box->setCurrentIndex(d->UpdateTime < box->count() ? d->UpdateTime : -1);
            box->setFocus();
        } else {
            d->UpdateTime = k;
            double t = 0;
            // CheckAnswerTime receives only the answer index, so the new update time has to be in
            // the device before this call. If the answer time no longer fits, the new update time
            // stays stored and the user is sent to the answer list.
            if (!d->CheckAnswerTime(CB_Dev_CycTime_Answer->currentIndex(), t)) {
                L_Dev_CycTime_Answer_Real->setText(Format_General(t));
                Error_Box(Txt(2034), this);
                CB_Dev_CycTime_Answer->setFocus();
            }
        }
        Show_Answer_Time(d, CB_Dev_CycTime_Answer->currentIndex());
    } else if (box == CB_Dev_CycTime_Answer) {
        const int a = box->currentIndex();
        double t = 0;
        const bool ok = d->CheckAnswerTime(a, t);
        L_Dev_CycTime_Answer_Real->setText(Format_General(t));
        if (!ok) {
            Error_Box(Txt(2035), this);
            QSignalBlocker b(box);
            box->setCurrentIndex(d->AnswerTime < box->count() ? d->AnswerTime : -1);
            box->setFocus();
        } else {
            d->AnswerTime = a;
        }
    }
}

void TFPROFINET_Network_Access::P_Device_PropertiesResize()
{
    // The fields start at x = 183, and 8 more pixels stay free on the right: a panel 1110 wide
    // gives 919, ending at 1102.
    const int w = P_Device_Properties->width() - 191;
    for (QWidget* c : {static_cast<QWidget*>(E_Dev_DevProp_NameStation), static_cast<QWidget*>(E_Dev_DevProp_IPAddress),
                       static_cast<QWidget*>(CB_Dev_CycTime_Update)})
        c->resize(w, c->height());
}

void TFPROFINET_Network_Access::Scroll_Properties(int wheel_delta)
{
    QScrollBar* bar = ScrollBox1->verticalScrollBar();
    // Only the sign of the delta counts, not its size: with a system setting of 3 lines, -120 and
    // -240 both move three single steps down.
    const auto step = wheel_delta < 0 ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub;
    for (int line = 0; line < QApplication::wheelScrollLines(); ++line) bar->triggerAction(step);
}

bool TFPROFINET_Network_Access::Checks_Edits_Itself(const QWidget* w) const
{
    if (!w) return false;
    if (w == btn_add_ || w == btn_delete_ || w == btn_modules_) return true;
    // The focus may sit on a child of the grid rather than on the grid itself, so its descendants
    // count as well.
    return w == ACG_ListDevice || ACG_ListDevice->isAncestorOf(w);
}

bool TFPROFINET_Network_Access::eventFilter(QObject* o, QEvent* e)
{
    // Leaving an edit for another control checks it; a context menu or another window taking the
    // focus does not, nor does a click on a control that checks the edits itself before it acts
    // (which would report a refused text twice).
    if (e->type() == QEvent::FocusOut && (o == E_Dev_DevProp_NameStation || o == E_Dev_DevProp_IPAddress)) {
        const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
        // Qt has already switched its focus widget when FocusOut arrives, so this names the
        // control being entered. It must be read before the check, which may move the focus back.
        const bool checked_there = why == Qt::MouseFocusReason && Checks_Edits_Itself(QApplication::focusWidget());
        // A press moving the focus (a turn of the wheel moves it too).
        const bool pressing = why == Qt::MouseFocusReason && QGuiApplication::mouseButtons() != Qt::NoButton;
        // The order of the conditions matters: the check has to run for Tab too, and `pressing`
        // only decides afterwards whether a mouse press is to be swallowed.
        if (why != Qt::PopupFocusReason && why != Qt::ActiveWindowFocusReason && !checked_there &&
            !E_Dev_DevProp_Exit(static_cast<QLineEdit*>(o)) && pressing)
            // The click that left the edit stops with the refused text: the control under it neither
            // acts nor stays pressed.
            Swallow_Press_In_Flight();
    }
    if (e->type() == QEvent::Resize && o == P_Device_Properties) P_Device_PropertiesResize();
    if (e->type() == QEvent::Wheel && (o == CB_Dev_CycTime_Update || o == CB_Dev_CycTime_Answer)) {
        Scroll_Properties(static_cast<QWheelEvent*>(e)->angleDelta().y());
        // Stops the event here; passed on, it would reach the list and change its choice.
        return true;
    }
    return TessForm::eventFilter(o, e);
}

} // namespace tess
