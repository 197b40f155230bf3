#pragma once
#include "platform/FormBase.h"
#include "profinet/catalog/Catalog.h"

#include <QPushButton>
#include <QTreeWidget>

namespace tess {

// The PROFINET device catalog: the tree down to the device access points, and Add Device.
class TFPROFINETCatalog : public TessForm {
    Q_OBJECT
public:
    explicit TFPROFINETCatalog(QWidget* parent = nullptr);
    void Set_Lang() override;

    // Rebuilds the tree from Catalog_Root.
    void Show_Catalog();
    // Takes the selected tree node as the chosen device (or none).
    void TW_CatalogClick();
    // Copies a GSDML file chosen by the user into the catalog folder and adds it.
    void Btn_AddDeviceClick();
    void FormShow();

    // The chosen device, read after the dialog closes with OK.
    TGSDML* Selected_GSDML = nullptr;
    QString Selected_Device_ID;
    QString Selected_Device;
    QString Selected_CategoryRef;

    QTreeWidget* TW_Catalog = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    Title_Panel title_;
    QPushButton* btn_ok_ = nullptr;
    QPushButton* btn_cancel_ = nullptr;
    QPushButton* btn_add_ = nullptr;
    QIcon images_[2];
};

} // namespace tess
