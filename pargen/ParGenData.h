#pragma once
// The ParGen.xml table lives with the other project file tables.
#include "projectfiles/ParGenData.h"
