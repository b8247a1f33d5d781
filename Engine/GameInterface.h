// The record through which engine code reaches the game side: the game logic, the global
// properties, the live world, the object container and the main collision space. The game
// fills its entries as it makes them and clears them as they go; a null entry is absent.
#pragma once
#include <ode/common.h>

namespace tkx {

struct GameInterface {
    void* gameLogic = nullptr;
    void* globalProperties = nullptr;
    void* dynamicScene = nullptr;
    void* objContainer = nullptr;
    dSpaceID mainCollisionSpace = nullptr;
};

GameInterface& GetGameInterface();

}  // namespace tkx
