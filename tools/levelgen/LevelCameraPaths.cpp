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

}  // namespace

bool WriteCameraPaths(const std::string& path, int levelSize)
{
    const float side = float(levelSize) * 128.0f;
    CameraPath intro;
    for (const FlightPoint& flight : kIntro)
        intro.AddPoint(MakePoint(flight, side));
    intro.m_fullTime = kIntroSeconds;
    intro.BuildSpline(1, true);

    ref_ptr<XmlFile> document(tkx::g_Kernel->CreateXmlFile());
    ref_ptr<XmlNode> root(document->CreateNode(tkx::cmn::XML_ELEMENT, "Paths"));
    document->AppendChild(root.get());
    ref_ptr<XmlNode> element(document->CreateNode(tkx::cmn::XML_ELEMENT, "Path"));
    root->AppendChild(element.get());
    element->SetAttribute("Name", kIntroPath);
    if (!intro.WriteToXmlNode(document.get(), element.get()))
        return false;
    CStr error;
    if (tkx::WriteXmlFile(path.c_str(), document.get(), error))
        return true;
    std::fprintf(stderr, "levelgen: %s\n", error.c_str());
    return false;
}

}  // namespace levelgen
