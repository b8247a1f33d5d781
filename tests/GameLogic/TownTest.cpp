// Towns: the prototype's keys, the two properties, a new town's team and places, the part teams'
// XML, the price coefficients and the one-time stocking of the town's buildings.
#include "RepositoryWorldFixture.h"

#include "Core/AIParam.h"
#include "Core/Random.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Location.h"
#include "GameLogic/Objects/LocationKind.h"
#include "GameLogic/Objects/Team.h"
#include "GameLogic/Objects/Town.h"
#include "GameLogic/Objects/TownPrototypeInfo.h"
#include "GameLogic/Objects/Ware.h"
#include "GameLogic/Objects/Workshop.h"
#include "support/AssertRecorder.h"
#include "support/LogCapture.h"
#include "support/XmlTestUtil.h"

#include <map>
#include <string>

#include <gmock/gmock.h>

namespace towntest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ai::Town;

// The items are built so that each loader rule has a case. 'shop' and 'garage' share the class
// Workshop and differ only in BuildingType, which decides what the town uses them for. The oasis
// cost string mixes brackets, commas, semicolons and number bases, its GOODS coefficient comes
// twice and NOPE names no resource. 'oil' is goods like 'fuel', but the town has no Article for
// it.
constexpr const char* kItems =
    "<Item Class='Team' Name='settlementTeam'/>"
    "<Item Class='Location' Name='location' LookRadius='10'/>"
    "<Item Class='Workshop' Name='shop' BuildingType='Shop'/>"
    "<Item Class='Workshop' Name='garage' BuildingType='Workshop'/>"
    "<Item Class='Ware' Name='fuel' ResourceType='GOODS' Price='90' Durability='10' MinCount='0' MaxCount='50'/>"
    "<Item Class='Ware' Name='oil' ResourceType='GOODS' Price='40' Durability='10' MinCount='0' MaxCount='50'/>"
    "<Item Class='Town' Name='oasis' MaxDefenders='3' LogosAndCosts='(eagle, 10) (wolf 0x10); bear 010 crow'>"
    "  <ResourceCoeff Resource='GOODS' Coeff='0.9'/>"
    "  <ResourceCoeff Resource='GOODS' Coeff='3'/>"
    "  <ResourceCoeff Resource='GUN' Coeff='1.5' Dispersion='100'/>"
    "  <ResourceCoeff Resource='NOPE' Coeff='7'/>"
    "  <Article Prototype='fuel' Amount='12' Export='true' Import='false'/>"
    "</Item>"
    "<Item Class='Town' Name='plain'/>";

// The ScopedClass members and loadLog are built before the constructor body runs, so the classes
// are in place by the time LoadWith reads kItems. A further class used in kItems needs its own
// member here.
class Towns : public repositoryworld::RepositoryWorld {
protected:
    Towns()
    {
        ai::Ware::RegisterProperties();
        Town::RegisterProperties();
        // The log of the load is kept, because the load happens before a test body could start a
        // capture of its own.
        loadLog = LoadWith(kItems);
    }

    // Returns null when the container has no such object or when the object is no Town, since
    // dynamic_cast turns both into null. Callers that use the result check it first.
    Town* NewTown(const char* prototype = "oasis", const char* name = "Oasis", int belong = 1)
    {
        const ai::ObjId id = container->CreateNewObject(prototypes.GetPrototypeIdByName(prototype), name,
                                                        ai::INVALID_ID, belong);
        return dynamic_cast<Town*>(container->GetEntityByObjId(id));
    }
    // The attributes of the part elements the town writes as a level, by part name.
    std::map<std::string, std::map<std::string, std::string>> SavedParts(Town& town)
    {
        auto document = test::NewDocument();
        auto element = test::Hold(document->CreateNode(tkx::cmn::XML_ELEMENT, "Object"));
        document->AppendChild(element.get());
        // As the container does before every save.
        town.ResetSavedFlag();
        // The plain town is saved twice in one test, once for each save mode, so a flag left by
        // the first save must not reach the second. The part teams carry flags of their own and
        // are reset one by one.
        for (const auto& [name, team] : town.GetParts())
            team->ResetSavedFlag();
        town.SaveToXml(document.get(), element.get());
        std::map<std::string, std::map<std::string, std::string>> parts;
        const ref_ptr<tkx::cmn::XmlNode> partsElement = ai::FirstChildElement(document.get(), element.get(), "Parts");
        EXPECT_TRUE(partsElement->IsType(tkx::cmn::XML_ELEMENT)) << "always written";
        // The null name takes the child elements whatever they are called, so the element name can
        // serve as the key, for example "DefendTeam". An empty map therefore means that "Parts"
        // was written with nothing in it.
        ai::ForEachChildElement(document.get(), partsElement.get(), nullptr, [&](tkx::cmn::XmlNode* part) {
            parts[part->GetValue()] = test::AttributesOf(part);
        });
        return parts;
    }
    int Id(const char* name) { return prototypes.GetPrototypeIdByName(name); }
    int Resource(const char* name) { return sizedTypes.GetResourceId(name); }

    livetest::ScopedClass repositoryClass{ai::GeomRepository::StaticClass()};
    livetest::ScopedClass buildingClass{ai::Building::StaticClass()};
    livetest::ScopedClass workshopClass{ai::Workshop::StaticClass()};
    livetest::ScopedClass wareClass{ai::Ware::StaticClass()};
    livetest::ScopedClass locationClass{ai::Location::StaticClass()};
    livetest::ScopedClass teamClass{ai::Team::StaticClass()};
    livetest::ScopedClass settlementClass{ai::Settlement::StaticClass()};
    livetest::ScopedClass townClass{Town::StaticClass()};
    std::string loadLog;
};

TEST_F(Towns, ThePrototypeReadsItsCostsCoefficientsAndArticles)
{
    const auto& oasis = Prototype<ai::TownPrototypeInfo>("oasis");
    // Numbers follow the C prefixes: 10 stays 10, 0x10 is 16 and 010 is octal 8. Brackets, commas,
    // semicolons and blanks all merely separate, so "(wolf 0x10);" and "bear 010" read alike.
    EXPECT_EQ(oasis.GetLogosAndCosts(), (tkx::Map<CStr, uint32_t>{{"eagle", 10}, {"wolf", 16}, {"bear", 8}}))
        << "the name without a cost is left out";
    // Four entries leave two: the second GOODS is ignored in favour of the first, and NOPE is
    // logged and dropped. The 0.9 below would be 3 if a later entry replaced an earlier one.
    ASSERT_EQ(oasis.GetResourceCoeffs().size(), 2u);
    EXPECT_FLOAT_EQ(oasis.GetResourceCoeffs().at(Resource("GOODS")).coeff, 0.9f) << "the first entry counts";
    EXPECT_FLOAT_EQ(oasis.GetResourceCoeffs().at(Resource("GUN")).dispersion, 100.0f);
    EXPECT_THAT(loadLog, HasSubstr("Unknown resource name: NOPE"));
    ASSERT_EQ(oasis.GetArticles().size(), 1u);
    EXPECT_EQ(oasis.GetArticles()[0].GetPrototypeId(), Id("fuel"));
    EXPECT_TRUE(oasis.IsCollisionTrimeshAllowed());
    EXPECT_EQ(oasis.GetCollisionLayersBelowVehicle(), 2);

    ai::TownPrototypeInfo costs;
    test::LogCapture log;
    // The first cost is the largest that 32 bits hold and is kept. The next is one more, -1 is
    // negative and 12x has a letter behind its digits. A bad cost drops its own pair only and
    // reading goes on, which is why all three reach the log.
    costs.LoadLogosAndCosts("a 4294967295 b 4294967296 c -1 d 12x");
    EXPECT_EQ(costs.GetLogosAndCosts(), (tkx::Map<CStr, uint32_t>{{"a", 4294967295u}}));
    EXPECT_EQ(log.texts().size(), 3u) << "each cost that does not fit is logged";
}

TEST_F(Towns, TheGateFlagReadsBackAsSetAndTheDefendersStayWithinTheTeam)
{
    Town* town = NewTown();
    ASSERT_NE(town, nullptr);
    const int gate = town->GetPropertyId("OpenGateToPlayer");
    const int defenders = town->GetPropertyId("MaxDefenders");
    // The numbers themselves are pinned, not just the names: a change of either id fails here even
    // while the lookup by name still works.
    EXPECT_EQ(gate, 77);
    EXPECT_EQ(defenders, 76);
    EXPECT_EQ(town->GetPropertyById(defenders).AsInt(), 3);
    // The property is a flag, so any value but zero reads back as 1. The 2 shows that the number
    // itself is not kept.
    town->SetPropertyById(gate, tkx::AIParam(2));
    EXPECT_EQ(town->GetPropertyById(gate).AsInt(), 1);
    town->SetPropertyById(gate, tkx::AIParam(0));
    EXPECT_EQ(town->GetPropertyById(gate).AsInt(), 0) << "a cleared flag stays cleared";
    EXPECT_FALSE(town->GetOpenGateToPlayer());

    // The recorder has to exist before the value is set, so that the assertion is noted as text
    // and the test can go on. Setting 7 both raises the assertion and leaves the value at 5; it is
    // neither stored as given nor left at the old 3.
    test::AssertRecorder asserts;
    town->SetPropertyById(defenders, tkx::AIParam(7));
    EXPECT_THAT(asserts.texts(), ElementsAre("m_maxDefenders <= MAX_VEHICLES_IN_TEAM"));
    EXPECT_EQ(town->GetMaxDefenders(), 5);
}

TEST_F(Towns, ANewTownHasItsDefendTeamAndItsFourPlaces)
{
    Town* town = NewTown();
    ASSERT_NE(town, nullptr);
    ai::Team* team = town->GetDefendTeam();
    ASSERT_NE(team, nullptr);
    // The team's name is the town's name with a suffix, as are the names of the places below. Only
    // the defend team comes with a new town; the attack team stays null until something sets or
    // loads it.
    EXPECT_EQ(team->GetName(), "Oasis_DefendTeam");
    EXPECT_EQ(town->GetPart(CStr(ai::Settlement::kAttackTeam)), nullptr);
    std::vector<std::string> names;
    std::vector<int> kinds;
    for (const ai::Location* location : town->GetLocations()) {
        names.push_back(location->GetName().c_str());
        kinds.push_back(location->GetKind());
    }
    // ElementsAre compares the order too, so the places have to be made as defend, deploy, enter,
    // caravan, with names and kinds matching by position.
    EXPECT_THAT(names, ElementsAre("Oasis_defend", "Oasis_deploy", "Oasis_enter", "Oasis_caravan"));
    EXPECT_THAT(kinds, ElementsAre(ai::LK_DEFEND, ai::LK_DEPLOY, ai::LK_ENTER, ai::LK_CARAVAN));
    EXPECT_FALSE(town->GetLocation(ai::LK_DEFEND)->IsActive()) << "a new defend location waits";
    EXPECT_TRUE(town->GetLocation(ai::LK_ENTER)->IsActive());
    EXPECT_FLOAT_EQ(town->GetLocation(ai::LK_ENTER)->GetRadius(), 50.0f);

    // The kind decides, not the name: "_gate" is a new suffix, but the town already has a place of
    // the kind LK_ENTER, so the call adds nothing.
    town->AddLocation(ai::LK_ENTER, "_gate", CVector(1, 2, 3));
    EXPECT_EQ(town->GetLocations().size(), 4u) << "a kind that exists is not added again";
    // RemoveChild refuses a team that fills a part, and the refusal leaves the part as it was. A
    // part is emptied through SetPart instead.
    EXPECT_FALSE(town->RemoveChild(team)) << "a part team is no caravan team";
    EXPECT_EQ(town->GetDefendTeam(), team);
}

TEST_F(Towns, ALevelSavesOnlyThePartsThatDifferFromTheirPrototype)
{
    Town* town = NewTown();
    ASSERT_NE(town, nullptr);
    auto parts = SavedParts(*town);
    // A part without a team is still written, with present='no' and no other attribute. For the
    // prototype oasis this line is needed, because leaving it out would mean a fresh team at the
    // next load.
    EXPECT_EQ(parts["AttackTeam"], (std::map<std::string, std::string>{{"present", "no"}}));
    EXPECT_EQ(parts["DefendTeam"]["present"], "yes");
    EXPECT_EQ(parts["DefendTeam"]["Name"], "Oasis_DefendTeam") << "a named team differs from its prototype";
    EXPECT_EQ(parts["DefendTeam"]["Prototype"], "settlementTeam");

    // Without "Parts" both part teams come fresh from their prototype and are not written again.
    // Of the default side, so that the part teams equal their prototype.
    Town* loaded = NewTown("plain", "Plain", 1000);
    // The loop walks a copy of the map, since SetPart changes the town's own map and could
    // invalidate the iterators. Afterwards the town has no part teams, so those found below can
    // come only from the load.
    for (const auto& [name, part] : tkx::Map<CStr, ai::Team*>(loaded->GetParts()))
        loaded->SetPart(name, nullptr);
    auto empty = test::ParseDocument("<Object Prototype='plain'/>");
    auto handle = test::NewHandle(*empty);
    empty->FirstChild(handle.get(), "Object");
    loaded->LoadFromXml(empty.get(), handle.get());
    // The attack team is here as well, although a town made by the container starts without one.
    // The teams made by the load have no name, unlike "Oasis_DefendTeam", and so nothing sets them
    // apart from their prototype.
    ASSERT_NE(loaded->GetPart(CStr(ai::Settlement::kAttackTeam)), nullptr);
    ASSERT_NE(loaded->GetDefendTeam(), nullptr);
    EXPECT_TRUE(loaded->GetDefendTeam()->GetName().IsEmpty());
    EXPECT_TRUE(SavedParts(*loaded).empty());

    // A saved game writes both.
    container->SetSaveMode(ai::SAVE_MODE_SAVED_GAME);
    // The teams are the same ones that gave an empty result just before; only the save mode
    // differs. The mode goes back to level before the results are checked.
    parts = SavedParts(*loaded);
    container->SetSaveMode(ai::SAVE_MODE_LEVEL);
    EXPECT_EQ(parts["AttackTeam"]["present"], "yes");
    EXPECT_EQ(parts["DefendTeam"]["present"], "yes");
}

TEST_F(Towns, CoefficientsAreDrawnOncePerTownAndTheFirstMatchingTypeCounts)
{
    Town* town = NewTown();
    auto* shop = New<ai::Workshop>("shop");
    town->AddChild(shop);
    auto* fuel = New<ai::Ware>("fuel");
    // Until RollResourceCoeffs has run, the town has no coefficients and answers the neutral 1, as
    // it does for a null ware.
    EXPECT_FLOAT_EQ(town->GetResourceCoeff(fuel), 1.0f) << "nothing drawn yet";
    EXPECT_FLOAT_EQ(town->GetResourceCoeff(nullptr), 1.0f);
    // Many seeds stand in for the whole range of the draw. GOODS has no dispersion and must come
    // out as 0.9 every time. GUN has 1.5 with a dispersion of 100 percent, so it may lie between
    // 1.5 - 1.5 = 0 and 1.5 + 1.5 = 3.
    for (int seed = 1; seed < 40; ++seed) {
        tkx::SRand(seed);
        town->RollResourceCoeffs();
        EXPECT_FLOAT_EQ(town->GetResourceCoeffs().at(Resource("GOODS")), 0.9f) << "no dispersion";
        const float gun = town->GetResourceCoeffs().at(Resource("GUN"));
        EXPECT_GE(gun, 0.0f);
        EXPECT_LE(gun, 3.0f);
    }
    EXPECT_FLOAT_EQ(town->GetResourceCoeff(fuel), 0.9f);
    // The shop has no coefficient of its own here. It gets the 0.9 through the town it was added
    // to, so AddChild has to come first.
    EXPECT_FLOAT_EQ(shop->GetPriceCoefficient(fuel), 0.9f) << "the town's shop prices with it";
    EXPECT_FLOAT_EQ(town->GetResourceCoeff(New("barrel")), 1.0f) << "a type without a coefficient";
}

TEST_F(Towns, TheFirstRunningUpdateStocksTheBuildingsOnce)
{
    Town* town = NewTown();
    auto* shop = New<ai::Workshop>("shop");
    auto* garage = New<ai::Workshop>("garage");
    town->AddChild(shop);
    town->AddChild(garage);
    // Both children are of the class Workshop; the town tells them apart by BuildingType. Goods
    // such as fuel belong to the shop, and an id that names no prototype gives null.
    EXPECT_EQ(town->GetShop(), shop);
    EXPECT_EQ(town->GetWorkshop(), garage);
    EXPECT_EQ(town->GetRepositoryForPrototype(Id("fuel")), shop);
    EXPECT_EQ(town->GetRepositoryForPrototype(Id("barrel")), nullptr) << "a crate is traded nowhere";
    EXPECT_EQ(town->GetRepositoryForPrototype(-5), nullptr);

    // An update without elapsed time must leave the stocking pending. The first one with time does
    // it and clears the flag in the same call.
    town->Update(0.0f, 0);
    EXPECT_TRUE(town->ShouldInitializeWorkshops()) << "no time passed";
    town->Update(0.1f, 0);
    EXPECT_FALSE(town->ShouldInitializeWorkshops());
    // The assertion stops the test if the article is absent, so the amount is asked only of an
    // article that exists. The 12 is the Amount from the town's prototype.
    ASSERT_TRUE(shop->HasArticle(Id("fuel")));
    EXPECT_EQ(shop->GetArticleAmount(Id("fuel")), 12u) << "the town's own article";
    EXPECT_TRUE(shop->HasArticle(Id("oil"))) << "every goods prototype gets one";
    EXPECT_TRUE(garage->GetArticles().empty());
    // The same update also drew the price coefficients, one for GOODS and one for GUN; nothing in
    // this test calls RollResourceCoeffs.
    EXPECT_EQ(town->GetResourceCoeffs().size(), 2u);

    // Taking 2 of 12 makes a second stocking visible: it would disturb the 10 that has to remain.
    shop->TakeArticleUnits(Id("fuel"), 2);
    town->Update(0.1f, 0);
    EXPECT_EQ(shop->GetArticleAmount(Id("fuel")), 10u) << "stocked once only";

    // A saved town that had stocked does not stock again.
    Town* loaded = NewTown("oasis", "Loaded");
    auto* loadedShop = New<ai::Workshop>("shop");
    loaded->AddChild(loadedShop);
    auto document = test::ParseDocument("<Runtime ShouldInitializeWorkshops='0' GateTime='-3' GateState='1'>"
                                        "<ResourceCoeff Resource='GUN' Coeff='1.25'/>"
                                        "<ResourceCoeff Resource='NOPE' Coeff='2'/></Runtime>");
    auto runtime = test::NewHandle(*document);
    document->FirstChild(runtime.get(), "Runtime");
    test::LogCapture log;
    // The state has to be loaded before the first update with time, or the town would stock by its
    // own default. The message for an unknown resource has no colon here, unlike the one from the
    // prototype.
    loaded->LoadRuntimeFromXml(document.get(), runtime.get());
    EXPECT_THAT(log.texts(), ::testing::Contains("Unknown resource name NOPE"));
    EXPECT_FLOAT_EQ(loaded->GetGateTime(), 0.0f) << "a negative time loads as 0";
    EXPECT_EQ(loaded->GetGateState(), 1);
    // The saved coefficients stand as they are: GUN keeps 1.25, NOPE is skipped, and GOODS is not
    // drawn to fill the gap.
    EXPECT_EQ(loaded->GetResourceCoeffs(), (tkx::Map<int, float>{{Resource("GUN"), 1.25f}}));
    loaded->Update(0.1f, 0);
    EXPECT_TRUE(loadedShop->GetArticles().empty());
}

}  // namespace
}  // namespace towntest
