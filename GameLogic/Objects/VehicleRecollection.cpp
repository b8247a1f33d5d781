/*
 * Samples the position of one vehicle against a clock of its own and answers where that vehicle
 * was some seconds ago. Update advances the clock, drops samples from the front of the deque and
 * appends new ones at the back, so the samples stand oldest first, and PositionAt searches them in
 * that order. The vehicle is held by id and looked up through FindVehicle whenever it is needed,
 * so no pointer to it is kept between updates. Attach must name a vehicle before the first Update,
 * or that Update removes the recollection.
 */
#include "GameLogic/Objects/VehicleRecollection.h"

#include "Core/Assert.h"
#include "Core/xml/XmlNode.h"
#include "GameLogic/DebugDraw.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PhysicObj.h"
#include "GameLogic/Objects/VehicleRecollectionPrototypeInfo.h"

#include <algorithm>

namespace ai {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

// The create slot holds CannotCreateDirectly because the constructor needs a prototype, which
// CreateObject passes in.
tkx::Class VehicleRecollection::s_class = {"VehicleRecollection", sizeof(VehicleRecollection), &CannotCreateDirectly,
                                           &Obj::StaticClass};

namespace {

// A pair of samples brackets a time within this slack.
constexpr float kTimeSlack = 0.0001f;
constexpr uint32_t kSampleColour = 0xFFFF0000u;
constexpr uint32_t kTrailColour = 0xFF00FF00u;
constexpr uint32_t kAimColour = 0xFFFFFF00u;
constexpr float kSampleCrossHalfLength = 1.5f;
constexpr float kAimCrossHalfLength = 2.5f;

// The line through the two samples at the time. Samples of one time (a saved game may hold
// them) give the earlier sample's position.
CVector Interpolate(const RecollectionItem& earlier, const RecollectionItem& later, float time)
{
    // Samples at 1.0 and 1.3 and a time of 1.15 give a factor of 0.5, the midpoint. The factor is
    // not clamped: a time of 1.6 gives 2, a point as far again beyond the later sample. PositionAt
    // relies on this to extrapolate.
    const float span = later.time - earlier.time;
    if (span == 0.0f)
        return earlier.position;
    return earlier.position + (later.position - earlier.position) * ((time - earlier.time) / span);
}

bool Brackets(const RecollectionItem& a, const RecollectionItem& b, float time)
{
    // With min and max the order of the two samples does not matter.
    return std::min(a.time, b.time) - kTimeSlack <= time && time <= std::max(a.time, b.time) + kTimeSlack;
}

}  // namespace

Obj* VehicleRecollectionPrototypeInfo::CreateObject() const
{
    return new VehicleRecollection(this);
}

VehicleRecollection::VehicleRecollection(const PrototypeInfo* prototype) : Obj(prototype) {}

Object* VehicleRecollection::Clone() const
{
    tkx::Assert(false, "Object cannot be cloned");
    return nullptr;
}

void VehicleRecollection::Attach(Obj* vehicle)
{
    // A null vehicle leaves INVALID_ID, so the next Update finds nothing to sample and removes
    // this object.
    m_curTime = 0.0f;
    m_items.clear();
    m_vehicleId = vehicle ? vehicle->GetId() : INVALID_ID;
}

void VehicleRecollection::PassToAnotherMap()
{
    // The vehicle id stays, so the same vehicle is remembered on the new map. The empty history
    // makes the next Update take a sample at once.
    Obj::PassToAnotherMap();
    m_curTime = 0.0f;
    m_items.clear();
}

const PhysicObj* VehicleRecollection::FindVehicle() const
{
    // The id may belong to any kind of object, so the kind is checked before the cast. Callers
    // must expect null.
    Obj* obj = theObjects && m_vehicleId != INVALID_ID ? theObjects->GetEntityByObjId(m_vehicleId) : nullptr;
    return obj && obj->IsKindOf(PhysicObj::StaticClass()) ? static_cast<const PhysicObj*>(obj) : nullptr;
}

void VehicleRecollection::DropOldItems()
{
    // Looking at the front alone is enough because the oldest sample stands there. At a clock of
    // 3.5 the samples before 0.5 go, while one at exactly 0.5 stays.
    while (!m_items.empty() && m_curTime - kHistoryLength > m_items.front().time)
        m_items.pop_front();
}

void VehicleRecollection::Update(float dt, int updateKind)
{
    Obj::Update(dt, updateKind);
    // The clock moves first, so both the age limit and the new sample's time use the end of this
    // step.
    m_curTime += dt;
    if (!m_items.empty()) {
        DropOldItems();
        // With the newest sample at 1.2, nothing more happens until the clock passes 1.5. The
        // vehicle is not looked up before then, so its loss is noticed when the next sample is
        // due.
        if (!m_items.empty() && m_curTime <= m_items.back().time + kSampleInterval)
            return;
    }
    const PhysicObj* vehicle = FindVehicle();
    if (!vehicle) {
        Remove();
        return;
    }
    RecollectionItem item;
    vehicle->GetPositionOut(item.position);
    item.time = m_curTime;
    m_items.push_back(item);
}

CVector VehicleRecollection::PositionAt(float secondsAgo) const
{
    if (m_items.empty()) {
        const PhysicObj* vehicle = FindVehicle();
        return vehicle ? vehicle->GetPosition() : CVector(0.0f, 0.0f, 0.0f);
    }
    // One sample gives no direction to extrapolate along, so its position stands for every time.
    if (m_items.size() == 1)
        return m_items.front().position;
    const float time = m_curTime - secondsAgo;
    // The first pair that brackets the time wins, counted from the oldest.
    for (size_t i = 1; i < m_items.size(); ++i)
        if (Brackets(m_items[i - 1], m_items[i], time))
            return Interpolate(m_items[i - 1], m_items[i], time);
    // A time before the history continues the line of the two oldest samples backwards.
    if (time < m_items.front().time)
        return Interpolate(m_items[0], m_items[1], time);
    // This is common for short delays, as the newest sample may be a while old: with the clock at
    // 2.0, the newest sample at 1.8 and 0.1 s asked for, the time 1.9 lies past the last sample.
    if (time > m_items.back().time)
        return Interpolate(m_items[m_items.size() - 2], m_items.back(), time);
    // A time that is not a number ends here, since each comparison above is false for it.
    return CVector(0.0f, 0.0f, 0.0f);
}

void VehicleRecollection::DrawDebugGeoms(IDebugPrimitives&) const
{
    for (size_t i = 0; i < m_items.size(); ++i) {
        AddDebugAxisCross(m_items[i].position, kSampleCrossHalfLength, kSampleColour);
        if (i > 0)
            AddDebugLine(m_items[i - 1].position, m_items[i].position, kTrailColour);
    }
    // The yellow cross goes through PositionAt, so it shows extrapolated points as well as
    // interpolated ones.
    const float delay = g_GlobalProperties.GetCurrentDifficultyLevel()->m_enemyShootingDelay;
    AddDebugAxisCross(PositionAt(delay), kAimCrossHalfLength, kAimColour);
}

void VehicleRecollection::SaveRuntimeToXml(XmlFile* file, XmlNode* runtime)
{
    Obj::SaveRuntimeToXml(file, runtime);
    runtime->SetAttribute("VehicleId", FormatStr("%d", int(m_vehicleId)).c_str());
    runtime->SetAttribute("CurTime", FormatStr("%.3f", double(m_curTime)).c_str());
    if (m_items.empty())
        return;
    ref_ptr<XmlNode> items = NewElement(file, "Items");
    for (const RecollectionItem& item : m_items) {
        ref_ptr<XmlNode> element = NewElement(file, "Item");
        const CVector& p = item.position;
        element->SetAttribute("Position", FormatStr("%.3f %.3f %.3f", double(p.x), double(p.y), double(p.z)).c_str());
        element->SetAttribute("Time", FormatStr("%.3f", double(item.time)).c_str());
        items->AppendChild(element.get());
    }
    runtime->AppendChild(items.get());
}

void VehicleRecollection::LoadRuntimeFromXml(XmlFile* file, XmlNode* runtime)
{
    Obj::LoadRuntimeFromXml(file, runtime);
    // The id is read through an int that starts as the present id, and it is stored back only when
    // the attribute was read.
    int vehicleId = m_vehicleId;
    if (ReadIntAttribute(vehicleId, runtime, "VehicleId"))
        m_vehicleId = vehicleId;
    ReadFiniteFloat(m_curTime, runtime, "CurTime");
    ref_ptr<XmlNode> items = FirstChildElement(file, runtime, "Items");
    if (!items->IsType(tkx::cmn::XML_ELEMENT))
        return;
    ForEachChildElement(file, items.get(), "Item", [&](XmlNode* element) {
        RecollectionItem item;
        ReadFiniteVector(item.position, element, "Position");
        ReadFiniteFloat(item.time, element, "Time");
        m_items.push_back(item);
    });
}

}  // namespace ai
