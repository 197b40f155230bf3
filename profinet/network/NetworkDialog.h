#pragma once
#include "platform/FormBase.h"
#include "platform/TableGrid.h"
#include "profinet/network/NetworkFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

namespace tess {

class TFPROFINETCatalog;
class TFPROFINET_Modules_Def;

// The PROFINET network dialog: the IO devices of the project's network and their properties.
class TFPROFINET_Network_Access : public TessForm {
    Q_OBJECT
public:
    explicit TFPROFINET_Network_Access(QWidget* parent = nullptr);
    ~TFPROFINET_Network_Access() override;
    void Set_Lang() override;
    // Reads the network file; false (after an error box) when it is not a network file.
    bool Prepare_Show() override { return FormShow(); }
    bool FormShow();

    void Show_Device_List();
    void Show_Data_Device(int Index);
    void Add_Device();
    void Select_Device_From_Catalog();
    void Delete_Device();
    void Modules_Definition();
    bool Load_PROFINET_Network_Project();
    bool Save_PROFINET_Netword_Project(QString* error = nullptr);
    void Delete_PROFINET_Device()
    {
        List_PROFINET_Device.clear();
        shown_ = -1;
    }
    // OK: checks and stores the focused edit and an edit showing a new text, writes the file and
    // closes; a refused edit or a failed write is reported and the dialog stays open.
    void Btn_OKClick();
    // The checks of the edits for the shown device before something acts on a device or moves away
    // from it: an edit showing another text than the device holds (and the focused edit when
    // `focused_too`), the focused one first. False at the first refused text (reported).
    bool Check_Edits(bool focused_too);
    // Checks and stores the station name or IP address when its edit is left; false when refused.
    bool E_Dev_DevProp_Exit(QLineEdit* edit);
    // The check of an edit for the shown device: true when its text is stored (or no device is
    // shown); a refused text is reported and the edit gets the focus back.
    bool Check_Edit(QLineEdit* edit);
    // True when the edit shows another text than the shown device holds.
    bool Edit_Changed(QLineEdit* edit);
    // A new choice in the update-time or answer-factor list.
    void CB_Dev_Change(QComboBox* box);
    void ACG_ListDeviceClickCell(int row);
    void ACG_ListDeviceDblClickCell(int row);
    void P_Device_PropertiesResize();

    // The device of the selected row, or none.
    TPROFINET_Device* Selected_Device();
    // The device whose data the property controls show, or none (after a click on the header, say).
    TPROFINET_Device* Shown_Device();

    Device_List List_PROFINET_Device;
    // The catalog and modules dialogs of the program (the dialog makes its own when none is set).
    TFPROFINETCatalog* FPROFINETCatalog = nullptr;
    TFPROFINET_Modules_Def* FPROFINET_Modules_Def = nullptr;

    TAdvColumnGrid* ACG_ListDevice = nullptr;
    QLineEdit* E_Dev_DevProp_NameStation = nullptr;
    QLineEdit* E_Dev_DevProp_IPAddress = nullptr;
    QCheckBox* CB_Dev_DevProp_New_Session_SPI = nullptr;
    QCheckBox* CB_Dev_DevProp_Reset_Data = nullptr;
    QComboBox* CB_Dev_CycTime_Update = nullptr;
    QComboBox* CB_Dev_CycTime_Answer = nullptr;
    QLabel* L_Dev_CycTime_Answer_Real = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QWidget* P_Device_Properties = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TPROFINET_Device* Device_At(int index);
    TFPROFINETCatalog* Catalog();
    TFPROFINET_Modules_Def* Modules();
    void Show_Answer_Time(TPROFINET_Device* d, int index);
    // One line per wheel scroll line of the system: down for a negative delta, up otherwise.
    void Scroll_Properties(int wheel_delta);
    // The controls of the shown device's properties take input only while a device is shown.
    void Enable_Properties(bool on);
    // Puts the focus back on an edit whose text was refused.
    void Focus_Back(QLineEdit* edit);
    // Controls that check the edits themselves before they act (the device list, its buttons).
    bool Checks_Edits_Itself(const QWidget* w) const;

    Title_Panel title_;
    QPushButton* btn_add_ = nullptr;
    QPushButton* btn_delete_ = nullptr;
    QPushButton* btn_modules_ = nullptr;
    QPushButton* btn_ok_ = nullptr;
    QPushButton* btn_cancel_ = nullptr;
    QLabel* l_heading_ = nullptr;
    QLabel* l_station_ = nullptr;
    QLabel* l_ip_ = nullptr;
    QLabel* l_timing_ = nullptr;
    QLabel* l_update_ = nullptr;
    QLabel* l_answer_ = nullptr;
    bool checking_ = false;
    // The index of the device shown by Show_Data_Device; -1 for none.
    int shown_ = -1;
};

} // namespace tess
