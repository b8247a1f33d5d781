// A PlasmaBunch flies straight along its nose by its own update, speeding up by its acceleration
// to at most 1000 a second; a sphere bunch grows by its dilation speed, a box bunch stretches its
// box back over the path of the frame. The shell handler (Colliders/ShellContact.h) hands its
// hits to OnHit and removes it; at its fly time it goes by itself.
//
// The runtime element of saved games keeps Velocity and LifeTime after the shell's keys. Objects
// come from its prototypes only (PlasmaBunchPrototypeInfo.h).
#pragma once
#include "GameLogic/Objects/Base/Shell.h"
#include "GameLogic/components/RatedValue.h"

namespace ai {

class PlasmaBunchPrototypeInfo;

class PlasmaBunch : public Shell {
public:
    explicit PlasmaBunch(const PlasmaBunchPrototypeInfo* prototype);

    // The launcher's bonus.
    virtual void AddSpeed(float speed);
    void Update(float dt, int updateKind) override;
    // By the bunch type: the shell's damage; a vehicle stopped dead without damage; nothing.
    void OnHit(Obj* target, Obj* part, dContact* contacts) override;
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;

    float GetSpeed() const { return m_speed.GetValue(); }
    float GetFlightTime() const { return m_flightTime.GetValue(); }
    bool IsSphere() const;
    // The sphere's present radius; 0 for a box.
    float GetSphereRadius() const;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    const PlasmaBunchPrototypeInfo* GetBunchPrototype() const;
    void SetSphereRadius(float radius);

    RatedValue m_speed;
    RatedValue m_flightTime;
    // Where the bunch's own flight has brought it; the physics step that moves the live body in
    // between is overwritten.
    CVector m_flightPoint;
    bool m_flying = false;
};

}  // namespace ai
