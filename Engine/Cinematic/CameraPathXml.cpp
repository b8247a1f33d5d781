// The "Path" and "Point" elements of the path files.
#include "Core/ref_ptr.h"
#include "Core/stringtkx.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Core/xml/XmlWrite.h"
#include "Engine/Cinematic/CameraPath.h"

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

void CinematicPoint::ReadFromXmlNode(const XmlNode* node)
{
    *this = CinematicPoint();
    tkx::cmn::ReadXmlVector(coord, node, "coord");
    tkx::cmn::ReadXmlQuaternion(rotation, node, "rotation");
    tkx::cmn::ReadXmlFloat(zoom, node, "zoom");
    tkx::cmn::ReadXmlFloat(speed, node, "speed");
    tkx::cmn::ReadXmlFloat(flyTime, node, "flyTime");
}

void CinematicPoint::WriteToXmlNode(XmlNode* node) const
{
    node->SetAttribute("coord", CStr(coord).c_str());
    node->SetAttribute("rotation", rotation.ToStr().c_str());
    tkx::cmn::WriteXmlAttrFloat(node, "zoom", zoom);
    tkx::cmn::WriteXmlAttrFloat(node, "speed", speed);
    tkx::cmn::WriteXmlAttrFloat(node, "flyTime", flyTime);
}

bool CameraPath::ReadFromXmlNode(XmlFile* file, const XmlNode* node)
{
    // The time and length are read before the points are checked, so a read that fails on a bad
    // point has already changed them. An absent attribute keeps the path's former value.
    tkx::cmn::ReadXmlFloat(m_fullTime, node, "FullTime");
    tkx::cmn::ReadXmlFloat(m_fullLength, node, "FullLength");
    m_points.clear();
    // One empty node serves as the cursor for the whole loop: FirstChild and NextSibling point it
    // at each "Point" in turn, so NextSibling is given the node it is called on as its own output.
    ref_ptr<XmlNode> child(file->CreateNode(tkx::cmn::XML_EMPTY));
    for (bool found = node->FirstChild(child.get(), "Point"); found; found = child->NextSibling(child.get(), "Point")) {
        CinematicPoint point;
        point.ReadFromXmlNode(child.get());
        // One bad point rejects the whole path. The points read so far are dropped, as they would
        // otherwise stay behind without their end copies.
        if (!point.IsFinite()) {
            m_points.clear();
            return false;
        }
        m_points.push_back(point);
    }
    // The end copies duplicate the first and last points, so they can only be added once every
    // child is read.
    AddSplineEnds();
    return true;
}

bool CameraPath::WriteToXmlNode(XmlFile* file, XmlNode* node) const
{
    bool written = tkx::cmn::WriteXmlAttrFloat(node, "FullTime", m_fullTime);
    // The write stands left of && so that the length is still written when the time failed.
    written = tkx::cmn::WriteXmlAttrFloat(node, "FullLength", m_fullLength) && written;
    for (int i = 1; i + 1 < GetStoredCount(); ++i) {
        ref_ptr<XmlNode> point(file->CreateNode(tkx::cmn::XML_ELEMENT, "Point"));
        // A failure here leaves the points appended so far in the node.
        if (!point || !node->AppendChild(point.get()))
            return false;
        m_points[size_t(i)].WriteToXmlNode(point.get());
    }
    return written;
}
