// The 45 render-state groups: PushAndSet, Push and Pop of every group work alike over its
// stack; each group's Set stores the top and applies it through the render-state cache, so a
// pop to an unchanged value costs no Direct3D call. Indices into the translation tables are
// checked: an index outside its table asserts and changes nothing (cull mode 3 is "none").
#include "dxrender9/CDevice.h"

#include "Core/Assert.h"

#include <array>
#include <bit>
#include <type_traits>

namespace tkx {

namespace {

constexpr uint32_t kFalse = 0, kTrue = 1;

// Turns the engine's index into a Direct3D comparison: 3 is D3DCMP_LESSEQUAL and 7 is
// D3DCMP_ALWAYS, the values ResetStateStacks uses. The order must stay, since callers pass bare
// numbers.
constexpr uint32_t kCompare[] = {D3DCMP_NEVER,   D3DCMP_LESS,     D3DCMP_EQUAL,        D3DCMP_LESSEQUAL,
                                 D3DCMP_GREATER, D3DCMP_NOTEQUAL, D3DCMP_GREATEREQUAL, D3DCMP_ALWAYS};
// Shared by the six stencil operation groups, clockwise and counter-clockwise; index 0 keeps the
// stencil value.
constexpr uint32_t kStencilOperation[] = {D3DSTENCILOP_KEEP,    D3DSTENCILOP_ZERO,    D3DSTENCILOP_REPLACE,
                                          D3DSTENCILOP_INCRSAT, D3DSTENCILOP_DECRSAT, D3DSTENCILOP_INVERT,
                                          D3DSTENCILOP_INCR,    D3DSTENCILOP_DECR};
// Index 3 is the "none" that callers of the engine pass besides 0.
constexpr uint32_t kCull[] = {D3DCULL_NONE, D3DCULL_CW, D3DCULL_CCW, D3DCULL_NONE};
constexpr uint32_t kFill[] = {D3DFILL_POINT, D3DFILL_WIREFRAME, D3DFILL_SOLID};
constexpr uint32_t kShade[] = {D3DSHADE_FLAT, D3DSHADE_GOURAUD};
// The index equals the Direct3D number here, so the table serves to refuse values outside 0 to 3.
constexpr uint32_t kFogVertexMode[] = {D3DFOG_NONE, D3DFOG_EXP, D3DFOG_EXP2, D3DFOG_LINEAR};

struct BlendFactors {
    uint32_t source;
    uint32_t destination;
};

// Entry 0 is blending off; 1 and 2 are additive and alpha blending; entries 3 to 123 list
// every pair of the eleven factors ZERO..SRCALPHASAT, the source factor varying slowest.
constexpr int kBlendModeCount = 124;
// Evaluated at compile time, so the table costs nothing at start. Entry 0 keeps zero factors,
// which SetBlendMode never sends because it returns before reading them.
constexpr std::array<BlendFactors, kBlendModeCount> MakeBlendModes()
{
    std::array<BlendFactors, kBlendModeCount> modes {};
    modes[1] = {D3DBLEND_ONE, D3DBLEND_ONE};
    modes[2] = {D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA};
    // Index 52 gives (52 - 3) / 11 = 4 with remainder 5, so the source is 4 + 1,
    // D3DBLEND_SRCALPHA, and the destination 5 + 1, D3DBLEND_INVSRCALPHA, the same pair as mode 2.
    // The last index, 123, gives 10 and 10, which is D3DBLEND_SRCALPHASAT for both.
    for (int index = 3; index < kBlendModeCount; ++index)
        modes[size_t(index)] = {uint32_t((index - 3) / 11) + D3DBLEND_ZERO, uint32_t((index - 3) % 11) + D3DBLEND_ZERO};
    return modes;
}
constexpr std::array<BlendFactors, kBlendModeCount> kBlendModes = MakeBlendModes();

// Blending on with the mode's two factors; out of line, so that SetBlendMode ends in a jump.
template <class SetState> [[gnu::noinline]] HRESULT SetBlendFactors(SetState setState, const BlendFactors& factors)
{
    // Only the result of the last of the three sets reaches the caller.
    setState(D3DRS_ALPHABLENDENABLE, kTrue);
    setState(D3DRS_SRCBLEND, factors.source);
    return setState(D3DRS_DESTBLEND, factors.destination);
}

struct DepthModeStates {
    uint32_t write;
    uint32_t function;
};
// Modes 1 to 3; mode 0 only switches the depth test off.
constexpr DepthModeStates kDepthModes[] = {
    {kTrue, D3DCMP_LESSEQUAL}, {kFalse, D3DCMP_LESSEQUAL}, {kTrue, D3DCMP_ALWAYS}};

// Checked inline; only a failure calls the assertion.
bool InTable(int32_t index, size_t size)
{
    if (index >= 0 && size_t(index) < size) [[likely]]
        return true;
    Assert(false, "index >= 0 && index < table size");
    return false;
}

template <typename T>
void PushGroup(DeviceStack<T>& stack)
{
    if (!stack.Push()) [[unlikely]]
        Assert(false, "state stack index < 63");
}

// The rest of a PushAndSet on a full stack and of a Pop at the bottom: the assertion, then the
// group's Set as usual. Out of line, so that the common case saves no registers for the call.
template <typename T>
[[gnu::noinline, gnu::cold]] HRESULT SetAfterFullPush(CDevice& device, HRESULT (CDevice::*set)(T, bool), T value,
                                                      bool changed)
{
    Assert(false, "state stack index < 63");
    // The set still happens, so the drawing that follows has its state; the value is written over
    // the current top because no level was added.
    return (device.*set)(value, changed);
}

template <typename T>
[[gnu::noinline, gnu::cold]] HRESULT SetAfterPopAtBottom(CDevice& device, HRESULT (CDevice::*set)(T, bool), T value)
{
    Assert(false, "state stack index > 0");
    return (device.*set)(value, false);
}

// The bodies of the common groups' Sets, for CDevice::SetGroup: each stores the top and sets
// its render state through the setter it is given.
auto Plain(int32_t value, D3DRENDERSTATETYPE state)
{
    // The value is captured by copy and stored in top before the state is set, so the stack holds
    // it even if Direct3D refuses the call. A value of -1 goes out as 0xFFFFFFFF.
    return [=](auto setState, int32_t& top) {
        top = value;
        return setState(state, uint32_t(value));
    };
}

auto Flag(bool value, D3DRENDERSTATETYPE state)
{
    return [=](auto setState, bool& top) {
        top = value;
        return setState(state, value ? kTrue : kFalse);
    };
}

auto Float(float value, D3DRENDERSTATETYPE state)
{
    return [=](auto setState, float& top) {
        top = value;
        // Direct3D reads float states from the bits of the integer argument: 1.0f goes out as
        // 0x3F800000, where a plain conversion would send 1.
        return setState(state, std::bit_cast<uint32_t>(value));
    };
}

// The table's length comes from its type, so the range check always fits the table passed. The
// table is captured by reference, which stays valid because the tables are constants with static
// lifetime.
template <size_t N> auto Translated(int32_t value, D3DRENDERSTATETYPE state, const uint32_t (&table)[N])
{
    return [=, &table](auto setState, int32_t& top) -> HRESULT {
        // Refused before top is written: cull mode 4 asserts and returns D3DERR_INVALIDCALL, and
        // neither the stack entry nor the render state changes.
        if (!InTable(value, N))
            return D3DERR_INVALIDCALL;
        // The stack keeps the engine's index and not the translated value, because a pop passes
        // the top through this table again.
        top = value;
        return setState(state, table[value]);
    };
}

// The type_identity_t keeps bottom out of template deduction, so T comes from the stack and the
// Set alone and a literal simply converts to it. The stack is reset before the Set runs, since the
// Set writes to the top.
template <typename T>
void ResetGroup(CDevice& device, DeviceStack<T>& stack, std::type_identity_t<T> bottom,
                HRESULT (CDevice::*set)(T, bool))
{
    stack.Reset(bottom);
    (device.*set)(bottom, false);
}

}  // namespace

// PushAndSet, Push and Pop of one group; its Set follows below. PushAndSet and Pop leave the
// render-thread check to the Set they end with.
#define STATE_GROUP_OPERATIONS(Name, Type, stack)                                                    \
    HRESULT CDevice::PushAndSet##Name(Type value)                                                    \
    {                                                                                                \
        const Type previous = m_stateGroups.stack.Top();                                             \
        const bool changed = value != previous;                                                      \
        if (!m_stateGroups.stack.Push()) [[unlikely]]                                                \
            return SetAfterFullPush<Type>(*this, &CDevice::Set##Name, value, changed);               \
        return Set##Name(value, changed);                                                            \
    }                                                                                                \
    void CDevice::Push##Name()                                                                       \
    {                                                                                                \
        CheckRenderThread();                                                                         \
        PushGroup(m_stateGroups.stack);                                                              \
    }                                                                                                \
    HRESULT CDevice::Pop##Name()                                                                     \
    {                                                                                                \
        if (!m_stateGroups.stack.Pop()) [[unlikely]]                                                 \
            return SetAfterPopAtBottom<Type>(*this, &CDevice::Set##Name, m_stateGroups.stack.Top()); \
        return Set##Name(m_stateGroups.stack.Top(), false);                                          \
    }

// This line defines PushAndSetAlphaTest, PushAlphaTest and PopAlphaTest; the others do the same
// for their groups. The type must be both the element type of the StateGroups member and the
// argument type of the Set. A new group needs a line here, a Set below and an entry in
// ResetStateStacks.
STATE_GROUP_OPERATIONS(AlphaTest, int32_t, alphaTest)
STATE_GROUP_OPERATIONS(BlendMode, int32_t, blendMode)
STATE_GROUP_OPERATIONS(DepthMode, int32_t, depthMode)
STATE_GROUP_OPERATIONS(CullMode, int32_t, cullMode)
STATE_GROUP_OPERATIONS(DepthFunc, int32_t, depthFunc)
STATE_GROUP_OPERATIONS(Lighting, bool, lighting)
STATE_GROUP_OPERATIONS(Ambient, int32_t, ambient)
STATE_GROUP_OPERATIONS(FogEnable, bool, fogEnable)
STATE_GROUP_OPERATIONS(FogColor, int32_t, fogColor)
STATE_GROUP_OPERATIONS(FogVertexMode, int32_t, fogVertexMode)
STATE_GROUP_OPERATIONS(FogStart, float, fogStart)
STATE_GROUP_OPERATIONS(FogEnd, float, fogEnd)
STATE_GROUP_OPERATIONS(FillMode, int32_t, fillMode)
STATE_GROUP_OPERATIONS(DepthBias, float, depthBias)
STATE_GROUP_OPERATIONS(SlopeScaleDepthBias, float, slopeScaleDepthBias)
STATE_GROUP_OPERATIONS(ShadeMode, int32_t, shadeMode)
STATE_GROUP_OPERATIONS(PointSpriteEnable, int32_t, pointSpriteEnable)
STATE_GROUP_OPERATIONS(PointScaleEnable, int32_t, pointScaleEnable)
STATE_GROUP_OPERATIONS(PointSizeMin, float, pointSizeMin)
STATE_GROUP_OPERATIONS(PointSizeMax, float, pointSizeMax)
STATE_GROUP_OPERATIONS(PointSize, float, pointSize)
STATE_GROUP_OPERATIONS(PointScaleA, float, pointScaleA)
STATE_GROUP_OPERATIONS(PointScaleB, float, pointScaleB)
STATE_GROUP_OPERATIONS(PointScaleC, float, pointScaleC)
STATE_GROUP_OPERATIONS(TextureFactor, int32_t, textureFactor)
STATE_GROUP_OPERATIONS(LocalViewer, bool, localViewer)
STATE_GROUP_OPERATIONS(SpecularEnable, bool, specularEnable)
STATE_GROUP_OPERATIONS(ColorWriteEnable, int32_t, colorWriteEnable)
STATE_GROUP_OPERATIONS(DitherEnable, bool, ditherEnable)
STATE_GROUP_OPERATIONS(NPatchSegments, float, nPatchSegments)
STATE_GROUP_OPERATIONS(StencilEnable, bool, stencilEnable)
STATE_GROUP_OPERATIONS(StencilMask, int32_t, stencilMask)
STATE_GROUP_OPERATIONS(StencilRef, int32_t, stencilRef)
STATE_GROUP_OPERATIONS(StencilWriteMask, int32_t, stencilWriteMask)
STATE_GROUP_OPERATIONS(StencilFunc, int32_t, stencilFunc)
STATE_GROUP_OPERATIONS(StencilFail, int32_t, stencilFail)
STATE_GROUP_OPERATIONS(StencilZFail, int32_t, stencilZFail)
STATE_GROUP_OPERATIONS(StencilPass, int32_t, stencilPass)
STATE_GROUP_OPERATIONS(TwoSidedStencil, bool, twoSidedStencil)
STATE_GROUP_OPERATIONS(CcwStencilFunc, int32_t, ccwStencilFunc)
STATE_GROUP_OPERATIONS(CcwStencilFail, int32_t, ccwStencilFail)
STATE_GROUP_OPERATIONS(CcwStencilZFail, int32_t, ccwStencilZFail)
STATE_GROUP_OPERATIONS(CcwStencilPass, int32_t, ccwStencilPass)
STATE_GROUP_OPERATIONS(MultisampleAntialias, bool, multisampleAntialias)
STATE_GROUP_OPERATIONS(MultisampleMask, int32_t, multisampleMask)

#undef STATE_GROUP_OPERATIONS

template <typename T, class Body> HRESULT CDevice::SetGroup(DeviceStack<T>& stack, Body body)
{
    // With the guard on, the thread check and the other setter are used; the usual path skips the
    // check. The body takes its setter as a generic argument, so the same body serves both paths.
    if (m_bThreadSafeGuardEnabled) [[unlikely]]
        return SetGroupChecked(stack, body);
    // The body receives the stack's top by reference and writes the new value there itself, so a
    // body that refuses the value leaves the top alone.
    return body([this](D3DRENDERSTATETYPE state, uint32_t value) { return SetCachedRenderState(state, value); },
                stack.Top());
}

template <typename T, class Body> HRESULT CDevice::SetGroupChecked(DeviceStack<T>& stack, Body body)
{
    // One check covers the whole body, even when it sets several states, as the blend modes do
    // with three.
    CheckRenderThread();
    return body([this](D3DRENDERSTATETYPE state, uint32_t value) { return SetRenderStateInline(state, value); },
                stack.Top());
}

// The value is both switch and reference: 0 or less turns the test off, and 128 keeps pixels with
// an alpha of at least 128. An adapter without the GREATEREQUAL comparison gets the test switched
// off for every value.
HRESULT CDevice::SetAlphaTest(int32_t value, bool)
{
    return SetGroup(m_stateGroups.alphaTest, [this, value](auto setState, int32_t& top) {
        top = value;
        if (value > 0 && (m_caps.AlphaCmpCaps & D3DPCMPCAPS_GREATEREQUAL)) {
            setState(D3DRS_ALPHATESTENABLE, kTrue);
            setState(D3DRS_ALPHAREF, uint32_t(value));
            return setState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
        }
        return setState(D3DRS_ALPHATESTENABLE, kFalse);
    });
}

HRESULT CDevice::SetBlendMode(int32_t value, bool)
{
    return SetGroup(m_stateGroups.blendMode, [value](auto setState, int32_t& top) -> HRESULT {
        if (!InTable(value, kBlendModes.size()))
            return D3DERR_INVALIDCALL;
        top = value;
        // Mode 0 leaves the two factors as they are. Going from mode 2 to 0 and back to 2
        // therefore changes only D3DRS_ALPHABLENDENABLE each time, as the cache filters the
        // factors.
        if (value == 0)
            return setState(D3DRS_ALPHABLENDENABLE, kFalse);
        return SetBlendFactors(setState, kBlendModes[size_t(value)]);
    });
}

HRESULT CDevice::SetDepthMode(int32_t value, bool)
{
    return SetGroup(m_stateGroups.depthMode, [value](auto setState, int32_t& top) -> HRESULT {
        // Stored before the mode is examined, unlike in the table-driven groups, so a pop can
        // bring back even a mode that applies nothing.
        top = value;
        // The write flag and the comparison keep their values, and Direct3D neither tests nor
        // writes depth while D3DRS_ZENABLE is off.
        if (value == 0)
            return setState(D3DRS_ZENABLE, kFalse);
        // Other modes are kept on the stack but change nothing.
        if (value < 0 || size_t(value) > std::size(kDepthModes))
            return D3D_OK;
        // The table starts at mode 1: mode 2 reads entry 1, which tests with LESSEQUAL but does
        // not write. The check above lets only 1 to 3 through.
        const DepthModeStates& mode = kDepthModes[value - 1];
        setState(D3DRS_ZENABLE, kTrue);
        setState(D3DRS_ZWRITEENABLE, mode.write);
        // SetDepthFunc writes the same render state from its own stack, so the later of the two
        // calls wins: comparison 4 set first and depth mode 1 after it leave D3DCMP_LESSEQUAL.
        return setState(D3DRS_ZFUNC, mode.function);
    });
}

HRESULT CDevice::SetCullMode(int32_t value, bool)
{
    // Modes 0 and 3 both give D3DCULL_NONE, so changing between them costs no Direct3D call
    // although the stack tells them apart.
    return SetGroup(m_stateGroups.cullMode, Translated(value, D3DRS_CULLMODE, kCull));
}

// Changes the comparison only and has no effect while depth mode 0 holds the test off; a later
// depth mode from 1 to 3 replaces it.
HRESULT CDevice::SetDepthFunc(int32_t value, bool)
{
    return SetGroup(m_stateGroups.depthFunc, Translated(value, D3DRS_ZFUNC, kCompare));
}

HRESULT CDevice::SetLighting(bool value, bool)
{
    return SetGroup(m_stateGroups.lighting, Flag(value, D3DRS_LIGHTING));
}

HRESULT CDevice::SetAmbient(int32_t value, bool)
{
    return SetGroup(m_stateGroups.ambient, Plain(value, D3DRS_AMBIENT));
}

HRESULT CDevice::SetFogEnable(bool value, bool)
{
    return SetGroup(m_stateGroups.fogEnable, Flag(value, D3DRS_FOGENABLE));
}

HRESULT CDevice::SetFogColor(int32_t value, bool)
{
    return SetGroup(m_stateGroups.fogColor, Plain(value, D3DRS_FOGCOLOR));
}

HRESULT CDevice::SetFogVertexMode(int32_t value, bool)
{
    return SetGroup(m_stateGroups.fogVertexMode, Translated(value, D3DRS_FOGVERTEXMODE, kFogVertexMode));
}

HRESULT CDevice::SetFogStart(float value, bool)
{
    return SetGroup(m_stateGroups.fogStart, Float(value, D3DRS_FOGSTART));
}

HRESULT CDevice::SetFogEnd(float value, bool)
{
    return SetGroup(m_stateGroups.fogEnd, Float(value, D3DRS_FOGEND));
}

HRESULT CDevice::SetFillMode(int32_t value, bool)
{
    return SetGroup(m_stateGroups.fillMode, Translated(value, D3DRS_FILLMODE, kFill));
}

// Direct3D adds this constant to the slope term, offset = slope x D3DRS_SLOPESCALEDEPTHBIAS +
// D3DRS_DEPTHBIAS, so this group and the next act on one offset.
HRESULT CDevice::SetDepthBias(float value, bool)
{
    return SetGroup(m_stateGroups.depthBias, Float(value, D3DRS_DEPTHBIAS));
}

HRESULT CDevice::SetSlopeScaleDepthBias(float value, bool)
{
    return SetGroup(m_stateGroups.slopeScaleDepthBias, Float(value, D3DRS_SLOPESCALEDEPTHBIAS));
}

HRESULT CDevice::SetShadeMode(int32_t value, bool)
{
    return SetGroup(m_stateGroups.shadeMode, Translated(value, D3DRS_SHADEMODE, kShade));
}

HRESULT CDevice::SetPointSpriteEnable(int32_t value, bool)
{
    return SetGroup(m_stateGroups.pointSpriteEnable, Plain(value, D3DRS_POINTSPRITEENABLE));
}

HRESULT CDevice::SetPointScaleEnable(int32_t value, bool)
{
    return SetGroup(m_stateGroups.pointScaleEnable, Plain(value, D3DRS_POINTSCALEENABLE));
}

HRESULT CDevice::SetPointSizeMin(float value, bool)
{
    return SetGroup(m_stateGroups.pointSizeMin, Float(value, D3DRS_POINTSIZE_MIN));
}

HRESULT CDevice::SetPointSizeMax(float value, bool)
{
    return SetGroup(m_stateGroups.pointSizeMax, Float(value, D3DRS_POINTSIZE_MAX));
}

HRESULT CDevice::SetPointSize(float value, bool)
{
    return SetGroup(m_stateGroups.pointSize, Float(value, D3DRS_POINTSIZE));
}

// With point scaling on, Direct3D divides the size by the root of A + B x d + C x d x d, where d
// is the distance to the eye. The bottom values 1, 0 and 0 make the divisor 1 at any distance.
HRESULT CDevice::SetPointScaleA(float value, bool)
{
    return SetGroup(m_stateGroups.pointScaleA, Float(value, D3DRS_POINTSCALE_A));
}

HRESULT CDevice::SetPointScaleB(float value, bool)
{
    return SetGroup(m_stateGroups.pointScaleB, Float(value, D3DRS_POINTSCALE_B));
}

HRESULT CDevice::SetPointScaleC(float value, bool)
{
    return SetGroup(m_stateGroups.pointScaleC, Float(value, D3DRS_POINTSCALE_C));
}

HRESULT CDevice::SetTextureFactor(int32_t value, bool)
{
    return SetGroup(m_stateGroups.textureFactor, Plain(value, D3DRS_TEXTUREFACTOR));
}

HRESULT CDevice::SetLocalViewer(bool value, bool)
{
    return SetGroup(m_stateGroups.localViewer, Flag(value, D3DRS_LOCALVIEWER));
}

HRESULT CDevice::SetSpecularEnable(bool value, bool)
{
    return SetGroup(m_stateGroups.specularEnable, Flag(value, D3DRS_SPECULARENABLE));
}

// A bit mask and not a switch: 1, 2, 4 and 8 stand for red, green, blue and alpha, so 7 writes
// colour but leaves alpha alone. It covers the first render target; D3DRS_COLORWRITEENABLE1 to 3
// are separate states, set from the default table.
HRESULT CDevice::SetColorWriteEnable(int32_t value, bool)
{
    return SetGroup(m_stateGroups.colorWriteEnable, Plain(value, D3DRS_COLORWRITEENABLE));
}

HRESULT CDevice::SetDitherEnable(bool value, bool)
{
    return SetGroup(m_stateGroups.ditherEnable, Flag(value, D3DRS_DITHERENABLE));
}

HRESULT CDevice::SetNPatchSegments(float value, bool)
{
    // The n-patch mode is no render state: it goes to the device every time, past the cache.
    return SetGroup(m_stateGroups.nPatchSegments, [this, value](auto, float& top) {
        top = value;
        return m_pDevice->SetNPatchMode(value);
    });
}

HRESULT CDevice::SetStencilEnable(bool value, bool)
{
    const HRESULT result = SetGroup(m_stateGroups.stencilEnable, Flag(value, D3DRS_STENCILENABLE));
    // Each set, pops included, puts the mask level of the current stencil target back to -1, even
    // when the render state was already right and Direct3D was not called.
    m_stencilMaskLevel[m_stencilTarget] = -1;
    return result;
}

// Direct3D applies the mask to the reference and the stored value before it compares them: with
// mask 15, reference 18 and stored value 34 count as equal, since both leave 2.
HRESULT CDevice::SetStencilMask(int32_t value, bool)
{
    return SetGroup(m_stateGroups.stencilMask, Plain(value, D3DRS_STENCILMASK));
}

HRESULT CDevice::SetStencilRef(int32_t value, bool)
{
    return SetGroup(m_stateGroups.stencilRef, Plain(value, D3DRS_STENCILREF));
}

HRESULT CDevice::SetStencilWriteMask(int32_t value, bool)
{
    return SetGroup(m_stateGroups.stencilWriteMask, Plain(value, D3DRS_STENCILWRITEMASK));
}

HRESULT CDevice::SetStencilFunc(int32_t value, bool)
{
    return SetGroup(m_stateGroups.stencilFunc, Translated(value, D3DRS_STENCILFUNC, kCompare));
}

// Three operations divide the outcomes: this one runs when the stencil test fails, the one of
// SetStencilZFail when it passes but the depth test fails, and the one of SetStencilPass when both
// pass.
HRESULT CDevice::SetStencilFail(int32_t value, bool)
{
    return SetGroup(m_stateGroups.stencilFail, Translated(value, D3DRS_STENCILFAIL, kStencilOperation));
}

HRESULT CDevice::SetStencilZFail(int32_t value, bool)
{
    return SetGroup(m_stateGroups.stencilZFail, Translated(value, D3DRS_STENCILZFAIL, kStencilOperation));
}

HRESULT CDevice::SetStencilPass(int32_t value, bool)
{
    return SetGroup(m_stateGroups.stencilPass, Translated(value, D3DRS_STENCILPASS, kStencilOperation));
}

HRESULT CDevice::SetTwoSidedStencil(bool value, bool)
{
    const HRESULT result = SetGroup(m_stateGroups.twoSidedStencil, Flag(value, D3DRS_TWOSIDEDSTENCILMODE));
    m_stencilMaskLevel[m_stencilTarget] = -1;
    return result;
}

// The four counter-clockwise groups matter only while two-sided stencil is on; Direct3D then uses
// them for counter-clockwise triangles and the plain stencil groups for clockwise ones. The
// reference and the masks are shared.
HRESULT CDevice::SetCcwStencilFunc(int32_t value, bool)
{
    return SetGroup(m_stateGroups.ccwStencilFunc, Translated(value, D3DRS_CCW_STENCILFUNC, kCompare));
}

HRESULT CDevice::SetCcwStencilFail(int32_t value, bool)
{
    return SetGroup(m_stateGroups.ccwStencilFail, Translated(value, D3DRS_CCW_STENCILFAIL, kStencilOperation));
}

HRESULT CDevice::SetCcwStencilZFail(int32_t value, bool)
{
    return SetGroup(m_stateGroups.ccwStencilZFail, Translated(value, D3DRS_CCW_STENCILZFAIL, kStencilOperation));
}

HRESULT CDevice::SetCcwStencilPass(int32_t value, bool)
{
    return SetGroup(m_stateGroups.ccwStencilPass, Translated(value, D3DRS_CCW_STENCILPASS, kStencilOperation));
}

HRESULT CDevice::SetMultisampleAntialias(bool value, bool)
{
    return SetGroup(m_stateGroups.multisampleAntialias, [this, value](auto setState, bool& top) {
        // Without a multisampled back buffer the value is only kept.
        if (m_presentParams.MultiSampleType == D3DMULTISAMPLE_NONE) {
            // The stack stays right for the matching pop, and the caller sees success although no
            // state is sent.
            top = value;
            return D3D_OK;
        }
        return Flag(value, D3DRS_MULTISAMPLEANTIALIAS)(setState, top);
    });
}

HRESULT CDevice::SetMultisampleMask(int32_t value, bool)
{
    return SetGroup(m_stateGroups.multisampleMask, Plain(value, D3DRS_MULTISAMPLEMASK));
}

// Gives every stack its bottom value and applies it through the group's Set, so stacks and render
// states start in agreement. InitDeviceState calls this after the default table. A device must
// exist, because SetNPatchSegments calls it directly.
void CDevice::ResetStateStacks()
{
    StateGroups& g = m_stateGroups;
    // Converted to uint32_t by Plain this is 0xFFFFFFFF, a mask with all bits set.
    constexpr int32_t kAllBits = -1;
    ResetGroup(*this, g.alphaTest, 0, &CDevice::SetAlphaTest);
    ResetGroup(*this, g.blendMode, 0, &CDevice::SetBlendMode);
    // Mode 1 sets D3DCMP_LESSEQUAL, and index 3 for the depth function below names the same
    // comparison, so the order of these two does not matter.
    ResetGroup(*this, g.depthMode, 1, &CDevice::SetDepthMode);
    ResetGroup(*this, g.cullMode, 0, &CDevice::SetCullMode);
    ResetGroup(*this, g.depthFunc, 3, &CDevice::SetDepthFunc);
    ResetGroup(*this, g.lighting, false, &CDevice::SetLighting);
    ResetGroup(*this, g.ambient, 0, &CDevice::SetAmbient);
    ResetGroup(*this, g.fogEnable, false, &CDevice::SetFogEnable);
    ResetGroup(*this, g.fogColor, 0, &CDevice::SetFogColor);
    ResetGroup(*this, g.fogVertexMode, 0, &CDevice::SetFogVertexMode);
    ResetGroup(*this, g.fogStart, 0.0f, &CDevice::SetFogStart);
    ResetGroup(*this, g.fogEnd, 0.0f, &CDevice::SetFogEnd);
    ResetGroup(*this, g.fillMode, 2, &CDevice::SetFillMode);
    ResetGroup(*this, g.depthBias, 0.0f, &CDevice::SetDepthBias);
    ResetGroup(*this, g.slopeScaleDepthBias, 0.0f, &CDevice::SetSlopeScaleDepthBias);
    ResetGroup(*this, g.shadeMode, 1, &CDevice::SetShadeMode);
    ResetGroup(*this, g.pointSpriteEnable, 0, &CDevice::SetPointSpriteEnable);
    ResetGroup(*this, g.pointScaleEnable, 0, &CDevice::SetPointScaleEnable);
    ResetGroup(*this, g.pointSizeMin, 1.0f, &CDevice::SetPointSizeMin);
    ResetGroup(*this, g.pointSizeMax, 1.0f, &CDevice::SetPointSizeMax);
    ResetGroup(*this, g.pointSize, 1.0f, &CDevice::SetPointSize);
    ResetGroup(*this, g.pointScaleA, 1.0f, &CDevice::SetPointScaleA);
    ResetGroup(*this, g.pointScaleB, 0.0f, &CDevice::SetPointScaleB);
    ResetGroup(*this, g.pointScaleC, 0.0f, &CDevice::SetPointScaleC);
    ResetGroup(*this, g.textureFactor, 0, &CDevice::SetTextureFactor);
    ResetGroup(*this, g.localViewer, false, &CDevice::SetLocalViewer);
    ResetGroup(*this, g.specularEnable, false, &CDevice::SetSpecularEnable);
    ResetGroup(*this, g.colorWriteEnable, kAllBits, &CDevice::SetColorWriteEnable);
    ResetGroup(*this, g.nPatchSegments, 0.0f, &CDevice::SetNPatchSegments);
    ResetGroup(*this, g.stencilEnable, false, &CDevice::SetStencilEnable);
    ResetGroup(*this, g.stencilMask, kAllBits, &CDevice::SetStencilMask);
    ResetGroup(*this, g.ditherEnable, false, &CDevice::SetDitherEnable);
    ResetGroup(*this, g.stencilRef, 0, &CDevice::SetStencilRef);
    ResetGroup(*this, g.stencilWriteMask, kAllBits, &CDevice::SetStencilWriteMask);
    // Index 7 is D3DCMP_ALWAYS and the three zeros after it are D3DSTENCILOP_KEEP, so a stencil
    // test that is merely enabled passes everything and changes nothing.
    ResetGroup(*this, g.stencilFunc, 7, &CDevice::SetStencilFunc);
    ResetGroup(*this, g.stencilFail, 0, &CDevice::SetStencilFail);
    ResetGroup(*this, g.stencilZFail, 0, &CDevice::SetStencilZFail);
    ResetGroup(*this, g.stencilPass, 0, &CDevice::SetStencilPass);
    ResetGroup(*this, g.twoSidedStencil, false, &CDevice::SetTwoSidedStencil);
    ResetGroup(*this, g.ccwStencilFunc, 7, &CDevice::SetCcwStencilFunc);
    ResetGroup(*this, g.ccwStencilFail, 0, &CDevice::SetCcwStencilFail);
    ResetGroup(*this, g.ccwStencilZFail, 0, &CDevice::SetCcwStencilZFail);
    ResetGroup(*this, g.ccwStencilPass, 0, &CDevice::SetCcwStencilPass);
    // Sends nothing when the back buffer has no multisampling; the stack still gets its bottom
    // value.
    ResetGroup(*this, g.multisampleAntialias, false, &CDevice::SetMultisampleAntialias);
    ResetGroup(*this, g.multisampleMask, kAllBits, &CDevice::SetMultisampleMask);
}

}  // namespace tkx
