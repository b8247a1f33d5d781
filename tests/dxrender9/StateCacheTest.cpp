/*
 * Exercises the device's cache of Direct3D state: a set reaches the recording backend only when
 * its value differs from the cached one or the entry is unknown. SetUp brings the device up, which
 * fills the cache with the defaults, then empties the call log and the frame counters, so a test
 * sees only its own traffic. Expected calls are compared as recorded text, with states, values and
 * addresses as decimal numbers.
 */
#include "RecordingDeviceFixture.h"

#include <bit>
#include <cstring>
#include <sstream>
#include <string>

namespace {

class StateCacheTest : public RecordingDeviceTest {
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp also keeps the test body from running, so the tests can use
        // m_device without checking it.
        ASSERT_TRUE(Bring());
        Calls().Clear();
        m_device->ResetFrameStatistics();
    }
    tkx::FrameStatistics Statistics()
    {
        tkx::FrameStatistics statistics;
        m_device->GetFrameStatistics(&statistics);
        return statistics;
    }
    // The calls of one name, as "a,b,c" argument texts.
    std::vector<std::string> Arguments(const char* name)
    {
        std::vector<std::string> arguments;
        for (const std::string& call : Calls().Texts()) {
            // The parenthesis belongs to the prefix, or asking for SetTexture would also collect
            // SetTextureStageState. For SetRenderState(22,2), 20 characters long, the cut starts
            // at 15 and takes 20 - 14 - 2 = 4 characters: 22,2.
            if (call.rfind(std::string(name) + "(", 0) == 0)
                arguments.push_back(call.substr(std::strlen(name) + 1, call.size() - std::strlen(name) - 2));
        }
        return arguments;
    }
};

// Render states carry floats as their bit pattern: 1.0f is sent and recorded as 1065353216.
uint32_t Bits(float value) { return std::bit_cast<uint32_t>(value); }

TEST_F(StateCacheTest, DefaultStateSendsEachRenderStateOnceInOrder)
{
    // Bring-up has already cached these values, so the full list below appears only because
    // InitDeviceState forgets the cache before it sets the defaults.
    m_device->InitDeviceState();
    // state=value pairs in the order of the default state, the four 0xFFFFFFFF states and the
    // repeated ANTIALIASEDLINEENABLE and DEPTHBIAS filtered by the cache; then the state stacks'
    // defaults that differ: cull mode none, lighting and local viewer off, all colour bits.
    std::ostringstream expected;
    const uint32_t one = Bits(1.0f);
    expected << "7=1 8=3 9=2 14=1 15=0 16=1 19=2 20=1 22=3 23=4 24=0 25=8 26=0 27=0 28=0 29=0 34=0 35=0 36=0 37=0 38="
             << one << " 176=0 195=0 48=0 52=0 53=1 54=1 55=1 56=8 57=0 60=0 128=0 129=0 130=0 131=0 132=0 133=0 134=0 "
             << "135=0 136=1 137=1 139=0 140=0 141=1 142=1 143=1 145=1 146=0 147=0 148=0 151=0 152=0 154=" << one
             << " 155=" << one << " 156=0 157=0 158=" << one << " 159=0 160=0 161=0 163=0 165=0 166=" << one
             << " 167=0 168=15 170=0 171=1 172=3 173=1 174=0 175=0 178=" << one << " 179=" << one
             << " 180=0 181=0 182=" << one << " 183=0 185=0 186=1 187=1 188=1 189=8 190=15 191=15 192=15 194=0 "
             << "198=0 199=0 200=0 201=0 202=0 203=0 204=0 205=0 206=0 207=2 208=1 209=1 22=1 137=0 142=0 168=4294967295";
    std::string actual;
    for (const std::string& arguments : Arguments("SetRenderState")) {
        std::string pair = arguments;
        pair[pair.find(',')] = '=';
        actual += (actual.empty() ? "" : " ") + pair;
    }
    EXPECT_EQ(expected.str(), actual);
    // The counter has to follow the calls that reached the device, not the sets that were asked
    // for; the filtered ones would make it larger.
    EXPECT_EQ(Arguments("SetRenderState").size(), Statistics().renderStateChanges);
}

TEST_F(StateCacheTest, DefaultStateForgetsTexturesAndSetsStagesAndSamplers)
{
    m_device->InitDeviceState();
    const std::vector<std::string> calls = Calls().Texts();
    // The texture calls must be the first eight in the log, a null texture for each stage, before
    // other state is sent.
    for (int stage = 0; stage < 8; ++stage)
        EXPECT_EQ("SetTexture(" + std::to_string(stage) + ",0)", calls[size_t(stage)]);
    const std::vector<std::string> stages = Arguments("SetTextureStageState");
    // Each stage sends its 18 states as one block, so entry stage * 18 + k belongs to that stage.
    // For stage 3, entry 54 is the colour operation (1 disables it), 57 the alpha operation and 64
    // the texture coordinate index, which equals the stage number.
    ASSERT_EQ(8u * 18u, stages.size());
    EXPECT_EQ("0,1,4", stages[0]);   // stage 0 modulates
    EXPECT_EQ("0,4,2", stages[3]);   // and selects the diffuse alpha
    for (int stage = 1; stage < 8; ++stage) {
        EXPECT_EQ(std::to_string(stage) + ",1,1", stages[size_t(stage) * 18]);
        EXPECT_EQ(std::to_string(stage) + ",4,1", stages[size_t(stage) * 18 + 3]);
        EXPECT_EQ(std::to_string(stage) + ",11," + std::to_string(stage), stages[size_t(stage) * 18 + 10]);
    }
    const std::vector<std::string> samplers = Arguments("SetSamplerState");
    ASSERT_EQ(8u * 13u, samplers.size());
    EXPECT_EQ("0,1,1", samplers[0]);
    EXPECT_EQ("0,5,1", samplers[4]);   // point
    EXPECT_EQ("0,6,1", samplers[5]);
    EXPECT_EQ("0,7,0", samplers[6]);   // no mip filter
    EXPECT_EQ("7,13,256", samplers.back());
    EXPECT_EQ("SetGammaRamp(0,0)", calls.back());
    EXPECT_EQ(stages.size(), Statistics().textureStageStateChanges);
    EXPECT_EQ(samplers.size(), Statistics().samplerStateChanges);
}

TEST_F(StateCacheTest, ResetTextureStagesPutsBackTheStartingStageStatesAndLeavesTheSamplers)
{
    m_device->SetTextureStageState(2, D3DTSS_COLOROP, D3DTOP_ADD);
    m_device->SetTextureStageState(5, D3DTSS_TEXCOORDINDEX, 0);
    m_device->SetSamplerState(2, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    // Cleared after the changes, so that only what the reset sends is compared. The reset goes
    // through the cache and sends just the two altered stage states: stage 2 disabled again, stage
    // 5 back to its own coordinate index. The linear filter stays.
    Calls().Clear();
    m_device->ResetTextureStages();
    EXPECT_EQ((std::vector<std::string>{"SetTextureStageState(2,1,1)", "SetTextureStageState(5,11,5)"}), Calls().Texts());
}

TEST_F(StateCacheTest, CachedValuesMakeNoCallAndCountNothing)
{
    // These are the values that bring-up left in the cache. A filtered set must still return
    // D3D_OK, as the state does have the value asked for.
    EXPECT_EQ(D3D_OK, m_device->SetRenderState(D3DRS_STENCILMASK, 0xFFFFFFFF));
    EXPECT_EQ(D3D_OK, m_device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE));
    EXPECT_EQ(D3D_OK, m_device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE));
    EXPECT_EQ(D3D_OK, m_device->SetSamplerState(3, D3DSAMP_MAGFILTER, D3DTEXF_POINT));
    EXPECT_EQ(D3D_OK, m_device->SetTextureCached(2, nullptr));
    EXPECT_EQ(D3D_OK, m_device->SetStreamSourceFreqCached(5, 1));
    m_device->ResetSamplerStates();
    EXPECT_EQ(0u, Calls().Size());
    const tkx::FrameStatistics statistics = Statistics();
    EXPECT_EQ(0u, statistics.renderStateChanges + statistics.textureStageStateChanges +
                      statistics.samplerStateChanges + statistics.textureChanges);

    m_device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);
    m_device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);
    m_device->SetSamplerState(3, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    EXPECT_EQ((std::vector<std::string>{"SetRenderState(22,2)", "SetSamplerState(3,5,2)"}), Calls().Texts());
    EXPECT_EQ(1u, Statistics().renderStateChanges);
    EXPECT_EQ(1u, Statistics().samplerStateChanges);
    EXPECT_EQ(uint32_t(D3DCULL_CW), m_device->GetCachedRenderState(D3DRS_CULLMODE));
}

TEST_F(StateCacheTest, FailedSetLeavesTheEntryUnknownSoTheNextSetRetries)
{
    // The scripted result applies to one call; the next one succeeds. If the refused value were
    // cached, the retry would be filtered and the device would stay at its former comparison.
    Calls().Script("SetRenderState", D3DERR_INVALIDCALL);
    EXPECT_EQ(D3DERR_INVALIDCALL, m_device->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESS));
    EXPECT_EQ(tkx::CDevice::kUnknown, m_device->GetCachedRenderState(D3DRS_ZFUNC));
    EXPECT_EQ(D3D_OK, m_device->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESS));
    Calls().Script("SetSamplerState", D3DERR_INVALIDCALL);
    m_device->SetSamplerState(1, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
    m_device->SetSamplerState(1, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
    EXPECT_EQ(2u, Calls().Count("SetRenderState"));
    EXPECT_EQ(2u, Calls().Count("SetSamplerState"));
}

TEST_F(StateCacheTest, OutOfRangeNumbersAreRefusedWithAnAssertionAndNoWrite)
{
    using Set = HRESULT (*)(tkx::CDevice&);
    // Lambdas without captures convert to the plain function pointer Set. The assertion texts name
    // only upper bounds, yet they refuse -1 too, so the numbers are compared as unsigned, where -1
    // is huge.
    const struct {
        const char* assertion;
        Set set;
    } cases[] = {
        {"state < kRenderStateCount",
         [](tkx::CDevice& d) { return d.SetRenderState(D3DRENDERSTATETYPE(kRenderStateCount), 1); }},
        {"state < kRenderStateCount", [](tkx::CDevice& d) { return d.SetRenderState(D3DRENDERSTATETYPE(-1), 1); }},
        {"stage < kStages && type < kTextureStageStateCount",
         [](tkx::CDevice& d) { return d.SetTextureStageState(tkx::CDevice::kStages, D3DTSS_COLOROP, 1); }},
        {"stage < kStages && type < kTextureStageStateCount",
         [](tkx::CDevice& d) { return d.SetTextureStageState(-1, D3DTSS_COLOROP, 1); }},
        {"stage < kStages && type < kTextureStageStateCount",
         [](tkx::CDevice& d) { return d.SetTextureStageState(0, D3DTEXTURESTAGESTATETYPE(kTextureStageStateCount), 1); }},
        {"sampler < kStages && type < kSamplerStateCount",
         [](tkx::CDevice& d) { return d.SetSamplerState(tkx::CDevice::kStages, D3DSAMP_ADDRESSU, 1); }},
        {"sampler < kStages && type < kSamplerStateCount",
         [](tkx::CDevice& d) { return d.SetSamplerState(0, D3DSAMPLERSTATETYPE(kSamplerStateCount), 1); }},
        {"stage < kStages", [](tkx::CDevice& d) { return d.SetTextureCached(tkx::CDevice::kStages, nullptr); }},
        {"stream < kFrequencyStreams",
         [](tkx::CDevice& d) { return d.SetStreamSourceFreqCached(tkx::CDevice::kFrequencyStreams, 2); }},
        {"stream < kStreams", [](tkx::CDevice& d) { return d.SetStreamSourceCached(-1, nullptr, 16); }},
    };
    for (const auto& c : cases) {
        test::AssertRecorder asserts;
        EXPECT_EQ(D3DERR_INVALIDCALL, c.set(*m_device)) << c.assertion;
        EXPECT_EQ(asserts.texts(), (std::vector<std::string>{c.assertion}));
    }
    test::AssertRecorder asserts;
    EXPECT_EQ(tkx::CDevice::kUnknown, m_device->GetCachedRenderState(D3DRENDERSTATETYPE(kRenderStateCount)));
    EXPECT_EQ(asserts.texts().size(), 1u);
    EXPECT_EQ(0u, Calls().Size());
    EXPECT_EQ(0u, Statistics().renderStateChanges + Statistics().textureStageStateChanges +
                      Statistics().samplerStateChanges + Statistics().textureChanges);
}

TEST_F(StateCacheTest, StreamCacheComparesBufferAndStride)
{
    // A made-up address: the cache and the backend may compare and print the pointer but must not
    // follow it. 0x1000 is recorded as 4096.
    auto* buffer = reinterpret_cast<IDirect3DVertexBuffer9*>(0x1000);
    m_device->SetStreamSourceCached(0, buffer, 32);
    m_device->SetStreamSourceCached(0, buffer, 32);
    m_device->SetStreamSourceCached(0, buffer, 24);
    m_device->SetStreamSourceCached(1, buffer, 24);
    EXPECT_EQ((std::vector<std::string>{"SetStreamSource(0,4096,0,32)", "SetStreamSource(0,4096,0,24)",
                                        "SetStreamSource(1,4096,0,24)"}),
              Calls().Texts());
}

TEST_F(StateCacheTest, FvfAndDeclarationAreCachedAndNotCounted)
{
    auto* declaration = reinterpret_cast<IDirect3DVertexDeclaration9*>(0x2000);
    m_device->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE);
    m_device->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE);
    m_device->SetVertexDeclaration(declaration);
    m_device->SetVertexDeclaration(declaration);
    // 66 is XYZ (2) plus DIFFUSE (64); 8192 is 0x2000.
    EXPECT_EQ((std::vector<std::string>{"SetFVF(66)", "SetVertexDeclaration(8192)"}), Calls().Texts());
    EXPECT_EQ(0u, Statistics().renderStateChanges);
}

TEST_F(StateCacheTest, OnlyTheLastQueuedIndicesAreSentAndOnlyWhenTheyChange)
{
    auto* first = reinterpret_cast<IDirect3DIndexBuffer9*>(0x3000);
    auto* second = reinterpret_cast<IDirect3DIndexBuffer9*>(0x4000);
    // Queueing only remembers the buffer and the base vertex; the second call replaces both, so
    // the first buffer is never sent.
    m_device->QueueIndices(first, 5);
    m_device->QueueIndices(second, 7);
    EXPECT_EQ(0u, Calls().Size());
    m_device->CommitIndices();
    EXPECT_EQ(7, m_device->GetPendingBaseVertexIndex());
    // A new base vertex with the same buffer needs no call: in Direct3D 9 SetIndices takes only
    // the buffer, and the base vertex goes to the draw call.
    m_device->QueueIndices(second, 9);
    m_device->CommitIndices();
    m_device->CommitIndices();
    EXPECT_EQ((std::vector<std::string>{"SetIndices(16384)"}), Calls().Texts());
}

TEST_F(StateCacheTest, ActiveLightsAreTheSmallerOfCapsAndSetting)
{
    EXPECT_EQ(8, m_device->GetMaxActiveLights());
    auto lights = Set(CVAR(r_maxLights), "4");
    // A changed setting takes effect when InitDeviceState runs again.
    m_device->InitDeviceState();
    EXPECT_EQ(4, m_device->GetMaxActiveLights());
    // Bring overwrites m_device, and the fixture's destructor releases only the device held there,
    // so the first one is released by hand. The caps are changed before the new bring-up, which
    // uses them: the smaller of 3 and 8 is 3.
    m_device->Release();
    m_profile.caps.MaxActiveLights = 3;
    auto moreLights = Set(CVAR(r_maxLights), "8");
    ASSERT_TRUE(Bring());
    EXPECT_EQ(3, m_device->GetMaxActiveLights());
}

}  // namespace
