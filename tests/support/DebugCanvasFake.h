// A debug canvas (GameLogic/DebugDraw.h) that records its lines and its projection and text
// calls; WorldToScreen answers the screen point the test sets.
#pragma once
#include "GameLogic/DebugDraw.h"

#include <string>
#include <vector>

namespace test {

// Drawn lines go into one list and the other calls, as text, into a second, so order is kept
// within each list but not between them.
struct DebugLine {
    CVector a, b;
    uint32_t colour;
};

struct DebugCanvasFake : ai::IDebugCanvas {
    void DrawLine(const CVector& a, const CVector& b, uint32_t colour) override { lines.push_back({a, b, colour}); }
    CVector WorldToScreen(const CVector& point) override
    {
        // Only x is recorded, with six decimals: 1.5 gives "project 1.500000".
        calls.push_back("project " + std::to_string(point.x));
        return screen;
    }
    void SetOverlayTextStates() override { calls.push_back("set states"); }
    void RestoreOverlayTextStates() override { calls.push_back("restore states"); }
    void SelectFont(const char* face, float height, int codePage) override
    {
        calls.push_back(std::string("font ") + face + " " + std::to_string(int(height)) + " " + std::to_string(codePage));
    }
    void PrintText(float x, float y, uint32_t colour, const CStr& text) override
    {
        // The position is cut towards zero and the colour is decimal: x 10.9, y 20, colour 0xff
        // and text "a" give "print 10 20 255 a".
        calls.push_back("print " + std::to_string(int(x)) + " " + std::to_string(int(y)) + " " + std::to_string(colour) +
                        " " + text.c_str());
    }
    std::vector<DebugLine> lines;
    std::vector<std::string> calls;
    // Returned for every projected point, whatever its position.
    CVector screen{100.0f, 50.0f, 10.0f};
};

}  // namespace test
