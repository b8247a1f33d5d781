// BossMetalArmLoad: its record, health, explosion, contacts and saved state.
#include "GameLogic/Objects/Monsters/BossMetalArmLoad.h"

#include "Core/Log.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/Colliders/ApproachSpeed.h"
#include "GameLogic/Colliders/ContactObjects.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/Modifier.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Monsters/BossMetalArmLoadPrototypeInfo.h"

#include <cstring>

namespace ai {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

tkx::Class BossMetalArmLoad::s_class = {"BossMetalArmLoad", sizeof(BossMetalArmLoad), &CannotCreateDirectly,
                                        &DummyObject::StaticClass};

namespace {

// Impact speeds of the sparkles of a solid load: slow ones above the first, full ones above the
// second.
constexpr float kSlowSparkleSpeed = 1.0f;
constexpr float kSparkleSpeed = 10.0f;

}  // namespace

bool BossMetalArmLoadPrototypeInfo::LoadFromXml(XmlFile* file, XmlNode* node)
{
    if (!DummyObjectPrototypeInfo::LoadFromXml(file, node))
        return false;
    tkx::cmn::ReadXmlString(m_explosionEffect, node, "ExplosionEffect");
    ReadFiniteFloat(m_maxHealth, node, "MaxHealth");
    tkx::cmn::ReadXmlString(m_blastWavePrototypeName, node, "BlastWavePrototype");
    return true;
}

// An id of -1 means that the load leaves no blast wave. An empty name gives it silently, as the
// wave is optional, while a name that is not found is logged as an error.
int BossMetalArmLoadPrototypeInfo::ResolveParent()
{
    const int parentId = DummyObjectPrototypeInfo::ResolveParent();
    const PrototypeManager* prototypes = GetPrototypeManager();
    m_blastWavePrototypeId = -1;
    if (m_blastWavePrototypeName.IsEmpty())
        return parentId;
    m_blastWavePrototypeId = prototypes ? prototypes->FindPrototypeId(m_blastWavePrototypeName) : -1;
    if (m_blastWavePrototypeId == -1)
        tkx::LogLine(tkx::LOG_ERROR, CStr("Unknown blastwave prototype ") + m_blastWavePrototypeName);
    return parentId;
}

Obj* BossMetalArmLoadPrototypeInfo::CreateObject() const
{
    return new BossMetalArmLoad(this);
}

// Health starts full, with 0 and MaxHealth as its bounds. From here on OnHealthChanged watches
// each set of the value, whether it comes from a modifier or from a saved state.
BossMetalArmLoad::BossMetalArmLoad(const BossMetalArmLoadPrototypeInfo* prototype)
    : DummyObject(prototype), m_health(prototype->GetMaxHealth(), 0.0f, prototype->GetMaxHealth())
{
    m_health.OnSet(BoundedValue::VALUE).Install(this, &BossMetalArmLoad::OnHealthChanged);
}

const BossMetalArmLoadPrototypeInfo* BossMetalArmLoad::GetLoadPrototype() const
{
    return static_cast<const BossMetalArmLoadPrototypeInfo*>(GetPrototypeInfo());
}

bool BossMetalArmLoad::ApplyModifier(const Modifier& modifier)
{
    if (DummyObject::ApplyModifier(modifier))
        return true;
    // Only the first two letters are compared, so any property name starting with "hp" acts on the
    // health. Other names are reported as not handled.
    if (std::strncmp(modifier.GetPropertyName().c_str(), "hp", 2) != 0)
        return false;
    m_health.Value().ApplyModifier(modifier, m_health.GetMax());
    return true;
}

// The old value is not needed: the load explodes whenever the value stands at its minimum, 0.
void BossMetalArmLoad::OnHealthChanged(float)
{
    if (m_health.GetValue() == m_health.GetMin())
        Explode();
}

// Health and contacts can both ask for the explosion of one load; the flag lets only the first
// through. Without a wave prototype or an object container the effect and the removal still
// happen.
void BossMetalArmLoad::Explode()
{
    if (GetFlags() & OF_REMOVED)
        return;
    const BossMetalArmLoadPrototypeInfo* prototype = GetLoadPrototype();
    const CVector position = GetPosition();
    PlayEffect(prototype->GetExplosionEffect(), position);
    const int waveId = prototype->GetBlastWavePrototypeId();
    if (waveId != -1 && theObjects) {
        Obj* wave = theObjects->GetEntityByObjId(theObjects->CreateNewObject(waveId, "", INVALID_ID, -1));
        // The wave is created without a position, so it is moved to where the load was.
        if (wave && wave->IsKindOf(PhysicObj::StaticClass()))
            static_cast<PhysicObj*>(wave)->SetPosition(position);
    }
    // The removal comes last, after the position and prototype have been used, and marks the load
    // so that later calls return at the top.
    Remove();
}

void BossMetalArmLoad::ShowContour(uint32_t color, float width)
{
    if (m_collisionMode != LCM_EXPLODE)
        DummyObject::ShowContour(color, width);
}

int BossMetalArmLoad::OnContact(const dContact& contact)
{
    switch (m_collisionMode) {
    case LCM_EXPLODE:
        Explode();
        // The contact is dropped, so the thrown load does not also bounce off what it hits.
        return 0;
    case LCM_SOLID: {
        const float speed = GetApproachSpeed(contact);
        // An impact at 0.8 shows nothing, one at 4 the slow sparkle and one at 12 the full one.
        // The timer keeps lasting contact from starting an effect at each step, and is reset only
        // when one plays.
        if (CanPlayHitEffect() && speed > kSlowSparkleSpeed) {
            ResetHitEffectTimer();
            PlayEffect(speed > kSparkleSpeed ? "ET_PS_STATICSSPARKLE" : "ET_PS_STATICSSPARKLE_SLOW",
                       ContactPosition(contact));
        }
        // The contact is kept whether or not a sparkle was shown.
        return 1;
    }
    default:
        return 0;
    }
}

// The mode is read before the health because setting a health of 0 explodes the load at once. Each
// value starts from the current one, so a missing attribute changes nothing.
void BossMetalArmLoad::LoadRuntimeFromXml(XmlFile* file, XmlNode* runtime)
{
    DummyObject::LoadRuntimeFromXml(file, runtime);
    int mode = m_collisionMode;
    if (ReadIntAttribute(mode, runtime, "CollisionMode")) {
        // A number outside the enum is logged and the current mode stays.
        if (mode >= LCM_PASS && mode <= LCM_EXPLODE)
            m_collisionMode = mode;
        else
            tkx::LogLine(tkx::LOG_ERROR, FormatStr("Error: BossMetalArmLoad collision mode %d out of range", mode));
    }
    float health = m_health.GetValue();
    if (ReadFiniteFloat(health, runtime, "Health"))
        m_health.Value().Set(health);
}

void BossMetalArmLoad::SaveRuntimeToXml(XmlFile* file, XmlNode* runtime)
{
    DummyObject::SaveRuntimeToXml(file, runtime);
    runtime->SetAttribute("CollisionMode", FormatStr("%d", m_collisionMode).c_str());
    // Three decimals are kept: a health of 12.34567 is saved as 12.346.
    runtime->SetAttribute("Health", FormatStr("%.3f", double(m_health.GetValue())).c_str());
}

// Only the first contact is put to the load, and its answer holds for the whole set, so one touch
// gives at most one sparkle or explosion. An object that is not a load, or an empty set, gets 1,
// the answer that keeps contacts.
int BossMetalArmLoadContact(Object* load, Object*, dContact* contacts, int* count, bool)
{
    auto* armLoad = load && load->IsKindOf(BossMetalArmLoad::StaticClass()) ? static_cast<BossMetalArmLoad*>(load)
                                                                             : nullptr;
    if (!armLoad || *count <= 0)
        return 1;
    return armLoad->OnContact(contacts[0]);
}

}  // namespace ai
