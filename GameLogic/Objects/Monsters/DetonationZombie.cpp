/*
 * Turns a zombie's attack and its fall into one explosion. The prototype reads the name of a blast
 * wave and later resolves it to an id, which Detonate uses to create the wave. StepAttack and
 * StepDown both lead to Detonate, which ends by setting ZS_DEAD, so the zombie leaves the state
 * that called it. An id of -1 stands for no wave throughout, and the zombie then dies without one.
 */
#include "GameLogic/Objects/Monsters/DetonationZombie.h"

#include "Core/Log.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/Colliders/ShellTargets.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Monsters/ZombiePrototypeInfo.h"

namespace ai {

tkx::Class DetonationZombie::s_class = {"DetonationZombie", sizeof(DetonationZombie), &CannotCreateDirectly,
                                        &Zombie::StaticClass};

bool DetonationZombiePrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!ZombiePrototypeInfo::LoadFromXml(file, node))
        return false;
    tkx::cmn::ReadXmlString(m_blastWavePrototype, node, "BlastWavePrototype");
    return true;
}

int DetonationZombiePrototypeInfo::ResolveParent()
{
    const int parentId = ZombiePrototypeInfo::ResolveParent();
    const PrototypeManager* prototypes = GetPrototypeManager();
    // Reset first, so that both early and failed lookups leave -1. Unlike an unknown name, an
    // empty one returns before the lookup, with a message of its own.
    m_blastWavePrototypeId = -1;
    if (m_blastWavePrototype.IsEmpty()) {
        tkx::LogLine(tkx::LOG_ERROR, "Not set blastwave prototype for DetonationZombie");
        return parentId;
    }
    m_blastWavePrototypeId = prototypes ? prototypes->FindPrototypeId(m_blastWavePrototype) : -1;
    if (m_blastWavePrototypeId == -1)
        tkx::LogLine(tkx::LOG_ERROR, CStr("Unknown blastwave prototype ") + m_blastWavePrototype);
    return parentId;
}

Obj* DetonationZombiePrototypeInfo::CreateObject() const
{
    return new DetonationZombie(this);
}

DetonationZombie::DetonationZombie(const DetonationZombiePrototypeInfo* prototype) : Zombie(prototype) {}

void DetonationZombie::Detonate()
{
    const auto* prototype = static_cast<const DetonationZombiePrototypeInfo*>(GetPrototypeInfo());
    const int waveId = prototype ? prototype->GetBlastWavePrototypeId() : -1;
    Obj* wave = waveId != -1 && theObjects ? theObjects->GetEntityByObjId(
                                                 theObjects->CreateNewObject(waveId, "", INVALID_ID, -1))
                                           : nullptr;
    if (wave) {
        // The wave is placed at the body's position, where the zombie really is when knocked down.
        if (wave->IsKindOf(PhysicObj::StaticClass()))
            static_cast<PhysicObj*>(wave)->SetPosition(GetBodyPosition());
        // IBlastWave is an interface beside the object classes, so a dynamic cast finds it; an
        // object without it simply gets no source.
        if (auto* blastWave = dynamic_cast<IBlastWave*>(wave))
            blastWave->SetSourceId(GetId());
        wave->SetBelong(GetBelong());
    }
    // Done with or without a wave, so a failed creation cannot leave the zombie detonating again
    // at each update.
    SetState(ZS_DEAD);
    SetTime(0.0f);
}

}  // namespace ai
