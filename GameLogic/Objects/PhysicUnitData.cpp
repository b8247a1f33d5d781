// PhysicUnit as data: the property PathsNames, the runtime keys of the saved world and the debug
// lines.
#include "Core/AIParam.h"
#include "Core/Log.h"
#include "Core/xml/XmlRead.h"
#include "Engine/landscape/PhysicsDebugDraw.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/PropertyRegistry.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"
#include "GameLogic/Objects/PhysicBodies/SimplePhysicBody.h"
#include "GameLogic/Objects/PhysicUnit.h"
#include "GameLogic/Objects/WalkingFigure.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"

#include <cmath>

namespace ai {

namespace {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

// Height in world units by which the debug lines are raised above the unit's position. The two
// turn lines are kLineLength long, while the walk line reaches the waypoint.
constexpr float kLineLift = 5.0f;
constexpr float kLineLength = 10.0f;
constexpr uint32_t kUnitLineRed = 0xFFFF0000u;
constexpr uint32_t kUnitLineGreen = 0xFF00FF00u;
constexpr uint32_t kUnitLineBlue = 0xFF0000FFu;

// The registry is a function static, built on the first call, so it is ready whichever code asks
// first. It is chained to the registry of SimplePhysicObj, which gets its own turn in the methods
// below.
PropertyRegistry& PhysicUnitPropertyRegistry()
{
    static PropertyRegistry registry(&SimplePhysicObj::GetSimplePhysicObjPropertyRegistry());
    return registry;
}

// Restores just the timer's current value. Its rate is not in the saved keys, so the caller has to
// set that separately, as the load does with SetLegRate for the walk.
void ReadRunTimer(RatedValue& timer, const XmlNode* runtime, const char* name)
{
    float value = 0.0f;
    ReadFloatAttribute(value, runtime, name);
    timer.Value().Set(value);
}

}  // namespace

void PhysicUnit::RegisterProperties()
{
    PhysicUnitPropertyRegistry().Register("PathsNames", kPathsNamesProperty, PK_SAVED_WHEN_CHANGED);
}

// Adds this class's names to the caller's set and then lets the base add its own. Nothing already
// in the set is removed.
void PhysicUnit::GetPropertyNames(tkx::Set<CStr>& names) const
{
    PhysicUnitPropertyRegistry().AddNames(names);
    SimplePhysicObj::GetPropertyNames(names);
}

void PhysicUnit::GetPropertyIds(tkx::Set<int>& ids) const
{
    PhysicUnitPropertyRegistry().AddIds(ids);
    SimplePhysicObj::GetPropertyIds(ids);
}

// Looks here first and falls back to the base class when the registry answers -1, its mark for an
// unknown name.
int PhysicUnit::GetPropertyId(const char* name) const
{
    const int id = PhysicUnitPropertyRegistry().FindId(name);
    return id != -1 ? id : SimplePhysicObj::GetPropertyId(name);
}

CStr PhysicUnit::GetPropertyName(int id) const
{
    CStr name;
    return PhysicUnitPropertyRegistry().FindName(id, name) ? name : SimplePhysicObj::GetPropertyName(id);
}

// Goes through SetPathsNames instead of storing the text, so the stored paths and the current path
// change together. The result tells whether the list was accepted.
bool PhysicUnit::SetPropertyById(int id, const tkx::AIParam& value)
{
    if (id == kPathsNamesProperty)
        return SetPathsNames(value.AsString());
    return SimplePhysicObj::SetPropertyById(id, value);
}

// The text is built from the stored paths at each call. It can therefore differ from the text that
// was set: the names come back in map order and separated by blanks.
bool PhysicUnit::GetPropertyByIndex(int id, tkx::AIParam& value) const
{
    if (id != kPathsNamesProperty)
        return SimplePhysicObj::GetPropertyByIndex(id, value);
    value.SetString(GetPathsNames());
    return true;
}

// The default names no paths and does not depend on the unit's present state.
bool PhysicUnit::GetDefaultPropertyByIndex(int id, tkx::AIParam& value) const
{
    if (id != kPathsNamesProperty)
        return SimplePhysicObj::GetDefaultPropertyByIndex(id, value);
    value.SetString(CStr());
    return true;
}

// Writes what LoadRuntimeFromXml needs to resume in the middle of a leg. The path is saved by
// name, because m_curPath is a pointer and means nothing in another run. Times are rounded to
// three decimals: 1.23456 is saved as 1.235.
void PhysicUnit::SaveRuntimeToXml(XmlFile* file, XmlNode* runtime)
{
    SimplePhysicObj::SaveRuntimeToXml(file, runtime);
    runtime->SetAttribute("State", FormatStr("%d", m_unitState).c_str());
    runtime->SetAttribute("CurWayPointNum", FormatStr("%u", m_curWayPointNum).c_str());
    runtime->SetAttribute("CurPathName", m_curPathName.c_str());
    runtime->SetAttribute("WalkState", FormatStr("%d", m_walkState).c_str());
    runtime->SetAttribute("StandTtl", FormatStr("%.3f", double(m_standTimer.GetValue())).c_str());
    runtime->SetAttribute("WalkTtl", FormatStr("%.3f", double(m_walkProgress.GetValue())).c_str());
    runtime->SetAttribute("MustWalk", m_mustWalk ? "1" : "0");
    runtime->SetAttribute("MustChangePath", m_mustChangePath ? "1" : "0");
    // The start of the present leg must be saved, since the load recomputes the leg's length from
    // it.
    runtime->SetAttribute("PrevWayPoint", FormatStr("%.3f %.3f %.3f", double(m_prevWayPoint.x),
                                                    double(m_prevWayPoint.y), double(m_prevWayPoint.z))
                                              .c_str());
}

// A waypoint number past the path's end (a changed external path) starts the path again: the
// turn and the walk index the path with it.
void PhysicUnit::LoadRuntimeFromXml(XmlFile* file, XmlNode* runtime)
{
    SimplePhysicObj::LoadRuntimeFromXml(file, runtime);
    CStr pathName;
    tkx::cmn::ReadXmlString(pathName, runtime, "CurPathName");
    // Has to come before the other keys are read: it restarts the path at waypoint 0 and would
    // overwrite a loaded number. When the path cannot be set, the remaining keys are skipped and
    // the unit keeps the state it has.
    if (!SetWalkPath(pathName))
        return;
    ReadIntAttribute(m_unitState, runtime, "State");
    ReadCountAttribute(m_curWayPointNum, runtime, "CurWayPointNum");
    ReadIntAttribute(m_walkState, runtime, "WalkState");
    ReadFiniteVector(m_prevWayPoint, runtime, "PrevWayPoint");
    tkx::cmn::ReadXmlBool(m_mustChangePath, runtime, "MustChangePath");
    tkx::cmn::ReadXmlBool(m_mustWalk, runtime, "MustWalk");
    ReadRunTimer(m_standTimer, runtime, "StandTtl");
    // The pointer borrows the vector held in m_paths and owns nothing. Dropping that map entry
    // while the path is current would leave it dangling.
    m_curPath = &m_paths[m_curPathName];
    if (m_curWayPointNum >= m_curPath->size())
        m_curWayPointNum = 0;
    // The rate depends on the leg's length and is not saved, so it is worked out again. A leg from
    // (0, 0, 0) to (30, 5, 40) counts as 50 units, its height being ignored.
    SetLegRate(HorizontalDistance((*m_curPath)[m_curWayPointNum], m_prevWayPoint));
    ReadRunTimer(m_walkProgress, runtime, "WalkTtl");
}

void PhysicUnit::DrawDebugGeoms(IDebugPrimitives& draw) const
{
    SimplePhysicObj::DrawDebugGeoms(draw);
    const SgAnimatedModelNode* node = GetPhysicBody() ? GetPhysicBody()->GetNode() : nullptr;
    // The waypoint number is checked against the path before it is used as an index, so a unit
    // without a usable path shows only the base drawing.
    if (!node || !WasRenderedThisFrame(*node) || !m_curPath || m_curWayPointNum >= m_curPath->size())
        return;
    const CVector position = GetPosition();
    const CVector top = position + CVector(0.0f, kLineLift, 0.0f);
    const CVector& wayPoint = (*m_curPath)[m_curWayPointNum];
    // The red line follows the leg's direction, from the previous waypoint to the next, and the
    // green one the present facing. The turn brings the two together.
    if (m_walkState == WS_TURN) {
        draw.Line(top, top + (wayPoint - m_prevWayPoint).Normalized() * kLineLength, kUnitLineRed);
        draw.Line(top, top + GetDirection().Normalized() * kLineLength, kUnitLineGreen);
    } else if (m_walkState == WS_WALK) {
        // Keeps the height of the line's start so that it stays level. A unit at (10, 2, 10)
        // walking to (40, 8, 10) gets a line from (10, 7, 10) to (40, 7, 10).
        draw.Line(top, CVector(wayPoint.x, top.y, wayPoint.z), kUnitLineBlue);
    }
}

}  // namespace ai
