// Zombie as data: the runtime keys of the saved world and the debug lines.
#include "Core/xml/XmlRead.h"
#include "Engine/landscape/PhysicsDebugDraw.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Monsters/Zombie.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"
#include "GameLogic/Objects/PhysicBodies/SimplePhysicBody.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"

namespace ai {

namespace {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

// Turns the zombie's runtime fields into attributes and back, and draws one debug line whose
// colour and course show the state. Saving and loading use the same names and conditions: the
// target is stored only while wandering and the cause only with the velocity flag. Loading
// therefore has to read the state and the flag before the values that hang on them. It fills the
// fields directly and leaves the rag doll and the fire to Build.
constexpr float kDebugLineHeight = 3.0f;
// The lines to a target run this high above the ground, so that the terrain between does not
// hide them.
constexpr float kTargetLineLift = 1.0f;

// Keeps three decimals, so 12.34567 is saved as 12.346 and a loaded value can differ slightly from
// the one in play.
void WriteZombieVector(XmlNode* node, const char* name, const CVector& v)
{
    node->SetAttribute(name, FormatStr("%.3f %.3f %.3f", double(v.x), double(v.y), double(v.z)).c_str());
}

void WriteZombieFloat(XmlNode* node, const char* name, float value)
{
    node->SetAttribute(name, FormatStr("%.3f", double(value)).c_str());
}

// Zero means that no line is drawn, which covers rising and getting up. Death's black is still
// distinct from it because its alpha byte is set.
uint32_t StateColour(int state)
{
    switch (state) {
    case ZS_IDLE: return 0xFF00FF00u;
    case ZS_WANDER: return 0xFF0000FFu;
    case ZS_CHASE:
    case ZS_ATTACK: return 0xFFFF0000u;
    case ZS_DOWN: return 0xFFFFFF00u;
    case ZS_DEAD: return 0xFF000000u;
    default: return 0u;
    }
}

}  // namespace

void Zombie::SaveRuntimeToXml(XmlFile* file, XmlNode* runtime)
{
    SimplePhysicObj::SaveRuntimeToXml(file, runtime);
    WriteZombieVector(runtime, "InitialPosition", m_initialPosition);
    WriteZombieFloat(runtime, "WalkRadius", m_walkRadius);
    WriteZombieFloat(runtime, "Health", m_health);
    runtime->SetAttribute("LifeCount", FormatStr("%d", m_lifeCount).c_str());
    WriteZombieFloat(runtime, "RunSpeed", m_runSpeed);
    runtime->SetAttribute("State", FormatStr("%d", m_zombieState).c_str());
    WriteZombieFloat(runtime, "Time", m_time);
    if (m_zombieState == ZS_WANDER)
        WriteZombieVector(runtime, "TargetPosition", m_targetPosition);
    runtime->SetAttribute("InitVelocities", m_initVelocities ? "1" : "0");
    if (m_initVelocities) {
        WriteZombieVector(runtime, "CausePos", m_causePosition);
        WriteZombieFloat(runtime, "CauseForce", m_causeForce);
    }
    WriteZombieFloat(runtime, "BurnTime", m_burnTime);
    // Written even when the zombie is on its feet, so the doll already made can be found again
    // after loading.
    runtime->SetAttribute("RagDollId", FormatStr("%d", m_ragDollId).c_str());
    runtime->SetAttribute("RagDolled", m_ragDolled ? "1" : "0");
}

// A state outside the eight keeps the constructed one.
void Zombie::LoadRuntimeFromXml(XmlFile* file, XmlNode* runtime)
{
    SimplePhysicObj::LoadRuntimeFromXml(file, runtime);
    ReadFiniteVector(m_initialPosition, runtime, "InitialPosition");
    ReadFloatAttribute(m_walkRadius, runtime, "WalkRadius");
    ReadFloatAttribute(m_health, runtime, "Health");
    ReadIntAttribute(m_lifeCount, runtime, "LifeCount");
    ReadFloatAttribute(m_runSpeed, runtime, "RunSpeed");
    // Read into a local copy first, so a number out of range never reaches the field. The accepted
    // state is assigned without SetState: entering effects such as refilled health, a new timer or
    // a kill bonus must not happen on loading.
    int state = m_zombieState;
    if (ReadIntAttribute(state, runtime, "State") && state >= ZS_RISE && state <= ZS_DEAD)
        m_zombieState = state;
    ReadFloatAttribute(m_time, runtime, "Time");
    // Tests the state just loaded, so it must stay below that read. Otherwise a saved wanderer
    // would lose its target.
    if (m_zombieState == ZS_WANDER)
        ReadFiniteVector(m_targetPosition, runtime, "TargetPosition");
    tkx::cmn::ReadXmlBool(m_initVelocities, runtime, "InitVelocities");
    if (m_initVelocities) {
        ReadFiniteVector(m_causePosition, runtime, "CausePos");
        ReadFloatAttribute(m_causeForce, runtime, "CauseForce");
    }
    ReadFloatAttribute(m_burnTime, runtime, "BurnTime");
    // Only the number is restored here; Build checks whether it still leads to a rag doll and
    // clears both the id and the flag if not.
    ReadIntAttribute(m_ragDollId, runtime, "RagDollId");
    tkx::cmn::ReadXmlBool(m_ragDolled, runtime, "RagDolled");
}

void Zombie::DrawDebugGeoms(IDebugPrimitives& draw) const
{
    SimplePhysicObj::DrawDebugGeoms(draw);
    const SgAnimatedModelNode* node = GetPhysicBody() ? GetPhysicBody()->GetNode() : nullptr;
    const uint32_t colour = StateColour(m_zombieState);
    // Skips zombies without a model node, those not rendered in this frame and states without a
    // colour.
    if (!node || !WasRenderedThisFrame(*node) || colour == 0u)
        return;
    const CVector body = GetBodyPosition();
    const CVector top = body + CVector(0.0f, kDebugLineHeight, 0.0f);
    const CVector lift(0.0f, kTargetLineLift, 0.0f);
    const Obj* vehicle = GetLivePlayerVehicle();
    // Wandering points to the target and chasing to the player's vehicle. Other states, and a
    // chase without a physical vehicle, get an upright line: a body at (10, 2, 5) gives one up to
    // (10, 5, 5).
    if (m_zombieState == ZS_WANDER)
        draw.Line(m_targetPosition + lift, body + lift, colour);
    else if (m_zombieState == ZS_CHASE && vehicle && vehicle->IsKindOf(PhysicObj::StaticClass()))
        draw.Line(static_cast<const PhysicObj*>(vehicle)->GetPosition() + lift, body + lift, colour);
    else
        draw.Line(body, top, colour);
}

}  // namespace ai
