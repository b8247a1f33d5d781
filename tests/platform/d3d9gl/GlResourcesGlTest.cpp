/*
 * Checks the vertex buffers, index buffers and queries of the OpenGL-backed Direct3D 9 device by
 * what comes back through Lock and GetData. A test gets its vertex buffer from the fixture, which
 * keeps it in m_vertices and releases it before the device is torn down. Fill and Read each take
 * and end their own lock, so bytes that Read returns have been through a full unlock and relock.
 * Queries are issued and then polled by Wait until they give an answer. Refused calls are checked
 * both for their error code and for the null they leave in the output pointer.
 */
#include "platform/d3d9gl/D3D9Interfaces.h"
#include "support/d3d9gl/LayerDeviceTest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

class GlResourcesTest : public testsupport::LayerDeviceTest {
protected:
    GlResourcesTest() : LayerDeviceTest(32) {}
    void TearDown() override
    {
        if (m_vertices)
            m_vertices->Release();
        LayerDeviceTest::TearDown();
    }
    // The fixture owns the result and has room for one buffer, so call this once per test and
    // don't release what it returns.
    IDirect3DVertexBuffer9* Vertices(uint32_t size, uint32_t usage, D3DPOOL pool)
    {
        EXPECT_EQ(D3D_OK, m_device->CreateVertexBuffer(size, usage, 0x42, pool, &m_vertices));
        return m_vertices;
    }
    static void Fill(IDirect3DVertexBuffer9* buffer, uint32_t offset, uint32_t size, uint32_t flags, uint8_t value)
    {
        void* data = nullptr;
        // A failed ASSERT leaves only this helper, not the test, so the test body runs on with the
        // failure recorded.
        ASSERT_EQ(D3D_OK, buffer->Lock(offset, size, &data, flags));
        std::memset(data, value, size);
        ASSERT_EQ(D3D_OK, buffer->Unlock());
    }
    static std::vector<uint8_t> Read(IDirect3DVertexBuffer9* buffer, uint32_t offset, uint32_t size)
    {
        void* data = nullptr;
        EXPECT_EQ(D3D_OK, buffer->Lock(offset, size, &data, D3DLOCK_READONLY));
        // The bytes start as zeros, so a failed lock yields a vector of the full size that callers
        // can still index.
        std::vector<uint8_t> bytes(size);
        if (data)
            std::memcpy(bytes.data(), data, size);
        buffer->Unlock();
        return bytes;
    }
    // Polls as the render device does until the query answers.
    static HRESULT Wait(IDirect3DQuery9* query, void* data, uint32_t size)
    {
        HRESULT result = S_FALSE;
        // The flush flag sends pending commands to the GPU, without which the answer might never
        // arrive. An error also ends the loop, so callers compare the result with S_OK.
        while ((result = query->GetData(data, size, D3DGETDATA_FLUSH)) == S_FALSE)
            continue;
        return result;
    }

    IDirect3DVertexBuffer9* m_vertices = nullptr;
};

TEST_F(GlResourcesTest, LockedBytesReachTheBufferAndReadBack)
{
    IDirect3DVertexBuffer9* buffer = Vertices(64, D3DUSAGE_WRITEONLY, D3DPOOL_MANAGED);
    ASSERT_NE(nullptr, buffer);
    Fill(buffer, 0, 64, 0, 0x11);
    // This overwrites bytes 16 to 23. The checks look at both sides of each border, 15 and 16,
    // then 23 and 24, to catch an offset or size that is off by one.
    Fill(buffer, 16, 8, D3DLOCK_NOSYSLOCK, 0x22);
    const std::vector<uint8_t> bytes = Read(buffer, 0, 64);
    EXPECT_EQ(0x11, bytes[15]);
    EXPECT_EQ(0x22, bytes[16]);
    EXPECT_EQ(0x22, bytes[23]);
    EXPECT_EQ(0x11, bytes[24]);
    D3DVERTEXBUFFER_DESC desc;
    ASSERT_EQ(D3D_OK, buffer->GetDesc(&desc));
    EXPECT_EQ(64u, desc.Size);
    EXPECT_EQ(0x42u, desc.FVF);
    EXPECT_EQ(D3DPOOL_MANAGED, desc.Pool);
    EXPECT_EQ(D3DRTYPE_VERTEXBUFFER, desc.Type);
}

TEST_F(GlResourcesTest, NoOverwriteKeepsTheRestAndDiscardGivesFreshStorage)
{
    // Discard and no-overwrite locks are meant for dynamic buffers, hence the usage and the
    // default pool.
    IDirect3DVertexBuffer9* buffer = Vertices(64, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, D3DPOOL_DEFAULT);
    ASSERT_NE(nullptr, buffer);
    Fill(buffer, 0, 64, D3DLOCK_DISCARD, 0xAA);
    // Bytes 32 to 47 change, and the neighbours at 31 and 48 must keep 0xAA.
    Fill(buffer, 32, 16, D3DLOCK_NOOVERWRITE, 0xBB);
    std::vector<uint8_t> bytes = Read(buffer, 0, 64);
    EXPECT_EQ(0xAA, bytes[31]);
    EXPECT_EQ(0xBB, bytes[32]);
    EXPECT_EQ(0xAA, bytes[48]);
    // After a discard the bytes outside the written range are undefined, so only the first 16 are
    // read back.
    Fill(buffer, 0, 16, D3DLOCK_DISCARD, 0xCC);
    bytes = Read(buffer, 0, 16);
    EXPECT_EQ(std::vector<uint8_t>(16, 0xCC), bytes);
}

TEST_F(GlResourcesTest, LocksOutsideTheBufferOrTwiceAreRefused)
{
    IDirect3DVertexBuffer9* buffer = Vertices(64, D3DUSAGE_WRITEONLY, D3DPOOL_MANAGED);
    ASSERT_NE(nullptr, buffer);
    struct Range {
        uint32_t offset, size;
    };
    // 60 + 8 ends at 68, past the 64 bytes; offset 64 is already the end; 65 is one byte too many.
    // In the last case 0xFFFFFFF0 + 0x20 wraps to 0x10 in 32 bits, which a plain check of the sum
    // would let through.
    for (const Range range : {Range{60, 8}, Range{64, 0}, Range{0, 65}, Range{0xFFFFFFF0u, 0x20}}) {
        // Pointing data at itself makes it non-null, so the null check shows that the refused lock
        // cleared it.
        void* data = &data;
        EXPECT_EQ(D3DERR_INVALIDCALL, buffer->Lock(range.offset, range.size, &data, 0)) << range.offset;
        EXPECT_EQ(nullptr, data);
    }
    // The refused locks must not count as held, so there is nothing to unlock.
    EXPECT_EQ(D3DERR_INVALIDCALL, buffer->Unlock());
    void* data = nullptr;
    ASSERT_EQ(D3D_OK, buffer->Lock(0, 64, &data, 0));
    void* second = nullptr;
    // A second lock is refused while the first is held, and the first must survive it: the Unlock
    // below still succeeds.
    EXPECT_EQ(D3DERR_INVALIDCALL, buffer->Lock(0, 4, &second, 0));
    EXPECT_EQ(D3D_OK, buffer->Unlock());

    IDirect3DVertexBuffer9* empty = nullptr;
    EXPECT_EQ(D3DERR_INVALIDCALL, m_device->CreateVertexBuffer(0, 0, 0, D3DPOOL_MANAGED, &empty));
    EXPECT_EQ(nullptr, empty);
    IDirect3DIndexBuffer9* indices = nullptr;
    // An index buffer takes only index formats, so a colour format is refused.
    EXPECT_EQ(D3DERR_INVALIDCALL, m_device->CreateIndexBuffer(64, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &indices));
    ASSERT_EQ(D3D_OK, m_device->CreateIndexBuffer(64, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &indices));
    EXPECT_EQ(D3DERR_INVALIDCALL, indices->Lock(32, 33, &data, 0));
    ASSERT_EQ(D3D_OK, indices->Lock(32, 32, &data, 0));
    // Element 15 takes bytes 30 and 31 of the locked range, the last two bytes of the 64-byte
    // buffer.
    static_cast<uint16_t*>(data)[15] = 7;
    EXPECT_EQ(D3D_OK, indices->Unlock());
    D3DINDEXBUFFER_DESC desc;
    indices->GetDesc(&desc);
    EXPECT_EQ(D3DFMT_INDEX16, desc.Format);
    EXPECT_EQ(64u, desc.Size);
    indices->Release();
    EXPECT_EQ(D3D_OK, m_device->EvictManagedResources());
}

TEST_F(GlResourcesTest, QueriesAnswerAfterFlushing)
{
    IDirect3DQuery9* occlusion = nullptr;
    ASSERT_EQ(D3D_OK, m_device->CreateQuery(D3DQUERYTYPE_OCCLUSION, &occlusion));
    // The 99 shows whether GetData really wrote its 0.
    uint32_t samples = 99;
    EXPECT_EQ(S_OK, occlusion->GetData(&samples, sizeof samples, 0));  // never issued: answers at once
    EXPECT_EQ(0u, samples);
    ASSERT_EQ(D3D_OK, occlusion->Issue(D3DISSUE_BEGIN));
    // Between begin and end the query has no result to give, so asking is an error and not
    // S_FALSE.
    EXPECT_EQ(D3DERR_INVALIDCALL, occlusion->GetData(nullptr, 0, 0));
    m_device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000, 1.0f, 0);  // a clear passes no samples
    ASSERT_EQ(D3D_OK, occlusion->Issue(D3DISSUE_END));
    samples = 99;
    EXPECT_EQ(S_OK, Wait(occlusion, &samples, sizeof samples));
    EXPECT_EQ(0u, samples);
    // Two bytes are too few for the 4-byte sample count.
    EXPECT_EQ(D3DERR_INVALIDCALL, occlusion->GetData(&samples, 2, 0));
    occlusion->Release();

    IDirect3DQuery9* event = nullptr;
    ASSERT_EQ(D3D_OK, m_device->CreateQuery(D3DQUERYTYPE_EVENT, &event));
    event->Issue(D3DISSUE_END);
    BOOL done = 0;
    EXPECT_EQ(S_OK, Wait(event, &done, sizeof done));
    EXPECT_EQ(1, done);
    event->Release();

    uint64_t times[2] = {};
    for (uint64_t& time : times) {
        IDirect3DQuery9* timestamp = nullptr;
        ASSERT_EQ(D3D_OK, m_device->CreateQuery(D3DQUERYTYPE_TIMESTAMP, &timestamp));
        EXPECT_EQ(8u, timestamp->GetDataSize());
        timestamp->Issue(D3DISSUE_END);
        EXPECT_EQ(S_OK, Wait(timestamp, &time, sizeof time));
        timestamp->Release();
    }
    EXPECT_GT(times[0], 0u);
    // The two queries run one after the other, so the second time may equal the first but not
    // precede it.
    EXPECT_GE(times[1], times[0]);

    struct Constant {
        D3DQUERYTYPE type;
        uint64_t value;
    };
    // The layer reports fixed values here: never disjoint, and a frequency of 1000000000 ticks a
    // second, which makes timestamps nanoseconds.
    for (const Constant constant : {Constant{D3DQUERYTYPE_TIMESTAMPDISJOINT, 0}, Constant{D3DQUERYTYPE_TIMESTAMPFREQ, 1000000000}}) {
        IDirect3DQuery9* query = nullptr;
        ASSERT_EQ(D3D_OK, m_device->CreateQuery(constant.type, &query));
        query->Issue(D3DISSUE_BEGIN);
        query->Issue(D3DISSUE_END);
        uint64_t value = 77;
        EXPECT_EQ(S_OK, Wait(query, &value, query->GetDataSize()));
        // A 4-byte answer fills only the low half of value on a little-endian machine, so the
        // upper half is masked off.
        EXPECT_EQ(constant.value, query->GetDataSize() == 4 ? value & 0xFFFFFFFFu : value) << constant.type;
        query->Release();
    }

    IDirect3DQuery9* none = nullptr;
    EXPECT_EQ(D3DERR_NOTAVAILABLE, m_device->CreateQuery(D3DQUERYTYPE_VCACHE, &none));
    EXPECT_EQ(nullptr, none);
    // A null output pointer only asks whether the query type is supported; nothing is created, so
    // nothing needs releasing.
    EXPECT_EQ(D3D_OK, m_device->CreateQuery(D3DQUERYTYPE_OCCLUSION, nullptr));
}

}  // namespace
