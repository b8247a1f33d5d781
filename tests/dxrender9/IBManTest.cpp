/*
 * Exercises the device's index buffers through integer handles and compares both the returned
 * values and the text of the recorded backend calls. Handles are reference counted, and locking,
 * streaming, binding and the pool fields all work on them. Callers count in indices while the
 * backend calls count in bytes, two per index, so 100 indices show up as 200. Device loss is
 * played by calling the lost handler and then the reset handler directly.
 */
#include "RecordingDeviceFixture.h"

#include <string>
#include <vector>

namespace {

using tkx::IbPoolField;

class IBManTest : public RecordingDeviceTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Bring());
        Calls().Clear();
    }
    int Create(int count, bool dynamic)
    {
        // Starts at -1 so that a failed creation is seen by the tests as -1.
        int handle = -1;
        m_device->CreateIndexBuffer(&handle, count, dynamic);
        return handle;
    }
};

TEST_F(IBManTest, StaticAndDynamicBuffersAndHandleReuse)
{
    const int managed = Create(100, false);
    const int dynamic = Create(256, true);
    // A static buffer is write-only (8) in the managed pool (1). A dynamic one adds the dynamic
    // bit, 8 + 512 = 520, and lives in the default pool (0), so managed resources are evicted
    // before it is created. Format 101 is 16-bit indices.
    EXPECT_EQ(std::vector<std::string>({"CreateIndexBuffer(200,8,101,1)", "EvictManagedResources()",
                                        "CreateIndexBuffer(512,520,101,0)"}),
              Calls().Texts());
    EXPECT_EQ(2, m_device->AddRefIndexBuffer(managed));
    // Released through a copy, because the last release overwrites the caller's variable with -1
    // and the old number is still needed below. A reference added to a freed handle returns 0 and
    // does not revive it.
    int handle = managed;
    EXPECT_EQ(1, m_device->ReleaseIndexBuffer(handle));
    EXPECT_EQ(0, m_device->ReleaseIndexBuffer(handle));
    EXPECT_EQ(-1, handle);
    EXPECT_EQ(0, m_device->AddRefIndexBuffer(managed));
    // The freed number is handed out first; with no gap left, the next buffer gets the number
    // after the dynamic one.
    EXPECT_EQ(managed, Create(10, false));
    EXPECT_EQ(dynamic + 1, Create(10, false));

    Calls().Script("CreateIndexBuffer", E_OUTOFMEMORY);
    EXPECT_EQ(-1, Create(10, false));
}

TEST_F(IBManTest, LockFlagsFollowThePoolAndLocksPastTheEndGiveNull)
{
    const int managed = Create(100, false);
    const int dynamic = Create(100, true);
    Calls().Clear();
    // Ten indices from index 4 lock 20 bytes at byte 8. The dynamic buffer gets discard (8192)
    // plus no-system-lock (2048) without asking, while the managed one loses the discard it asked
    // for. A count of 0 locks the whole buffer.
    EXPECT_NE(nullptr, m_device->LockIndexBuffer(dynamic, 10, 4, 0));
    m_device->UnlockIndexBuffer(dynamic);
    EXPECT_NE(nullptr, m_device->LockIndexBuffer(managed, 10, 4, D3DLOCK_DISCARD));
    m_device->UnlockIndexBuffer(managed);
    EXPECT_NE(nullptr, m_device->LockIndexBuffer(managed, 0, 4, 0));
    m_device->UnlockIndexBuffer(managed);
    EXPECT_EQ(std::vector<std::string>({"IndexBuffer::Lock(8,20,10240)", "IndexBuffer::Unlock()",
                                        "IndexBuffer::Lock(8,20,2048)", "IndexBuffer::Unlock()",
                                        "IndexBuffer::Lock(0,200,2048)", "IndexBuffer::Unlock()"}),
              Calls().Texts());

    // 95 + 10 = 105 runs past the 100 indices. The next start, 0x40000000, would become 0x80000000
    // in bytes, beyond a signed int, so it has to be refused as well.
    EXPECT_EQ(nullptr, m_device->LockIndexBuffer(managed, 10, 95, 0));
    EXPECT_EQ(nullptr, m_device->LockIndexBuffer(managed, 1, int(0x80000000u >> 1), 0));
    EXPECT_EQ(nullptr, m_device->LockIndexBuffer(-1, 1, 0, 0));
    test::LogCapture log;
    EXPECT_EQ(nullptr, m_device->LockIndexBufferStreaming(dynamic, 101, nullptr, nullptr));
    EXPECT_TRUE(Logged(log, "LockIndexBufferStreaming: 101 indices don't fit in buffer " + std::to_string(dynamic) + " of 100 indices"));
}

TEST_F(IBManTest, StreamingHundredIndicesIntoTwoHundredFiftySixWraps)
{
    const int handle = Create(256, true);
    struct Append {
        int first;
        bool wrapped;
        const char* lock;
    };
    // The first append starts at 0 with a discard and counts as wrapped. The second continues at
    // byte 200 with 6144, no-overwrite (4096) plus no-system-lock, as it must not disturb indices
    // already written.
    const Append appends[] = {
        {0, true, "IndexBuffer::Lock(0,200,10240)"},
        {100, false, "IndexBuffer::Lock(200,200,6144)"},
        {0, true, "IndexBuffer::Lock(0,200,10240)"},  // 200 + 100 reaches the end
    };
    for (const Append& append : appends) {
        Calls().Clear();
        int first = -1;
        // Starts as the opposite of the expected value, so an output that is never written fails
        // the test.
        bool wrapped = !append.wrapped;
        EXPECT_NE(nullptr, m_device->LockIndexBufferStreaming(handle, 100, &first, &wrapped));
        m_device->UnlockIndexBuffer(handle);
        EXPECT_EQ(append.first, first);
        EXPECT_EQ(append.wrapped, wrapped);
        EXPECT_EQ(append.lock, Calls().Text(0));
    }

    // An append that would end exactly at the capacity wraps as well.
    const int halves = Create(256, true);
    // 128 + 128 = 256 equals the capacity, so the second append goes back to 0.
    int first = -1;
    m_device->LockIndexBufferStreaming(halves, 128, &first, nullptr);
    m_device->UnlockIndexBuffer(halves);
    m_device->LockIndexBufferStreaming(halves, 128, &first, nullptr);
    m_device->UnlockIndexBuffer(halves);
    EXPECT_EQ(0, first);
}

TEST_F(IBManTest, PoolFieldsShareBuffersAndGiveBackOnlyTheLast)
{
    test::LogCapture log;
    // 65536 indices, 131072 bytes, fill one pool buffer completely. A field cannot span buffers,
    // so one index more is refused with handle -1.
    IbPoolField whole = m_device->AddIbPoolField(65536);
    EXPECT_EQ(0u, whole.start);
    EXPECT_GE(whole.handle, 0);
    EXPECT_EQ("CreateIndexBuffer(131072,8,101,1)", Calls().Text(0));
    EXPECT_EQ(-1, m_device->AddIbPoolField(65537).handle);
    EXPECT_TRUE(Logged(log, " [ AddIbPoolField ] : Asked size is too big!!! "));
    m_device->ReleaseIbPoolField(whole);

    // Two fields of 40000 do not fit into 65536, so the second opens another buffer. Its start
    // counts across the whole pool, 65536, while its offset counts within its own buffer, 0.
    IbPoolField first = m_device->AddIbPoolField(40000);
    IbPoolField second = m_device->AddIbPoolField(40000);
    EXPECT_EQ(0u, first.start);
    EXPECT_EQ(65536u, second.start);
    EXPECT_EQ(0u, second.offset);
    const int buffer0 = first.handle, buffer1 = second.handle;
    EXPECT_NE(buffer0, buffer1);
    Calls().Clear();
    EXPECT_NE(nullptr, m_device->LockIbPoolField(second));
    m_device->UnlockIbPoolField(second);
    EXPECT_EQ("IndexBuffer::Lock(0,80000,2048)", Calls().Text(0));

    // The second buffer goes away with its field, so adding a reference gives 0. The first buffer
    // outlives its field, and its count rises from 1 to 2.
    m_device->ReleaseIbPoolField(second);
    EXPECT_EQ(0, m_device->AddRefIndexBuffer(buffer1));
    m_device->ReleaseIbPoolField(first);
    EXPECT_EQ(2, m_device->AddRefIndexBuffer(buffer0));

    IbPoolField again = m_device->AddIbPoolField(10);
    // The copy keeps the start of the released field for the comparison. The range is then given
    // to a new field, and releasing the old one a second time must not take it away from the new
    // owner.
    const IbPoolField stale = again;
    m_device->ReleaseIbPoolField(again);
    const IbPoolField later = m_device->AddIbPoolField(10);
    EXPECT_EQ(stale.start, later.start);
    m_device->ReleaseIbPoolField(again);
    EXPECT_TRUE(Logged(log, "[ReleaseIbPoolField]: Cant find specified field in index buffer"));
    EXPECT_NE(later.start, m_device->AddIbPoolField(10).start);  // later keeps its range
}

TEST_F(IBManTest, IndicesWaitForTheDrawAndNeverNameAReleasedBuffer)
{
    const int handle = Create(100, false);
    Calls().Clear();
    // Setting indices just notes the buffer and base vertex; the commit makes the backend call. A
    // changed base vertex alone needs no new call, since it is an argument of the draw.
    m_device->SetIndices(handle, 5);
    EXPECT_EQ(0u, Calls().Count("SetIndices"));
    EXPECT_EQ(5, m_device->GetPendingBaseVertexIndex());
    m_device->CommitIndices();
    EXPECT_EQ(1u, Calls().Count("SetIndices"));
    m_device->SetIndices(handle, 0);
    m_device->CommitIndices();
    EXPECT_EQ(1u, Calls().Count("SetIndices"));  // already bound

    int other = Create(100, false);
    m_device->SetIndices(other, 0);
    // The released buffer was still waiting to be bound, so whatever the commit sends must carry a
    // null buffer.
    m_device->ReleaseIndexBuffer(other);
    Calls().Clear();
    m_device->CommitIndices();
    for (size_t i = 0; i < Calls().Size(); ++i)
        EXPECT_EQ(0u, Calls().At(i).arguments[0]) << Calls().Text(i);
}

TEST_F(IBManTest, ResetKeepsDynamicHandlesAndAFailedRestoreFreesTheRecord)
{
    const int dynamic = Create(256, true);
    const int second = Create(256, true);
    const int managed = Create(256, false);
    // Moves the append position to 100, so that the start at 0 after the reset shows that the
    // position was reset too.
    m_device->LockIndexBufferStreaming(dynamic, 100, nullptr, nullptr);
    m_device->UnlockIndexBuffer(dynamic);
    Calls().Clear();

    // Losing the device destroys the two default-pool buffers but keeps their records: a lock
    // gives null while the handle still counts references. The managed buffer is left alone.
    m_device->OnLostDeviceIbMan();
    EXPECT_EQ(2u, Calls().Count("IndexBuffer::Destroy"));
    EXPECT_EQ(nullptr, m_device->LockIndexBuffer(dynamic, 1, 0, 0));
    EXPECT_EQ(2, m_device->AddRefIndexBuffer(dynamic));
    // Scripted results are used in order, so the first buffer is restored and the second runs out
    // of memory, which frees its handle.
    Calls().Script("CreateIndexBuffer", D3D_OK);
    Calls().Script("CreateIndexBuffer", E_OUTOFMEMORY);
    test::LogCapture log;
    m_device->OnResetDeviceIbMan();
    EXPECT_TRUE(Logged(log, "IBMan failed to restore 1 ibs"));
    EXPECT_EQ(0, m_device->AddRefIndexBuffer(second));
    int first = -1;
    bool wrapped = false;
    EXPECT_NE(nullptr, m_device->LockIndexBufferStreaming(dynamic, 10, &first, &wrapped));
    EXPECT_EQ(0, first);
    EXPECT_TRUE(wrapped);
    EXPECT_NE(nullptr, m_device->LockIndexBuffer(managed, 1, 0, 0));
}

}  // namespace
