// Impostors: distant upright models drawn as camera-facing cards that show one of nine views of
// the model, 40 degrees apart about the vertical axis, from a 256 x 256 atlas of 3 x 3 cells of
// 85 x 85 pixels (view k at column k mod 3, row k div 3). The atlas of an item is rendered once,
// after the item loads; the cards of one model and fog plane are drawn 60 to a call with the
// server's impostor shaders, card i reading its constant register 20 + i (ImpostorConstant).
#include "Engine/scene/servers/AnimatedModelsServer.h"

#include "Core/cvar/EngineConfig.h"
#include "Core/math/CMatrix.h"
#include "Core/math/MathUtil.h"
#include "Engine/DeviceValues.h"
#include "Engine/scene/nodes/SgNode.h"
#include "Engine/scene/servers/ImpostorResources.h"
#include "Engine/scene/servers/ImpostorTransition.h"
#include "Engine/skelModel/AnimatedModelInstance.h"
#include "Engine/skelModel/MeshMaterial.h"
#include "Engine/skelModel/ModelDevice.h"
#include "dxrender9/IDevice.h"
#include "dxrender9/effects/IEffect.h"
#include "dxrender9/shaders/IHlslShader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

using namespace tkx;

namespace {

// Card i reads register 20 + i, so a full batch of 60 cards takes registers 20 to 79. The number
// has to agree with the register the vertex shader declares for its card array.
constexpr int kFirstImpostorRegister = 20;
// Three cells span 255 of the 256 pixels, which leaves one column and one row of the atlas outside
// every cell.
constexpr int kAtlasCell = 85;
constexpr int kAtlasColumns = 3;
// Nine steps of 40 degrees close the full 360. The step, the number of views and the choice made
// by ImpostorView have to change together.
constexpr float kViewStepDegrees = 40.0f;
constexpr int kAtlasDepthMode = 1;  // test and write
constexpr int kAtlasTextureStages = 8;
constexpr const char* kTemporaryTarget = "$ImpostorTmpTex";
constexpr const char* kClearingTarget = "$TmpTexHack";

void SetShaderVector(IHlslShader& shader, const char* name, float x, float y, float z, float w)
{
    // A shader without a constant of this name is left as it is, so callers may set values that a
    // given shader doesn't use.
    if (ShaderConstantHandle constant = shader.GetConstantByName(name))
        shader.SetVector(constant, x, y, z, w);
}

void SetShaderColour(IHlslShader& shader, const char* name, const CVector& colour)
{
    SetShaderVector(shader, name, colour.x, colour.y, colour.z, 1.0f);
}

void SetShaderMatrix(IHlslShader& shader, const char* name, const CMatrix& matrix)
{
    // The cast needs CMatrix to have the memory layout of D3DMATRIX: sixteen floats, row after
    // row.
    if (ShaderConstantHandle constant = shader.GetConstantByName(name))
        shader.SetMatrix(constant, reinterpret_cast<const D3DMATRIX*>(&matrix));
}

// The projection of the atlas views: the model's height fills the cell's height, its widest
// horizontal extent its width; near plane 1, far plane about 5000.
CMatrix ImpostorProjection(float height, float widthX, float widthZ)
{
    // This is half the vertical field of view, 11.25 degrees. BuildImpostorTextures uses the same
    // angle for the camera distance, and the model fills the cell's height only while both agree.
    const float eighth = std::numbers::pi_v<float> / 16.0f;
    CMatrix projection{};
    // The diagonal of the footprint is used, not one side, because the same projection serves all
    // nine turns of the model. It scales the angle: widths 3 and 4 with height 2 give a diagonal
    // of 5, a ratio of 2.5 and a half angle of about 28.1 degrees.
    projection.m11 = 1.0f / std::tan(std::sqrt(widthX * widthX + widthZ * widthZ) / height * eighth);
    projection.m22 = 1.0f / std::tan(eighth);
    projection.m33 = 1.0002f;
    // Puts the view depth into w, so the divide gives perspective. With the two depth terms, z = 1
    // maps to 0 and z = 5001 to about 1.
    projection.m34 = 1.0f;
    projection.m43 = -1.0002f;
    return projection;
}

// An item whose impostor texture waits for its nine views.
bool WaitsForAtlas(const ModelEntry* entry)
{
    // The last two tests protect the caller: BuildImpostorTextures reads models[0] and copies into
    // impostorTexture without checking either again.
    return entry && entry->useImpostors && !entry->impostorFilled && entry->modelCount > 0 &&
           entry->impostorTexture >= 0;
}

// Renders into the texture until it goes out of scope; Started is false when the texture
// could not be made the target.
class RenderTarget {
public:
    RenderTarget(IDevice& device, TexHandle& texture) : m_device(device), m_started(device.RenderToTexStart(&texture, true, nullptr)) {}
    // A copy would end the same render pass a second time in its destructor.
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;
    ~RenderTarget()
    {
        // Only a start that succeeded is paired with an end.
        if (m_started)
            m_device.RenderToTexEnd();
    }
    bool Started() const { return m_started; }

private:
    IDevice& m_device;
    bool m_started;
};

}  // namespace

// Sorts the order array in place and leaves the entries untouched. The sorted list is walked in
// runs that share model and fog band, and each run is cut into batches of at most kImpostorQuads
// cards. Camera, lighting and blend state are set once, textures, buffers and fog plane once per
// run, and the card registers once per batch.
void AnimatedModelsServer::DrawImpostors(const ImpostorEntry* entries, int32_t* order, int count)
{
    IDevice* device = ModelDevice();
    IHlslShader* vertexShader = m_impostorVertexShader;
    IHlslShader* pixelShader = m_impostorPixelShader;
    if (count <= 0 || !device)
        return;
    SortImpostors(entries, order, count);
    AddStatLine("impostors = ", count);
    int dips = 0;
    if (vertexShader && pixelShader) {
        device->SetCullMode(kCullNone, false);
        const CMatrix& camera = *device->GetCameraMatrix();
        SetShaderMatrix(*vertexShader, "mViewProj", CMatrix::Multiply(camera, *device->GetProjectionMatrix()));
        const ModelLightingCache& cache = m_lighting;
        SetShaderVector(*vertexShader, "g_FogTerm", cache.fogTerm.x, cache.fogTerm.y, cache.fogTerm.z, 0.0f);
        float heading = 0.0f, pitch = 0.0f, roll = 0.0f;
        camera.ToEuler(heading, pitch, roll);
        // Only the heading is undone, so the cards turn about the vertical axis and stay upright
        // when the camera pitches or rolls.
        SetShaderMatrix(*vertexShader, "mBillboard", CMatrix::FromEuler(-heading, 0.0f, 0.0f));
        vertexShader->Apply();
        pixelShader->Apply();
        device->SetTextureOp(0, kColourChannel, kSelectTexture);
        device->SetTextureOp(0, kAlphaChannel, kSelectTexture);
        device->SetBlendMode(kBlendOff, false);
        device->SetAlphaTest(CVAR(alphaTestWorld).GetI(), false);
        SetShaderColour(*pixelShader, "g_Ambient", cache.plant);
        SetShaderColour(*pixelShader, "g_Diffuse", cache.plantDiffuse);
        if (CVAR(g_globalModelsLightmap).GetB()) {
            const std::array<float, 4>& p = cache.lightmapParams;
            SetShaderVector(*vertexShader, "globalLightmapParams", p[0], p[1], p[2], p[3]);
            device->SetTexture(1, cache.lightmap, -1.0);
        }
        const CVector eye = *device->GetCameraPosition();
        // Left uninitialised on purpose of size alone: each batch writes its first 4 * n floats
        // and uploads just those n registers.
        std::array<float, 4 * kImpostorQuads> registers;
        for (int first = 0; first < count;) {
            // The reference is bound to the entry, not to the index, so head and record stay valid
            // while the batch loop moves first forward.
            const ImpostorEntry& head = entries[order[first]];
            const int band = head.node->GetBorderBand();
            int end = first + 1;
            // The sort has put equal model and band side by side. A run may use the head's
            // texture, buffers and fog plane for all its cards only because both tests hold.
            while (end < count && entries[order[end]].model == head.model &&
                   entries[order[end]].node->GetBorderBand() == band)
                ++end;
            const ModelEntry& record = *head.record;
            device->SetTexture(0, record.impostorTexture, -1.0);
            device->SetStreamSource(0, record.impostorVertexBuffer);
            device->SetIndices(record.impostorIndexBuffer, 0);
            const std::array<float, 4> plane = WorldFogPlane(band);
            SetShaderVector(*vertexShader, "g_fogPlane", plane[0], plane[1], plane[2], plane[3]);
            for (; first < end;) {
                // A run of 130 cards goes out as batches of 60, 60 and 10, which makes three draw
                // calls.
                const int n = std::min(end - first, kImpostorQuads);
                for (int i = 0; i < n; ++i) {
                    SgNode& node = *entries[order[first + i]].node;
                    const CVector position = node.GetRenderWorldPosition();
                    const int view = ImpostorView(node.GetRenderWorldRotation(), position, eye);
                    // The scale is taken from the x component alone, so a node scaled unevenly
                    // gets a card sized by x.
                    const std::array<float, 4> constant =
                        ImpostorConstant(position, record.impostorBaseHeight, node.GetScale().x, view);
                    // Four floats per card: card 2 fills floats 8 to 11, which arrive in register
                    // 22.
                    std::copy(constant.begin(), constant.end(), registers.begin() + 4 * i);
                }
                device->SetVertexShaderConstantF(kFirstImpostorRegister, registers.data(), uint32_t(n));
                // Each card has four vertices and two triangles, so the index buffer must hold its
                // quads in card order from the start.
                device->DrawIndexedPrimitiveInPass(PRIMITIVE_TRIANGLE_LIST, 0, 4 * n, 0, 2 * n);
                ++dips;
                first += n;
            }
        }
        device->SetBlendMode(kBlendOff, false);
    }
    AddStatLine("impostors tris = ", 2 * count);
    AddStatLine("impostors dips = ", dips);
}

// Renders the atlas of every item that waits for one, going through a shared temporary target and
// copying the result into the item's own texture. It replaces the camera and projection while it
// works and puts them back at the end.
void AnimatedModelsServer::BuildImpostorTextures()
{
    IDevice* device = ModelDevice();
    if (!device)
        return;
    bool pending = false;
    for (int item = 0; item < GetItemCount(); ++item)
        pending |= WaitsForAtlas(GetEntry(item));
    // Leaves before any device state is touched, which keeps calls with nothing to render cheap.
    if (!pending)
        return;
    // A scene is opened only when none is running, and only that one is closed at the end; a
    // caller's scene stays open.
    const bool ownScene = !device->IsInScene();
    if (ownScene)
        device->BeginScene();
    device->SetBlendMode(kBlendOff, false);
    device->SetCullMode(kCullCounterClockwise, false);
    device->SetAlphaTest(CVAR(alphaTestWorld).GetI(), false);
    device->SetDepthMode(kAtlasDepthMode, false);
    // The atlas must hold unfogged colours, since DrawImpostors hands the fog terms to the shader
    // for the place where each card stands.
    device->SetFogEnable(false, false);
    for (int stage = 0; stage < kAtlasTextureStages; ++stage)
        device->ResetTexCoords(stage);
    UpdateRenderParams(false);
    TexHandle clearing = device->CreateTexture(nullptr, kClearingTarget, kImpostorTextureSize, kImpostorTextureSize, 0);
    TexHandle temporary = device->CreateTexture(nullptr, kTemporaryTarget, kImpostorTextureSize, kImpostorTextureSize, 0);
    // Copied by value, because the device's matrices are overwritten for each item below.
    const CMatrix savedCamera = *device->GetCameraMatrix();
    const CMatrix savedProjection = *device->GetProjectionMatrix();
    for (int item = 0; item < GetItemCount(); ++item) {
        ModelEntry* entry = MutableEntry(item);
        if (!WaitsForAtlas(entry))
            continue;
        AnimatedModel& model = *entry->models[0];
        const CVector& low = model.m_BoundsMin;
        const CVector& high = model.m_BoundsMax;
        const float height = high.y - low.y;
        // Written as a negation so that NaN is rejected along with zero and negative heights. The
        // height is a divisor in ImpostorProjection.
        if (!(height > 0.0f))
            continue;
        const float middle = low.y + 0.5f * height;
        // The camera stands at mid-height on the negative z side, where half the height spans
        // 11.25 degrees. A model 4 units tall is seen from 2 / tan(11.25 degrees), about 10.05
        // units.
        const CMatrix view = CMatrix::LookAt(CVector(0.0f, middle, -0.5f * height / std::tan(std::numbers::pi_v<float> / 16.0f)),
                                             CVector(0.0f, middle, 0.0f), CVector(0.0f, 1.0f, 0.0f));
        device->SetViewMatrix(&view);
        device->SetCameraMatrix(&view);
        const CMatrix projection = ImpostorProjection(height, high.x - low.x, high.z - low.z);
        device->SetProjectionMatrix(&projection);
        {
            const RenderTarget target(*device, clearing);
            if (target.Started())
                device->Clear(kClearTargetAndDepth, 0);
        }
        {
            // The inner block ends the render pass before CopyTexture reads the temporary texture.
            const RenderTarget target(*device, temporary);
            if (target.Started()) {
                device->Clear(kClearTargetAndDepth, 0);
                // View 5, for example, is turned 200 degrees and lands in column 2, row 1, at
                // pixel (170, 85).
                for (int k = 0; k < kImpostorViewCount; ++k)
                    RenderImpostorView(model, kViewStepDegrees * float(k), kAtlasCell * (k % kAtlasColumns),
                                       kAtlasCell * (k / kAtlasColumns));
            }
        }
        device->CopyTexture(entry->impostorTexture, temporary, false);
        entry->impostorFilled = true;
    }
    device->SetViewMatrix(&savedCamera);
    device->SetCameraMatrix(&savedCamera);
    device->SetProjectionMatrix(&savedProjection);
    if (clearing >= 0)
        device->ReleaseTexture(clearing);
    if (temporary >= 0)
        device->ReleaseTexture(temporary);
    if (ownScene)
        device->EndScene();
}

// Draws one turned view of the model into the cell whose top left corner is (x, y). The caller
// must already have set the target, camera and projection, and cleared the target.
void AnimatedModelsServer::RenderImpostorView(AnimatedModel& model, float angle, int x, int y)
{
    IDevice* device = ModelDevice();
    if (!device)
        return;
    const D3DVIEWPORT9 viewport = {uint32_t(x), uint32_t(y), uint32_t(kAtlasCell), uint32_t(kAtlasCell), 0.0f, 1.0f};
    device->SetViewport(viewport);
    // A new instance for each view keeps animation state from carrying over from one view to the
    // next.
    AnimatedModelInstance instance;
    instance.SetModel(&model);
    instance.SetAction(0);
    const float radians = angle * kDegreesToRadians;
    const float c = std::cos(radians), s = std::sin(radians);
    CMatrix turn = CMatrix::Identity();
    turn.m11 = c;
    turn.m13 = -s;
    turn.m31 = s;
    turn.m33 = c;
    // The turn goes into the view matrix, so all nine views share one camera and projection. It
    // must be popped before returning, or the next view would add its angle to this one.
    device->PushMultiplyViewMatrix(&turn);
    for (const ModelMesh& mesh : model.m_Meshes) {
        if (mesh.node < 0)
            continue;
        const MeshMaterial* material = model.GetMeshMaterial(mesh, 0);
        // A mesh without a material is still drawn, with a null effect.
        IEffect* effect = material ? material->Apply(MaterialPass::PLAIN) : nullptr;
        DrawInstanceMesh(instance, model, mesh, effect);
    }
    device->PopViewMatrix();
}

void AnimatedModelsServer::DrawInstanceMesh(const AnimatedModelInstance& instance, AnimatedModel& model,
                                            const ModelMesh& mesh, IEffect* effect)
{
    if (effect)
        UploadEffectParams(effect);
    // The index comes from the mesh's address, so the argument must be an element of
    // model.m_Meshes itself; a copy would give a meaningless index.
    model.DrawMesh(int(&mesh - model.m_Meshes.data()), instance, effect);
}
