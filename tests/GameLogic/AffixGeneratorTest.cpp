// Affix generators: the number of affixes drawn, at most one of a group, the objects they leave
// alone and the affixes an object refuses.
#include "GunWorldFixture.h"

#include "Core/Random.h"
#include "GameLogic/AffixManager.h"
#include "GameLogic/GameClasses.h"
#include "GameLogic/GeomRepository.h"
#include "GameLogic/Objects/Workshop.h"
#include "support/XmlTestUtil.h"
#include "GameLogic/Objects/AffixGenerator.h"

#include <algorithm>
#include <cstdint>

namespace affixgeneratortest {
namespace {

using ai::AffixGeneratorPrototypeInfo;

// Handed to GunWorld to make the prototype records. Generators and workshops get the game's own
// record; other class names, such as TestLauncher, go to the gun fixture.
ai::PrototypeInfo* MakeRecord(const CStr& className)
{
    if (className == "AffixGenerator" || className == "Workshop")
        return ai::CreatePrototypeInfo(className);
    return gunworld::MakeGunRecord(className);
}

// Quick and Swift share the group Speed, so one object can take at most one of them. Broken
// changes Shine, which the test guns refuse.
constexpr const char* kAffixes =
    "<Affixes><ForResource Name='GUN'>"
    "<Prefixes><AffixGroup Name='Speed'><Affix Name='Quick' modifications='FiringRate(10, 25)'/>"
    "<Affix Name='Swift' modifications='FiringRate(5, 10)'/></AffixGroup>"
    "<AffixGroup Name='Heavy'><Affix Name='Heavy' modifications='Damage(50, 50)'/></AffixGroup>"
    "<AffixGroup Name='Broken'><Affix Name='Broken' modifications='Shine(10, 10)'/></AffixGroup></Prefixes>"
    "<Suffixes><AffixGroup Name='OfRuin'><Affix Name='OfRuin' modifications='Damage(100, 100)'/></AffixGroup>"
    "</Suffixes></ForResource></Affixes>";

// Of the four names in "distinct" three are usable, each from another group; NoSuchAffix is in no
// group and adds nothing. That makes 3 the most it can give. "refused" pairs an affix the gun
// turns down with one it takes.
constexpr const char* kItems =
    "<Item Class='TestLauncher' Name='gun' ResourceType='SMALL_GUN' ModelFile='hauler_cannon' Mass='10' "
    "  Durability='100' Damage='10' FiringRate='60'/>"
    "<Item Class='TestLauncher' Name='plainGun' ResourceType='SMALL_GUN' ModelFile='hauler_cannon' Mass='10' "
    "  Durability='100' Damage='10' FiringRate='60' ApplyAffixes='false'/>"
    "<Item Class='AffixGenerator' Name='distinct'><Affix AffixName='Quick'/><Affix AffixName='Heavy'/>"
    "  <Affix AffixName='OfRuin'/><Affix AffixName='NoSuchAffix'/></Item>"
    "<Item Class='AffixGenerator' Name='oneGroup'><Affix AffixName='Quick'/><Affix AffixName='Swift'/></Item>"
    "<Item Class='AffixGenerator' Name='refused'><Affix AffixName='Broken'/><Affix AffixName='Heavy'/></Item>"
    "<Item Class='Workshop' Name='shop' BuildingType='Shop'/>";

class AffixGenerators : public gunworld::GunWorld {
protected:
    AffixGenerators() : GunWorld(&MakeRecord)
    {
        LoadGuns(kItems);
        EXPECT_TRUE(manager->Load(CStr(folder.Write("Affixes.xml", kAffixes).c_str())));
        ai::GetObjServices().affixes = manager.get();
    }
    const AffixGeneratorPrototypeInfo& Generator(const char* name) { return Prototype<AffixGeneratorPrototypeInfo>(name); }
    static size_t AffixCount(const ai::Obj& obj) { return obj.GetPrefixes().size() + obj.GetSuffixes().size(); }
    int IdOf(const char* name) { return manager->FindAffixId(name, ai::GetObjServices().resourceTypes->GetResourceId("SMALL_GUN")); }
    bool Has(const ai::Obj& obj, const char* name)
    {
        const int id = IdOf(name);
        return std::count(obj.GetPrefixes().begin(), obj.GetPrefixes().end(), id) +
                   std::count(obj.GetSuffixes().begin(), obj.GetSuffixes().end(), id) > 0;
    }
    // The next draw after the seed.
    static int DrawAfter(unsigned seed)
    {
        // Reseeds the generator that the code under test shares, so a draw to be compared has to
        // be taken and stored before this is called.
        tkx::SRand(seed);
        return tkx::Rand();
    }

    livetest::ScopedClass repositoryClass{ai::GeomRepository::StaticClass()};
    livetest::ScopedClass workshopClass{ai::Workshop::StaticClass()};
    ref_ptr<ai::AffixManager> manager{new ai::AffixManager};
};

TEST_F(AffixGenerators, NothingIsDrawnForNoAffixesOrForObjectsThatTakeNone)
{
    ai::Obj* gun = NewGun("gun");
    tkx::SRand(5);
    Generator("distinct").Apply(gun, 0);
    const int afterNone = tkx::Rand();
    EXPECT_EQ(afterNone, DrawAfter(5)) << "most 0 draws nothing";
    EXPECT_EQ(AffixCount(*gun), 0u);
    EXPECT_TRUE(gun->AreAffixesApplied());

    tkx::SRand(5);
    // The gun was marked as applied by the call with 0, so this one returns without a draw.
    Generator("distinct").Apply(gun, 3);
    ai::Obj* plain = NewGun("plainGun");
    Generator("distinct").Apply(plain, 3);
    const int afterRefused = tkx::Rand();
    EXPECT_EQ(afterRefused, DrawAfter(5)) << "an applied object and one refusing affixes draw nothing";
    EXPECT_EQ(AffixCount(*gun) + AffixCount(*plain), 0u);
    EXPECT_FALSE(plain->AreAffixesApplied());
}

TEST_F(AffixGenerators, TheTargetIsDrawnAndEachGroupGivesOneAffix)
{
    for (unsigned seed = 1; seed <= 20; ++seed) {
        // The same sum as for the target: draw * (most + 1) / 32768, here with most 2. Draws up to
        // 10922 give 0, as 10922 * 3 = 32766; 10923 to 21845 give 1 and 21846 to 32767 give 2.
        const size_t target = size_t(DrawAfter(seed)) * 3 / 32768;
        ai::Obj* gun = NewGun("gun");
        // Seeded after NewGun, so that a draw made while creating the gun cannot shift the one for
        // the target.
        tkx::SRand(seed);
        Generator("distinct").Apply(gun, 2);
        EXPECT_EQ(AffixCount(*gun), target) << "seed " << seed;

        ai::Obj* grouped = NewGun("gun");
        Generator("oneGroup").Apply(grouped, 5);
        EXPECT_LE(AffixCount(*grouped), 1u) << "seed " << seed << ": Quick and Swift are of one group";

        ai::Obj* refusing = NewGun("gun");
        tkx::SRand(seed);
        // With most 1 the target is 1 from a draw of 16384 up. The generator is then seeded again
        // so that Apply sees the same draw.
        const bool one = tkx::Rand() * 2 / 32768 == 1;
        tkx::SRand(seed);
        Generator("refused").Apply(refusing, 1);
        // With a target of 1, Heavy must arrive even when Broken is tried first: the refusal does
        // not count towards the target and the next candidate gets its turn.
        EXPECT_EQ(Has(*refusing, "Heavy"), one) << "seed " << seed << ": a refused affix uses up nothing";
        EXPECT_FALSE(Has(*refusing, "Broken"));
    }
    // The largest count from the town data: the target is drawn in 64 bits.
    ai::Obj* many = NewGun("gun");
    unsigned seed = 1;
    // A draw of 16384 or more gives a target of at least 16384 * 4294967296 / 32768 = 2147483648.
    // In 32 bits most + 1 would wrap to 0 and no affix would be drawn.
    while (DrawAfter(seed) < 16384)
        ++seed;
    tkx::SRand(seed);
    Generator("distinct").Apply(many, UINT32_MAX);
    EXPECT_EQ(AffixCount(*many), 3u) << "every usable group";
    ai::Obj* greedy = NewGun("gun");
    Generator("oneGroup").Apply(greedy, 100000);
    EXPECT_LE(AffixCount(*greedy), 1u) << "the candidates run out before a target above the groups";
}

TEST_F(AffixGenerators, AWorkshopGivesTheObjectsOfAResourceTypeInARepositoryTheirAffixes)
{
    auto* shop = New<ai::Workshop>("shop");
    auto document = test::ParseDocument(
        "<Object Prototype='shop'><GunsAndGadgets><Item Prototype='gun'/><Item Prototype='plainGun'/></GunsAndGadgets>"
        "</Object>");
    auto element = test::NewHandle(*document);
    document->FirstChild(element.get(), "Object");
    shop->LoadFromXml(document.get(), element.get());
    const ai::GeomRepository* guns = shop->GetRepository(ai::RT_GUNS_AND_GADGETS);
    ASSERT_EQ(guns->GetItemsCount(), 2);
    ai::Obj* gun = container->GetEntityByObjId(guns->GetItem(0).GetObjectId());
    ai::Obj* plain = container->GetEntityByObjId(guns->GetItem(1).GetObjectId());
    ai::IResourceTypes* types = ai::GetObjServices().resourceTypes;
    const int generator = prototypes.GetPrototypeIdByName("distinct");

    // Neither call may touch the gun: the first asks for a resource type that no stored object
    // has, the second for a repository this shop does not have.
    shop->ApplyGeneratorToRepository(ai::RT_GUNS_AND_GADGETS, generator, 2, types->GetResourceId("GADGET"));
    shop->ApplyGeneratorToRepository(ai::RT_GOODS, generator, 2, types->GetResourceId("GUN"));
    EXPECT_FALSE(gun->AreAffixesApplied()) << "no object of the type, no such repository";
    // The guns are of type SMALL_GUN; asking for GUN reaches them because the type descends from
    // it.
    shop->ApplyGeneratorToRepository(ai::RT_GUNS_AND_GADGETS, generator, 2, types->GetResourceId("GUN"));
    // The mark is checked and not the number of affixes, since a drawn target of 0 marks the gun
    // as well.
    EXPECT_TRUE(gun->AreAffixesApplied());
    EXPECT_FALSE(plain->AreAffixesApplied()) << "its prototype takes no affixes";
}

}  // namespace
}  // namespace affixgeneratortest
