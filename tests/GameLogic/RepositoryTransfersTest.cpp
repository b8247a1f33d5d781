// Grid inventories between one another and the chests in the world: a vehicle's ground
// repository opening and closing chests, objects that do not fit going back, and the totals of
// the contents.
#include "RepositoryWorldFixture.h"

#include "GameLogic/Objects/Ware.h"
#include "GameLogic/Placement.h"
#include "support/LogCapture.h"
#include "GameLogic/Objects/Base/ObjectsInOrder.h"

#include <gmock/gmock.h>

namespace repositorytransferstest {
namespace {

using ai::Chest;
using ai::GeomRepository;
using ai::ObjId;
using test::Crate;

class Transfers : public repositoryworld::RepositoryWorld {
protected:
    Transfers()
    {
        // The rock and the hill are there to block places in the world. The two guns differ in
        // that fixedGun cannot be damaged and has no price, and the part has no price either; the
        // totals depend on this.
        LoadWith("<Item Class='Crate' Name='rock' IntersectionRadius='2'/>"
                 "<Item Class='Crate' Name='hill' IntersectionRadius='300'/>"
                 "<Item Class='Gun' Name='gun' ModelFile='hauler_wheel' Mass='20' Durability='30' "
                 "ResourceType='SMALL_GUN' Price='100'/>"
                 "<Item Class='Gun' Name='fixedGun' ModelFile='hauler_wheel' Mass='20' Durability='30' "
                 "ResourceType='SMALL_GUN' Damageable='0'/>"
                 "<Item Class='VehiclePart' Name='part' ModelFile='prim3' Mass='40' ResourceType='CABIN'/>"
                 "<Item Class='Ware' Name='fuel' ResourceType='GOODS' Price='30' Durability='10'/>");
    }
    // The objects are let go before the grids and the world of the base class are destroyed.
    ~Transfers() override
    {
        ground.Clear(false);
        source.Clear(false);
    }

    // A chest at the position holding new crates of the prototypes.
    Chest* ChestWith(std::initializer_list<const char*> prototypes, const CVector& position = {64, 5, 64})
    {
        Chest* chest = NewChest("chest", position);
        // Adding a crate as a child also puts it into the chest's repository, which is where Held
        // looks for it.
        for (const char* prototype : prototypes)
            chest->AddChild(New<Crate>(prototype));
        return chest;
    }
    static std::vector<ObjId> Held(const Chest* chest) { return HeldIds(*chest->GetRepository()); }
    // The chests in the container, in id order.
    std::vector<Chest*> Chests()
    {
        std::vector<Chest*> chests;
        for (Chest* chest : ai::ObjectsOf<Chest>(container->GetAllObjects()))
            if (!IsRemoved(chest))
                chests.push_back(chest);
        return chests;
    }

    GeomRepository ground{6, 6};
    GeomRepository source{6, 6};
};

TEST_F(Transfers, TakingEmptiesTheChestAndLeavesItsMoney)
{
    Chest* chest = ChestWith({"scrap", "barrel"});
    chest->SetMoney(15);
    const std::vector<ObjId> ids = Held(chest);
    // The objects leave the chest's repository and its list of children, but GetParent still names
    // the chest. That link and the remembered chest id are what ReturnItemsToChests works from.
    EXPECT_TRUE(ground.TakeChestItems(chest));
    EXPECT_EQ(HeldIds(ground), ids);
    EXPECT_TRUE(Held(chest).empty());
    EXPECT_TRUE(chest->GetChildren().empty());
    EXPECT_FALSE(IsRemoved(chest));
    EXPECT_EQ(chest->GetMoney(), 15);
    for (const ObjId id : ids)
        EXPECT_EQ(container->GetEntityByObjId(id)->GetParent(), chest) << "the chest can reclaim it";
    EXPECT_EQ(ground.GetChestIds(), tkx::Set<ObjId>{chest->GetId()});
    EXPECT_FALSE(ground.TakeChestItems(nullptr));
}

// Two chests opened into the ground beside an object of the vehicle's own; the first chest gone
// or not when they are closed.
TEST_F(Transfers, ReturningGivesEachChestItsOwnAndTheParentlessToTheFirstThere)
{
    // With both chests there, each gets its own crates back and the first also takes the
    // parentless one. With the first gone, the second takes everything, its own crate at the head.
    for (const bool firstGone : {false, true}) {
        SCOPED_TRACE(firstGone);
        Chest* first = ChestWith({"scrap", "barrel"});
        Chest* second = ChestWith({"scrap"});
        const std::vector<ObjId> firsts = Held(first), seconds = Held(second);
        // The second chest is opened before the first, yet the first is expected to get the
        // parentless crate, so the order of opening does not decide.
        ground.TakeChestItems(second);
        ground.TakeChestItems(first);
        Crate* dropped = New<Crate>("scrap");
        Hold(ground, dropped);
        if (firstGone) {
            first->Remove();
            // Remove just marks the chest. Deleting it now makes its id lead nowhere while its
            // crates still lie in the ground.
            container->DeleteMarkedObjects();
        }
        const size_t chests = Chests().size();
        ground.ReturnItemsToChests({64, 5, 64});
        EXPECT_TRUE(ground.GetItems().empty());
        EXPECT_TRUE(ground.GetChestIds().empty());
        EXPECT_EQ(Chests().size(), chests) << "no new chest";
        if (firstGone) {
            EXPECT_THAT(Held(second), ::testing::ElementsAre(seconds[0], firsts[0], firsts[1], dropped->GetId()));
        } else {
            EXPECT_EQ(Held(first), (std::vector<ObjId>{firsts[0], firsts[1], dropped->GetId()}));
            EXPECT_EQ(Held(second), seconds);
            EXPECT_EQ(dropped->GetParent(), first);
        }
        // The next round must not meet the chests of this one. The ground is empty by now and
        // refers to none of the objects.
        container->Clear(true);
    }
}

// A ground sorted by type lays its items out again at every addition; the chests stay remembered.
TEST_F(Transfers, ANewLayoutKeepsTheChestsTheItemsCameFrom)
{
    // Set before any object is added, so each addition below lays out the grid anew. The barrel
    // added after the chest was opened would lose the remembered chest if a new layout dropped it.
    ground.SetSortStyle(ai::SORT_STYLE_BY_TYPE, false);
    Chest* chest = ChestWith({"barrel", "scrap"});
    const std::vector<ObjId> ids = Held(chest);
    ground.TakeChestItems(chest);
    Hold(ground, New<Crate>("barrel"));
    EXPECT_EQ(ground.GetChestIds(), tkx::Set<ObjId>{chest->GetId()});
    ground.ReturnItemsToChests({64, 5, 64});
    EXPECT_EQ(Chests().size(), 1u);
    // Two crates of its own and the parentless barrel make three. The order may change with the
    // layout, so just the ids are compared.
    EXPECT_EQ(Held(chest).size(), 3u) << "its own and the parentless barrel";
    EXPECT_THAT(Held(chest), ::testing::IsSupersetOf(ids));
}

TEST_F(Transfers, WhatNoChestTakesGoesIntoANewChestAtAFreePointOrStays)
{
    const CVector point(64, 5, 64);
    NewAt<Crate>("rock", point);
    Crate* dropped = New<Crate>("scrap");
    Hold(ground, dropped);
    CVector free;
    // The test asks for the free point itself to know where the new chest has to stand. The next
    // check makes sure the rock really pushes it away from the given point.
    ASSERT_TRUE(ai::FindFreePosition(point, 0, 1.0f, free, false));
    ASSERT_NE(free.x, point.x) << "the rock is in the way";
    ground.ReturnItemsToChests(point);
    ASSERT_EQ(Chests().size(), 1u);
    Chest* made = Chests()[0];
    EXPECT_EQ(std::string(made->GetPrototypeInfo()->GetName().c_str()), "chest");
    EXPECT_EQ(made->GetPosition().x, free.x);
    EXPECT_EQ(made->GetPosition().z, free.z);
    EXPECT_EQ(Held(made), std::vector<ObjId>{dropped->GetId()});
    EXPECT_TRUE(ground.GetItems().empty());

    // Nothing is free within reach of the hill, which lies in every cell.
    Crate* hill = NewAt<Crate>("hill", {200, 5, 200});
    hill->SetLinkRadius(600.0f);
    // The same position is set once more after the radius, so that the hill is linked into the
    // cells with the new radius.
    hill->SetPosition({200, 5, 200});
    Hold(ground, dropped = New<Crate>("scrap"));
    ground.ReturnItemsToChests({200, 5, 200});
    // The chest made above is still in the world but does not take the crate, because nothing was
    // taken from it. Without a free point no chest is made and the crate stays in the ground.
    EXPECT_EQ(Chests().size(), 1u);
    EXPECT_EQ(HeldIds(ground), std::vector<ObjId>{dropped->GetId()});
}

TEST_F(Transfers, ObjectsThatDoNotFitGoBackWhereTheyCameFrom)
{
    GeomRepository narrow(4, 2);
    Chest* chest = ChestWith({"barrel", "barrel", "barrel"});
    const std::vector<ObjId> ids = Held(chest);
    // Two of the three barrels fit into 4 by 2. The answer is false because one is left over, but
    // the two that were placed stay in the target; the move is not undone.
    EXPECT_FALSE(narrow.MoveObjectsFrom(chest->GetRepository(), chest));
    EXPECT_EQ(HeldIds(narrow), (std::vector<ObjId>{ids[0], ids[1]}));
    EXPECT_EQ(Held(chest), std::vector<ObjId>{ids[2]});
    EXPECT_EQ(chest->GetChildren().count(ids[2]), 1u) << "a child again, saved with the chest";
    EXPECT_EQ(container->GetEntityByObjId(ids[2])->GetParentRepository(), chest->GetRepository());

    narrow.Clear(false);
    for (int i = 0; i < 3; ++i)
        Hold(source, New<Crate>("barrel"));
    // A stack is an amount of a resource and no object, so MoveObjectsFrom passes over it. It must
    // still be in the source afterwards.
    ai::GeomRepositoryItem stack = ai::GeomRepositoryItem::MakeResourceItem(sizedTypes.GetResourceId("GOODS"), 2);
    ASSERT_TRUE(source.AddItem(stack, 0));
    const std::vector<ObjId> sources = HeldIds(source);
    EXPECT_FALSE(narrow.MoveObjectsFrom(&source, nullptr));
    EXPECT_EQ(HeldIds(narrow), (std::vector<ObjId>{sources[0], sources[1]}));
    EXPECT_EQ(HeldIds(source), std::vector<ObjId>{sources[2]});
    EXPECT_EQ(source.GetAmountOfResourceType(sizedTypes.GetResourceId("GOODS")), 2) << "stacks stay";
    EXPECT_FALSE(narrow.MoveObjectsFrom(nullptr, nullptr));
    EXPECT_TRUE(asserts.texts().empty());
}

TEST_F(Transfers, MovingEverythingKeepsWhatTheTargetRefuses)
{
    Crate* scrap = New<Crate>("scrap");
    Crate* barrel = New<Crate>("barrel");
    Hold(source, scrap);
    Hold(source, barrel);
    const int goods = sizedTypes.GetResourceId("GOODS");
    ai::GeomRepositoryItem stack = ai::GeomRepositoryItem::MakeResourceItem(goods, 3);
    ASSERT_TRUE(source.AddItem(stack, 0));
    GeomRepository small(2, 2);
    // Unlike MoveObjectsFrom, this moves stacks too. The scrap and the stack fit into 2 by 2, the
    // barrel does not and goes on belonging to the source.
    source.MoveAllItemsTo(&small);
    EXPECT_EQ(HeldIds(small), std::vector<ObjId>{scrap->GetId()});
    // The scrap is of the GOODS type and counts as 1 beside the 3 of the stack.
    EXPECT_EQ(small.GetAmountOfResourceType(goods), 1 + 3) << "the scrap and the stack";
    EXPECT_EQ(HeldIds(source), std::vector<ObjId>{barrel->GetId()});
    EXPECT_EQ(source.GetItemsCount(), 1);
    EXPECT_EQ(barrel->GetParentRepository(), &source);
    source.MoveAllItemsTo(nullptr);
    EXPECT_EQ(source.GetItemsCount(), 1);
    // This grid is local and ends before the container does, so it lets go of the scrap first.
    small.Clear(false);
}

TEST_F(Transfers, TotalsOfTheContents)
{
    Crate* scrap = New<Crate>("scrap");
    ai::VehiclePart* part = New<ai::VehiclePart>("part");
    auto* gun = New<partsworld::Gun>("gun");
    auto* fixedGun = New<partsworld::Gun>("fixedGun");
    auto* fuel = New<ai::Ware>("fuel");
    // The pointers have different types, so the list needs its element type written out; a plain
    // braced list would not compile here.
    for (const ai::Obj* obj : std::initializer_list<const ai::Obj*>{scrap, part, gun, fixedGun, fuel})
        Hold(ground, obj);
    EXPECT_FLOAT_EQ(ground.GetItemsMass(), scrap->GetMass() + 40.0f + 20.0f + 20.0f) << "a ware weighs nothing";
    // In the order of the list: scrap 20, part 1, gun 100, fixedGun 1 and fuel 30, together 152.
    // The part and fixedGun have no price and count as 1.
    EXPECT_EQ(ground.GetItemsValue(), 20 + 1 + 100 + 1 + 30) << "the prices, at least 1";

    // Just the gun loses durability, 30 - 5 = 25, and its change handler is given the value from
    // before, 30. The gun that is not damageable, the part and the ware keep theirs.
    ground.DamageGuns(5.0f);
    EXPECT_FLOAT_EQ(gun->GetDurability().GetValue(), 25.0f);
    EXPECT_EQ(gun->durabilityChanges, std::vector<float>{30.0f});
    EXPECT_FLOAT_EQ(fixedGun->GetDurability().GetValue(), 30.0f);
    EXPECT_FLOAT_EQ(part->GetDurability().GetValue(), part->GetDurability().GetMax()) << "not a gun";
    EXPECT_FLOAT_EQ(fuel->GetDurability().GetValue(), 10.0f);
}

}  // namespace
}  // namespace repositorytransferstest
