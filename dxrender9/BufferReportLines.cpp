#include "dxrender9/BufferReportLines.h"

#include "Core/file/ReportFile.h"

namespace tkx {

CStr KilobyteFigure(uint32_t bytes)
{
    return FormatStr("%.3f", float(bytes) / 1024.0f);
}

CStr MegabyteFigure(uint32_t bytes)
{
    return FormatStr("%.3f", float(bytes) / 1048576.0f);
}

CStr BufferReportSeparator()
{
    return RepeatChar('-', 98);
}

void WriteBufferTotal(ReportFile& report, const char* title, uint32_t bytes, const char* ending)
{
    report.Text(title).UInt(bytes).Text(" (").Float(float(bytes) / 1024.0f).Text("Kb / ");
    report.Float(float(bytes) / 1048576.0f).Text("Mb)").Text(ending);
}

}  // namespace tkx
