#pragma once
#include "platform/FormBase.h"

#include <QStringList>
#include <array>
#include <functional>

class QCheckBox;
class QPushButton;
class QTabWidget;

namespace tess {

// Names of the language files offered in a folder: every writable plain file "*.lng"
// (read-only files by their mode bits, folders and links are left out), sorted ignoring case.
QStringList List_Language_Files(const QString& language_dir);

class TFSoftOptions : public TessForm {
    Q_OBJECT
public:
    explicit TFSoftOptions(QWidget* parent = nullptr);

    // The version query of the update-check button (default: Check_Version).
    void Set_Version_Check(std::function<bool(int)> f) { version_check_ = std::move(f); }

    void Set_Lang() override;
    void FormShow();
    void Create_Lang_List();
    void Update_Lang_Page(int Num_Page);
    void Btn_NextClick(bool next);
    void LangClick(int entry);  // entry 1..6
    void Update_CheckBox();
    void Btn_OKClick();
    void Btn_Check_UpdateClick();
    void LL_Check_UpdateLinkClick(const QString& link);

    const QStringList& SL_Languages() const { return SL_Languages_; }
    int Show_Page() const { return Show_Page_; }
    const QString& Language_In_Use() const { return Language_In_Use_; }

signals:
    // A language was picked and loaded: every translated window re-applies its texts.
    // Without a receiver the dialog re-texts only itself.
    void Language_Changed();
    // OK stored the Internet and update-check options.
    void Connection_Options_Changed();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int Page_Count() const { return int((SL_Languages_.size() + 5) / 6); }

    QStringList SL_Languages_;
    int Show_Page_ = 1;
    QString Language_In_Use_;
    std::function<bool(int)> version_check_;

    Title_Panel title_;
    QTabWidget* PC_Options = nullptr;
    QWidget* TS_Language = nullptr;
    QWidget* TS_Con_Options = nullptr;
    QWidget* TS_Soft_Settings = nullptr;
    QLabel* L_Sel_Lang = nullptr;
    std::array<QLabel*, 6> I_L{};
    std::array<QLabel*, 6> L_L{};
    QLabel* L_Page_Lang = nullptr;
    QPushButton* Btn_Prev = nullptr;
    QPushButton* Btn_Next = nullptr;
    QCheckBox* CB_En_Con = nullptr;
    QCheckBox* CB_Update = nullptr;
    QPushButton* Btn_Check_Update = nullptr;
    QLabel* LL_Check_Update = nullptr;
    QCheckBox* CB_Soft_Set_Jump_Table = nullptr;
    QCheckBox* CB_DoubleClick_Auto_Size = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;
};

} // namespace tess
