// The model node's life with its server and the scene: attaching, copying, the shape it gives
// back, the animation step and the drawing. Its parameters are in SgAnimatedModelNodeParams.cpp.
#include "Engine/scene/nodes/SgAnimatedModelNode.h"

#include "Core/Kernel.h"
#include "Core/timer/Timer.h"
#include "Engine/DeviceValues.h"
#include "Engine/ThreadChecks.h"
#include "Engine/landscape/CellShape.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/SceneServices.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/scene/servers/AnimatedModelParams.h"
#include "Engine/scene/servers/DataServer.h"
#include "Engine/skelModel/AnimatedModelInstance.h"
#include "Engine/tkxapp.h"
#include "dxrender9/IDevice.h"

#include <cmath>

namespace {

// A rotation part this large about x or z tilts the model off the vertical.
constexpr float kTiltEpsilon = 1e-10f;
// Render flag bit that keeps the lighting and culling of the pass.
constexpr int kKeepLightingFlag = 4;
constexpr int kEveryFrame = 1, kEverySecondFrame = 2, kEveryFourthFrame = 4, kEveryTenthFrame = 10;

int FrameCount()
{
    return tkx::g_Kernel->GetTimer()->GetFrameCount();
}

}  // namespace

tkx::Class SgAnimatedModelNode::s_class = {"SgAnimatedModelNode", sizeof(SgAnimatedModelNode),
                                           tkx::CreateInstanceOf<SgAnimatedModelNode>, &SgNode::StaticClass};

SgAnimatedModelNode::SgAnimatedModelNode()
{
    Attach();
}

// m_instance and m_effects are left at null, so the copy does not share the playback records that
// the server gave to the other node.
SgAnimatedModelNode::SgAnimatedModelNode(const SgAnimatedModelNode& other)
    : SgNode(other),
      m_action(other.m_action),
      m_actions(other.m_actions),
      m_linkPointFilter(other.m_linkPointFilter),
      m_skin(other.m_skin),
      m_frozen(other.m_frozen),
      m_castShadow(other.m_castShadow),
      m_passable(other.m_passable)
{
    // Only the number and the choices are taken over; whatever else the configuration holds stays
    // as its default constructor made it.
    m_configuration.m_Number = other.m_configuration.m_Number;
    m_configuration.m_Choices = other.m_configuration.m_Choices;
    Attach();
}

SgAnimatedModelNode::~SgAnimatedModelNode()
{
    // The owner is reset before this node drops its reference, since a shape that others still
    // hold lives on after the node and must not point back to it.
    if (m_shape)
        m_shape->ResetOwner();
    ReleaseShape();
    // The registration bits tell which links exist, and the server and the graph are looked up
    // again because either may be null by now.
    if ((GetRegistration() & kAttachedToServer) != 0)
        if (DataServer* server = ModelsServer())
            server->DetachNode(this);
    if ((GetRegistration() & kRegistered) != 0)
        if (SceneGraph* graph = GetSceneGraph())
            graph->UnregisterNode(this);
    SetRegistration(0);
}

Object* SgAnimatedModelNode::Clone() const
{
    return new SgAnimatedModelNode(*this);
}

DataServer* SgAnimatedModelNode::ModelsServer() const
{
    return SceneModelsServer();
}

INodeServer* SgAnimatedModelNode::GetServer()
{
    return ModelsServer();
}

void SgAnimatedModelNode::Attach()
{
    // The bit is set even when there is no server; the destructor then tests both the bit and the
    // server.
    SetRegistration(GetRegistration() | kAttachedToServer);
    if (DataServer* server = ModelsServer())
        server->AttachNode(this);
}

void SgAnimatedModelNode::ReleaseShape()
{
    // The member is cleared before the release, so the node no longer shows the shape while
    // Release runs.
    ICellShape* shape = m_shape;
    m_shape = nullptr;
    if (shape)
        shape->Release();
}

bool SgAnimatedModelNode::Update(bool recurse, bool force)
{
    const bool result = SgNode::Update(recurse, force);
    const Quaternion& rotation = GetWorldRotation();
    // A pure turn about y has x and z at 0 and leaves the flag alone. Nothing here sets it back:
    // kUseImpostors can, but the next Update clears it again while the tilt lasts.
    if (m_impostorAllowed && (std::fabs(rotation.x) >= kTiltEpsilon || std::fabs(rotation.z) >= kTiltEpsilon))
        m_impostorAllowed = false;
    return result;
}

// The limits are exclusive: a size of 16 gives 2 frames, 8 gives 4, and 4 gives 10.
int SgAnimatedModelNode::AnimationInterval(float projectedSize)
{
    if (projectedSize > kEveryFrameSize)
        return kEveryFrame;
    if (projectedSize > kEverySecondFrameSize)
        return kEverySecondFrame;
    if (projectedSize > kEveryFourthFrameSize)
        return kEveryFourthFrame;
    return kEveryTenthFrame;
}

bool SgAnimatedModelNode::Tick(int step, int now, bool)
{
    tkx::AssertMainThread();
    DataServer* server = ModelsServer();
    if (GetServerItem() < 0 || !server)
        return false;
    if (!m_instance || m_instance->m_NoAnimation)
        return true;
    const int frame = FrameCount();
    // In frame 100 the node must have been drawn in frame 99. The stamps are left alone here, so a
    // model that comes back into view gets the whole hidden time in its next step.
    if (GetPreviousVisibleFrame() != frame - 1)
        return false;
    const float size = tkx::APP0->GetProjectedSize(GetWorldCenter(), GetRadius());
    // The interval is worked out on every tick that gets here, so a model that grows on screen
    // cuts short a wait already begun: last stepped in frame 100 with interval 10, it steps in
    // frame 103 if its size then passes 16.
    m_animationInterval = AnimationInterval(size);
    // Last stepped in frame 100 with interval 4, the model waits through 101 to 103 and steps in
    // 104.
    if (frame == m_lastAnimatedFrame || frame < m_lastAnimatedFrame + m_animationInterval)
        return true;
    // Before the first step the time since the last one is unknown: the frame's step stands in.
    const int elapsed = m_lastAnimatedTime >= 0 ? now - m_lastAnimatedTime : step;
    // With no time passed the server is not called, but the stamps below still move, so the wait
    // starts anew from this frame.
    if (elapsed != 0)
        server->AnimateNode(GetServerItem(), {this, elapsed}, 1);
    m_lastAnimatedTime = now;
    m_lastAnimatedFrame = frame;
    return true;
}

bool SgAnimatedModelNode::Render(int flags, const CMatrix* matrix, int, int)
{
    DataServer* server = ModelsServer();
    if (GetServerItem() < 0 || !server)
        return false;
    SceneGraph* graph = GetSceneGraph();
    if ((flags & kKeepLightingFlag) == 0) {
        if (graph)
            graph->SetSunLightForNode(*this);
        if (tkx::IDevice* device = SceneDevice())
            device->SetCullMode(tkx::kCullCounterClockwise, false);
    }
    CMatrix placement;
    GetRenderWorldMatrix(placement, flags, matrix ? *matrix : CMatrix::Identity());
    // The record points to the local placement matrix, so both are valid only during the
    // RenderItem call. Without a scene graph the node is drawn fully opaque.
    const ModelItemRender record{&placement, graph ? graph->GetNodeAlpha(this) : 1.0f, this};
    server->RenderItem(GetServerItem(), &record);
    return true;
}

void SgAnimatedModelNode::ComputeLocalBounds(CVector& min, CVector& max)
{
    // The box holds the minimum x, y, z and then the maximum. The query's result is not checked: a
    // server that writes nothing leaves the zeros.
    float box[6] = {};
    if (GetServerItem() >= 0) {
        BoundingBoxQuery query{this, box};
        GetServerItemParam(model_item::kBoundingBox, &query);
    }
    min.Set(box[0], box[1], box[2]);
    max.Set(box[3], box[4], box[5]);
}
