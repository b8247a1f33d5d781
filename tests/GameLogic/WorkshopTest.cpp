// Buildings and workshops: the NPC list, the repositories of the level data, the prices and the
// trade operations, the initial objects; and the repository objects generator that fills them.
#include "RepositoryWorldFixture.h"

#include "GameLogic/Objects/Base/ContainerServices.h"
#include "GameLogic/Statistic/IntStatistic.h"
#include "GameLogic/Statistic/StatisticManager.h"
#include "Statistic/StatisticClasses.h"

#include "Core/Random.h"
#include "Core/script/ScriptError.h"
#include "Core/script/ScriptServer.h"
#include "Core/script/sArgStack.h"
#include "GameLogic/GameLogicEnums.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/RepositoryObjectsGenerator.h"
#include "GameLogic/Objects/Ware.h"
#include "GameLogic/Objects/Workshop.h"
#include "GameLogic/Utils.h"
#include "support/LogCapture.h"
#include "support/XmlTestUtil.h"

#include <gmock/gmock.h>

#include <type_traits>

namespace workshoptest {
namespace {

using ai::Workshop;

// An NPC stand-in: the building only knows the class name.
class Npc : public ai::Obj {
public:
    using ai::Obj::Obj;
    // Npc has a class record of its own, and the GetClass override returns it; without the
    // override the object would report the record of its base.
    static tkx::Class s_class;
    tkx::Class* GetClass() const override { return &s_class; }
};
// Defined after the class body because sizeof(Npc) needs the complete type. The base is named by
// the address of a function, which this initialiser does not call.
inline tkx::Class Npc::s_class = {"Npc", sizeof(Npc), nullptr, &ai::Obj::StaticClass};

// The two workshops differ in BuildingType: the shop gets a guns and gadgets repository even
// without level data, the garage does not. The fuel's Price 90 and Durability 10 give round
// numbers in the price test, where half the durability makes 45. The generator 'twice' names the
// pistol in two entries, to show that the limit is counted by prototype and not by entry.
constexpr const char* kItems =
    "<Item Class='Workshop' Name='shop' BuildingType='Shop'/>"
    "<Item Class='Workshop' Name='garage' BuildingType='Workshop'/>"
    "<Item Class='Building' Name='bar' BuildingType='Bar'/>"
    "<Item Class='Ware' Name='fuel' ResourceType='GOODS' Price='90' Durability='10' PriceDispersion='0' MinCount='0' "
    "MaxCount='50'/>"
    "<Item Class='Crate' Name='pistol' ResourceType='GUN' Price='41'/>"
    "<Item Class='Crate' Name='gizmo' ResourceType='GADGET' Price='10'/>"
    "<Item Class='RepositoryObjectsGenerator' Name='onePistol'><Object PrototypeName='pistol'/></Item>"
    "<Item Class='RepositoryObjectsGenerator' Name='twice'><Object PrototypeName='pistol'/>"
    "<Object PrototypeName='pistol'/><Object PrototypeName='gizmo'/></Item>";

// The tests share this world: the prototypes of kItems, the container and the assert recorder come
// from the base, the class registrations from the members below.
class Workshops : public repositoryworld::RepositoryWorld {
protected:
    // Members are initialised before the constructor body runs, so the scoped classes below
    // already exist when the items are loaded here.
    Workshops()
    {
        // The ware's properties come before the loading, since kItems holds a Ware item with
        // attributes such as Durability and MaxCount.
        ai::Ware::RegisterProperties();
        loadLog = LoadWith(kItems);
    }

    // A workshop of the prototype read from the level element's children.
    Workshop* LoadWorkshop(const char* prototype, const std::string& children)
    {
        // The workshop is first made from its prototype and then reads the level element, so what
        // a test passes as children comes on top of what the prototype gave.
        auto* workshop = New<Workshop>(prototype);
        // The children are wrapped in one Object element. An empty string is valid input and gives
        // an element without repositories.
        auto document = test::ParseDocument("<Object Prototype='" + std::string(prototype) + "'>" + children + "</Object>");
        auto element = test::NewHandle(*document);
        // FirstChild places the element it finds in the handle made above, and LoadFromXml then
        // reads from that handle.
        document->FirstChild(element.get(), "Object");
        workshop->LoadFromXml(document.get(), element.get());
        return workshop;
    }
    // Looks the id up by name on demand, so that tests need not know the ids, which are given out
    // at loading.
    int Id(const char* name) { return prototypes.GetPrototypeIdByName(name); }

    // The registrations are destroyed in reverse order of declaration and before the base world,
    // as C++ does with members and bases.
    livetest::ScopedClass repositoryClass{ai::GeomRepository::StaticClass()};
    livetest::ScopedClass npcClass{&Npc::s_class};
    livetest::ScopedClass buildingClass{ai::Building::StaticClass()};
    livetest::ScopedClass workshopClass{Workshop::StaticClass()};
    livetest::ScopedClass wareClass{ai::Ware::StaticClass()};
    std::string loadLog;
};

TEST_F(Workshops, ABuildingKeepsItsNpcsAndRemovesThemWithItself)
{
    auto* bar = New<ai::Building>("bar");
    EXPECT_EQ(bar->GetBuildingType(), ai::BT_BAR);
    // Npc has no item in kItems, so it is made with new and entered in the container by hand
    // before it becomes a child of the bar.
    auto* barman = new Npc();
    container->AddObject(barman);
    bar->AddChild(barman);
    EXPECT_EQ(bar->GetNpcs(), tkx::Vector<ai::Obj*>{barman});
    EXPECT_EQ(barman->GetParent(), bar);
    // Only the bar is removed here; the barman's removal must follow from his being its child.
    bar->Remove();
    EXPECT_TRUE(IsRemoved(barman));
}

TEST_F(Workshops, TheLevelDataGiveTheRepositoriesAndAShopAlwaysHasItsGuns)
{
    // Two Goods elements are given on purpose. The first holds one item by prototype and one by
    // resource type, the second two more; reading both would give 4 items instead of 2. The
    // resource item counts as one item in spite of its Amount of 3.
    Workshop* shop = LoadWorkshop("shop", "<Goods><Item Prototype='fuel'/><Item ResourceType='GOODS' Amount='3'/></Goods>"
                                          "<Goods><Item Prototype='fuel'/><Item Prototype='fuel'/></Goods>");
    ASSERT_NE(shop->GetRepository(ai::RT_GOODS), nullptr);
    EXPECT_EQ(shop->GetRepository(ai::RT_GOODS)->GetItemsCount(), 2) << "only the first element of a name";
    // The level data above name no GunsAndGadgets element, so this repository comes from the
    // building type alone: empty, sorted by type and as wide as the global ground repository.
    const ai::GeomRepository* guns = shop->GetRepositoryByTypeName("GunsAndGadgets");
    ASSERT_NE(guns, nullptr) << "a shop without the element gets one";
    EXPECT_EQ(guns->GetItemsCount(), 0);
    EXPECT_EQ(guns->GetSortStyle(), ai::SORT_STYLE_BY_TYPE);
    EXPECT_EQ(guns->GetWidth(), ai::g_GlobalProperties.m_groundRepositorySize[0]);
    // The list of initial ids has an entry for the resource item too, with -1 in the place of an
    // object id. Code that walks the list has to expect ids that name no object.
    EXPECT_THAT(shop->GetInitialObjectIds(), ::testing::Contains(-1)) << "a resource item has no object";

    // The same empty level data that leave a shop with its guns repository leave the garage with
    // none, so callers must expect null here.
    Workshop* garage = LoadWorkshop("garage", "");
    EXPECT_EQ(garage->GetRepository(ai::RT_GUNS_AND_GADGETS), nullptr);
    // The capture starts after both workshops are loaded, so the message it holds comes from the
    // lookup of the wrong name. That lookup logs and returns null.
    test::LogCapture log;
    EXPECT_EQ(garage->GetRepositoryByTypeName("Boxes"), nullptr);
    EXPECT_THAT(log.texts(), ::testing::Contains("Invalid workshop repository type name: 'Boxes'"));
}

TEST_F(Workshops, PricesFollowTheArticlesOrTheScaledValue)
{
    Workshop* shop = LoadWorkshop("shop", "<Goods/>");
    auto* fuel = New<ai::Ware>("fuel");
    // An article is the shop's stock record for a prototype. It has to exist before GetArticle is
    // used, as the next lines write through the returned pointer.
    shop->EnsureArticle(Id("fuel"));
    shop->GetArticle(Id("fuel"))->m_export = true;
    // 25 is the middle between the fuel's MinCount 0 and MaxCount 50. With that stock and a
    // PriceDispersion of 0, both prices come out at the plain 90.
    shop->GetArticle(Id("fuel"))->m_amount = 25;
    EXPECT_EQ(shop->GetBuyPrice(fuel), 90);
    EXPECT_EQ(shop->GetSellPrice(fuel), 90);
    // Durability goes from 10 to 5, half of the full value, so the sale brings 0.5 * 90 = 45 while
    // the purchase stays at 90.
    fuel->GetDurability().Value().Set(5.0f);
    EXPECT_EQ(shop->GetSellPrice(fuel), ai::RoundToPositiveInt(0.5f * 90.0f)) << "a sale counts the wear";
    EXPECT_EQ(shop->GetBuyPrice(fuel), 90) << "a purchase does not";

    // The pistol has no article, so its price is taken from the object's own value, scaled by the
    // shop's coefficient provider. Selling it gives half of the buying price, passed through
    // RoundToPositiveInt.
    ai::Obj* pistol = New("pistol");
    EXPECT_EQ(shop->GetBuyPrice(pistol), pistol->GetSchwarzScaled(shop->GetPriceCoefficientProvider()));
    EXPECT_EQ(shop->GetSellPrice(pistol), ai::RoundToPositiveInt(0.5f * float(shop->GetBuyPrice(pistol))));
    // The two missing inputs give different answers: without a local player the health unit price
    // is -1, while the repair price for a null argument is 0.
    EXPECT_EQ(shop->GetHealthUnitPrice(), -1.0f) << "no local player";
    EXPECT_EQ(shop->GetRepairPrice(nullptr), 0);
}

TEST_F(Workshops, TradeChangesTheStockAndTheRepositories)
{
    Workshop* shop = LoadWorkshop("shop", "<Goods/>");
    auto* fuel = New<ai::Ware>("fuel");
    // Without an article the call returns false; the article is made only on the next line.
    EXPECT_FALSE(shop->TakeArticleUnits(Id("fuel"), 1)) << "no article";
    shop->EnsureArticle(Id("fuel"));
    // Trade is named from the customer's side: SellObject puts the object into the shop, and
    // BuyObject takes it out. For a ware with an article this moves the amount from 0 to 1 and
    // back to 0.
    ASSERT_TRUE(shop->SellObject(fuel));
    EXPECT_EQ(shop->GetArticleAmount(Id("fuel")), 1u);
    EXPECT_EQ(shop->GetRepository(ai::RT_GOODS)->GetItemsCount(), 0) << "a ware with an article fills no repository";
    // Asking for 2 units with 1 in stock fails as a whole. The one unit stays, as the purchase on
    // the next line still succeeds.
    EXPECT_FALSE(shop->TakeArticleUnits(Id("fuel"), 2));
    EXPECT_TRUE(shop->BuyObject(fuel));
    EXPECT_EQ(shop->GetArticleAmount(Id("fuel")), 0u);

    // An object without an article takes the other path: it is stored in the repository itself,
    // where FindObject gives its index while it is there and -1 after it has been bought.
    ai::Obj* pistol = New("pistol");
    ASSERT_TRUE(shop->SellObject(pistol));
    ai::GeomRepository* guns = shop->GetRepository(ai::RT_GUNS_AND_GADGETS);
    EXPECT_GE(guns->FindObject(pistol->GetId()), 0);
    EXPECT_TRUE(shop->BuyObject(pistol));
    EXPECT_EQ(guns->FindObject(pistol->GetId()), -1);
}

TEST_F(Workshops, TheWaresTakenCountInTheLevelsStatistic)
{
    // Declared before the manager, so it is also destroyed after it.
    statisticclasses::RegisteredKinds kinds;
    ai::StatisticManager statistics;
    // The global now points to a local of this test, so it has to be cleared before the function
    // returns.
    ai::g_StatisticManager = &statistics;
    // The level name becomes the end of the statistic's name: "Wares" and "dust" give "Waresdust".
    ai::GetContainerServices().levelName = "dust";
    Workshop* shop = LoadWorkshop("shop", "<Goods/>");
    shop->EnsureArticle(Id("fuel"));
    shop->GetArticle(Id("fuel"))->m_amount = 3;
    // 4 units out of 3 is refused, and neither the stock nor the statistic changes; the request
    // for 2 below still finds enough.
    EXPECT_FALSE(shop->TakeArticleUnits(Id("fuel"), 4));
    EXPECT_EQ(statistics.GetStatistic<ai::IntStatistic>("Waresdust")->GetCount(), 0) << "too little stock counts nothing";
    EXPECT_TRUE(shop->TakeArticleUnits(Id("fuel"), 2));
    ai::Obj* pistol = New("pistol");
    // The pistol was never put into the shop, so RemoveObject returns false, yet it adds 1 to the
    // count. With the 2 units of fuel this makes 3.
    EXPECT_FALSE(shop->RemoveObject(pistol));
    const ai::IntStatistic* wares = statistics.GetStatistic<ai::IntStatistic>("Waresdust");
    EXPECT_EQ(wares->GetCount(), 3) << "two units, and an object that was not there";
    EXPECT_FALSE(wares->IsGlobal());
    // A failed EXPECT does not leave the function, so these resets are still reached. An ASSERT
    // added above could return early and leave the global pointing to a destroyed manager.
    ai::g_StatisticManager = nullptr;
    ai::GetContainerServices().levelName = "";
}

TEST_F(Workshops, LeavingTheLevelDropsWhatWasNotThereAndASecondTimeEverything)
{
    Workshop* shop = LoadWorkshop("shop", "<GunsAndGadgets><Item Prototype='pistol'/></GunsAndGadgets>");
    ai::GeomRepository* guns = shop->GetRepository(ai::RT_GUNS_AND_GADGETS);
    ASSERT_EQ(guns->GetItemsCount(), 1);
    // This pistol was made from the level data, so its id is among the initial ids; the gizmo
    // below is added later and is not.
    ai::Obj* own = container->GetEntityByObjId(guns->GetItem(0).GetObjectId());
    ai::Obj* sold = New("gizmo");
    ASSERT_TRUE(shop->AddObject(sold));
    // The first pass compares the stock with the initial ids: the gizmo goes and the pistol stays.
    Workshop::DiscardGoods(shop);
    EXPECT_TRUE(IsRemoved(sold));
    EXPECT_FALSE(IsRemoved(own));
    EXPECT_EQ(guns->GetItemsCount(), 1);
    // The second pass finds no initial ids any more, so the same pistol now counts as added later
    // and is removed. Calling the pass twice therefore empties the shop.
    shop->RemoveNonInitialObjects();
    EXPECT_TRUE(IsRemoved(own)) << "the initial ids are forgotten after the first pass";
}

TEST_F(Workshops, ASavedGameKeepsTheArticlesAndTheInitialIds)
{
    Workshop* shop = LoadWorkshop("shop", "<GunsAndGadgets><Item Prototype='pistol'/></GunsAndGadgets>");
    // The amount and the regeneration time are set to 7 and 2.5, so that a match after loading
    // shows that they came from the saved element.
    shop->EnsureArticle(Id("fuel"));
    shop->GetArticle(Id("fuel"))->m_amount = 7;
    shop->GetArticle(Id("fuel"))->m_afterLastRegeneration = 2.5f;
    auto document = test::NewDocument();
    auto runtime = test::Hold(document->CreateNode(tkx::cmn::XML_ELEMENT, "Runtime"));
    document->AppendChild(runtime.get());
    shop->SaveRuntimeToXml(document.get(), runtime.get());

    // The second shop is loaded without children, so it has neither the article nor the pistol's
    // initial id by itself. Both must come from the runtime element read next.
    Workshop* loaded = LoadWorkshop("shop", "");
    loaded->LoadRuntimeFromXml(document.get(), runtime.get());
    ASSERT_TRUE(loaded->HasArticle(Id("fuel"))) << test::SaveToString(*document);
    EXPECT_EQ(loaded->GetArticleAmount(Id("fuel")), 7u);
    // The floats pass through XML text, so they are compared with a tolerance and not for
    // equality.
    EXPECT_NEAR(loaded->GetArticle(Id("fuel"))->m_afterLastRegeneration, 2.5f, 1e-3f);
    // The random price coefficient must be restored and not drawn again, otherwise prices would
    // change with a reload.
    EXPECT_NEAR(loaded->GetArticle(Id("fuel"))->m_randomPriceCoefficient,
                shop->GetArticle(Id("fuel"))->m_randomPriceCoefficient, 1e-3f);
    EXPECT_EQ(loaded->GetInitialObjectIds(), shop->GetInitialObjectIds());
}

// The script calls use GetRepositoryByTypename, with a small n, while the C++ method is
// GetRepositoryByTypeName.
constexpr const char* kScript = R"(
function workshop_by_type(workshop, kind) return workshop:GetRepositoryByType(kind) end
function workshop_by_name(workshop, name) return workshop:GetRepositoryByTypename(name) end
)";

// The repository a script function gives for the workshop and the argument; null for nil.
template <class Argument> Object* CallScript(const char* function, Workshop* workshop, Argument argument)
{
    // The functions of kScript must have been executed on this server before the first call.
    ScriptServer* server = tkx::g_Kernel->GetScriptServer();
    sArgStack stack;
    // The arguments are pushed in the order of the script function's parameters: the workshop
    // first, then the type or name.
    stack.PushIn().SetObject(workshop);
    // The choice is made at compile time, so the branch that does not fit the argument is not
    // compiled for it. The literal 3 gives int; "Goods" gives const char*.
    if constexpr (std::is_same_v<Argument, int>)
        stack.PushIn().SetInt(argument);
    else
        stack.PushIn().SetString(argument);
    // A script error is reported as a test failure as well as null, so a failed call cannot pass
    // for a function that returned nil.
    if (server->CallFunction(function, stack, 1) != SCRIPT_OK) {
        ADD_FAILURE() << GetLastScriptError()->m_message.c_str();
        return nullptr;
    }
    return stack.NextOut().GetObject();
}

TEST_F(Workshops, ScriptsReachTheRepositoriesByTypeAndName)
{
    ASSERT_EQ(tkx::g_Kernel->GetScriptServer()->Execute(kScript, "workshop_script_test"), SCRIPT_OK);
    Workshop* shop = LoadWorkshop("shop", "<Goods/>");
    Workshop* garage = LoadWorkshop("garage", "");
    // The script passes the repository type as a plain number; 3 must stay equal to
    // RT_GUNS_AND_GADGETS, or scripts would reach another repository.
    EXPECT_EQ(CallScript("workshop_by_type", shop, 3), shop->GetRepository(ai::RT_GUNS_AND_GADGETS));
    EXPECT_EQ(CallScript("workshop_by_type", garage, 3), nullptr);
    EXPECT_EQ(CallScript("workshop_by_name", shop, "Goods"), shop->GetRepository(ai::RT_GOODS));
    test::LogCapture log;
    EXPECT_EQ(CallScript("workshop_by_name", shop, "Boxes"), nullptr);
    EXPECT_THAT(log.texts(), ::testing::Contains("Invalid workshop repository type name: 'Boxes'"));
}

TEST_F(Workshops, ObjectsAreMadeOnlyThroughTheirPrototypes)
{
    // Making a workshop by class name and cloning one both return null with an assert; the
    // recorder holds the two texts in the order of the calls.
    EXPECT_EQ(tkx::g_Kernel->New("Workshop"), nullptr);
    EXPECT_EQ(New<Workshop>("shop")->Clone(), nullptr);
    EXPECT_EQ(asserts.texts(),
              (std::vector<std::string>{"!\"Object cannot be created directly\"", "!\"Object cannot be cloned\""}));
}

TEST_F(Workshops, TheGeneratorAddsEachPrototypeAtMostTwice)
{
    const auto& one = Prototype<ai::RepositoryObjectsGeneratorPrototypeInfo>("onePistol");
    ai::GeomRepository roomy(20, 20);
    // The seed makes hidden draws visible: if Generate(0) drew a number, the Rand after it would
    // be the second of the sequence and differ from the first one after seeding again.
    tkx::SRand(3);
    one.Generate(0, &roomy);
    const int drawAfterNothing = tkx::Rand();
    tkx::SRand(3);
    EXPECT_EQ(tkx::Rand(), drawAfterNothing) << "no draw when the repository holds enough";
    // Five objects are asked for, but the one prototype in the list may be added twice, so the
    // filling ends at 2.
    one.Generate(5, &roomy);
    EXPECT_EQ(roomy.GetItemsCount(), 2) << "twice, then three misses";

    const auto& twice = Prototype<ai::RepositoryObjectsGeneratorPrototypeInfo>("twice");
    ai::GeomRepository other(20, 20);
    // The pistol's two entries could give 4 if the limit were kept per entry; counted by prototype
    // it stays at 2.
    twice.Generate(10, &other);
    EXPECT_EQ(other.GetAmountOfPrototype(Id("pistol")), 2) << "two entries share the limit";
    // A 2 by 2 repository has room for one object, so the request for 10 ends there without
    // looping on.
    ai::GeomRepository tiny(2, 2);
    twice.Generate(10, &tiny);
    EXPECT_EQ(tiny.GetItemsCount(), 1) << "a full repository stops the filling";
}

TEST_F(Workshops, TheTownFillsTheGunsAndGadgetsThroughAGenerator)
{
    Workshop* shop = LoadWorkshop("shop", "");
    // The id is valid but belongs to a Crate prototype, so the call has to check the kind of
    // prototype and leave the repository empty.
    shop->FillGunsAndGadgets(Id("pistol"), 5);
    EXPECT_EQ(shop->GetRepository(ai::RT_GUNS_AND_GADGETS)->GetItemsCount(), 0) << "no generator of that id";
    shop->FillGunsAndGadgets(Id("onePistol"), 5);
    EXPECT_EQ(shop->GetRepository(ai::RT_GUNS_AND_GADGETS)->GetItemsCount(), 2);
    Workshop* garage = LoadWorkshop("garage", "");
    // The garage has no such repository. The call must cope with that, and it does not create one.
    garage->FillGunsAndGadgets(Id("onePistol"), 5);
    EXPECT_EQ(garage->GetRepository(ai::RT_GUNS_AND_GADGETS), nullptr);
}

TEST_F(Workshops, TheGeneratorLeavesOutWhatIsNoGunOrGadget)
{
    std::string log;
    {
        // The bad generator has four entries: an empty name, an unknown name, a ware that is
        // GOODS, and a gizmo that is a GADGET. The first three are logged and left out, and
        // loading goes on to the last.
        log = Load(std::string(kItems) +
                   "<Item Class='RepositoryObjectsGenerator' Name='bad'><Object PrototypeName=''/>"
                   "<Object PrototypeName='nothing'/><Object PrototypeName='fuel'/><Object PrototypeName='gizmo'/></Item>");
    }
    EXPECT_THAT(log, ::testing::HasSubstr("Error: empty prototype name for object in RepositoryObjectsGenerator 'bad'"));
    EXPECT_THAT(log, ::testing::HasSubstr("Error: Unknown Object prototype: 'nothing'"));
    EXPECT_THAT(log, ::testing::HasSubstr("Error: Invalid prototype: 'fuel'"));
    // There are three error lines but two asserts, so one of the errors is logged without an
    // assert.
    EXPECT_EQ(asserts.texts(), std::vector<std::string>(2, "Critical error, see log"));
    const auto& bad = Prototype<ai::RepositoryObjectsGeneratorPrototypeInfo>("bad");
    // The size is asserted because the next line reads the first entry.
    ASSERT_EQ(bad.GetObjects().size(), 1u);
    EXPECT_EQ(bad.GetObjects()[0].prototypeId, Id("gizmo"));
}

}  // namespace
}  // namespace workshoptest
