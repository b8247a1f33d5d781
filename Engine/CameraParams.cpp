#include "Engine/CameraParams.h"

#include "Core/stringtkx.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Core/xml/XmlWrite.h"

using namespace tkx::cmn;

CMatrix CameraPose::GetPlacement() const
{
    CMatrix placement = CMatrix::FromEuler(RotYaw, RotPitch, RotRoll);
    placement.m41 = WorldOrigin.x;
    placement.m42 = WorldOrigin.y;
    placement.m43 = WorldOrigin.z;
    return placement;
}

void CameraPose::GetViewMatrix(CMatrix& out) const
{
    out = GetPlacement().GetRigidInverse();
}

bool CameraPose::ReadFromXmlNode(const XmlNode* node)
{
    if (!node || node->IsNull())
        return false;
    ReadXmlVector(WorldOrigin, node, "WorldOrigin");
    ReadXmlFloat(RotYaw, node, "RotYaw");
    ReadXmlFloat(RotPitch, node, "RotPitch");
    ReadXmlFloat(RotRoll, node, "RotRoll");
    return true;
}

bool CameraPose::WriteToXmlNode(XmlNode* node) const
{
    if (!node || node->IsNull())
        return false;
    return node->SetAttribute("WorldOrigin", CStr(WorldOrigin).c_str()) && WriteXmlAttrFloat(node, "RotYaw", RotYaw) &&
           WriteXmlAttrFloat(node, "RotPitch", RotPitch) && WriteXmlAttrFloat(node, "RotRoll", RotRoll);
}

bool CameraParams::ReadFromXmlNode(const XmlNode* node)
{
    if (!CameraPose::ReadFromXmlNode(node))
        return false;
    ReadXmlFloat(FovX, node, "FovX");
    ReadXmlFloat(FovY, node, "FovY");
    return true;
}

bool CameraParams::WriteToXmlNode(XmlNode* node) const
{
    return CameraPose::WriteToXmlNode(node) && WriteXmlAttrFloat(node, "FovX", FovX) &&
           WriteXmlAttrFloat(node, "FovY", FovY);
}
