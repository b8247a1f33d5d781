// Mine: its record, arming, going off and the fall, and its saved state.
#include "GameLogic/Objects/Guns/Mine.h"

#include "Core/xml/XmlWrite.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/MemberStateXml.h"
#include "GameLogic/Objects/Guns/MinePrototypeInfo.h"
#include "GameLogic/Placement.h"

namespace ai {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

// Runs the life of a laid mine on one timer, which counts up to arming, restarts, and then counts
// up to the blast. Update drives the timer and the fall, and GoOff ends both. The limits come from
// the prototype record. Save and load call the rocket's version first, so that the mine's own
// LifeTime is the one that stands.
tkx::Class Mine::s_class = {"Mine", sizeof(Mine), &CannotCreateDirectly, &Rocket::StaticClass};

bool MinePrototypeInfo::LoadFromXml(XmlFile* file, XmlNode* node)
{
    if (!RocketPrototypeInfo::LoadFromXml(file, node))
        return false;
    ReadFloatAttribute(m_timeToLive, node, "TTL");
    ReadFloatAttribute(m_timeForActivation, node, "TimeForActivation");
    return true;
}

Obj* MinePrototypeInfo::CreateObject() const
{
    return new Mine(this);
}

Mine::Mine(const MinePrototypeInfo* prototype) : Rocket(prototype) {}

const MinePrototypeInfo* Mine::GetMinePrototype() const
{
    return static_cast<const MinePrototypeInfo*>(GetPrototypeInfo());
}

void Mine::Update(float dt, int updateKind)
{
    // Goes straight to SimplePhysicObj, bypassing any update of Rocket's.
    SimplePhysicObj::Update(dt, updateKind);
    const MinePrototypeInfo* prototype = GetMinePrototype();
    if (!prototype || !IsAlive())
        return;
    m_stateTimer += dt;
    // One transition at most per update, and both limits must be exceeded, not just met. With
    // TimeForActivation 2, TTL 10 and steps of 0.5, the mine arms at 2.5 and goes off 10.5 later,
    // at 13.
    if (m_mineState == MINE_NOT_ARMED) {
        if (m_stateTimer > prototype->GetTimeForActivation()) {
            m_stateTimer = 0.0f;
            m_mineState = MINE_ARMED;
        }
    } else if (m_stateTimer > prototype->GetTimeToLive()) {
        GoOff();
        return;
    }
    Fall(dt);
}

void Mine::GoOff()
{
    Explode();
    Remove();
}

void Mine::Fall(float dt)
{
    CVector position = GetPosition();
    m_verticalSpeed += g_GlobalProperties.m_gravity * dt;
    position.y += dt * m_verticalSpeed;
    const MinePrototypeInfo* prototype = GetMinePrototype();
    // Out of the cells for the probe, which would otherwise meet the mine's own box.
    UnlinkFromCollisionCells();
    const float ground = GetGroundPosition(position, true, 0, false).y;
    LinkToCollisionCells();
    const float lowest = ground + prototype->GetSize().z * 0.5f;
    // Clearing the speed keeps gravity from piling up while the mine rests; otherwise it would
    // plunge at the stored speed once the ground gave way.
    if (position.y < lowest) {
        position.y = lowest;
        m_verticalSpeed = 0.0f;
    }
    SetPosition(position);
}

void Mine::SaveRuntimeToXml(XmlFile* file, XmlNode* runtime)
{
    Rocket::SaveRuntimeToXml(file, runtime);
    WriteFloatAttribute(runtime, "yVelocity", m_verticalSpeed);
    tkx::cmn::WriteXmlAttrInt(runtime, "MineState", m_mineState);
    WriteFloatAttribute(runtime, "LifeTime", m_stateTimer);
}

void Mine::LoadRuntimeFromXml(XmlFile* file, XmlNode* runtime)
{
    Rocket::LoadRuntimeFromXml(file, runtime);
    ReadFiniteFloat(m_verticalSpeed, runtime, "yVelocity");
    // A missing attribute keeps the present state, and any value but 0 loads as armed, so no third
    // state can enter.
    int state = m_mineState;
    if (ReadIntAttribute(state, runtime, "MineState"))
        m_mineState = state == MINE_NOT_ARMED ? MINE_NOT_ARMED : MINE_ARMED;
    ReadFiniteFloat(m_stateTimer, runtime, "LifeTime");
}

}  // namespace ai
