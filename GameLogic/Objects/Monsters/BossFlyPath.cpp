// The own flight path: the library lookup, the start point and the timing.
#include "GameLogic/Objects/Monsters/BossFlyPath.h"

#include "Engine/Cinematic/Cinematic.h"
#include "Engine/tkxapp.h"

#include <cmath>

namespace ai {

namespace {

constexpr const char* kFlyPathsFile = "camera_paths.xml";
// A flight shorter than this restarts at once; it is no flight.
constexpr float kShortestFlight = 0.001f;

}  // namespace

std::optional<CameraPath> MakeOwnFlyPath(const CStr& pathName, const CVector& position, const Quaternion& rotation,
                                         float speed)
{
    Cinematic* cinematic = tkx::APP0 ? tkx::APP0->GetCinematic() : nullptr;
    if (!cinematic || !(speed > 0.0f))
        return std::nullopt;
    cinematic->LoadFromFile(CStr(kFlyPathsFile));
    const CameraPath& named = cinematic->FindPath(pathName);
    if (named.m_points.empty())
        return std::nullopt;
    CameraPath path = named;
    CinematicPoint start;
    start.coord = position;
    start.rotation = rotation;
    path.InsertPoint(0, start);
    path.ComputeLength(1);
    path.m_fullTime = path.m_fullLength / speed;
    if (!std::isfinite(path.m_fullTime) || path.m_fullTime < kShortestFlight)
        return std::nullopt;
    path.BuildSpline(1, false);
    return path;
}

}  // namespace ai
