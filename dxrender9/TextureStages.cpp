// Fixed-function texture stages: combiner modes picked from a numbered table, texture
// coordinate sources and generation, texture matrices, bump-environment matrices and stream
// frequencies for instancing. Everything but the bump-environment matrix goes through the
// state cache; that one is sent directly and then recorded in the cache, so a later cached set
// of the same values is correctly skipped.
#include "dxrender9/CDevice.h"

#include "Core/Assert.h"

#include <cmath>

namespace tkx {

namespace {

// The argument is left as it is.
constexpr uint32_t kLeave = 0xFFFFFFFF;
// Combined with an argument, it makes the stage use one minus the value.
constexpr uint32_t kComplement = D3DTA_COMPLEMENT;

// One Direct3D operation with its two arguments. An argument of kLeave keeps what an earlier call
// set for the stage, which does no harm where the operation reads just the first argument.
struct CombinerMode {
    uint32_t operation;
    uint32_t argument1;
    uint32_t argument2;
};

// The position is the mode number passed to SetTextureOp, so entries must keep their places. Modes
// 4 to 7 and 9 combine the texture with the vertex colour; modes 15 to 19 combine it with the
// result of the previous stage.
constexpr CombinerMode kCombinerModes[] = {
    {D3DTOP_DISABLE, kLeave, kLeave},
    {D3DTOP_SELECTARG1, D3DTA_TEXTURE, kLeave},
    {D3DTOP_SELECTARG1, D3DTA_DIFFUSE, kLeave},
    {D3DTOP_SELECTARG1, D3DTA_TFACTOR, kLeave},
    {D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE},
    {D3DTOP_MODULATE2X, D3DTA_TEXTURE, D3DTA_DIFFUSE},
    {D3DTOP_ADDSIGNED, D3DTA_TEXTURE, D3DTA_DIFFUSE},
    {D3DTOP_ADDSIGNED, D3DTA_TEXTURE | kComplement, D3DTA_DIFFUSE},
    {D3DTOP_DOTPRODUCT3, D3DTA_TEXTURE, D3DTA_TFACTOR},
    {D3DTOP_ADD, D3DTA_TEXTURE, D3DTA_DIFFUSE},
    {D3DTOP_SELECTARG1, D3DTA_CURRENT, kLeave},
    {D3DTOP_SELECTARG1, D3DTA_CURRENT | kComplement, kLeave},
    {D3DTOP_ADDSIGNED, D3DTA_DIFFUSE, D3DTA_CURRENT | kComplement},
    {D3DTOP_ADD, D3DTA_DIFFUSE, D3DTA_CURRENT | kComplement},
    {D3DTOP_SELECTARG1, D3DTA_TEXTURE | kComplement, kLeave},
    {D3DTOP_ADD, D3DTA_TEXTURE, D3DTA_CURRENT},
    {D3DTOP_ADDSMOOTH, D3DTA_TEXTURE, D3DTA_CURRENT},
    {D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_CURRENT},
    {D3DTOP_MODULATE2X, D3DTA_TEXTURE, D3DTA_CURRENT},
    {D3DTOP_ADDSIGNED, D3DTA_TEXTURE, D3DTA_CURRENT},
    {D3DTOP_MODULATE, D3DTA_DIFFUSE, D3DTA_CURRENT},
    {D3DTOP_ADD, D3DTA_DIFFUSE, D3DTA_CURRENT},
    {D3DTOP_ADDSMOOTH, D3DTA_DIFFUSE, D3DTA_CURRENT},
    {D3DTOP_MODULATE, D3DTA_DIFFUSE, D3DTA_TFACTOR},
    {D3DTOP_BLENDFACTORALPHA, D3DTA_CURRENT, D3DTA_TEXTURE},
    {D3DTOP_SUBTRACT, D3DTA_CURRENT, D3DTA_TEXTURE},
    {D3DTOP_ADDSMOOTH, D3DTA_TFACTOR, D3DTA_CURRENT},
    {D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_TFACTOR},
    {D3DTOP_MODULATE2X, D3DTA_TEXTURE, D3DTA_TFACTOR},
};
// This mode sets its operation before its first argument.
constexpr int kOperationFirstMode = 24;

// Kinds 0..9: none, 1 to 4 coordinates, the same projected, projected alone.
constexpr uint32_t kTransformFlags[] = {
    D3DTTFF_DISABLE,
    D3DTTFF_COUNT1,
    D3DTTFF_COUNT2,
    D3DTTFF_COUNT3,
    D3DTTFF_COUNT4,
    D3DTTFF_COUNT1 | D3DTTFF_PROJECTED,
    D3DTTFF_COUNT2 | D3DTTFF_PROJECTED,
    D3DTTFF_COUNT3 | D3DTTFF_PROJECTED,
    D3DTTFF_COUNT4 | D3DTTFF_PROJECTED,
    D3DTTFF_PROJECTED,
};

// Kinds 1..3 generate coordinates in camera space.
constexpr uint32_t kGeneratedCoordinates[] = {D3DTSS_TCI_CAMERASPACENORMAL, D3DTSS_TCI_CAMERASPACEPOSITION,
                                              D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR};

// Kind 0 adds no flag, so the count goes out as a plain frequency.
constexpr uint32_t kStreamFrequencyKinds[] = {0, D3DSTREAMSOURCE_INDEXEDDATA, D3DSTREAMSOURCE_INSTANCEDATA};

// A kind number for SetTexCoordIndex, not a Direct3D value: 2 picks element 1 of
// kGeneratedCoordinates, the camera-space position.
constexpr int kCameraSpacePosition = 2;

void SetArgument(CDevice& device, int stage, D3DTEXTURESTAGESTATETYPE type, uint32_t argument)
{
    if (argument != kLeave)
        device.SetTextureStageState(stage, type, argument);
}

// Coordinates from the camera-space position through the matrix, with count outputs. A matrix
// meant for world-space positions is given the inverse view first.
void SetTexGenFromPosition(CDevice& device, int stage, const CMatrix& matrix, bool cameraSpace, uint32_t count)
{
    device.SetTextureStageState(stage, D3DTSS_TEXTURETRANSFORMFLAGS, count);
    device.SetTexCoordIndex(stage, kCameraSpacePosition, stage);
    // Vectors are rows, so the left factor acts first: the inverse view takes the position back to
    // world space, then matrix turns it into coordinates. The product holds for the current view,
    // so it must be set again after the view changes.
    const CMatrix transform = cameraSpace ? matrix : CMatrix::Multiply(*device.GetInverseViewMatrix(), matrix);
    device.SetTransform(D3DTRANSFORMSTATETYPE(D3DTS_TEXTURE0 + uint32_t(stage)), transform);
}

}  // namespace

// Channel 1 means colour and any other value alpha. A mode outside the table leaves the stage
// unchanged. Channel 1 with mode 4 sets COLORARG1 to the texture, COLOROP to MODULATE and
// COLORARG2 to the diffuse colour.
void CDevice::SetTextureOp(int stage, int channel, int mode)
{
    CheckRenderThread();
    if (mode < 0 || size_t(mode) >= std::size(kCombinerModes))
        return;
    const bool colour = channel == 1;
    const D3DTEXTURESTAGESTATETYPE operation = colour ? D3DTSS_COLOROP : D3DTSS_ALPHAOP;
    const D3DTEXTURESTAGESTATETYPE argument1 = colour ? D3DTSS_COLORARG1 : D3DTSS_ALPHAARG1;
    const D3DTEXTURESTAGESTATETYPE argument2 = colour ? D3DTSS_COLORARG2 : D3DTSS_ALPHAARG2;
    const CombinerMode& entry = kCombinerModes[mode];
    // Both branches set the same states; the order of the calls is all that differs.
    if (mode == kOperationFirstMode) {
        SetTextureStageState(stage, operation, entry.operation);
        SetArgument(*this, stage, argument1, entry.argument1);
    } else {
        SetArgument(*this, stage, argument1, entry.argument1);
        SetTextureStageState(stage, operation, entry.operation);
    }
    SetArgument(*this, stage, argument2, entry.argument2);
}

// In Direct3D a disabled colour operation also ends the cascade, so the stages after this one have
// no effect either.
void CDevice::DisableTextureStage(int stage)
{
    CheckRenderThread();
    SetTextureStageState(stage, D3DTSS_COLOROP, D3DTOP_DISABLE);
    SetTextureStageState(stage, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
}

// A kind outside the table turns the transform off instead of keeping the old flags.
void CDevice::SetTextureTransformFlags(int stage, int kind)
{
    CheckRenderThread();
    const bool known = kind >= 0 && size_t(kind) < std::size(kTransformFlags);
    SetTextureStageState(stage, D3DTSS_TEXTURETRANSFORMFLAGS, known ? kTransformFlags[kind] : D3DTTFF_DISABLE);
}

// Kinds 1 to 3 ignore index. Any other kind uses it as the number of the vertex coordinate set.
void CDevice::SetTexCoordIndex(int stage, int kind, int index)
{
    CheckRenderThread();
    const bool generated = kind >= 1 && size_t(kind) <= std::size(kGeneratedCoordinates);
    SetTextureStageState(stage, D3DTSS_TEXCOORDINDEX, generated ? kGeneratedCoordinates[kind - 1] : uint32_t(index));
}

// Ends generated and transformed coordinates: stage 1 reads vertex set 1 again, unchanged. The
// stage's matrix stays set but is no longer applied.
void CDevice::ResetTexCoords(int stage)
{
    CheckRenderThread();
    SetTextureTransformFlags(stage, 0);
    SetTexCoordIndex(stage, 0, stage);
}

// The matrix takes effect only while the stage's transform flags are on. SetTransform sends it on
// each call without comparing it with the last one.
void CDevice::SetTextureMatrix(int stage, const CMatrix* matrix)
{
    CheckRenderThread();
    SetTransform(D3DTRANSFORMSTATETYPE(D3DTS_TEXTURE0 + uint32_t(stage)), *matrix);
}

// The values are the bit patterns of floats, as Direct3D expects them in these states: 1.0f is
// passed as 0x3F800000.
void CDevice::SetBumpEnvMatrix(int stage, uint32_t m00, uint32_t m01, uint32_t m10, uint32_t m11)
{
    CheckRenderThread();
    // The stage also indexes the cache array below, so a bad one must stop here.
    if (!Assert(stage >= 0 && stage < kStages, "stage >= 0 && stage < 8"))
        return;
    const struct {
        D3DTEXTURESTAGESTATETYPE type;
        uint32_t value;
    } elements[] = {{D3DTSS_BUMPENVMAT00, m00}, {D3DTSS_BUMPENVMAT01, m01}, {D3DTSS_BUMPENVMAT10, m10},
                    {D3DTSS_BUMPENVMAT11, m11}};
    for (const auto& element : elements) {
        const HRESULT result = m_pDevice->SetTextureStageState(uint32_t(stage), element.type, element.value);
        // After a failed call the entry becomes kUnknown, so the cache does not claim a value the
        // device refused.
        m_textureStageStateCache[stage][element.type] = Failed(result) ? kUnknown : element.value;
    }
}

void CDevice::SetTexGenFromPosition2(int stage, const CMatrix* matrix, bool cameraSpace)
{
    CheckRenderThread();
    SetTexGenFromPosition(*this, stage, *matrix, cameraSpace, D3DTTFF_COUNT2);
}

// Three outputs suit lookups that need a third coordinate, such as cube maps and volumes.
void CDevice::SetTexGenFromPosition3(int stage, const CMatrix* matrix, bool cameraSpace)
{
    CheckRenderThread();
    SetTexGenFromPosition(*this, stage, *matrix, cameraSpace, D3DTTFF_COUNT3);
}

// Lays the texture over the XZ plane, turned by angle (radians), with the centre at (0.5, 0.5);
// height does not enter the formula. With angle 0, scaleU 0.01 and centreX 100, m41 is 0.5 - 1 =
// -0.5, so x = 100 gives u = 0.5 and x = 150 gives u = 1. The four unnamed parameters are ignored.
void CDevice::SetTexGenPlanarXZ(int stage, float scaleU, float scaleV, float centreX, float centreZ, float angle,
                                bool cameraSpace, float, float, float, float)
{
    CheckRenderThread();
    // u = 0.5 + su cos a (x - cx) + sv sin a (z - cz), v = 0.5 - su sin a (x - cx) + sv cos a (z - cz).
    const float c = std::cos(angle), s = std::sin(angle);
    CMatrix m {};
    m.m11 = scaleU * c;
    m.m12 = -scaleU * s;
    m.m31 = scaleV * s;
    m.m32 = scaleV * c;
    m.m41 = 0.5f - scaleU * c * centreX - scaleV * s * centreZ;
    m.m42 = 0.5f + scaleU * s * centreX - scaleV * c * centreZ;
    m.m44 = 1.0f;
    SetTexGenFromPosition2(stage, &m, cameraSpace);
}

// To draw 100 instances, the geometry stream takes kind 1 with count 100 and the per-instance
// stream kind 2 with count 1. The flags sit in the top two bits, so count must stay below them. An
// unknown kind changes nothing.
void CDevice::SetStreamSourceFreq(int stream, int kind, uint32_t count)
{
    CheckRenderThread();
    if (kind < 0 || size_t(kind) >= std::size(kStreamFrequencyKinds))
        return;
    SetStreamSourceFreqCached(stream, kStreamFrequencyKinds[kind] | count);
}

}  // namespace tkx
