// The cinematic's path editing mode: the current point, the point edits, the dump and the
// sampled camera points of the overlay.
#include "Core/Kernel.h"
#include "Core/math/MathUtil.h"
#include "Core/ref_ptr.h"
#include "Core/xml/WriteXmlFile.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Engine/Cinematic/Cinematic.h"

#include <algorithm>

namespace cinematicediting {
namespace {

CinematicPoint EditPoint(const CVector& position, const Quaternion& rotation, float zoom)
{
    // The speed keeps its default of 1, and the time stays 0 until the rebuild that follows each
    // edit.
    CinematicPoint point;
    point.coord = position;
    point.rotation = rotation;
    point.zoom = zoom;
    return point;
}

}  // namespace
}  // namespace cinematicediting

void Cinematic::SetDebugMode(bool on)
{
    m_debugMode = on;
    if (!on)
        return;
    // The play mode is forced to the path, so SamplePoint follows the points even if the item was
    // a fly-around. Switching the mode off restores nothing.
    m_item.m_playMode = CinematicItem::PLAY_PATH;
    m_item.m_path.BuildSpline(1, true);
}

void Cinematic::SetCurrentPoint(int number)
{
    const int count = m_item.m_path.GetStoredCount();
    // Numbers count from 1 and the index from 0: with 5 stored points, number 0 or 1 gives index 0
    // and number 9 gives 4.
    m_currentPoint = count == 0 ? -1 : std::min(std::max(number - 1, 0), count - 1);
}

void Cinematic::RebuildPath()
{
    // Times are always rebuilt from stored point 1, even for an item that was queued to play from
    // a later one.
    m_item.m_path.BuildSpline(1, true);
}

void Cinematic::AddCurrentPoint(const CVector& position, const Quaternion& rotation, float zoom)
{
    // The current point does not move to the added one.
    m_item.m_path.AddPoint(cinematicediting::EditPoint(position, rotation, zoom));
    RebuildPath();
}

void Cinematic::InsertCurrentPoint(const CVector& position, const Quaternion& rotation, float zoom)
{
    // InsertPoint places the new point before the given index, so the index is raised first: with
    // point 2 current, the new point becomes 3 and the old 3 moves to 4. From -1 it becomes 0,
    // which is also valid for an empty path.
    ++m_currentPoint;
    m_item.m_path.InsertPoint(m_currentPoint, cinematicediting::EditPoint(position, rotation, zoom));
    RebuildPath();
}

void Cinematic::MoveCurrentPointToCamera(const CVector& position, const Quaternion& rotation, float zoom)
{
    m_item.m_path.SetPoint(m_currentPoint, cinematicediting::EditPoint(position, rotation, zoom));
    RebuildPath();
}

void Cinematic::RemoveCurrentPoint()
{
    // The index is kept, so after removing point 1 of 0 to 2 the former point 2 is the current
    // one.
    m_item.m_path.RemovePoint(m_currentPoint);
    RebuildPath();
}

void Cinematic::DumpCurrentPath(const CStr& fileName)
{
    ref_ptr<tkx::cmn::XmlFile> document(tkx::g_Kernel->CreateXmlFile());
    ref_ptr<tkx::cmn::XmlNode> root(document->CreateNode(tkx::cmn::XML_ELEMENT, "Path"));
    if (!root || !document->AppendChild(root.get()))
        return;
    if (m_item.m_path.GetStoredCount() > 0) {
        root->SetAttribute("Name", m_item.m_name.c_str());
        m_item.m_path.WriteToXmlNode(document.get(), root.get());
    }
    CStr error;
    tkx::WriteXmlFile(fileName.c_str(), document.get(), error);
}

CinematicPoint Cinematic::SamplePoint(float t)
{
    CinematicPoint point;
    point.flyTime = t;
    if (m_item.m_playMode == CinematicItem::PLAY_PATH) {
        // On an empty path Evaluate changes nothing and the point keeps its defaults.
        m_item.m_path.Evaluate(t, point.coord, point.rotation, point.zoom);
        // The point is turned in the base's frame before the base position is added; the other
        // order would swing the base's own position around the origin. These lookups may clear a
        // dead base id, which is why sampling is not const.
        if (m_item.m_relativePoints)
            point.coord = GetBaseRotation().Rotate(point.coord) + GetBasePosition();
        // The rotation toward the aim point as the camera takes it; relative rotations leave the
        // path's own, as the base's frame is taken out and put back.
        if (m_item.m_lookTo) {
            float yaw, pitch, roll;
            // The direction is taken from the final world position, so this must come after the
            // base transform.
            EulerFromDirection(point.coord, GetAimPoint(), yaw, pitch, roll);
            point.rotation.FromEuler(yaw, pitch, roll);
        }
    } else if (m_item.m_playMode == CinematicItem::PLAY_FLY_AROUND) {
        const float fullTime = m_item.m_path.m_fullTime;
        // The flight takes a fraction of the play time: 2 of 8 seconds gives 0.25. A play time of
        // 0 would divide by zero, so it gives 1, the end place. Rotation and zoom keep their
        // defaults.
        point.coord = GetFlyAroundPosition(GetFlyAroundPlace(fullTime > 0.0f ? t / fullTime : 1.0f), GetAimPoint());
    }
    return point;
}
