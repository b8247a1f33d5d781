/*
 * Sets up and takes down what the whole process shares for the live world, and keeps its decal
 * table. Construction fills the contact table and publishes the cell objects and the downward
 * rays; destruction withdraws them. MakeCurrent is a separate step that puts the scene into the
 * globals other code reads.
 */
#include "GameLogic/DynamicScene.h"

#include "Core/Assert.h"
#include "Engine/GameInterface.h"
#include "Engine/landscape/VerticalRays.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/SceneWorld.h"
#include "GameLogic/Colliders/ContactHandlers.h"
#include "GameLogic/Objects/Base/PhysicObj.h"

namespace ai {

DynamicScene* gDynamicScene = nullptr;

tkx::Class DynamicScene::s_class = {"DynamicScene", sizeof(DynamicScene), tkx::CreateInstanceOf<DynamicScene>,
                                    &Object::StaticClass};

DynamicScene::DynamicScene()
{
    RegisterContactHandlers();
    RefreshDefaultSoil();
    FindRayQueryClasses();
    SetCellObjects(&PhysicObj::GetCellObjects());
    SetVerticalRayQuery(&GetDownwardRays());
}

DynamicScene::~DynamicScene()
{
    if (GetObjServices().objectLoader == this)
        GetObjServices().objectLoader = nullptr;
    SetCellObjects(nullptr);
    // Only this world's own query is withdrawn; one installed in its place since then stays.
    if (GetVerticalRayQuery() == &GetDownwardRays())
        SetVerticalRayQuery(nullptr);
    ClearContactHandlers();
    ReleaseSharedRays();
}

Object* DynamicScene::Clone() const
{
    // A copy would build the process-wide contact table again and clear it when it goes.
    tkx::Assert(false, "0");
    return nullptr;
}

void DynamicScene::MakeCurrent(DynamicScene* scene)
{
    ObjServices& services = GetObjServices();
    // The loader is replaced only when none is set or the previous live world holds it, so another
    // loader stays. The test must come before gDynamicScene is overwritten, as it compares with
    // the old value.
    if (!services.objectLoader || services.objectLoader == gDynamicScene)
        services.objectLoader = scene;
    gDynamicScene = scene;
    tkx::GetGameInterface().dynamicScene = scene;
}

void DynamicScene::LinkObjectNodes(Obj* obj)
{
    SceneGraph* graph = GetSceneGraph();
    if (!obj || !graph)
        return;
    tkx::Vector<SgNode*> nodes;
    obj->CollectNodes(nodes);
    for (SgNode* node : nodes) {
        node->Update(false, true);
        graph->LinkToGrid(node);
        graph->RequestNodeUpdate(node);
    }
}

int DynamicScene::RegisterDecal(const CStr& name)
{
    for (size_t i = 0; i < m_decalNames.size(); ++i)
        if (m_decalNames[i] == name)
            return int(i);
    m_decalNames.push_back(name);
    return int(m_decalNames.size()) - 1;
}

void DynamicScene::RegisterClashDecal()
{
    m_clashDecalIndex = RegisterDecal("DC_CLASH");
}

CStr DynamicScene::GetDecalName(int index) const
{
    // The clash index starts at -1, so it gives the fallback name until RegisterClashDecal has
    // run.
    if (index < 0 || size_t(index) >= m_decalNames.size())
        return "DC_TEST";
    return m_decalNames[size_t(index)];
}

}  // namespace ai
