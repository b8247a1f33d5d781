// RadioManager: game events around the player become radio requests.
#include "GameLogic/Objects/RadioManager.h"

#include "Core/AIParam.h"
#include "Core/Assert.h"
#include "Core/Log.h"
#include "Engine/tkxapp.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/RadioManagerPrototypeInfo.h"
#include "GameLogic/Objects/Vehicle.h"

namespace ai {

// Hears game events and answers them with radio requests posted to the application. ProcessEvent
// looks up the local player's belong once per event and hands it to a handler, which compares
// sides through the relation table, picks a message key and ends in PostRadioEvent, the one gate
// where requests are dropped or sent on. In most keys the first word is the speaker's stance to
// the player and the second is whom the message is about, seen from the speaker. Two handlers also
// end their own subscription through Unsubscribe, so that their message is not repeated for the
// same sender.
tkx::Class RadioManager::s_class = {"RadioManager", sizeof(RadioManager), &CannotCreateDirectly, &Obj::StaticClass};

namespace {

// Events carry ids, so objects are looked up afresh for each event. Callers must accept null,
// which is also the answer while there is no object container.
Obj* ObjectOf(ObjId id)
{
    return theObjects ? theObjects->GetEntityByObjId(id) : nullptr;
}

// The class test is what makes the static_cast valid. A sender of another kind gives null, and
// ProcessEvent then passes the event over without a message.
const Vehicle* VehicleOf(ObjId id)
{
    const Obj* obj = ObjectOf(id);
    return obj && obj->IsKindOf(Vehicle::StaticClass()) ? static_cast<const Vehicle*>(obj) : nullptr;
}

Player* LocalPlayer()
{
    // The service is a function pointer that may be unset. That case ends as a null player, just
    // like a local object that is not a Player.
    Obj* (*localPlayer)() = GetLiveWorldServices().localPlayer;
    Obj* player = localPlayer ? localPlayer() : nullptr;
    return player && player->IsKindOf(Player::StaticClass()) ? static_cast<Player*>(player) : nullptr;
}

// 1 or less is hostile; without a table no side is.
bool IsHostile(int forWhom, int who)
{
    IRelationTable* relations = GetObjServices().relations;
    return relations && relations->GetRelation(forWhom, who) <= 1;
}

// There are only two words, so whatever is not hostile is voiced as neutral.
const char* Side(bool friendly)
{
    return friendly ? "neutral" : "enemy";
}

// The other living vehicles that the vehicle's look sphere touches.
tkx::Vector<const Vehicle*> WitnessesOf(const Vehicle& vehicle)
{
    IntersectionResult shapes;
    vehicle.GetIntersectingShapes(shapes);
    tkx::Vector<const Vehicle*> witnesses;
    for (const ref_ptr<IntersectionShape>& shape : shapes) {
        const Obj* owner = shape->GetOwnerObj();
        // The dying or damaged vehicle is left out because it speaks for itself under its own
        // "self" key.
        if (owner && owner != &vehicle && owner->IsAlive() && owner->IsKindOf(Vehicle::StaticClass()))
            witnesses.push_back(static_cast<const Vehicle*>(owner));
    }
    return witnesses;
}

}  // namespace

Obj* RadioManagerPrototypeInfo::CreateObject() const
{
    return new RadioManager(this);
}

RadioManager::RadioManager(const PrototypeInfo* prototype) : Obj(prototype) {}

Object* RadioManager::Clone() const
{
    tkx::Assert(false, "Object cannot be cloned");
    return nullptr;
}

void RadioManager::PostRadioEvent(int messageClass, int sender, const char* key)
{
    // A request made while the radio is off is lost, not kept for later. The log line comes after
    // this test, so it shows only requests that are really posted.
    if (!m_enabled || !tkx::APP0)
        return;
    tkx::LogLine(tkx::LOG_DEBUG, FormatStr("Radio: %d says \"%s\" (class %d)", sender, key, messageClass));
    tkx::APP0->PostEvent(AE_RADIO_REQUEST, sender, messageClass, 0, 0, CStr(key));
}

// The id travels in the sender slot, where other requests carry a belong; the class RADIO_SAMPLE
// tells the two apart. A disabled manager mutes samples too, since they pass the same gate.
void RadioManager::PlaySample(int id)
{
    PostRadioEvent(RADIO_SAMPLE, id, "");
}

bool RadioManager::ProcessEvent(const GameEvent& event)
{
    // The base class sees every event first, but its answer is returned only for events without a
    // case below.
    const bool handled = Obj::ProcessEvent(event);
    const Player* player = LocalPlayer();
    // Without a player the belong is -1, and the handlers still run with it.
    const int playerBelong = player ? player->GetBelong() : -1;
    const bool silent = IsLiveNetworkGame();
    switch (event.m_eventId) {
    case GE_OBJECT_DIE:
        // A vehicle that reports its death without being destroyed yet causes no message, though
        // the event still counts as handled.
        if (const Vehicle* vehicle = VehicleOf(event.m_sender); vehicle && !silent && vehicle->IsDestroyed())
            OnVehicleDied(*vehicle, playerBelong);
        return true;
    case GE_PART_BROKEN:
        if (const Vehicle* vehicle = VehicleOf(event.m_sender); vehicle && !silent)
            OnPartBroken(*vehicle, playerBelong);
        return true;
    case GE_CRITICAL_HIT:
        if (const Vehicle* vehicle = VehicleOf(event.m_sender))
            OnCriticalHit(*vehicle, event, playerBelong);
        return true;
    case GE_UNDER_ATTACK:
        if (!silent)
            OnUnderAttack(event, playerBelong);
        return true;
    case GE_RELATION_CHANGED:
        if (!silent)
            OnRelationChanged(event, playerBelong);
        return true;
    case GE_NOTICE_SOMEONE:
        if (!silent)
            OnNoticed(event, playerBelong);
        return true;
    case GE_PLAYER_VEHICLE_CHANGED:
        // Holds the death messages back for a while.
        PostRadioEvent(RADIO_DEATH, -1, "");
        return true;
    default:
        return handled;
    }
}

void RadioManager::OnVehicleDied(const Vehicle& vehicle, int playerBelong)
{
    const int belong = vehicle.GetBelong();
    // The dead vehicle's own side speaks first, then the witnesses.
    PostRadioEvent(RADIO_DEATH, belong, IsHostile(playerBelong, belong) ? "enemy_self_died" : "neutral_self_died");
    for (const Vehicle* witness : WitnessesOf(vehicle)) {
        const int side = witness->GetBelong();
        // The first word is the player's relation to the witness, the second the dead side's
        // relation to the witness. With player 1, dead 2 and witness 3, where 1 is hostile to 3
        // but 2 is not, the key is "enemy_neutral_died".
        const CStr key = CStr(Side(!IsHostile(playerBelong, side))) + "_" + Side(!IsHostile(belong, side)) + "_died";
        PostRadioEvent(RADIO_DEATH, side, key.c_str());
    }
}

void RadioManager::OnPartBroken(const Vehicle& vehicle, int playerBelong)
{
    const int belong = vehicle.GetBelong();
    PostRadioEvent(RADIO_BROKEN_PART, belong,
                   IsHostile(playerBelong, belong) ? "enemy_self_broken" : "neutral_self_broken");
    for (const Vehicle* witness : WitnessesOf(vehicle)) {
        const int side = witness->GetBelong();
        // Unlike a death, a broken part is remarked on only by witnesses hostile to its owner, so
        // the second word of these keys is fixed as "enemy".
        if (IsHostile(belong, side))
            PostRadioEvent(RADIO_BROKEN_PART, side,
                           IsHostile(playerBelong, side) ? "enemy_enemy_broken" : "neutral_enemy_broken");
    }
}

void RadioManager::OnCriticalHit(const Vehicle& vehicle, const GameEvent& event, int playerBelong)
{
    const int belong = vehicle.GetBelong();
    const int attacker = event.m_param1.AsInt();
    const bool fatal = event.m_param2.AsInt() != 0;
    // The player's side is the sender in both branches. Being hit is tested first, so a hit by the
    // player's side on itself takes the "self" key, and a hit on a side that is not hostile stays
    // unvoiced.
    if (belong == playerBelong)
        PostRadioEvent(RADIO_CRITICAL_HIT, playerBelong,
                       fatal ? "neutral_self_critical_death" : "neutral_self_critical_hit");
    else if (attacker == playerBelong && IsHostile(attacker, belong))
        PostRadioEvent(RADIO_CRITICAL_HIT, playerBelong,
                       fatal ? "neutral_enemy_critical_death" : "neutral_enemy_critical_hit");
}

void RadioManager::OnUnderAttack(const GameEvent& event, int playerBelong)
{
    // The subscription ends with the first attack, whatever the tests below decide, so a sender
    // under steady fire does not complain at every hit.
    Unsubscribe(event.m_sender, GE_UNDER_ATTACK);
    const Obj* sender = ObjectOf(event.m_sender);
    const Obj* attacker = ObjectOf(event.m_param1.AsInt());
    const int belong = sender ? sender->GetBelong() : 0;
    const int attackerBelong = attacker ? attacker->GetBelong() : 0;
    // Only a victim of another side that is not yet hostile complains, and only about the player's
    // side. A missing victim or attacker takes part with belong 0.
    if (belong != playerBelong && attackerBelong == playerBelong && !IsHostile(playerBelong, belong))
        PostRadioEvent(RADIO_PLAYER_HIT, belong, "neutral_player_hit_me");
}

void RadioManager::OnRelationChanged(const GameEvent& event, int playerBelong)
{
    // This test must come before Unsubscribe: a change towards some third side would otherwise use
    // up the subscription before the sender turns on the player.
    if (event.m_param1.AsInt() != playerBelong)
        return;
    Unsubscribe(event.m_sender, GE_RELATION_CHANGED);
    const Obj* sender = ObjectOf(event.m_sender);
    PostRadioEvent(RADIO_BECAME_ENEMY, sender ? sender->GetBelong() : 0, "neutral_player_become_enemy");
}

void RadioManager::OnNoticed(const GameEvent& event, int playerBelong)
{
    const Obj* noticer = ObjectOf(event.m_sender);
    const Obj* noticed = ObjectOf(event.m_param1.AsInt());
    if (!noticer || !noticed || noticed->GetBelong() != playerBelong)
        return;
    const int belong = noticer->GetBelong();
    // When the sides are hostile both speak, the player's side first and then the one that noticed
    // it.
    if (IsHostile(playerBelong, belong)) {
        PostRadioEvent(RADIO_FIRST_SIGHT, playerBelong, "neutral_first_see_other");
        PostRadioEvent(RADIO_FIRST_SIGHT, belong, "enemy_first_see_other");
        return;
    }
    // Handlers receive only the belong, so the player is fetched again for the perks. Without the
    // neutralsHail perk value, a side that is not hostile stays quiet.
    Player* player = LocalPlayer();
    if (player && player->GetPerks().GetValues().neutralsHail)
        PostRadioEvent(RADIO_FIRST_SIGHT, belong, "neutral_first_see_other");
}

void RadioManager::Unsubscribe(ObjId sender, int eventId)
{
    IGameEventQueue* queue = GetObjServices().events;
    if (!queue)
        return;
    GameEvent event;
    event.m_eventId = GE_UNSUBSCRIBE;
    // Unsubscribing is itself an event: it goes to the object that sent the original one, names
    // this manager as sender and carries the unwanted event id as its parameter.
    event.m_recipient = sender;
    event.m_sender = GetId();
    event.m_frameDelay = 0;
    event.m_param1 = tkx::AIParam(eventId);
    queue->AddEvent(event);
}

}  // namespace ai
