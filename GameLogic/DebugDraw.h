// Debug drawing of the game's debug views (vehicles, locations, formations, the live world):
// lines, lines lying on the terrain, crosses, circles and text at a world point. The helpers
// draw on the debug canvas that the application installs (its debug lines, its projection to
// the screen and its overlay text) and follow the terrain through the installed height source.
// Without a canvas nothing is drawn; without a height source the ground lies at height 0.
#pragma once
#include "Core/math/CVector.h"
#include "Core/stringtkx.h"

#include <cstdint>

namespace ai {

class IDebugCanvas {
public:
    // One line in one ARGB colour.
    virtual void DrawLine(const CVector& a, const CVector& b, uint32_t colour) = 0;
    // The screen point of a world point: x and y in pixels, z the depth in front of the camera.
    virtual CVector WorldToScreen(const CVector& point) = 0;
    // Render states for overlay text, set before printing and restored after it.
    virtual void SetOverlayTextStates() = 0;
    virtual void RestoreOverlayTextStates() = 0;
    // Makes the interface font of that face and height in the code page current.
    virtual void SelectFont(const char* face, float height, int codePage) = 0;
    virtual void PrintText(float x, float y, uint32_t colour, const CStr& text) = 0;

protected:
    ~IDebugCanvas() = default;
};

class ITerrainHeights {
public:
    virtual float GetHeight(float x, float z) = 0;

protected:
    ~ITerrainHeights() = default;
};

// The installed canvas and height source; null while absent.
struct DebugDrawServices {
    IDebugCanvas* canvas = nullptr;
    ITerrainHeights* terrain = nullptr;
};

DebugDrawServices& GetDebugDrawServices();

void AddDebugLine(const CVector& a, const CVector& b, uint32_t colour);
// Three lines along the world axes through the centre, each reaching the half-length out to
// both sides (the application's debug cross).
void AddDebugAxisCross(const CVector& centre, float halfLength, uint32_t colour);
// A line whose ends lie lift above the terrain under them.
void DrawDebugLine(const CVector& a, const CVector& b, float lift, uint32_t colour);
// Two diagonals of length size through the centre, on the terrain.
void DrawDebugCross(const CVector& centre, uint32_t colour, float size, float lift);
// 40 segments on the terrain, 0.5 above it.
void DrawDebugCircle(const CVector& centre, uint32_t colour, float radius);
// The text at the screen place of the point, in the font "Tahoma" of that height; nothing for a
// point behind the camera.
void DrawDebugText(const CVector& point, uint32_t colour, float fontHeight, const CStr& text);

}  // namespace ai
