#include "GameLogic/Objects/LocationKind.h"

#include <cstring>

namespace ai {
namespace {

struct KindMarker {
    const char* marker;
    LocationKind kind;
};

// In the order they are tested: "_treasure" comes before "_realtreasure", which does not contain
// it.
const KindMarker kKindMarkers[] = {
    {"_enter", LK_ENTER},     {"_defend", LK_DEFEND},   {"_treasure", LK_TREASURE},
    {"_realtreasure", LK_REAL_TREASURE}, {"_attack", LK_ATTACK}, {"_deploy", LK_DEPLOY},
    {"_caravan", LK_CARAVAN}, {"_mp_tp", LK_MP_TELEPORT}, {"_mp_rs", LK_MP_RESPAWN},
};

}  // namespace

LocationKind FindLocationKind(const char* name, bool hasPassageAddress)
{
    for (const KindMarker& entry : kKindMarkers)
        if (name && std::strstr(name, entry.marker))
            return entry.kind;
    return hasPassageAddress ? LK_PASSAGE : LK_PLAIN;
}

}  // namespace ai
