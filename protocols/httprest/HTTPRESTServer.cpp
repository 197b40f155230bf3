/*
 * Describes the HTTP/REST rules dialog to the table frame and supplies the check that OK runs.
 * Def() goes to the base constructor, FormCreate() builds the controls from it, and
 * Controllo_dati() copies the used grid rows into plain data for Check_HTTP_Rules, showing its
 * message on failure.
 */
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
    // Column 2 is Endpoint, the cell on which Check_HTTP_Rules also bases its row count.
    g.key_col = 2;
    g.enable_col = 1;
    g.n_header_slot = 2514;
    // Keep the order of http_rule::Col, because the check reads cells by position: column 3 here
    // is cell 2, Method.
    g.columns = {
        {.header_slot = 2515, .width = 50, .editor = Cell_Editor::Check_Box, .hint_slot = 2520, .attribute = "Enable"},
        {.header_slot = 2516, .width = 300, .hint_slot = 2521, .attribute = "Endpoint"},
        // "GET" and "POST" from the file's table
        {.header_slot = 2517, .width = 80, .editor = Cell_Editor::Combo_List, .hint_slot = 2522, .attribute = "Method"},
        {.header_slot = 2518, .width = 450, .hint_slot = 2523, .attribute = "Template"},
        {.header_slot = 2519, .width = 200, .hint_slot = 2524, .attribute = "Mnemonic"},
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
