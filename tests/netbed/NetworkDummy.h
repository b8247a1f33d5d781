// net_peer's network dummy: a game server spawns one "mpDummyObject" with the barrel's model in
// the middle of the arena and announces it to the playing clients (Network::SendCreateObject);
// a client prints each dummy the server announced, once, as it has made it.
#pragma once
#include "GameLogic/Objects/Base/ObjId.h"

#include <set>

namespace ai {
class Network;
}

namespace netbed {

// The dummy under a server id, announced; "dummy: spawned ..." on stdout. False without the
// prototype or the model.
bool SpawnNetworkDummy(ai::Network& network);
// "dummy: NAME model MODEL scale S at X Y Z" for each replicated dummy not printed before.
void PrintReplicatedDummies(std::set<ai::ObjId>& printed);

}  // namespace netbed
