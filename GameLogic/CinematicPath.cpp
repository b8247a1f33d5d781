/*
 * Reads the two point lists of a cinematic path from XML, writes them back, shifts the camera
 * points and draws both lists for debugging. Loading does the filtering: a point that fails to
 * read never enters a list, and a vehicle point must also lie far enough from the last one kept.
 * The lists are the only state, and loading appends to them, so a second load extends the paths
 * instead of replacing them.
 */
#include "GameLogic/CinematicPath.h"

#include "Core/Log.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/DebugDraw.h"
#include "GameLogic/Objects/Base/GameXml.h"

#include <cmath>

namespace ai {

namespace {

constexpr float kClosestVehiclePoints = 0.1f;
constexpr float kVehiclePathLift = 10.0f;
constexpr float kCrossHalfLength = 2.0f;
constexpr uint32_t kVehicleCrossColour = 0xFFFF0000u;
constexpr uint32_t kCameraCrossColour = 0xFFFFFF00u;
// Added once per cross, 5 to green and 5 to blue: the vehicle crosses run 0xFFFF0000, 0xFFFF0505,
// 0xFFFF0A0A.
constexpr uint32_t kCrossColourStep = 0x505u;
constexpr uint32_t kLineColour = 0xFF00FFFFu;

bool ReadVehiclePoint(CVector2& point, const tkx::cmn::XmlNode* node)
{
    // Reading into a local keeps the caller's point unchanged when the read fails or yields a NaN
    // or an infinity.
    CVector2 read{0.0f, 0.0f};
    if (!tkx::cmn::ReadXmlVector2(read, node, "Pos") || !std::isfinite(read.x) || !std::isfinite(read.y))
        return false;
    point = read;
    return true;
}

// Lines of the half-length along x, y and z through the point.
void DrawAxisCross(const CVector& point, uint32_t colour)
{
    const float h = kCrossHalfLength;
    AddDebugLine(point - CVector(h, 0.0f, 0.0f), point + CVector(h, 0.0f, 0.0f), colour);
    AddDebugLine(point - CVector(0.0f, h, 0.0f), point + CVector(0.0f, h, 0.0f), colour);
    AddDebugLine(point - CVector(0.0f, 0.0f, h), point + CVector(0.0f, 0.0f, h), colour);
}

// Crosses at the points and lines between them, the first line from start.
void DrawPoints(const tkx::Vector<CVector>& points, CVector start, uint32_t crossColour)
{
    CVector previous = start;
    for (const CVector& point : points) {
        DrawAxisCross(point, crossColour);
        crossColour += kCrossColourStep;
        AddDebugLine(previous, point, kLineColour);
        previous = point;
    }
}

}  // namespace

void CinematicPath::LoadFromXml(const CStr& ownerName, tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    ForEachChildElement(file, node, "Point", [&](tkx::cmn::XmlNode* element) {
        CVector2 point{0.0f, 0.0f};
        // The return below leaves only the lambda, so one bad point costs itself and the remaining
        // ones still load.
        if (!ReadVehiclePoint(point, element)) {
            tkx::LogLine(tkx::LOG_ERROR, CStr("Error reading vehicle path for ") + ownerName);
            return;
        }
        // The distance is taken from the last point kept, not the last one read: of x = 0, 0.06
        // and 0.12 on one z, 0.06 is dropped and 0.12 stays.
        if (!m_vehiclePath.empty()) {
            const CVector2& last = m_vehiclePath.back();
            if (std::hypot(point.x - last.x, point.y - last.y) <= kClosestVehiclePoints)
                return;
        }
        m_vehiclePath.push_back(point);
    });
    // Camera points get no distance test, so repeated positions are kept.
    ForEachChildElement(file, node, "CameraPoint", [&](tkx::cmn::XmlNode* element) {
        CVector point(0.0f, 0.0f, 0.0f);
        if (!ReadFiniteVector(point, element, "Pos")) {
            tkx::LogLine(tkx::LOG_ERROR, CStr("Error reading camera path for ") + ownerName);
            return;
        }
        m_cameraPath.push_back(point);
    });
}

void CinematicPath::SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) const
{
    for (const CVector2& point : m_vehiclePath) {
        ref_ptr<tkx::cmn::XmlNode> element = NewElement(file, "Point");
        // Three decimals are kept: 12.34567 is saved as 12.346.
        element->SetAttribute("Pos", FormatStr("%.3f %.3f", double(point.x), double(point.y)).c_str());
        node->AppendChild(element.get());
    }
    for (const CVector& point : m_cameraPath) {
        ref_ptr<tkx::cmn::XmlNode> element = NewElement(file, "CameraPoint");
        element->SetAttribute("Pos", CStr(point).c_str());
        node->AppendChild(element.get());
    }
}

void CinematicPath::OffsetCameraPath(const CVector& offset)
{
    for (CVector& point : m_cameraPath)
        point += offset;
}

void CinematicPath::DrawDebug() const
{
    ITerrainHeights* terrain = GetDebugDrawServices().terrain;
    tkx::Vector<CVector> ground;
    for (const CVector2& point : m_vehiclePath) {
        // The y of a CVector2 here is the world z. Without a terrain the ground counts as height
        // 0, which puts the points at y = 10.
        const float height = terrain ? terrain->GetHeight(point.x, point.y) : 0.0f;
        ground.emplace_back(point.x, height + kVehiclePathLift, point.y);
    }
    // Starting at y = 0 under the first point draws a vertical line that marks where the path
    // begins; the camera path starts at its own first point instead.
    if (!ground.empty())
        DrawPoints(ground, CVector(ground.front().x, 0.0f, ground.front().z), kVehicleCrossColour);
    if (!m_cameraPath.empty())
        DrawPoints(m_cameraPath, m_cameraPath.front(), kCameraCrossColour);
}

}  // namespace ai
