/*
 * Gives the device layer buffers, vertex declarations and queries that live in plain memory and
 * report to one shared call log. An operation is logged before it is checked, so refused calls
 * show up too. Where a result can be scripted, the log is asked for it next. The objects hold the
 * log by reference and write to it even while being destroyed, so it must outlive them all.
 */
#include "support/d3d9gl/RecordingResources.h"

#include "platform/d3d9gl/Counted.h"
#include "support/d3d9gl/RecordingDirect3D.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace testsupport {

namespace {

// The bytes of a buffer and the lock rules both kinds share.
class Storage {
public:
    Storage(CallLog& log, const char* lockName, const char* unlockName, uint32_t size)
        : m_log(log), m_lockName(lockName), m_unlockName(unlockName), m_bytes(size)
    {
    }

    HRESULT Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags)
    {
        m_log.Add(m_lockName, {offset, size, flags});
        *data = nullptr;
        // One lock at a time. For 64 bytes, offset 48 with size 16 just fits and size 17 is
        // refused; offset 64 is refused even with size 0. The sum is made in 64 bits because in 32
        // bits offset 16 plus size 4294967288 would wrap to 8 and pass.
        if (m_locked || offset >= m_bytes.size() || uint64_t(offset) + size > m_bytes.size())
            return D3DERR_INVALIDCALL;
        // Asked only after the checks, so a lock refused above does not use up a scripted result.
        const HRESULT result = m_log.Result(m_lockName, D3D_OK);
        if (Failed(result))
            return result;
        // Set only on success: after a scripted failure the buffer is still unlocked and can be
        // locked again at once.
        m_locked = true;
        *data = m_bytes.data() + offset;
        return D3D_OK;
    }
    HRESULT Unlock()
    {
        m_log.Add(m_unlockName, {});
        if (!m_locked)
            return D3DERR_INVALIDCALL;
        m_locked = false;
        return D3D_OK;
    }

private:
    CallLog& m_log;
    // The names are kept as pointers, not copied, so they must be string literals or live as long
    // as the buffer.
    const char* m_lockName;
    const char* m_unlockName;
    // Starts zeroed and is never resized, so locked pointers stay valid while the buffer lives and
    // written bytes are still there at the next lock.
    std::vector<uint8_t> m_bytes;
    bool m_locked = false;
};

class RecordingVertexBuffer : public d3d9gl::Counted<IDirect3DVertexBuffer9> {
public:
    RecordingVertexBuffer(CallLog& log, const D3DVERTEXBUFFER_DESC& desc)
        : m_log(log), m_desc(desc), m_storage(log, "VertexBuffer::Lock", "VertexBuffer::Unlock", desc.Size)
    {
    }
    HRESULT Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags) override
    {
        return m_storage.Lock(offset, size, data, flags);
    }
    HRESULT Unlock() override { return m_storage.Unlock(); }
    HRESULT GetDesc(D3DVERTEXBUFFER_DESC* desc) override
    {
        *desc = m_desc;
        return D3D_OK;
    }

private:
    // Private, so that code holding a RecordingVertexBuffer cannot delete it directly and bypass
    // the reference count.
    ~RecordingVertexBuffer() override { m_log.Add("VertexBuffer::Destroy", {}); }

    CallLog& m_log;
    D3DVERTEXBUFFER_DESC m_desc;
    Storage m_storage;
};

class RecordingIndexBuffer : public d3d9gl::Counted<IDirect3DIndexBuffer9> {
public:
    RecordingIndexBuffer(CallLog& log, const D3DINDEXBUFFER_DESC& desc)
        : m_log(log), m_desc(desc), m_storage(log, "IndexBuffer::Lock", "IndexBuffer::Unlock", desc.Size)
    {
    }
    HRESULT Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags) override
    {
        return m_storage.Lock(offset, size, data, flags);
    }
    HRESULT Unlock() override { return m_storage.Unlock(); }
    HRESULT GetDesc(D3DINDEXBUFFER_DESC* desc) override
    {
        *desc = m_desc;
        return D3D_OK;
    }

private:
    ~RecordingIndexBuffer() override { m_log.Add("IndexBuffer::Destroy", {}); }

    CallLog& m_log;
    D3DINDEXBUFFER_DESC m_desc;
    Storage m_storage;
};

class RecordingDeclaration : public d3d9gl::Counted<IDirect3DVertexDeclaration9> {
public:
    RecordingDeclaration(CallLog& log, const D3DVERTEXELEMENT9* elements) : m_log(log)
    {
        // Counts up to the end mark, which must be present or the loop reads past the array. Two
        // elements plus the mark give a count of 2 and three stored entries.
        size_t count = 0;
        while (!IsDeclarationEnd(elements[count]))
            ++count;
        m_elements.assign(elements, elements + count + 1);
    }
    // A null elements asks only for the count, which includes the end mark, so a caller can size
    // its array first. Both outputs are filled before the scripted result is read, even if that is
    // a failure.
    HRESULT GetDeclaration(D3DVERTEXELEMENT9* elements, uint32_t* count) override
    {
        m_log.Add("Declaration::GetDeclaration", {uint64_t(elements != nullptr)});
        *count = uint32_t(m_elements.size());
        if (elements)
            std::memcpy(elements, m_elements.data(), m_elements.size() * sizeof(D3DVERTEXELEMENT9));
        return m_log.Result("Declaration::GetDeclaration", D3D_OK);
    }

private:
    ~RecordingDeclaration() override { m_log.Add("Declaration::Destroy", {}); }

    CallLog& m_log;
    std::vector<D3DVERTEXELEMENT9> m_elements;
};

class RecordingQuery : public d3d9gl::Counted<IDirect3DQuery9> {
public:
    RecordingQuery(CallLog& log, D3DQUERYTYPE type) : m_log(log), m_type(type) {}
    D3DQUERYTYPE GetType() override { return m_type; }
    uint32_t GetDataSize() override
    {
        return m_type == D3DQUERYTYPE_OCCLUSION || m_type == D3DQUERYTYPE_EVENT ? 4 : 8;
    }
    HRESULT Issue(uint32_t flags) override
    {
        m_log.Add("Query::Issue", {flags});
        return m_log.Result("Query::Issue", D3D_OK);
    }
    // The data is the log's next scripted value, else the number of GetData calls so far (a
    // visible, changing value).
    HRESULT GetData(void* data, uint32_t size, uint32_t flags) override
    {
        m_log.Add("Query::GetData", {uint64_t(data != nullptr), size, flags});
        const HRESULT result = m_log.Result("Query::GetData", S_OK);
        // Counts every call, also those that fail or pass no data, so the third call falls back to
        // 3 whatever the first two returned.
        ++m_reads;
        uint64_t value = m_reads;
        if (result == S_OK && data) {
            // Leaves value at the read count when nothing is scripted. A result other than S_OK,
            // or a null data, does not take a scripted value from the queue.
            m_log.NextQueryData(value);
            // Copies at most 8 bytes; a size of 4 takes the low half of the value on a
            // little-endian machine.
            std::memcpy(data, &value, std::min<uint32_t>(size, sizeof value));
        }
        return result;
    }

private:
    ~RecordingQuery() override { m_log.Add("Query::Destroy", {}); }

    CallLog& m_log;
    D3DQUERYTYPE m_type;
    uint64_t m_reads = 0;
};

}  // namespace

IDirect3DVertexBuffer9* NewRecordingVertexBuffer(CallLog& log, const D3DVERTEXBUFFER_DESC& desc)
{
    return new RecordingVertexBuffer(log, desc);
}

IDirect3DIndexBuffer9* NewRecordingIndexBuffer(CallLog& log, const D3DINDEXBUFFER_DESC& desc)
{
    return new RecordingIndexBuffer(log, desc);
}

IDirect3DVertexDeclaration9* NewRecordingDeclaration(CallLog& log, const D3DVERTEXELEMENT9* elements)
{
    return new RecordingDeclaration(log, elements);
}

// The read count belongs to each query, but scripted values sit in the log, so several queries
// draw from one queue in the order of their reads.
IDirect3DQuery9* NewRecordingQuery(CallLog& log, D3DQUERYTYPE type)
{
    return new RecordingQuery(log, type);
}

}  // namespace testsupport
