// MortarShell: its record, the flight along the arc, the explosion and the saved state.
#include "GameLogic/Objects/Guns/MortarShell.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/CriticalError.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/MemberStateXml.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Guns/MortarShellPrototypeInfo.h"

namespace ai {

// Moves a shell along a fixed parabola worked out from its launch point, launch velocity and time
// flown. Whoever launches it must set both launch values before the first update, since the
// position is recomputed from them each time. Explode only makes the blast wave and leaves the
// removal to its caller, while running out of fly time removes the shell directly.
tkx::Class MortarShell::s_class = {"MortarShell", sizeof(MortarShell), &CannotCreateDirectly, &Shell::StaticClass};

bool MortarShellPrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!ShellPrototypeInfo::LoadFromXml(file, node))
        return false;
    // Comes after the shell's attributes, so a box replaces whatever body type they gave.
    SetBodyType(BODY_BOX);
    ReadFloatAttribute(m_flyTime, node, "FlyTime");
    tkx::cmn::ReadXmlString(m_blastWavePrototypeName, node, "BlastWavePrototype");
    return true;
}

int MortarShellPrototypeInfo::ResolveParent()
{
    const int parent = ShellPrototypeInfo::ResolveParent();
    const PrototypeManager* prototypes = GetPrototypeManager();
    m_blastWavePrototypeId = prototypes ? prototypes->GetPrototypeId(m_blastWavePrototypeName) : -1;
    // Only a name that was given but not found is an error; a shell may do without a wave.
    if (m_blastWavePrototypeId == -1 && !m_blastWavePrototypeName.IsEmpty()) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: Unknown blast wave prototype name: '") + m_blastWavePrototypeName +
                                         "' for mortar shell '" + GetName() + "'");
        tkx::Assert(false, kCriticalError);
    }
    return parent;
}

Obj* MortarShellPrototypeInfo::CreateObject() const
{
    return new MortarShell(this);
}

MortarShell::MortarShell(const MortarShellPrototypeInfo* prototype)
    : Shell(prototype), m_flightTime(0.0f, 0.0f, prototype->GetFlyTime(), 1.0f)
{
    PrepareOwnFlight();
}

const MortarShellPrototypeInfo* MortarShell::GetMortarShellPrototype() const
{
    return static_cast<const MortarShellPrototypeInfo*>(GetPrototypeInfo());
}

void MortarShell::Update(float dt, int updateKind)
{
    Shell::Update(dt, updateKind);
    m_flightTime.Advance(dt);
    const float t = m_flightTime.GetValue();
    if (t >= m_flightTime.GetMax()) {
        Remove();
        return;
    }
    // Computed from the launch and not added up step by step, so the frame rate does not bend the
    // arc. With velocity (0, 30, 40), gravity -10 and t = 2, the shell is 60 - 20 = 40 above and
    // 80 ahead of its start.
    const CVector next =
        m_initialPosition + m_initialVelocity * t + CVector(0.0f, 0.5f * g_GlobalProperties.m_gravity * t * t, 0.0f);
    // Must precede SetPosition: the path length is measured from the old position and would be 0
    // afterwards.
    StretchBoxOverPath((next - GetPosition()).Length());
    SetPosition(next);
}

void MortarShell::Explode()
{
    CreateBlastWaveOf(GetMortarShellPrototype()->GetBlastWavePrototypeId());
}

void MortarShell::SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime)
{
    Shell::SaveRuntimeToXml(file, runtime);
    WriteFloatAttribute(runtime, "LifeTime", m_flightTime.GetValue());
    WriteVectorAttribute(runtime, "InitialVelocity", m_initialVelocity);
    WriteVectorAttribute(runtime, "InitialPosition", m_initialPosition);
}

void MortarShell::LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime)
{
    Shell::LoadRuntimeFromXml(file, runtime);
    // LifeTime is the time already flown, not the time left. It is needed along with both launch
    // values, because the next update overwrites the position with the one they give.
    float lifeTime = m_flightTime.GetValue();
    if (ReadFiniteFloat(lifeTime, runtime, "LifeTime"))
        m_flightTime.Value().Set(lifeTime);
    ReadFiniteVector(m_initialVelocity, runtime, "InitialVelocity");
    ReadFiniteVector(m_initialPosition, runtime, "InitialPosition");
}

}  // namespace ai
