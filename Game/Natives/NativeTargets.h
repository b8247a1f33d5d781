// What the global natives act on, each null while it does not exist: the game's world (made with
// the game, filled by a level load), the game logic's first player (the local player) and the
// interface manager. The game application itself is GetGame(), the object container ai::theObjects.
#pragma once

class IUiManager;
class World;

namespace ai {
class Obj;
}  // namespace ai

World* GetGameWorld();
ai::Obj* GetLocalPlayer();
IUiManager* GetGameUiManager();
