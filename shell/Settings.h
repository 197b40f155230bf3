#pragma once
#include "common/SharedState.h"

namespace tess {

// The settings file beside the executable.
QString Settings_Path(const Shared_State& s);

// Reads the remembered values into the state; each missing or unreadable value takes its own default.
// A remembered project or language name that is not a single path component is dropped.
void Read_Settings(Shared_State& s);

// Writes the settings file (atomically). False with a reason when it cannot be written.
bool Save_Settings(const Shared_State& s, QString* error = nullptr);

} // namespace tess
