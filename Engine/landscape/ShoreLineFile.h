// The shore-line file: a chunk file of type "SFF", version 1. Chunk 1 holds the line count
// (uint32) and per line its point count n (uint32) and n points of three floats; chunk 2, written
// only for a non-empty water region, the key count (uint32) and the keys (int32, ascending).
// The reader takes chunk 1 only and refuses, with a log line, a file that does not open, of
// another type or version, without chunk 1 or whose chunk 1 is shorter than its counts.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/math/CVector.h"

#include <cstdint>

using ShoreLineList = tkx::Vector<tkx::Vector<CVector>>;

bool ReadShoreLineFile(const char* path, ShoreLineList& lines);
bool WriteShoreLineFile(const char* path, const ShoreLineList& lines, const tkx::Set<int32_t>& waterRegion);
