// The part tree of multi-part prototypes: the descriptions and their load points, the default
// parts with those of a parent prototype, the price, and the objects with random parts.
#include "PartsWorldFixture.h"

#include "Core/Random.h"

#include <string>

namespace complexprototypetest {
namespace {

using ai::ComplexPhysicObj;
using ai::ComplexPhysicObjPartDescription;
using ai::ComplexPhysicObjPrototypeInfo;

// Part prototypes of the demo vehicle's models, of the chassis, cabin and basket types.
constexpr const char* kParts =
    "<Item Class='Chassis' Name='chassis' ModelFile='hauler_chassis' Mass='900' Price='400' ResourceType='CHASSIS' "
    "  LoadPoints='LP_CABIN, LP_BASKET'/>"
    "<Item Class='Cabin' Name='cabin' ModelFile='hauler_cabin' Mass='300' Price='350' ResourceType='CABIN' "
    "  LoadPoints='LP_GUN01, LP_GUN02'/>"
    "<Item Class='Cabin' Name='cabin2' ModelFile='hauler_cabin' Mass='300' Price='150' ResourceType='CABIN'/>"
    "<Item Class='VehiclePart' Name='basket' ModelFile='hauler_basket' Mass='250' Price='200' ResourceType='BASKET'/>";

// CHASSIS with CABIN (two gun slots below) and BASKET.
constexpr const char* kTree =
    "<MainPartDescription id='CHASSIS' partResourceType='CHASSIS'>"
    "  <PartDescription id='CABIN' partResourceType='CABIN' lpName='LP_CABIN'>"
    "    <PartDescription id='CABIN_SMALL_GUN' partResourceType='SMALL_GUN' lpName='LP_GUN01'/>"
    "    <PartDescription id='CABIN_BIG_GUN' partResourceType='BIG_GUN' lpName='LP_GUN02'/>"
    "  </PartDescription>"
    "  <PartDescription id='BASKET' partResourceType='BASKET' lpName='LP_BASKET'/>"
    "</MainPartDescription>";

// Wraps the shared tree and the given parts into one Assembly prototype. The attributes text goes
// inside the opening tag, so it has to be a list of name='value' pairs. The Price of 9999 must
// have no effect: the price tests expect the sum of the default parts.
std::string Hauler(const char* name, const std::string& parts, const std::string& attributes = "")
{
    return std::string("<Item Class='Assembly' Name='") + name + "' Price='9999' " + attributes + ">" + kTree +
           "<Parts>" + parts + "</Parts></Item>";
}

constexpr const char* kDefaultParts = "<Part id='CHASSIS' Prototype='chassis'/><Part id='CABIN' Prototype='cabin'/>"
                                      "<Part id='BASKET' Prototype='basket'/>";

class ComplexPrototypes : public partsworld::PartsWorld {
protected:
    const ComplexPhysicObjPrototypeInfo& Record(const char* name) { return Prototype<ComplexPhysicObjPrototypeInfo>(name); }
    static std::vector<std::string> Names(const tkx::Vector<CStr>& names)
    {
        std::vector<std::string> texts;
        for (const CStr& name : names)
            texts.push_back(name.c_str());
        return texts;
    }
    static std::vector<std::string> LoadPoints(const ComplexPhysicObjPartDescription* description)
    {
        // A slot that isn't found gives a one-entry list saying so, and the comparison then fails
        // with readable text instead of following a null pointer.
        return description ? Names(description->GetLpNames()) : std::vector<std::string>{"no description"};
    }
};

TEST_F(ComplexPrototypes, LoadPointNamesSplitAndDefaultToNoLoadPoint)
{
    // Names are split at commas, semicolons, spaces and brackets without leaving empty entries:
    // 'a, b' and '(a;b)' both give a and b. A missing and an empty lpName both give the single
    // name NO_LP.
    Load(std::string(kParts) +
         "<Item Class='Assembly' Name='points'><MainPartDescription id='ROOT'>"
         "<PartDescription id='NONE'/><PartDescription id='EMPTY' lpName=''/>"
         "<PartDescription id='COMMA' lpName='a, b'/><PartDescription id='BRACKETS' lpName='(a;b)'/>"
         "</MainPartDescription><Parts/></Item>");
    const ComplexPhysicObjPartDescription* root = Record("points").GetMainPartDescription();
    EXPECT_EQ(LoadPoints(root), std::vector<std::string>{"NO_LP"});
    EXPECT_EQ(LoadPoints(root->FindByName(CStr("NONE"))), std::vector<std::string>{"NO_LP"});
    EXPECT_EQ(LoadPoints(root->FindByName(CStr("EMPTY"))), std::vector<std::string>{"NO_LP"});
    EXPECT_EQ(LoadPoints(root->FindByName(CStr("COMMA"))), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(LoadPoints(root->FindByName(CStr("BRACKETS"))), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(root->GetPartResourceType(), -1);
}

TEST_F(ComplexPrototypes, SlotsAreFoundAndListedDepthFirstAndADuplicateSiblingKeepsOnlyItsName)
{
    // A parent is listed before its children, and these in file order. X may occur twice since the
    // two have different parents, and FindByName returns the first in that order, the one under B
    // with type GOODS. The second B repeats a sibling's name, so its type, load points and child D
    // are dropped while its name stays in the list.
    const std::string log =
        Load("<Item Class='Assembly' Name='tree'><MainPartDescription id='A'>"
             "<PartDescription id='B' partResourceType='CABIN'><PartDescription id='X' partResourceType='GOODS'/>"
             "  <PartDescription id='C'/></PartDescription>"
             "<PartDescription id='X' partResourceType='BASKET'/>"
             "<PartDescription id='B' partResourceType='GUN' lpName='LP'><PartDescription id='D'/></PartDescription>"
             "</MainPartDescription><Parts/></Item>");
    EXPECT_NE(log.find("Warning: when loading PartDescription: name = B conflicts with another child"), std::string::npos);
    const ComplexPhysicObjPrototypeInfo& tree = Record("tree");
    EXPECT_EQ(Names(tree.GetSlotNames()), (std::vector<std::string>{"A", "B", "X", "C", "X", "B"}));
    const ComplexPhysicObjPartDescription* root = tree.GetMainPartDescription();
    EXPECT_EQ(root->FindByName(CStr("X"))->GetPartResourceType(), types.GetResourceId("GOODS"));
    EXPECT_EQ(root->FindByName(CStr("B"))->GetPartResourceType(), types.GetResourceId("CABIN"));
    EXPECT_EQ(root->FindByName(CStr("D")), nullptr);
    const auto* duplicate = root->GetFirstChildDescription()->GetNextSiblingDescription()->GetNextSiblingDescription();
    EXPECT_EQ(duplicate->GetPartResourceType(), -1);
    // The count is zero here, whereas a description that merely lacks lpName still has the one
    // name NO_LP.
    EXPECT_EQ(duplicate->GetLpNameCount(), 0);
    EXPECT_EQ(duplicate->GetFirstChild(), nullptr);
}

TEST_F(ComplexPrototypes, PartsAndMassSettingsWithTheirDefaults)
{
    Load(std::string(kParts) + Hauler("hauler", kDefaultParts,
                                      "MassSize='2 1 4' MassTranslation='0 -0.5 0' MassShape='1' FakeObject='yes' "
                                      "ThrowRagdollOnCriticalDeath='no' TimeOutForReAimGuns='2' AppendixScale='3'") +
         "<Item Class='Assembly' Name='bare'/>");
    // The checked settings of hauler differ from the defaults that bare shows below, so a setting
    // that was not read would be noticed: shape 1 against 0, ragdoll off against on, 2 against 0.5
    // for the aiming time-out.
    const ComplexPhysicObjPrototypeInfo& hauler = Record("hauler");
    EXPECT_EQ(hauler.GetPartPrototypeIds().size(), 3u);
    EXPECT_EQ(hauler.GetPartPrototypeIds().at(CStr("CABIN")), prototypes.GetPrototypeIdByName("cabin"));
    EXPECT_FLOAT_EQ(hauler.GetMassSize().z, 4.0f);
    EXPECT_FLOAT_EQ(hauler.GetMassTranslation().y, -0.5f);
    EXPECT_EQ(hauler.GetMassShape(), 1);
    EXPECT_TRUE(hauler.IsFakeObject());
    EXPECT_FALSE(hauler.GetThrowRagdollOnCriticalDeath());
    EXPECT_FLOAT_EQ(hauler.GetTimeOutForReAimGuns(), 2.0f);
    EXPECT_FLOAT_EQ(hauler.GetAppendixScale(), 3.0f);
    const ComplexPhysicObjPrototypeInfo& bare = Record("bare");
    EXPECT_FLOAT_EQ(bare.GetMassSize().x, 1.0f);
    EXPECT_EQ(bare.GetMassShape(), 0);
    EXPECT_FALSE(bare.IsFakeObject());
    EXPECT_TRUE(bare.GetThrowRagdollOnCriticalDeath());
    EXPECT_FLOAT_EQ(bare.GetTimeOutForReAimGuns(), 0.5f);
}

TEST_F(ComplexPrototypes, ThePriceIsTheSumOfTheDefaultParts)
{
    const std::string log = Load(std::string(kParts) + Hauler("hauler", kDefaultParts) +
                                 "<Item Class='Assembly' Name='bare' Price='500'/>");
    // The prototype's own Price counts for nothing: hauler costs 400 + 350 + 200 = 950, and bare
    // says 500 but costs 0 because it has no default parts. Missing parts lead to warnings, not to
    // an assertion.
    EXPECT_EQ(Record("hauler").GetPrice(), 400 + 350 + 200);
    EXPECT_EQ(Record("bare").GetPrice(), 0);
    EXPECT_NE(log.find("Warning: parts description missing for prototype 'bare'"), std::string::npos);
    EXPECT_NE(log.find("Warning: Parts description is missing for prototype 'bare'"), std::string::npos);
    EXPECT_TRUE(asserts.texts().empty());
}

TEST_F(ComplexPrototypes, AnUnknownPartPrototypeIsACriticalError)
{
    const std::string log = Load(std::string(kParts) + Hauler("hauler", "<Part id='CABIN' Prototype='ghost'/>"));
    EXPECT_NE(log.find("Error: invalid part prototype name: 'ghost' for part 'CABIN' of PrototypeInfo name = 'hauler'"),
              std::string::npos);
    EXPECT_EQ(asserts.texts(), std::vector<std::string>{"!\"Critical error, see log\""});
    // The slot keeps its entry with the id -1, so code that walks the default parts has to expect
    // an id that names no prototype.
    EXPECT_EQ(Record("hauler").GetPartPrototypeIds().at(CStr("CABIN")), -1);
}

TEST_F(ComplexPrototypes, ADerivedPrototypeInheritsTheDefaultsAndReadsItsOwnTreeApart)
{
    const std::string log = Load(
        std::string(kParts) + Hauler("hauler", kDefaultParts) +
        "<Item Class='Assembly' Name='same' ParentPrototype='hauler'/>"
        "<Item Class='Assembly' Name='otherCabin' ParentPrototype='hauler'>"
        "<Parts><Part id='CABIN' Prototype='cabin2'/></Parts></Item>"
        "<Item Class='Assembly' Name='ownTree' ParentPrototype='hauler'>"
        "<MainPartDescription id='CHASSIS'><PartDescription id='TRAILER' lpName='LP_TRAIL01'/></MainPartDescription>"
        "<Parts/></Item>");
    EXPECT_EQ(log.find("Warning: parts description missing"), std::string::npos);
    // What a derived prototype doesn't write it takes from its parent. The prototype 'same' shares
    // the very tree of hauler, compared here by address. 'otherCabin' lists one part, which
    // replaces the entry for CABIN and leaves the others, so its price is 400 + 150 + 200 = 750.
    const ComplexPhysicObjPrototypeInfo& same = Record("same");
    EXPECT_EQ(same.GetPartPrototypeIds(), Record("hauler").GetPartPrototypeIds());
    EXPECT_EQ(same.GetMainPartDescription(), Record("hauler").GetMainPartDescription());
    const ComplexPhysicObjPrototypeInfo& other = Record("otherCabin");
    EXPECT_EQ(other.GetPartPrototypeIds().at(CStr("CABIN")), prototypes.GetPrototypeIdByName("cabin2"));
    EXPECT_EQ(other.GetPartPrototypeIds().at(CStr("CHASSIS")), prototypes.GetPrototypeIdByName("chassis"));
    EXPECT_EQ(other.GetPrice(), 400 + 150 + 200);

    // Because a tree can be shared, a prototype with its own tree must build a new one instead of
    // adding to the parent's; a TRAILER in hauler would show the mix-up.
    const ComplexPhysicObjPrototypeInfo& own = Record("ownTree");
    EXPECT_EQ(Names(own.GetSlotNames()), (std::vector<std::string>{"CHASSIS", "TRAILER"}));
    EXPECT_EQ(Names(Record("hauler").GetSlotNames()),
              (std::vector<std::string>{"CHASSIS", "CABIN", "CABIN_SMALL_GUN", "CABIN_BIG_GUN", "BASKET"}));
    EXPECT_EQ(Record("hauler").GetMainPartDescription()->FindByName(CStr("TRAILER")), nullptr);
    EXPECT_TRUE(asserts.texts().empty());
}

// The seed after which the generator's next draw is r.
unsigned SeedDrawing(int r)
{
    // The generator steps its state as state * 1103515245 + 12345 modulo 2^32 and draws from bit
    // 16 upwards. Undoing a step needs the multiplier's inverse. An odd number is its own inverse
    // in the lowest 3 bits, and each round of the loop doubles the number of right bits: 6, 12,
    // 24, 48, 96. All 32 are thus right after the fourth round.
    constexpr uint32_t kMultiplier = 1103515245u, kIncrement = 12345u;
    uint32_t inverse = kMultiplier;
    for (int i = 0; i < 5; ++i)
        inverse *= 2u - kMultiplier * inverse;
    // The state wanted after the step is r << 16, so the seed is that value with the increment
    // taken off and the multiplication undone. For r = 0 the next state is 0. Unsigned arithmetic
    // wraps as the modulo requires; r has to lie in 0 to 32767.
    return ((uint32_t(r) << 16) - kIncrement) * inverse;
}

// Slots without a default part are filled from the prototypes of the slot's resource type. Here
// BASKET has two candidates, basket and basket2, and CABIN has a default although cabin2 would fit
// too.
class RandomParts : public ComplexPrototypes {
protected:
    // Without a default basket; the gun slots' candidates are one small gun and two big guns.
    RandomParts()
    {
        Load(std::string(kParts) +
             "<Item Class='VehiclePart' Name='basket2' ModelFile='hauler_basket' Mass='250' ResourceType='BASKET'/>"
             "<Item Class='Gun' Name='smallGun' ModelFile='hauler_wheel' Mass='20' ResourceType='SMALL_GUN'/>"
             "<Item Class='Gun' Name='bigGun' ModelFile='hauler_wheel' Mass='40' ResourceType='BIG_GUN'/>"
             "<Item Class='Gun' Name='bigGun2' ModelFile='hauler_wheel' Mass='40' ResourceType='BIG_GUN'/>" +
             Hauler("hauler", "<Part id='CHASSIS' Prototype='chassis'/><Part id='CABIN' Prototype='cabin'/>"));
    }
    std::string PrototypeIn(const ComplexPhysicObj& object, const char* slot)
    {
        const ai::VehiclePart* part = object.FindPart(CStr(slot));
        return part ? part->GetPrototypeInfo()->GetName().c_str() : "";
    }
};

TEST_F(RandomParts, TwoCandidatesSplitHalfwayAndOneIsAlwaysTaken)
{
    // The draws lie at both ends of the range and on both sides of its middle. The lower half, up
    // to 16383, takes the first candidate and the upper half the second, so the largest draw still
    // stays within the list.
    for (const auto& [r, basket] : {std::pair{16383, "basket"}, {16384, "basket2"}, {0, "basket"}, {32767, "basket2"}}) {
        // The seed fixes the next draw, so it is set anew directly before each object is made. The
        // check on BASKET also needs that slot to be the first that draws.
        tkx::SRand(SeedDrawing(r));
        ComplexPhysicObj* object = Record("hauler").CreateRandomObject(true);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(PrototypeIn(*object, "BASKET"), basket) << r;
        EXPECT_EQ(PrototypeIn(*object, "CABIN_SMALL_GUN"), "smallGun") << r;
        EXPECT_EQ(PrototypeIn(*object, "CHASSIS"), "chassis");
        EXPECT_EQ(PrototypeIn(*object, "CABIN"), "cabin");
    }
}

TEST_F(RandomParts, WithoutGunsNoGunSlotNorAnythingBelowIsFilled)
{
    Load(std::string(kParts) +
         "<Item Class='Gun' Name='smallGun' ModelFile='hauler_cabin' Mass='20' ResourceType='SMALL_GUN' "
         "  LoadPoints='LP_GUN01'/>"
         "<Item Class='VehiclePart' Name='scope' ModelFile='hauler_wheel' Mass='1' ResourceType='GOODS'/>"
         "<Item Class='Assembly' Name='hauler'><MainPartDescription id='CHASSIS'>"
         "<PartDescription id='CABIN' lpName='LP_CABIN'>"
         "<PartDescription id='CABIN_SMALL_GUN' partResourceType='SMALL_GUN' lpName='LP_GUN01'>"
         "<PartDescription id='SCOPE' partResourceType='GOODS' lpName='LP_GUN01'/></PartDescription>"
         "</PartDescription></MainPartDescription>"
         "<Parts><Part id='CHASSIS' Prototype='chassis'/><Part id='CABIN' Prototype='cabin'/></Parts></Item>");
    // SCOPE hangs on the gun slot but has the type GOODS, which is no gun type. It is still
    // missing when guns are left out, because nothing is filled below an empty slot.
    ComplexPhysicObj* without = Record("hauler").CreateRandomObject(false);
    tkx::Vector<CStr> names;
    without->GetPartNames(names);
    EXPECT_EQ(Names(names), (std::vector<std::string>{"CABIN", "CHASSIS"}));
    ComplexPhysicObj* with = Record("hauler").CreateRandomObject(true);
    // The same vector is passed again and then holds exactly four names, so GetPartNames replaces
    // its content.
    with->GetPartNames(names);
    EXPECT_EQ(Names(names), (std::vector<std::string>{"CABIN", "CABIN_SMALL_GUN", "CHASSIS", "SCOPE"}));
}

TEST_F(RandomParts, ListedSlotsAreNeverRefilledAndACandidateOfAnotherClassGoes)
{
    const int cabins = prototypes.GetPrototypeIdByName("cabin2");
    for (int r : {0, 32767}) {
        tkx::SRand(SeedDrawing(r));
        ComplexPhysicObj* object = Record("hauler").CreateRandomObject(true);
        EXPECT_EQ(PrototypeIn(*object, "CABIN"), "cabin") << r;
        EXPECT_NE(object->FindPart(CStr("CABIN"))->GetPrototypeId(), cabins);
    }
    Load(std::string(kParts) + "<Item Class='Crate' Name='box' ResourceType='BASKET'/>" +
         Hauler("hauler", "<Part id='CHASSIS' Prototype='chassis'/><Part id='CABIN' Prototype='cabin'/>"));
    // The highest draw takes the last candidate, the crate, which has the basket's resource type
    // without being a vehicle part. The choice isn't repeated with the other candidate, so BASKET
    // stays empty.
    tkx::SRand(SeedDrawing(32767));
    const size_t mark = testlog::Mark();
    const int before = container->GetCount();
    ComplexPhysicObj* object = Record("hauler").CreateRandomObject(false);
    EXPECT_NE(testlog::Since(mark).find("Error: prototype 'box' is not prototype of VehiclePart"), std::string::npos);
    EXPECT_EQ(object->FindPart(CStr("BASKET")), nullptr);
    container->DeleteMarkedObjects();
    // The object and its two parts stay; the crate went.
    EXPECT_EQ(container->GetCount(), before + 3);
}

TEST_F(RandomParts, ASlotWithoutCandidatesIsReported)
{
    // The test depends on Load replacing what the fixture loaded, cabins included, so that CABIN
    // is left without candidates. That is logged and the slot stays empty, but the object is made
    // all the same. CHASSIS needs no resource type because it has a default part.
    Load("<Item Class='Chassis' Name='chassis' ModelFile='hauler_chassis' Mass='900' LoadPoints='LP_CABIN'/>" +
         Hauler("hauler", "<Part id='CHASSIS' Prototype='chassis'/>"));
    const size_t mark = testlog::Mark();
    ComplexPhysicObj* object = Record("hauler").CreateRandomObject(true);
    EXPECT_NE(testlog::Since(mark).find("Error: no candidates for resource 'CABIN"), std::string::npos);
    EXPECT_EQ(object->FindPart(CStr("CABIN")), nullptr);
}

}  // namespace
}  // namespace complexprototypetest
