/*
 * Formats byte counts and writes a census's counts and a total line into a report passed by the
 * caller, keeping no state of its own.
 */
#include "dxrender9/BufferReportLines.h"

#include "Core/file/ReportFile.h"

#include <cctype>

namespace tkx {

// 1536 bytes give 1.500; counts above 2^24 may be rounded to float first.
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

void WriteBufferCensusStats(ReportFile& report, const BufferCensus& census, const char* countTitle, const char* kind)
{
    // The dynamic and static counts split only the native list; pool buffers count in neither,
    // whatever their usage.
    const uint32_t nativeCount = uint32_t(census.native.size());
    const uint32_t poolCount = uint32_t(census.pool.size());
    // The uint8_t cast keeps toupper defined for negative char values, and an empty kind gives an
    // empty word instead of reading past its terminator.
    const CStr capitalKind = *kind ? FormatStr("%c%s", toupper(uint8_t(*kind)), kind + 1) : CStr();
    report.Text("** General stats **\n");
    report.Text(countTitle).Text(" count: ").UInt(nativeCount + poolCount).Text("\n");
    report.Text("Native ").Text(kind).Text(" buffers count: ").UInt(nativeCount).Text("\n");
    report.Text("Dynamic native ").Text(kind).Text(" buffers count: ").UInt(census.dynamicCount).Text("\n");
    report.Text("Static native ").Text(kind).Text(" buffers count: ").UInt(census.staticCount).Text("\n");
    report.Text(capitalKind).Text(" buffers used in pools count: ").UInt(poolCount).Text("\n");
    report.Text("\n\n");
    report.Text("** Native ").Text(kind).Text(" buffers (").UInt(nativeCount).Text(" entries) **\n\n");
}

void WriteBufferTotal(ReportFile& report, const char* title, uint32_t bytes, const char* ending)
{
    report.Text(title).UInt(bytes).Text(" (").Float(float(bytes) / 1024.0f).Text("Kb / ");
    report.Float(float(bytes) / 1048576.0f).Text("Mb)").Text(ending);
}

}  // namespace tkx
