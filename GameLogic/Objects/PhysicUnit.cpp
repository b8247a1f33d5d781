// PhysicUnit: its prototype record, construction, the paths, the walk step and the death.
#include "GameLogic/Objects/PhysicUnit.h"

#include "Core/AIParam.h"
#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/Random.h"
#include "Core/math/MathUtil.h"
#include "Core/math/Quaternion.h"
#include "Engine/level/Level.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GameManagers.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/CriticalError.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/RagDollObj.h"
#include "GameLogic/Objects/PhysicBodies/SimplePhysicBody.h"
#include "GameLogic/Objects/PhysicUnitPrototypeInfo.h"
#include "GameLogic/Objects/PhysicUnitScriptMethods.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/WalkingFigure.h"
#include "GameLogic/PathRequest.h"
#include "GameLogic/Perks/PerkProps.h"
#include "GameLogic/Statistic/IntStatistic.h"
#include "GameLogic/Statistic/StatisticManager.h"
#include "Physics/Collide.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ai {

namespace {

constexpr float kShortestLeg = 0.001f;
constexpr float kOnWayPoint = 0.001f;
constexpr float kParallel = 0.999f;
// Keeps the argument of acos inside its domain: rounding can push the dot product of two unit
// vectors slightly past 1, which would give a result that is not a number.
constexpr float kLargestCosine = 0.999999f;
constexpr int kPerkMenKilled = 5;
constexpr int kStandAction1 = 0;
constexpr int kStandAction2 = 1;
constexpr int kWalkAction = 2;
constexpr int kStandAction3 = 12;
constexpr const char* kPathSeparators = "(), ;\t";

const IExternalPaths* LevelExternalPaths()
{
    return g_GameLogic ? ManagerAs<IExternalPaths>(g_GameLogic->GetExternalPaths()) : nullptr;
}

// Runs of separators yield no empty names: "(a, b)" gives "a" and "b". The step past a separator
// is taken only when the text has not ended, so the pointer never passes the terminator.
tkx::Vector<CStr> SplitPathNames(const CStr& text)
{
    tkx::Vector<CStr> names;
    const char* at = text.c_str();
    while (*at) {
        const size_t length = std::strcspn(at, kPathSeparators);
        if (length > 0)
            names.push_back(CStr(at, int(length)));
        at += length;
        if (*at)
            ++at;
    }
    return names;
}

CStr LevelName()
{
    const Level* level = g_GameLogic ? g_GameLogic->GetLevelInfo() : nullptr;
    return level ? level->m_levelName : CStr();
}

}  // namespace

tkx::Class PhysicUnit::s_class = {"PhysicUnit", sizeof(PhysicUnit), &CannotCreateDirectly,
                                  &SimplePhysicObj::StaticClass, -1, g_physicUnitScriptMethods};

bool PhysicUnitPrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!SimplePhysicObjPrototypeInfo::LoadFromXml(file, node))
        return false;
    // Set after the base's load, so this body type is the one that stands.
    SetBodyType(BODY_MODEL);
    float turnSpeed = 1.0f;
    ReadFloatAttribute(m_walkSpeed, node, "WalkSpeed");
    ReadFloatAttribute(m_maxStandTime, node, "MaxStandTime");
    ReadFloatAttribute(turnSpeed, node, "TurnSpeed");
    // The attribute is in degrees and the field in radians: 90 becomes about 1.571. Without the
    // attribute the speed is 1 degree.
    m_turnSpeed = turnSpeed * kDegreesToRadians;
    return true;
}

Obj* PhysicUnitPrototypeInfo::CreateObject() const
{
    return new PhysicUnit(this);
}

// The stand timer runs down to 0, while the walk progress runs from 0 to 1 along a leg and has no
// rate until SetLegRate gives it one.
PhysicUnit::PhysicUnit(const PhysicUnitPrototypeInfo* prototype)
    : SimplePhysicObj(prototype),
      m_walkSpeed(prototype->GetWalkSpeed()),
      m_turnSpeed(prototype->GetTurnSpeed()),
      m_maxStandTime(prototype->GetMaxStandTime()),
      m_standTimer(0.0f, 0.0f, prototype->GetMaxStandTime(), -1.0f),
      m_walkProgress(0.0f, 0.0f, 1.0f, 0.0f)
{
    TakeModelBox(*this, "PhysicUnit");
    Deactivate();
}

void PhysicUnit::SetDirection(const CVector& direction)
{
    SimplePhysicObj::SetDirection(HorizontalDirection(direction));
}

// Positions are put on the ground, which is why way points can be stored with a height of 0.
void PhysicUnit::_SetPosition(const CVector& position)
{
    SimplePhysicObj::_SetPosition(GroundUnder(position));
}

// The entry in the map is made only after the points are known to exist, so a path in m_paths is
// never empty. ChangePathAtRandom and UpdateStand rely on that when they use a path's first point.
bool PhysicUnit::AddWalkPath(const CStr& name)
{
    if (m_paths.contains(name)) {
        tkx::LogLine(tkx::LOG_ERROR,
                     CStr("Error: duplicate path name '") + name + "' is not added in PhysicUnit " + GetName());
        return false;
    }
    const IExternalPaths* paths = LevelExternalPaths();
    const tkx::Vector<PathPoint>* points = paths ? &paths->GetPath(name) : nullptr;
    if (!points || points->empty()) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: empty path '") + name + "' is not added in " + Describe());
        return false;
    }
    tkx::Vector<CVector>& wayPoints = m_paths[name];
    for (const PathPoint& point : *points)
        wayPoints.push_back(CVector(point.x, 0.0f, point.z));
    return true;
}

// A path not yet in the map is fetched on demand. If that fails, the current path stays as it was;
// an empty name, in contrast, clears it.
bool PhysicUnit::SetWalkPath(const CStr& name)
{
    if (name.IsEmpty()) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: path name is empty for ") + Describe());
        m_curPathName = CStr();
        m_curPath = nullptr;
        return false;
    }
    if (!m_paths.contains(name) && !AddWalkPath(name)) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: path name '") + name + "' is not found for " + Describe());
        tkx::Assert(false, kCriticalError);
        return false;
    }
    m_curPathName = name;
    // Points into m_paths, so code that clears the map or removes entries has to reset this
    // pointer too.
    m_curPath = &m_paths[name];
    m_curWayPointNum = 0;
    return true;
}

// The current path goes with the map it points into: a failed addition must not leave it
// pointing at a freed entry.
bool PhysicUnit::SetPathsNames(const CStr& text)
{
    const tkx::Vector<CStr> names = SplitPathNames(text);
    m_paths.clear();
    m_curPath = nullptr;
    m_curPathName = CStr();
    if (names.empty())
        return true;
    bool allAdded = true;
    // AddWalkPath stands first in the condition so that it is still called after a failure; the
    // other way round, one bad name would keep all later ones from being added.
    for (const CStr& name : names)
        allAdded = AddWalkPath(name) && allAdded;
    const CStr picked = names[size_t(tkx::RandomBelow(int(names.size())))];
    // SetWalkPath is avoided here, as it would try a missing name again and raise the critical
    // assertion. A repeated name also leads here: for "a a b" the second "a" is refused and the
    // result is false, yet "a" or "b" becomes the current path. If the picked name was not added,
    // the unit has no path and stays standing.
    if (!allAdded) {
        if (m_paths.contains(picked)) {
            m_curPathName = picked;
            m_curPath = &m_paths[picked];
            m_curWayPointNum = 0;
        }
        return false;
    }
    m_curPathName = picked;
    return SetWalkPath(m_curPathName);
}

// Joined with spaces, which SetPathsNames accepts as separators, so the result can be read back.
// The order is that of the map, not of the text first given.
CStr PhysicUnit::GetPathsNames() const
{
    CStr names;
    for (const auto& [name, wayPoints] : m_paths) {
        if (!names.IsEmpty())
            names += " ";
        names += name;
    }
    return names;
}

void PhysicUnit::SetWalkState(int state, bool randomStandAction)
{
    // Asking for the present state changes nothing, so the animation and the stand timer are not
    // restarted.
    if (state == m_walkState)
        return;
    m_walkState = state;
    if (state != WS_STAND) {
        SetNodeAction(kWalkAction, true);
        return;
    }
    m_standTimer.Value().Set(tkx::RandomInRange(0.0f, m_standTimer.GetMax()));
    const tkx::AnimatedModel* model = GetPhysicBody() ? GetPhysicBody()->GetModelData() : nullptr;
    const int actions[] = {kStandAction1, kStandAction2, kStandAction3};
    // The third action joins the draw only if the caller allows it and the model has an animation
    // for it; otherwise the draw is between the first two entries.
    const bool third = randomStandAction && model && model->GetActionAnimation(kStandAction3);
    SetNodeAction(actions[tkx::RandomBelow(third ? 3 : 2)], true);
}

// Two distances keep the unit from switching back and forth at one border. With 50 to turn on and
// 60 to turn off, a unit at 55 keeps its last state. Without a live player vehicle the unit always
// walks.
bool PhysicUnit::UpdateMustWalk()
{
    const Obj* vehicle = GetLivePlayerVehicle();
    if (!vehicle || !vehicle->IsKindOf(PhysicObj::StaticClass())) {
        m_mustWalk = true;
        return true;
    }
    const float distance = (static_cast<const PhysicObj*>(vehicle)->GetPosition() - GetPosition()).Length();
    if (distance < g_GlobalProperties.m_distToTurnOnPhysics)
        m_mustWalk = true;
    else if (distance > g_GlobalProperties.m_distToTurnOffPhysics)
        m_mustWalk = false;
    return m_mustWalk;
}

void PhysicUnit::Update(float dt, int updateKind)
{
    SimplePhysicObj::Update(dt, updateKind);
    if (!UpdateMustWalk())
        return;
    switch (m_walkState) {
    case WS_STAND: UpdateStand(dt); break;
    case WS_TURN: UpdateTurn(dt); break;
    case WS_WALK: UpdateWalk(dt); break;
    default: break;
    }
}

bool PhysicUnit::HasCurrentWayPoint() const
{
    // Worked out before the assertion and returned after it, so callers can still leave quietly if
    // the assertion lets the program go on.
    const bool valid = m_curPath && m_curWayPointNum < m_curPath->size();
    tkx::Assert(m_curPath && !m_curPath->empty(), "m_curPath && !m_curPath->empty()");
    return valid;
}

const CVector& PhysicUnit::CurrentWayPoint() const
{
    return (*m_curPath)[m_curWayPointNum];
}

void PhysicUnit::UpdateStand(float dt)
{
    if (m_paths.empty() || !m_curPath)
        return;
    m_standTimer.Advance(dt);
    // The exact comparison relies on the timer stopping at its minimum.
    if (m_standTimer.GetValue() != m_standTimer.GetMin())
        return;
    m_walkProgress.ResetToMin();
    m_prevWayPoint = GetPosition();
    // Number 0 means that a round is about to begin. A unit already on the first point heads for
    // the second, unless a change of path is due, which sets the number back to 0 on the new path.
    if (m_curWayPointNum == 0) {
        if (HorizontalDistance(m_prevWayPoint, (*m_curPath)[0]) < kOnWayPoint)
            m_curWayPointNum = 1;
        if (m_mustChangePath && m_paths.size() > 1)
            ChangePathAtRandom();
    }
    // A path of one point gets here with number 1 and wraps to 0. The leg then has no length, and
    // UpdateWalk puts the unit back to standing after it.
    if (m_curWayPointNum >= m_curPath->size())
        m_curWayPointNum = 0;
    StartLeg();
}

// Needs at least two paths: with only the current one in the map the loop would never end.
// UpdateStand checks the count before calling.
void PhysicUnit::ChangePathAtRandom()
{
    auto next = m_paths.begin();
    do {
        next = std::next(m_paths.begin(), tkx::RandomBelow(int(m_paths.size())));
    } while (next->first == m_curPathName);
    m_curPathName = next->first;
    m_curPath = &next->second;
    m_curWayPointNum = 0;
    m_mustChangePath = false;
}

void PhysicUnit::SetLegRate(float length)
{
    // Progress covers 0 to 1 whatever the length, so the rate is the speed divided by the leg:
    // speed 2 over a length of 10 gives 0.2, and the leg takes 5 units of time. A leg too short to
    // divide by gets rate 1.
    m_walkProgress.Rate().Set(length > kShortestLeg ? m_walkSpeed / length : 1.0f);
}

// The previous way point and the current number must be set beforehand, since the length is
// measured between them. Only the horizontal distance counts, because stored points have height 0
// while the unit stands on the ground.
void PhysicUnit::StartLeg()
{
    SetLegRate(HorizontalDistance(m_prevWayPoint, CurrentWayPoint()));
    SetWalkState(WS_TURN, false);
}

// A leg of no length has no direction to face: the unit walks it as it stands.
void PhysicUnit::UpdateTurn(float dt)
{
    if (!HasCurrentWayPoint())
        return;
    const CVector towards = CurrentWayPoint() - m_prevWayPoint;
    if (towards.x * towards.x + towards.z * towards.z < kShortestLeg * kShortestLeg) {
        // Set directly and not through SetWalkState: turning and walking play the same action, so
        // there is no animation to start.
        m_walkState = WS_WALK;
        return;
    }
    const CVector target = HorizontalDirection(towards);
    const CVector current = GetDirection().Normalized();
    CVector axis = current.Cross(target).Normalized();
    // Parallel directions have a zero cross product and so no usable axis. The vertical one is
    // used then, which lets a unit facing exactly the wrong way turn round.
    if (axis.LengthSq() < kParallel)
        axis = CVector(0.0f, 1.0f, 0.0f);
    const float angle = std::acos(std::clamp(current.Dot(target), -kLargestCosine, kLargestCosine));
    float step = m_turnSpeed * dt;
    // The last step is shortened to the angle left, so the unit does not swing past its target.
    // With a turn speed of 1.571 and dt 0.1 the step is 0.157; if 0.1 is left, it turns 0.1 and
    // starts to walk.
    if (angle <= step) {
        step = angle;
        m_walkState = WS_WALK;
    }
    Quaternion turn;
    turn.FromAxisAngle(axis, step);
    SetDirection(turn.Rotate(current));
}

void PhysicUnit::UpdateWalk(float dt)
{
    if (!HasCurrentWayPoint())
        return;
    m_walkProgress.Advance(dt);
    // Computed from the leg's start each time, not added to the last position, so errors do not
    // build up.
    SetPosition(m_prevWayPoint + (CurrentWayPoint() - m_prevWayPoint) * m_walkProgress.GetValue());
    if (m_walkProgress.GetValue() != m_walkProgress.GetMax())
        return;
    // Arriving at the first point ends a round if a change is due. On a path of three points the
    // unit passes 1 and 2, wraps to 0, walks back and stands there. After ChangePathAtRandom the
    // flag is clear, so reaching the new path's first point does not stop it.
    if (m_curWayPointNum == 0 && (m_mustChangePath || m_curPath->size() < 2)) {
        m_mustChangePath = true;
        SetWalkState(WS_STAND, false);
        return;
    }
    if (++m_curWayPointNum >= m_curPath->size()) {
        m_curWayPointNum = 0;
        m_mustChangePath = true;
        SendEvent(GE_TARGET_REACHED, 0.0f, tkx::AIParam(GetId()), tkx::AIParam(m_curPathName));
    }
    m_walkProgress.ResetToMin();
    m_prevWayPoint = GetPosition();
    StartLeg();
}

// Must come before SetDead to have an effect, as the blow is handed over when the rag doll is
// made. A later hit replaces an earlier one.
void PhysicUnit::SetHit(const CVector& position, float strength)
{
    m_blowPosition = position;
    m_blowForce = strength;
    m_hasBlow = true;
}

void PhysicUnit::SetAnimationParam(int id, int value)
{
    if (SgNode* node = GetPhysicBody() ? GetPhysicBody()->GetNode() : nullptr)
        node->SetParam(id, &value);
}

void PhysicUnit::SetDead(bool dead)
{
    const int32_t state = dead ? 1 : 0;
    if (state == m_unitState)
        return;
    // A death during the collision pass is put off until ApplyPendingChanges. The unit state stays
    // unchanged meanwhile, so the later call is not taken for a repeat, and m_deathPending keeps
    // the unit from being listed twice.
    if (state == 1 && phys::InCollisionPass()) {
        if (!m_deathPending && theObjects) {
            m_deathPending = true;
            theObjects->AddToPendingList(this);
        }
        return;
    }
    m_unitState = state;
    if (state != 1 || !GetPhysicBody() || !GetPhysicBody()->GetNode())
        return;
    CreditKill();
    QueueDeactivate();
    // The rag doll takes over the model's node, so this has to happen while the body still holds
    // it, before the removal.
    BecomeRagDoll();
    Remove();
}

void PhysicUnit::ApplyPendingChanges()
{
    SimplePhysicObj::ApplyPendingChanges();
    if (!m_deathPending)
        return;
    // Cleared before the call, so that SetDead could queue the death again if it had to.
    m_deathPending = false;
    SetDead(true);
}

void PhysicUnit::CreditKill() const
{
    const LiveWorldServices& services = GetLiveWorldServices();
    auto* player = dynamic_cast<Player*>(services.localPlayer ? services.localPlayer() : nullptr);
    const Vehicle* vehicle = player ? static_cast<const Player*>(player)->GetVehicle() : nullptr;
    // Only a unit whose last damage came from the local player's own vehicle counts; for other
    // deaths there is neither money nor a statistic.
    if (!vehicle || vehicle->GetId() != GetLastDamageSource())
        return;
    player->GetPerks().IncCounter(kPerkMenKilled);
    player->AddMoney(player->GetPerks().GetValues().moneyForKilling, true);
    if (!g_StatisticManager)
        return;
    // The level's name is part of the statistic's name, so kills are counted per level.
    if (IntStatistic* statistic = g_StatisticManager->GetStatistic<IntStatistic>(CStr("PeoplesKilled") + LevelName())) {
        statistic->SetGlobal(false);
        statistic->Add(1);
    }
}

// Reads the body and its node unchecked; SetDead has tested both before calling.
void PhysicUnit::BecomeRagDoll()
{
    auto* ragDoll = dynamic_cast<JointedObj*>(CreateObjectOfPrototype("RagDoll"));
    if (!ragDoll || !theObjects)
        return;
    SimplePhysicBody* body = GetPhysicBody();
    SgNode* node = body->GetNode();
    ragDoll->CreateFromModel(body->GetModelName(), body->GetPosition(), body->GetRotation(), GetMass(), node, 1.0f);
    theObjects->AddToPendingList(ragDoll);
    // The node was passed to the rag doll above, so the body lets go of it and the two do not both
    // hold it when the unit is removed.
    body->GiveUpNode();
    if (m_hasBlow)
        ragDoll->ApplyBlowImpulse(m_blowPosition, m_blowForce);
    ragDoll->StartDeadTimer(g_GlobalProperties.m_lifeTimeAfterDestroy, true);
}

}  // namespace ai
