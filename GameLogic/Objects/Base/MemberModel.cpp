#include "GameLogic/Objects/Base/MemberModel.h"

#include "Core/Log.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/scene/nodes/SgNode.h"
#include "Engine/scene/servers/AnimatedModelParams.h"
#include "Engine/scene/servers/ModelNodeAccess.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "Engine/skelModel/AnimatedModelInstance.h"
#include "GameLogic/Objects/Base/GeomObj.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"

namespace ai {

const char* MemberModel::Take(SgNode* taken)
{
    node = taken;
    instance = ModelNodeInstance(node);
    model = nullptr;
    if (node)
        node->GetServerItemParam(model_item::kModel, &model);
    if (!node)
        return "no node";
    if (!instance || !model)
        return "no model";
    if (model->m_NodeShapes.empty())
        return "no volumes";
    if (instance->m_NoAnimation || instance->m_Pose.size() != model->m_Nodes.size())
        return "no pose";
    return nullptr;
}

void MemberModel::RemoveNode()
{
    if (!node)
        return;
    if (SceneGraph* graph = GetSceneGraph())
        graph->RemoveNode(&node);
    else
        delete node;
    node = nullptr;
    model = nullptr;
    instance = nullptr;
}

void MemberModel::CollectNodes(tkx::Vector<SgNode*>& nodes) const
{
    if (node)
        nodes.push_back(node);
}

GeomObj* MemberModel::CreateMember()
{
    const PrototypeManager* prototypes = GetPrototypeManager();
    const int prototype = prototypes ? prototypes->GetPrototypeId(CStr("Member")) : -1;
    if (prototype < 0 || !theObjects)
        return nullptr;
    Obj* created = theObjects->GetEntityByObjId(theObjects->CreateNewObject(prototype, "", INVALID_ID, -1));
    auto* member = dynamic_cast<GeomObj*>(created);
    if (!member && created) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: prototype 'Member' makes no GeomObj: ") + created->Describe());
        created->Remove();
    }
    return member;
}

}  // namespace ai
