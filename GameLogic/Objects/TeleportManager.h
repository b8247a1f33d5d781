// The teleport manager of network games throws vehicles that enter a teleport location (kind 9)
// out of the location's exit: along one of the exit's four out-directions, at the speed they
// came in, radius + 10 from the exit's centre, turned to face the way out. Their player's view
// turns by the same angle; for the local player the application camera turns too and
// application event 66577 is posted; the clients are sent the vehicle's new state. Only the
// server teleports: elsewhere the event asserts and nothing moves. The network server makes the
// manager from the prototype "teleportManager" and subscribes it to the teleport locations'
// enter events. Objects come only from "TeleportManager" prototypes.
#pragma once
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Base/PrototypeInfo.h"

namespace ai {

// Application event: the local player's vehicle was teleported.
constexpr int AE_TELEPORTED = 66577;

class TeleportManagerPrototypeInfo : public PrototypeInfo {
public:
    TeleportManagerPrototypeInfo() { m_isUpdating = false; }
    Obj* CreateObject() const override;
};

class TeleportManager : public Obj {
public:
    explicit TeleportManager(const TeleportManagerPrototypeInfo* prototype);

    // Asserts "Object cannot be cloned" and gives null.
    Object* Clone() const override;
    // Obj's; an object entering a location is teleported (1).
    bool ProcessEvent(const GameEvent& event) override;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    void Teleport(const GameEvent& event);
};

}  // namespace ai
