// The own flight path of a path-flying boss or drone: a copy of a named path of the level's
// "camera_paths.xml" (loaded into the application's cinematic library) that starts where the
// flyer is. The flyer's position and rotation go before the path's first point, the length is
// measured from there and the path takes length / speed seconds.
#pragma once
#include "Core/stringtkx.h"
#include "Core/math/CVector.h"
#include "Core/math/Quaternion.h"
#include "Engine/Cinematic/CameraPath.h"

#include <optional>

namespace ai {

// None, and the flyer hovers, when there is no cinematic library, the path is missing or has no
// points, the speed is not above 0 or the flight would take no time.
std::optional<CameraPath> MakeOwnFlyPath(const CStr& pathName, const CVector& position, const Quaternion& rotation,
                                         float speed);

}  // namespace ai
