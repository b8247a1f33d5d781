// The vehicles generator: its count, the checks of its names, the tuning of each vehicle by the
// price lists and the placing of a band in one or two groups.
#include "GeneratorWorldFixture.h"

#include "Core/Random.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "support/AssertRecorder.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace vehiclesgeneratortest {
namespace {

using namespace ai;
using generatorworld::GeneratorWorld;

// Loads a VehiclesGenerator from attribute text, lets it make vehicles in the container, and reads
// back their number, parts and positions, the recorded assertions and the log. GenerateVehicles
// takes a budget and a count, while Generate also takes drop-out points and path lists and places
// the band. Where the spread of random results is the subject, a test runs over fixed seeds and
// gathers the outcomes, so a rerun starts from the same seeds.
constexpr const char* kCritical = "!\"Critical error, see log\"";

class Generators : public GeneratorWorld {
protected:
    // The sizes GenerateVehicles gives with the attributes over the seeds.
    std::set<size_t> Counts(const std::string& attributes, int count = -1)
    {
        VehiclesGenerator generator;
        LoadGenerator(generator, attributes);
        std::set<size_t> sizes;
        // Nineteen fixed seeds, with a set to keep the distinct sizes: 2-4 must produce exactly
        // {2, 3, 4}, so both ends of the range are drawn and nothing outside it.
        for (unsigned seed = 1; seed < 20; ++seed) {
            tkx::SRand(seed);
            tkx::Vector<ObjId> out;
            // The budget is 0. A count of -1 leaves the number to DesiredCount, while a given
            // count replaces it: 2-4 with a count of 1 gives 1.
            generator.GenerateVehicles(0, count, out);
            sizes.insert(out.size());
            for (ObjId id : out)
                container->GetEntityByObjId(id)->Remove();
            container->DeleteMarkedObjects();
        }
        return sizes;
    }
};

TEST_F(Generators, TheDesiredCountGivesTheNumberOfVehicles)
{
    struct Case {
        const char* attributes;
        int count;
        std::set<size_t> sizes;
    };
    // Without DesiredCount the number is that of the names listed: three names give 3. Tuning is
    // off in that row because concrete and child are reported as errors when it is on. With no
    // names, even 2-4 gives 0.
    const Case cases[] = {
        {"VehiclesPrototypes='frame concrete child' TuningBySchwartz='false'", -1, {3}},
        {"DesiredCount='3' VehiclesPrototypes='frame'", -1, {3}},
        {"DesiredCount='2-4' VehiclesPrototypes='frame'", -1, {2, 3, 4}},
        {"DesiredCount='2-4' VehiclesPrototypes='frame'", 1, {1}},
        {"DesiredCount='2-4'", -1, {0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Counts(c.attributes, c.count), c.sizes) << c.attributes << ", count " << c.count;
}

TEST_F(Generators, ABadDesiredCountIsReportedAndMendedAtLoad)
{
    test::AssertRecorder asserts;
    const size_t mark = testlog::Mark();
    VehiclesGenerator inverted;
    LoadGenerator(inverted, "DesiredCount='4-2' VehiclesPrototypes='frame'");
    EXPECT_NE(testlog::Since(mark).find("Warning: high desired count is less than low desired count in "
                                        "VehiclesGenerator: low = 4, high = 2"),
              std::string::npos);
    EXPECT_EQ(asserts.texts(), std::vector<std::string> {kCritical});
    // High is raised to low, not low cut to high: 4-2 becomes 4-4, so each seed gives 4 vehicles.
    EXPECT_EQ(inverted.GetDesiredCountHigh(), 4) << "high = low";
    EXPECT_EQ(Counts("DesiredCount='4-2' VehiclesPrototypes='frame'"), (std::set<size_t> {4}));
    // Counts loads its own generator from the same text, hence the second assertion.
    EXPECT_EQ(asserts.texts(), (std::vector<std::string> {kCritical, kCritical}));
    asserts.clear();

    VehiclesGenerator many;
    LoadGenerator(many, "DesiredCount='7-9' VehiclesPrototypes='frame'");
    // Both ends of 7-9 come down to 5, yet only one assertion is raised, that of the high end.
    EXPECT_EQ(asserts.texts(), std::vector<std::string> {"m_desiredCountHigh <= MAX_VEHICLES_IN_TEAM"});
    EXPECT_EQ(many.GetDesiredCountLow(), 5);
    EXPECT_EQ(many.GetDesiredCountHigh(), 5);
}

TEST_F(Generators, BadNamesAreCriticalErrorsAtResolve)
{
    struct Case {
        const char* attributes;
        const char* line;
        const char* assertion;
    };
    // A null line means that the case is judged by its assertion alone. The other rows pair a log
    // line with the general critical error.
    const Case cases[] = {
        {"VehiclesPrototypes='ghost'", "Error: Unknown vehicle prototype name 'ghost' for vehicle generator", kCritical},
        {"VehiclesPrototypes='cabinA'", nullptr, "IS_PROTOTYPE_OF( prototypeInfo, Vehicle )"},
        {"VehiclesPrototypes='concrete'", "Error: vehicle prototype is not abstract: 'concrete' in vehicle generator",
         kCritical},
        {"VehiclesPrototypes='child'", "Error: vehicle prototype is not abstract: 'child' in vehicle generator",
         kCritical},
        {"VehiclesPrototypes='frame' GunAffixGeneratorPrototype='ghost'",
         "Error: Unknown gun affix generator: 'ghost' for  vehicle generator", kCritical},
        {"VehiclesPrototypes='frame' GunAffixGeneratorPrototype='notAGenerator'",
         "Error: gun affix generator 'notAGenerator' is not an AffixGenerator for vehicle generator", kCritical},
    };
    for (const Case& c : cases) {
        // A fresh recorder and log mark for each case, so the comparison demands exactly one
        // assertion from this load and none carried over.
        test::AssertRecorder asserts;
        const size_t mark = testlog::Mark();
        VehiclesGenerator generator;
        LoadGenerator(generator, c.attributes);
        if (c.line)
            EXPECT_NE(testlog::Since(mark).find(c.line), std::string::npos) << c.attributes;
        EXPECT_EQ(asserts.texts(), std::vector<std::string> {c.assertion}) << c.attributes;
    }
    // The concrete prototype again, now with tuning off, where the demand for an abstract one does
    // not apply.
    VehiclesGenerator untuned;
    LoadGenerator(untuned, "VehiclesPrototypes='concrete' TuningBySchwartz='false'");
}

TEST_F(Generators, WithoutTuningOrBudgetTheVehiclesKeepTheirPrototypesParts)
{
    for (const char* attributes : {"VehiclesPrototypes='frame'", "VehiclesPrototypes='frame' TuningBySchwartz='no'"}) {
        VehiclesGenerator generator;
        LoadGenerator(generator, attributes);
        tkx::Vector<ObjId> out;
        // Each row withholds one condition: with tuning on the budget is 0; with tuning off,
        // recognised by the text "no", it is 5000. Both must leave the parts as the prototype has
        // them.
        generator.GenerateVehicles(std::string(attributes).find("no") == std::string::npos ? 0 : 5000, 1, out);
        ASSERT_EQ(out.size(), 1u) << attributes;
        const Vehicle& vehicle = *VehicleOf(out[0]);
        EXPECT_EQ(PartIn(vehicle, "CABIN"), "cabinB") << attributes;
        EXPECT_EQ(PartIn(vehicle, "BASKET"), "basketOpen") << attributes;
        EXPECT_EQ(PartIn(vehicle, "CABIN_GUN_1"), "") << attributes;
    }
}

TEST_F(Generators, TuningBuysByTheSharesAndTheLastGunMayOvershoot)
{
    VehiclesGenerator generator;
    LoadGenerator(generator, "VehiclesPrototypes='frame'");
    struct Case {
        uint32_t budget;
        const char* cabin;
        const char* basket;
    };
    // Shares of 0.1 each, drawn between 0.8 and 1.2 times.
    const Case cases[] = {
        {10, "cabinA", "basketOpen"},        // below every price: the cheapest
        {2000, "cabinC", "basketTurret"},    // above every price: the dearest
    };
    for (const Case& c : cases) {
        tkx::Vector<ObjId> out;
        generator.GenerateVehicles(c.budget, 1, out);
        ASSERT_EQ(out.size(), 1u);
        const Vehicle& vehicle = *VehicleOf(out[0]);
        EXPECT_EQ(PartIn(vehicle, "CABIN"), c.cabin) << c.budget;
        EXPECT_EQ(PartIn(vehicle, "BASKET"), c.basket) << c.budget;
        int guns = 0;
        for (const char* slot : {"CABIN_GUN_1", "CABIN_GUN_2", "BASKET_GUN"})
            guns += PartIn(vehicle, slot).empty() ? 0 : 1;
        EXPECT_GE(guns, 1) << c.budget << ": a gun even beyond the budget";
        if (c.budget == 10)
            EXPECT_EQ(guns, 1) << "the first gun spends the budget";
        else
            EXPECT_EQ(guns, 3) << "money for every slot";
    }
}

TEST_F(Generators, ABasketGunSlotWithoutItsLoadPointIsSkipped)
{
    // With no money for the basket the choice is basketOpen, whose gun slot has no load point. The
    // budget of 3000 still buys a cabin gun, so the empty basket slot is not for lack of money.
    g_GlobalProperties.m_partOfSchwarzForBasket = 0.0f;
    VehiclesGenerator generator;
    LoadGenerator(generator, "VehiclesPrototypes='frame'");
    for (unsigned seed = 1; seed < 10; ++seed) {
        tkx::SRand(seed);
        tkx::Vector<ObjId> out;
        generator.GenerateVehicles(3000, 1, out);
        ASSERT_EQ(out.size(), 1u);
        const Vehicle& vehicle = *VehicleOf(out[0]);
        EXPECT_EQ(PartIn(vehicle, "BASKET"), "basketOpen");
        EXPECT_EQ(PartIn(vehicle, "BASKET_GUN"), "") << "seed " << seed;
        EXPECT_FALSE(PartIn(vehicle, "CABIN_GUN_1").empty()) << "seed " << seed;
    }
    g_GlobalProperties.m_partOfSchwarzForBasket = 0.1f;
}

TEST_F(Generators, ABandOfThreeSplitsItsLastVehicleToTheLastPointOnTheFirstPath)
{
    VehiclesGenerator generator;
    LoadGenerator(generator, "DesiredCount='3' VehiclesPrototypes='frame' TuningBySchwartz='false'");
    // The points lie 500 apart, so x below 100 and x above 400 tell the two groups apart despite
    // the spacing within a group.
    const tkx::Vector<CVector> points = {CVector(0, 0, 0), CVector(500, 0, 0)};
    const size_t mark = testlog::Mark();
    int splits = 0;
    for (unsigned seed = 1; seed < 12; ++seed) {
        tkx::SRand(seed);
        const tkx::Vector<ObjId> band = generator.Generate(points, {{"north", "south"}, {"east"}}, 0);
        ASSERT_EQ(band.size(), 3u);
        EXPECT_LT(VehicleOf(band[0])->GetPosition().x, 100.0f);
        EXPECT_LT(VehicleOf(band[1])->GetPosition().x, 100.0f);
        splits += VehicleOf(band[2])->GetPosition().x > 400.0f ? 1 : 0;
        for (ObjId id : band)
            container->GetEntityByObjId(id)->Remove();
        container->DeleteMarkedObjects();
    }
    // Eleven seeds run; the two bounds together require that the third vehicle sometimes stays
    // with the others and sometimes leaves them.
    EXPECT_GT(splits, 0);
    EXPECT_LT(splits, 11);
    // Read once for all seeds, so south must be absent from the log of all eleven bands.
    const std::string log = testlog::Since(mark);
    EXPECT_NE(log.find("external path name = 'north'"), std::string::npos);
    EXPECT_EQ(log.find("external path name = 'south'"), std::string::npos) << "of two names the first, always";
}

TEST_F(Generators, ABandWithoutPointsOrPathsIsNotMade)
{
    VehiclesGenerator generator;
    LoadGenerator(generator, "VehiclesPrototypes='frame'");
    const size_t mark = testlog::Mark();
    // The budget is not zero, so the bands are empty for want of points in the first call and of
    // paths in the second.
    EXPECT_TRUE(generator.Generate({}, {{"north"}}, 100).empty());
    EXPECT_TRUE(generator.Generate({CVector(0, 0, 0)}, {}, 100).empty());
    EXPECT_NE(testlog::Since(mark).find("no drop-out point or no path list"), std::string::npos);
}

}  // namespace
}  // namespace vehiclesgeneratortest
