// Splitting a path into its folder and its file name. Both results are in the engine's
// normalised form ('/' separators, lower case, as CStr::NormalizePathSlashes gives), so names
// taken from data files compare equal however they were spelt. A null path counts as empty.
#pragma once
#include "Core/stringtkx.h"

// The part after the last separator; the whole normalised path when there is none.
CStr ExtractFileName(const char* path);
// The part before the last separator; the whole normalised path when there is none.
CStr GetFilePath(const char* path);
