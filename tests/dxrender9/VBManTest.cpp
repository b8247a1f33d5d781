/*
 * Checks the vertex type table against its declarations and format codes, then the device's vertex
 * buffers: counted handles, locks, streaming, pools, instancing and the lost-device cycle. The
 * device tests mostly compare recorded Direct3D calls, whose texts carry plain numbers:
 * CreateVertexBuffer shows bytes, usage, format code and pool, and Lock shows byte offset, byte
 * size and flags. SetUp moves the bring-up calls into m_startUp and empties the log, so a test
 * sees its own calls there. A handle numbers a record that is reused once its reference count
 * falls to zero, and -1 stands for no buffer.
 */
#include "RecordingDeviceFixture.h"

#include "dxrender9/VertexTypes.h"
#include "platform/d3d9gl/GlVertexDeclaration.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

using tkx::VbPoolField;

class VBManTest : public RecordingDeviceTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Bring());
        // Copied before the log is cleared; the start-up test has no other source for these calls.
        m_startUp = Calls().Texts();
        Calls().Clear();
    }
    size_t StartUpCount(const std::string& prefix) const
    {
        // rfind with position 0 can match only at the start of the text. The opening bracket in
        // the prefixes keeps longer call names from counting.
        return size_t(std::count_if(m_startUp.begin(), m_startUp.end(),
                                    [&](const std::string& call) { return call.rfind(prefix, 0) == 0; }));
    }
    int Create(tkx::VertexType type, int count, uint32_t usage = 0)
    {
        // Starts at -1, so a creation that writes no handle also reads as a failure.
        int handle = -1;
        m_device->CreateVertexBuffer(&handle, type, count, "test", usage);
        return handle;
    }
    // The texts of the calls of that name, in order.
    std::vector<std::string> CallsOf(const char* name) const
    {
        std::vector<std::string> texts;
        // Calls() is not const, but the log is only read here.
        testsupport::CallLog& calls = const_cast<VBManTest*>(this)->Calls();
        for (size_t i = 0; i < calls.Size(); ++i) {
            if (std::string(calls.At(i).name) == name)
                texts.push_back(calls.Text(i));
        }
        return texts;
    }
    static std::vector<D3DVERTEXELEMENT9> Elements(IDirect3DVertexDeclaration9* declaration)
    {
        uint32_t count = 0;
        // The first call, without an array, asks for the number of elements. That number includes
        // the end marker, so the vector is one longer than the list of real elements.
        declaration->GetDeclaration(nullptr, &count);
        std::vector<D3DVERTEXELEMENT9> elements(count);
        declaration->GetDeclaration(elements.data(), &count);
        return elements;
    }

    std::vector<std::string> m_startUp;  // the calls of Create and Init3D
};

bool SameElement(const D3DVERTEXELEMENT9& a, const D3DVERTEXELEMENT9& b)
{
    return a.Stream == b.Stream && a.Offset == b.Offset && a.Type == b.Type && a.Method == b.Method &&
           a.Usage == b.Usage && a.UsageIndex == b.UsageIndex;
}

TEST(VertexTypes, TableGivesStrideFormatCodeAndDeclarationSlot)
{
    struct Case {
        tkx::VertexType type;
        uint32_t stride;
        uint32_t fvf;
        const char* slot;
    };
    // A format code of 0 marks a type that has none, and a null slot one without a declaration of
    // its own. XYZNCT2 as an example: position 12, normal 12, colour 4 and two texture sets of 8
    // bytes give 44, and the code is 0x002 + 0x010 + 0x040 + 0x200 = 0x252.
    const Case cases[] = {
        {tkx::VERTEX_XYZ, 12, 0, "XYZ"},
        {tkx::VERTEX_XYZC, 16, 0x42, "XYZC"},
        {tkx::VERTEX_XYZWCT1, 28, 0x144, "XYZWCT1"},
        {tkx::VERTEX_XYZNCT2, 44, 0x252, "XYZNCT2"},
        {tkx::VERTEX_XYZCT2_UVW, 36, 0x10242, "XYZCT2_UVW"},
        {tkx::VERTEX_XYZNCT1T, 52, 0, "XYZNCT1T"},
        {tkx::VERTEX_STREAM_UV_S1, 8, 0x100, nullptr},
        {tkx::VERTEX_YNI, 12, 0, "YNI"},
        {tkx::VERTEX_INSTANCE_ID, 4, 0, "InstanceId"},
    };
    for (const Case& c : cases) {
        const tkx::VertexTypeInfo* info = tkx::FindVertexTypeInfo(c.type);
        ASSERT_NE(nullptr, info);
        EXPECT_EQ(c.stride, info->stride) << info->name;
        EXPECT_EQ(c.fvf, info->fvf) << info->name;
        if (c.slot)
            EXPECT_STREQ(c.slot, tkx::GetDeclarationSlotName(info->declarationSlot)) << info->name;
        else
            EXPECT_EQ(tkx::kNoDeclaration, info->declarationSlot);
    }
    EXPECT_STREQ("InstanceId", tkx::GetVertexTypeName(tkx::VERTEX_INSTANCE_ID));
    EXPECT_EQ(nullptr, tkx::FindVertexTypeInfo(tkx::VertexType(25)));
    EXPECT_EQ(nullptr, tkx::FindVertexTypeInfo(tkx::VertexType(-1)));
}

TEST(VertexTypes, EveryDeclarationEndsWhereItsStrideSays)
{
    // The last element of stream 0 ends at the stride (types 17 and 24 read stream 1 as well).
    constexpr uint32_t kTypeBytes[] = {4, 8, 12, 16, 4, 4, 4, 8};
    for (int type = 0; type < tkx::kVertexTypeCount; ++type) {
        const tkx::VertexTypeInfo* info = tkx::FindVertexTypeInfo(tkx::VertexType(type));
        const D3DVERTEXELEMENT9* elements = tkx::GetDeclarationSlotElements(info->declarationSlot);
        if (!elements)
            continue;
        uint32_t end = 0;
        // kTypeBytes is indexed by D3DDECLTYPE, from FLOAT1 (0) to SHORT4 (7), so it has to grow
        // before a declaration uses a later type. For XYZC the position ends at 12 and the colour
        // at 12 + 4 = 16, its stride. Taking the maximum makes the result independent of the
        // element order.
        for (; !IsDeclarationEnd(*elements); ++elements) {
            if (elements->Stream == 0)
                end = std::max<uint32_t>(end, elements->Offset + kTypeBytes[elements->Type]);
        }
        if (type == tkx::VERTEX_INSTANCE_ID)
            continue;
        EXPECT_EQ(info->stride, end) << info->name;
    }
}

TEST(VertexTypes, FormatCodesReadLikeTheDeclarationsOfTheirTypes)
{
    for (int type = 0; type < tkx::kVertexTypeCount; ++type) {
        const tkx::VertexTypeInfo* info = tkx::FindVertexTypeInfo(tkx::VertexType(type));
        if (info->fvf == 0)
            continue;
        std::vector<D3DVERTEXELEMENT9> fromCode;
        ASSERT_TRUE(d3d9gl::ElementsFromFvf(info->fvf, fromCode)) << info->name;
        const D3DVERTEXELEMENT9* declared = tkx::GetDeclarationSlotElements(info->declarationSlot);
        const D3DVERTEXELEMENT9 streamUv[] = {{0, 0, D3DDECLTYPE_FLOAT2, 0, D3DDECLUSAGE_TEXCOORD, 0}, D3DDECL_END};
        if (!declared)
            declared = streamUv;  // VERTEX_STREAM_UV_S1: texture set 0 alone
        for (size_t i = 0; i < fromCode.size(); ++i) {
            // The end marker is compared before the loop stops, so a code that yields more
            // elements than the declaration fails here. The break then keeps the index inside the
            // declared array.
            EXPECT_TRUE(SameElement(declared[i], fromCode[i])) << info->name << " element " << i;
            if (IsDeclarationEnd(declared[i]))
                break;
        }
    }
}

TEST_F(VBManTest, StartUpMakesDeclarationsInstancingPairsAndTwelveStreamingBuffers)
{
    // 26 plain declarations and 17 that join a model type with the instance id. Slots 15 and 16
    // stay empty.
    EXPECT_EQ(26u + 17u, StartUpCount("CreateVertexDeclaration("));
    EXPECT_EQ(nullptr, m_device->GetDeclarationSlot(15));
    EXPECT_EQ(nullptr, m_device->GetDeclarationSlot(16));
    std::vector<std::string> buffers;
    std::copy_if(m_startUp.begin(), m_startUp.end(), std::back_inserter(buffers),
                 [](const std::string& call) { return call.rfind("CreateVertexBuffer(", 0) == 0; });
    // Twelve streaming buffers and the quad. A streaming buffer holds as many whole vertices as
    // fit in 131072 bytes: 131072 / 12 gives 10922 for XYZ, which is 131064 bytes. Usage 520 is
    // dynamic (512) plus write-only (8), pool 0 is the default pool, and the format codes appear
    // in decimal, so 66 is 0x42.
    ASSERT_EQ(13u, buffers.size());
    EXPECT_EQ("CreateVertexBuffer(131064,520,0,0)", buffers[0]);     // XYZ: 10922 vertices
    EXPECT_EQ("CreateVertexBuffer(131072,520,66,0)", buffers[1]);    // XYZC: 8192
    EXPECT_EQ("CreateVertexBuffer(131068,520,324,0)", buffers[11]);  // XYZWCT1: 4681
    EXPECT_EQ("CreateVertexBuffer(80,520,258,0)", buffers[12]);      // the full-screen quad's
    // One eviction of managed resources for each of the thirteen default-pool buffers.
    EXPECT_EQ(13u, StartUpCount("EvictManagedResources("));
    EXPECT_EQ(0, m_device->GetVbStreaming(tkx::VERTEX_XYZ));
    EXPECT_EQ(11, m_device->GetVbStreaming(tkx::VERTEX_XYZWCT1));

    test::LogCapture log;
    EXPECT_EQ(-1, m_device->GetVbStreaming(tkx::VERTEX_XYZT1));
    EXPECT_TRUE(Logged(log, "Unsupported vertex type in GetVbStreaming: 1"));
}

TEST_F(VBManTest, InstancingDeclarationReadsTheModelThenInstanceIdFromStreamOne)
{
    IDirect3DVertexDeclaration9* instanceId = m_device->GetDeclarationSlot(tkx::kInstanceIdSlot);
    for (int slot : tkx::kInstancingSlots) {
        IDirect3DVertexDeclaration9* model = m_device->GetDeclarationSlot(slot);
        IDirect3DVertexDeclaration9* combined = m_device->FindInstancingDeclaration(model, instanceId);
        ASSERT_NE(nullptr, combined) << tkx::GetDeclarationSlotName(slot);
        const std::vector<D3DVERTEXELEMENT9> modelElements = Elements(model);
        const std::vector<D3DVERTEXELEMENT9> elements = Elements(combined);
        // One element more than the model has; both sizes include the end marker.
        ASSERT_EQ(modelElements.size() + 1, elements.size());
        // Stops before the model's end marker, whose place in the combined list is taken by the
        // instance element.
        for (size_t i = 0; i + 1 < modelElements.size(); ++i)
            EXPECT_TRUE(SameElement(modelElements[i], elements[i]));
        const D3DVERTEXELEMENT9 instance = {1, 0, D3DDECLTYPE_SHORT2, 0, D3DDECLUSAGE_COLOR, 1};
        EXPECT_TRUE(SameElement(instance, elements[elements.size() - 2]));
        EXPECT_TRUE(IsDeclarationEnd(elements.back()));
    }
    // Slot 19 has no combined declaration, and the lookup answers null instead of building one.
    EXPECT_EQ(nullptr, m_device->FindInstancingDeclaration(m_device->GetDeclarationSlot(19), instanceId));
}

TEST_F(VBManTest, ReleasedHandleIsReusedAndCountsFollowReferences)
{
    const int first = Create(tkx::VERTEX_XYZC, 100);
    const int second = Create(tkx::VERTEX_XYZC, 100);
    EXPECT_EQ(first + 1, second);
    // 100 vertices of 16 bytes, write-only (8) and in the managed pool (1), unlike the dynamic
    // start-up buffers.
    EXPECT_EQ("CreateVertexBuffer(1600,8,66,1)", CallsOf("CreateVertexBuffer")[0]);
    EXPECT_EQ(2, m_device->AddRefVertexBuffer(first));
    // ReleaseVertexBuffer writes to the variable it is given, so a copy goes in and first keeps
    // the number for the checks below. The variable becomes -1 only when the last reference goes.
    int handle = first;
    EXPECT_EQ(1, m_device->ReleaseVertexBuffer(handle));
    EXPECT_EQ(first, handle);
    EXPECT_EQ(0, m_device->ReleaseVertexBuffer(handle));
    EXPECT_EQ(-1, handle);
    EXPECT_EQ(1u, Calls().Count("VertexBuffer::Destroy"));
    // The record is free now: adding a reference must not revive it, and releasing -1 does
    // nothing.
    EXPECT_EQ(0, m_device->AddRefVertexBuffer(first));
    EXPECT_EQ(0, m_device->ReleaseVertexBuffer(handle));
    // The freed number is handed out again, even for another vertex type.
    EXPECT_EQ(first, Create(tkx::VERTEX_XYZ, 10));

    Calls().Script("CreateVertexBuffer", E_OUTOFMEMORY);
    EXPECT_EQ(-1, Create(tkx::VERTEX_XYZ, 10));
    EXPECT_EQ(second + 1, Create(tkx::VERTEX_XYZ, 10));  // the failed record stayed free
}

TEST_F(VBManTest, LockFlagsFollowThePoolAndCountZeroLocksTheWholeBuffer)
{
    const int managed = Create(tkx::VERTEX_XYZC, 100);
    const int dynamic = Create(tkx::VERTEX_XYZC, 100, D3DUSAGE_DYNAMIC);
    struct Case {
        int handle;
        int count;
        int start;
        uint32_t flags;
        const char* lock;
    };
    // Offset and size are counts times the 16-byte stride: start 5 is byte 80 and 10 vertices are
    // 160 bytes. Every lock carries D3DLOCK_NOSYSLOCK (2048). A managed buffer drops discard and
    // no-overwrite but keeps read-only (2048 + 16 = 2064). A dynamic buffer locked without flags
    // gets discard (8192 + 2048 = 10240), and no-overwrite gives 4096 + 2048 = 6144. With count 0
    // the start of 7 is ignored.
    const Case cases[] = {
        {managed, 10, 5, 0, "VertexBuffer::Lock(80,160,2048)"},
        {managed, 10, 5, D3DLOCK_DISCARD | D3DLOCK_NOOVERWRITE, "VertexBuffer::Lock(80,160,2048)"},
        {managed, 0, 7, D3DLOCK_READONLY, "VertexBuffer::Lock(0,1600,2064)"},
        {dynamic, 10, 5, 0, "VertexBuffer::Lock(80,160,10240)"},
        {dynamic, 10, 5, D3DLOCK_NOOVERWRITE, "VertexBuffer::Lock(80,160,6144)"},
    };
    for (const Case& c : cases) {
        Calls().Clear();
        EXPECT_NE(nullptr, m_device->LockVertexBuffer(c.handle, c.count, c.start, c.flags));
        m_device->UnlockVertexBuffer(c.handle);
        EXPECT_EQ(std::vector<std::string>({c.lock, "VertexBuffer::Unlock()"}), Calls().Texts());
    }
}

TEST_F(VBManTest, LocksPastTheEndOrOnBadHandlesGiveNull)
{
    const int handle = Create(tkx::VERTEX_XYZC, 100);
    // 95 + 10 runs past the 100 vertices, while the 90 + 10 further down ends exactly at the limit
    // and is allowed.
    EXPECT_EQ(nullptr, m_device->LockVertexBuffer(handle, 10, 95, 0));
    EXPECT_EQ(nullptr, m_device->LockVertexBuffer(handle, -1, 0, 0));
    EXPECT_EQ(nullptr, m_device->LockVertexBuffer(handle, 1, 0x10000000, 0));  // offset wraps in 32 bits
    EXPECT_EQ(nullptr, m_device->LockVertexBuffer(-1, 1, 0, 0));
    EXPECT_EQ(nullptr, m_device->LockVertexBuffer(999, 1, 0, 0));
    // The refusals happen before the buffer is touched, so there is no lock left to undo.
    EXPECT_EQ(0u, Calls().Count("VertexBuffer::Lock"));
    EXPECT_NE(nullptr, m_device->LockVertexBuffer(handle, 10, 90, 0));

    test::LogCapture log;
    int start = -7;
    const int streaming = m_device->GetVbStreaming(tkx::VERTEX_XYZ);
    EXPECT_EQ(nullptr, m_device->LockVertexBufferStreaming(streaming, 10923, &start, nullptr));
    // A refused streaming lock leaves the caller's start value as it was.
    EXPECT_EQ(-7, start);
    EXPECT_TRUE(Logged(log, "LockVertexBufferStreaming: 10923 vertices don't fit in buffer 0 of 10922 vertices"));
}

TEST_F(VBManTest, StreamingAppendsAndWrapsWhenTheEndIsReached)
{
    const int handle = m_device->GetVbStreaming(tkx::VERTEX_XYZ);
    struct Append {
        int count;
        int start;
        bool wrapped;
        const char* lock;
    };
    // The first append in an unused buffer starts at 0 and counts as wrapped, so it discards.
    // 10000 + 922 equals the capacity of 10922, which already wraps to 0. Then 922 + 5000 = 5922
    // fits, so the data goes behind the earlier vertices at byte 922 * 12 = 11064 with
    // no-overwrite, leaving vertices the GPU may still be reading alone.
    const Append appends[] = {
        {10000, 0, true, "VertexBuffer::Lock(0,120000,10240)"},
        {922, 0, true, "VertexBuffer::Lock(0,11064,10240)"},  // 10922 is not below the capacity
        {5000, 922, false, "VertexBuffer::Lock(11064,60000,6144)"},
    };
    for (const Append& append : appends) {
        Calls().Clear();
        int start = -1;
        bool wrapped = false;
        EXPECT_NE(nullptr, m_device->LockVertexBufferStreaming(handle, append.count, &start, &wrapped));
        m_device->UnlockVertexBuffer(handle);
        EXPECT_EQ(append.start, start);
        EXPECT_EQ(append.wrapped, wrapped);
        EXPECT_EQ(append.lock, Calls().Text(0));
    }
}

TEST_F(VBManTest, PoolFieldsFillBuffersOfOneTypeAndGiveBackOnlyTheLast)
{
    test::LogCapture log;
    // A pool buffer holds 65536 vertices, here 65536 * 32 = 2097152 bytes, and a field cannot span
    // two buffers. One vertex more is therefore refused.
    VbPoolField whole = m_device->AddVbPoolField(tkx::VERTEX_XYZNT1, 65536);
    EXPECT_EQ(0, whole.start);
    EXPECT_GE(whole.handle, 0);
    EXPECT_EQ("CreateVertexBuffer(2097152,8,274,1)", CallsOf("CreateVertexBuffer")[0]);
    EXPECT_EQ(-1, m_device->AddVbPoolField(tkx::VERTEX_XYZNT1, 65537).handle);
    EXPECT_TRUE(Logged(log, " [ AddVbPoolField ] : Asked size is too big!!! "));
    m_device->ReleaseVbPoolField(whole);
    EXPECT_EQ(-1, whole.handle);

    VbPoolField first = m_device->AddVbPoolField(tkx::VERTEX_XYZNT1, 40000);
    // 40000 + 40000 exceeds 65536, so a second buffer is opened. start counts across the pool's
    // buffers and gives 65536, while offset counts inside the one buffer and gives 0.
    VbPoolField second = m_device->AddVbPoolField(tkx::VERTEX_XYZNT1, 40000);
    EXPECT_EQ(0, first.start);
    EXPECT_EQ(65536, second.start);
    EXPECT_EQ(0, second.offset);
    EXPECT_NE(first.handle, second.handle);
    const int buffer0 = first.handle, buffer1 = second.handle;
    // The last buffer is empty after this and is destroyed, so its handle no longer accepts a
    // reference.
    m_device->ReleaseVbPoolField(second);
    EXPECT_EQ(0, m_device->AddRefVertexBuffer(buffer1));
    m_device->ReleaseVbPoolField(first);
    // The call adds a reference itself: 2 means the pool still held its own.
    EXPECT_EQ(2, m_device->AddRefVertexBuffer(buffer0));  // the first buffer stays

    const VbPoolField other = m_device->AddVbPoolField(tkx::VERTEX_XYZC, 10);
    EXPECT_NE(buffer0, other.handle);  // one pool per type
}

TEST_F(VBManTest, FirstFitTakesTheFirstGapThatIsLargeEnough)
{
    VbPoolField a = m_device->AddVbPoolField(tkx::VERTEX_XYZC, 100);
    VbPoolField b = m_device->AddVbPoolField(tkx::VERTEX_XYZC, 200);
    const VbPoolField c = m_device->AddVbPoolField(tkx::VERTEX_XYZC, 100);
    EXPECT_EQ(100, b.start);
    EXPECT_EQ(300, c.start);
    // Leaves a gap of 200 vertices from 100 to 299. The field of 150 takes 100 to 249, and the one
    // of 60 has to go behind c at 400.
    m_device->ReleaseVbPoolField(b);
    const VbPoolField d = m_device->AddVbPoolField(tkx::VERTEX_XYZC, 150);
    const VbPoolField e = m_device->AddVbPoolField(tkx::VERTEX_XYZC, 60);
    EXPECT_EQ(100, d.start);
    EXPECT_EQ(400, e.start);  // the 50 left behind d are too few
    EXPECT_EQ(a.handle, e.handle);
    EXPECT_EQ(400, e.offset);

    Calls().Clear();
    EXPECT_NE(nullptr, m_device->LockVbPoolField(d));
    m_device->UnlockVbPoolField(d);
    // Start 100 and 150 vertices, both times 16 bytes.
    EXPECT_EQ("VertexBuffer::Lock(1600,2400,2048)", Calls().Text(0));
}

TEST_F(VBManTest, ReleasingAFieldTwiceIsRefusedAndKeepsTheFieldThatTookItsRange)
{
    VbPoolField first = m_device->AddVbPoolField(tkx::VERTEX_XYZC, 100);
    // The release changes the field it is given, so the old range is remembered in a copy.
    const VbPoolField stale = first;
    m_device->ReleaseVbPoolField(first);
    const VbPoolField later = m_device->AddVbPoolField(tkx::VERTEX_XYZC, 100);
    EXPECT_EQ(stale.start, later.start);

    test::LogCapture log;
    m_device->ReleaseVbPoolField(first);
    EXPECT_TRUE(Logged(log, "[ReleaseVbPoolField]: Cant find specified field in vertex buffer"));
    // If the second release had freed the range, this field would land on the start that later
    // still owns.
    EXPECT_NE(later.start, m_device->AddVbPoolField(tkx::VERTEX_XYZC, 100).start);

    // No pool field of this type was added in the test, so the search already ends at the buffer,
    // with a different message.
    VbPoolField unknown{0, 10, 0, tkx::VERTEX_YNI, 3};
    m_device->ReleaseVbPoolField(unknown);
    EXPECT_TRUE(Logged(log, "[ReleaseVbPoolField]: Cant find specified vertex buffer"));
}

TEST_F(VBManTest, BindingGoesThroughTheCacheAndInstancingSetsTheCombinedDeclaration)
{
    const int model = Create(tkx::VERTEX_XYZNT1, 10);
    Calls().Clear();
    // Three binds lead to two device calls: repeating stream 0 is filtered out, and the bind to
    // stream 9 produces no call.
    m_device->SetVertexBuffer(model);
    m_device->SetStreamSource(0, model);
    m_device->SetStreamSource(9, model);
    ASSERT_EQ(2u, Calls().Size());  // one declaration and one stream
    EXPECT_EQ("SetVertexDeclaration", std::string(Calls().At(0).name));
    EXPECT_EQ("SetStreamSource", std::string(Calls().At(1).name));
    // Argument 3 is the stride: position 12, normal 12 and one texture set 8.
    EXPECT_EQ(32u, Calls().At(1).arguments[3]);

    const int instances = Create(tkx::VERTEX_INSTANCE_ID, 10);
    Calls().Clear();
    m_device->SetInstancedStreamSources(model, instances);
    IDirect3DVertexDeclaration9* combined = m_device->FindInstancingDeclaration(
        m_device->GetDeclarationSlot(2), m_device->GetDeclarationSlot(tkx::kInstanceIdSlot));
    ASSERT_EQ(2u, Calls().Size());  // stream 0 is bound already
    // The log keeps pointer arguments as integers, hence the cast.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(combined), Calls().At(0).arguments[0]);
    EXPECT_EQ("SetStreamSource", std::string(Calls().At(1).name));
    EXPECT_EQ(1u, Calls().At(1).arguments[0]);
    EXPECT_EQ(4u, Calls().At(1).arguments[3]);

    const int uvw0 = Create(tkx::VERTEX_XYZCT1_UVW, 10), uvw1 = Create(tkx::VERTEX_XYZCT2_UVW, 10);
    Calls().Clear();
    // This pair has no combined declaration, so none is set, yet both streams are still bound.
    // With -1 as the second handle nothing is bound at all.
    m_device->SetInstancedStreamSources(uvw0, uvw1);
    EXPECT_EQ(0u, Calls().Count("SetVertexDeclaration"));
    EXPECT_EQ(2u, Calls().Count("SetStreamSource"));
    Calls().Clear();
    m_device->SetInstancedStreamSources(uvw0, -1);
    EXPECT_EQ(0u, Calls().Size());
}

TEST_F(VBManTest, ResetKeepsDynamicHandlesWithStreamingAtZero)
{
    const int streaming = m_device->GetVbStreaming(tkx::VERTEX_XYZC);
    const int managed = Create(tkx::VERTEX_XYZC, 100);
    // Moves the append position to 100, so that the start of 0 after the reset proves it was set
    // back. Both output pointers may be null.
    m_device->LockVertexBufferStreaming(streaming, 100, nullptr, nullptr);
    m_device->UnlockVertexBuffer(streaming);
    Calls().Clear();

    m_device->OnLostDeviceVbMan();
    // Losing the device destroys the default-pool buffers but keeps their records and counts,
    // which lets callers go on using the same handles after the reset. Managed buffers are not
    // touched.
    EXPECT_EQ(12u + 1u, Calls().Count("VertexBuffer::Destroy"));  // and the full-screen quad's
    EXPECT_EQ(nullptr, m_device->LockVertexBuffer(streaming, 1, 0, 0));
    EXPECT_EQ(2, m_device->AddRefVertexBuffer(streaming));  // still in use
    m_device->OnResetDeviceVbMan();
    EXPECT_EQ(12u + 1u, Calls().Count("CreateVertexBuffer"));
    EXPECT_EQ(0u, Calls().Count("EvictManagedResources"));
    int start = -1;
    bool wrapped = false;
    EXPECT_NE(nullptr, m_device->LockVertexBufferStreaming(streaming, 10, &start, &wrapped));
    EXPECT_EQ(0, start);
    EXPECT_TRUE(wrapped);
    EXPECT_NE(nullptr, m_device->LockVertexBuffer(managed, 1, 0, 0));
}

TEST_F(VBManTest, AFailedRestoreFreesTheRecordAndLogsTheCount)
{
    m_device->OnLostDeviceVbMan();
    // Makes the first CreateVertexBuffer of the restore fail; the ones after it succeed.
    Calls().Script("CreateVertexBuffer", E_OUTOFMEMORY);
    test::LogCapture log;
    m_device->OnResetDeviceVbMan();
    EXPECT_TRUE(Logged(log, "VBMan failed to restore 1 vbs"));
    EXPECT_EQ(0, m_device->AddRefVertexBuffer(0));  // XYZ's buffer, the first one restored
    EXPECT_EQ(-1, m_device->GetVbStreaming(tkx::VERTEX_XYZ));
    // The failure costs XYZ its streaming buffer, but the other handles do not move up.
    EXPECT_EQ(1, m_device->GetVbStreaming(tkx::VERTEX_XYZC));
}

TEST_F(VBManTest, DestructionReleasesEveryBufferAndDeclaration)
{
    Create(tkx::VERTEX_XYZC, 100);  // never released by its creator
    m_device->AddVbPoolField(tkx::VERTEX_XYZC, 100);
    m_device->Release();
    // The pointer is cleared because the object behind it is gone after Release.
    m_device = nullptr;
    // The last 2 are the buffer created above and the one that the pool opened for its field.
    EXPECT_EQ(12u + 1u + 2u, Calls().Count("VertexBuffer::Destroy"));  // the quad's among them
    EXPECT_EQ(26u + 17u, Calls().Count("Declaration::Destroy"));
}

}  // namespace
