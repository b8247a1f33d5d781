// The player's own music: the files he puts in a folder, whatever their names. The folder is
// found on disk without regard to case, as every engine path is.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"

// Folder + name of every file directly in the folder, sorted by name; sub-folders and their
// contents are no music. Empty when the folder is missing or can't be listed.
tkx::Vector<CStr> ListCustomMusic(const CStr& folder);
