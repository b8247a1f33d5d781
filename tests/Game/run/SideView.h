// Pictures of two things some way apart, and whether a thing is drawn in them: the camera looks at
// the middle between the two from beside their line and above it, where both show apart; a
// thing's point in the picture, and the pixels around it that change when the thing goes.
#pragma once
#include "Core/math/CVector.h"
#include "Screenshot.h"

struct CameraParams;

namespace gamerun {

// The camera's direction from the middle between near and far: turned from their level line (far
// to near) by aside, raised by above (radians); its distance: half theirs times perReach, no
// nearer than nearest.
struct SideView {
    float aside = 0.0f;
    float above = 0.0f;
    float perReach = 1.0f;
    float nearest = 0.0f;
};
void LookFromBeside(CameraParams& camera, const CVector& near, const CVector& far, const SideView& view);

// A point of the screen (z: its distance ahead of the camera) in the picture's pixels.
CVector PicturePoint(const Picture& picture, const CVector& screen);
// Whether the point lies ahead of the camera and within the picture, at least margin pixels from
// its edges.
bool IsInPicture(const Picture& picture, const CVector& point, float margin);
// The pixels within radius of the point in which some channel differs by 30 or more between the
// two pictures.
int ChangedPixelsAround(const Picture& one, const Picture& other, const CVector& point, int radius);

}  // namespace gamerun
