#include "tools/levelgen/LevelCameraPaths.h"

#include "Core/Kernel.h"
#include "Core/math/MathUtil.h"
#include "Core/ref_ptr.h"
#include "Core/stringtkx.h"
#include "Core/xml/WriteXmlFile.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Engine/Cinematic/CameraPath.h"

#include <cstdio>
#include <numbers>
#include <span>

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

namespace levelgen {

namespace {

// A point of the flight, in fractions of the map's side (x, z) and units (height), the spot it
// looks at, the game speed there and its relative speed.
struct FlightPoint {
    float x, height, z;
    float lookX, lookHeight, lookZ;
    float zoom, speed;
};

// The lake lies around (0.5, 0.45) of the side with a radius of 0.22 (DemoTerrain.cpp).
constexpr FlightPoint kIntro[] = {
    {0.30f, 56.0f, 0.18f, 0.50f, 10.0f, 0.45f, 1.0f, 1.0f},
    {0.42f, 40.0f, 0.32f, 0.60f, 10.0f, 0.55f, 1.0f, 1.5f},
    {0.60f, 30.0f, 0.40f, 0.50f, 14.0f, 0.70f, 0.5f, 1.5f},
    {0.74f, 56.0f, 0.58f, 0.50f, 10.0f, 0.45f, 1.0f, 1.0f},
};

// A point of the demo level's mover flight, in world units, the object upright and turned by yaw
// degrees about the vertical.
struct MoverPoint {
    float x, y, z;
    float yawDegrees;
};

// A loop in front of the player's hauler (244, 30.5, 62 in the live world), a few units above
// the ground, seen by a camera behind the hauler that looks north.
constexpr MoverPoint kMoverDemo[] = {
    {238.0f, 36.0f, 80.0f, 0.0f},
    {246.0f, 40.0f, 86.0f, 60.0f},
    {254.0f, 38.0f, 80.0f, 120.0f},
    {250.0f, 35.0f, 72.0f, 180.0f},
};

// The boss arena's flights: the loops that Boss04's drones fly about its tower (west and east of
// it, low enough to be seen from the ground before it) and the loop that Boss03 flies once its
// cab is gone.
constexpr MoverPoint kBoss04West[] = {
    {240.0f, 9.0f, 402.0f, 0.0f},
    {234.0f, 12.0f, 416.0f, 60.0f},
    {246.0f, 14.0f, 426.0f, 120.0f},
    {258.0f, 11.0f, 414.0f, 180.0f},
};
constexpr MoverPoint kBoss04East[] = {
    {260.0f, 8.0f, 400.0f, 0.0f},
    {270.0f, 11.0f, 410.0f, 60.0f},
    {264.0f, 13.0f, 424.0f, 120.0f},
    {250.0f, 10.0f, 418.0f, 180.0f},
};
constexpr MoverPoint kBoss03Wings[] = {
    {120.0f, 24.0f, 330.0f, 0.0f},
    {160.0f, 28.0f, 326.0f, 60.0f},
    {172.0f, 24.0f, 368.0f, 120.0f},
    {128.0f, 28.0f, 378.0f, 180.0f},
};
struct BossFlight {
    const char* name;
    std::span<const MoverPoint> points;
};
constexpr BossFlight kArenaFlights[] = {
    {kBoss04WestPath, kBoss04West}, {kBoss04EastPath, kBoss04East}, {kBoss03WingsPath, kBoss03Wings}};

CinematicPoint MakePoint(const FlightPoint& flight, float side)
{
    CinematicPoint point;
    point.coord = CVector(flight.x * side, flight.height, flight.z * side);
    float yaw, pitch, roll;
    EulerFromDirection(point.coord, CVector(flight.lookX * side, flight.lookHeight, flight.lookZ * side), yaw, pitch,
                       roll);
    point.rotation.FromEuler(yaw, pitch, roll);
    point.zoom = flight.zoom;
    point.speed = flight.speed;
    return point;
}

CinematicPoint MakeMoverPoint(const MoverPoint& mover)
{
    CinematicPoint point;
    point.coord = CVector(mover.x, mover.y, mover.z);
    point.rotation.FromAxisAngle(CVector(0.0f, 1.0f, 0.0f), mover.yawDegrees * std::numbers::pi_v<float> / 180.0f);
    return point;
}

bool AppendPath(XmlFile& document, XmlNode& root, const char* name, CameraPath& path, float seconds)
{
    path.m_fullTime = seconds;
    path.BuildSpline(1, true);
    ref_ptr<XmlNode> element(document.CreateNode(tkx::cmn::XML_ELEMENT, "Path"));
    root.AppendChild(element.get());
    element->SetAttribute("Name", name);
    return path.WriteToXmlNode(&document, element.get());
}

}  // namespace

bool WriteCameraPaths(const std::string& path, int levelSize, const std::string& levelName)
{
    const float side = float(levelSize) * 128.0f;
    CameraPath intro;
    for (const FlightPoint& flight : kIntro)
        intro.AddPoint(MakePoint(flight, side));

    ref_ptr<XmlFile> document(tkx::g_Kernel->CreateXmlFile());
    ref_ptr<XmlNode> root(document->CreateNode(tkx::cmn::XML_ELEMENT, "Paths"));
    document->AppendChild(root.get());
    if (!AppendPath(*document, *root, kIntroPath, intro, kIntroSeconds))
        return false;
    if (levelName == "demo") {
        CameraPath mover;
        for (const MoverPoint& point : kMoverDemo)
            mover.AddPoint(MakeMoverPoint(point));
        if (!AppendPath(*document, *root, kMoverDemoPath, mover, kMoverDemoSeconds))
            return false;
    }
    if (levelName == "arena")
        for (const BossFlight& flight : kArenaFlights) {
            CameraPath loop;
            for (const MoverPoint& point : flight.points)
                loop.AddPoint(MakeMoverPoint(point));
            if (!AppendPath(*document, *root, flight.name, loop, kBossFlightSeconds))
                return false;
        }
    CStr error;
    if (tkx::WriteXmlFile(path.c_str(), document.get(), error))
        return true;
    std::fprintf(stderr, "levelgen: %s\n", error.c_str());
    return false;
}

}  // namespace levelgen
