// The application's camera record: where the main camera stands (WorldOrigin), how it is turned
// (yaw, pitch and roll in radians: CMatrix::FromEuler of them is its view rotation) and its horizontal and
// vertical fields of view in degrees. The application keeps one for the main thread and one for
// the render side; the level, the cinematic and the saved map fill and read it. Its XML form is
// one element with the attributes "WorldOrigin" ("x y z"), "RotYaw", "RotPitch", "RotRoll",
// "FovX" and "FovY"; an attribute that is missing on reading leaves the value as it is.
#pragma once
#include "Core/math/CMatrix.h"
#include "Core/math/CVector.h"

namespace tkx::cmn {
class XmlNode;
}  // namespace tkx::cmn

struct CameraPose {
    CVector WorldOrigin{0.0f, 0.0f, 0.0f};
    float RotYaw = 0.0f;
    float RotPitch = 0.0f;
    float RotRoll = 0.0f;

    // The transposed rotation FromEuler(yaw, pitch, roll) with the translation WorldOrigin: rows
    // 1-3 are the camera's right, up and forward axes in world coordinates. A positive yaw turns
    // the camera from +z toward -x, a positive pitch up; roll 0 keeps the right axis level.
    CMatrix GetPlacement() const;
    // The inverse of the placement.
    void GetViewMatrix(CMatrix& out) const;

    bool ReadFromXmlNode(const tkx::cmn::XmlNode* node);
    bool WriteToXmlNode(tkx::cmn::XmlNode* node) const;
};

struct CameraParams : CameraPose {
    float FovX = 120.0f;
    float FovY = 90.0f;

    bool ReadFromXmlNode(const tkx::cmn::XmlNode* node);
    bool WriteToXmlNode(tkx::cmn::XmlNode* node) const;
};
