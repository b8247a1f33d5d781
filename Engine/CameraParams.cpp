/*
 * Converts the camera record to matrices and to and from XML attributes. Reading works on a copy
 * that replaces the record after all its numbers have proved finite, so a refused element changes
 * nothing. CameraParams builds on the CameraPose methods and adds the fields of view.
 */
#include "Engine/CameraParams.h"

#include "Core/Log.h"
#include "Core/stringtkx.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Core/xml/XmlWrite.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

using namespace tkx::cmn;

CMatrix CameraPose::GetPlacement() const
{
    CMatrix placement = CMatrix::FromEuler(RotYaw, RotPitch, RotRoll).Transposed();
    // The translation goes into the fourth row, as the matrix is used with row vectors.
    placement.m41 = WorldOrigin.x;
    placement.m42 = WorldOrigin.y;
    placement.m43 = WorldOrigin.z;
    return placement;
}

void CameraPose::GetViewMatrix(CMatrix& out) const
{
    // The rigid inverse suffices because the placement holds a rotation and a translation but no
    // scale. It transposes the rotation back, which makes FromEuler itself the view rotation.
    out = GetPlacement().GetRigidInverse();
}

namespace {

bool AllFinite(std::initializer_list<float> values)
{
    return std::all_of(values.begin(), values.end(), [](float value) { return std::isfinite(value); });
}

}  // namespace

// A pose or field of view of a number that is not finite is refused whole: the camera stays.
bool CameraPose::ReadFromXmlNode(const XmlNode* node)
{
    if (!node || node->IsNull())
        return false;
    // Starting from the current values keeps those whose attribute is missing; an element with
    // none of them still counts as read.
    CameraPose read = *this;
    ReadXmlVector(read.WorldOrigin, node, "WorldOrigin");
    ReadXmlFloat(read.RotYaw, node, "RotYaw");
    ReadXmlFloat(read.RotPitch, node, "RotPitch");
    ReadXmlFloat(read.RotRoll, node, "RotRoll");
    if (!AllFinite({read.WorldOrigin.x, read.WorldOrigin.y, read.WorldOrigin.z, read.RotYaw, read.RotPitch, read.RotRoll})) {
        tkx::LogLine(tkx::LOG_ERROR, "Error: camera pose with a number that is not finite: refused");
        return false;
    }
    *this = read;
    return true;
}

bool CameraPose::WriteToXmlNode(XmlNode* node) const
{
    if (!node || node->IsNull())
        return false;
    // The chain stops at the first attribute that fails, and those set before it stay in the node.
    return node->SetAttribute("WorldOrigin", CStr(WorldOrigin).c_str()) && WriteXmlAttrFloat(node, "RotYaw", RotYaw) &&
           WriteXmlAttrFloat(node, "RotPitch", RotPitch) && WriteXmlAttrFloat(node, "RotRoll", RotRoll);
}

bool CameraParams::ReadFromXmlNode(const XmlNode* node)
{
    // The pose is read into the copy too, so a good WorldOrigin next to FovX="nan" is dropped
    // along with the bad field of view.
    CameraParams read = *this;
    if (!read.CameraPose::ReadFromXmlNode(node))
        return false;
    ReadXmlFloat(read.FovX, node, "FovX");
    ReadXmlFloat(read.FovY, node, "FovY");
    if (!AllFinite({read.FovX, read.FovY})) {
        tkx::LogLine(tkx::LOG_ERROR, "Error: camera field of view that is not finite: refused");
        return false;
    }
    *this = read;
    return true;
}

bool CameraParams::WriteToXmlNode(XmlNode* node) const
{
    return CameraPose::WriteToXmlNode(node) && WriteXmlAttrFloat(node, "FovX", FovX) &&
           WriteXmlAttrFloat(node, "FovY", FovY);
}
