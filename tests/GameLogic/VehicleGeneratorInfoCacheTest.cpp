// The vehicles generator's price lists: the two picks over a sorted list, and the lists the cache
// builds once from the prototypes.
#include "GeneratorWorldFixture.h"

#include "Core/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace vehiclegeneratorinfocachetest {
namespace {

using namespace ai;

// Items 0..n-1 priced 10, 20, 30 ...
PriceList Tens(int n)
{
    // Each id equals its place in the sorted list, so an expected id is also a rank: Tens(3) holds
    // ids 0, 1, 2 at 10, 20, 30.
    PriceList list;
    for (int i = 0; i < n; ++i)
        list.Add(i, uint32_t(10 * (i + 1)));
    list.Sort();
    return list;
}

std::vector<int32_t> IdsOf(const PriceList& list)
{
    // The list's order is kept, so comparing the result checks the sorting as well as the
    // contents.
    std::vector<int32_t> ids;
    for (const PriceListItem& item : list.GetItems())
        ids.push_back(item.prototypeId);
    return ids;
}

TEST(PriceList, PicksFollowTheBudgetStrictly)
{
    struct Case {
        int items;
        float budget;
        int best;
        // An upper bound rather than an exact id, since the random pick varies with the seed.
        int mostRandom;
    };
    const Case cases[] = {
        {3, 5.0f, 0, 0},        // below the cheapest: the cheapest
        {3, 20.0f, 0, 0},       // equal to the second price: not affordable
        {3, 20.5f, 1, 1},       // just above it
        {1, 1000.0f, 0, 0},     // a list of one, any budget
        {1, 0.0f, 0, 0},
        {10, 1000.0f, 9, 9},    // above every price
    };
    for (const Case& c : cases) {
        const PriceList list = Tens(c.items);
        EXPECT_EQ(list.PickBestAffordable(c.budget), c.best) << c.items << " items, budget " << c.budget;
        for (unsigned seed = 1; seed < 30; ++seed) {
            // Fixed seeds make the picks the same in every run, so a failure can be repeated.
            tkx::SRand(seed);
            EXPECT_LE(list.PickRandomAffordable(c.budget), c.mostRandom) << c.items << " items, budget " << c.budget;
        }
    }
    // An empty list has no cheapest item to fall back on, and both picks answer -1.
    EXPECT_EQ(PriceList().PickBestAffordable(100.0f), -1);
    EXPECT_EQ(PriceList().PickRandomAffordable(100.0f), -1);
}

TEST(PriceList, ARichBudgetPicksAmongTheFourDearest)
{
    const PriceList list = Tens(10);
    std::set<int32_t> picked;
    for (unsigned seed = 1; seed < 200; ++seed) {
        tkx::SRand(seed);
        picked.insert(list.PickRandomAffordable(1000.0f));
    }
    // Equality demands both that nothing cheaper than id 6 (price 70) is ever picked and that each
    // of the four turns up at least once in the 199 seeds.
    EXPECT_EQ(picked, (std::set<int32_t> {6, 7, 8, 9}));
}

TEST(PriceList, EqualPricesKeepTheirOrder)
{
    PriceList list;
    // Ids 5, 3 and 9 share the price 50 and must stay in the order they were added; id 1 at price
    // 5 comes last and moves to the front. Ordering ties by id would give 3, 5, 9 instead.
    for (int32_t id : {5, 3, 9, 1})
        list.Add(id, id == 1 ? 5u : 50u);
    list.Sort();
    EXPECT_EQ(IdsOf(list), (std::vector<int32_t> {1, 5, 3, 9}));
}

// Adds nothing to the fixture. GoogleTest makes a new one for each test, so the cache starts
// unbuilt every time.
class Caches : public generatorworld::GeneratorWorld {};

TEST_F(Caches, RootVehiclesGetTheirPartsByPriceAndGunsByKind)
{
    ASSERT_FALSE(cache.IsBuilt());
    cache.Init();
    ASSERT_TRUE(cache.IsBuilt());
    const VehiclePartsEntry* frame = cache.FindVehicleEntry(Id("frame"));
    // A prototype without an entry gives null, so this must stop the test before the entry is
    // read.
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(IdsOf(frame->cabins), (std::vector<int32_t> {Id("cabinA"), Id("cabinB"), Id("cabinC")}))
        << "cabinX may not be used in generation";
    EXPECT_EQ(IdsOf(frame->baskets), (std::vector<int32_t> {Id("basketOpen"), Id("basketTurret")}));
    EXPECT_EQ(frame->gunSlots, (tkx::Vector<CStr> {"CABIN_GUN_1", "CABIN_GUN_2", "BASKET_GUN"}));
    // These two prototypes get no entry of their own.
    for (const char* other : {"child", "concrete"})
        EXPECT_EQ(cache.FindVehicleEntry(Id(other)), nullptr) << other;
    const VehiclePartsEntry* odd = cache.FindVehicleEntry(Id("oddFrame"));
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->gunSlots, (tkx::Vector<CStr> {"CABIN_GUN_1", "CABIN_GUN_2"})) << "an unknown type is no gun";

    const PriceList* guns = cache.FindGunList(resources.GetResourceId("RAIDER_GUN"));
    ASSERT_NE(guns, nullptr);
    EXPECT_EQ(IdsOf(*guns), (std::vector<int32_t> {Id("gunA"), Id("gunB"), Id("gunC"), Id("gunD")}));
    // The parent kind gathers the guns of the kinds below it, here the same four as RAIDER_GUN; a
    // resource that is no gun, such as CABIN, has no list at all.
    const PriceList* all = cache.FindGunList(resources.GetResourceId("GUN"));
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->GetItems().size(), 4u) << "GUN's list holds its kinds";
    EXPECT_EQ(cache.FindGunList(resources.GetResourceId("CABIN")), nullptr);
}

TEST_F(Caches, TheCacheIsBuiltOnce)
{
    cache.Init();
    const std::string path =
        folder.Write("More.xml", "<Prototypes>" + generatorworld::RaiderFrame("late", "Abstract='true'", "") +
                                     generatorworld::RaiderPart("Gun", "gunE", "RAIDER_GUN", 5) + "</Prototypes>");
    prototypes.AddFromFile(path.c_str());
    // Proves that the new file was loaded, so the missing entry below can only come from the
    // cache.
    ASSERT_NE(Id("late"), -1);
    // The second Init leaves the lists as they were: "late" gets no entry, and gunE does not
    // become a fifth gun.
    cache.Init();
    EXPECT_EQ(cache.FindVehicleEntry(Id("late")), nullptr);
    EXPECT_EQ(cache.FindGunList(resources.GetResourceId("RAIDER_GUN"))->GetItems().size(), 4u);
}

}  // namespace
}  // namespace vehiclegeneratorinfocachetest
