/*
 * Turns the current item's path into plain lines and marks, then draws them over the world. The
 * curve and its direction lines are sampled through SamplePoint, so they include the base frame
 * and the aim, while the marks are taken straight from the stored points. Building needs the
 * cinematic, but drawing reads only the finished overlay and the application's device, so an
 * overlay can be drawn apart from the state it came from. World lines go first, then the numbers,
 * then the crosses, and the last two set their own render states and take them off again.
 */
#include "Engine/Cinematic/CinematicOverlay.h"

#include "Core/math/CMatrix.h"
#include "Core/math/MathUtil.h"
#include "Core/stringtkx.h"
#include "Engine/Cinematic/Cinematic.h"
#include "Engine/DeviceValues.h"
#include "Engine/tkxapp.h"
#include "dxrender9/IDevice.h"

#include <algorithm>

namespace cinematicoverlay {
namespace {

// One curve sample per two units of the path's length; a path read from outside may claim any
// length, so the samples stop here.
constexpr int kMaxCurveSamples = 10000;
constexpr float kDirectionLength = 5.0f;
constexpr float kCrossScale = 3.0f;
constexpr float kLabelLift = 5.0f;
constexpr const char* kLabelFont = "Tahoma";
constexpr float kLabelFontSize = 14.0f;
constexpr int kDepthOff = 0, kDepthReadOnly = 2;
constexpr int kAlphaTestOff = 0, kAlphaTestReference = 1;

// The view direction of a camera rotation: the forward axis of its placement (third row).
CVector Forward(const Quaternion& rotation)
{
    const CMatrix matrix = rotation.ToMatrix();
    return CVector(matrix.m31, matrix.m32, matrix.m33);
}

OverlayLine DirectionLine(const CinematicPoint& point, uint32_t colour)
{
    return {point.coord, point.coord + Forward(point.rotation) * kDirectionLength, colour};
}

void DrawLabels(tkx::tkxApplication& application, tkx::IDevice& device, const CinematicOverlay& overlay)
{
    // Four states are pushed here and popped in reverse order at the end. The loop may skip a mark
    // but must not return, or the pushed states would leak into later drawing.
    device.PushAndSetDepthMode(kDepthOff);
    device.PushAndSetLighting(false);
    device.PushAndSetBlendMode(tkx::kBlendOff);
    device.PushAndSetAlphaTest(kAlphaTestReference);
    device.ResetTexture(0);
    const int font = application.GetFont(kLabelFont, kLabelFontSize, 1, application.GetCodePageInfo().codePage);
    const CVector eye = *device.GetEyePosition();
    for (const OverlayMark& mark : overlay.marks) {
        // EyeOffsetToScreen takes a place relative to the eye, not a world position. The number
        // sits 5 units above its point, clear of the middle of the cross.
        const CVector offset = mark.position + CVector(0.0f, kLabelLift, 0.0f) - eye;
        float x = 0.0f, y = 0.0f, depth = 0.0f;
        device.EyeOffsetToScreen(&x, &y, &depth, &offset);
        // Behind the camera the projection mirrors the point.
        if (!(depth > 0.0f))
            continue;
        // Device pixels into the 1024 x 768 interface space of the text.
        device.ScreenToVirtual(x, y);
        application.DrawUiText(x, y, tkx::kWhite, CStr(mark.number), 0, font);
    }
    device.PopAlphaTest();
    device.PopBlendMode();
    device.PopLighting();
    device.PopDepthMode();
}

void DrawCrosses(tkx::tkxApplication& application, tkx::IDevice& device, const CinematicOverlay& overlay)
{
    device.PushAndSetDepthMode(kDepthReadOnly);
    device.PushAndSetLighting(false);
    device.PushAndSetBlendMode(tkx::kBlendOff);
    device.PushAndSetAlphaTest(kAlphaTestOff);
    device.ResetTexture(0);
    for (const OverlayMark& mark : overlay.marks) {
        // Size and colours were settled when the overlay was built, so nothing here depends on the
        // current point or the path.
        application.DrawCross(mark.position, mark.halfLength, mark.colour);
        application.DrawLine(mark.direction.from, mark.direction.to, mark.direction.colour);
    }
    device.PopAlphaTest();
    device.PopBlendMode();
    device.PopLighting();
    device.PopDepthMode();
}

}  // namespace
}  // namespace cinematicoverlay

CinematicOverlay Cinematic::BuildDebugOverlay()
{
    using namespace cinematicoverlay;
    CinematicOverlay overlay;
    const CameraPath& path = m_item.m_path;
    if (path.GetStoredCount() == 0)
        return overlay;
    // A length of 100 gives 51 samples, a length of 0 still gives 1, and 30000 would give 15001
    // but is held at 10000.
    const int samples = std::clamp(tkx::TruncateToInt(path.m_fullLength * 0.5 + 1.0), 1, kMaxCurveSamples);
    // Each curve line joins the previous sample to the new one. Starting from time 0, which is
    // also the time of the first sample, makes the first line a single spot.
    CinematicPoint previous = SamplePoint(0.0f);
    for (int k = 0; k < samples; ++k) {
        // The samples are evenly spaced in time, not in distance: 4 of them over 8 seconds fall at
        // 0, 2, 4 and 6, so they lie wider apart where the camera is fast.
        const CinematicPoint sample = SamplePoint(float(k) * path.m_fullTime / float(samples));
        overlay.curve.push_back({previous.coord, sample.coord, CinematicOverlay::kCurveColour});
        overlay.sampleDirections.push_back(DirectionLine(sample, CinematicOverlay::kSampleDirectionColour));
        previous = sample;
    }
    for (int i = 1; i + 1 < path.GetStoredCount(); ++i) {
        const CinematicPoint& point = path.m_points[size_t(i)];
        // i is a stored index and m_currentPoint an authored one, which is 1 lower because of the
        // leading end copy. With no selection (-1) the sum is 0, which the loop never reaches.
        const uint32_t colour = i == m_currentPoint + 1 ? CinematicOverlay::kCurrentPointColour : CinematicOverlay::kPointColour;
        // The cross grows with the zoom: 0.5 gives a half length of 1.5. The number shown is the
        // stored index, which counts from 1 as SetCurrentPoint does.
        overlay.marks.push_back({point.coord, kCrossScale * point.zoom, colour, i,
                                 DirectionLine(point, CinematicOverlay::kPointDirectionColour)});
    }
    return overlay;
}

void Cinematic::DrawDebug()
{
    DrawCinematicOverlay(BuildDebugOverlay());
}

void DrawCinematicOverlay(const CinematicOverlay& overlay)
{
    tkx::tkxApplication* application = tkx::APP0;
    tkx::IDevice* device = application ? application->GetDevice() : nullptr;
    // An overlay without marks draws nothing at all, its curve included; an empty path yields such
    // an overlay.
    if (!device || overlay.marks.empty())
        return;
    // These lines are drawn before any state is pushed, so they use the render states the caller
    // left.
    for (const OverlayLine& line : overlay.curve)
        application->DrawLine(line.from, line.to, line.colour);
    for (const OverlayLine& line : overlay.sampleDirections)
        application->DrawLine(line.from, line.to, line.colour);
    cinematicoverlay::DrawLabels(*application, *device, overlay);
    cinematicoverlay::DrawCrosses(*application, *device, overlay);
}
