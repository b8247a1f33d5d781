// A game logic made before a live world, whose container and prototypes then replace its own;
// its prototypes come back for its end. Its level start (StartLevel) makes the level's external
// paths, for which the class ExternalPaths must be registered (ScopedClass, LiveWorldFixture.h).
#pragma once
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"

#include <memory>

namespace levelgamelogic {

struct LevelGameLogic {
    LevelGameLogic() : logic(std::make_unique<ai::GameLogic>()), ownPrototypes(ai::GetPrototypeManager())
    {
        ai::g_GameLogic = logic.get();
    }
    ~LevelGameLogic()
    {
        logic->EndLevel();
        ai::SetPrototypeManager(ownPrototypes);
        ai::g_GameLogic = nullptr;
        logic.reset();
    }
    LevelGameLogic(const LevelGameLogic&) = delete;
    LevelGameLogic& operator=(const LevelGameLogic&) = delete;

    std::unique_ptr<ai::GameLogic> logic;
    ai::PrototypeManager* ownPrototypes;
};

}  // namespace levelgamelogic
