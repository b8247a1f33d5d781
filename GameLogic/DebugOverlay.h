// The building blocks of the live world's debug overlay (DynamicScene::RenderDebugInfo,
// DynamicSceneDebug.cpp): the integer console switches, what the overlay draws with (the render
// device's flat line state, the physics primitives, the landscape's ring walk around the
// camera, the pick ray under the mouse and the cinematic camera's debug view) and the crosses of
// the navigation and player pass maps. The application's view (ApplicationOverlayView.h) serves
// the overlay unless another view is installed.
#pragma once
#include "Core/math/CVector.h"

#include <cstdint>

class IDebugPrimitives;
class IPlayerPassMap;

namespace ai {

class INavigationCells;

// The 17 switches; a value of 1 or more switches a kind on.
struct DebugSwitches {
    int physicObject = 0, vehicle = 0, criticalSpot = 0, infoCone = 0, mass = 0, team = 0, infection = 0,
        compositeObj = 0, playerHealth = 0, location = 0, guns = 0, passMap = 0, playerPassMap = 0, obstacles = 0,
        mouse = 0, externalPaths = 0, waypoint = 0;

    // The console variables ai_physicobject_debug ... ai_waypoint_debug.
    static DebugSwitches Read();
    bool AnyOn() const;
    // A switch that visits the container's objects.
    bool AnyPerObjectOn() const;
    // A switch that walks the landscape cells around the camera.
    bool AnyCellWalkOn() const;
};

class IDebugOverlayView {
public:
    virtual void SetDebugLineStates() = 0;
    virtual void RestoreDebugLineStates() = 0;
    virtual IDebugPrimitives& GetPrimitives() = 0;
    // The walk over the landscape's 128-unit cells ring by ring out from the camera's cell,
    // rings 0 to rings - 1; visible tells whether the current view sees the cell.
    virtual void StartRingWalk(int rings) = 0;
    virtual bool NextRingCell(int& x, int& z, bool& visible) = 0;
    // The nearest game unit or terrain point on the ray from the camera through the mouse
    // cursor, 20000 units long.
    virtual bool TracePickRay(CVector& hit) = 0;
    virtual bool IsCinematicDebugMode() = 0;
    virtual void DrawCinematicDebug() = 0;

protected:
    ~IDebugOverlayView() = default;
};

// The installed view; null: the application's.
IDebugOverlayView*& InstalledDebugOverlayView();

// clamp(trunc(divider x 8 + 4), 4, 12): the rings the cell switches walk, from the landscape's
// view distance divider lsViewDistanceDivider.
int DebugRingCount(float viewDistanceDivider);

// Opaque ARGB colours of a navigation map value (128 white, 160 green, 255 blue, others grey)
// and of a player pass map value (0 green, 2 orange, others red).
uint32_t NavigationCellColour(int value);
uint32_t PlayerPassCellColour(uint32_t value);

// A cross of size 15 lifted 5 above the terrain at the centre of every navigation cell under
// the landscape cell (x, z), widened by one cell on each side and kept inside the map: in the
// navigation map's colour, and in the player pass map's colour of the same cell where that map
// holds it. A null map draws no crosses of its own.
void DrawPassMapCrosses(int cellX, int cellZ, const INavigationCells& navigation, bool navigationColours,
                        const IPlayerPassMap* playerPassMap);

}  // namespace ai
