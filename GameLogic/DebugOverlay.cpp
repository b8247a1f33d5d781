/*
 * Reads the debug switches and turns map values into coloured crosses. DebugSwitches::Read takes a
 * snapshot of the console variables, and the Any tests let a caller skip whole passes when nothing
 * in a group is on. DrawPassMapCrosses finds the navigation cells under one landscape cell with
 * NavigationRange, picks colours with the two colour functions and draws through DrawDebugCross.
 */
#include "GameLogic/DebugOverlay.h"

#include "Core/cvar/EngineConfig.h"
#include "Core/math/MathUtil.h"
#include "Engine/world/WorldServices.h"
#include "GameLogic/DebugDraw.h"
#include "GameLogic/LevelManagers.h"

#include <algorithm>

namespace ai {

namespace {

constexpr int kFewestRings = 4;
constexpr int kMostRings = 12;
constexpr float kCellSize = 128.0f;
constexpr float kCrossSize = 15.0f;
constexpr float kCrossLift = 5.0f;

// The navigation cells from the one under from, less one, to the one under to, plus one, kept
// inside 0 .. count - 1.
void NavigationRange(float from, float to, float cellSize, int count, int& first, int& last)
{
    // With a cell size of 32, from 128 to 256 gives 4 - 1 = 3 and 8 + 1 = 9; in a map of 8 cells
    // the last becomes 7. A count of 0 gives a last of -1 and so an empty loop.
    first = std::max(0, tkx::TruncateToInt(from / cellSize) - 1);
    last = std::min(count - 1, tkx::TruncateToInt(to / cellSize) + 1);
}

}  // namespace

DebugSwitches DebugSwitches::Read()
{
    DebugSwitches s;
    s.physicObject = CVAR(ai_physicobject_debug).GetI();
    s.vehicle = CVAR(ai_vehicle_debug).GetI();
    s.criticalSpot = CVAR(ai_critical_spot_debug).GetI();
    s.infoCone = CVAR(ai_infocone_debug).GetI();
    s.mass = CVAR(ai_mass_debug).GetI();
    s.team = CVAR(ai_team_debug).GetI();
    s.infection = CVAR(ai_infection_debug).GetI();
    s.compositeObj = CVAR(ai_compositeobj_debug).GetI();
    s.playerHealth = CVAR(ai_playerhealth_debug).GetI();
    s.location = CVAR(ai_location_debug).GetI();
    s.guns = CVAR(ai_guns_debug).GetI();
    s.passMap = CVAR(ai_passmap_debug).GetI();
    s.playerPassMap = CVAR(ai_playerpassmap_debug).GetI();
    s.obstacles = CVAR(ai_obstacles_debug).GetI();
    s.mouse = CVAR(ai_mouse_debug).GetI();
    s.externalPaths = CVAR(ai_externalpaths_debug).GetI();
    s.waypoint = CVAR(ai_waypoint_debug).GetI();
    return s;
}

bool DebugSwitches::AnyPerObjectOn() const
{
    return physicObject >= 1 || vehicle >= 1 || criticalSpot >= 1 || mass >= 1 || team >= 1 || location >= 1 ||
           infection >= 1 || obstacles >= 1 || compositeObj >= 1 || guns >= 1 || playerHealth >= 1;
}

bool DebugSwitches::AnyCellWalkOn() const
{
    // The obstacles switch also stands in the per-object test, so it turns on both walks.
    return passMap >= 1 || playerPassMap >= 1 || obstacles >= 1;
}

bool DebugSwitches::AnyOn() const
{
    return AnyPerObjectOn() || AnyCellWalkOn() || infoCone >= 1 || mouse >= 1 || externalPaths >= 1 ||
           waypoint >= 1;
}

// Returns a reference to the pointer, so a caller installs a view by assigning to the result.
IDebugOverlayView*& InstalledDebugOverlayView()
{
    static IDebugOverlayView* view = nullptr;
    return view;
}

int DebugRingCount(float viewDistanceDivider)
{
    // A divider of 0.5 gives 8 rings; from 1.0 upward the result stays at 12.
    return std::clamp(tkx::TruncateToInt(viewDistanceDivider * 8.0f + 4.0f), kFewestRings, kMostRings);
}

uint32_t NavigationCellColour(int value)
{
    switch (value) {
    case 128:
        return 0xFFFFFFFFu;
    case 160:
        return 0xFF00FF00u;
    case 255:
        return 0xFF0000FFu;
    default:
        return 0xFF808080u;
    }
}

uint32_t PlayerPassCellColour(uint32_t value)
{
    switch (value) {
    case 0:
        return 0xFF00FF00u;
    case 2:
        return 0xFFFF8000u;
    default:
        return 0xFFFF0000u;
    }
}

void DrawPassMapCrosses(int cellX, int cellZ, const INavigationCells& navigation, bool navigationColours,
                        const IPlayerPassMap* playerPassMap)
{
    // The sizes are divisors below, so a zero, negative or NaN size ends the call.
    const float sizeX = navigation.GetCellSizeX(), sizeY = navigation.GetCellSizeY();
    if (!(sizeX > 0.0f) || !(sizeY > 0.0f))
        return;
    int i0 = 0, i1 = -1, j0 = 0, j1 = -1;
    NavigationRange(float(cellX) * kCellSize, float(cellX + 1) * kCellSize, sizeX, navigation.GetColumns(), i0, i1);
    // Rows run along the world's z axis, though their size is called Y.
    NavigationRange(float(cellZ) * kCellSize, float(cellZ + 1) * kCellSize, sizeY, navigation.GetRows(), j0, j1);
    // Without a map the side is 0, so the test in the loop fails for every cell and the null
    // pointer is never used.
    const uint32_t side = playerPassMap ? playerPassMap->GetSideSize() : 0;
    for (int i = i0; i <= i1; ++i)
        for (int j = j0; j <= j1; ++j) {
            const CVector centre((float(i) + 0.5f) * sizeX, 0.0f, (float(j) + 0.5f) * sizeY);
            if (navigationColours)
                DrawDebugCross(centre, NavigationCellColour(navigation.GetCell(i, j)), kCrossSize, kCrossLift);
            if (uint32_t(i) < side && uint32_t(j) < side)
                DrawDebugCross(centre, PlayerPassCellColour(playerPassMap->GetCell(uint32_t(i), uint32_t(j))),
                               kCrossSize, kCrossLift);
        }
}

}  // namespace ai
