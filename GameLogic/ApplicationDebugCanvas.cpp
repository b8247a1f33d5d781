/*
 * Forwards debug drawing to the application object APP0 and its render device, looked up anew on
 * each call because either may be missing. The class keeps no state of its own. Overlay text
 * relies on call order: set the text states, select a font, print, then restore the states.
 */
#include "GameLogic/ApplicationDebugCanvas.h"

#include "Engine/CameraParams.h"
#include "Engine/DeviceValues.h"
#include "Engine/landscape/LandscapeStates.h"
#include "Engine/scene/ISceneLandscape.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/tkxapp.h"
#include "dxrender9/IDevice.h"

namespace ai {

namespace {

constexpr int kDeepFloor = 1;

tkx::IDevice* CanvasDevice()
{
    return tkx::APP0 ? tkx::APP0->GetDevice() : nullptr;
}

}  // namespace

void ApplicationDebugCanvas::DrawLine(const CVector& a, const CVector& b, uint32_t colour)
{
    if (tkx::APP0 && CanvasDevice())
        tkx::APP0->DrawLine(a, b, colour);
}

// The projection takes a point relative to the camera's WorldOrigin, so a point at that origin is
// passed on as zero.
CVector ApplicationDebugCanvas::WorldToScreen(const CVector& point)
{
    if (!tkx::APP0)
        return CVector(0.0f, 0.0f, -1.0f);
    return tkx::APP0->WorldToScreen(point - tkx::APP0->GetCamera().WorldOrigin);
}

void ApplicationDebugCanvas::SetOverlayTextStates()
{
    if (tkx::IDevice* device = CanvasDevice()) {
        device->PushAndSetDepthMode(landscapestates::kDepthOff);
        device->PushAndSetBlendMode(tkx::kBlendAlpha);
    }
}

void ApplicationDebugCanvas::RestoreOverlayTextStates()
{
    // Pops in the reverse order of the pushes. Each SetOverlayTextStates needs one matching call,
    // or its modes stay pushed on the device.
    if (tkx::IDevice* device = CanvasDevice()) {
        device->PopBlendMode();
        device->PopDepthMode();
    }
}

void ApplicationDebugCanvas::SelectFont(const char* face, float height, int codePage)
{
    if (tkx::APP0)
        tkx::APP0->GetFont(face, height, 1, codePage);
}

void ApplicationDebugCanvas::PrintText(float x, float y, uint32_t colour, const CStr& text)
{
    if (tkx::APP0)
        tkx::APP0->PrintText(x, y, colour, text);
}

float ApplicationDebugCanvas::GetHeight(float x, float z)
{
    ISceneLandscape* landscape = GetSceneLandscape();
    return landscape ? landscape->GetHeightClamped(x, z, -1, kDeepFloor) : 0.0f;
}

}  // namespace ai
