// A CinematicPath is the authored way into or out of a place: a ground path for a vehicle (x and
// z of the points it drives through) and a camera path (points in the world) that the camera
// follows meanwhile. Towns keep their entry and exit paths in it and the submarine its entry
// path; the path only stores, copies, shifts and draws its points. In XML it is a node with one
// "Point" child per vehicle point ("Pos" = "x z") and one "CameraPoint" child per camera point
// ("Pos" = "x y z").
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/math/CVector.h"
#include "Core/math/CVector2.h"
#include "Core/stringtkx.h"

namespace tkx::cmn {
class XmlFile;
class XmlNode;
}  // namespace tkx::cmn

namespace ai {

class CinematicPath {
public:
    const tkx::Vector<CVector2>& GetVehiclePath() const { return m_vehiclePath; }
    const tkx::Vector<CVector>& GetCameraPath() const { return m_cameraPath; }

    // Appends the node's points. A vehicle point within 0.1 (in x and z) of the last one kept is
    // dropped; a point that does not read is logged with the owner's name and skipped.
    void LoadFromXml(const CStr& ownerName, tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node);
    void SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) const;
    // Adds the offset to every camera point.
    void OffsetCameraPath(const CVector& offset);
    // Both paths through the debug drawing (DebugDraw.h): the vehicle points 10 above the
    // ground, the camera points where they are, each point a cross whose colour shifts along
    // the path, joined by lines.
    void DrawDebug() const;

private:
    tkx::Vector<CVector2> m_vehiclePath;
    tkx::Vector<CVector> m_cameraPath;
};

}  // namespace ai
