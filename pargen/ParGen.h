#pragma once
#include "platform/CategoryPanels.h"
#include "platform/FormBase.h"

#include <QHash>
#include <QSet>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tess {

struct ParGen_Data;

// Communication parameter editor.
class TFParGen : public TessForm {
    Q_OBJECT
public:
    explicit TFParGen(QWidget* parent = nullptr);
    explicit TFParGen(int model, QWidget* parent = nullptr);

    int Model() const { return model_; }

    // Show handler: fills the controls from ParGen.xml (New values without a file) and lays the dialog out.
    // False, after an error box with the parser's reason, when the file cannot be parsed: do not show then.
    bool FormShow();
    QString Last_Load_Error() const { return last_error_; }
    // FormShow, then the modal loop; Rejected when the file could not be read.
    int Run_Modal();

    // Validation of the current controls; shows the first failure's message.
    bool Controllo_Dati();
    // The controls as a record, and the record put into the controls of the model's groups.
    ParGen_Data Collect() const;
    void Apply(const ParGen_Data& data);

    void Compile_Product_Code();
    void GetOptionsFormProductCode(bool& R71, bool& ESim, bool& VPN) const;
    void Set_Lang();
    void Configure_Tab();
    void Show_CategoryPanel();
    void Hide_All_CategoryPanel();
    void Order_TAB_Panels_MQTT_Broker();
    void Move_GroupBoxs_MQTT_Broker(bool R71, bool ESim, bool VPN);
    void Order_TAB_Panels();
    void Move_GroupBoxs();

    // The octet field that "." moves to from `field`, or nullptr.
    QLineEdit* Octet_Successor(QLineEdit* field) const;
    // Wheel rule; true when the event was handled (the mouse is over the visible panel group).
    bool FormMouseWheel(const QPoint& global_pos, int delta);

    Tab_Strip* Tabs() const { return tabs_; }
    Category_Panel_Group* Group_MQTT() const { return cpg_mqtt_; }
    Category_Panel_Group* Group_Protocol() const { return cpg_; }

public slots:
    void Btn_OKClick();
    void Btn_CancelClick();
    void Btn_OnCertificate();
    void CT_BusSelectionActiveTabChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Showing without a FormShow of its own loads the file first (and closes again when it cannot be read).
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Creates the controls of one panel after the other; every control is registered by its name
    // and wired to the form's change and click handlers.
    struct Builder {
        TFParGen& form;
        QWidget* body = nullptr;  // the panel being filled

        void Panel(Category_Panel_Group* group, const char* name);
        QLabel* Label(const char* name);
        // `allowed`: the pattern every text must match; `lower`: typed capitals become small letters.
        QLineEdit* Edit(const char* name, const char* allowed = nullptr, bool masked = false, bool lower = false);
        QComboBox* Combo(const char* name, const QStringList& items);
        QCheckBox* Check(const char* name);
        // Four octet fields prefix1..prefix4 with the three dot labels between them.
        void Octets(const char* prefix);
        // A certificate field with its "..." button.
        void Cert(const char* field, const char* button);
        void Reg(QWidget* w);
    };
    void FormCreate();
    void Build_Controls();
    void Build_Network_Panels(Builder& b);
    void Build_Field_Bus_Panels(Builder& b);
    void On_Change(QObject* sender);
    void On_Click(QObject* sender, bool checked);
    // Copies a picked certificate into the project's Certificates folder; the name goes into `field`.
    void Pick_Certificate(QLineEdit* field);
    void Place_Frame();

    // Layout of one panel each.
    void RePosition_Object_Select_Product_Code();
    void RePosition_Object_Ethernet_Interfaces();
    void RePosition_Object_MQTT_Broker();
    void RePosition_Object_HTTP_REST();
    void RePosition_Object_NTP();
    void RePosition_Object_Mobile_Internet(bool R71, bool ESim);
    void RePosition_Object_VPN();
    void RePosition_Object_Ethernet_Connection();
    void RePosition_Object_Modbus_TCP_Master();
    void RePosition_Object_Modbus_TCP_Slave();
    void RePosition_Object_BACnet_Slave();
    void RePosition_Object_PROFINET();
    void RePosition_Object_PROFINET_Master();
    void Order_Protocol_Panels(Category_Panel* second, int caption_slot);
    void RePosition_Protocol(Category_Panel* second);

    // Control lookup by objectName.
    QWidget* W(const QString& name) const;
    QLabel* L(const char* name) const;
    QLineEdit* E(const char* name) const;
    QComboBox* C(const char* name) const;
    QCheckBox* B(const char* name) const;
    Category_Panel* P(const char* name) const;

    // Row helpers: label column at 14, fields at 191, fields 3 px above the label.
    void Row_Label(const char* name, int y);
    void Row_Field(const char* name, int y, int width = 238);
    void Row_Check(const char* name, int y, int width = 170);
    void Row_Octets(const char* prefix, int y);
    void Row_Cert(const char* field, const char* button, int y);
    void Show_Octets(const char* prefix, bool on);
    void Enable_Octets(const char* prefix, bool on);
    void Show(std::initializer_list<const char*> names, bool on);
    void Set_Height_From(Category_Panel* panel, const char* last_control);
    std::vector<QLineEdit*> Octet_Chain_Of(QLineEdit* field) const;

    int model_;
    bool loading_ = false;
    bool loaded_ = false;  // FormShow ran for the current opening
    QString last_error_;
    Tab_Strip* tabs_ = nullptr;
    Category_Panel_Group* cpg_mqtt_ = nullptr;
    Category_Panel_Group* cpg_ = nullptr;
    QWidget* button_bar_ = nullptr;
    QHash<QString, QWidget*> controls_;
    QHash<QObject*, QLineEdit*> cert_fields_;
    QSet<QObject*> octet_fields_;
};

} // namespace tess
