// The index-buffer words of the resource statistics and the index-buffer report of r_ibInfo:
// every live buffer with its size, dynamic and static buffers apart from the pool buffers,
// and the share of each pool buffer that fields use.
#include "dxrender9/CDevice.h"

#include "Core/file/ReportFile.h"
#include "dxrender9/BufferReportLines.h"

namespace tkx {

namespace {

// Dynamic before static, then the smaller size first.
bool LessIndexBuffer(const IbRecord& a, const IbRecord& b)
{
    // For a mixed pair the answer is whether a is the dynamic one, so swapping the arguments flips
    // it. Sizes are compared only within one kind: a dynamic buffer of 9000 bytes still sorts
    // ahead of a static one of 100.
    if (IsDynamicBuffer(a) != IsDynamicBuffer(b))
        return IsDynamicBuffer(a);
    return a.desc.Size < b.desc.Size;
}

}  // namespace

// Takes a fresh census on each call and copies its totals over, so the statistics hold the figures
// of the last call.
void CDevice::UpdateIbStatistics()
{
    CheckRenderThread();
    const BufferCensus census = TakeBufferCensus(m_indexBuffers, m_ibPoolBuffers);
    m_resourceStatistics.dynamicIbSize = census.dynamicSize;
    m_resourceStatistics.dynamicIbCount = census.dynamicCount;
    m_resourceStatistics.staticIbSize = census.staticSize;
    m_resourceStatistics.staticIbCount = census.staticCount;
    m_resourceStatistics.ibPoolSize = census.poolSize;
}

// Returns false when the report cannot be opened; after that the result is whatever closing the
// file reports.
bool CDevice::SaveIbInfo(const char* fileName)
{
    CheckRenderThread();
    BufferCensus census = TakeBufferCensus(m_indexBuffers, m_ibPoolBuffers);
    SortBufferCensus(census, m_indexBuffers, LessIndexBuffer);

    ReportFile report;
    if (!report.Open(fileName))
        return false;
    report.WriteBanner("Existing index buffers info");
    WriteBufferCensusStats(report, census, "Index buffers", "index");

    const CStr separator = BufferReportSeparator() + "\n";
    // Runs once per kind over the same id list and skips the other kind. The count and total come
    // from the census, not from the rows written.
    const auto writeNative = [&](bool dynamic, const char* head, uint32_t count, const char* total, uint32_t size) {
        report.Text(head).UInt(count).Text(" entries) **\n");
        report.Text("   NumVerts            BufSize             Id\n").Text(separator);
        for (int id : census.native) {
            const IbRecord& record = m_indexBuffers[size_t(id)];
            if (IsDynamicBuffer(record) != dynamic)
                continue;
            // Indices are two bytes each, so a buffer of 6000 bytes prints 3000 here.
            CStr line = CStr("   ") + CStr(unsigned(record.desc.Size >> 1));
            // Columns 23 and 43 are where the second and third headings begin; a change to the
            // heading text has to move both.
            PadToColumn(line, 23);
            line += CStr(unsigned(record.desc.Size)) + " (" + KilobyteFigure(record.desc.Size) + "Kb)";
            PadToColumn(line, 43);
            report.Text(line + CStr(id) + "\n");
        }
        report.Text(separator);
        WriteBufferTotal(report, total, size);
    };
    writeNative(true, "** Dynamic native index buffers (", census.dynamicCount,
                "Total size of dynamic native index buffers: ", census.dynamicSize);
    writeNative(false, "** Static native index buffers (", census.staticCount,
                "Total size of static native index buffers: ", census.staticSize);

    report.Text("** Index buffers pool (").UInt(uint32_t(m_ibPoolBuffers.size())).Text(" buffers) **\n");
    report.Text("   BufSize             UsedSize            Id\n").Text(separator);
    uint32_t usedTotal = 0;
    for (size_t k = 0; k < census.pool.size(); ++k) {
        const int id = census.pool[k];
        const uint32_t size = m_indexBuffers[size_t(id)].desc.Size;
        uint32_t used = 0;
        for (const PoolRanges::Range& range : m_ibPoolRanges.Ranges()) {
            // A range counts wholly towards the buffer its start falls in. Row k stands for pool
            // buffer number k, so census.pool has to keep the order by which the ranges number the
            // buffers.
            if (range.start / PoolRanges::kBufferSize == k)
                used += range.size;
        }
        // Ranges are measured in indices and buffers in bytes: 300 used indices become 600 bytes.
        used *= 2;
        usedTotal += used;
        CStr line = CStr("   ") + CStr(unsigned(size)) + " (" + KilobyteFigure(size) + "Kb)";
        PadToColumn(line, 23);
        line += CStr(unsigned(used)) + " (" + KilobyteFigure(used) + "Kb)";
        PadToColumn(line, 43);
        report.Text(line + CStr(id) + "\n");
    }
    report.Text(separator);
    WriteBufferTotal(report, "Total pool size: ", census.poolSize);
    WriteBufferTotal(report, "Total used size: ", usedTotal);
    // The used size is left out of this sum because it is already part of the pool size.
    WriteBufferTotal(report, "Total size of index buffers: ", census.poolSize + census.staticSize + census.dynamicSize);
    return report.Close();
}

}  // namespace tkx
