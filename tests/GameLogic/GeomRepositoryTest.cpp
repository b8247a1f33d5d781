// The grid inventory: placement, stacking, first fit, rearranging, resizing, removal and the
// notification of owner and interface.
#include "GridFixture.h"

#include "support/EventRecordingApplication.h"
#include "support/LogCapture.h"

#include <thread>

namespace gltest {
namespace {

using namespace ai;

// An item already in the grid: a stack (amount above 0) or an object item of the prototype.
struct Existing {
    // The amount decides the kind: above 0 it makes a stack of this type, while 0 makes an object
    // item, where the type only chooses the prototype, crate for SQUARE and can otherwise.
    int type;
    int amount;
    int x;
    int y;
};

TEST_F(Grids, PlacementAnswersTheUnitsThatFitThere)
{
    struct Case {
        const char* what;
        int width;
        int height;
        std::vector<Existing> existing;
        GeomRepositoryItem placed;
        int x;
        int y;
        // The units the place can take, which may be fewer than the stack holds. In the row "merge
        // with room" a CELL stack is full at 5 and already has 3, so 2 of the 4 fit.
        int units;
        // Item index of the stack that would take the units. It is -1 when nothing fits and also
        // when the item would lie on free cells, so -1 alone is no refusal.
        int index;
    };
    const Case cases[] = {
        {"2 x 2 fills 2 x 2", 2, 2, {}, Stack(SQUARE, 1), 0, 0, 1, -1},
        {"2 x 2 off the edge", 2, 2, {}, Stack(SQUARE, 1), 1, 0, 0, -1},
        {"2 x 2 below the edge", 2, 2, {}, Stack(SQUARE, 1), 0, 1, 0, -1},
        {"2 x 2 in 1 x 3", 1, 3, {}, Stack(SQUARE, 1), 0, 0, 0, -1},
        {"left of the grid", 2, 2, {}, Stack(CELL, 1), -1, 0, 0, -1},
        {"touching", 2, 1, {{CELL, 1, 0, 0}}, Stack(CELL, 3), 1, 0, 3, -1},
        {"merge with room", 2, 1, {{CELL, 3, 0, 0}}, Stack(CELL, 4), 0, 0, 2, 0},
        {"other type", 2, 1, {{CELL, 3, 0, 0}}, Stack(CELL_B, 1), 0, 0, 0, -1},
        {"full stack", 2, 1, {{CELL, 5, 0, 0}}, Stack(CELL, 1), 0, 0, 0, -1},
        {"stack on an object", 2, 1, {{CELL, 0, 0, 0}}, Stack(CELL, 1), 0, 0, 0, -1},
        {"partial overlap", 3, 3, {{SQUARE, 0, 0, 0}}, Stack(SQUARE, 1), 1, 1, 0, -1},
        {"merge into the second stack", 3, 1, {{CELL, 2, 0, 0}, {CELL_B, 3, 1, 0}}, Stack(CELL_B, 4), 1, 0, 2, 1},
        {"type without size", 3, 3, {}, Stack(NO_SIZE, 1), 0, 0, 0, -1},
        {"type of width 0", 3, 5, {}, Stack(FLAT, 1), 0, 0, 0, -1},
        {"empty stack", 3, 3, {}, Stack(CELL, 0), 0, 0, 0, -1},
        {"negative stack", 3, 3, {}, Stack(CELL, -1), 0, 0, 0, -1},
    };
    for (const Case& c : cases) {
        GeomRepository grid(c.width, c.height);
        for (const Existing& e : c.existing)
            Put(grid, e.amount > 0 ? Stack(e.type, e.amount) : ObjectItem(e.type == SQUARE ? "crate" : "can"), e.x, e.y);
        // Starts at a value that no row expects, so an index left unwritten fails the check, on
        // refusals as well.
        int index = 7;
        EXPECT_EQ(grid.CanPlaceItemAt(c.placed, c.x, c.y, &index), c.units) << c.what;
        EXPECT_EQ(index, c.index) << c.what;
        GeomRepositoryItem placed = c.placed;
        // A partial merge already counts as success here: 2 of 4 units gives true. AddItem differs
        // and answers false when a rest finds no place.
        EXPECT_EQ(grid.AddItemAt(placed, c.x, c.y), c.units > 0) << c.what;
    }
}

// A post covers one column and two rows. Moved from row 0 to row 1 it overlaps only its own old
// cells, which is allowed, while a different post is refused there. Staying at exactly (0, 0) is
// answered with 0 units.
TEST_F(Grids, AnItemMovesOverItsOwnPlaceButNotOntoIt)
{
    GeomRepository grid(1, 3);
    Put(grid, ObjectItem("post"), 0, 0);
    const GeomRepositoryItem held = grid.GetItem(0);
    EXPECT_EQ(held.m_repository, &grid);
    EXPECT_EQ(grid.CanPlaceItemAt(held, 0, 0, nullptr), 0);
    EXPECT_EQ(grid.CanPlaceItemAt(held, 0, 1, nullptr), 1);
    EXPECT_EQ(grid.CanPlaceItemAt(ObjectItem("post"), 0, 1, nullptr), 0);
}

TEST_F(Grids, AddingMergesFirstThenPlacesTheRestFromRowZero)
{
    GeomRepository grid(3, 1);
    Put(grid, Stack(CELL, 3), 1, 0);
    GeomRepositoryItem four = Stack(CELL, 4);
    EXPECT_TRUE(grid.AddItem(four, 0));
    ASSERT_EQ(grid.GetItemsCount(), 2);
    // The stack at (1, 0) takes 2 of the 4 units and is full at 5; the other 2 become a second
    // item in the first free cell, (0, 0). Places lists them in item order, so the older stack
    // comes first.
    EXPECT_EQ(grid.GetAmountAt(0), 5);
    EXPECT_EQ(grid.GetAmountAt(1), 2);
    EXPECT_EQ(Places(grid), (std::vector<std::pair<int, int>>{{1, 0}, {0, 0}}));

    GeomRepository column(1, 4);
    GeomRepositoryItem post = Stack(TALL, 1);
    // The second argument is the row where the search begins. TALL needs two rows, so in four rows
    // it cannot start at 3 but fits at 2. A negative row is refused instead of being raised to 0.
    EXPECT_FALSE(column.AddItem(post, 3));
    EXPECT_FALSE(column.AddItem(post, -1));
    EXPECT_EQ(column.GetItemsCount(), 0);
    EXPECT_TRUE(column.AddItem(post, 2));
    EXPECT_EQ(Places(column), (std::vector<std::pair<int, int>>{{0, 2}}));
    // The caller's item is not changed by a placement through first fit.
    EXPECT_EQ(post.GetAmount(), 1);
}

TEST_F(Grids, GroupedLayoutPutsEachTypeOnFreshRowsOrKeepsTheOldOne)
{
    GeomRepository grid(2, 2);
    grid.SetSortStyle(SORT_STYLE_BY_TYPE, false);
    for (int type : {CELL_D, CELL_C, CELL_D}) {
        GeomRepositoryItem full = Stack(type, 5);
        ASSERT_TRUE(grid.AddItem(full, 0));
    }
    // Item order follows the type, not the order of adding: CELL_C gets row 0 to itself and both
    // CELL_D stacks share row 1. Cell (1, 0) stays empty because a new type begins on a new row.
    EXPECT_EQ(Places(grid), (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {1, 1}}));
    EXPECT_EQ(grid.GetItem(0).m_resourceType, CELL_C);

    GeomRepository three(2, 2);
    Put(three, Stack(CELL_D, 5), 0, 0);
    Put(three, Stack(CELL_C, 5), 1, 0);
    Put(three, Stack(CELL_B, 5), 0, 1);
    // Three types would need three rows and the grid has two, so grouping fails and the earlier
    // items must come back as they were.
    const GeomRepository::Items before = three.GetItems();
    EXPECT_FALSE(three.Rearrange(SORT_STYLE_BY_TYPE));
    EXPECT_EQ(three.GetItems(), before);
    // Another style keeps every item and packs them as style 0.
    EXPECT_TRUE(three.Rearrange(2));
    EXPECT_EQ(three.GetItemsCount(), 3);
    EXPECT_EQ(Places(three), (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {0, 1}}));
}

// A packed copy that kept its old place would take a newly placed equal stack for itself.
TEST_F(Grids, RearrangedStacksNeverOverlap)
{
    GeomRepository grid(4, 2);
    Put(grid, Stack(SQUARE, 5), 2, 0);
    Put(grid, Stack(SQUARE, 5), 0, 0);
    EXPECT_TRUE(grid.Rearrange(SORT_STYLE_NONE));
    EXPECT_EQ(Places(grid), (std::vector<std::pair<int, int>>{{0, 0}, {2, 0}}));
}

TEST_F(Grids, ResizingThatDoesNotFitChangesNothing)
{
    test::LogCapture log;
    GeomRepository grid(3, 2);
    Put(grid, Stack(SQUARE, 1), 1, 0);
    Put(grid, Stack(CELL, 1), 0, 1);
    const GeomRepository::Items before = grid.GetItems();
    // The first size is valid but has 4 cells for the 5 that SQUARE and CELL need. The other two
    // are refused as sizes, and only for those is a log line expected below.
    for (auto [width, height] : {std::pair{2, 2}, std::pair{-1, 4}, std::pair{4096, 1025}}) {
        EXPECT_FALSE(grid.SetSize(width, height)) << width;
        EXPECT_EQ(grid.GetWidth(), 3);
        EXPECT_EQ(grid.GetHeight(), 2);
        EXPECT_EQ(grid.GetItems(), before);
    }
    EXPECT_TRUE(test::Logged(log, "Error: invalid repository size -1 x 4"));
    EXPECT_TRUE(test::Logged(log, "Error: invalid repository size 4096 x 1025"));
    // At a width of 4096 the height 1024 passes and 1025 does not. Growing also repacks: SQUARE
    // moves from column 1 to 0 and CELL rises to (2, 0), the first free cell of row 0.
    EXPECT_TRUE(grid.SetSize(4096, 1024));
    EXPECT_EQ(Places(grid), (std::vector<std::pair<int, int>>{{0, 0}, {2, 0}}));
}

TEST_F(Grids, ClearGivesTheObjectsBackOrKeepsThemHeld)
{
    // False gives the things back with no parent and a valid update id; true empties the item list
    // but leaves the grid as their parent.
    for (bool keep : {false, true}) {
        GeomRepository grid(3, 3);
        std::vector<Thing*> things;
        for (const char* name : {"crate", "can"}) {
            things.push_back(Make(name));
            GeomRepositoryItem item = GeomRepositoryItem::MakeObjectItem(things.back()->GetId());
            ASSERT_TRUE(grid.AddItem(item, 0));
        }
        // Held things are no longer alive, yet this pass over marked objects must not delete them,
        // since the loop below still reads them through raw pointers.
        container->DeleteMarkedObjects();
        for (Thing* thing : things) {
            EXPECT_EQ(thing->GetParentRepository(), &grid);
            EXPECT_FALSE(thing->IsAlive());
            EXPECT_EQ(thing->GetUpdateId(), INVALID_ID);
        }
        grid.Clear(keep);
        container->DeleteMarkedObjects();
        EXPECT_EQ(grid.GetItemsCount(), 0);
        for (Thing* thing : things) {
            EXPECT_EQ(thing->GetParentRepository(), keep ? &grid : nullptr) << keep;
            EXPECT_EQ(thing->GetUpdateId() != INVALID_ID, !keep) << keep;
        }
    }
    EXPECT_TRUE(asserts.texts().empty());
}

TEST_F(Grids, RemovalTakesUnitsInItemOrder)
{
    GeomRepository grid(4, 4);
    std::vector<Thing*> cans;
    for (int i = 0; i < 3; ++i) {
        cans.push_back(Make("can"));
        GeomRepositoryItem item = GeomRepositoryItem::MakeObjectItem(cans.back()->GetId());
        ASSERT_TRUE(grid.AddItem(item, 0));
    }
    Put(grid, Stack(CELL_B, 3), 0, 2);
    Put(grid, Stack(CELL_B, 5), 1, 2);
    const int can = prototypes.GetPrototypeIdByName("can");
    EXPECT_EQ(grid.GetAmountOfPrototype(can), 3);
    EXPECT_EQ(grid.RemoveAmountOfPrototype(-1, 2), 0);
    EXPECT_EQ(grid.RemoveAmountOfPrototype(can, 2), 2);
    EXPECT_EQ(cans[0]->GetParentRepository(), nullptr);
    EXPECT_EQ(cans[1]->GetParentRepository(), nullptr);
    EXPECT_EQ(cans[2]->GetParentRepository(), &grid);
    EXPECT_EQ(grid.GetAmountOfResourceType(CELL_B), 8);
    // The first CELL_B stack gives its 3 units and disappears, the second gives 2 of 5. What
    // remains is the can at index 0 and the stack of 3 at index 1, in column 1.
    EXPECT_EQ(grid.RemoveAmountOfResourceType(CELL_B, 5), 5);
    EXPECT_EQ(grid.GetAmountOfResourceType(CELL_B), 3);
    ASSERT_EQ(grid.GetItemsCount(), 2);
    EXPECT_EQ(grid.GetItem(1).m_posX, 1);

    // By index the emptied item stays until the next change removes it.
    EXPECT_EQ(grid.RemoveAmountAt(1, 2), 2);
    EXPECT_EQ(grid.RemoveAmountAt(1, -4), 0);
    EXPECT_EQ(grid.GetItemsCount(), 2);
    // One unit is left after 3 - 2, so a request for 9 answers 1. This variant also drops the
    // emptied item from the list at once.
    EXPECT_EQ(grid.RemoveAmountAtAndNotify(1, 9), 1);
    EXPECT_EQ(grid.GetItemsCount(), 1);
    EXPECT_TRUE(grid.RemoveObject(cans[2]->GetId()));
    EXPECT_FALSE(grid.RemoveObject(cans[2]->GetId()));
    EXPECT_TRUE(grid.IsEmpty());
    EXPECT_TRUE(asserts.texts().empty());
}

TEST_F(Grids, CanPlaceItemChangesNothing)
{
    GeomRepository grid(3, 2);
    Put(grid, Stack(CELL, 4), 0, 0);
    Put(grid, ObjectItem("crate"), 1, 0);
    const GeomRepository::Items before = grid.GetItems();
    EXPECT_TRUE(grid.CanPlaceItem(Stack(CELL, 1)));
    EXPECT_TRUE(grid.CanPlaceItem(Stack(CELL, 5)));
    EXPECT_FALSE(grid.CanPlaceItem(ObjectItem("crate")));
    EXPECT_FALSE(grid.CanPlaceItem(Stack(NO_SIZE, 1)));
    EXPECT_EQ(grid.GetItems(), before);
}

// The room of a stack counts once, not again as a place the rest could go.
TEST_F(Grids, CanPlaceItemAnswersWhatAddItemDoes)
{
    GeomRepository grid(1, 1);
    Put(grid, Stack(CELL, 4), 0, 0);
    EXPECT_TRUE(grid.CanPlaceItem(Stack(CELL, 1)));
    EXPECT_FALSE(grid.CanPlaceItem(Stack(CELL, 2)));
    GeomRepositoryItem two = Stack(CELL, 2);
    // False does not mean untouched: the unit that fits is merged before the failure, so the
    // caller's item holds the 1 left over and the grid has 5.
    EXPECT_FALSE(grid.AddItem(two, 0));
    EXPECT_EQ(two.m_amount, 1);
    EXPECT_EQ(grid.GetAmountAt(0), 5);
}

TEST_F(Grids, InvalidItemsAreRefusedWithTheirErrorLines)
{
    test::LogCapture log;
    GeomRepository grid(3, 3);
    for (int amount : {0, -1}) {
        GeomRepositoryItem stack = Stack(CELL, amount);
        EXPECT_TRUE(test::Logged(log, "Error: amount of resource is invalid: " + std::to_string(amount)));
        EXPECT_FALSE(stack.IsValid());
        EXPECT_FALSE(grid.AddItem(stack, 0));
        EXPECT_FALSE(grid.AddItemAt(stack, 0, 0));
        EXPECT_FALSE(grid.CanPlaceItem(stack));
        EXPECT_EQ(grid.FindMergeTarget(stack), -1);
    }
    EXPECT_EQ(grid.GetItemsCount(), 0);

    GeomRepositoryItem object = ObjectItem("can");
    GeomRepositoryItem stack = Stack(CELL, 2);
    EXPECT_EQ(object.Merge(stack), 0);
    EXPECT_TRUE(test::Logged(log, "Error: object items cannot accept other items"));
    EXPECT_EQ(stack.m_amount, 2);

    EXPECT_EQ(grid.GetItem(0), GeomRepositoryItem());
    EXPECT_EQ(grid.GetItem(-1), GeomRepositoryItem());
    EXPECT_STREQ(GeomRepositoryItem().GetDescription().c_str(), "INVALID ITEM");
    EXPECT_STREQ(stack.GetDescription().c_str(), "resource CELL");
}

TEST_F(Grids, NextFreeRowIsBelowEveryItemUntilTheBottom)
{
    GeomRepository grid(2, 3);
    EXPECT_EQ(grid.GetNextFreeRow(), 0);
    Put(grid, Stack(CELL, 1), 1, 0);
    EXPECT_EQ(grid.GetNextFreeRow(), 1);
    // TALL covers rows 1 and 2, so the next row would be 3, which a height of 3 lacks. Free cells
    // beside the items do not count.
    Put(grid, Stack(TALL, 1), 0, 1);
    EXPECT_EQ(grid.GetNextFreeRow(), -1);
}

TEST_F(Grids, CopiesAreRefused)
{
    GeomRepository grid;
    EXPECT_EQ(grid.Clone(), nullptr);
    EXPECT_EQ(asserts.texts(), std::vector<std::string>{"!\"this class must not be copied\""});
    EXPECT_EQ(grid.GetWidth(), 1);
    EXPECT_EQ(grid.GetHeight(), 1);
}

class GridNotification : public Grids {
protected:
    // The container owns the owner.
    GridNotification() { container->AddObject(&owner); }
    // Takes the recorded events out of the application and keeps the serials of the repository
    // changes, so a call sees only what came since the one before.
    std::vector<int> ChangeEvents()
    {
        std::vector<int> serials;
        for (const auto& [type, first, text] : application.TakeEvents())
            if (type == AE_REPOSITORY_CHANGED)
                serials.push_back(first);
        return serials;
    }

    test::EventRecordingApplication application;
    // In place of the application's handler.
    test::AssertRecorder recorder;
    // No delete here, as the container takes the object over. The reference is bound before the
    // constructor's body runs, which lets the body pass it on.
    MassOwner& owner = *new MassOwner;
};

TEST_F(GridNotification, ChangesPostTheSerialAndUpdateTheOwnersMass)
{
    auto* grid = new GeomRepository(3, 3);
    grid->SetOwner(&owner);
    GeomRepositoryItem stack = Stack(CELL, 2);
    ASSERT_TRUE(grid->AddItem(stack, 0));
    EXPECT_TRUE(grid->IsChanged());
    EXPECT_EQ(owner.massUpdates, 1);
    EXPECT_TRUE(ChangeEvents().empty());

    grid->EnableChangeEvents();
    const int32_t serial = grid->GetSerial();
    EXPECT_EQ(GeomRepository::FromSerial(serial), grid);
    stack = Stack(CELL, 2);
    ASSERT_TRUE(grid->AddItemAt(stack, 0, 0));
    EXPECT_EQ(ChangeEvents(), std::vector<int>{serial});
    EXPECT_EQ(owner.massUpdates, 2);

    // What changes nothing posts nothing.
    GeomRepositoryItem crate = ObjectItem("crate");
    EXPECT_FALSE(grid->AddItemAt(crate, 2, 2));
    EXPECT_TRUE(grid->CanPlaceItem(crate));
    EXPECT_TRUE(ChangeEvents().empty());
    EXPECT_EQ(owner.massUpdates, 2);

    EXPECT_EQ(grid->RemoveAmountOfResourceType(CELL, 1), 1);
    EXPECT_EQ(ChangeEvents(), std::vector<int>{serial});
    EXPECT_EQ(owner.massUpdates, 3);

    // After the deletion pass the owner no longer exists, so the fixture's reference must not be
    // used from here on. The grid has dropped its pointer and still posts its change.
    owner.Remove();
    container->DeleteMarkedObjects();
    EXPECT_EQ(grid->GetOwner(), nullptr);
    grid->Clear(false);
    EXPECT_EQ(ChangeEvents(), std::vector<int>{serial});

    delete grid;
    // Events carry the serial rather than a pointer, so one that is handled after the grid is gone
    // finds null.
    EXPECT_EQ(GeomRepository::FromSerial(serial), nullptr);
    EXPECT_TRUE(recorder.texts().empty());
}

// The owner's last word must be the layout restored, not the partial one before the failure.
TEST_F(GridNotification, AFailedRearrangementTellsTheOwnerAgain)
{
    GeomRepository grid(2, 2);
    grid.SetOwner(&owner);
    owner.watched = &grid;
    Put(grid, Stack(CELL_D, 5), 0, 0);
    Put(grid, Stack(CELL_C, 5), 1, 0);
    Put(grid, Stack(CELL_B, 5), 0, 1);
    grid.EnableChangeEvents();
    // Three types cannot each have a row when there are two, so the new layout is given up. The
    // owner has to see all 3 items in its last update.
    EXPECT_FALSE(grid.Rearrange(SORT_STYLE_BY_TYPE));
    EXPECT_EQ(owner.itemsSeen, 3);
    EXPECT_EQ(ChangeEvents().back(), grid.GetSerial());
    EXPECT_TRUE(recorder.texts().empty());
}

TEST_F(Grids, AChangeFromAnotherThreadAssertsAndHappens)
{
    GeomRepository grid(3, 3);
    std::thread([&] {
        GeomRepositoryItem stack = Stack(CELL, 1);
        grid.AddItemAt(stack, 0, 0);
        grid.RemoveAmountAt(0, 1);
    }).join();
    // Both calls took effect despite the assertions: the stack went from 1 to 0, and the emptied
    // item is still listed.
    EXPECT_EQ(grid.GetAmountAt(0), 0);
    EXPECT_EQ(grid.GetItemsCount(), 1);
    // One for each change.
    EXPECT_EQ(asserts.texts(), std::vector<std::string>(2, "GetCurrentThreadId() == tkx::g_Kernel->GetMainThreadId()"));
}

}  // namespace
}  // namespace gltest
