// Special wares: the prototype's aid keys, the fuel, health and durability aids given to the
// local player's vehicle with their events, and the ware's behaviour everywhere else.
#include "BonusWorldFixture.h"

#include "Core/xml/XmlFile.h"
#include "GameLogic/GeomRepository.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Basket.h"
#include "GameLogic/Objects/Cabin.h"
#include "GameLogic/Objects/Chassis.h"
#include "GameLogic/Objects/SpecialWarePrototypeInfo.h"
#include "GameLogic/WareDropList.h"


namespace specialwaretest {
namespace {

using ai::SpecialWare;
using ai::SpecialWarePrototypeInfo;
using ai::VehiclePart;

// Gives special wares to the local player's vehicle and checks the amounts and events, then that
// such a ware still acts as an ordinary one. Apply makes a new ware and asks it to help; it gets
// no vehicle as an argument, so the ware finds it through the local player, and tests change the
// target by moving vehicles in and out of that player. The result tells whether the aid was given,
// and a given aid posts one event. Tests set health and durability themselves before each step,
// since earlier aids stay on the vehicle.
class SpecialWares : public bonusworld::BonusWorld {
protected:
    // Types 0, 1 and 2 are the fuel, health and durability aids. The next three probe the edges:
    // an unknown kind, a negative one and numbers that do not read as plain integers. 'bareHauler'
    // has a chassis but no cabin or basket.
    SpecialWares()
        : BonusWorld("<Item Class='SpecialWare' Name='plain' ResourceType='GOODS' Price='40' Durability='10'/>"
                     "<Item Class='SpecialWare' Name='fuel' SwareType='0' AidPercent='30'/>"
                     "<Item Class='SpecialWare' Name='health' SwareType='1' AidPercent='25'/>"
                     "<Item Class='SpecialWare' Name='repair' SwareType='2' AidPercent='50'/>"
                     "<Item Class='SpecialWare' Name='kind3' SwareType='3' AidPercent='50'/>"
                     "<Item Class='SpecialWare' Name='kindMinus1' SwareType='-1' AidPercent='50'/>"
                     "<Item Class='SpecialWare' Name='huge' SwareType='99999999999' AidPercent='1e3'/>" +
                     vehicleworld::VehicleItem("bareHauler", vehicleworld::kHaulerEngine,
                                               "<Part id='CHASSIS' Prototype='chassis'/>", 4))
    {
    }
    // The aid events posted since the last call.
    std::vector<int> AidEvents()
    {
        std::vector<int> events;
        // Relies on the three aid events having neighbouring ids. Taking the events empties the
        // list, so a second call shows what came after the first.
        for (const auto& [type, i0, i1, i2, text] : application->TakeFullEvents())
            if (type >= ai::AE_FUEL_ADDED && type <= ai::AE_DURABILITY_ADDED)
                events.push_back(type);
        return events;
    }
    static void SetDurability(VehiclePart* part, float value, float max)
    {
        // The maximum goes first, so that the value is set against the new range and not the old
        // one.
        part->GetDurability().Max().Set(max);
        part->GetDurability().Value().Set(value);
    }
    bool Apply(const char* prototype) { return New<SpecialWare>(prototype)->ApplyToPlayerVehicle(); }
    ai::Chassis& Chassis() { return *hauler->GetChassis(); }
};

TEST_F(SpecialWares, TheAidKeysReadAsNumbersWithTheirDefaults)
{
    // 'plain' has neither key and reads 0 for both. In 'huge' the type does not fit an int and
    // reads 0, while '1e3' reads 1, as the number ends before the letter.
    const struct {
        const char* prototype;
        int type, percent;
    } cases[] = {{"plain", 0, 0}, {"health", 1, 25}, {"kindMinus1", -1, 50}, {"huge", 0, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(Prototype<SpecialWarePrototypeInfo>(c.prototype).GetSwareType(), c.type) << c.prototype;
        EXPECT_EQ(Prototype<SpecialWarePrototypeInfo>(c.prototype).GetAidPercent(), c.percent) << c.prototype;
    }
}

TEST_F(SpecialWares, HealthIsGivenBelowTheMaximumOnly)
{
    // A maximum of 200 with 100 left tells the two readings apart: 25 percent of the maximum ends
    // at 150, while 25 percent of the current health would end at 125.
    Chassis().GetHealth().Max().Set(200.0f);
    Chassis().GetHealth().Value().Set(100.0f);
    EXPECT_TRUE(Apply("health"));
    EXPECT_FLOAT_EQ(Chassis().GetHealth().GetValue(), 150.0f) << "25 % of 200 added";
    EXPECT_EQ(AidEvents(), std::vector<int>{66581});

    // At full health the ware reports failure and posts nothing, unlike the durability aid, which
    // is given to full parts too.
    Chassis().GetHealth().Value().Set(200.0f);
    EXPECT_FALSE(Apply("health"));
    EXPECT_EQ(AidEvents(), std::vector<int>{});
}

TEST_F(SpecialWares, TheFuelAidNeverApplies)
{
    // The vehicle's whole fuel and its maximum both answer 0, even with room in the tank.
    Chassis().GetFuel().Value().Set(10.0f);
    EXPECT_FALSE(Apply("fuel"));
    EXPECT_FLOAT_EQ(Chassis().GetFuel().GetValue(), 10.0f);
    EXPECT_EQ(AidEvents(), std::vector<int>{});
}

TEST_F(SpecialWares, DurabilityFillsCabinAndBasketTogetherAndEveryOtherPart)
{
    VehiclePart* cabin = hauler->GetCabin();
    VehiclePart* basket = hauler->GetBasket();
    // The aid is 50 percent of each maximum. In the second case the cabin reaches 140 and the
    // basket 60; the cabin's 40 too many fill the basket to 100. In the third neither overflows,
    // so 10 and 20 become 60 and 70. The chassis stands outside this exchange: 20 + 50 = 70.
    const struct {
        float cabin, basket, chassis;
        float cabinAfter, basketAfter, chassisAfter;
    } cases[] = {
        // 90 and 140: the basket's overflow goes to the cabin, then the clamp.
        {40, 90, 20, 100, 100, 70},
        {90, 10, 20, 100, 100, 70},
        {10, 20, 10, 60, 70, 60},
        // At full durability the aid is still given.
        {100, 100, 100, 100, 100, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cabin);
        SetDurability(cabin, c.cabin, 100);
        SetDurability(basket, c.basket, 100);
        SetDurability(&Chassis(), c.chassis, 100);
        EXPECT_TRUE(Apply("repair"));
        EXPECT_FLOAT_EQ(cabin->GetDurability().GetValue(), c.cabinAfter);
        EXPECT_FLOAT_EQ(basket->GetDurability().GetValue(), c.basketAfter);
        EXPECT_FLOAT_EQ(Chassis().GetDurability().GetValue(), c.chassisAfter);
        // One event for the whole ware, however many parts gained.
        EXPECT_EQ(AidEvents(), std::vector<int>{66582});
    }
}

TEST_F(SpecialWares, WithoutCabinAndBasketTheOtherPartsStillGain)
{
    // The hauler has to leave first, so that the bare vehicle is the one the player drives.
    player->RemoveChild(hauler);
    ai::Vehicle* bare = NewVehicle("bareHauler", CVector(30, 5, 30));
    player->AddChild(bare);
    ASSERT_EQ(bare->GetCabin(), nullptr);
    ASSERT_EQ(bare->GetBasket(), nullptr);
    // The chassis gets its own share: 10 + 50 = 60.
    SetDurability(bare->GetChassis(), 10, 100);
    EXPECT_TRUE(Apply("repair"));
    EXPECT_FLOAT_EQ(bare->GetChassis()->GetDurability().GetValue(), 60.0f);
    EXPECT_EQ(AidEvents(), std::vector<int>{66582});

    // A cabin and a basket of maximum 0 share nothing either: no NaN.
    player->RemoveChild(bare);
    player->AddChild(hauler);
    // With both maxima at 0 there is no capacity to share the aid by. The ware still applies
    // because of the remaining parts.
    SetDurability(hauler->GetCabin(), 0, 0);
    SetDurability(hauler->GetBasket(), 0, 0);
    EXPECT_TRUE(Apply("repair"));
    EXPECT_FLOAT_EQ(hauler->GetCabin()->GetDurability().GetValue(), 0.0f);
    EXPECT_FLOAT_EQ(hauler->GetBasket()->GetDurability().GetValue(), 0.0f);
}

TEST_F(SpecialWares, OtherKindsAndAMissingVehicleOrPlayerGiveNothing)
{
    // Health and cabin have room, so a refusal can only come from the kind of the ware.
    Chassis().GetHealth().Value().Set(10.0f);
    SetDurability(hauler->GetCabin(), 10, 100);
    EXPECT_FALSE(Apply("kind3"));
    EXPECT_FALSE(Apply("kindMinus1"));
    EXPECT_FLOAT_EQ(hauler->GetCabin()->GetDurability().GetValue(), 10.0f);
    EXPECT_FLOAT_EQ(Chassis().GetHealth().GetValue(), 10.0f);

    // First a player without a vehicle, then no local player at all. Both give false, and the
    // hauler, still held by the fixture, keeps its values.
    player->RemoveChild(hauler);
    EXPECT_FALSE(Apply("health"));
    playerworld::LocalPlayer() = nullptr;
    EXPECT_FALSE(Apply("repair"));
    EXPECT_FLOAT_EQ(hauler->GetCabin()->GetDurability().GetValue(), 10.0f);
    EXPECT_EQ(AidEvents(), std::vector<int>{});
}

TEST_F(SpecialWares, ASpecialWareIsAWareEverywhere)
{
    SpecialWare* ware = New<SpecialWare>("plain");
    ASSERT_NE(ware, nullptr);
    EXPECT_TRUE(ware->IsKindOf(ai::Ware::StaticClass()));
    EXPECT_EQ(ware->GetSchwarzScaled(nullptr), 40);
    // The price follows the durability: 5 of 10 left halves 40 to 20.
    ware->GetDurability().Value().Set(5.0f);
    EXPECT_EQ(ware->GetSchwarzScaled(nullptr), 20) << "priced by its durability";

    ai::GeomRepository repository(4, 4);
    ai::GeomRepositoryItem item = ai::GeomRepositoryItem::MakeObjectItem(ware->GetId());
    EXPECT_TRUE(repository.AddItem(item, 0));
    EXPECT_EQ(repository.FindObject(ware->GetId()), 0);

    ref_ptr<tkx::cmn::XmlFile> file(tkx::g_Kernel->CreateXmlFile());
    ref_ptr<tkx::cmn::XmlNode> element = ai::NewElement(file.get(), "AllowedWaresForDrop");
    element->SetAttribute("Prototypes", "plain");
    // The list names prototypes in the XML but is kept as prototype ids.
    ai::LoadAllowedWaresForDrop(element.get());
    EXPECT_EQ(ai::GetAllowedWaresForDrop(), tkx::Vector<int>{prototypes.GetPrototypeIdByName("plain")});
    // A null element is accepted without an assert, as the next line checks.
    ai::LoadAllowedWaresForDrop(nullptr);
    EXPECT_TRUE(asserts.texts().empty());

    // Creating one by class name through the kernel gives null and an assert, and so does Clone: a
    // ware needs its prototype.
    EXPECT_EQ(tkx::g_Kernel->New("SpecialWare"), nullptr);
    EXPECT_EQ(asserts.texts().back(), "!\"Object cannot be created directly\"");
    EXPECT_EQ(ware->Clone(), nullptr);
    EXPECT_EQ(asserts.texts().back(), "!\"Object cannot be cloned\"");
}

}  // namespace
}  // namespace specialwaretest
