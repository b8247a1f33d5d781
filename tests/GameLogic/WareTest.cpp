// Wares: the prototype record, the whole-number durability, its property and modifiers, and the
// price that follows the durability left.
#include "GameObjectFixture.h"
#include "LiveWorldFixture.h"

#include "Core/AIParam.h"
#include "GameLogic/GameClasses.h"
#include "GameLogic/Objects/Base/ObjAI.h"
#include "GameLogic/Objects/Ware.h"
#include "GameLogic/Objects/WarePrototypeInfo.h"
#include "GameLogic/WareDropList.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/XmlTestUtil.h"

#include <gmock/gmock.h>

#include <climits>

namespace waretest {
namespace {

using ai::Ware;
using ai::WarePrototypeInfo;

// Answers the same factor for whatever object is asked about, so an expected price can be worked
// out by hand: base price times share of durability times 1.5.
struct Coefficient : ai::PriceCoeffProvider {
    float GetPriceCoeff(const ai::Obj*) const override { return coefficient; }
    float coefficient = 1.5f;
};

class Wares : public gltest::GameObjects {
protected:
    // The members are constructed before this body runs, so game already exists when its address
    // becomes the global prototype manager. It has to stay in place while wares are created from
    // it.
    Wares()
    {
        ai::SetPrototypeManager(&game);
        ai::RegisterObjAIFunctions(nullptr);
        Ware::RegisterProperties();
    }
    // Clearing here, before the members are destroyed, keeps the wares in the container from
    // outliving the prototype records they were created from.
    ~Wares() override { container->Clear(true); }

    // The prototypes of the items; the log since.
    std::vector<std::string> Load(const std::string& items)
    {
        test::LogCapture log;
        folder.Write("Wares.xml", "<Prototypes>" + items + "</Prototypes>");
        game.LoadFromFile((folder / "Wares.xml").c_str());
        return log.texts();
    }
    // The cast is unchecked and the result is dereferenced at once, so the name must belong to a
    // loaded item of class Ware.
    const WarePrototypeInfo& Prototype(const char* name)
    {
        return *static_cast<const WarePrototypeInfo*>(game.GetPrototypeInfo(game.GetPrototypeIdByName(name)));
    }
    Ware* New(const char* name)
    {
        const ai::ObjId id = container->CreateNewObject(game.GetPrototypeIdByName(name), "", ai::INVALID_ID, -1);
        return static_cast<Ware*>(container->GetEntityByObjId(id));
    }
    // Init gets an empty operand; the amount and its sign come from the text, so "- 20" takes 20
    // from the durability.
    static ai::Modifier Durability(const char* modification)
    {
        ai::Modifier modifier;
        modifier.Init("dur", ai::MO_ADD, tkx::AIParam());
        modifier.ParseOperation(modification);
        return modifier;
    }

    ai::PrototypeManager game{&ai::CreatePrototypeInfo};
    test::TempFolder folder;
};

// The three items cover a full record, one with out-of-range values and one with nothing but its
// name, which shows the defaults: durability 1, counts from 0 to 50.
TEST_F(Wares, ThePrototypeRecordsTheArticleDataAndKeepsABadSpreadAfterItsAssertion)
{
    const std::vector<std::string> lines =
        Load("<Item Class='Ware' Name='fuel' Price='20' Durability='10' PriceDispersion='20' MinCount='5' "
             "MaxCount='40' MaxItems='4' ModelFile='canister'/>"
             "<Item Class='Ware' Name='odd' PriceDispersion='150' MaxItems='-3'/>"
             "<Item Class='Ware' Name='plain'/>");
    // The message is evaluated when the expectation fails, so front() is not called on an empty
    // list. The bad spread of 150 is reported through the assertion handler and therefore leaves
    // no log line.
    EXPECT_TRUE(lines.empty()) << lines.front();
    EXPECT_EQ(asserts.texts(),
              std::vector<std::string>{"m_priceDispersion >= 0.0f && m_priceDispersion <= 100.0f"});
    // Stops the test here if a record is missing, because the lookups by name below dereference
    // what they find.
    ASSERT_EQ(game.GetCount(), 3) << "loading goes on";
    const WarePrototypeInfo& fuel = Prototype("fuel");
    EXPECT_FLOAT_EQ(fuel.GetPriceDispersion(), 20.0f);
    EXPECT_EQ(fuel.GetMinCount(), 5);
    EXPECT_EQ(fuel.GetMaxCount(), 40);
    EXPECT_EQ(std::string(fuel.GetModelFile().c_str()), "canister");
    EXPECT_EQ(New("fuel")->GetMaxItems(), 4);
    EXPECT_FLOAT_EQ(Prototype("odd").GetPriceDispersion(), 150.0f);
    EXPECT_EQ(Prototype("odd").GetMaxItems(), 1) << "a negative MaxItems is not taken";
    const WarePrototypeInfo& plain = Prototype("plain");
    EXPECT_FLOAT_EQ(plain.GetDurability(), 1.0f);
    EXPECT_EQ(plain.GetMinCount(), 0);
    EXPECT_EQ(plain.GetMaxCount(), 50);
}

TEST_F(Wares, DurabilityStartsAsAWholeNumberAtItsMaximum)
{
    Load("<Item Class='Ware' Name='worn' Durability='2.6'/>"
         "<Item Class='Ware' Name='huge' Durability='1e30'/>"
         "<Item Class='Ware' Name='broken' Durability='nan'/>");
    // 2.6 is rounded to 3, 1e30 is limited to the largest int, and a value that is not a number
    // falls back to 1. The rounded figure becomes both the starting value and the maximum.
    const struct {
        const char* name;
        float durability;
    } cases[] = {{"worn", 3.0f}, {"huge", float(INT_MAX)}, {"broken", 1.0f}};
    for (const auto& c : cases) {
        const Ware* ware = New(c.name);
        EXPECT_FLOAT_EQ(ware->GetDurability().GetValue(), c.durability) << c.name;
        EXPECT_FLOAT_EQ(ware->GetDurability().GetMax(), c.durability) << c.name;
        EXPECT_FLOAT_EQ(ware->GetDurability().GetMin(), 0.0f) << c.name;
    }
}

TEST_F(Wares, ThePriceFollowsTheDurabilityLeft)
{
    Load("<Item Class='Ware' Name='scrap' Price='20' Durability='10'/>");
    Ware* scrap = New("scrap");
    Coefficient town;
    // The price is 20 times the share of durability left times the provider's factor, and no
    // provider counts as a factor of 1. Half durability gives 20 * 0.5 * 1.5 = 15 with the town
    // and 10 without it. A worn-out ware still costs 1, not 0.
    const struct {
        float durability;
        const ai::PriceCoeffProvider* provider;
        int price;
    } cases[] = {{10, nullptr, 20}, {5, &town, 15}, {5, nullptr, 10}, {0, nullptr, 1}, {0, &town, 1}};
    for (const auto& c : cases) {
        scrap->GetDurability().Value().Set(c.durability);
        EXPECT_EQ(scrap->GetSchwarzScaled(c.provider), c.price) << c.durability;
    }
    // Relies on the last case having left the durability at 0, and shows that the plain price has
    // the same floor of 1.
    EXPECT_EQ(scrap->GetSchwarz(), 1);
}

// A change that overshoots is cut to the range and still reported as applied: 3 - 20 ends at 0,
// then 0 + 5 ends at 3. A modifier for "hp" is not one a ware handles, so it is refused.
TEST_F(Wares, DurModifiersStayWithinTheBounds)
{
    Load("<Item Class='Ware' Name='medicine' Durability='3'/>");
    Ware* medicine = New("medicine");
    EXPECT_TRUE(medicine->ApplyModifier(Durability("- 20")));
    EXPECT_FLOAT_EQ(medicine->GetDurability().GetValue(), 0.0f);
    EXPECT_TRUE(medicine->ApplyModifier(Durability("+ 5")));
    EXPECT_FLOAT_EQ(medicine->GetDurability().GetValue(), 3.0f);
    ai::Modifier other;
    other.Init("hp", ai::MO_ADD, tkx::AIParam());
    EXPECT_FALSE(medicine->ApplyModifier(other));
}

TEST_F(Wares, TheDurabilityPropertyIsAFloatWithThePrototypesDefault)
{
    Load("<Item Class='Ware' Name='worn' Durability='2.6'/>");
    Ware* ware = New("worn");
    // The lookup ignores case: the lower-case name finds id 20, whose own spelling is
    // "Durability".
    EXPECT_EQ(ware->GetPropertyId("durability"), 20);
    EXPECT_EQ(std::string(ware->GetPropertyName(20).c_str()), "Durability");
    EXPECT_EQ(ware->GetPropertyId("Belong"), 0) << "the base object's properties";
    const tkx::AIParam value = ware->GetProperty("Durability");
    EXPECT_EQ(value.GetType(), tkx::AIPARAM_FLOAT);
    EXPECT_FLOAT_EQ(value.AsFloat(), 3.0f);
    // The default comes from the prototype unrounded, 2.6, while the live ware started at 3.
    EXPECT_FLOAT_EQ(ware->GetDefaultProperty("Durability").AsFloat(), 2.6f);
    // Rounding belongs to creation: a value set later keeps its fraction, and is limited just by
    // the maximum of 3.
    ware->SetProperty("Durability", tkx::AIParam(CStr("1.5")));
    EXPECT_FLOAT_EQ(ware->GetDurability().GetValue(), 1.5f);
    ware->SetProperty("Durability", tkx::AIParam(CStr("7")));
    EXPECT_FLOAT_EQ(ware->GetDurability().GetValue(), 3.0f) << "kept below the maximum";

    test::LogCapture log;
    // The ware already stands at 3, so the unchanged value alone would not tell a refusal from a
    // cut to the maximum. The log line settles it.
    ware->SetProperty("Durability", tkx::AIParam(CStr("nan")));
    EXPECT_FLOAT_EQ(ware->GetDurability().GetValue(), 3.0f);
    EXPECT_THAT(log.texts(), ::testing::ElementsAre(::testing::StartsWith("Error: invalid Durability 'nan' for Ware")));
    EXPECT_FALSE(ware->CanAddChild(Ware::StaticClass()));
}

TEST_F(Wares, WaresComeOnlyFromTheirPrototype)
{
    Load("<Item Class='Ware' Name='fuel'/>");
    livetest::ScopedClass ware(Ware::StaticClass());
    EXPECT_EQ(tkx::g_Kernel->New("Ware"), nullptr);
    EXPECT_EQ(New("fuel")->Clone(), nullptr);
    // A null result could also mean an unknown class. The two assertion texts, in call order,
    // prove that both attempts reached the refusal itself.
    EXPECT_EQ(asserts.texts(),
              (std::vector<std::string>{"!\"Object cannot be created directly\"", "!\"Object cannot be cloned\""}));
}

// The ware prototypes that destroyed vehicles may drop: wares only, those that may drop, by
// price (unsigned), saved joined by single blanks.
TEST_F(Wares, WarePrototypesMayDropFromVehicles)
{
    livetest::ScopedClass ware(Ware::StaticClass());
    Load("<Item Class='Ware' Name='fuel' Price='300'/>"
         "<Item Class='Ware' Name='scrap' Price='20'/>"
         "<Item Class='Ware' Name='relic' Price='5' CanBeDroppedFromEnemies='false'/>"
         "<Item Class='Ware' Name='oil' Price='100'/>");
    // The names are deliberately out of price order. Relic is the cheapest but may not be dropped,
    // so it goes, and the rest sort as scrap 20, oil 100, fuel 300.
    auto document = test::ParseDocument("<AllowedWaresForDrop Prototypes='fuel relic scrap oil'/>");
    auto element = test::NewHandle(*document);
    document->FirstChild(element.get());
    ai::LoadAllowedWaresForDrop(element.get());
    EXPECT_EQ(ai::GetAllowedWaresForDrop(),
              (tkx::Vector<int>{game.GetPrototypeIdByName("scrap"), game.GetPrototypeIdByName("oil"),
                                game.GetPrototypeIdByName("fuel")}));
    EXPECT_TRUE(asserts.texts().empty());
    // Writes over the attribute that was just read, so the text now shows the filtered and sorted
    // list instead of the original one.
    ai::SaveAllowedWaresForDrop(element.get());
    EXPECT_STREQ(element->GetAttribute("Prototypes"), "scrap oil fuel");
    ai::LoadAllowedWaresForDrop(nullptr);
}

}  // namespace
}  // namespace waretest
