// The times the save and load windows show: a save's file time in the saves manager's convention
// (100-nanosecond units since 1601-01-01, already shifted to local time) read as calendar fields
// without any time-zone conversion, so that a saved entry and the entry of a save being made show
// one moment with one text.
#pragma once
#include "Core/stringtkx.h"

#include <cstdint>

// "hh:mm dd/mm/yyyy"; empty for a time no calendar date has (the top bit set).
CStr FormatSaveTime(uint64_t fileTime);
// The local time now in that convention.
uint64_t LocalFileTimeNow();
