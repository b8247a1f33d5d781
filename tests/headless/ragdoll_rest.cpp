// ragdoll_rest: a rag doll of the six-node demo model "demo_ragdoll" dropped onto flat_test's box
// and left to rest. In the game folder (build/game) the game logic brings flat_test up as in
// vehicle_settle (support/demos/HeadlessLevel.h) with the box's statics (support/demos/LevelBox.h);
// the rag doll is made from the game's prototype "RagDoll" 1.5 above the box's top, tipped forward
// by 30 degrees across the box, queued for its deferred activation, pushed by a blow from
// behind and given a dead timer of 7 s that waits for a frame in which its node was not drawn (no
// frame is drawn here). It lands on the box and slides off its edge onto the ground: a rag doll
// is put to rest only near the terrain. Frames of 0.04 s are stepped for 8 s. It prints every
// 0.5 s the origin, the members' fastest speed and whether it is active, then the time it came to
// rest and the time it was removed with its members. It fails unless it lies on the box at 1 s,
// comes to rest before its dead timer ends, lying on the ground (every member within 0.5 of it),
// and is removed with all its members once the timer ended.
//   ragdoll_rest [GAME_FOLDER]
#include "Core/Random.h"
#include "Engine/world/World.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/GeomObj.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/RagDollObj.h"
#include "support/SceneWorldDouble.h"
#include "support/demos/HeadlessCheck.h"
#include "support/demos/DemoRagDoll.h"
#include "support/demos/FlatTestBox.h"
#include "support/demos/LevelBox.h"
#include "support/demos/MemberCounts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr float kFrame = 0.04f;
constexpr int kFrames = 200;
constexpr int kReportEvery = 12;
// The sequence a new program starts with.
constexpr unsigned kDropSeed = 1;
constexpr float kGround = 0.0f;
constexpr float kDeadTime = 7.0f;
constexpr float kRestHeight = 0.5f;
// At 1 s the rag doll lies across the box's top.
constexpr int kOnBoxFrame = 25;

float HighestMember(const ai::RagDollObj& doll)
{
    float highest = -1000.0f;
    for (int i = 0; i < doll.GetMemberCount(); ++i)
        if (const ai::GeomObj* member = doll.GetMember(i))
            highest = std::max(highest, member->GetPosition().y - kGround);
    return highest;
}

bool Drop(ai::GameLogic& logic)
{
    World world{WorldServices{}};
    // The headless level has no scene of its own; the rag doll's node goes into this one.
    testsupport::SceneWorldDouble scene;
    testsupport::FlatTestBox level(logic, world);
    if (!level.Start("ragdoll_rest", kGround))
        return false;
    // The blow pushes a random choice of members: the drop starts the random sequence afresh, so
    // that what the data drew while loading does not choose them.
    tkx::SRand(kDropSeed);
    auto* doll = testsupport::DropDemoRagDoll();
    if (!doll) {
        std::printf("FAIL: no rag doll of the prototype RagDoll\n");
        return false;
    }
    const ai::ObjId id = doll->GetId();
    doll->StartDeadTimer(kDeadTime, true);
    std::vector<ai::ObjId> members;
    for (int i = 0; i < doll->GetMemberCount(); ++i)
        members.push_back(doll->GetMember(i)->GetId());
    std::printf("rag doll: %d members, %zu extra members, %zu joints\n", doll->GetMemberCount(),
                doll->GetExtraMemberIds().size(), doll->GetMemberJoints().size());

    float restTime = -1.0f, removedTime = -1.0f, restHighest = 0.0f;
    bool onBox = false;
    for (int frame = 1; frame <= kFrames && removedTime < 0.0f; ++frame) {
        level.Step(kFrame);
        const float time = float(frame) * kFrame;
        doll = dynamic_cast<ai::RagDollObj*>(ai::theObjects->GetEntityByObjId(id));
        if (!doll || (doll->GetFlags() & ai::OF_REMOVED)) {
            removedTime = time;
            std::printf("%4.2fs removed\n", double(time));
            break;
        }
        if (restTime < 0.0f && !doll->IsEnabled() && frame > 1) {
            restTime = time;
            restHighest = HighestMember(*doll);
            std::printf("%4.2fs at rest, origin %.3f %.3f %.3f, highest member %.3f above the ground\n", double(time),
                        double(doll->GetOrigin().x), double(doll->GetOrigin().y), double(doll->GetOrigin().z),
                        double(restHighest));
        }
        if (frame == kOnBoxFrame)
            onBox = doll->GetOrigin().y > kGround + testsupport::LevelBox::Scale().y;
        if (frame % kReportEvery == 0)
            std::printf("%4.2fs origin %.3f %.3f %.3f fastest member %.3f %s\n", double(time),
                        double(doll->GetOrigin().x), double(doll->GetOrigin().y), double(doll->GetOrigin().z),
                        double(testsupport::FastestMember(*doll)), doll->IsEnabled() ? "active" : "at rest");
    }
    const int left = testsupport::CountLeftAfterRemoval(logic, kFrame, members);

    bool ok = true;
    const auto fail = [&ok](const char* text) {
        std::printf("FAIL: %s\n", text);
        ok = false;
    };
    if (!onBox)
        fail("the rag doll did not land on the box");
    if (restTime < 0.0f || restTime >= kDeadTime)
        fail("the rag doll did not come to rest before its dead timer ended");
    if (restTime >= 0.0f && restHighest > kRestHeight)
        fail("the rag doll rests above the ground");
    if (removedTime < kDeadTime || removedTime > kDeadTime + 2.0f * kFrame)
        fail("the rag doll was not removed when its dead timer ended");
    if (left != 0)
        fail("members outlived the rag doll");
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    return testsupport::RunHeadlessCheck(argc, argv, "ragdoll_rest", {"demo_ragdoll", "demo_crate"}, Drop,
                                         {"rested", "not rested"});
}
