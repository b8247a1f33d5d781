// A Mine is the shell that mine layers leave behind: a rocket that does not fly. It falls with
// the global Gravity until it rests on the ground (half its box above it), arms itself
// TimeForActivation seconds after it was laid and, armed, goes off TTL seconds later by itself
// unless something sets it off first. The shell handler (Colliders/ShellContact.h) lets an
// unarmed mine pass through everything and sets off an armed one that touches anything but the
// ground or the local player's vehicle that laid it; a blast wave sets it off too. Going off is
// the rocket's explosion (Rocket::Explode) and the mine's removal. Objects come from its
// prototypes only (MinePrototypeInfo.h).
#pragma once
#include "GameLogic/Objects/Guns/Rocket.h"

namespace ai {

class MinePrototypeInfo;

// A mine is laid unarmed and arms once.
enum MineState : int32_t {
    MINE_NOT_ARMED = 0,
    MINE_ARMED = 1,
};

class Mine : public Rocket {
public:
    explicit Mine(const MinePrototypeInfo* prototype);

    // The timer, arming or going off, then the fall to the ground.
    void Update(float dt, int updateKind) override;
    // The explosion and the removal.
    void GoOff();
    int GetArmed() const override { return m_mineState; }

    // The rocket's runtime attributes, then "yVelocity", "MineState" and the mine's timer as
    // "LifeTime" in place of the rocket's.
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;

    int GetMineState() const { return m_mineState; }
    // Seconds since laying while unarmed, since arming after.
    float GetStateTimer() const { return m_stateTimer; }
    float GetVerticalSpeed() const { return m_verticalSpeed; }
    const MinePrototypeInfo* GetMinePrototype() const;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    void Fall(float dt);

    float m_stateTimer = 0.0f;
    float m_verticalSpeed = 0.0f;
    int32_t m_mineState = MINE_NOT_ARMED;
};

}  // namespace ai
