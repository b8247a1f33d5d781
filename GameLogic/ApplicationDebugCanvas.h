// The debug canvas and terrain heights of the running application (DebugDraw.h): lines through
// tkxApplication::DrawLine, points projected by its main camera, overlay text in its fonts with
// depth testing off and alpha blending, and the heights of the current scene landscape (at
// least -999999; 0 without a landscape). Without an application nothing is drawn.
#pragma once
#include "GameLogic/DebugDraw.h"

namespace ai {

class ApplicationDebugCanvas final : public IDebugCanvas, public ITerrainHeights {
public:
    void DrawLine(const CVector& a, const CVector& b, uint32_t colour) override;
    CVector WorldToScreen(const CVector& point) override;
    void SetOverlayTextStates() override;
    void RestoreOverlayTextStates() override;
    void SelectFont(const char* face, float height, int codePage) override;
    void PrintText(float x, float y, uint32_t colour, const CStr& text) override;
    float GetHeight(float x, float z) override;
};

}  // namespace ai
