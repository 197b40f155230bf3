#pragma once
#include "deviceupdate/UpdateDescriptions.h"
#include "platform/FormBase.h"

#include <QString>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace tess {

class Pinger;

// Payload of every echo request of the form.
inline constexpr const char* kPingPayload = "abcdefghijklmnopqrstuvwa";

// Outcome of the form's ping sequence.
struct Ping_Sequence_Result {
    bool answered = false;  // the last request was answered
    int ping_res = 0;       // 0 none yet, 1 reply with data, 2 no data (time-out)
    QString reason;         // why a request could not be sent
};

// Echo requests every request time-out (400 ms) until two answers or 5000 ms have passed.
// `now_ms` is the tick counter (tests step it).
Ping_Sequence_Result Run_Ping_Sequence(Pinger& pinger, const QString& host, const std::function<qint64()>& now_ms = {});

// Device update form.
class TFBoot : public TessForm {
    Q_OBJECT
public:
    explicit TFBoot(QWidget* parent = nullptr);
    int BACnetType = 0;
    int Form_Type = 0;
    int ping_res = 0;

    // Test seams: the echo client (nullptr = the system's), its tick counter and the wait for the updater.
    // The echo requests run on a worker thread while the window keeps processing events.
    Pinger* pinger = nullptr;
    std::function<qint64()> Ping_Clock;
    int Updater_Wait_Ms = 150000;

    void FormShow();
    void Set_Lang();
    bool Send_Ping();
    void Btn_UpdateClick();
    QString GetPathToTestExe() const;
    int GetProductCode() const;
    QString GetModelType(const QString& name_model, int product_code) const;

    // The address of the four edits in canonical form; false when an octet is no number 0..255.
    bool Checked_Address(QString* address) const;
    // The run values as the controls and the shared state hold them.
    Update_Run Current_Run(const QString& address) const;
    // True while the updater started by the last update still runs.
    bool Updater_Running() const;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Closing while the device is pinged (Cancel) also ends the pending update.
    void done(int result) override;

private:
    QWidget* P_IP_Address = nullptr;
    QWidget* P_Options = nullptr;
    QWidget* P_Button = nullptr;
    Title_Panel title_;
    QLabel* L_IP_Address = nullptr;
    QLineEdit* E_IP[4] = {};
    QLabel* L_Update_Option = nullptr;
    QComboBox* CB_Update_Options = nullptr;
    QCheckBox* CB_Update_Option_Read_Back = nullptr;
    QPushButton* Btn_Cancel = nullptr;
    QPushButton* Btn_Update = nullptr;
    qint64 updater_pid_ = 0;
    bool pinging_ = false;
    bool closed_during_ping_ = false;
    QString last_ping_reason_;
};

} // namespace tess
