// Bonuses: the kinds of the prototype, the proximity test every 0.1 s on the ground, taking with
// the player's payment and the removal, the effect turned toward the vehicle, the saved flag.
#include "BonusWorldFixture.h"

#include "Core/xml/XmlFile.h"
#include "Engine/scene/nodes/SgNode.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/BonusPrototypeInfo.h"
#include "support/XmlTestUtil.h"

#include <cmath>
#include <numbers>

namespace bonustest {
namespace {

using ai::Bonus;
using ai::BonusPrototypeInfo;

// Tests single bonuses by placing the player's hauler around them and calling Update or Take
// directly. Update gathers time and, when enough has passed, measures the distance to the vehicle;
// a hit ends in the same payment and removal that Take gives. The outcome is read from the flags
// of the bonus, the notices and the effect nodes of the scene graph. Kinds() empties the notices
// at each call, so each expectation covers only what happened since the one before.
class Bonuses : public bonusworld::BonusWorld {
protected:
    Bonuses()
        : BonusWorld("<Item Class='Bonus' Name='typeRare' BonusType='Rare'/>"
                     "<Item Class='Bonus' Name='typeUnique' BonusType='UNIQUE'/>"
                     "<Item Class='Bonus' Name='typeJunk' BonusType='junk'/>"
                     "<Item Class='Bonus' Name='lostEffect' ModelFile='prim3' OnGiveEffectName='no_such_effect'/>")
    {
    }
    // The bonus's first update only gathers time; the second one tests.
    static void UpdateTwice(Bonus& bonus)
    {
        // The timer is compared before the new step counts: 0.1 s is stored by the first call, and
        // the second, however short, finds it full.
        bonus.Update(0.1f, 0);
        bonus.Update(0.04f, 0);
    }
    // The effect nodes under the scene's root.
    std::vector<SgNode*> EffectNodes()
    {
        std::vector<SgNode*> nodes;
        // The effect nodes are found through the graph's list of nodes to be removed once free, so
        // the helper needs no handle from the bonus.
        for (SgNode* node : Graph().GetRemoveIfFreeNodes())
            nodes.push_back(node);
        return nodes;
    }
};

TEST_F(Bonuses, TheBonusTypeIsUpperCasedBeforeTheTable)
{
    // Case does not matter ("rare", "Rare" and "UNIQUE" are all recognised), while the unknown
    // "junk" and a missing type both fall back to 8.
    const struct {
        const char* prototype;
        int kind;
    } cases[] = {{"rareBonus", 9}, {"typeRare", 9}, {"typeUnique", 10}, {"typeJunk", 8}, {"bonus", 8}};
    for (const auto& c : cases)
        EXPECT_EQ(Prototype<BonusPrototypeInfo>(c.prototype).GetBonusKind(), c.kind) << c.prototype;
    EXPECT_EQ(Prototype<BonusPrototypeInfo>("bonus").GetBodyType(), ai::BODY_BOX);
    EXPECT_FALSE(Prototype<BonusPrototypeInfo>("bonus").HasEffect());
    // Letters outside ASCII fold with the project's table: windows-1251 "ðàðå" is no kind.
    EXPECT_EQ(BonusPrototypeInfo::BonusKindFromName("\xF0\xE0\xF0\xE5"), 8);
}

TEST_F(Bonuses, ABonusStandsStillAndTestsTheGroundDistanceEveryTenthOfASecond)
{
    // This bonus is never updated. It shares its spot with the ones tested below, so it shows at
    // the end that the vehicle's nearness alone takes nothing.
    Bonus* bonus = NewBonus();
    EXPECT_FALSE(bonus->IsEnabled()) << "the body is out of the simulation";
    EXPECT_FALSE(bonus->IsTaken());

    // Reach is 0.5 + 2.5 on the ground.
    const struct {
        // Height does not count: 30 above is a hit, and (2, -10, 2) is 2.83 away on the ground,
        // below the reach of 3. The pairs at 3.05 and 2.95 close in on the limit from both sides.
        CVector offset;
        bool taken;
    } cases[] = {
        {{0.0f, 30.0f, 0.0f}, true},
        {{3.05f, 0.0f, 0.0f}, false},
        {{2.95f, 0.0f, 0.0f}, true},
        {{2.0f, -10.0f, 2.0f}, true},
        {{0.0f, 0.0f, -3.05f}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CStr(c.offset).c_str());
        Bonus* tested = NewBonus();
        hauler->SetPosition(tested->GetPosition() + c.offset);
        // Two steps of 0.05 fill the timer to exactly 0.1 without testing, so the hauler already
        // in reach is not noticed before the third update.
        tested->Update(0.05f, 0);
        tested->Update(0.05f, 0);
        EXPECT_FALSE(tested->IsTaken()) << "time is gathered until 0.1 s";
        tested->Update(0.04f, 0);
        EXPECT_EQ(tested->IsTaken(), c.taken);
        // The timer goes back to zero on a miss as well as on a hit, and the step of 0.04 that set
        // off the test is not carried over.
        EXPECT_FLOAT_EQ(tested->GetCheckTimer(), 0.0f) << "the timer starts again";
        EXPECT_EQ(IsRemoved(tested), c.taken);
        EXPECT_EQ(Kinds(), c.taken ? std::vector<int>{8} : std::vector<int>{});
    }
    EXPECT_FALSE(IsRemoved(bonus));
}

TEST_F(Bonuses, WithoutThePlayersVehicleNothingHappensAndTheTimerStartsAgain)
{
    Bonus* bonus = NewBonus();
    // The hauler stands right on the bonus, so the distance would be a hit and only the missing
    // vehicle can prevent it.
    hauler->SetPosition(bonus->GetPosition());
    // With the hauler no longer its child, the player has no vehicle, and the service the fixture
    // installed returns null.
    player->RemoveChild(hauler);
    ASSERT_EQ(player->GetVehicle(), nullptr);
    UpdateTwice(*bonus);
    EXPECT_FALSE(bonus->IsTaken());
    EXPECT_FLOAT_EQ(bonus->GetCheckTimer(), 0.0f);
    // Gathering goes on from zero after the fruitless test, so the timer shows just this step.
    bonus->Update(0.04f, 0);
    EXPECT_FLOAT_EQ(bonus->GetCheckTimer(), 0.04f);
    EXPECT_EQ(Kinds(), std::vector<int>{});
}

TEST_F(Bonuses, TakingPaysTheKindOnceAndRemovesTheBonus)
{
    Bonus* bonus = NewBonus("typeUnique");
    const int money = player->GetMoney();
    bonus->Take();
    EXPECT_TRUE(bonus->IsTaken());
    EXPECT_TRUE(IsRemoved(bonus));
    EXPECT_EQ(Kinds(), std::vector<int>{10});
    // The fixture sets the payment for a unique bonus to 30, which is what kind 10 adds here.
    EXPECT_EQ(player->GetMoney(), money + 30);
    // The bonus is marked as removed but not yet deleted, so the pointer still holds and a second
    // call has to be harmless.
    bonus->Take();
    EXPECT_EQ(Kinds(), std::vector<int>{});
    EXPECT_EQ(player->GetMoney(), money + 30);
}

TEST_F(Bonuses, TheEffectStandsAboveTheBonusTurnedTowardTheVehicle)
{
    // Quaternions hold the sine and cosine of half the angle: 45 degrees for a turn of 90, and
    // 22.5 degrees for a turn of 45.
    const float quarter = std::sin(std::numbers::pi_v<float> / 4.0f);
    const float eighth = std::sin(std::numbers::pi_v<float> / 8.0f);
    // The effect point is the bonus's position raised by 1.
    const struct {
        CVector vehicle;
        Quaternion rotation;
    } cases[] = {
        {{64.0f, 6.0f, 80.0f}, {quarter, 0.0f, 0.0f, quarter}},
        {{80.0f, 6.0f, 64.0f}, {0.5f, 0.5f, -0.5f, 0.5f}},
        {{64.0f, 16.0f, 74.0f}, {eighth, 0.0f, 0.0f, std::cos(std::numbers::pi_v<float> / 8.0f)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CStr(c.vehicle).c_str());
        Bonus* bonus = NewBonus("rareBonus");
        hauler->SetPosition(c.vehicle);
        bonus->Take();
        const std::vector<SgNode*> nodes = EffectNodes();
        ASSERT_EQ(nodes.size(), 1u);
        SgNode* effect = nodes[0];
        EXPECT_EQ(effect->GetParent(), Graph().GetRoot());
        const CVector origin = effect->GetOrigin();
        EXPECT_NEAR(origin.x, 64.0f, 1e-3f);
        EXPECT_NEAR(origin.y, 6.0f, 1e-3f);
        EXPECT_NEAR(origin.z, 64.0f, 1e-3f);
        const Quaternion rotation = effect->GetRotation();
        EXPECT_NEAR(rotation.x, c.rotation.x, 1e-3f);
        EXPECT_NEAR(rotation.y, c.rotation.y, 1e-3f);
        EXPECT_NEAR(rotation.z, c.rotation.z, 1e-3f);
        EXPECT_NEAR(rotation.w, c.rotation.w, 1e-3f);
        // The graph is updated before the grid link is checked, as the node was only just added.
        Graph().Update(false);
        EXPECT_TRUE(Graph().IsLinkedToGrid(effect));
        EXPECT_EQ(Kinds(), std::vector<int>{9});
        // Without this the node would still be listed in the next round, which expects exactly
        // one.
        Graph().RemoveNode(&effect);
    }
}

TEST_F(Bonuses, AnEffectNamingNoItemKeepsTheFallbackAndWithoutAScenePaysAlone)
{
    // A name that matches no item gives the fallback handle, not an empty one, so taking the bonus
    // still makes a node.
    EXPECT_EQ(Prototype<BonusPrototypeInfo>("lostEffect").GetEffect(), item_handle::kFallback);
    Bonus* lost = NewBonus("lostEffect");
    lost->Take();
    EXPECT_EQ(Kinds(), std::vector<int>{8});
    // The fallback is the first animated model; its node holds nothing, so the scene's next purge
    // deletes it.
    EXPECT_EQ(EffectNodes().size(), 1u);
    Graph().Purge();
    Graph().Update(false);
    EXPECT_EQ(EffectNodes().size(), 0u);

    // Headless: no scene, so no node; the objects with nodes go first.
    container->Clear(true);
    sceneWorld.reset();
    // The fixture's player went with the other objects, so a new one has to be there to be paid.
    // It has no vehicle, and Take does not need one.
    player = NewPlayer();
    Bonus* rare = New<Bonus>("typeRare");
    rare->Take();
    EXPECT_TRUE(IsRemoved(rare));
    EXPECT_EQ(Kinds(), std::vector<int>{9});
}

TEST_F(Bonuses, TheTakenFlagIsSavedAsANumberAndReadAsABoolean)
{
    Bonus* bonus = NewBonus();
    ref_ptr<tkx::cmn::XmlFile> file(tkx::g_Kernel->CreateXmlFile());
    ref_ptr<tkx::cmn::XmlNode> runtime = ai::NewElement(file.get(), "Runtime");
    bonus->SaveRuntimeToXml(file.get(), runtime.get());
    EXPECT_STREQ(runtime->GetAttribute("Taken"), "0");
    // Both spellings are read as taken, and both are written back as "1".
    for (const char* text : {"1", "true"}) {
        Bonus* loaded = NewBonus();
        runtime->SetAttribute("Taken", text);
        loaded->LoadRuntimeFromXml(file.get(), runtime.get());
        EXPECT_TRUE(loaded->IsTaken()) << text;
        ref_ptr<tkx::cmn::XmlNode> saved = ai::NewElement(file.get(), "Runtime");
        loaded->SaveRuntimeToXml(file.get(), saved.get());
        EXPECT_STREQ(saved->GetAttribute("Taken"), "1");
        // Such a bonus neither pays nor gets marked for removal, which the empty Kinds() after the
        // loop confirms for both rounds.
        loaded->Take();
        EXPECT_FALSE(IsRemoved(loaded)) << "a bonus taken before is not given again";
    }
    EXPECT_EQ(Kinds(), std::vector<int>{});
}

TEST_F(Bonuses, BonusesComeOnlyFromPrototypes)
{
    // Creating by class name passes no prototype, so the result is null with an assertion. The
    // recorder keeps the text instead of stopping the run.
    EXPECT_EQ(tkx::g_Kernel->New("Bonus"), nullptr);
    EXPECT_EQ(asserts.texts().back(), "!\"Object cannot be created directly\"");
    EXPECT_EQ(NewBonus()->Clone(), nullptr);
    EXPECT_EQ(asserts.texts().back(), "!\"Object cannot be cloned\"");
}

}  // namespace
}  // namespace bonustest
