// CinematicMover as data: a flight in progress in saved games, with the mover's copy of its path.
#include "Core/stringtkx.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/CinematicMover.h"

#include <cmath>

namespace ai {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

void CinematicMover::SaveRuntimeToXml(XmlFile* file, XmlNode* runtime)
{
    Obj::SaveRuntimeToXml(file, runtime);
    runtime->SetAttribute("FlyPathName", m_flyPathName.c_str());
    runtime->SetAttribute("CurrentFlyTime", FormatStr("%.3f", double(m_flyTime)).c_str());
    runtime->SetAttribute("ControlledObjId", FormatStr("%d", m_controlledObjId).c_str());
    runtime->SetAttribute("MovingMode", FormatStr("%d", m_movingMode).c_str());
    runtime->SetAttribute("OldObjectCinematicMode", m_oldObjectCinematicMode ? "1" : "0");
    runtime->SetAttribute("OldObjectGravityMode", m_oldObjectGravityMode ? "1" : "0");
    if (!m_flyPath)
        return;
    ref_ptr<XmlNode> path = NewElement(file, "CurrentFlyPath");
    runtime->AppendChild(path.get());
    m_flyPath->WriteToXmlNode(file, path.get());
}

void CinematicMover::LoadRuntimeFromXml(XmlFile* file, XmlNode* runtime)
{
    Obj::LoadRuntimeFromXml(file, runtime);
    tkx::cmn::ReadXmlString(m_flyPathName, runtime, "FlyPathName");
    ReadFloatAttribute(m_flyTime, runtime, "CurrentFlyTime");
    ReadIntAttribute(m_controlledObjId, runtime, "ControlledObjId");
    int mode = m_movingMode;
    ReadIntAttribute(mode, runtime, "MovingMode");
    m_movingMode = mode == 1 ? 1 : 0;
    tkx::cmn::ReadXmlBool(m_oldObjectCinematicMode, runtime, "OldObjectCinematicMode");
    tkx::cmn::ReadXmlBool(m_oldObjectGravityMode, runtime, "OldObjectGravityMode");
    m_flyPath.reset();
    ref_ptr<XmlNode> element = FirstChildElement(file, runtime, "CurrentFlyPath");
    if (element->IsType(tkx::cmn::XML_ELEMENT)) {
        m_flyPath.emplace();
        // A path that does not read, or whose time is no number, ends the flight.
        if (!m_flyPath->ReadFromXmlNode(file, element.get()) || !std::isfinite(m_flyPath->m_fullTime))
            m_flyPath.reset();
    }
    // The object may come later in the file: control is then taken at the first update.
    m_resumePending = ControlledObject() == nullptr;
    if (!m_resumePending)
        ResumeControl();
}

}  // namespace ai
