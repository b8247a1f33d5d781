// Pieces shared by the index-buffer and vertex-buffer reports: the census of the live buffers,
// the kilobyte and megabyte figures of a byte count, the separator line and the total lines.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"
#include "platform/d3d9gl/D3D9Types.h"

#include <algorithm>
#include <cstdint>

namespace tkx {

class ReportFile;

// The live records split into the pool buffers (in the order of the pool handles) and the others
// (in table order), with the sizes and counts of each kind.
struct BufferCensus {
    Vector<int> pool;
    Vector<int> native;
    uint32_t dynamicSize = 0, dynamicCount = 0, staticSize = 0, staticCount = 0, poolSize = 0;
};

// Record: a device buffer record with `desc.Usage`.
template <class Record> bool IsDynamicBuffer(const Record& record)
{
    return (record.desc.Usage & D3DUSAGE_DYNAMIC) != 0;
}

// Record: a device buffer record, `buffer` null once released, `desc` with Usage and Size.
// Pool handles outside the table or of released records are left out.
template <class Record>
BufferCensus TakeBufferCensus(const Vector<Record>& records, const Vector<int>& poolHandles)
{
    BufferCensus census;
    Vector<bool> inPool(records.size(), false);
    for (int handle : poolHandles) {
        if (handle >= 0 && size_t(handle) < records.size() && records[size_t(handle)].buffer) {
            census.pool.push_back(handle);
            inPool[size_t(handle)] = true;
        }
    }
    for (size_t index = 0; index < records.size(); ++index) {
        const Record& record = records[index];
        if (!record.buffer)
            continue;
        if (inPool[index]) {
            census.poolSize += record.desc.Size;
        } else if (IsDynamicBuffer(record)) {
            census.dynamicSize += record.desc.Size;
            ++census.dynamicCount;
            census.native.push_back(int(index));
        } else {
            census.staticSize += record.desc.Size;
            ++census.staticCount;
            census.native.push_back(int(index));
        }
    }
    return census;
}

// Sorts both lists of the census by `less` on the records, keeping equal ones in order.
template <class Record, class Less>
void SortBufferCensus(BufferCensus& census, const Vector<Record>& records, Less less)
{
    const auto byRecord = [&](int a, int b) { return less(records[size_t(a)], records[size_t(b)]); };
    std::stable_sort(census.pool.begin(), census.pool.end(), byRecord);
    std::stable_sort(census.native.begin(), census.native.end(), byRecord);
}

// The report's general stats ("<countTitle> count: ", then the native, dynamic, static and pool
// counts of the "<kind> buffers") and the heading of its native section.
void WriteBufferCensusStats(ReportFile& report, const BufferCensus& census, const char* countTitle, const char* kind);

// The byte count over 1024 or 1048576 in single precision, "%.3f".
CStr KilobyteFigure(uint32_t bytes);
CStr MegabyteFigure(uint32_t bytes);
// 98 '-' without a line end.
CStr BufferReportSeparator();
// title, the bytes, " (", kilobytes, "Kb / ", megabytes, "Mb)" and the ending, the numbers
// through the file's writers.
void WriteBufferTotal(ReportFile& report, const char* title, uint32_t bytes, const char* ending = "\n\n");

}  // namespace tkx
