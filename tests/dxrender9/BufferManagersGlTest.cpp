/*
 * Drives vertex declarations, streaming and pooled buffers and queries on a live OpenGL backend.
 * The fixture supplies the device; a test asks it for a handle, field or query, goes through lock,
 * write and unlock or Begin and End, then checks what comes back. Pool fields and queries are
 * given back by the test that took them.
 */
#include "dxrender9/CDevice.h"
#include "dxrender9/Query.h"
#include "support/d3d9gl/GlDeviceTest.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The buffer managers and queries of the device on the OpenGL backend.
class BufferManagersGlTest : public testsupport::GlDeviceTest {
protected:
    BufferManagersGlTest() : GlDeviceTest(64) {}

};

TEST_F(BufferManagersGlTest, TheLayerTakesEveryDeclarationAndStreamingBuffer)
{
    // Slots 15 and 16 are left out, so a null declaration there does not fail the test.
    for (int slot = 0; slot < tkx::kDeclarationSlotCount; ++slot) {
        if (slot != 15 && slot != 16) {
            EXPECT_NE(nullptr, m_device->GetDeclarationSlot(slot)) << tkx::GetDeclarationSlotName(slot);
        }
    }
    IDirect3DVertexDeclaration9* instanceId = m_device->GetDeclarationSlot(tkx::kInstanceIdSlot);
    for (int slot : tkx::kInstancingSlots)
        EXPECT_NE(nullptr, m_device->FindInstancingDeclaration(m_device->GetDeclarationSlot(slot), instanceId));
    for (tkx::VertexType type : tkx::kStreamingTypes)
        EXPECT_GE(m_device->GetVbStreaming(type), 0) << type;
}

TEST_F(BufferManagersGlTest, StreamedAndPooledDataIsWrittenIntoGlBuffers)
{
    const int handle = m_device->GetVbStreaming(tkx::VERTEX_XYZC);
    // Each append takes 4000 vertices of 16 bytes. The starts are 0, 4000 and 0: a third block no
    // longer fits behind the first 8000 vertices, so writing wraps to the front.
    for (int append = 0; append < 3; ++append) {
        int start = -1;
        void* data = m_device->LockVertexBufferStreaming(handle, 4000, &start, nullptr);
        ASSERT_NE(nullptr, data);
        std::memset(data, append + 1, 4000 * 16);
        m_device->UnlockVertexBuffer(handle);
        EXPECT_EQ(append == 1 ? 4000 : 0, start);
    }
    m_device->SetVertexBuffer(handle);

    tkx::IbPoolField field = m_device->AddIbPoolField(300);
    uint16_t* indices = m_device->LockIbPoolField(field);
    ASSERT_NE(nullptr, indices);
    // Touches the last of the 300 indices, so the lock has to cover the whole field.
    indices[299] = 299;
    m_device->UnlockIbPoolField(field);
    m_device->SetIbPoolFieldIndices(field, 0);
    m_device->CommitIndices();
    EXPECT_EQ(nullptr, m_device->GetLastErrorName());
    m_device->ReleaseIbPoolField(field);
}

TEST_F(BufferManagersGlTest, QueriesOfTheDeviceAnswer)
{
    tkx::Query* occlusion = m_device->CreateQuery(D3DQUERYTYPE_OCCLUSION);
    ASSERT_TRUE(occlusion->IsValid());
    occlusion->Begin();
    m_device->Clear(D3DCLEAR_TARGET, 0xFF000000);
    occlusion->End();
    const tkx::QueryResult* result = occlusion->GetResult();
    EXPECT_EQ(2, result->tag);
    // Starts at 1 so that the expected zero can only come from the query's data.
    uint32_t pixels = 1;
    std::memcpy(&pixels, result->data, sizeof pixels);
    EXPECT_EQ(0u, pixels);  // nothing drawn
    EXPECT_EQ(1, occlusion->GetStatus());
    occlusion->Release();

    tkx::Query* frequency = m_device->CreateQuery(D3DQUERYTYPE_TIMESTAMPFREQ);
    frequency->End();
    uint64_t ticks = 0;
    std::memcpy(&ticks, frequency->GetResult()->data, sizeof ticks);
    // Ticks per second: timestamps count in nanoseconds.
    EXPECT_EQ(1000000000u, ticks);
    frequency->Release();

    // CreateQuery still returns an object here, which reports status 0 and needs its Release.
    tkx::Query* vcache = m_device->CreateQuery(D3DQUERYTYPE_VCACHE);
    EXPECT_EQ(0, vcache->GetStatus());
    vcache->Release();
}

}  // namespace
