// The game event record: an event id, a recipient, a sender, two delays and two parameters.
// Objects build them in Obj::SendEvent and hand them to the game event queue (ObjServices.h),
// which delivers each one once both delays have run out. A queued event is saved with a saved
// game as one "Event" element; the frame delay is not saved and a loaded event waits one frame.
#pragma once
#include "Core/AIParam.h"
#include "GameLogic/Objects/Base/ObjId.h"

namespace tkx::cmn {
class XmlFile;
class XmlNode;
}  // namespace tkx::cmn

namespace ai {

class ProcessManager;

// Every event id with its name, in id order; scripts, triggers and saved games use the names.
#define SKIDRAIL_GAME_EVENTS(X) \
    X(GE_GAME_START, 1) \
    X(GE_SUBSCRIBE, 2) \
    X(GE_UNSUBSCRIBE, 3) \
    X(GE_OBJECT_ENTERS_LOCATION, 4) \
    X(GE_OBJECT_LEAVES_LOCATION, 5) \
    X(GE_OBJECT_ACTIVATED, 6) \
    X(GE_OBJECT_DEACTIVATED, 7) \
    X(GE_OBJECT_DIE, 8) \
    X(GE_OBJECT_DIE_SENSE, 9) \
    X(GE_END_TTL, 10) \
    X(GE_END_ANIMATION, 11) \
    X(GE_TIME_PERIOD, 12) \
    X(GE_FRAMES_PASSED, 13) \
    X(GE_FREE, 14) \
    X(GE_ENEMY_LOST, 15) \
    X(GE_ENEMY_DESTROYED, 16) \
    X(GE_TUTORIAL_VEHICLE, 17) \
    X(GE_TUTORIAL_INVENTORY, 18) \
    X(GE_TUTORIAL_TOWN, 19) \
    X(GE_TUTORIAL_BAR, 20) \
    X(GE_TUTORIAL_WORKSHOP, 21) \
    X(GE_TUTORIAL_SHOP, 22) \
    X(GE_TUTORIAL_QUESTLOG, 23) \
    X(GE_TUTORIAL_MAP, 24) \
    X(GE_TUTORIAL_STATS, 25) \
    X(GE_TUTORIAL_HISTORY, 26) \
    X(GE_TUTORIAL_BOOKS, 27) \
    X(GE_TUTORIAL_ENCYCLOPAEDIA, 28) \
    X(GE_TUTORIAL_RELATIONS, 29) \
    X(GE_TUTORIAL_JOURNAL, 30) \
    X(GE_TUTORIAL_TAB_GOODS, 31) \
    X(GE_TUTORIAL_TAB_WEAPON, 32) \
    X(GE_TUTORIAL_CABINS, 33) \
    X(GE_TUTORIAL_CABIN_SELECT, 34) \
    X(GE_TUTORIAL_BASKETS, 35) \
    X(GE_TUTORIAL_BASKET_SELECT, 36) \
    X(GE_TUTORIAL_NEW_VEHICLE, 37) \
    X(GE_TUTORIAL_NEW_VEHICLE_SELECT, 38) \
    X(GE_TUTORIAL_SKIN, 39) \
    X(GE_TUTORIAL_REFUEL, 40) \
    X(GE_TUTORIAL_REPAIR, 41) \
    X(GE_TUTORIAL_RECHARGE, 42) \
    X(GE_PART_BROKEN, 43) \
    X(GE_RELATION_CHANGED, 44) \
    X(GE_NOTICE_SOMEONE, 45) \
    X(GE_CRITICAL_HIT, 46) \
    X(GE_DAMAGED_FROM_LANDSCAPE, 47) \
    X(GE_UNDER_ATTACK, 48) \
    X(GE_TEAM_NEEDS_REINFORCEMENT, 49) \
    X(GE_DAMAGE_ATTEMPT, 50) \
    X(GE_LOST_GUARDS_NEED_DIRECTION, 51) \
    X(GE_NOTICE_ENEMY, 52) \
    X(GE_TARGET_REACHED, 53) \
    X(GE_TARGET_UNREACHED, 54) \
    X(GE_OBJECT_ENTERS_OBJECT, 55) \
    X(GE_OBJECT_LEAVES_OBJECT, 56) \
    X(GE_BREAKABLE_BROKEN, 57) \
    X(GE_TALK_WITH_OBJECT, 58) \
    X(GE_SKIP_CINEMATIC, 59) \
    X(GE_END_CINEMATIC, 60) \
    X(GE_START_CINEMATIC_MSG, 61) \
    X(GE_START_CINEMATIC_FLY, 62) \
    X(GE_IN_CINEMATIC, 63) \
    X(GE_CINEMATIC_ENTER_FADE_IN, 64) \
    X(GE_CUSTOM_GUN_POINTED, 65) \
    X(GE_CUSTOM_GUN_DISPOINTED, 66) \
    X(GE_PLAYER_VEHICLE_HORN, 67) \
    X(GE_PLAYER_VEHICLE_CHANGED, 68) \
    X(GE_PLAYER_VEHICLE_PART_CHANGED, 69) \
    X(GE_VEHICLE_WITHOUT_HEALTH, 70) \
    X(GE_BOSS_CRITICAL_LOADS_EXPLODED, 71) \
    X(GE_BOSS_ARM_ACTION_FINISHED, 72) \
    X(GE_BOSS04_STATION_DESTROYED, 73) \
    X(GE_LEAVE_TOWN, 74) \
    X(GE_TOWN_CONDITIONAL_CLOSING, 75) \
    X(GE_DYNAMIC_QUEST_TAKEN, 76) \
    X(GE_DYNAMIC_QUEST_COMPLETE, 77) \
    X(GE_DYNAMIC_QUEST_FORGOTTEN, 78) \
    X(GE_DYNAMIC_QUEST_FAILED, 79) \
    X(GE_GAME_LOADED, 80) \
    X(GE_TIMER_STOPPED, 81)

enum eGameEvent : int32_t {
    GE_UNKNOWN = 0,
#define SKIDRAIL_GAME_EVENT_ID(name, id) name = id,
    SKIDRAIL_GAME_EVENTS(SKIDRAIL_GAME_EVENT_ID)
#undef SKIDRAIL_GAME_EVENT_ID
    GE_EVENT_COUNT = 81,
};

// Recipient of an event for every object.
constexpr ObjId BROADCAST_ID = -10;

struct GameEvent {
    int32_t m_eventId = -1;
    ObjId m_recipient = INVALID_ID;  // -1: none, never queued
    ObjId m_sender = INVALID_ID;
    float m_timeOut = 0.0f;          // seconds still to pass
    int32_t m_frameDelay = 1;        // updates still to pass
    float m_timeStamp = 0.0f;
    int32_t m_debugNum = 0;
    tkx::AIParam m_param1;
    tkx::AIParam m_param2;

    // The attributes EventID (the name from the queue's table), RecipientObjID, SenderObjID,
    // TimeOut, TimeStamp and DebugNum, then a child "Param1" and "Param2" for each parameter
    // that is defined.
    void SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node, const ProcessManager& names) const;
    // A name not in the table reads as 0; missing numbers keep their values; a missing
    // parameter child leaves that parameter undefined.
    void LoadFromXml(tkx::cmn::XmlFile* file, const tkx::cmn::XmlNode* node, const ProcessManager& names);
    // One line: number, name, sender and recipient with their class and name ("object deleted"
    // for an id without an object), stamp, delay and the defined parameters.
    CStr Describe(const ProcessManager& names) const;
};

}  // namespace ai
