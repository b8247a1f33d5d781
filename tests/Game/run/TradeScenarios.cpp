// Trade on the demo level: the shop of Dust Town sells the player a ware and a cannon and buys
// them back with the hauler's machine gun, as the caller of its trade operations moves the
// money; its exported scrap drifts up over time; the armour gadget in the hauler's cabin raises
// the cabin's durability while it sits there; leaving the level and coming back shows the shop's
// own stock.
#include "Core/Log.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GeomRepository.h"
#include "GameLogic/IzvratRepository.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Cabin.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/Workshop.h"
#include "GameRun.h"

#include <string>

namespace gamerun {

namespace {

constexpr float kMaxDurabilityRaise = 1.2f;
constexpr int kDriftSeconds = 30;
// The drift runs in the game logic's longest steps (ai_min_frame_time).
constexpr int kDriftFrameMilliseconds = 50;
constexpr float kRegenerationPeriod = 5.0f;
constexpr uint32_t kScrapStock = 10;
// Dust Town fills its shop up to its DesiredGunsInWorkshop.
constexpr int kStockedGunsAndGadgets = 4;

ai::Workshop* Shop()
{
    return dynamic_cast<ai::Workshop*>(ai::theObjects->GetEntityByObjName("DustTownShop"));
}

int PrototypeId(const char* name)
{
    return ai::GetPrototypeManager()->GetPrototypeIdByName(name);
}

// The first object of the prototype that the repository holds.
ai::Obj* HeldObject(const ai::GeomRepository& repository, const char* prototype)
{
    for (const ai::GeomRepositoryItem& item : repository.GetItems())
        if (ai::Obj* obj = item.m_isObject ? ai::theObjects->GetEntityByObjId(item.GetObjectId()) : nullptr)
            if (obj->GetPrototypeId() == PrototypeId(prototype))
                return obj;
    return nullptr;
}

float CabinMaxDurability(const ai::Vehicle& vehicle)
{
    return vehicle.GetCabin()->GetDurability().GetMax();
}

float CabinPrototypeMaxDurability(const ai::Vehicle& vehicle)
{
    return vehicle.GetCabin()->GetDefaultPropertyById(vehicle.GetCabin()->GetPropertyId("MaxDurability")).AsFloat();
}

void Note(const CStr& text)
{
    tkx::LogLine(tkx::LOG_INFO, "trade: " + text);
}

}  // namespace

TEST_F(GameRun, TheDemoShopSellsAndBuysAndItsGadgetArmsTheHauler)
{
    ASSERT_TRUE(Start({.variables = {{"autoPlayVideo", "no"}, {"profile", "tester"}, kStoppedClock},
                       .arguments = {"-con", "-map", "demo"},
                       .prepare = WriteTesterProfile}));
    Step();
    ASSERT_EQ(game().GetGameMode(), CTessark3d::kGameModeGame);
    ai::Vehicle* hauler = PlayerVehicle();
    ASSERT_NE(hauler, nullptr);
    auto* player = dynamic_cast<ai::Player*>(ai::g_GameLogic->GetPlayers()[0]);
    ai::Workshop* shop = Shop();
    ASSERT_NE(shop, nullptr);

    // The gadget in the cabin's slot raises the cabin's durability; out of the slot it does not.
    const float plain = CabinPrototypeMaxDurability(*hauler);
    EXPECT_FLOAT_EQ(CabinMaxDurability(*hauler), plain * kMaxDurabilityRaise);
    ASSERT_EQ(hauler->GetGadgets().size(), 1u);
    ai::Obj* armour = hauler->GetGadgets().begin()->second;
    hauler->RemoveChild(armour);
    EXPECT_FLOAT_EQ(CabinMaxDurability(*hauler), plain);
    hauler->AddChild(armour);
    EXPECT_FLOAT_EQ(CabinMaxDurability(*hauler), plain * kMaxDurabilityRaise);

    // The shop's level stock, the gun its town's generator adds on the first update and the scrap
    // article the town gives it.
    ai::GeomRepository* goods = shop->GetRepositoryByTypeName("Goods");
    ai::GeomRepository* guns = shop->GetRepositoryByTypeName("GunsAndGadgets");
    ASSERT_TRUE(goods && guns);
    EXPECT_EQ(goods->GetItemsCount(), 3);
    EXPECT_EQ(guns->GetItemsCount(), kStockedGunsAndGadgets);
    const int scrap = PrototypeId("ware_scrap");
    ASSERT_TRUE(shop->HasArticle(scrap));
    EXPECT_EQ(shop->GetArticleAmount(scrap), kScrapStock);

    // A unit of scrap into the cargo.
    player->AddMoney(2000, false);
    int money = player->GetMoney();
    const int scrapPrice = shop->GetArticleBuyPrice(scrap);
    Note(CStr("scrap costs ") + CStr(scrapPrice) + ", money " + CStr(money));
    ASSERT_GE(money, scrapPrice);
    player->AddMoney(-scrapPrice, false);
    ASSERT_TRUE(shop->TakeArticleUnits(scrap, 1));
    ASSERT_TRUE(hauler->AddItemsToRepository("ware_scrap", 1));
    EXPECT_EQ(shop->GetArticleAmount(scrap), kScrapStock - 1);
    Note(CStr("bought scrap, stock ") + CStr(unsigned(shop->GetArticleAmount(scrap))) + ", money " +
         CStr(player->GetMoney()));

    // The shop's cannon onto the cabin.
    auto* cannon = dynamic_cast<ai::VehiclePart*>(HeldObject(*guns, "haulerCannon"));
    ASSERT_NE(cannon, nullptr);
    const int cannonPrice = shop->GetBuyPrice(cannon);
    // The player's charisma lowers the price of a gun by its weapon-cost perk.
    EXPECT_EQ(cannonPrice, int(float(cannon->GetSchwarzScaled(shop->GetPriceCoefficientProvider())) *
                               player->GetPerks().GetValues().weaponCost));
    ASSERT_GE(player->GetMoney(), cannonPrice);
    player->AddMoney(-cannonPrice, false);
    ASSERT_TRUE(shop->BuyObject(cannon));
    hauler->SetPart(CStr("CABIN_BIG_GUN"), cannon, false);
    EXPECT_EQ(hauler->FindPart(CStr("CABIN_BIG_GUN")), cannon);
    EXPECT_EQ(guns->GetItemsCount(), kStockedGunsAndGadgets - 1);
    Note(CStr("bought the cannon for ") + CStr(cannonPrice) + ", money " + CStr(player->GetMoney()));
    StepFramesInTime(kChaseFrames);
    Shot("trade_bought_cannon", true);

    // The scrap back out of the cargo, then the machine gun off the cabin.
    ai::Obj* ware = HeldObject(*hauler->GetRepository(), "ware_scrap");
    ASSERT_NE(ware, nullptr);
    money = player->GetMoney();
    const int scrapSale = shop->GetSellPrice(ware);
    ASSERT_TRUE(hauler->GetRepository()->RemoveObject(ware->GetId()));
    ASSERT_TRUE(shop->SellObject(ware));
    ware->Remove();
    player->AddMoney(scrapSale, false);
    EXPECT_EQ(shop->GetArticleAmount(scrap), kScrapStock);
    EXPECT_EQ(goods->GetItemsCount(), 3) << "a ware with an article goes onto the stock";
    Note(CStr("sold scrap for ") + CStr(scrapSale) + ", stock " + CStr(unsigned(shop->GetArticleAmount(scrap))) +
         ", money " + CStr(player->GetMoney()));

    ai::VehiclePart* machineGun = hauler->FindPart(CStr("CABIN_SMALL_GUN"));
    ASSERT_NE(machineGun, nullptr);
    const ai::ObjId machineGunId = machineGun->GetId();
    const int gunSale = shop->GetSellPrice(machineGun);
    // Half the scaled price, a half rounded up.
    EXPECT_EQ(gunSale, (machineGun->GetSchwarzScaled(shop->GetPriceCoefficientProvider()) + 1) / 2);
    hauler->SetPart(CStr("CABIN_SMALL_GUN"), nullptr, false);
    ASSERT_TRUE(shop->SellObject(machineGun));
    player->AddMoney(gunSale, false);
    EXPECT_EQ(guns->FindObject(machineGunId) >= 0, true) << "the gun goes into GunsAndGadgets";
    Note(CStr("sold the machine gun for ") + CStr(gunSale) + ", money " + CStr(player->GetMoney()));
    EXPECT_EQ(player->GetMoney(), money + scrapSale + gunSale);

    // The exported scrap grows one unit per period.
    Console("/timer_timestepvalue " + std::to_string(kDriftFrameMilliseconds));
    StepFrames(kDriftSeconds * 1000 / kDriftFrameMilliseconds);
    Console("/timer_timestepvalue 0");
    const uint32_t grown = shop->GetArticleAmount(scrap);
    Note(CStr("scrap stock after ") + CStr(kDriftSeconds) + " s: " + CStr(unsigned(grown)));
    EXPECT_GE(grown, kScrapStock + uint32_t(kDriftSeconds / kRegenerationPeriod) - 1);
    EXPECT_LE(grown, kScrapStock + uint32_t(kDriftSeconds / kRegenerationPeriod));

    // Away and back: the shop holds its own stock again, without the machine gun.
    Console("/nextmap demo2");
    EXPECT_EQ(Shop(), nullptr);
    Console("/nextmap demo");
    shop = Shop();
    ASSERT_NE(shop, nullptr);
    guns = shop->GetRepositoryByTypeName("GunsAndGadgets");
    ASSERT_NE(guns, nullptr);
    EXPECT_EQ(HeldObject(*guns, "haulerMachineGun"), nullptr) << "what the player sold is gone";
    EXPECT_NE(HeldObject(*guns, "haulerShotgun"), nullptr);
    Note(CStr("back on demo: the shop holds ") + CStr(guns->GetItemsCount()) + " guns and gadgets");
}

}  // namespace gamerun
