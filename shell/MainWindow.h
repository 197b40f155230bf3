#pragma once
#include "common/SharedState.h"
#include "platform/FormBase.h"

#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace tess {

class Busy_Picture;
class Click_Label;

// The configurator's main window with the step buttons of the model.
class TFTessareleFirmWare : public TessForm {
    Q_OBJECT
public:
    // Runs the start-up sequence. `program_dir` empty means the folder of the executable.
    explicit TFTessareleFirmWare(const QString& program_dir = QString(), QWidget* parent = nullptr);
    ~TFTessareleFirmWare() override;

    void Set_Lang() override;
    // Project labels for the open or closed state.
    void Show_Project_Labels();
    // Re-applies the texts of the main window and of the translated dialogs.
    void Change_Language();
    // Writes the settings file; a failure is reported in an error box.
    bool Save_Setting();
    void Set_Files();
    // Enables the update timer exactly when Internet access and update checks are both allowed.
    void Switch_Update_Timer();

    void Create_New_Project();
    void Open_Project();
    void Update_Device();
    int GetBacknetType();
    void BACnet_EDE_File();
    // Exports the BACnet EDE file to `path`.
    void Create_EDE_File(const QString& path);
    // Starts the program file `NomeSW` with the blank-separated `Parameter` and waits for its end,
    // at most 150000 ms; the program is never stopped. `tipo` asks for a hidden window, which a
    // program started directly decides for itself here.
    void Start_Program(const QString& NomeSW, const QString& Parameter, bool tipo);

    // The loading sign of the PROFINET catalog (user-interface thread only).
    void Show_Loading_Catalog();
    void Hide_Loading_Catalog();
    bool Loading_Catalog() const;

    // The one click handler of the top buttons and the step buttons.
    void Btn_Click(QObject* sender);

    QTimer* Timer_Update() const { return timer_update_; }

    // Work left for after the window's first paint (the creation of the other forms): it runs once,
    // right after that paint or before the first button is handled, whichever comes first.
    // The catalog loader of the first show then starts after it.
    void Set_Finish_Start(std::function<void()> f) { finish_start_ = std::move(f); }
    void Finish_Start();

    // Starts a catalog loader; it reaches the loading sign only through the two calls given,
    // which may be made from any thread. Set by the PROFINET catalog (model 27 only).
    using Sign_Call = std::function<void()>;
    using Catalog_Loader = std::function<void(Sign_Call show_sign, Sign_Call hide_sign)>;
    static void Set_Catalog_Loader(Catalog_Loader loader);
    // The export behind Create_EDE_File, set by the BACnet EDE export.
    static void Set_EDE_Exporter(std::function<void(const QString& path)> exporter);
    // The version query of the periodic check (tests replace the network request).
    static void Set_Version_Checker(std::function<bool(int model)> checker);
    // The device-file build of Update Device (tests replace it; empty restores BuildDeviceFiles).
    // A failed build gives the text the window shows in an error box.
    static void Set_Device_Builder(std::function<bool(const Shared_State&, QString* failure)> builder);

public slots:
    void Timer_UpdateTimer();
    void L_KavrixClick();
    void LL_UpdateLinkClick(const QString& link);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;

private:
    QPushButton* Make_Step_Button(const char* name);
    QPushButton* Make_Top_Button(const char* name, int kind);
    void Place_Fixed_Controls();
    void Layout_Steps(int model);
    void Start_Catalog_Loader();
    void Show_Editor(int form_id);
    void Call_On_Ui(const std::function<void()>& f);

    QLabel* l_sw_code_ = nullptr;
    QLabel* l_sw_desc_ = nullptr;
    QLabel* l_begin_ = nullptr;
    QFrame* shape2_ = nullptr;
    QLabel* l_name_conf_ = nullptr;
    QLabel* l_name_conf_l2_ = nullptr;
    QPushButton* btn_info_ = nullptr;
    QPushButton* btn_opz_ = nullptr;
    QPushButton* btn_close_ = nullptr;
    QLabel* l_step_[8] = {};
    QHash<QString, QPushButton*> steps_;
    Click_Label* l_kavrix_ = nullptr;
    QFrame* shape1_ = nullptr;
    Busy_Picture* i_load_cat_ = nullptr;
    QLabel* l_load_cat_ = nullptr;
    QLabel* ll_update_ = nullptr;
    QTimer* timer_update_ = nullptr;
    std::function<void()> finish_start_;
    int loaders_waiting_ = 0;  // catalog loaders of shows before Finish_Start
};

} // namespace tess
