/*
 * Forwards the World's calls to the game logic's globals, which may be null, so the pointer is
 * tested at the call and a null or 0 stands in for a result. GetPhysicsSpace hands its global back
 * as it stands. The object's own state is the debug canvas, installed by the constructor and
 * withdrawn by the destructor.
 */
#include "Game/World/WorldGame.h"

#include "Engine/renderHelpers.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/world/World.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/IntersectionShape.h"

WorldGame::WorldGame()
{
    ai::GetDebugDrawServices() = {&m_debugCanvas, &m_debugCanvas};
}

WorldGame::~WorldGame()
{
    ai::DebugDrawServices& services = ai::GetDebugDrawServices();
    // Another canvas installed in the meantime is left in place.
    if (services.canvas == &m_debugCanvas)
        services = ai::DebugDrawServices();
}

void WorldGame::StartLevel(World& world)
{
    if (ai::g_GameLogic)
        ai::g_GameLogic->StartLevel(&world);
}

void WorldGame::Update(float step, bool flag)
{
    if (ai::g_GameLogic)
        ai::g_GameLogic->Update(step, flag);
}

void WorldGame::PrepareDataForRender()
{
    if (ai::g_GameLogic)
        ai::g_GameLogic->PrepareDataForRender();
}

void WorldGame::ProcessQueuedIds()
{
    if (ai::theObjects)
        ai::theObjects->ProcessQueuedIds();
}

void WorldGame::RenderDebugInfo()
{
    if (ai::gDynamicScene)
        ai::gDynamicScene->RenderDebugInfo();
}

dSpaceID WorldGame::GetPhysicsSpace()
{
    return ai::g_MainCollisionSpace;
}

// The box's axes are the columns of its rows (OrientedBox: row i gives component i); the shape
// stands at the centre of min..max.
ICellShape* WorldGame::CreateIntersectionShape(const tkx::OrientedBox& box)
{
    SceneGraph* scene = GetSceneGraph();
    if (!scene)
        return nullptr;
    ai::ShapeDescription description;
    // Axis 0 takes component 0 of the three rows, axis 1 takes component 1 and axis 2 component 2,
    // which turns rows into columns.
    for (int axis = 0; axis < 3; ++axis)
        description.axes[axis] = CVector(box.axes[0][axis], box.axes[1][axis], box.axes[2][axis]);
    const CVector middle = (box.min + box.max) * 0.5f;
    // The middle is measured along the box's own axes, so it is turned through them before being
    // added: min (0,0,0) and max (4,2,2) move the position by 2 along axis 0 and by 1 along the
    // other two.
    description.position = box.position + description.axes[0] * middle.x + description.axes[1] * middle.y +
                           description.axes[2] * middle.z;
    description.boundsMin = box.min;
    description.boundsMax = box.max;
    auto* shape = new ai::IntersectionShape;
    return shape->InitFromDesc(description, scene->GetRoot());
}

int64_t WorldGame::GetGameTimeMs()
{
    return ai::theObjects ? ai::theObjects->GetGameTime().GetMs() : 0;
}

void WorldGame::ApplyShadowVisibility(bool visible)
{
    if (ai::gDynamicScene)
        ai::gDynamicScene->UpdateLightObjects(visible);
}
