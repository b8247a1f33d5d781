// The kinds of locations. A location's kind says what its zone is for (a town entry, a place to
// defend, a passage to another map, a multiplayer teleport...) and is found from its name when
// the location is loaded: the name carries a marker such as "_enter" or "_mp_tp" anywhere in
// it; a name without one makes a passage when the location has a passage address, else a plain
// location. Towns, quests and the multiplayer managers pick their locations by kind.
#pragma once

#include <cstdint>

namespace ai {

enum LocationKind : int32_t {
    LK_PLAIN = 0,
    LK_ENTER = 1,
    LK_DEFEND = 2,
    LK_DEPLOY = 3,
    LK_CARAVAN = 4,
    LK_ATTACK = 5,
    LK_PASSAGE = 6,
    LK_TREASURE = 7,
    LK_REAL_TREASURE = 8,
    LK_MP_TELEPORT = 9,
    LK_MP_RESPAWN = 10,
};

// The kind of the first marker of the fixed order that the name contains.
LocationKind FindLocationKind(const char* name, bool hasPassageAddress);

}  // namespace ai
