// The level name that the loaded-models report shows and that names its default file: the file
// name of the level file without its extension.
#pragma once
#include "Core/stringtkx.h"

// The part after the last '/' or '\' in lower case, or the whole text as it is when it has no
// folder part; then cut before its last '.'.
CStr ModelsReportLevelName(const CStr& levelFile);
