// The boss roles drive around an external path (ExternalPaths.h) by a moving point that their
// vehicle follows: StartPath picks the path point nearest to the vehicle and the direction that
// the vehicle already faces, and starts the point halfway to the next one; MoveAlongPath moves
// the point along the segment at a speed that waits for a vehicle that lags behind, hands it to
// the vehicle and fires, and steps to the next point (looping from the last to the first) once
// the point is within 5 units of it. The state is the role's own, saved as "PathPointIndex",
// "PathPointDir", "PathNextPoint" and "Destination".
//
// A path of fewer than two points asserts the role's text; the vehicle then holds its place
// (the point stays where the vehicle stands) and keeps firing. Indices that do not fit the path
// (a save of another path) start the path again.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/math/CVector.h"
#include "GameLogic/PathRequest.h"

namespace tkx::cmn {
class XmlFile;
class XmlNode;
}  // namespace tkx::cmn

class CStr;

namespace ai {

class Obj;
class Vehicle;

using PathPoints = tkx::Vector<PathPoint>;

class BossPathFollower {
public:
    // The assertion texts of the role that follows the path.
    struct Checks {
        const char* startPath;
        const char* nextPoint;
    };

    explicit BossPathFollower(Checks checks) : m_checks(checks) {}

    void StartPath(const PathPoints* points, const Vehicle& vehicle);
    void NextPathPoint(const PathPoints* points);
    // One frame along the path, the vehicle firing at the target.
    void MoveAlongPath(const PathPoints* points, Vehicle& vehicle, Obj* target, float dt);

    void SaveToXml(tkx::cmn::XmlNode* runtime) const;
    void LoadFromXml(const tkx::cmn::XmlNode* runtime);

    int GetPathPointIndex() const { return m_pathPointIndex; }
    int GetPathPointDir() const { return m_pathPointDir; }
    int GetPathNextPoint() const { return m_pathNextPoint; }
    const CVector& GetDestination() const { return m_destination; }
    void SetDestination(const CVector& point) { m_destination = point; }
    // The direction along the path, as StartPath leaves it before its checks.
    void ClearDirection() { m_pathPointDir = 0; }

private:
    bool FitsPath(const PathPoints& points) const;

    Checks m_checks;
    int m_pathPointIndex = -1;
    int m_pathPointDir = 0;
    int m_pathNextPoint = -1;
    CVector m_destination{0.0f, 0.0f, 0.0f};
};

// The level's path of the name (ExternalPaths::GetPath, empty for an unknown name, with its
// warning); false, and the points emptied, while the level has no paths.
bool CopyExternalPath(const CStr& name, PathPoints& points);

// Whether the path has the two points that following it needs.
inline bool IsFollowablePath(const PathPoints* points)
{
    return points && points->size() > 1;
}

}  // namespace ai
