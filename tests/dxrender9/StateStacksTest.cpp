/*
 * Exercises the state stacks, one for each group of render states: a push opens a level, a set
 * changes the top and goes through the state cache, and a pop applies the value below again.
 * Groups() lists each group's push and pop with the calls they make from the defaults, and three
 * tests run on that table: one group at a time, the full reset, and the thread guard. The other
 * tests take single groups through cached values, missing caps, unknown or out-of-range values, a
 * full or empty stack and failed calls.
 */
#include "RecordingDeviceFixture.h"

#include "platform/Thread.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <string>
#include <vector>

namespace {

using tkx::CDevice;
using CallTexts = std::vector<std::string>;

// The segment count is recorded as its float bits: 4.0f appears as 1082130432. This is a device
// call of its own, not a render state, so State can't build its text.
std::string NPatch(float segments) { return "SetNPatchMode(" + std::to_string(std::bit_cast<uint32_t>(segments)) + ")"; }

// One group: PushAndSet with a value other than the default, the calls it makes from the
// default state, and the calls its Pop makes to restore the default.
struct GroupCase {
    const char* name;
    std::function<HRESULT(CDevice&)> pushAndSet;
    std::function<HRESULT(CDevice&)> pop;
    CallTexts setCalls;
    CallTexts popCalls;
};

// T comes from the method's parameter and V from the literal in the table. With one template
// parameter for both, deduction would fail where the two types differ; T(value) converts instead.
// The lambdas copy the method pointers and the value, so they stay valid after Group returns.
template <typename T, typename V>
GroupCase Group(const char* name, HRESULT (CDevice::*pushAndSet)(T), V value, HRESULT (CDevice::*pop)(),
                CallTexts setCalls, CallTexts popCalls)
{
    return {name, [=](CDevice& device) { return (device.*pushAndSet)(T(value)); },
            [=](CDevice& device) { return (device.*pop)(); }, std::move(setCalls), std::move(popCalls)};
}

// The default of the four mask groups: colour write, stencil, stencil write and multisample.
const uint32_t kAll = 0xFFFFFFFF;

// In the order of the groups' operations.
std::vector<GroupCase> Groups()
{
    // The reset test numbers the groups by their position here, counted from 1. Several values are
    // table indices and not Direct3D constants: depth function 6 sends 7, stencil failure 1 sends
    // 2, cull mode 2 sends 3. A pop need not undo each state: alpha test 128 sends 15, 24 and 25,
    // but its pop only switches 15 off and leaves reference 128 and comparison 7 on the device.
    return {
        Group("AlphaTest", &CDevice::PushAndSetAlphaTest, 128, &CDevice::PopAlphaTest,
              {State(15, 1u), State(24, 128u), State(25, 7u)}, {State(15, 0u)}),
        Group("BlendMode", &CDevice::PushAndSetBlendMode, 2, &CDevice::PopBlendMode,
              {State(27, 1u), State(19, 5u), State(20, 6u)}, {State(27, 0u)}),
        Group("DepthMode", &CDevice::PushAndSetDepthMode, 2, &CDevice::PopDepthMode, {State(14, 0u)}, {State(14, 1u)}),
        Group("CullMode", &CDevice::PushAndSetCullMode, 2, &CDevice::PopCullMode, {State(22, 3u)}, {State(22, 1u)}),
        Group("DepthFunc", &CDevice::PushAndSetDepthFunc, 6, &CDevice::PopDepthFunc, {State(23, 7u)}, {State(23, 4u)}),
        Group("Lighting", &CDevice::PushAndSetLighting, true, &CDevice::PopLighting, {State(137, 1u)}, {State(137, 0u)}),
        Group("Ambient", &CDevice::PushAndSetAmbient, 0x102030, &CDevice::PopAmbient, {State(139, 0x102030u)},
              {State(139, 0u)}),
        Group("FogEnable", &CDevice::PushAndSetFogEnable, true, &CDevice::PopFogEnable, {State(28, 1u)}, {State(28, 0u)}),
        Group("FogColor", &CDevice::PushAndSetFogColor, 0xFF0000, &CDevice::PopFogColor, {State(34, 0xFF0000u)},
              {State(34, 0u)}),
        Group("FogVertexMode", &CDevice::PushAndSetFogVertexMode, 3, &CDevice::PopFogVertexMode, {State(140, 3u)},
              {State(140, 0u)}),
        Group("FogStart", &CDevice::PushAndSetFogStart, 10.0f, &CDevice::PopFogStart, {State(36, 10.0f)},
              {State(36, 0.0f)}),
        Group("FogEnd", &CDevice::PushAndSetFogEnd, 100.0f, &CDevice::PopFogEnd, {State(37, 100.0f)}, {State(37, 0.0f)}),
        Group("FillMode", &CDevice::PushAndSetFillMode, 1, &CDevice::PopFillMode, {State(8, 2u)}, {State(8, 3u)}),
        Group("DepthBias", &CDevice::PushAndSetDepthBias, 0.5f, &CDevice::PopDepthBias, {State(195, 0.5f)},
              {State(195, 0.0f)}),
        Group("SlopeScaleDepthBias", &CDevice::PushAndSetSlopeScaleDepthBias, 2.0f, &CDevice::PopSlopeScaleDepthBias,
              {State(175, 2.0f)}, {State(175, 0.0f)}),
        Group("ShadeMode", &CDevice::PushAndSetShadeMode, 0, &CDevice::PopShadeMode, {State(9, 1u)}, {State(9, 2u)}),
        Group("PointSpriteEnable", &CDevice::PushAndSetPointSpriteEnable, 1, &CDevice::PopPointSpriteEnable,
              {State(156, 1u)}, {State(156, 0u)}),
        Group("PointScaleEnable", &CDevice::PushAndSetPointScaleEnable, 1, &CDevice::PopPointScaleEnable,
              {State(157, 1u)}, {State(157, 0u)}),
        Group("PointSizeMin", &CDevice::PushAndSetPointSizeMin, 2.0f, &CDevice::PopPointSizeMin, {State(155, 2.0f)},
              {State(155, 1.0f)}),
        Group("PointSizeMax", &CDevice::PushAndSetPointSizeMax, 64.0f, &CDevice::PopPointSizeMax, {State(166, 64.0f)},
              {State(166, 1.0f)}),
        Group("PointSize", &CDevice::PushAndSetPointSize, 8.0f, &CDevice::PopPointSize, {State(154, 8.0f)},
              {State(154, 1.0f)}),
        Group("PointScaleA", &CDevice::PushAndSetPointScaleA, 0.5f, &CDevice::PopPointScaleA, {State(158, 0.5f)},
              {State(158, 1.0f)}),
        Group("PointScaleB", &CDevice::PushAndSetPointScaleB, 0.25f, &CDevice::PopPointScaleB, {State(159, 0.25f)},
              {State(159, 0.0f)}),
        Group("PointScaleC", &CDevice::PushAndSetPointScaleC, 0.125f, &CDevice::PopPointScaleC, {State(160, 0.125f)},
              {State(160, 0.0f)}),
        Group("TextureFactor", &CDevice::PushAndSetTextureFactor, 0x80808080u, &CDevice::PopTextureFactor,
              {State(60, 0x80808080u)}, {State(60, 0u)}),
        Group("LocalViewer", &CDevice::PushAndSetLocalViewer, true, &CDevice::PopLocalViewer, {State(142, 1u)},
              {State(142, 0u)}),
        Group("SpecularEnable", &CDevice::PushAndSetSpecularEnable, true, &CDevice::PopSpecularEnable,
              {State(29, 1u)}, {State(29, 0u)}),
        Group("ColorWriteEnable", &CDevice::PushAndSetColorWriteEnable, 7, &CDevice::PopColorWriteEnable,
              {State(168, 7u)}, {State(168, kAll)}),
        Group("DitherEnable", &CDevice::PushAndSetDitherEnable, true, &CDevice::PopDitherEnable, {State(26, 1u)},
              {State(26, 0u)}),
        Group("NPatchSegments", &CDevice::PushAndSetNPatchSegments, 4.0f, &CDevice::PopNPatchSegments, {NPatch(4.0f)},
              {NPatch(0.0f)}),
        Group("StencilEnable", &CDevice::PushAndSetStencilEnable, true, &CDevice::PopStencilEnable, {State(52, 1u)},
              {State(52, 0u)}),
        Group("StencilMask", &CDevice::PushAndSetStencilMask, 0xFF, &CDevice::PopStencilMask, {State(58, 0xFFu)},
              {State(58, kAll)}),
        Group("StencilRef", &CDevice::PushAndSetStencilRef, 3, &CDevice::PopStencilRef, {State(57, 3u)},
              {State(57, 0u)}),
        Group("StencilWriteMask", &CDevice::PushAndSetStencilWriteMask, 0x0F, &CDevice::PopStencilWriteMask,
              {State(59, 15u)}, {State(59, kAll)}),
        Group("StencilFunc", &CDevice::PushAndSetStencilFunc, 2, &CDevice::PopStencilFunc, {State(56, 3u)},
              {State(56, 8u)}),
        Group("StencilFail", &CDevice::PushAndSetStencilFail, 1, &CDevice::PopStencilFail, {State(53, 2u)},
              {State(53, 1u)}),
        Group("StencilZFail", &CDevice::PushAndSetStencilZFail, 3, &CDevice::PopStencilZFail, {State(54, 4u)},
              {State(54, 1u)}),
        Group("StencilPass", &CDevice::PushAndSetStencilPass, 2, &CDevice::PopStencilPass, {State(55, 3u)},
              {State(55, 1u)}),
        Group("TwoSidedStencil", &CDevice::PushAndSetTwoSidedStencil, true, &CDevice::PopTwoSidedStencil,
              {State(185, 1u)}, {State(185, 0u)}),
        Group("CcwStencilFunc", &CDevice::PushAndSetCcwStencilFunc, 5, &CDevice::PopCcwStencilFunc, {State(189, 6u)},
              {State(189, 8u)}),
        Group("CcwStencilFail", &CDevice::PushAndSetCcwStencilFail, 5, &CDevice::PopCcwStencilFail, {State(186, 6u)},
              {State(186, 1u)}),
        Group("CcwStencilZFail", &CDevice::PushAndSetCcwStencilZFail, 6, &CDevice::PopCcwStencilZFail,
              {State(187, 7u)}, {State(187, 1u)}),
        Group("CcwStencilPass", &CDevice::PushAndSetCcwStencilPass, 7, &CDevice::PopCcwStencilPass, {State(188, 8u)},
              {State(188, 1u)}),
        // Without a multisampled back buffer the value is only kept.
        Group("MultisampleAntialias", &CDevice::PushAndSetMultisampleAntialias, true,
              &CDevice::PopMultisampleAntialias, {}, {}),
        Group("MultisampleMask", &CDevice::PushAndSetMultisampleMask, 0xF, &CDevice::PopMultisampleMask,
              {State(162, 15u)}, {State(162, kAll)}),
    };
}

class StateStacksTest : public RecordingDeviceTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Bring());
        Calls().Clear();
    }
    // Each group's PushAndSet makes its set calls and its Pop its pop calls.
    void ExpectEachGroupSetsAndPops(const std::vector<GroupCase>& groups)
    {
        for (const GroupCase& group : groups) {
            SCOPED_TRACE(group.name);
            // The log is emptied before each half, so an extra call fails the comparison too. The
            // pop has to end at the default because later groups build on it: depth mode and depth
            // function both use state 23.
            Calls().Clear();
            EXPECT_EQ(D3D_OK, group.pushAndSet(*m_device));
            EXPECT_EQ(group.setCalls, Calls().Texts());
            Calls().Clear();
            EXPECT_EQ(D3D_OK, group.pop(*m_device));
            EXPECT_EQ(group.popCalls, Calls().Texts());
        }
    }
};

TEST_F(StateStacksTest, EachGroupSetsItsStatesAndPopRestoresTheDefault)
{
    const std::vector<GroupCase> groups = Groups();
    ASSERT_EQ(45u, groups.size());
    ExpectEachGroupSetsAndPops(groups);
}

TEST_F(StateStacksTest, ResetRestoresEveryDefaultInTheResetOrder)
{
    std::vector<GroupCase> groups = Groups();
    // The depth function shares ZFUNC with the depth mode, which resets it first: it stays.
    constexpr int kDepthFunc = 5;
    // Index 4 is group 5. With an empty list the group can stay in the order below and add no
    // call.
    groups[kDepthFunc - 1].popCalls.clear();
    for (int group = 1; group <= 45; ++group) {
        if (group != kDepthFunc)
            groups[size_t(group - 1)].pushAndSet(*m_device);
    }
    Calls().Clear();
    m_device->ResetStateStacks();
    // Groups 1 to 28, 30, 31, 32, 29, then 33 to 45.
    std::vector<int> order;
    for (int group = 1; group <= 28; ++group)
        order.push_back(group);
    // Dither (29) is reset only after the n-patch, stencil enable and stencil mask groups.
    order.insert(order.end(), {30, 31, 32, 29});
    for (int group = 33; group <= 45; ++group)
        order.push_back(group);
    CallTexts expected;
    // Each pushed stack is one level deep here, so the reset sends what a single pop of each would
    // send.
    for (int group : order)
        expected.insert(expected.end(), groups[size_t(group - 1)].popCalls.begin(),
                        groups[size_t(group - 1)].popCalls.end());
    EXPECT_EQ(expected, Calls().Texts());

    // Everything is at the bottom: a pop asserts and sets the default again, through the cache.
    test::AssertRecorder asserts;
    Calls().Clear();
    m_device->PopBlendMode();
    EXPECT_EQ(CallTexts {}, Calls().Texts());
    EXPECT_EQ(1u, asserts.texts().size());
}

TEST_F(StateStacksTest, PushSetTheSameValueAndPopMakeNoRenderStateCall)
{
    m_device->PushBlendMode();
    // Blend mode 0, fog start 0, lighting off and depth mode 1 are the defaults, so the cache
    // filters the sets as well as the pops.
    m_device->SetBlendMode(0, false);
    m_device->PopBlendMode();
    m_device->PushFogStart();
    m_device->SetFogStart(0.0f, false);
    m_device->PopFogStart();
    m_device->PushAndSetLighting(false);
    m_device->PopLighting();
    m_device->PushAndSetDepthMode(1);
    m_device->PopDepthMode();
    EXPECT_EQ(0u, Calls().Count("SetRenderState"));
}

TEST_F(StateStacksTest, AlphaTestStaysOffWithoutGreaterEqualComparison)
{
    // The caps take effect while a device is brought up, so the one from SetUp is released and a
    // second one made after the profile is changed.
    m_device->Release();
    m_profile.caps.AlphaCmpCaps &= ~D3DPCMPCAPS_GREATEREQUAL;
    ASSERT_TRUE(Bring());
    Calls().Clear();
    m_device->PushAndSetAlphaTest(128);
    m_device->PopAlphaTest();
    EXPECT_EQ(CallTexts {}, Calls().Texts());
    EXPECT_EQ(0u, m_device->GetCachedRenderState(D3DRS_ALPHATESTENABLE));
}

TEST_F(StateStacksTest, UnknownDepthModeChangesNothingAndPopRestoresTheValueBelow)
{
    m_device->PushAndSetDepthMode(0);
    Calls().Clear();
    EXPECT_EQ(D3D_OK, m_device->SetDepthMode(7, true));
    EXPECT_EQ(CallTexts {}, Calls().Texts());
    m_device->PushAndSetDepthMode(3);
    m_device->PopDepthMode();
    m_device->PopDepthMode();
    // Mode 0 altered state 7, which starts at 1. The unknown mode 7 sent nothing but took the
    // place of mode 0 on the stack. Mode 3 then sends 7=1 and 23=8. The first pop returns to the
    // unknown mode and is silent; with mode 0 still there it would alter state 7 again. The second
    // pop reaches the default and sends 23=4, as state 7 is already 1.
    EXPECT_EQ((CallTexts {State(7, 1u), State(23, 8u), State(23, 4u)}), Calls().Texts());
}

TEST_F(StateStacksTest, MultisampleAntialiasReachesAMultisampledBackBuffer)
{
    m_device->Release();
    // The back-buffer format and the depth format both get a four-sample entry, because Direct3D 9
    // needs the two surfaces to have the same sample type.
    m_profile.multiSamples = {{D3DFMT_X8R8G8B8, D3DMULTISAMPLE_TYPE(4), 1}, {D3DFMT_D24S8, D3DMULTISAMPLE_TYPE(4), 1}};
    auto samples = Set(CVAR(r_multiSamplesNum), "4");
    ASSERT_TRUE(Bring());
    // Without a multisampled back buffer the group sends nothing, as in the Groups table, and the
    // comparison below would fail for a misleading reason.
    ASSERT_EQ(D3DMULTISAMPLE_TYPE(4), m_device->GetPresentParams().MultiSampleType);
    Calls().Clear();
    m_device->PushAndSetMultisampleAntialias(true);
    m_device->PopMultisampleAntialias();
    EXPECT_EQ((CallTexts {State(161, 1u), State(161, 0u)}), Calls().Texts());
}

TEST_F(StateStacksTest, StencilEnableAndTwoSidedSetsForgetTheStencilLevel)
{
    m_device->SetStencilMaskLevel(0, 3);
    // Stencil is already off, and the level is forgotten all the same: this depends on the call,
    // not on a changed value. -1 is the answer when no level is known.
    m_device->SetStencilEnable(false, false);
    EXPECT_EQ(-1, m_device->GetStencilMaskLevel(0));
    m_device->SetStencilMaskLevel(0, 3);
    m_device->PushAndSetTwoSidedStencil(false);
    EXPECT_EQ(-1, m_device->GetStencilMaskLevel(0));
    m_device->SetStencilMaskLevel(0, 3);
    m_device->PushAndSetStencilRef(9);
    EXPECT_EQ(3, m_device->GetStencilMaskLevel(0));
}

TEST_F(StateStacksTest, PushBeyondTheDepthAndPopAtTheBottomStayInsideTheStack)
{
    test::AssertRecorder asserts;
    // The stack has 64 entries with the default at index 0, so 63 pushes fit and value n lies at
    // index n.
    for (int value = 1; value <= 63; ++value)
        m_device->PushAndSetTextureFactor(value);
    EXPECT_TRUE(asserts.texts().empty());
    // The 64th push keeps the index at 63: its value replaces the 63rd.
    m_device->PushAndSetTextureFactor(64);
    EXPECT_EQ((std::vector<std::string>{"state stack index < 63"}), asserts.texts());
    Calls().Clear();
    // From index 63 the pop goes down to 62, where 62 was stored; 63 was overwritten and 64 is
    // dropped.
    m_device->PopTextureFactor();
    EXPECT_EQ((CallTexts {State(60, 62u)}), Calls().Texts());
    for (int pop = 0; pop < 62; ++pop)
        m_device->PopTextureFactor();
    EXPECT_EQ(State(60, 0u), Calls().Texts().back());
    asserts.clear();
    m_device->PopTextureFactor();
    EXPECT_EQ((std::vector<std::string>{"state stack index > 0"}), asserts.texts());
    // The neighbouring groups were not touched.
    Calls().Clear();
    // These are groups 24 and 26, on either side of the texture factor (25). Setting their
    // defaults sends nothing as long as the device still has them.
    m_device->PushAndSetPointScaleC(0.0f);
    m_device->PushAndSetLocalViewer(false);
    EXPECT_EQ(CallTexts {}, Calls().Texts());
}

TEST_F(StateStacksTest, IndicesOutsideTheirTablesAssertAndChangeNothing)
{
    // Blend modes end at 123 and cull modes at 3, so 124 and 4 are the first indices outside; the
    // negative ones probe the lower end.
    const std::vector<std::function<void(CDevice&)>> outside = {
        [](CDevice& d) { d.SetDepthFunc(8, true); },          [](CDevice& d) { d.SetStencilFunc(-1, true); },
        [](CDevice& d) { d.SetCcwStencilFunc(9, true); },     [](CDevice& d) { d.SetStencilFail(8, true); },
        [](CDevice& d) { d.SetStencilZFail(-2, true); },      [](CDevice& d) { d.SetStencilPass(100, true); },
        [](CDevice& d) { d.SetCcwStencilFail(8, true); },     [](CDevice& d) { d.SetCcwStencilZFail(8, true); },
        [](CDevice& d) { d.SetCcwStencilPass(8, true); },     [](CDevice& d) { d.SetCullMode(4, true); },
        [](CDevice& d) { d.SetFillMode(3, true); },           [](CDevice& d) { d.SetShadeMode(2, true); },
        [](CDevice& d) { d.SetFogVertexMode(4, true); },      [](CDevice& d) { d.SetBlendMode(124, true); },
        [](CDevice& d) { d.SetBlendMode(-1, true); },
    };
    test::AssertRecorder asserts;
    for (const auto& set : outside)
        set(*m_device);
    EXPECT_EQ(outside.size(), asserts.texts().size());
    EXPECT_EQ(CallTexts {}, Calls().Texts());
    // The tops kept their values: setting them again from the stack makes no call.
    m_device->PushDepthFunc();
    m_device->PopDepthFunc();
    m_device->PushBlendMode();
    m_device->PopBlendMode();
    // Had a bad index been stored, the pop would have set it again and raised another assertion.
    EXPECT_EQ(outside.size(), asserts.texts().size());
    EXPECT_EQ(CallTexts {}, Calls().Texts());
}

TEST_F(StateStacksTest, CullModeThreeIsNoneAndBlendPairsFollowTheTable)
{
    // Mode 3 means no culling, which is also the default. Mode 1 is pushed first so that the
    // change to 3 gets past the cache.
    m_device->PushAndSetCullMode(1);
    m_device->PushAndSetCullMode(3);
    // 3 + 11 * (5 - 1) + (6 - 1): SRCALPHA, INVSRCALPHA; 123: SRCALPHASAT twice; 3: ZERO, ZERO.
    m_device->PushAndSetBlendMode(52);
    // Blending is already on, so 123 and 3 send just their two factors. 123 is the last index: 3 +
    // 11 * 10 + 10.
    m_device->PushAndSetBlendMode(123);
    m_device->PushAndSetBlendMode(3);
    EXPECT_EQ((CallTexts {State(22, 2u), State(22, 1u), State(27, 1u), State(19, 5u), State(20, 6u), State(19, 11u),
                      State(20, 11u), State(19, 1u), State(20, 1u)}),
              Calls().Texts());
}

TEST_F(StateStacksTest, GuardedSetsOffTheRenderThreadAssertForTheSetAndEachStateAndStillApply)
{
    auto separate = Set(CVAR(mt_render_in_separate_thread), "yes");
    // The guard asserts when it is enabled, the separate-thread setting is on and the caller is
    // not the render thread. An id one above the current one makes this thread the wrong one
    // without starting another. The guard is switched on last, after bring-up has run with it off.
    m_device->SetRenderThreadId(platform::CurrentThreadId() + 1);
    m_device->EnableThreadSafeGuard(true);
    test::AssertRecorder asserts;
    ExpectEachGroupSetsAndPops(Groups());
    const std::vector<std::string>& groupAsserts = asserts.texts();
    EXPECT_FALSE(groupAsserts.empty());
    EXPECT_EQ(size_t(std::count(groupAsserts.begin(), groupAsserts.end(), kRenderThreadGuardText)), groupAsserts.size());
    // One assertion for the Set, one for each render state it sets, whether the cache holds it
    // or not; the n-patch mode is no render state.
    const std::vector<std::pair<std::function<void(CDevice&)>, size_t>> operations = {
        {[](CDevice& d) { d.PushAndSetBlendMode(2); }, 4u},     {[](CDevice& d) { d.PopBlendMode(); }, 2u},
        {[](CDevice& d) { d.PushAndSetDepthMode(3); }, 4u},     {[](CDevice& d) { d.PushAndSetCullMode(0); }, 2u},
        {[](CDevice& d) { d.PushAndSetNPatchSegments(2); }, 1u}, {[](CDevice& d) { d.PushFogEnd(); }, 1u},
    };
    // Blend mode 2 gives 1 + 3 (states 27, 19 and 20) = 4, and its pop 1 + 1 = 2, as it sets only
    // 27. PushFogEnd sets no state but asserts once by itself, while the push inside a PushAndSet
    // adds no assertion of its own.
    for (const auto& [operation, count] : operations) {
        asserts.clear();
        operation(*m_device);
        EXPECT_EQ(std::vector<std::string>(count, kRenderThreadGuardText), asserts.texts());
    }
}

TEST_F(StateStacksTest, ResultIsThatOfTheLastDirect3DCall)
{
    // Only the first call fails. It leaves the cache entry unknown, so the second set is sent
    // again and succeeds; the third is filtered and gives D3D_OK without a call. Three sets
    // therefore record two calls.
    Calls().Script("SetRenderState", D3DERR_INVALIDCALL);
    EXPECT_EQ(D3DERR_INVALIDCALL, m_device->PushAndSetFogEnable(true));
    EXPECT_EQ(D3D_OK, m_device->PushAndSetFogEnable(true));
    EXPECT_EQ(D3D_OK, m_device->PushAndSetFogEnable(true));
    EXPECT_EQ(2u, Calls().Count("SetRenderState"));
}

}  // namespace
