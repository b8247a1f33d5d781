/*
 * Turns a server item into a scene node, sets its parameters and scale, and updates it before
 * handing it back. The oriented variants also put the node under the world root, pose it and link
 * it into the grid; the one that takes a name resolves the handle and passes it on. StopEffect
 * later winds such a tree down and leaves its removal to the scene graph.
 */
#include "GameLogic/Objects/PhysicBodies/Effects.h"

#include "Engine/scene/NodeWalk.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/scene/nodes/SgNode.h"
#include "Engine/tkxapp.h"
#include "GameLogic/Objects/PhysicBodies/PhysicBody.h"

namespace ai {
namespace {

constexpr int kActionParam = 8704;
constexpr int kNoAction = -1;

SgNode* CreateNode(const CStr& name)
{
    return tkx::APP0 ? tkx::APP0->CreateNodeFromHandle(tkx::APP0->GetServerItemHandle(name)) : nullptr;
}

}  // namespace

SgNode* CreateEffect(const CStr& name, int action, const CVector& scale, int32_t bodyWord, bool addToScene)
{
    SgNode* node = CreateNode(name);
    if (!node)
        return nullptr;
    SceneGraph* graph = GetSceneGraph();
    // Without a scene graph the node is still made and returned, but unparented, just as when
    // addToScene is false.
    if (addToScene && graph)
        graph->GetRoot()->AddChild(node);
    if (action != kNoAction)
        node->SetParam(kActionParam, &action);
    node->SetParam(PhysicBody::kBodyWordParam, &bodyWord);
    node->SetScale(scale);
    node->Update(false, true);
    return node;
}

SgNode* CreateOrientedEffect(const CStr& name, const CVector& position, const Quaternion& rotation,
                             bool removeWhenFree, float scale)
{
    if (!tkx::APP0 || !GetSceneGraph())
        return nullptr;
    return CreateOrientedEffect(tkx::APP0->GetServerItemHandle(name), position, rotation, removeWhenFree, scale);
}

SgNode* CreateOrientedEffect(ServerItemHandle handle, const CVector& position, const Quaternion& rotation,
                             bool removeWhenFree, float scale)
{
    SceneGraph* graph = GetSceneGraph();
    SgNode* node = graph && tkx::APP0 ? tkx::APP0->CreateNodeFromHandle(handle) : nullptr;
    if (!node)
        return nullptr;
    graph->GetRoot()->AddChild(node);
    const int32_t none = 0;
    // Action 0 is written here in every case, whereas CreateEffect leaves the parameter untouched
    // for -1.
    node->SetParam(kActionParam, &none);
    node->SetParam(PhysicBody::kBodyWordParam, &none);
    node->SetScale(CVector(scale, scale, scale));
    node->Update(false, true);
    if (removeWhenFree)
        graph->RemoveIfFree(node);
    node->SetOrigin(position);
    node->SetRotation(rotation);
    node->Update(false, true);
    // Linking follows the pose and the second update, because a link made earlier would see the
    // node unplaced.
    graph->LinkToGrid(node);
    return node;
}

void StopEffect(SgNode* root)
{
    if (!root)
        return;
    root->OnParentDeleted();
    ForEachNodeBelow(root, [](SgNode* below) { below->OnParentDeleted(); });
    if (SceneGraph* graph = GetSceneGraph())
        graph->RemoveIfFree(root);
}

}  // namespace ai
