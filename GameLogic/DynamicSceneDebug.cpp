/*
 * Draws the debug overlay for one frame from a single reading of the debug switches.
 * RenderDebugInfo leaves at once when nothing is on; otherwise it sets the line state, draws the
 * per-object pass, the cell walk and the single extras in turn, and then restores the state.
 * Classes are selected by registered name, and the drawing goes through the installed view or,
 * without one, the application's.
 */
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/landscape/CollisionCell.h"
#include "Engine/landscape/CollisionCells.h"
#include "Engine/world/WorldServices.h"
#include "GameLogic/ApplicationOverlayView.h"
#include "GameLogic/DebugDraw.h"
#include "GameLogic/DebugOverlay.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/ExternalPaths.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GameManagers.h"
#include "GameLogic/InfoCone.h"
#include "GameLogic/LevelManagers.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Map.h"
#include "GameLogic/Objects/Base/ObjectsInOrder.h"
#include "GameLogic/Objects/Base/PhysicObj.h"
#include "GameLogic/Objects/Guns/Gun.h"
#include "GameLogic/Objects/Location.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/IntersectionShape.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/Vehicle.h"

namespace ai {

namespace {

constexpr uint32_t kPickColour = 0xFFFFFF00u;
constexpr float kPickRadius = 1.0f;

IDebugOverlayView& View()
{
    IDebugOverlayView* view = InstalledDebugOverlayView();
    return view ? *view : ApplicationOverlayView::Get();
}

// The classes the switches select, as registered; a class that is not registered matches
// nothing.
struct OverlayClasses {
    // The lookups run whenever the struct is built, so DrawObjects builds it once per pass and
    // shares it among the objects.
    const tkx::Class* physicObj = Find("PhysicObj");
    const tkx::Class* npcMotionController = Find("NPCMotionController");
    const tkx::Class* thunderbolt = Find("Thunderbolt");
    const tkx::Class* jointedObj = Find("JointedObj");
    const tkx::Class* location = Find("Location");
    const tkx::Class* team = Find("Team");
    const tkx::Class* infectionZone = Find("InfectionZone");
    const tkx::Class* compositeObj = Find("CompositeObj");
    const tkx::Class* vehicleRecollection = Find("VehicleRecollection");

    static const tkx::Class* Find(const char* name) { return tkx::g_Kernel->FindClass(name); }
    static bool Is(const Obj& obj, const tkx::Class* cl) { return cl && obj.IsKindOf(cl); }
    bool IsPhysicObjectDebugged(const Obj& obj) const
    {
        // A location is left out even when it is of one of the four classes, as it has its own
        // switch and drawing.
        return (Is(obj, physicObj) || Is(obj, npcMotionController) || Is(obj, thunderbolt) || Is(obj, jointedObj)) &&
               !Is(obj, location);
    }
};

void DrawObject(Obj& obj, const DebugSwitches& switches, const OverlayClasses& classes, IDebugPrimitives& draw)
{
    // Remembers that the geoms were drawn under the physics switch, so the team, infection and
    // composite switches do not draw them again. A composite object that is also a PhysicObj is
    // drawn once with both switches on.
    bool drawn = false;
    if (switches.physicObject >= 1 && classes.IsPhysicObjectDebugged(obj)) {
        obj.DrawDebugGeoms(draw);
        drawn = true;
    }
    // The class test is what permits the cast, so it must stay with it.
    if (switches.mass >= 1 && OverlayClasses::Is(obj, classes.physicObj))
        static_cast<const PhysicObj&>(obj).DrawDebugMass(draw);
    if (switches.vehicle >= 1)
        if (auto* vehicle = dynamic_cast<Vehicle*>(&obj))
            vehicle->DrawDebugInfo();
    if (switches.location >= 1)
        if (const auto* location = dynamic_cast<const Location*>(&obj))
            location->DrawDebug(switches.location);
    if (switches.vehicle >= 1 && OverlayClasses::Is(obj, classes.vehicleRecollection))
        obj.DrawDebugGeoms(draw);
    if (switches.guns >= 1)
        if (const auto* gun = dynamic_cast<const Gun*>(&obj))
            gun->DrawFireDirection();
    const bool once = (switches.team >= 1 && OverlayClasses::Is(obj, classes.team)) ||
                      (switches.infection >= 1 && OverlayClasses::Is(obj, classes.infectionZone)) ||
                      (switches.compositeObj >= 1 && OverlayClasses::Is(obj, classes.compositeObj));
    if (once && !drawn)
        obj.DrawDebugGeoms(draw);
}

void DrawObjects(const DebugSwitches& switches, IDebugPrimitives& draw)
{
    const OverlayClasses classes;
    for (Obj* obj : ObjectsOf<Obj>())
        DrawObject(*obj, switches, classes, draw);
}

void DrawObstacles(const CollisionCell& cell, IDebugPrimitives& draw)
{
    if (!cell.m_shapes)
        return;
    // A cell can hold shapes of other kinds; those that are not an IntersectionShape are skipped.
    for (const auto& shape : *cell.m_shapes)
        if (const auto* obstacle = dynamic_cast<const IntersectionShape*>(shape.get()))
            obstacle->DrawDebug(draw);
}

void WalkCells(const DebugSwitches& switches, IDebugOverlayView& view, IDebugPrimitives& draw)
{
    const INavigationCells* navigation = g_CurrentMap;
    const IPlayerPassMap* playerPassMap = switches.playerPassMap >= 1 && g_GameLogic
                                              ? ManagerAs<IPlayerPassMap>(g_GameLogic->GetPlayerPassMap())
                                              : nullptr;
    // The crosses need the navigation map for either switch. The player's pass map alone is enough
    // to ask for them, and DrawPassMapCrosses is told separately whether the general pass map is
    // on.
    const bool crosses = navigation && (switches.passMap >= 1 || playerPassMap);
    // Left null while the obstacle switch is off, so the null test in the loop covers both the
    // switch and a missing cell table.
    const CollisionCells* cells = switches.obstacles >= 1 ? GetCollisionCells() : nullptr;
    view.StartRingWalk(DebugRingCount(CVAR(lsViewDistanceDivider).GetF()));
    int x = 0, z = 0;
    bool visible = false;
    while (view.NextRingCell(x, z, visible)) {
        // An invisible cell is passed over without ending the walk, since later cells of the rings
        // may be visible.
        if (!visible)
            continue;
        if (crosses)
            DrawPassMapCrosses(x, z, *navigation, switches.passMap >= 1, playerPassMap);
        if (const CollisionCell* cell = cells ? cells->GetCollisionCell(x, z) : nullptr)
            DrawObstacles(*cell, draw);
    }
    // The objects' own shapes are drawn after the walk, once per object and whatever cells are
    // visible.
    if (switches.obstacles < 1)
        return;
    const tkx::Class* physicObj = OverlayClasses::Find("PhysicObj");
    for (const Obj* obj : ObjectsOf<Obj>())
        if (OverlayClasses::Is(*obj, physicObj))
            static_cast<const PhysicObj*>(obj)->DrawDebugIntersectionShape(draw);
}

// The local player's info cone.
void DrawInfoCone()
{
    // Both the getter and the player it returns may be null, in which case no cone is drawn.
    Obj* (*localPlayer)() = GetLiveWorldServices().localPlayer;
    Obj* player = localPlayer ? localPlayer() : nullptr;
    if (player && player->IsKindOf(Player::StaticClass()))
        static_cast<const Player*>(player)->GetInfoCone().DrawDebug();
}

}  // namespace

bool DynamicScene::IsAnyDebugInfoEnabled() const
{
    // The same condition as the early return of RenderDebugInfo, so the two must change together.
    return DebugSwitches::Read().AnyOn() || View().IsCinematicDebugMode();
}

void DynamicScene::RenderDebugInfo()
{
    IDebugOverlayView& view = View();
    const DebugSwitches switches = DebugSwitches::Read();
    const bool cinematic = view.IsCinematicDebugMode();
    // Leaves before the line state or the rendering flag is touched, so no restoring is needed on
    // this path.
    if (!switches.AnyOn() && !cinematic)
        return;
    view.SetDebugLineStates();
    // Spans all the drawing below, so code called from here can ask bIsRenderingDebugInfo. A new
    // early return between here and the end would leave the flag and the line state set.
    m_bIsRenderingDebugInfo = true;
    IDebugPrimitives& draw = view.GetPrimitives();
    if (switches.AnyPerObjectOn())
        DrawObjects(switches, draw);
    if (switches.AnyCellWalkOn())
        WalkCells(switches, view, draw);
    if (switches.infoCone >= 1)
        DrawInfoCone();
    if (switches.externalPaths >= 1 && g_GameLogic)
        if (const auto* paths = ManagerAs<ExternalPaths>(g_GameLogic->GetExternalPaths()))
            paths->DebugDraw();
    CVector hit;
    // The switch is tested first, so the ray is traced only when wanted, and the hit point is read
    // only after a successful trace.
    if (switches.mouse >= 1 && view.TracePickRay(hit))
        DrawDebugCircle(hit, kPickColour, kPickRadius);
    if (cinematic)
        view.DrawCinematicDebug();
    m_bIsRenderingDebugInfo = false;
    view.RestoreDebugLineStates();
}

}  // namespace ai
