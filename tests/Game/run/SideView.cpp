/*
 * Places a camera beside two points and examines the pictures taken from there. A thing's screen
 * point goes through PicturePoint into picture pixels; IsInPicture and ChangedPixelsAround expect
 * it in that form.
 */
#include "SideView.h"

#include "Core/cvar/EngineConfig.h"
#include "Core/math/MathUtil.h"
#include "Engine/CameraParams.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace gamerun {

namespace {

constexpr int kChangedChannel = 30;

}  // namespace

void LookFromBeside(CameraParams& camera, const CVector& near, const CVector& far, const SideView& view)
{
    const CVector centre = (near + far) * 0.5f;
    const float reach = (far - centre).Length();
    CVector ahead = near - far;
    // Height is dropped so that aside turns on the level; near and far must therefore differ in x
    // or z.
    ahead.y = 0.0f;
    ahead.Normalize();
    const CVector side(ahead.z, 0.0f, -ahead.x);
    // With both angles 0 the camera stands on the line, on near's side; an aside of a quarter turn
    // puts it square to the line.
    const CVector towardCamera =
        (ahead * std::cos(view.aside) + side * std::sin(view.aside)) * std::cos(view.above) +
        CVector(0.0f, std::sin(view.above), 0.0f);
    camera.WorldOrigin = centre + towardCamera * std::max(view.nearest, view.perReach * reach);
    EulerFromDirection(camera.WorldOrigin, centre, camera.RotYaw, camera.RotPitch, camera.RotRoll);
}

CVector PicturePoint(const Picture& picture, const CVector& screen)
{
    return CVector(screen.x * float(picture.width) / float(CVAR(r_width).GetI()),
                   screen.y * float(picture.height) / float(CVAR(r_height).GetI()), screen.z);
}

bool IsInPicture(const Picture& picture, const CVector& point, float margin)
{
    // PicturePoint passes z through unscaled, so it is still the distance ahead.
    return point.z > 0.0f && point.x >= margin && point.x < float(picture.width) - margin && point.y >= margin &&
           point.y < float(picture.height) - margin;
}

int ChangedPixelsAround(const Picture& one, const Picture& other, const CVector& point, int radius)
{
    int changed = 0;
    // A square, not a circle, cut to the size of one; other must be as large.
    for (int row = std::max(0, int(point.y) - radius); row <= std::min(one.height - 1, int(point.y) + radius); ++row)
        for (int column = std::max(0, int(point.x) - radius); column <= std::min(one.width - 1, int(point.x) + radius);
             ++column) {
            const size_t at = (size_t(row) * size_t(one.width) + size_t(column)) * 3;
            for (size_t channel = 0; channel < 3; ++channel)
                if (std::abs(int(one.rgb[at + channel]) - int(other.rgb[at + channel])) >= kChangedChannel) {
                    ++changed;
                    // Counts a pixel once, however many channels changed.
                    break;
                }
        }
    return changed;
}

}  // namespace gamerun
