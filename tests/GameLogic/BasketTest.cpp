// The basket's cargo grid description: slot places and bounds, inheritance, and the cells a
// vehicle's cargo grid blocks for them.
#include "VehicleWorldFixture.h"

#include "GameLogic/IzvratRepository.h"

#include <gmock/gmock.h>

#include <string>

namespace baskettest {
namespace {

using ai::BasketPrototypeInfo;
using ai::GridRect;

// Checks the basket description twice: as data read from prototypes, then as blocked cells in the
// cargo grid of a spawned vehicle.
class Baskets : public vehicleworld::VehicleWorld {
protected:
    const BasketPrototypeInfo& Basket(const char* name) { return Prototype<BasketPrototypeInfo>(name); }
};

TEST_F(Baskets, SlotPlacesAndBounds)
{
    // Sizes and places are cut down to whole cells: 9.7 becomes 9, and 2.9 0.5 becomes the cell 2
    // 0. Load returns the log text, in which the refused slots are looked up below.
    const std::string log = Load(
        "<Item Class='Basket' Name='bed' ModelFile='hauler_basket' ResourceType='BASKET'>"
        "<RepositoryDescription RepositorySize='9.7 7'>"
        "<Slot Name='SMALL_GUN' Pos='2.9 0.5'/><Slot Name='BIG_GUN' Pos='4 1'/><Slot Name='BIG_GUN' Pos='0 0'/>"
        "<Slot Name='SIDE_GUN'/><Slot Name='FAR_GUN' Pos='1e30 1'/><Slot Name='BACK_GUN' Pos='-1 0'/>"
        "<Slot Name='EDGE_GUN' Pos='9 6'/></RepositoryDescription></Item>"
        "<Item Class='Basket' Name='plain' ModelFile='hauler_basket' ResourceType='BASKET'/>"
        "<Item Class='Basket' Name='heir' ParentPrototype='bed'/>");
    const BasketPrototypeInfo& bed = Basket("bed");
    EXPECT_EQ(bed.GetRepositoryWidth(), 9);
    EXPECT_EQ(bed.GetRepositoryHeight(), 7);
    // Seven slots are listed but three remain: the second BIG_GUN is a repeated name, and three
    // others lie outside. EDGE_GUN is a near miss, as a width of 9 has the columns 0 to 8 while
    // row 6 of 7 would fit.
    ASSERT_EQ(bed.GetSlots().size(), 3u);
    EXPECT_EQ(bed.GetSlots().at("SMALL_GUN").x, 2);
    EXPECT_EQ(bed.GetSlots().at("SMALL_GUN").y, 0);
    EXPECT_EQ(bed.GetSlotBounds("BIG_GUN", false), (GridRect{4, 1, 2, 3})) << "the first slot of a name counts";
    // The flag adds a border of one cell on every side: the 2 x 3 place at 4 1 grows to 4 x 5 at 3
    // 0.
    EXPECT_EQ(bed.GetSlotBounds("BIG_GUN", true), (GridRect{3, 0, 4, 5}));
    EXPECT_EQ(bed.GetSlotBounds("SIDE_GUN", false), (GridRect{0, 0, 1, 3}));
    EXPECT_THAT(log, ::testing::HasSubstr("Basket slot 'SIDE_GUN' of prototype 'bed' has no Pos: it takes the cell 0 0"));
    EXPECT_EQ(bed.GetSlotBounds("CABIN_TOOL", true), GridRect()) << "no such slot";
    for (const char* outside : {"FAR_GUN", "BACK_GUN", "EDGE_GUN"})
        EXPECT_THAT(log, ::testing::HasSubstr(std::string("Error: basket slot '") + outside +
                                              "' of prototype 'bed' lies outside its repository of 9 x 7: refused"));

    // Without a description the repository is 10 x 10 and has no slots.
    const BasketPrototypeInfo& plain = Basket("plain");
    EXPECT_EQ(plain.GetRepositoryWidth(), 10);
    EXPECT_EQ(plain.GetRepositoryHeight(), 10);
    EXPECT_TRUE(plain.GetSlots().empty());
    const BasketPrototypeInfo& heir = Basket("heir");
    EXPECT_EQ(heir.GetRepositoryWidth(), 9);
    EXPECT_EQ(heir.GetSlots().size(), 3u);
    // The heir already holds three inherited slots, so copying from a basket without any shows
    // that the old ones are dropped and not merged.
    const_cast<BasketPrototypeInfo&>(heir).CopyFrom(plain);
    EXPECT_TRUE(heir.GetSlots().empty()) << "the copy replaces the slots";
    EXPECT_EQ(heir.GetRepositoryWidth(), 10);
}

// A vehicle's cargo grid takes the basket's size and blocks each slot's place with its border; a
// slot whose name has no resource type is reported and blocks nothing.
TEST_F(Baskets, TheCargoGridBlocksTheSlots)
{
    // The odd basket has a valid place but a slot name that matches no resource, so the size of
    // the part to block cannot be found.
    LoadVehicles("<Item Class='Basket' Name='odd' ModelFile='hauler_basket' ResourceType='BASKET'>"
                 "<RepositoryDescription RepositorySize='6 5'><Slot Name='NOT_A_PART' Pos='1 1'/>"
                 "</RepositoryDescription></Item>" +
                 vehicleworld::VehicleItem("oddHauler", "",
                                           "<Part id='CHASSIS' Prototype='chassis'/><Part id='BASKET' Prototype='odd'/>",
                                           4));
    ai::IzvratRepository* cargo = NewVehicle("hauler", CVector(40.0f, 5.0f, 40.0f))->GetRepository();
    EXPECT_EQ(cargo->GetWidth(), 10);
    EXPECT_EQ(cargo->GetHeight(), 6);
    // The cargo area need not start at the grid's origin, so its corner is added to each slot
    // position before cells are read.
    const GridRect area = cargo->GetArea();
    // This is the bordered 4 x 5 rectangle of a slot at 4 1. In a grid 10 wide it leaves three
    // free columns on the left and three on the right, which the next checks cover over the full
    // height of 6.
    const GridRect slot{area.x + 3, area.y + 0, 4, 5};
    EXPECT_EQ(cargo->GetCellsValue(slot, -1), ai::CELL_BLOCKED);
    EXPECT_EQ(cargo->GetCellsValue({area.x, area.y, 3, 6}, -1), ai::CELL_FREE);
    EXPECT_EQ(cargo->GetCellsValue({area.x + 7, area.y, 3, 6}, -1), ai::CELL_FREE);

    // Marking the log before the vehicle is made limits the search to messages from building this
    // one grid.
    const size_t mark = testlog::Mark();
    ai::IzvratRepository* odd = NewVehicle("oddHauler", CVector(80.0f, 5.0f, 80.0f))->GetRepository();
    EXPECT_THAT(testlog::Since(mark),
                ::testing::HasSubstr("BasketPrototypeInfo::GetSlotBounds error: invalid resource for basket slot "
                                     "NOT_A_PART, see "));
    EXPECT_EQ(odd->GetCellsValue(odd->GetArea(), -1), ai::CELL_FREE);
}

}  // namespace
}  // namespace baskettest
