#include "protocols/httprest/HTTPRESTServer.h"
#include "platform/Services.h"
#include "projectfiles/RuleFiles.h"
#include "protocols/httprest/HttpRestCheck.h"

namespace tess {

Editor_Def TFHTTPREST_Server::Def()
{
    Editor_Def d;
    d.first_slot = 2500;
    d.button_hint_slot = 2508;
    d.client_width = 1150;
    d.client_height = 337;
    d.file = &HTTP_REST_File();
    d.path = &Shared_State::HTTP_REST_Server_Path;
    d.delete_slot = 2529;
    d.delete_formatted = true;

    Editor_Grid g;
    g.name = "ACG_HTTP_REST";
    g.rows = kHTTP_Rows;
    g.key_col = 2;
    g.enable_col = 1;
    g.n_header_slot = 2514;
    auto col = [](int header, int width, int hint, const char* attribute, Cell_Editor editor, QStringList items) {
        Editor_Column c;
        c.header_slot = header;
        c.width = width;
        c.hint_slot = hint;
        c.attribute = attribute;
        c.editor = editor;
        c.items = std::move(items);
        return c;
    };
    g.columns = {
        col(2515, 50, 2520, "Enable", Cell_Editor::Check_Box, {}),
        col(2516, 300, 2521, "Endpoint", Cell_Editor::Text, {}),
        col(2517, 80, 2522, "Method", Cell_Editor::Combo_List, {QStringLiteral("GET"), QStringLiteral("POST")}),
        col(2518, 450, 2523, "Template", Cell_Editor::Text, {}),
        col(2519, 200, 2524, "Mnemonic", Cell_Editor::Text, {}),
    };
    d.grids = {g};
    return d;
}

TFHTTPREST_Server::TFHTTPREST_Server(QWidget* parent) : Table_Editor(Def(), parent)
{
    setObjectName(QStringLiteral("FHTTPREST_Server"));
    FormCreate();
}

bool TFHTTPREST_Server::Controllo_dati()
{
    HTTP_Rows rows;
    const int n = Used_Rows(0);
    rows.reserve(size_t(n));
    for (int r = 1; r <= n; ++r) rows.push_back(ACG_HTTP_REST()->Row_Cells(r));
    const HTTP_Check_Result result = Check_HTTP_Rules(rows);
    if (result.ok) return true;
    Error_Box(result.message, this);
    return false;
}

} // namespace tess
