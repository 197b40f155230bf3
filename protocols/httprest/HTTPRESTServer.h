#pragma once
// TFHTTPREST_Server: the rules of the converter's HTTP/REST server.
#include "protocols/frame/TableEditor.h"

namespace tess {

class TFHTTPREST_Server : public Table_Editor {
    Q_OBJECT
public:
    explicit TFHTTPREST_Server(QWidget* parent = nullptr);

    Table_Grid* ACG_HTTP_REST() const { return Grid(0); }
    bool Do_Copy() const { return Copy_Flag(0); }
    bool Controllo_dati() override;

private:
    static Editor_Def Def();
};

} // namespace tess
