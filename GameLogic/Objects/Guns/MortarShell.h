// A MortarShell flies the analytic arc of its launch point and velocity under the global Gravity,
// not the physics solver: each update puts it where the arc is after the time flown, its box
// stretched back over the path of the frame so that nothing is skipped, its rotation that of the
// launch. Touching something, the shell handler (Colliders/ShellContact.h) makes it explode into
// its prototype's blast wave and removes it; at its fly time it goes without a blast.
//
// The runtime element of saved games keeps LifeTime, InitialVelocity and InitialPosition after
// the shell's keys. Objects come from its prototypes only (MortarShellPrototypeInfo.h).
#pragma once
#include "GameLogic/Objects/Base/Shell.h"
#include "GameLogic/components/RatedValue.h"

namespace ai {

class MortarShellPrototypeInfo;

class MortarShell : public Shell {
public:
    explicit MortarShell(const MortarShellPrototypeInfo* prototype);

    void SetInitialVelocity(const CVector& velocity) { m_initialVelocity = velocity; }
    void SetInitialPosition(const CVector& position) { m_initialPosition = position; }
    // One step along the arc; removed without a blast when the fly time is up.
    void Update(float dt, int updateKind) override;
    // The blast wave at the shell's position.
    void Explode();
    void ExplodeAt(const CVector&) override { Explode(); }
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;

    float GetFlightTime() const { return m_flightTime.GetValue(); }
    const CVector& GetInitialVelocity() const { return m_initialVelocity; }
    const CVector& GetInitialPosition() const { return m_initialPosition; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    const MortarShellPrototypeInfo* GetMortarShellPrototype() const;

    RatedValue m_flightTime;
    CVector m_initialVelocity{0.0f, 0.0f, 0.0f};
    CVector m_initialPosition{0.0f, 0.0f, 0.0f};
};

}  // namespace ai
