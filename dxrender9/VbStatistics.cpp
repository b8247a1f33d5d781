// The vertex-buffer words of the resource statistics and the vertex-buffer report of r_vbInfo:
// every live buffer with its declaration, stride, vertex count, size and name, dynamic and
// static buffers apart from the pool buffers, and the pool buffers in blocks of one declaration
// with the share that fields use.
#include "dxrender9/CDevice.h"

#include "Core/file/ReportFile.h"
#include "dxrender9/BufferReportLines.h"

#include <algorithm>

namespace tkx {

namespace {

// Dynamic before static, then the smaller format code, then the smaller size.
bool LessVertexBuffer(const VertexBufferRecord& a, const VertexBufferRecord& b)
{
    // Equal buffers compare false in both directions, as sorting requires. Types without a format
    // code all carry 0 and are told apart by size alone, so layouts may mix within that group.
    if (IsDynamicBuffer(a) != IsDynamicBuffer(b))
        return IsDynamicBuffer(a);
    if (a.desc.FVF != b.desc.FVF)
        return a.desc.FVF < b.desc.FVF;
    return a.desc.Size < b.desc.Size;
}

// The pool buffers' handles, pool by pool, each in its buffer order.
Vector<int> PoolBufferHandles(const Vector<VbPool>& pools)
{
    // The order built here is pool order, then buffer order, the same order in which start / 65536
    // numbers a pool's buffers.
    Vector<int> handles;
    for (const VbPool& pool : pools)
        handles.insert(handles.end(), pool.buffers.begin(), pool.buffers.end());
    return handles;
}

}  // namespace

// The figures are counted afresh from the records at each call and replace the old ones, so there
// is no running total to keep in step with creation and release.
void CDevice::UpdateVbStatistics()
{
    CheckRenderThread();
    const BufferCensus census = TakeBufferCensus(m_vertexBuffers, PoolBufferHandles(m_vbPools));
    m_resourceStatistics.dynamicVbSize = census.dynamicSize;
    m_resourceStatistics.dynamicVbCount = census.dynamicCount;
    m_resourceStatistics.staticVbSize = census.staticSize;
    m_resourceStatistics.staticVbCount = census.staticCount;
    m_resourceStatistics.vbPoolSize = census.poolSize;
}

bool CDevice::SaveVbInfo(const char* fileName)
{
    CheckRenderThread();
    // The name of the last slot holding the declaration; the two empty slots leave a buffer
    // without declaration named after the later of them.
    const auto declarationName = [this](const IDirect3DVertexDeclaration9* declaration) {
        // The search runs downwards, so a null declaration stops at slot 16, XYZW4TNCT1, as long
        // as the later slots were created. If one of those failed, its null matches first and its
        // name is printed instead.
        for (int slot = kDeclarationSlotCount - 1; slot >= 0; --slot) {
            if (m_declarations[slot] == declaration)
                return GetDeclarationSlotName(slot);
        }
        return "";
    };
    BufferCensus census = TakeBufferCensus(m_vertexBuffers, PoolBufferHandles(m_vbPools));
    // Sorting puts handles in report order; the records themselves must not move, since handles
    // are their indexes.
    SortBufferCensus(census, m_vertexBuffers, LessVertexBuffer);

    ReportFile report;
    if (!report.Open(fileName))
        return false;
    report.WriteBanner("Existing vertex buffers info");
    WriteBufferCensusStats(report, census, "Vertex Buffers", "vertex");

    const CStr separator = BufferReportSeparator();
    // Writes one section of the native list. It is called once for dynamic and once for static
    // buffers, walking the same list and skipping the other kind. The count and total come from
    // the census, not from the rows written.
    const auto writeNative = [&](bool dynamic, const char* head, uint32_t count, const char* total, uint32_t size) {
        report.Text(head).UInt(count).Text(" entries) **\n");
        report.Text("   VERTEX_TYPE      VertexSize   NumVerts   BufSize              Id             Description\n");
        report.Text(separator).Text("\n");
        for (int id : census.native) {
            const VertexBufferRecord& record = m_vertexBuffers[size_t(id)];
            if (IsDynamicBuffer(record) != dynamic)
                continue;
            const uint32_t bytes = record.desc.Size;
            CStr line = CStr("   ") + declarationName(record.declaration);
            // The columns 20, 33, 44, 65 and 80 are where VertexSize, NumVerts, BufSize, Id and
            // Description begin in the heading above; a change to one needs the same change in the
            // other.
            PadToColumn(line, 20);
            line += CStr(int(record.stride));
            PadToColumn(line, 33);
            // The vertex count is derived from the size: 24,576 bytes at stride 24 print as 1024.
            // A stride of zero prints 0 rather than dividing by it.
            line += CStr(unsigned(record.stride ? bytes / record.stride : 0));
            PadToColumn(line, 44);
            line += CStr(unsigned(bytes)) + " (" + KilobyteFigure(bytes) + "Kb)";
            PadToColumn(line, 65);
            line += CStr(id);
            PadToColumn(line, 80);
            report.Text(line + record.name + "\n");
        }
        report.Text(separator).Text("\n");
        WriteBufferTotal(report, total, size);
    };
    writeNative(true, "** Dynamic native vertex buffers (", census.dynamicCount,
                "Total size of dynamic native vertex buffers: ", census.dynamicSize);
    writeNative(false, "** Static native vertex buffers (", census.staticCount,
                "Total size of static native vertex buffers: ", census.staticSize);
    WriteBufferTotal(report, "Total size of native vertex buffers: ", census.staticSize + census.dynamicSize);

    report.Text("** Vertex buffers pools (").UInt(uint32_t(m_vbPools.size())).Text(" entries) **\n");
    report.Text(separator).Text("\n\n\n");
    // Used vertices of the k-th buffer of the first pool that holds the handle, in bytes.
    const auto usedBytes = [this](int handle, size_t k) {
        // Taking the front pool needs at least one pool to exist. That holds because this is
        // called only for pool buffers, whose handles were gathered from m_vbPools.
        const VbPool* pool = &m_vbPools.front();
        for (const VbPool& candidate : m_vbPools) {
            if (std::find(candidate.buffers.begin(), candidate.buffers.end(), handle) != candidate.buffers.end()) {
                pool = &candidate;
                break;
            }
        }
        uint32_t used = 0;
        for (const PoolRanges::Range& range : pool->ranges.Ranges()) {
            // A range belongs to the buffer its start falls in, and no range crosses into the
            // next: start 70000 counts for k = 1. So k has to be the buffer's position within its
            // pool for the figure to be right.
            if (range.start / PoolRanges::kBufferSize == k)
                used += range.size;
        }
        // The buffers of a pool share one vertex type, so the stride of the first serves for them
        // all. With 1000 used vertices at stride 24 the result is 24,000 bytes.
        const int first = pool->buffers.empty() ? -1 : pool->buffers.front();
        const bool firstLive = first >= 0 && size_t(first) < m_vertexBuffers.size();
        return used * (firstLive ? m_vertexBuffers[size_t(first)].stride : 0);
    };
    // Splits the pool list into runs of neighbours with the same declaration. Declarations A, A, B
    // give the blocks [0, 2) and [2, 3). The loop has no step of its own: begin moves to end,
    // which is at least one further because the first entry matches itself.
    for (size_t begin = 0; begin < census.pool.size();) {
        const IDirect3DVertexDeclaration9* declaration = m_vertexBuffers[size_t(census.pool[begin])].declaration;
        size_t end = begin;
        while (end < census.pool.size() && m_vertexBuffers[size_t(census.pool[end])].declaration == declaration)
            ++end;
        report.Text("** Pool for vertexes ").Text(declarationName(declaration)).Text(" (");
        report.UInt(uint32_t(end - begin)).Text(" buffers) **\n\n");
        report.Text("   BufferSize            UsedSize              FieldVbId\n").Text(separator).Text("\n");
        uint32_t blockSize = 0, blockUsed = 0;
        for (size_t k = 0; k < end - begin; ++k) {
            const int id = census.pool[begin + k];
            // This is the full capacity, used or not: 65536 vertices at stride 24 are 1,572,864
            // bytes.
            const uint32_t bytes = m_vertexBuffers[size_t(id)].desc.Size;
            const uint32_t used = usedBytes(id, k);
            blockSize += bytes;
            blockUsed += used;
            CStr line = CStr("   ") + CStr(unsigned(bytes)) + " (" + MegabyteFigure(bytes) + "Mb)";
            PadToColumn(line, 25);
            line += CStr(unsigned(used)) + " (" + MegabyteFigure(used) + "Mb)";
            PadToColumn(line, 45);
            report.Text(line + CStr(id) + "\n");
        }
        report.Text(separator).Text("\n\n");
        WriteBufferTotal(report, "Total pool size: ", blockSize, "\n");
        WriteBufferTotal(report, "Total used size: ", blockUsed, "\n\n\n");
        begin = end;
    }

    report.Text(separator).Text("\n");
    WriteBufferTotal(report, "Total size of vertex buffers pools: ", census.poolSize);
    // The three sums can be added without counting a buffer twice, because pool buffers are kept
    // out of the dynamic and static figures.
    WriteBufferTotal(report, "Total size of vertex buffers: ", census.poolSize + census.staticSize + census.dynamicSize);
    return report.Close();
}

}  // namespace tkx
