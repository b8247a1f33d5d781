// A fight of AI raiders in the running game on the demo level, for the game's benchmarks: N
// vehicles in teams of five on open level ground, the teams in turn for the raiders (1001) on
// one side and the traders (1002) on the other, each team attacking a facing team; the four raider
// kinds take turns, each with its machine gun and a rocket launcher in its big-gun slot, so their
// roles drive, fire and hit with live shells.
#pragma once
#include "Core/math/CVector.h"
#include "GameLogic/Objects/Base/ObjId.h"

#include <vector>

namespace ai {
class Obj;
class Vehicle;
}  // namespace ai

namespace testsupport {

class BenchGame;

// The demo level loaded again, its objects of the last run gone, its loading screen's wait passed,
// ten frames run; the player's vehicle god-moded. Null without a running game, a loading screen
// that waited and let go, or a player's vehicle.
ai::Vehicle* FreshDemo(BenchGame& game);
// An object of the prototype in the live world, or null.
ai::Obj* MakeObject(const char* prototype, int belong);
// A raider of kind k % 4, standing on the ground at the spot, its rocket launcher mounted.
ai::Vehicle* MakeRaider(int kind, int belong, const CVector& spot);
// One game-logic update of 1/60 s: the kernel's, the game logic's and the collision cells'.
void StepGameLogic();

struct RaiderCrowd {
    static constexpr int kTeamSize = 5;
    static constexpr float kFrame = 1.0f / 60.0f;

    // Makes count / 5 teams on a fresh demo level, sends them at each other and runs warmUpFrames
    // updates; false when the game, the level or a prototype is missing. The teams stand on the
    // open strip of the southern road, the raiders' rows east of its centre and the traders' west,
    // 40 units between the front rows and 10 between rows, five abreast 7 apart, facing each
    // other; the player's vehicle watches from the strip's southern side.
    bool Start(BenchGame& game, int count, int warmUpFrames);

    float Health() const;
    int Attacking() const;
    int Alive() const;

    ai::Vehicle* player = nullptr;
    std::vector<ai::Vehicle*> vehicles;
    std::vector<ai::ObjId> ids;
};

}  // namespace testsupport
