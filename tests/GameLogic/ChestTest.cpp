// Chests: the money, the life time, the children mirrored in the repository, reclaiming, the
// runtime element and the placement on the ground.
#include "RepositoryWorldFixture.h"

#include "Core/AIParam.h"
#include "Core/timer/Timer.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "GameLogic/Objects/PhysicBodies/SimplePhysicBody.h"
#include "support/LogCapture.h"
#include "support/PrototypeObjectLoader.h"
#include "support/XmlTestUtil.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace chesttest {
namespace {

using ai::Chest;
using ai::GeomRepository;
using test::Crate;

// The tests drive chests by hand: time passes only through Update, and whether a chest was on
// screen is set through the frame number of its node, since nothing is drawn here.
class Chests : public repositoryworld::RepositoryWorld {
protected:
    // This prototype names no model, so its chests have no scene node and test the life time
    // without one.
    Chests() { LoadWith("<Item Class='Chest' Name='bareTimedChest' LifeTime='30'/>"); }

    static void Update(Chest& chest, float dt) { chest.Update(dt, 0); }
    // The chest's node drawn (or not) in the previous frame.
    static void Drawn(Chest& chest, bool drawn)
    {
        // Drawn means that the node's last visible frame is the one just before the timer's
        // current frame. Two frames back already counts as unseen.
        const int frame = tkx::g_Kernel->GetTimer()->GetFrameCount();
        chest.GetPhysicBody()->GetNode()->SetPreviousVisibleFrame(drawn ? frame - 1 : frame - 2);
    }
};

TEST_F(Chests, MoneyIsRoundedAwayFromZeroButThePropertyStoresItAsItComes)
{
    Chest* chest = NewChest();
    // Amounts go to the next multiple of 5 away from zero, so 12 becomes 15 and -12 becomes -15,
    // while 10 and 0 stay.
    const struct {
        int amount, money;
    } cases[] = {{12, 15}, {-12, -15}, {10, 10}, {0, 0}};
    for (const auto& c : cases) {
        chest->SetMoney(c.amount);
        EXPECT_EQ(chest->GetMoney(), c.money) << c.amount;
    }
    // The property takes a string as well, and stores 12 where SetMoney would have made it 15.
    chest->SetProperty("Money", tkx::AIParam(CStr("12")));
    EXPECT_EQ(chest->GetMoney(), 12);
    // This 12 is the property's id and equals the stored amount by chance. The name is found in
    // lower case too.
    EXPECT_EQ(chest->GetPropertyId("money"), 12);
    EXPECT_EQ(chest->GetProperty("Money").AsInt(), 12);
    EXPECT_EQ(chest->GetDefaultProperty("Money").AsInt(), 0);
    EXPECT_FLOAT_EQ(chest->GetDefaultProperty("Mass").AsFloat(), 1.0f);
    EXPECT_FLOAT_EQ(chest->GetDefaultProperty("NodeScale").AsFloat(), 1.0f);
    EXPECT_TRUE(asserts.texts().empty());
}

TEST_F(Chests, AChestWithALifeTimeGoesInTheFirstUpdateUnseenAfterIt)
{
    // Four chests separate the conditions: no life time, seen at the end, unseen at the end, and
    // without a node to be seen by.
    Chest* lasting = NewChest();
    Chest* seen = NewChest("timedChest");
    Chest* unseen = NewChest("timedChest");
    Chest* bare = NewChest("bareTimedChest");
    ASSERT_EQ(bare->GetPhysicBody()->GetNode(), nullptr);
    // Thirty steps of a second bring the life time of 30 to exactly 0, which is not yet past it,
    // so even the unseen chests must survive this loop.
    for (int second = 1; second <= 30; ++second) {
        for (Chest* chest : {lasting, seen, unseen, bare}) {
            // The bare chest has no node to mark.
            if (chest->GetPhysicBody()->GetNode())
                Drawn(*chest, chest == seen);
            Update(*chest, 1.0f);
            EXPECT_FALSE(IsRemoved(chest)) << second;
        }
    }
    // The next half second takes the timed chests below zero. The lasting chest is unseen as well,
    // so what saves it is having no life time, not being watched.
    Drawn(*seen, true);
    Drawn(*unseen, false);
    Drawn(*lasting, false);
    for (Chest* chest : {lasting, seen, unseen, bare})
        Update(*chest, 0.5f);
    EXPECT_FALSE(IsRemoved(lasting));
    EXPECT_FALSE(IsRemoved(seen));
    EXPECT_TRUE(IsRemoved(unseen));
    // A chest without a node counts as unseen.
    EXPECT_TRUE(IsRemoved(bare));
    // Being seen puts the removal off for as long as it lasts, and the first unseen update
    // afterwards removes the chest.
    for (int frame = 0; frame < 3; ++frame) {
        Drawn(*seen, true);
        Update(*seen, 0.5f);
    }
    EXPECT_FALSE(IsRemoved(seen));
    Drawn(*seen, false);
    Update(*seen, 0.5f);
    EXPECT_TRUE(IsRemoved(seen));
    // The countdown also runs for a chest without a life time: it starts at -1 and loses 30.5 s. A
    // negative value alone therefore does not mean that a chest is due to go.
    EXPECT_FLOAT_EQ(lasting->GetLifeTime(), -31.5f);
}

TEST_F(Chests, ChildrenLieInTheRepository)
{
    Chest* chest = NewChest();
    Chest* other = NewChest();
    Crate* scrap = New<Crate>("scrap");
    Crate* barrel = New<Crate>("barrel");
    chest->AddChild(scrap);
    chest->AddChild(barrel);
    // The repository holds the children in the order in which they were added.
    EXPECT_EQ(HeldIds(*chest->GetRepository()), (std::vector<ai::ObjId>{scrap->GetId(), barrel->GetId()}));
    EXPECT_EQ(scrap->GetParent(), chest);
    EXPECT_EQ(scrap->GetParentRepository(), chest->GetRepository());
    EXPECT_EQ(chest->GetChildren().size(), 2u);

    // Handing a child to another chest takes it out of the first one.
    other->AddChild(scrap);
    // The parent, the child list and both repositories have to change together, or the scrap would
    // lie in two chests.
    EXPECT_EQ(HeldIds(*chest->GetRepository()), std::vector<ai::ObjId>{barrel->GetId()});
    EXPECT_EQ(HeldIds(*other->GetRepository()), std::vector<ai::ObjId>{scrap->GetId()});
    EXPECT_EQ(scrap->GetParent(), other);
    EXPECT_EQ(chest->GetChildren().count(scrap->GetId()), 0u);

    // Removing a child clears its parent and its repository, so a second call finds nothing to
    // remove and returns false.
    EXPECT_TRUE(chest->RemoveChild(barrel));
    EXPECT_EQ(barrel->GetParentId(), ai::INVALID_ID);
    EXPECT_EQ(barrel->GetParentRepository(), nullptr);
    EXPECT_TRUE(chest->GetRepository()->GetItems().empty());
    EXPECT_FALSE(chest->RemoveChild(barrel));
    EXPECT_FALSE(IsRemoved(chest)) << "only reclaiming removes an empty chest";
}

TEST_F(Chests, ChildrenReadFromTheChestsElementLandInItsRepository)
{
    test::PrototypeObjectLoader loader;
    auto document = test::ParseDocument("<Object Prototype='chest' Money='12'>"
                                        "<Object Prototype='scrap' Name='first'/><Object Prototype='barrel'/>"
                                        "</Object>");
    auto element = test::NewHandle(*document);
    document->FirstChild(element.get());
    Chest* chest = NewChest();
    // The chest already exists, so the element supplies its money and children.
    chest->LoadFromXml(document.get(), element.get());
    const ai::Obj* first = container->GetEntityByObjName("first");
    ASSERT_NE(first, nullptr);
    // The count is asserted before the first item is fetched.
    ASSERT_EQ(chest->GetRepository()->GetItemsCount(), 2);
    EXPECT_EQ(chest->GetRepository()->GetItem(0).GetObjectId(), first->GetId());
    EXPECT_EQ(first->GetParent(), chest);
    // Money read from XML is kept as written and not rounded up to 15.
    EXPECT_EQ(chest->GetMoney(), 12);
}

// A vehicle's ground repository holding what it took from two chests and an object of its own.
TEST_F(Chests, ReclaimingTakesTheChestsOwnObjectsAndParentlessOnesOnlyWhenAsked)
{
    Chest* first = NewChest();
    Chest* second = NewChest();
    // The two crates of the first chest, the one of the second and a crate without a parent let
    // the test tell an owner's objects from foreign and ownerless ones.
    Crate* firstsCrates[] = {New<Crate>("scrap"), New<Crate>("barrel")};
    Crate* secondsCrate = New<Crate>("scrap");
    Crate* dropped = New<Crate>("scrap");
    for (Crate* crate : firstsCrates)
        first->AddChild(crate);
    second->AddChild(secondsCrate);
    GeomRepository ground(6, 6);
    for (Crate* crate : {firstsCrates[0], firstsCrates[1], secondsCrate}) {
        Chest* owner = static_cast<Chest*>(crate->GetParent());
        // The crate leaves the repository but keeps its parent. That link is how a chest later
        // knows which objects on the ground are its own.
        ASSERT_TRUE(owner->RemoveFromRepository(crate));
        EXPECT_EQ(crate->GetParent(), owner);
        Hold(ground, crate);
    }
    Hold(ground, dropped);
    EXPECT_TRUE(first->GetRepository()->IsEmpty());
    // An object that the chest does not hold is refused.
    EXPECT_FALSE(first->RemoveFromRepository(dropped));

    // Without the flag the first chest takes back its two crates and leaves both the other chest's
    // crate and the parentless one.
    first->ReclaimItems(&ground, false);
    EXPECT_EQ(HeldIds(*first->GetRepository()),
              (std::vector<ai::ObjId>{firstsCrates[0]->GetId(), firstsCrates[1]->GetId()}));
    EXPECT_EQ(HeldIds(ground), (std::vector<ai::ObjId>{secondsCrate->GetId(), dropped->GetId()}));
    EXPECT_EQ(firstsCrates[1]->GetParentRepository(), first->GetRepository());
    EXPECT_EQ(first->GetChildren().size(), 2u);

    // With the flag the second chest also adopts the parentless crate and becomes its parent,
    // which empties the ground.
    second->ReclaimItems(&ground, true);
    EXPECT_EQ(HeldIds(*second->GetRepository()), (std::vector<ai::ObjId>{secondsCrate->GetId(), dropped->GetId()}));
    EXPECT_EQ(dropped->GetParent(), second);
    EXPECT_TRUE(ground.GetItems().empty());
    EXPECT_FALSE(IsRemoved(first));
    EXPECT_FALSE(IsRemoved(second));
    EXPECT_TRUE(asserts.texts().empty());
}

TEST_F(Chests, ReclaimingThatLeavesAChestEmptyRemovesItUnlessMoneyIsLeft)
{
    // Both chests are empty and differ only in money, and the ground has nothing to give them.
    Chest* rich = NewChest();
    rich->SetMoney(10);
    Chest* poor = NewChest();
    GeomRepository ground(4, 4);
    rich->ReclaimItems(&ground, true);
    poor->ReclaimItems(&ground, true);
    EXPECT_FALSE(IsRemoved(rich));
    EXPECT_TRUE(IsRemoved(poor));
    // Without a repository the call returns early. By the second call the chest has neither items
    // nor money, so it would go like the poor one if the check for emptiness were reached.
    rich->ReclaimItems(nullptr, true);
    rich->SetMoney(0);
    rich->ReclaimItems(nullptr, true);
    EXPECT_FALSE(IsRemoved(rich)) << "nothing happens without a repository";
}

TEST_F(Chests, RemovingAChestRemovesWhatItHolds)
{
    Chest* chest = NewChest();
    Crate* scrap = New<Crate>("scrap");
    chest->AddChild(scrap);
    // Removal reaches the held crate at once and takes it out of the repository. Both objects stay
    // in the container until the marked ones are deleted.
    chest->Remove();
    EXPECT_TRUE(IsRemoved(scrap));
    EXPECT_EQ(scrap->GetParentRepository(), nullptr);
    container->DeleteMarkedObjects();
    EXPECT_EQ(container->GetCount(), 0);
    EXPECT_TRUE(asserts.texts().empty());
}

TEST_F(Chests, TheLifeTimeLeftTravelsInTheRuntimeElement)
{
    Chest* timed = NewChest("timedChest");
    Drawn(*timed, true);
    // 30 - 2.25 leaves 27.75, which is written with three decimals.
    Update(*timed, 2.25f);
    auto document = test::NewDocument();
    auto runtime = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "Runtime");
    timed->SaveRuntimeToXml(document.get(), runtime.get());
    EXPECT_EQ(test::AttributesOf(runtime.get()).at("ChestLifeTime"), "27.750");
    // A new chest starts with the full 30 s, so 27.75 can only have come from the element.
    Chest* loaded = NewChest("timedChest");
    loaded->LoadRuntimeFromXml(document.get(), runtime.get());
    EXPECT_FLOAT_EQ(loaded->GetLifeTime(), 27.75f);

    test::LogCapture log;
    // NaN compares false with everything, so a life time of NaN would never be found below zero.
    // Loading refuses it with an error and keeps the prototype's 30 s.
    runtime->SetAttribute("ChestLifeTime", "nan");
    Chest* refused = NewChest("timedChest");
    refused->LoadRuntimeFromXml(document.get(), runtime.get());
    EXPECT_FLOAT_EQ(refused->GetLifeTime(), 30.0f);
    EXPECT_THAT(log.texts(), ::testing::Contains(::testing::StartsWith("Error: number out of range")));
}

TEST_F(Chests, AnInactiveChestIsPlacedOnTheGroundBelowThePoint)
{
    // The barrel is the obstacle for the second placement. The first and the last point lie well
    // away from it.
    NewAt<Crate>("barrel", {60, 0, 60});
    Chest* chest = NewChest("chest", {90, 20, 90});
    EXPECT_FLOAT_EQ(chest->GetPosition().y, 20.0f) << "an active chest stays where it is put";
    // The chest must be inactive before the position is set, since an active one keeps the height
    // it is given.
    chest->Deactivate();
    chest->SetPosition({60, 20, 60});
    EXPECT_NEAR(chest->GetPosition().y, 1.0f, 1e-2f) << "on the crate's top";
    chest->SetPosition({30, 20, 30});
    // With no crate below the point the chest comes down to the ground at height 0.
    EXPECT_EQ(chest->GetPosition().y, 0.0f);
}

// The demo level's chest, read by the live world, written as a saved game writes it and read back
// into the emptied container.
TEST_F(Chests, TheDemoChestComesBackFromASavedGameWithItsWaresAndMoney)
{
    // The prototypes of the chest's wares must be loaded before the level's object is.
    LoadWith("<Item Class='Ware' Name='ware_scrap' ResourceType='GOODS'/>"
             "<Item Class='Ware' Name='ware_fuel' ResourceType='GOODS'/>");
    // The level is read from the source tree, so the test fails at once when the variable is not
    // set.
    const char* source = std::getenv("SKIDRAIL_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    auto level = test::ParseDocument(test::ReadWholeFile(std::string(source) + "/data/maps/demo/DynamicScene.xml"));
    auto root = test::NewHandle(*level);
    level->FirstChild(root.get(), "DynamicScene");
    auto element = test::NewHandle(*level);
    // The scene's objects are searched by name. The handle steps from sibling to sibling in place,
    // and found turns false when the objects run out.
    bool found = root->FirstChild(element.get(), "Object");
    while (found && std::string(element->GetAttribute("Name")) != "DemoChest")
        found = element->NextSibling(element.get(), "Object");
    ASSERT_TRUE(found);
    auto* chest = static_cast<Chest*>(container->GetEntityByObjId(scene->LoadObject(level.get(), element.get())));
    ASSERT_NE(chest, nullptr);
    // The ids are copied because they must still be known after the objects are gone.
    const std::vector<ai::ObjId> wares = HeldIds(*chest->GetRepository());
    ASSERT_EQ(wares.size(), 2u);
    EXPECT_EQ(chest->GetMoney(), 12);

    // The saved game mode covers both writing and reading back, and is set back to the level mode
    // after the load.
    container->SetSaveMode(ai::SAVE_MODE_SAVED_GAME);
    auto saved = test::NewDocument();
    auto object = test::NewHandle(*saved, tkx::cmn::XML_ELEMENT, "Object");
    chest->ResetSavedFlag();
    chest->SaveToXml(saved.get(), object.get());
    // The id is taken before the container is cleared, because the chest pointer is dead
    // afterwards.
    const ai::ObjId chestId = chest->GetId();
    container->Clear(true);
    // An empty container ensures that what is found below comes from the saved element.
    ASSERT_EQ(container->GetCount(), 0);

    chest = static_cast<Chest*>(container->GetEntityByObjId(scene->LoadObject(saved.get(), object.get())));
    container->SetSaveMode(ai::SAVE_MODE_LEVEL);
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->GetId(), chestId);
    EXPECT_EQ(HeldIds(*chest->GetRepository()), wares);
    EXPECT_EQ(chest->GetMoney(), 12);
    EXPECT_EQ(container->GetEntityByObjId(wares[1])->GetParent(), chest);
    // The chest and its two wares make three, so no ware was created twice.
    EXPECT_EQ(container->GetCount(), 3);
    EXPECT_TRUE(asserts.texts().empty());
}

TEST_F(Chests, ChestsComeOnlyFromTheirPrototype)
{
    // Creating through the class and cloning both return null and raise an assert. The texts are
    // compared in the order of the two calls.
    EXPECT_EQ(Chest::StaticClass()->CreateObject(), nullptr);
    EXPECT_EQ(NewChest()->Clone(), nullptr);
    EXPECT_EQ(asserts.texts(),
              (std::vector<std::string>{"!\"Object cannot be created directly\"", "!\"Object cannot be cloned\""}));
}

}  // namespace
}  // namespace chesttest
