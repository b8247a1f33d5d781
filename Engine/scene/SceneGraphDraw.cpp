// Drawing of the collected nodes pass by pass: the animated models and the particles of a class
// in one batch through their server, every other kind node by node between the server's begin
// and end calls; the highlight contour through the stencil; single nodes for the interface's
// model views.
#include "Engine/scene/SceneGraph.h"

#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/timer/Timer.h"
#include "Engine/DeviceValues.h"
#include "Engine/scene/ISceneShadowPass.h"
#include "Engine/scene/SceneServices.h"
#include "Engine/scene/servers/DataServer.h"
#include "dxrender9/IDevice.h"

#include <iterator>

namespace {

// The classes a pass draws, in order, each group while its console variable is on.
struct PassGroup {
    // A pointer to the member, not a copy of the value, so a change at the console takes effect
    // with the next pass.
    tkx::CVar tkx::EngineConfig::* enabled;
    // Groups with fewer than three classes leave null entries at the end, which RenderCollected
    // skips.
    const char* classes[3];
};

constexpr PassGroup kMainPassGroups[] = {
    {&tkx::EngineConfig::esRender, {"SgSpriteNode", "SgLinesNode", "SgParticlesOpaqueNode"}},
    {&tkx::EngineConfig::dsRender, {"SgGameUnitNode", "SgAnimatedModelNode", "SgDecalsNode"}},
    {&tkx::EngineConfig::snd_Enable, {"SgSoundSourceNode"}},
};
constexpr PassGroup kBlendedPassGroups[] = {
    {&tkx::EngineConfig::esRender, {"SgParticlesNode", "SgProjectorNode", "SgPointLightSourceNode"}},
};
// The reflection is limited to models; units come after the other animated models here, the
// reverse of the main pass.
constexpr PassGroup kReflectedPassGroups[] = {
    {&tkx::EngineConfig::dsRender, {"SgAnimatedModelNode", "SgGameUnitNode"}},
};

// The class id serves directly as the index into the collection's arrays, hence the range check.
// An unknown class or an id outside the slots gives -1 and is not drawn.
int ClassSlot(const char* name)
{
    const tkx::Class* nodeClass = tkx::g_Kernel->FindClass(name);
    return nodeClass && nodeClass->m_classId >= 0 && nodeClass->m_classId < scenegrid::kNodeClassSlots
               ? nodeClass->m_classId
               : -1;
}

// Null for a node without a server and also for a server of another type, so callers need just one
// check.
DataServer* ServerOf(SgNode* node)
{
    return dynamic_cast<DataServer*>(node->GetServer());
}

bool DrawsInBatches(const DataServer* server)
{
    return server && (server == SceneModelsServer() || server == SceneParticlesServer());
}

ModelRenderParams Params(int mode, bool reflectedPass)
{
    ModelRenderParams params;
    params.mode = mode;
    params.reflectedPass = reflectedPass;
    return params;
}

}  // namespace

// Draws from the lists of the last collection without changing them, so several passes can use the
// same lists. The shadow pass does not use them here: it goes to its own object and returns. An
// unknown pass draws nothing.
void SceneGraph::RenderCollected(int pass)
{
    const tkx::Timer* timer = tkx::g_Kernel->GetTimer();
    const int now = static_cast<int>(timer->GetCurrentTime());
    const int step = timer->GetFrameTime();
    const PassGroup* begin = nullptr;
    const PassGroup* end = nullptr;
    switch (pass) {
    case kMainPass:
        begin = std::begin(kMainPassGroups), end = std::end(kMainPassGroups);
        break;
    case kBlendedPass:
        begin = std::begin(kBlendedPassGroups), end = std::end(kBlendedPassGroups);
        break;
    case kShadowPass:
        if (m_shadowPass)
            m_shadowPass->RenderShadowMaps();
        return;
    case kReflectedPass:
        begin = std::begin(kReflectedPassGroups), end = std::end(kReflectedPassGroups);
        break;
    default:
        return;
    }
    tkx::EngineConfig* config = tkx::g_Kernel->GetEngineCfg();
    for (const PassGroup* group = begin; group != end; ++group) {
        // The member access binds before the pointer-to-member operator, so this reads the
        // variable that group->enabled selects in config. A switched-off variable skips its group
        // only.
        if (!(config->*group->enabled).GetB())
            continue;
        for (const char* name : group->classes)
            if (name)
                if (const int slot = ClassSlot(name); slot >= 0)
                    RenderClass(slot, pass, step, now);
    }
    // Transparent models come after the blended classes of the pass. They stand outside the
    // groups, so they are drawn even with esRender off.
    if (pass == kBlendedPass)
        if (DataServer* models = SceneModelsServer())
            models->RenderTransparent(m_transparentNodes.data(), m_transparentCount);
}

// The server of the first node is used for the whole list, so all collected nodes of one class
// must belong to the same server.
void SceneGraph::RenderClass(int classSlot, int pass, int step, int now)
{
    const int count = m_classCounts[classSlot];
    if (count == 0)
        return;
    // Start of the block that AddToClass filled for this slot; the two formulas must stay alike.
    SgNode** nodes = m_classNodes.data() + size_t(classSlot) * kMaxCollectedPerClass;
    DataServer* server = ServerOf(nodes[0]);
    if (!server)
        return;
    if (DrawsInBatches(server)) {
        // A batching server gets the whole list in one call, and neither step nor now reaches it.
        server->Render(nodes, count, Params(0, pass == kReflectedPass));
        return;
    }
    // Every node starts from the server's freshly pushed begin states.
    server->RenderItem(DataServer::kBeginBatch, nullptr);
    // Closing and reopening the batch before each node pops whatever the previous one changed. The
    // first pair closes the batch opened above, so begins and ends balance: three nodes make four
    // of each.
    for (int i = 0; i < count; ++i) {
        server->RenderItem(DataServer::kEndBatch, nullptr);
        server->RenderItem(DataServer::kBeginBatch, nullptr);
        nodes[i]->Render(0, nullptr, step, now);
    }
    server->RenderItem(DataServer::kEndBatch, nullptr);
}

// Draws the same nodes twice, first as a mask and then as a contour. RenderHighlightPass pops the
// states pushed here before each of its calls, so a push added here needs its pop there.
void SceneGraph::RenderHighlighted()
{
    if (m_highlighted.empty())
        return;
    DataServer* models = SceneModelsServer();
    tkx::IDevice* device = SceneDevice();
    if (!models || !device)
        return;
    const int frame = tkx::g_Kernel->GetTimer()->GetFrameCount();
    m_highlightDrawn.clear();
    // Keeps the nodes collected in this very frame, so a highlighted node out of view costs
    // nothing. The server must match as well, since one call to the models server draws them all.
    for (SgNode* node : m_highlighted)
        if (node->GetVisibleFrame() == frame && node->GetServer() == static_cast<INodeServer*>(models))
            m_highlightDrawn.push_back(node);
    if (m_highlightDrawn.empty())
        return;
    const int count = int(m_highlightDrawn.size());
    // The mask pass writes the stencil level where the models are; the contour pass draws the
    // wider outline only around them.
    device->PushAndSetDepthMode(0);
    device->PushAndSetCullMode(tkx::kCullCounterClockwise);
    device->SetAlphaTest(0, false);
    device->PushAndSetLighting(false);
    device->PushAndSetBlendMode(4);
    device->PushAndSetFogEnable(false);
    // With both stages off no texture enters the mask, whose purpose is the stencil and not the
    // colour.
    for (const int stage : {0, 1}) {
        device->SetTextureOp(stage, tkx::kColourChannel, tkx::kStageOff);
        device->SetTextureOp(stage, tkx::kAlphaChannel, tkx::kStageOff);
    }
    // Opened here but closed inside the contour call of RenderHighlightPass. Returning between the
    // two calls would leave the stencil mask active.
    device->BeginStencilMask();
    RenderHighlightPass(models, count, false);

    // The mask call has popped its five states, so the contour needs a full set of its own.
    device->PushAndSetDepthMode(1);
    device->PushAndSetCullMode(tkx::kCullNone);
    device->SetAlphaTest(0, false);
    device->PushAndSetLighting(false);
    device->PushAndSetBlendMode(2);
    device->PushAndSetFogEnable(false);
    // Colour and alpha both come from the texture factor, which gives the outline one flat tone
    // whatever textures the models carry.
    device->SetTextureOp(0, tkx::kColourChannel, tkx::kSelectFactor);
    device->SetTextureOp(0, tkx::kAlphaChannel, tkx::kSelectFactor);
    device->SetTextureOp(1, tkx::kColourChannel, tkx::kStageOff);
    device->SetTextureOp(1, tkx::kAlphaChannel, tkx::kStageOff);
    RenderHighlightPass(models, count, true);
}

// Mode 1 draws the mask and mode 4 the contour. Expects the depth, cull, lighting, blend and fog
// states pushed by the caller and pops one of each.
void SceneGraph::RenderHighlightPass(DataServer* models, int count, bool contour)
{
    tkx::IDevice* device = SceneDevice();
    models->Render(m_highlightDrawn.data(), count, Params(contour ? 4 : 1, false));
    if (contour)
        device->EndStencilMask();
    device->PopDepthMode();
    device->PopCullMode();
    device->PopLighting();
    device->PopBlendMode();
    device->PopFogEnable();
    // The stage operations are set without a push, so they are put back by hand: texture times
    // lighting for the colour, alpha from the texture.
    device->SetTextureOp(0, tkx::kColourChannel, tkx::kModulate);
    device->SetTextureOp(0, tkx::kAlphaChannel, tkx::kSelectTexture);
}

// Draws one node outside the collection, under the given matrix in place of its own position. A
// null node, a server of another type or a missing device ends it before any state is touched.
void SceneGraph::RenderNodeWithMatrix(SgNode* node, const CMatrix& matrix)
{
    DataServer* server = node ? ServerOf(node) : nullptr;
    tkx::IDevice* device = SceneDevice();
    if (!server || !device)
        return;
    // The server draws the node under its render matrix: the view undoes that first.
    const CMatrix view = CMatrix::Multiply(node->GetRenderMatrix().Inverse(), matrix);
    // The node's own render matrix and its inverse cancel out, so matrix alone places the model in
    // the current view.
    device->PushMultiplyViewMatrix(&view);
    // A widget has no fogged border.
    const int band = node->GetBorderBand();
    // The band is part of the node and would otherwise stay changed in the world, so the old value
    // is put back after drawing.
    node->SetBorderBand(-1);
    // These kinds are drawn through the server's list call, here with a list of one. The test
    // accepts derived classes too.
    if (node->IsKindOf("SgAnimatedModelNode") || node->IsKindOf("SgParticlesNode")) {
        SgNode* alone = node;
        server->Render(&alone, 1, Params(0, false));
    } else {
        const int now = static_cast<int>(tkx::g_Kernel->GetTimer()->GetCurrentTime());
        server->RenderItem(DataServer::kBeginBatch, nullptr);
        // A fixed step of 10 is passed instead of the frame time that RenderCollected uses.
        node->Render(0, nullptr, 10, now);
        server->RenderItem(DataServer::kEndBatch, nullptr);
    }
    node->SetBorderBand(band);
    device->PopViewMatrix();
}
