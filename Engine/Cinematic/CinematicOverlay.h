// What the path editing mode draws over the world for the current camera path: the curve sampled
// every two units of its length, with a short line along the view direction at each sample, and
// at every stored point between the end copies a cross numbered from 1 (green for the current
// point, red for the others) with a line along its view direction. Cinematic::BuildDebugOverlay
// makes it; DrawCinematicOverlay draws it through the application's debug lines and interface
// text, the numbers over the crosses.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/math/CVector.h"

#include <cstdint>

struct OverlayLine {
    CVector from, to;
    uint32_t colour;
};

struct OverlayMark {
    CVector position;
    float halfLength;
    uint32_t colour;
    // The point's number, drawn 5 units above it.
    int number;
    OverlayLine direction;
};

struct CinematicOverlay {
    static constexpr uint32_t kCurveColour = 0xFF00FFFF, kSampleDirectionColour = 0xFF0000FF;
    static constexpr uint32_t kCurrentPointColour = 0xFF00FF00, kPointColour = 0xFFFF0000;
    static constexpr uint32_t kPointDirectionColour = 0xFF00FF00;

    tkx::Vector<OverlayLine> curve;
    tkx::Vector<OverlayLine> sampleDirections;
    tkx::Vector<OverlayMark> marks;
};

// Draws with the application's device in the render states of the overlay, balanced.
void DrawCinematicOverlay(const CinematicOverlay& overlay);
