/*
 * Reads a formation's shape from XML and drives the formation along a route, with a slot on that
 * shape for each vehicle. The prototype record sums up two lengths when it is loaded; ComputeSlots
 * uses them to lay slots out in shape units, and GetSlotPosition scales, turns and shifts a slot
 * into the world. Update takes the unit direction to the current path point through AdjustSpeed,
 * TurnTowards and MoveAlong in that order, so a changed speed already counts in the same step. The
 * slot cache is keyed by the vehicle count alone, because position, heading and spacing are
 * applied at each query.
 */
#include "GameLogic/Formations/Formation.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/DebugDraw.h"
#include "GameLogic/Formations/FormationPrototypeInfo.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/CriticalError.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/PathRequest.h"

#include <algorithm>
#include <cmath>

namespace ai {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

tkx::Class Formation::s_class = {"Formation", sizeof(Formation), &CannotCreateDirectly, &Obj::StaticClass};

namespace {

// A segment shorter than this has no direction.
const float kShortestSegment = std::sqrt(0.00001f);
// Start value for the search for the slowest vehicle, high enough that an ordinary cruising speed
// replaces it.
constexpr float kSlowestStart = 1000000.0f;
constexpr float kTooFast = 1000000.0f;
constexpr float kSpeedAfterTooFast = 1000.0f;
constexpr float kLeastSpeed = 1.0f;
// This factor and kSpeedUp apply once per update and are not scaled by dt, so the speed reacts
// faster when updates come more often.
constexpr float kSlowDown = 0.5f;
constexpr float kSpeedUp = 1.2f;
// Upper bound of the allowed lag in world units: a spacing of 5 allows 15, while a spacing of 30
// would allow 90 and is cut to 30.
constexpr float kMostLag = 30.0f;
constexpr float kLagInSpacings = 3.0f;
constexpr float kTurnDeadZone = 1e-6f;
constexpr float kAlignedSq = 0.01f;
constexpr float kSlotRadius = 3.0f;
constexpr uint32_t kSlotColour = 0xFF00FFFFu;

// The sign of the ground-plane cross product that tells which way d lies from the direction.
float TurnSide(const CVector& direction, const CVector& d)
{
    // With direction (0, 0, 1) and d (1, 0, 0) the cross product is 1, so a positive side means a
    // turn from +z towards +x. RotateAboutY turns the same way for a positive angle, and
    // TurnTowards relies on the two signs agreeing.
    const float cross = direction.z * d.x - d.z * direction.x;
    if (std::fabs(cross) <= kTurnDeadZone)
        return 0.0f;
    return cross > 0.0f ? 1.0f : -1.0f;
}

CVector RotateAboutY(const CVector& v, float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

CStr FormatVector(const CVector& v)
{
    return FormatStr("%.3f %.3f %.3f", double(v.x), double(v.y), double(v.z));
}

}  // namespace

bool FormationPrototypeInfo::LoadFromXml(XmlFile* file, XmlNode* node)
{
    if (!PrototypeInfo::LoadFromXml(file, node))
        return false;
    ReadFloatAttribute(m_linearVelocity, node, "LinearVelocity");
    ReadFloatAttribute(m_angularVelocity, node, "AngularVelocity");
    // The shape starts afresh, so loading a record again does not append to the points of the
    // earlier load.
    m_polyline.clear();
    m_anchorIndex = 0;
    ref_ptr<XmlNode> polyline = FirstChildElement(file, node, "Polyline");
    if (polyline->IsType(tkx::cmn::XML_ELEMENT))
        ForEachChildElement(file, polyline.get(), "Point", [&](XmlNode* point) {
            CVector2 coord = m_polyline.empty() ? CVector2{0.0f, 0.0f} : m_polyline.back();
            // Read into a separate pair, so that a failed or non-finite read leaves coord at its
            // fallback.
            CVector2 read{0.0f, 0.0f};
            if (tkx::cmn::ReadXmlVector2(read, point, "Coord") && std::isfinite(read.x) && std::isfinite(read.y))
                coord = read;
            // The index is taken before the point is appended, so it is the point's own place. A
            // later point at (0, 0) overrides an earlier one, and with no such point the anchor
            // stays at index 0.
            if (coord.x == 0.0f && coord.y == 0.0f)
                m_anchorIndex = int32_t(m_polyline.size());
            m_polyline.push_back(coord);
        });
    ComputeLengths();
    return true;
}

// For the points (-2, 0), (0, 0), (2, 0) the anchor index is 1, the total length 4 and the anchor
// distance 2. It has to run after the points and the anchor index are final.
void FormationPrototypeInfo::ComputeLengths()
{
    m_totalLength = 0.0f;
    m_anchorDistance = 0.0f;
    for (size_t i = 1; i < m_polyline.size(); ++i) {
        const float length = std::hypot(m_polyline[i].x - m_polyline[i - 1].x, m_polyline[i].y - m_polyline[i - 1].y);
        m_totalLength += length;
        if (int32_t(i) <= m_anchorIndex)
            m_anchorDistance += length;
    }
}

Obj* FormationPrototypeInfo::CreateObject() const
{
    return new Formation(this);
}

// The velocities are copied, so an object's later speed changes do not touch the prototype that
// other formations share.
Formation::Formation(const FormationPrototypeInfo* prototype)
    : Obj(prototype), m_maxVehicles(FormationPrototypeInfo::kMaxVehicles),
      m_linearVelocity(prototype->GetLinearVelocity()), m_angularVelocity(prototype->GetAngularVelocity())
{
}

Object* Formation::Clone() const
{
    tkx::Assert(false, "Object cannot be cloned");
    return nullptr;
}

const FormationPrototypeInfo& Formation::Prototype() const
{
    return *static_cast<const FormationPrototypeInfo*>(GetPrototypeInfo());
}

// Duplicates are not looked for: a vehicle added twice counts twice in GetNumVehicles and needs
// two removals.
void Formation::AddVehicle(const Vehicle* vehicle)
{
    if (!vehicle)
        return;
    // Tested before the append, so with a limit of 5 the sixth vehicle is the first to be
    // reported.
    if (int32_t(m_vehicles.size()) >= m_maxVehicles) {
        tkx::LogLine(tkx::LOG_ERROR,
                     FormatStr("Error: maximum vehicles count exceeded: %d for ", int(m_maxVehicles)) + Describe());
        tkx::Assert(false, kCriticalError);
    }
    m_vehicles.push_back(vehicle->GetId());
}

void Formation::RemoveVehicle(const Vehicle* vehicle)
{
    if (!vehicle)
        return;
    const auto found = std::find(m_vehicles.begin(), m_vehicles.end(), vehicle->GetId());
    if (found != m_vehicles.end())
        m_vehicles.erase(found);
}

bool Formation::HasVehicle(ObjId vehicle) const
{
    return std::find(m_vehicles.begin(), m_vehicles.end(), vehicle) != m_vehicles.end();
}

// Ids are looked up afresh on each call, so no vehicle pointer is kept between updates. The kind
// is checked before the cast because the lookup gives a plain Obj.
tkx::Vector<const Vehicle*> Formation::LiveVehicles() const
{
    tkx::Vector<const Vehicle*> vehicles;
    for (const ObjId id : m_vehicles) {
        const Obj* obj = theObjects ? theObjects->GetEntityByObjId(id) : nullptr;
        if (obj && obj->IsAlive() && obj->IsKindOf(Vehicle::StaticClass()))
            vehicles.push_back(static_cast<const Vehicle*>(obj));
    }
    return vehicles;
}

// Walks the polyline and drops a slot at every whole unit from a start chosen so that the row is
// centred on the anchor. With the points (-2, 0), (0, 0), (2, 0) and three vehicles, half is 1,
// middle is 2 and along starts at 1, which gives slots at x = -1, 0 and 1.
void Formation::ComputeSlots(int count) const
{
    m_slots.clear();
    // Noted before the early returns, so a count that yields no slots is cached too and is not
    // computed again on each query.
    m_slotCount = count;
    if (count == 1) {
        m_slots.push_back({0.0f, 0.0f});
        return;
    }
    const tkx::Vector<CVector2>& polyline = Prototype().GetPolyline();
    if (count < 1 || polyline.size() < 2)
        return;
    const float half = float(count - 1) * 0.5f;
    const float middle = std::min(Prototype().GetTotalLength() - half, std::max(Prototype().GetAnchorDistance(), half));
    float along = middle - half;
    for (size_t i = 1; i < polyline.size() && int(m_slots.size()) < count; ++i) {
        const CVector2& from = polyline[i - 1];
        const float dx = polyline[i].x - from.x, dz = polyline[i].y - from.y;
        const float length = std::hypot(dx, dz);
        // A segment this short gets a zero direction instead of a division by a length near zero.
        const float ux = length < kShortestSegment ? 0.0f : dx / length;
        const float uz = length < kShortestSegment ? 0.0f : dz / length;
        for (; along <= length && int(m_slots.size()) < count; along += 1.0f)
            m_slots.push_back({from.x + ux * along, from.y + uz * along});
        // Carries the remainder into the next segment, which keeps the spacing even across
        // corners: in the example along is 3 after the first segment of length 2, and the next
        // slot lies 1 into the second.
        along -= length;
    }
}

void Formation::GetSlotPosition(int index, int count, CVector& position, CVector& heading) const
{
    if (count != m_slotCount)
        ComputeSlots(count);
    heading = m_direction;
    if (index < 0 || index >= int(m_slots.size())) {
        position = m_pos;
        return;
    }
    // Only the angle of the heading is used, so a direction that is not of unit length does not
    // stretch the slots. For heading (1, 0, 0) theta is a quarter turn, and at spacing 30 the
    // shape point (0, 1) lands 30 units along +x.
    const float theta = std::atan2(m_direction.x, m_direction.z);
    const float c = std::cos(theta), s = std::sin(theta);
    const float sx = m_slots[size_t(index)].x * m_distBetweenVehicles;
    const float sz = m_slots[size_t(index)].y * m_distBetweenVehicles;
    position = m_pos + CVector(sx * c + sz * s, 0.0f, -sx * s + sz * c);
}

void Formation::SetPath(const PathRequest* path, bool restart)
{
    m_path = path;
    // Dropping to -1 forgets the progress, so the next usable route starts at point 1 even without
    // a restart.
    if (!path || path->GetNumPoints() < 2)
        m_numPathPoint = -1;
    else if (restart || m_numPathPoint == -1)
        m_numPathPoint = 1;
}

bool Formation::IsMovingAlongPath() const
{
    return m_path && m_numPathPoint > 0 && uint32_t(m_numPathPoint) < m_path->GetNumPoints();
}

// All three steps share the direction computed here from the position before the move. The lag is
// therefore measured against slots at the old position and heading.
void Formation::Update(float dt, int updateKind)
{
    Obj::Update(dt, updateKind);
    if (!m_path || m_numPathPoint < 0 || uint32_t(m_numPathPoint) >= m_path->GetNumPoints())
        return;
    CVector target(0.0f, 0.0f, 0.0f);
    if (!GetPathPoint(m_path, uint32_t(m_numPathPoint), target))
        return;
    target.y = 0.0f;
    const CVector d = CVector(target.x - m_pos.x, 0.0f - m_pos.y, target.z - m_pos.z).Normalized();
    AdjustSpeed(d);
    TurnTowards(dt, d);
    MoveAlong(dt, d, target);
}

void Formation::AdjustSpeed(const CVector& d)
{
    const tkx::Vector<const Vehicle*> vehicles = LiveVehicles();
    if (vehicles.empty())
        return;
    // Gathered over all live vehicles before the lag test, which may return early.
    float slowest = kSlowestStart;
    for (const Vehicle* vehicle : vehicles)
        slowest = std::min(slowest, vehicle->GetCruisingSpeed());
    const float limit = std::min(kLagInSpacings * m_distBetweenVehicles, kMostLag);
    // Counts the listed vehicles, also those that are gone, so the remaining slots do not shift
    // until RemoveVehicle is called.
    const int count = GetNumVehicles();
    for (const Vehicle* vehicle : vehicles) {
        CVector slot, heading;
        GetSlotPosition(vehicle->GetFormationIndex(), count, slot, heading);
        const CVector behind = slot - vehicle->GetPosition();
        // Signed distance along the travel direction: a vehicle ahead of its slot gives a negative
        // value and does not slow the formation, and sideways error does not count. One laggard is
        // enough, and the return keeps several from halving the speed more than once per update.
        if (behind.x * d.x + behind.z * d.z > limit) {
            m_linearVelocity = std::max(m_linearVelocity * kSlowDown, kLeastSpeed);
            return;
        }
    }
    // At speed 100 with a slowest cruising speed of 40 the result is min(80, 120) = 80, so the cap
    // also pulls down a formation that is already too fast for its vehicles.
    m_linearVelocity = std::min(2.0f * slowest, kSpeedUp * m_linearVelocity);
    if (m_linearVelocity > kTooFast) {
        tkx::LogLine(tkx::LOG_ERROR, "Error: linear velocity of formation is too high");
        m_linearVelocity = kSpeedAfterTooFast;
    }
}

void Formation::TurnTowards(float dt, const CVector& d)
{
    const float side = TurnSide(m_direction, d);
    const CVector turned = RotateAboutY(m_direction, side * m_angularVelocity * dt);
    // The side changes sign once the turn has gone beyond d, and the heading then takes d itself
    // instead of swinging around it. A side of 0 also counts as passed.
    const bool passed = TurnSide(turned, d) * side <= 0.0f;
    m_direction = d.LengthSq() < kAlignedSq || passed ? d : turned;
    m_direction.Normalize();
}

void Formation::MoveAlong(float dt, const CVector& d, const CVector& target)
{
    CVector next = m_pos + d * (m_linearVelocity * dt);
    next.y = 0.0f;
    // A negative dot product means the step went beyond the target. From z = 95 at speed 100 and
    // dt 0.1 the step ends at 105, so the formation is put on the point at 100 and the other 5
    // units are dropped. After the last point the index equals the number of points and Update
    // stops driving.
    if (d.Dot(target - next) < 0.0f) {
        ++m_numPathPoint;
        next = CVector(target.x, 0.0f, target.z);
    }
    m_pos = next;
}

void Formation::SaveToXml(XmlFile* file, XmlNode* element)
{
    Obj::SaveToXml(file, element);
    // Numbers are written with three decimals, so a speed of 12.3456 comes back as 12.346.
    element->SetAttribute("DistBetweenVehicles", FormatStr("%.3f", double(m_distBetweenVehicles)).c_str());
    element->SetAttribute("Pos", FormatVector(m_pos).c_str());
    element->SetAttribute("Direction", FormatVector(m_direction).c_str());
    element->SetAttribute("LinearVelocity", FormatStr("%.3f", double(m_linearVelocity)).c_str());
    element->SetAttribute("AngularVelocity", FormatStr("%.3f", double(m_angularVelocity)).c_str());
    element->SetAttribute("NumPathPoint", FormatStr("%d", int(m_numPathPoint)).c_str());
}

void Formation::LoadFromXml(XmlFile* file, XmlNode* element)
{
    Obj::LoadFromXml(file, element);
    ReadFiniteFloat(m_distBetweenVehicles, element, "DistBetweenVehicles");
    CVector pos = m_pos;
    // Goes through SetPosition so that a stored height is dropped.
    if (ReadFiniteVector(pos, element, "Pos"))
        SetPosition(pos);
    ReadFiniteVector(m_direction, element, "Direction");
    ReadFiniteFloat(m_linearVelocity, element, "LinearVelocity");
    ReadFiniteFloat(m_angularVelocity, element, "AngularVelocity");
    int numPathPoint = m_numPathPoint;
    // Only the lower end is limited here; Update compares the index with the attached route's
    // number of points. SetPath without a restart then carries on to the loaded point.
    if (ReadIntAttribute(numPathPoint, element, "NumPathPoint"))
        m_numPathPoint = std::max(numPathPoint, -1);
}

void Formation::DrawDebugGeoms(IDebugPrimitives&) const
{
    const int count = GetNumVehicles();
    // Asks with the same count as AdjustSpeed, so drawing does not force the cached slots to be
    // laid out again.
    for (int i = 0; i < count; ++i) {
        CVector slot, heading;
        GetSlotPosition(i, count, slot, heading);
        DrawDebugCircle(slot, kSlotColour, kSlotRadius);
    }
}

}  // namespace ai
