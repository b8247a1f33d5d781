// The record through which engine code reaches the game side: the game logic, the global
// properties, the live world, the object container, the main collision space, the maker of
// the scene nodes' collision shapes, the rays of decal re-projection, the traces' view of the
// live world and the placements of the physic objects. The game fills its entries as it makes
// them and clears them as they go; a null entry is absent. The application empties the record at
// start-up and, at shutdown, tears down and deletes the game logic it holds.
#pragma once
#include "Core/console/IConsoleCommandHandler.h"

#include <ode/common.h>

class IDecalRays;
class INodeShapeMaker;
class IPhysicObjLookup;

namespace tkx {

class ITraceWorld;

// The game logic as the engine sees it: the handler of its console commands, torn down by Done
// and deleted through its virtual destructor.
class IGameLogic : public IConsoleCommandHandler {
public:
    virtual void Done() = 0;
    // A server or client game is running.
    virtual bool IsNetworkGame() const = 0;
};

struct GameInterface {
    IGameLogic* gameLogic = nullptr;
    void* globalProperties = nullptr;
    void* dynamicScene = nullptr;
    void* objContainer = nullptr;
    dSpaceID mainCollisionSpace = nullptr;
    // The live world's maker of the collision shapes of scene nodes.
    INodeShapeMaker* nodeShapes = nullptr;
    // The live world's rays against the collision of a decal mesh's owner.
    IDecalRays* decalRays = nullptr;
    // The live world as the scene traces and the occlusion queries see it (ITraceWorld.h).
    ITraceWorld* traceWorld = nullptr;
    // The object container's physic objects by id.
    IPhysicObjLookup* physicObjects = nullptr;
};

GameInterface& GetGameInterface();
// Done on the game logic of the record and its deletion, then an empty record.
void DestroyGameLogic();

}  // namespace tkx
