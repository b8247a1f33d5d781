/*
 * Gathers the logos in use into a set, then counts down from skinCount - 1 to the first one not in
 * it.
 */
#include "GameLogic/Net/NetBotLogo.h"

#include "GameLogic/Objects/Base/Obj.h"

#include <set>

namespace ai {

int HighestFreeLogo(const tkx::Vector<Obj*>& players, int skinCount)
{
    std::set<int> taken;
    for (const Obj* player : players)
        if (player)
            taken.insert(player->GetLogo());
    for (int logo = skinCount - 1; logo >= 0; --logo)
        if (!taken.count(logo))
            return logo;
    // Also the result for a skin count of 0 or less.
    return 0;
}

}  // namespace ai
