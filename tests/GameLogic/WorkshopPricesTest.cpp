// A workshop's prices for the local player: the weapon-cost perk on guns, the repairs with the
// repair-cost perk and the price of a unit of health.
#include "PlayerWorldFixture.h"

#include "Core/AIParam.h"
#include "GameLogic/GameClasses.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Chassis.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePartPrototypeInfo.h"
#include "GameLogic/Objects/Workshop.h"
#include "GameLogic/Perks/PerkDefinitions.h"
#include "GameLogic/Utils.h"
#include "support/TempFolder.h"

namespace workshoppricestest {
namespace {

using ai::Workshop;

// Sends just the Workshop class to the game's own factory; the other names are left to the player
// fixture, which knows the test classes.
ai::PrototypeInfo* MakeRecord(const CStr& className)
{
    return className == "Workshop" ? ai::CreatePrototypeInfo(className) : playerworld::MakePlayerRecord(className);
}

// The RepairCoef of 2 and the cabin's durability of 150 are the figures behind the repair price
// worked out below.
const std::string kItems =
    "<Item Class='Workshop' Name='shop' BuildingType='Shop'/>"
    "<Item Class='TestLauncher' Name='mg' ResourceType='SMALL_GUN' ModelFile='hauler_cannon' Mass='10' "
    "  Durability='100' Price='101' RepairCoef='2'/>"
    "<Item Class='Cabin' Name='armouredCabin' ResourceType='CABIN' ModelFile='hauler_cabin' Mass='25' "
    "  Durability='150' RepairCoef='2'/>" +
    vehicleworld::VehicleItem("armoured", vehicleworld::kHaulerEngine,
                              "<Part id='CHASSIS' Prototype='chassis'/><Part id='CABIN' Prototype='armouredCabin'/>"
                              "<Part id='BASKET' Prototype='basket'/>",
                              4);

// The values are percentages: 150 becomes a factor of 1.5 once the perk is active.
constexpr const char* kPerks = "<Perks><Perk name='Dealer'><Charisma value='0'><Stat name='WeaponCost' value='150'/>"
                               "<Stat name='RepairCost' value='150'/></Charisma></Perk></Perks>";

class WorkshopPrices : public playerworld::PlayerWorld {
protected:
    WorkshopPrices() : PlayerWorld(kItems, &MakeRecord)
    {
        EXPECT_TRUE(ai::LoadPerkDefinitions(CStr(perkFolder.Write("perks.xml", kPerks).c_str())));
        shop = New<Workshop>("shop");
    }
    // The definitions are global and would otherwise still be there for tests that run later.
    ~WorkshopPrices() override { ai::ClearPerkDefinitions(); }

    test::TempFolder perkFolder;
    Workshop* shop = nullptr;
};

TEST_F(WorkshopPrices, TheLocalPlayersPerksScaleGunsAndRepairs)
{
    ai::Obj* mg = New("mg");
    // Taken before there is a player, this is the price without perks that the later ones are
    // measured against.
    const int scaled = mg->GetSchwarzScaled(shop->GetPriceCoefficientProvider());
    EXPECT_EQ(shop->GetBuyPrice(mg), scaled) << "no local player";
    ai::Player* player = NewPlayer();
    player->GetPerks().ActivatePerk("Dealer", true);
    ASSERT_FLOAT_EQ(player->GetPerks().GetValues().weaponCost, 1.5f);
    // Buying cuts off the fraction, so 151.5 would become 151, whereas selling goes through a
    // rounding helper and pays half the price without the perk.
    EXPECT_EQ(shop->GetBuyPrice(mg), int(float(scaled) * 1.5f)) << "truncated";
    EXPECT_EQ(shop->GetSellPrice(mg), ai::RoundToPositiveInt(0.5f * float(scaled))) << "the perk is for buying";

    ai::Vehicle* armoured = NewVehicle("armoured", CVector(64.0f, 5.0f, 64.0f));
    ai::VehiclePart* cabin = armoured->FindPart(CStr("CABIN"));
    ASSERT_NE(cabin, nullptr);
    EXPECT_EQ(shop->GetRepairPrice(armoured), 0) << "parts at full durability cost nothing";
    // Takes 10 off the cabin's 150, so its repair costs 10 * 2 * 1.5 = 30. The other parts are
    // whole and add nothing to the vehicle's sum.
    cabin->SetPropertyById(cabin->GetPropertyId("Durability"), tkx::AIParam(140.0f));
    EXPECT_EQ(shop->GetRepairPrice(cabin), ai::RoundNonNegative(10.0f * 2.0f * 1.5f));
    EXPECT_EQ(shop->GetRepairPrice(armoured), shop->GetRepairPrice(cabin)) << "the sum over the parts";
}

TEST_F(WorkshopPrices, AUnitOfHealthIsPricedForThePlayersVehicle)
{
    ai::Player* player = NewPlayer();
    // Here -1 means that there is no price, which keeps it apart from a price of 0.
    EXPECT_EQ(shop->GetHealthUnitPrice(), -1.0f) << "a player without a vehicle";
    ai::Vehicle* hauler = NewHauler();
    player->AddChild(hauler);
    player->GetPerks().ActivatePerk("Dealer", true);
    // The coefficient is read from the chassis, since that part's prototype and not the cabin's
    // sets the price of health. The perk's 1.5 is multiplied on top.
    const float repairCoef = hauler->GetChassis()->GetPartPrototype()->GetRepairCoef();
    EXPECT_FLOAT_EQ(shop->GetHealthUnitPrice(), ai::g_GlobalProperties.m_healthUnitPrice * 1.5f * repairCoef);
}

}  // namespace
}  // namespace workshoppricestest
