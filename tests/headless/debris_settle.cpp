// debris_settle: the debris a destroyed object leaves on flat_test's box. In the game folder
// (build/game) the game logic brings flat_test up as in ragdoll_rest with the box's statics; a
// member-sized object of the game's prototype "Member" stands 1 above the box's top and is
// destroyed: CreateBrokenModel makes the game's "BrokenModel" debris of the demo rag doll model
// (four volumes) in its place and mass, the pieces are blown apart from below the box's middle
// and their dead timer is set to 6 s. Frames of 0.04 s are stepped for 8 s. It prints every 0.5 s
// the origin, the fastest member and how many members still move, then the time each member came
// to rest and the removal. The pieces come to rest on the box's top, where they only sleep: their
// geoms stay in collision. It fails unless every member was pushed upwards, each comes to rest
// before the timer ends, one resting above the ground keeps its collision, and the debris is
// removed with all its members once the timer ended.
//   debris_settle [GAME_FOLDER]
#include "Engine/world/World.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/CompositeObj.h"
#include "GameLogic/Objects/Base/GeomObj.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"
#include "support/SceneWorldDouble.h"
#include "support/demos/HeadlessCheck.h"
#include "support/demos/FlatTestBox.h"
#include "support/demos/LevelBox.h"
#include "support/demos/MemberCounts.h"

#include <cstdio>
#include <vector>

namespace {

constexpr float kFrame = 0.04f;
constexpr int kFrames = 200;
constexpr int kReportEvery = 12;
constexpr float kGround = 0.0f;
constexpr float kAboveBox = 1.0f;
constexpr float kMass = 40.0f;
constexpr float kDeadTime = 6.0f;
constexpr float kBlowForce = 4.0f;
const CVector kSpot = testsupport::LevelBox::Spot(kGround) + CVector(0.0f, testsupport::LevelBox::Scale().y, 0.0f);

bool IsMoving(const ai::GeomObj* member)
{
    return member && (member->GetState() & ai::PS_BODY_AWAKE);
}

ai::GeomObj* MakeDestroyedObject()
{
    const int prototype = ai::GetPrototypeManager()->FindPrototypeId("Member");
    auto* obj = dynamic_cast<ai::GeomObj*>(
        ai::theObjects->GetEntityByObjId(ai::theObjects->CreateNewObject(prototype, "", ai::INVALID_ID, -1)));
    if (!obj)
        return nullptr;
    obj->SetBoxGeom(1.0f, 1.0f, 1.0f, kMass, 1.0f, false);
    obj->SetPosition(kSpot + CVector(0.0f, kAboveBox, 0.0f));
    return obj;
}

bool Settle(ai::GameLogic& logic)
{
    World world{WorldServices{}};
    testsupport::SceneWorldDouble scene;
    testsupport::FlatTestBox level(logic, world);
    if (!level.Start("debris_settle", kGround))
        return false;
    ai::GeomObj* destroyed = MakeDestroyedObject();
    auto* debris = destroyed ? dynamic_cast<ai::CompositeObj*>(ai::CreateBrokenModel(destroyed, "demo_ragdoll", nullptr))
                             : nullptr;
    if (!debris) {
        std::printf("FAIL: no debris of the prototype BrokenModel\n");
        return false;
    }
    destroyed->Remove();
    const ai::ObjId id = debris->GetId();
    debris->StartDeadTimer(kDeadTime, 1.0f, true);
    debris->ApplyBlowImpulse(kSpot - CVector(0.0f, 1.0f, 0.0f), kBlowForce);
    std::vector<ai::ObjId> members;
    bool upwards = true;
    for (int i = 0; i < debris->GetMemberCount(); ++i) {
        members.push_back(debris->GetMember(i)->GetId());
        upwards = upwards && debris->GetMember(i)->GetAngularVelocity().LengthSq() > 0.0f;
    }
    std::printf("debris: %d members, %.1f kg\n", debris->GetMemberCount(), double(debris->GetMass()));

    std::vector<float> restTimes(members.size(), -1.0f);
    bool sleepsInCollision = true;
    float removedTime = -1.0f, highestStart = kSpot.y + kAboveBox;
    for (int frame = 1; frame <= kFrames; ++frame) {
        level.Step(kFrame);
        const float time = float(frame) * kFrame;
        debris = dynamic_cast<ai::CompositeObj*>(ai::theObjects->GetEntityByObjId(id));
        if (!debris || (debris->GetFlags() & ai::OF_REMOVED)) {
            removedTime = time;
            std::printf("%4.2fs removed\n", double(time));
            break;
        }
        if (frame == 3)
            for (int i = 0; i < debris->GetMemberCount(); ++i)
                upwards = upwards && debris->GetMember(i)->GetPosition().y > highestStart - 1.0f;
        int moving = 0;
        for (int i = 0; i < debris->GetMemberCount(); ++i) {
            const ai::GeomObj* member = debris->GetMember(i);
            moving += IsMoving(member);
            if (restTimes[size_t(i)] < 0.0f && member && !IsMoving(member)) {
                restTimes[size_t(i)] = time;
                const CVector p = member->GetPosition();
                if (p.y > kGround + 0.2f)
                    sleepsInCollision = sleepsInCollision && (member->GetState() & ai::PS_COLLISION_ON);
                std::printf("%4.2fs member %d at rest at %.3f %.3f %.3f\n", double(time), i, double(p.x),
                            double(p.y), double(p.z));
            }
        }
        if (frame % kReportEvery == 0)
            std::printf("%4.2fs origin %.3f %.3f %.3f fastest member %.3f, %d moving\n", double(time),
                        double(debris->GetPosition().x), double(debris->GetPosition().y),
                        double(debris->GetPosition().z), double(testsupport::FastestMember(*debris)), moving);
    }
    const int left = testsupport::CountLeftAfterRemoval(logic, kFrame, members);

    bool ok = true;
    const auto fail = [&ok](const char* text) {
        std::printf("FAIL: %s\n", text);
        ok = false;
    };
    if (members.size() != 4)
        fail("the debris has not one member for each of the model's four volumes");
    if (!upwards)
        fail("the blow did not throw every member up and spin it");
    for (float restTime : restTimes)
        if (restTime < 0.0f || restTime >= kDeadTime)
            fail("a member did not come to rest before the dead timer ended");
    if (!sleepsInCollision)
        fail("a member resting above the ground left collision");
    if (removedTime < kDeadTime || removedTime > kDeadTime + 2.0f * kFrame)
        fail("the debris was not removed when its dead timer ended");
    if (left != 0)
        fail("members outlived the debris");
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    return testsupport::RunHeadlessCheck(argc, argv, "debris_settle", {"demo_ragdoll", "demo_crate"}, Settle,
                                         {"settled", "not settled"});
}
