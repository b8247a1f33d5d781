// Pieces shared by the index-buffer and vertex-buffer reports: the kilobyte and megabyte
// figures of a byte count, the separator line and the total lines.
#pragma once
#include "Core/stringtkx.h"

#include <cstdint>

namespace tkx {

class ReportFile;

// The byte count over 1024 or 1048576 in single precision, "%.3f".
CStr KilobyteFigure(uint32_t bytes);
CStr MegabyteFigure(uint32_t bytes);
// 98 '-' without a line end.
CStr BufferReportSeparator();
// title, the bytes, " (", kilobytes, "Kb / ", megabytes, "Mb)" and the ending, the numbers
// through the file's writers.
void WriteBufferTotal(ReportFile& report, const char* title, uint32_t bytes, const char* ending = "\n\n");

}  // namespace tkx
