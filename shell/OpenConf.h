#pragma once
#include "platform/FormBase.h"

#include <QListWidget>
#include <QPushButton>

namespace tess {

// Open Configuration dialog.
class TFOpenConf : public TessForm {
    Q_OBJECT
public:
    explicit TFOpenConf(QWidget* parent = nullptr);
    void Set_Lang() override;
    // Lists the projects and preselects the open one (done at every show).
    void Fill_List();

    // The configuration chosen in the dialog (empty: none).
    QString Name_Conf;
    QListWidget* LB_Conf = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    Title_Panel title_;
    QLabel* l_conf_list_ = nullptr;
    QPushButton* btn_ok_ = nullptr;
    QPushButton* btn_cancel_ = nullptr;
};

} // namespace tess
