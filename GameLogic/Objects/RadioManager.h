// The radio manager turns game events around the local player into radio chatter: other sides
// comment on deaths, broken parts, critical hits, the player's hits, turning hostile and seeing
// the player. It plays nothing itself: each message is a radio request, application event 66560
// (sender belong or sample id, message class, 0, 0, message key), that the game application hands
// to the radio engine. The player holds one as a child (made from the prototype "radioManager")
// and subscribes it to its vehicle's events; vehicles of other sides subscribe it to theirs. In
// network games only critical hits are voiced. The script natives PauseRadio and ResumeRadio
// switch it off and on. Objects come only from "RadioManager" prototypes.
#pragma once
#include "GameLogic/Objects/Base/Obj.h"

namespace ai {

class Vehicle;

// The radio request, and its message classes.
constexpr int AE_RADIO_REQUEST = 66560;
enum RadioMessageClass : int {
    RADIO_SAMPLE = -1,
    RADIO_DEATH = 0,
    RADIO_FIRST_SIGHT = 1,
    RADIO_BROKEN_PART = 2,
    RADIO_CRITICAL_HIT = 3,
    RADIO_PLAYER_HIT = 4,
    RADIO_BECAME_ENEMY = 5,
};

class RadioManager : public Obj {
public:
    explicit RadioManager(const PrototypeInfo* prototype);

    // Asserts "Object cannot be cloned" and gives null.
    Object* Clone() const override;
    // Obj's, then the reactions to deaths, broken parts, critical hits, attacks, relation
    // changes, sightings and the player's vehicle change.
    bool ProcessEvent(const GameEvent& event) override;

    // Posts the request while enabled.
    void PostRadioEvent(int messageClass, int sender, const char* key);
    // The recorded sample of that id.
    void PlaySample(int id);
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    void OnVehicleDied(const Vehicle& vehicle, int playerBelong);
    void OnPartBroken(const Vehicle& vehicle, int playerBelong);
    void OnCriticalHit(const Vehicle& vehicle, const GameEvent& event, int playerBelong);
    void OnUnderAttack(const GameEvent& event, int playerBelong);
    void OnRelationChanged(const GameEvent& event, int playerBelong);
    void OnNoticed(const GameEvent& event, int playerBelong);
    // Drops this manager's subscription to that event of the sender.
    void Unsubscribe(ObjId sender, int eventId);

    bool m_enabled = true;
};

}  // namespace ai
