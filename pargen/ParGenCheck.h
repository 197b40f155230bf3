#pragma once
#include "projectfiles/ParGenData.h"

namespace tess {

// Facts of the dialog that the values alone do not tell.
struct Check_Context {
    bool tunnel_port_visible = false;  // E_PROFINET_TunnelPort shown
    bool diagnostic_visible = false;   // CB_PROFINET_Diagnostic shown
};

struct Check_Result {
    bool ok = true;
    int slot = 0;     // text slot of the first failing rule
    QString message;  // its text, "%d" already replaced
};

// Number of a field: decimal digits only (leading zeros allowed); anything else is -1.
qint64 Field_Number(const QString& text);

// The validation rules of the parameter editor, in order; stops at the first failure.
Check_Result Check_ParGen(const ParGen_Data& data, int model, const Check_Context& ctx = {});

} // namespace tess
