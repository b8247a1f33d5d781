/*
 * Builds scene nodes for scripts, and finds or removes them. The four creation natives differ in
 * two choices, collision or not and what the fourth argument means, and pass both to
 * CreateFromArguments, which fills a NodeRequest from the slots in order. CreateNodeFromScript
 * then makes the node, attaches it to the scene root, places it and files it for collision and the
 * grid. Nothing is created until every required argument and the world have been checked.
 */
#include "Game/Natives/SceneNatives.h"

#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/script/sArgStack.h"
#include "Core/timer/Timer.h"
#include "Engine/scene/NodeWalk.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/nodes/SgNode.h"
#include "Engine/tkxapp.h"
#include "Engine/world/World.h"
#include "Game/Natives/NativeArguments.h"
#include "Game/Natives/NativeTargets.h"

#include <algorithm>
#include <climits>

namespace {

// The node's owner object: none for a node of a script.
constexpr int kOwnerObjectParam = 8704;
constexpr int kNoTimeToLive = -1;

// Carries the checked arguments from the slots to the node. The defaults stand for what a native
// does not read: no lifetime, no release, no collision and no name.
struct NodeRequest {
    const char* model = nullptr;
    CVector position;
    Quaternion rotation;
    int timeToLive = kNoTimeToLive;
    bool releaseWhenFree = false;
    bool collision = false;
    const char* name = nullptr;
};

SgNode* MakeNode(const char* model)
{
    const tkx::tkxApplication* application = tkx::APP0;
    if (!application || !model)
        return nullptr;
    // A model name that gives no handle ends as null here, the same answer as a null name or a
    // missing application.
    const ServerItemHandle handle = application->FindServerItemHandle(CStr(model));
    return handle ? application->CreateNodeFromHandle(handle) : nullptr;
}

int TimeOfDeath(int timeToLive)
{
    const int64_t now = tkx::g_Kernel->GetTimer()->GetCurrentTime();
    // The sum is made in 64 bits and capped before the cast, so a long lifetime can't wrap into a
    // negative time: at 2147483000 a lifetime of 5000 would give 2147488000 and becomes
    // 2147483647.
    return static_cast<int>(std::min<int64_t>(now + timeToLive, INT_MAX));
}

// The node under the world's scene root at the pose, pushed as the result.
int CreateNodeFromScript(sArgStack& stack, World& world, const NodeRequest& request)
{
    SgNode* node = MakeNode(request.model);
    if (!node) {
        // A model that can't be made is no refusal: the arguments were right, so the call ends
        // normally without a node.
        stack.PushOut().SetObject(nullptr);
        return kNativeNoResult;
    }
    if (request.name)
        node->SetName(CStr(request.name));
    SceneGraph& graph = world.GetSceneGraph();
    // The default of -1, which the release natives leave in place, skips the timed list, and so
    // does a script's own value of 0 or less.
    if (request.timeToLive > 0)
        graph.AddTimedNode(node, TimeOfDeath(request.timeToLive));
    graph.GetRoot()->AddChild(node);
    const int32_t noOwner = 0;
    node->SetParam(kOwnerObjectParam, &noOwner);
    node->SetScale(CVector(1.0f, 1.0f, 1.0f));
    // Asked for after AddChild, when the scene root already holds the node.
    if (request.releaseWhenFree)
        graph.RemoveIfFree(node);
    node->SetOrigin(request.position);
    node->SetRotation(request.rotation);
    // Follows both pose setters, so that the collision and grid steps below find the node at its
    // final place.
    node->Update(true, false);
    // Placed first: the landscape files the node's collision under the cells where it stands.
    if (request.collision)
        world.GetLandscape().LinkNodeCollision(node);
    graph.LinkToGrid(node);
    stack.PushOut().SetObject(node);
    return kNativeRan;
}

// Model, position and rotation: the first three arguments of every creation native.
bool TakePlacement(NativeArguments& in, NodeRequest& request)
{
    return in.TakeString(request.model) && in.TakeVector(request.position) && in.TakeQuaternion(request.rotation);
}

// A fifth argument names the node when it is a string; any other kind is passed over.
void TakeOptionalName(NativeArguments& in, NodeRequest& request)
{
    // With four arguments there is no slot left to take, so the count is tested first; arguments
    // after the fifth are never read.
    if (in.Count() < 5)
        return;
    const sFuncArg& name = in.TakeAny();
    if (name.m_type == ARGTYPE_STRING)
        request.name = name.m_str;
}

using TakeLast = bool (*)(NativeArguments& in, NodeRequest& request);

bool TakeTimeToLive(NativeArguments& in, NodeRequest& request)
{
    return in.TakeInteger(request.timeToLive);
}

bool TakeReleaseWhenFree(NativeArguments& in, NodeRequest& request)
{
    return in.TakeFlag(request.releaseWhenFree);
}

// The placement and the fourth argument (collision nodes may add a name), then the node.
int CreateFromArguments(sArgStack& stack, bool collision, TakeLast takeFourth, const char* logLine)
{
    NativeArguments in(stack);
    World* world = GetGameWorld();
    NodeRequest request;
    request.collision = collision;
    // Collision natives accept four or more arguments, the effect natives exactly four. The slots
    // are then taken in the order model, position, rotation, fourth; && stops at the first misfit,
    // which keeps later takes from reading the wrong slot.
    if (!(collision ? in.CountAtLeast(4) : in.CountIs(4)) || !TakePlacement(in, request) ||
        !takeFourth(in, request) || !world)
        return kNativeRefused;
    if (collision)
        TakeOptionalName(in, request);
    tkx::LogLine(tkx::LOG_INFO, logLine);
    return CreateNodeFromScript(stack, *world, request);
}

}  // namespace

int n_CreateEffectTTLed(sArgStack& stack)
{
    return CreateFromArguments(stack, false, TakeTimeToLive, "Creating TTLed effect node from script");
}

int n_CreateEffectInsertedInRemove(sArgStack& stack)
{
    return CreateFromArguments(stack, false, TakeReleaseWhenFree,
                               "Creating inserted in RemoveIfFree effect node from script");
}

int n_CreateNodeTTLed(sArgStack& stack)
{
    return CreateFromArguments(stack, true, TakeTimeToLive, "Creating TTLed node from script");
}

int n_CreateNodeInsertedInRemove(sArgStack& stack)
{
    return CreateFromArguments(stack, true, TakeReleaseWhenFree, "Creating inserted in RemoveIfFree node from script");
}

int n_RemoveNode(sArgStack& stack)
{
    NativeArguments in(stack);
    Object* object = nullptr;
    World* world = GetGameWorld();
    if (!in.CountIs(1) || !in.TakeObject(object) || !world)
        return kNativeRefused;
    // An object that is no scene node ends the call without a result instead of refusing it.
    SgNode* node = AsSceneNode(object);
    if (!node)
        return kNativeNoResult;
    world->GetSceneGraph().RemoveNode(&node);
    return kNativeRan;
}

int n_GetNodeByName(sArgStack& stack)
{
    NativeArguments in(stack);
    const char* name = nullptr;
    World* world = GetGameWorld();
    if (!in.CountIs(1) || !in.TakeString(name) || !world)
        return kNativeRefused;
    // A null name skips the search and is answered like a name that no node has.
    SgNode* node = name ? world->GetSceneGraph().FindNodeByName(CStr(name)) : nullptr;
    if (!node)
        return kNativeNoResult;
    stack.PushOut().SetObject(node);
    return kNativeRan;
}
