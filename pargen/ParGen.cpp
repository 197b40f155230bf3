/*
 * Shows one model's parameters in a two-tab form and moves them between the controls and the file
 * at State().ParGen_Path. FormCreate builds each control once through Builder, which stores it by
 * object name in controls_; layout, loading, checking and saving find their widgets again through
 * that map. FormShow reads the file and hands it to Apply, OK sends Collect's values through the
 * check and then the writer, and Cancel leaves the file alone. Changes to the product code or to a
 * control that decides the layout run Show_CategoryPanel, which arranges the current tab's panels.
 * While loading_ is set, change signals still arrive but trigger no new layout.
 */
#include "pargen/ParGen.h"
#include "pargen/ParGenGeometry.h"

#include "common/LangTexts.h"
#include "common/Models.h"
#include "common/ProductCodes.h"
#include "common/SharedState.h"
#include "pargen/ParGenCheck.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "platform/Services.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

namespace tess {

using namespace pargen;

namespace {

// Device and station names are lower case: typed capitals become small letters.
class Lower_Case_Validator : public QRegularExpressionValidator {
public:
    using QRegularExpressionValidator::QRegularExpressionValidator;
    // The text is changed in place before the pattern sees it, so the pattern needs to allow small
    // letters only: typing "PLC-1" is checked and shown as "plc-1".
    State validate(QString& input, int& pos) const override
    {
        input = input.toLower();
        return QRegularExpressionValidator::validate(input, pos);
    }
};

} // namespace

TFParGen::TFParGen(QWidget* parent) : TFParGen(State().Product_Model, parent) {}

// model_ must be set before FormCreate runs, because the title code and the product-code list are
// both taken from it there.
TFParGen::TFParGen(int model, QWidget* parent) : TessForm(parent), model_(model)
{
    setObjectName(QStringLiteral("FParGen"));
    FormCreate();
}

// ---------------------------------------------------------------------------------------------------------
// Creation

void TFParGen::FormCreate()
{
    Title_Panel title = Make_Title_Panel(this, kClientWidth, kTitleHeight);
    title.sw_code->setText(Software_Code_Of(model_));
    controls_.insert(QStringLiteral("L_SW_Code"), title.sw_code);
    controls_.insert(QStringLiteral("L_SW_Desc"), title.sw_desc);

    // The two empty tabs fix the indexes used throughout: 0 is the cpg_mqtt_ group, 1 the cpg_
    // group.
    tabs_ = new Tab_Strip(this, QStringLiteral("CT_BusSelection"));
    tabs_->addTab(QString());
    tabs_->addTab(QString());
    cpg_mqtt_ = new Category_Panel_Group(this, QStringLiteral("CPG_MQTT"));
    cpg_ = new Category_Panel_Group(this, QStringLiteral("CPG"));

    button_bar_ = Named<QWidget>(this, "P_Buttons");
    auto* ok = Named<QPushButton>(button_bar_, "Btn_OK");
    auto* cancel = Named<QPushButton>(button_bar_, "Btn_Cancel");
    controls_.insert(ok->objectName(), ok);
    controls_.insert(cancel->objectName(), cancel);
    connect(ok, &QPushButton::clicked, this, &TFParGen::Btn_OKClick);
    connect(cancel, &QPushButton::clicked, this, &TFParGen::Btn_CancelClick);

    // Everything below that looks up a control by name needs this to have run. Plain_Buttons also
    // has to follow it, or the certificate buttons created here would be missing from
    // findChildren.
    Build_Controls();
    // Enter in a field never presses a button.
    Plain_Buttons(findChildren<QPushButton*>());
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, false);  // the height follows the user

    // Sizing waits until the tabs, both groups and the buttons exist, because a resize event leads
    // to Place_Frame, which dereferences all of them.
    Set_Fixed_Client_Width(kClientWidth, kClientHeight);
    Place_Frame();
    Set_Lang();
    Configure_Tab();
    // The list must be filled before the first Show_CategoryPanel, which derives the R71, eSIM and
    // VPN options from the selected code.
    Compile_Product_Code();
    cpg_mqtt_->show();
    cpg_->hide();
    // Connected before the two index changes below, so going to tab 1 and back to tab 0 lays out
    // each group once. Setting an index that is already current would emit no signal and skip that
    // layout.
    connect(tabs_, &QTabBar::currentChanged, this, &TFParGen::CT_BusSelectionActiveTabChanged);
    tabs_->setCurrentIndex(1);
    tabs_->setCurrentIndex(0);
    Hide_All_CategoryPanel();
    Show_CategoryPanel();
    // The filter sits on the application because key and wheel events go to the child widgets, not
    // to the form. eventFilter therefore sees events of other windows too and has to sort them out
    // itself.
    qApp->installEventFilter(this);
}

// Both groups get the same rectangle, since one is hidden while the other shows. They take the
// height left between tab row and button bar, held at 0 when the window is too low. With the
// client width of 460, Cancel starts at 460 - 12 - 110 = 338 and OK at 338 - 6 - 110 = 222.
void TFParGen::Place_Frame()
{
    const int h = height();
    tabs_->setGeometry(0, kTitleHeight, kClientWidth, kTabHeight);
    const int top = kTitleHeight + kTabHeight;
    const int group_h = std::max(0, h - top - kButtonBarHeight);
    cpg_mqtt_->setGeometry(0, top, kClientWidth, group_h);
    cpg_->setGeometry(0, top, kClientWidth, group_h);
    button_bar_->setGeometry(0, h - kButtonBarHeight, kClientWidth, kButtonBarHeight);
    W(QStringLiteral("Btn_Cancel"))->setGeometry(kClientWidth - 12 - 110, 6, 110, 28);
    W(QStringLiteral("Btn_OK"))->setGeometry(kClientWidth - 12 - 110 - 6 - 110, 6, 110, 28);
}

// The object name is the key, so it must be unique in the form: a second widget with the same name
// would replace the first in the map.
void TFParGen::Builder::Reg(QWidget* w) { form.controls_.insert(w->objectName(), w); }

// Moves body to the new panel. Labels, fields and boxes created afterwards land in it until the
// next Panel call, so the order of the builder calls decides which panel owns a control.
void TFParGen::Builder::Panel(Category_Panel_Group* group, const char* name)
{
    auto* p = new Category_Panel(group, N(name));
    Reg(p);
    body = p->Body();
}

QLabel* TFParGen::Builder::Label(const char* name)
{
    auto* l = Named<QLabel>(body, name);
    Reg(l);
    return l;
}

// A null `allowed` means no validator, and `lower` has an effect only together with a pattern.
// textChanged also fires for setText, which is why On_Change tests loading_.
QLineEdit* TFParGen::Builder::Edit(const char* name, const char* allowed, bool masked, bool lower)
{
    auto* e = Named<QLineEdit>(body, name);
    if (allowed) {
        const QRegularExpression re(QString::fromLatin1(allowed));
        e->setValidator(lower ? new Lower_Case_Validator(re, e) : new QRegularExpressionValidator(re, e));
    }
    if (masked) e->setEchoMode(QLineEdit::Password);
    TFParGen* f = &form;
    QObject::connect(e, &QLineEdit::textChanged, f, [f, e] { f->On_Change(e); });
    Reg(e);
    return e;
}

QComboBox* TFParGen::Builder::Combo(const char* name, const QStringList& items)
{
    // The list is filled and its first item selected before the signal is connected, so building
    // the box does not reach On_Change.
    auto* c = Named<QComboBox>(body, name);
    c->addItems(items);
    c->setCurrentIndex(items.isEmpty() ? -1 : 0);
    TFParGen* f = &form;
    QObject::connect(c, &QComboBox::currentIndexChanged, f, [f, c] { f->On_Change(c); });
    Reg(c);
    return c;
}

QCheckBox* TFParGen::Builder::Check(const char* name)
{
    auto* b = Named<QCheckBox>(body, name);
    TFParGen* f = &form;
    // toggled also reports changes made by setChecked, and On_Click depends on that to keep the
    // two SIM boxes exclusive when code ticks one.
    QObject::connect(b, &QCheckBox::toggled, f, [f, b](bool on) { f->On_Click(b, on); });
    Reg(b);
    return b;
}

// The prefix must start with "E_", as its first two characters are cut off for the dots' names:
// "E_PROFINET_IP" gives the fields E_PROFINET_IP1 to E_PROFINET_IP4 and the labels
// L_PROFINET_IP_Dot1 to L_PROFINET_IP_Dot3. Row_Octets, Show_Octets and Enable_Octets rebuild the
// same names.
void TFParGen::Builder::Octets(const char* prefix)
{
    for (int i = 1; i <= 4; ++i) {
        QLineEdit* e = Edit(QStringLiteral("%1%2").arg(N(prefix)).arg(i).toLatin1().constData());
        // Membership in this set is what makes eventFilter treat "." as a jump to the next octet.
        form.octet_fields_.insert(e);
    }
    const QString base = N(prefix).mid(2);  // without "E_"
    for (int i = 1; i <= 3; ++i) {
        auto* dot = new QLabel(QStringLiteral("."), body);
        dot->setObjectName(QStringLiteral("L_%1_Dot%2").arg(base).arg(i));
        Reg(dot);
    }
}

void TFParGen::Builder::Cert(const char* field, const char* button)
{
    // Only a bare file name can be typed: no folder separators, no drive.
    QLineEdit* e = Edit(field, "[^/\\\\:]*");
    auto* b = Named<QPushButton>(body, button);
    b->setText(QStringLiteral("..."));
    QObject::connect(b, &QPushButton::clicked, &form, &TFParGen::Btn_OnCertificate);
    // All certificate buttons share one slot; this map tells it which field belongs to the button
    // that was pressed.
    form.cert_fields_.insert(b, e);
    Reg(b);
}

void TFParGen::Build_Controls()
{
    Builder b{*this};
    Build_Network_Panels(b);
    Build_Field_Bus_Panels(b);
}

// ---------------------------------------------------------------------------------------------------------
// Lookup and row helpers

QWidget* TFParGen::W(const QString& name) const { return controls_.value(name, nullptr); }
// These typed lookups give null for an unregistered name and for a control of another type. Most
// callers dereference the result directly, so a name must match the one given to the builder
// exactly.
QLabel* TFParGen::L(const char* name) const { return qobject_cast<QLabel*>(W(N(name))); }
QLineEdit* TFParGen::E(const char* name) const { return qobject_cast<QLineEdit*>(W(N(name))); }
QComboBox* TFParGen::C(const char* name) const { return qobject_cast<QComboBox*>(W(N(name))); }
QCheckBox* TFParGen::B(const char* name) const { return qobject_cast<QCheckBox*>(W(N(name))); }
Category_Panel* TFParGen::P(const char* name) const { return qobject_cast<Category_Panel*>(W(N(name))); }

void TFParGen::Row_Label(const char* name, int y) { W(N(name))->setGeometry(kLabelX, y, kFieldX - kLabelX - 7, kLabelHeight); }

// `y` is the row's label position; the field starts 3 pixels higher because it is a taller box
// around its text.
void TFParGen::Row_Field(const char* name, int y, int width)
{
    W(N(name))->setGeometry(kFieldX, y - 3, width, kFieldHeight);
}

void TFParGen::Row_Check(const char* name, int y, int width) { W(N(name))->setGeometry(kLabelX, y, width, kCheckHeight); }

// Each dot fills the gap between two octets: it starts one pixel after the left field and its
// width ends it exactly where the next field begins.
void TFParGen::Row_Octets(const char* prefix, int y)
{
    const QString base = N(prefix).mid(2);
    for (int i = 0; i < 4; ++i) {
        W(QStringLiteral("%1%2").arg(N(prefix)).arg(i + 1))->setGeometry(kOctetX[i], y - 3, kOctetWidth, kFieldHeight);
        if (i < 3)
            W(QStringLiteral("L_%1_Dot%2").arg(base).arg(i + 1))
                ->setGeometry(kOctetX[i] + kOctetWidth + 1, y, kOctetX[i + 1] - kOctetX[i] - kOctetWidth - 1, kLabelHeight);
    }
}

// The name field and its button share one row: 205 pixels, a gap of 4, then 29, together 238.
void TFParGen::Row_Cert(const char* field, const char* button, int y)
{
    W(N(field))->setGeometry(kFieldX, y - 3, 205, kFieldHeight);
    W(N(button))->setGeometry(kFieldX + 209, y - 3, 29, kFieldHeight);
}

void TFParGen::Show_Octets(const char* prefix, bool on)
{
    const QString base = N(prefix).mid(2);
    for (int i = 1; i <= 4; ++i) W(QStringLiteral("%1%2").arg(N(prefix)).arg(i))->setVisible(on);
    for (int i = 1; i <= 3; ++i) W(QStringLiteral("L_%1_Dot%2").arg(base).arg(i))->setVisible(on);
}

// The dots keep their state. Disabling the octets also stops the "." key from moving into them,
// because Octet_Successor refuses a disabled field.
void TFParGen::Enable_Octets(const char* prefix, bool on)
{
    for (int i = 1; i <= 4; ++i) W(QStringLiteral("%1%2").arg(N(prefix)).arg(i))->setEnabled(on);
}

void TFParGen::Show(std::initializer_list<const char*> names, bool on)
{
    for (const char* n : names) W(N(n))->setVisible(on);
}

// Call this after the last control has been placed, since its current geometry is read. The
// control's bottom edge is measured inside the panel body, so the header height is added, plus a
// margin of 12. A control at top 100 with height 20 gives 132 plus the header.
void TFParGen::Set_Height_From(Category_Panel* panel, const char* last_control)
{
    const QRect g = W(N(last_control))->geometry();
    panel->Set_Panel_Height(g.top() + g.height() + cpg_mqtt_->Header_Height() + 12);
}

// ---------------------------------------------------------------------------------------------------------
// Texts

// ---------------------------------------------------------------------------------------------------------
// Product codes

void TFParGen::Compile_Product_Code()
{
    QComboBox* c = C("CB_ProductCode");
    // Without the blocker, clearing and refilling would call On_Change and lay out the panels for
    // a half-built list. The caller has to run Show_CategoryPanel afterwards.
    const QSignalBlocker block(c);
    c->clear();
    c->addItems(Product_Codes(model_));
    c->setCurrentIndex(c->count() > 0 ? 0 : -1);
}

void TFParGen::GetOptionsFormProductCode(bool& R71, bool& ESim, bool& VPN) const
{
    // The options are worked out from the selected text on each call and not stored, so they
    // cannot lag behind the combo box.
    const Code_Options o = Options_Of_Code(C("CB_ProductCode")->currentText());
    R71 = o.R71;
    ESim = o.ESim;
    VPN = o.VPN;
}

// ---------------------------------------------------------------------------------------------------------
// Layout

void TFParGen::Hide_All_CategoryPanel()
{
    for (Category_Panel_Group* g : {cpg_mqtt_, cpg_})
        for (Category_Panel* p : g->Panels()) p->hide();
}

// Lays out the current tab from the present control states; run it after anything that alters
// them. Ticking the physical SIM box here re-enters On_Click, which unticks the eSIM box. That
// does not loop, because neither SIM box is among those that call back into this method.
void TFParGen::Show_CategoryPanel()
{
    bool r71 = false, esim = false, vpn = false;
    GetOptionsFormProductCode(r71, esim, vpn);
    // Without an eSIM the physical SIM is the only one: it is always enabled, whichever tab is shown.
    if (r71 && !esim) B("CB_GSM_GPRS_En_Physical_SIM")->setChecked(true);
    if (tabs_->currentIndex() == 1) {
        cpg_mqtt_->hide();
        cpg_->show();
        Order_TAB_Panels();
        Move_GroupBoxs();
    } else {
        cpg_->hide();
        cpg_mqtt_->show();
        Order_TAB_Panels_MQTT_Broker();
        Move_GroupBoxs_MQTT_Broker(r71, esim, vpn);
    }
}

void TFParGen::CT_BusSelectionActiveTabChanged() { Show_CategoryPanel(); }

// ---------------------------------------------------------------------------------------------------------
// Events

void TFParGen::On_Change(QObject* sender)
{
    // Apply sets many controls in a row; this keeps each of them from starting a layout on
    // half-loaded values. FormShow does one layout at the end instead.
    if (loading_) return;
    if (sender == W(QStringLiteral("CB_Ethernet_Interfaces_Conf")) || sender == W(QStringLiteral("CB_ProductCode")))
        Show_CategoryPanel();
}

void TFParGen::On_Click(QObject* sender, bool checked)
{
    QCheckBox* physical = B("CB_GSM_GPRS_En_Physical_SIM");
    QCheckBox* esim = B("CB_GSM_GPRS_En_E_SIM");
    // Stands before the loading_ test so that the two SIM boxes also exclude each other while a
    // file is being applied. The nested call arrives with `checked` false and stops there, so both
    // boxes may be off but not both on.
    if (sender == physical && checked) esim->setChecked(false);
    if (sender == esim && checked) physical->setChecked(false);
    if (loading_) return;
    // These boxes show, hide or enable other rows, so a click on them needs a new layout; other
    // boxes need none.
    for (const char* n : {"CB_Ethernet_Eth0_Enable_DHCP", "CB_Ethernet_Eth1_Enable_DHCP", "CB_VPN_Enable",
                          "CB_HTTPREST_Enable_User_Pass", "CB_HTTPREST_En_Custom_TLS"})
        if (sender == W(N(n))) {
            Show_CategoryPanel();
            return;
        }
}

// Gives the ordered run of octet fields that `field` belongs to, or an empty list when it is in
// none. The chains are rebuilt on each call because the visible rows change with DHCP, interface
// choice and model.
std::vector<QLineEdit*> TFParGen::Octet_Chain_Of(QLineEdit* field) const
{
    auto four = [this](std::vector<QLineEdit*>& chain, const QString& prefix) {
        for (int i = 1; i <= 4; ++i) chain.push_back(qobject_cast<QLineEdit*>(W(prefix + QString::number(i))));
    };
    // isHidden tells whether the field itself was hidden, whereas isVisible would also be false
    // merely because its tab or the form is not showing.
    auto shown = [this](const char* name) { return !W(N(name))->isHidden(); };
    std::vector<std::vector<QLineEdit*>> chains;

    // With every row shown this chain has 32 fields: address, mask, gateway and DNS of both
    // interfaces. With the Eth0 gateway hidden it stops after the 8 fields of address and mask.
    std::vector<QLineEdit*> eth;
    four(eth, QStringLiteral("E_Ethernet_Eth0_IP"));
    four(eth, QStringLiteral("E_Ethernet_Eth0_SM"));
    if (shown("E_Ethernet_Eth0_GAT1")) {
        four(eth, QStringLiteral("E_Ethernet_Eth0_GAT"));
        four(eth, QStringLiteral("E_Ethernet_Eth0_DNS"));
        if (shown("E_Ethernet_Eth1_IP1")) {
            four(eth, QStringLiteral("E_Ethernet_Eth1_IP"));
            four(eth, QStringLiteral("E_Ethernet_Eth1_SM"));
            if (shown("E_Ethernet_Eth1_GAT1")) {
                four(eth, QStringLiteral("E_Ethernet_Eth1_GAT"));
                four(eth, QStringLiteral("E_Ethernet_Eth1_DNS"));
            }
        }
    }
    chains.push_back(eth);

    std::vector<QLineEdit*> conn;
    four(conn, QStringLiteral("E_EthConn_Pri_DNS_IP"));
    four(conn, QStringLiteral("E_EthConn_Sec_DNS_IP"));
    chains.push_back(conn);

    // A model has at most one field-bus block, chosen by its field group. The prefix plus part
    // plus digit gives names such as E_PROFINET_SM1, 12 fields in all; Field_Group::None adds no
    // chain.
    const char* block = nullptr;
    switch (Model_Info(model_).field_group) {
    case Field_Group::Modbus_TCP_Master: block = "E_ModbusTCPMaster_"; break;
    case Field_Group::Modbus_TCP_Slave: block = "E_ModbusTCPSlave_"; break;
    case Field_Group::BACnet_Slave: block = "E_BACnet_IP_Slave_"; break;
    case Field_Group::PROFINET: block = "E_PROFINET_"; break;
    case Field_Group::PROFINET_Master: block = "E_PROFINET_Master_"; break;
    case Field_Group::None: break;
    }
    if (block) {
        std::vector<QLineEdit*> b;
        for (const char* part : {"IP", "SM", "GAT"}) four(b, N(block) + N(part));
        chains.push_back(b);
    }
    for (const auto& c : chains)
        if (std::find(c.begin(), c.end(), field) != c.end()) return c;
    return {};
}

// Looks at the direct neighbour only and does not search past a hidden or disabled one. For a
// PROFINET model, E_PROFINET_IP4 leads to E_PROFINET_SM1, while E_PROFINET_GAT4 ends its chain and
// gives null.
QLineEdit* TFParGen::Octet_Successor(QLineEdit* field) const
{
    const std::vector<QLineEdit*> chain = Octet_Chain_Of(field);
    const auto it = std::find(chain.begin(), chain.end(), field);
    if (it == chain.end() || it + 1 == chain.end()) return nullptr;
    QLineEdit* next = *(it + 1);
    return next->isVisibleTo(this) && next->isEnabled() ? next : nullptr;
}

// Scrolls the current tab's group when the pointer is over its viewport, whichever control has the
// focus. With a system setting of 3 lines, one event makes three single steps. It returns true
// even when the bar is already at its end, so the event still counts as used.
bool TFParGen::FormMouseWheel(const QPoint& global_pos, int delta)
{
    Category_Panel_Group* g = tabs_->currentIndex() == 1 ? cpg_ : cpg_mqtt_;
    const QRect area(g->viewport()->mapToGlobal(QPoint(0, 0)), g->viewport()->size());
    if (!area.contains(global_pos)) return false;
    const int lines = QApplication::wheelScrollLines();
    for (int i = 0; i < lines; ++i)
        g->verticalScrollBar()->triggerAction(delta <= 0 ? QAbstractSlider::SliderSingleStepAdd
                                                         : QAbstractSlider::SliderSingleStepSub);
    return true;
}

bool TFParGen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* field = qobject_cast<QLineEdit*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        // The dot is swallowed even when there is no next field, so it does not end up in an
        // octet's text.
        if (field && octet_fields_.contains(field) && key->text() == QLatin1String(".")) {
            if (QLineEdit* next = Octet_Successor(field)) next->setFocus(Qt::TabFocusReason);
            return true;
        }
    } else if (event->type() == QEvent::Wheel) {
        auto* w = qobject_cast<QWidget*>(watched);
        // A popup list or a dialog opened over the form is a window of its own, so its wheel
        // events pass through untouched. Inside the form, a used event stops here and cannot
        // change the value of a combo box under the pointer.
        if (w && isVisible() && (w == this || isAncestorOf(w)) && w->window() == this) {
            auto* wheel = static_cast<QWheelEvent*>(event);
            if (FormMouseWheel(wheel->globalPosition().toPoint(), wheel->angleDelta().y())) return true;
        }
    }
    return TessForm::eventFilter(watched, event);
}

void TFParGen::resizeEvent(QResizeEvent* event)
{
    // FormResize: the client width stays 460.
    if (width() != kClientWidth) resize(kClientWidth, height());
    // When the width was just corrected, the event from that resize finds the right width and does
    // not resize again, so the correction ends after one round.
    TessForm::resizeEvent(event);
    Place_Frame();
}

// ---------------------------------------------------------------------------------------------------------
// Values

ParGen_Data TFParGen::Collect() const
{
    // Reads every descriptor whatever the model and whether or not the control is shown, so each
    // descriptor needs a registered control of the type its form expects. A combo box without a
    // selection is stored as "-1" under Par_Form::Index.
    ParGen_Data d;
    for (const Par_Descriptor& p : ParGen_Descriptors()) {
        QWidget* w = W(N(p.control));
        switch (p.form) {
        case Par_Form::Flag:
        case Par_Form::Write_Only: d.Set_Flag(p.id, qobject_cast<QCheckBox*>(w)->isChecked()); break;
        case Par_Form::Item: d[p.id] = qobject_cast<QComboBox*>(w)->currentText(); break;
        case Par_Form::Index: d[p.id] = QString::number(qobject_cast<QComboBox*>(w)->currentIndex()); break;
        default: d[p.id] = qobject_cast<QLineEdit*>(w)->text(); break;
        }
    }
    return d;
}

void TFParGen::Apply(const ParGen_Data& data)
{
    // The earlier value is put back at the end rather than false, so a call made while loading is
    // already under way does not end that state too soon.
    const bool was_loading = loading_;
    loading_ = true;
    for (const Par_Descriptor& p : ParGen_Descriptors()) {
        // Controls of groups that this model does not write keep what they show.
        if (!Group_Written(p.group, model_)) continue;
        QWidget* w = W(N(p.control));
        switch (p.form) {
        case Par_Form::Flag: qobject_cast<QCheckBox*>(w)->setChecked(data.Flag(p.id)); break;
        // The stored value is ignored: such a box starts unticked on each load and carries only
        // what the user ticks afterwards.
        case Par_Form::Write_Only: qobject_cast<QCheckBox*>(w)->setChecked(false); break;
        case Par_Form::Item: {
            auto* c = qobject_cast<QComboBox*>(w);
            QStringList items;
            for (int i = 0; i < c->count(); ++i) items << c->itemText(i);
            c->setCurrentIndex(Item_Index(items, data[p.id]));
            break;
        }
        case Par_Form::Index: {
            auto* c = qobject_cast<QComboBox*>(w);
            // Text that is not a number converts to 0 and selects the first item. A number outside
            // the list, such as 7 with three items, clears the selection.
            const int i = data[p.id].toInt();
            c->setCurrentIndex(i >= 0 && i < c->count() ? i : -1);
            break;
        }
        default: qobject_cast<QLineEdit*>(w)->setText(data[p.id]); break;
        }
    }
    loading_ = was_loading;
}

bool TFParGen::FormShow()
{
    loaded_ = false;
    last_error_.clear();
    // The controls' present values serve as the starting content for the reader. If reading fails,
    // nothing is applied and loaded_ stays false.
    ParGen_Data d = Collect();
    if (Read_ParGen(State().ParGen_Path, model_, d, &last_error_) == ParGen_Load::Failed) {
        Error_Box(last_error_, this);
        return false;
    }
    Apply(d);
    tabs_->update();
    Show_CategoryPanel();
    loaded_ = true;
    return true;
}

void TFParGen::showEvent(QShowEvent* event)
{
    TessForm::showEvent(event);
    // Run_Modal has already loaded the values, so this reads the file only when the form is shown
    // another way. A failed load closes the form through the event loop, after the show event has
    // finished, and the timer is dropped if the form is destroyed first.
    if (!loaded_ && !FormShow()) QTimer::singleShot(0, this, [this] { reject(); });
}

void TFParGen::hideEvent(QHideEvent* event)
{
    // Makes the next show read the file again.
    loaded_ = false;
    TessForm::hideEvent(event);
}

int TFParGen::Run_Modal()
{
    // Loading comes before exec, so an unreadable file ends in a message and Rejected without the
    // form opening.
    if (!FormShow()) return QDialog::Rejected;
    return exec();
}

bool TFParGen::Controllo_Dati()
{
    Check_Context ctx;
    // The checker receives values, not widgets, so it must be told which of these two rows apply.
    // isHidden gives the right answer even while the other tab is in front.
    ctx.tunnel_port_visible = !W(QStringLiteral("E_PROFINET_TunnelPort"))->isHidden();
    ctx.diagnostic_visible = !W(QStringLiteral("CB_PROFINET_Diagnostic"))->isHidden();
    const Check_Result r = Check_ParGen(Collect(), model_, ctx);
    if (!r.ok) Error_Box(r.message, this);
    return r.ok;
}

void TFParGen::Btn_OKClick()
{
    // A failed check or write leaves the form open with the entries intact, so the user can
    // correct them and press OK again.
    if (!Controllo_Dati()) return;
    QString error;
    if (!Write_ParGen(State().ParGen_Path, Collect(), model_, &error)) {
        Error_Box(error, this);
        return;
    }
    accept();
}

void TFParGen::Btn_CancelClick() { reject(); }

// ---------------------------------------------------------------------------------------------------------
// Certificates

void TFParGen::Btn_OnCertificate()
{
    if (QLineEdit* field = cert_fields_.value(sender(), nullptr)) Pick_Certificate(field);
}

void TFParGen::Pick_Certificate(QLineEdit* field)
{
    const QString project = State().Active_Project_Path;
    if (project.isEmpty()) return;
    const QString folder = Certificates_Dir(project);
    // The folder is created first so that the dialog has an existing place to open in.
    Make_Certificates_Dir(project);
    const QString picked = File_Dialogs().Open_File(this, QString(), folder, QStringLiteral("Any Files (*.*)"));
    // An empty text means the dialog was cancelled. The name must also pass the bare-name test
    // because the field stores the name alone, without its folder.
    if (picked.isEmpty() || !QFileInfo(picked).isFile() || !Is_Bare_File_Name(QFileInfo(picked).fileName())) return;
    QString name, error;
    // Copy_Certificate gets the question as a callback; any answer other than Yes, including
    // Cancel, reaches it as false.
    const Cert_Copy r = Copy_Certificate(
        picked, project, [this] { return Ask_Yes_No_Cancel(Txt(1858), this) == MsgResult::Yes; }, &name, &error);
    if (r == Cert_Copy::Failed)
        Error_Box(QStringLiteral("Error!! The file cannot be copied into the Certificates folder: %1").arg(error), this);
    // Same_File also goes on to fill in the name; every other outcome leaves the field as it was.
    if (r != Cert_Copy::Copied && r != Cert_Copy::Same_File) return;
    field->clear();
    field->setText(name);
}

} // namespace tess
