// The garage in the running game, shown by id over the demo level and driven by its buttons: the
// turning vehicle, the money, the summary and the upgrade list; a level of SPEED bought with the
// plus button until the money is short, then the uninstall-all question answered no and yes, and
// boxes that fail (answers 3 and -1) removing nothing.
#include "Game/GameNames.h"
#include "Game/uiWindows/CommonWindows/ComplexModelWnd.h"
#include "Game/UiManager/BrakkUiManager.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiWindows_kq/Garage.h"
#include "Game/UiWindows_kq/GarageButtons.h"
#include "Game/UiWindows_kq/GarageItem.h"
#include "Game/UiWindows_kq/GarageList.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/UpgradeManager.h"
#include "GameRun.h"
#include "UiScenario.h"
#include "support/game/ScriptedMsgBox.h"

namespace gamerun {

namespace {

// Enough for one level of SPEED and not for the next: 10000 - 4000 leaves 6000, and the third
// level costs 7000. The steps that expect a disabled plus button depend on this gap.
constexpr int kStartMoney = 10000;
// SPEED's second level, the demo prototype's price.
constexpr int kSpeedPrice = 4000;
// The list's row of SPEED, under the "Structure" title.
constexpr int kSpeedRow = 1;
// BASE_GUN's row, the first under the "Weapon" title, and THORNS's, the second gadget.
constexpr int kBaseGunRow = 4, kThornsRow = 10;

// A press and release of the left button on the button, as the window station passes them on.
// The play mode keeps the mouse captured while the garage is shown by id (the intermission's modal
// loop frees it), so the scenario presses the buttons itself.
void Press(Wnd* button)
{
    // A null button leaves only this function, since a fatal gtest assertion returns from the
    // function it stands in; the step that called Press carries on after it.
    ASSERT_NE(button, nullptr);
    button->OnLeftButton(1, {4, 4});
    button->OnLeftButton(0, {4, 4});
}

// The first entry of the game logic's player list. Null when there is no game logic, the list is
// empty or the entry is of another class; the tests run in that order, so an empty list is not
// indexed.
ai::Player* LocalPlayer()
{
    return ai::g_GameLogic && !ai::g_GameLogic->GetPlayers().empty()
               ? dynamic_cast<ai::Player*>(ai::g_GameLogic->GetPlayers()[0])
               : nullptr;
}

// Null as well when there is no local player, so a caller needs only the one check on the result.
ai::UpgradeManager* LocalUpgrades()
{
    ai::Player* player = LocalPlayer();
    return player ? dynamic_cast<ai::UpgradeManager*>(player->GetUpgradeManager()) : nullptr;
}

// Every upgrade at its base level.
bool AtBase(const ai::UpgradeManager& upgrades)
{
    // Compared with each kind's own minimum, as the base is not the same number everywhere: SPEED
    // is back at level 1 after the uninstall, while the base gun is at 0 once removed.
    for (int type = 0; type < ai::kUpgradeKindCount; ++type)
        if (upgrades.GetLevel(type) != ai::UpgradeManager::GetMinimumLevel(type))
            return false;
    return true;
}

}  // namespace

// One long chain in which each purchase builds on the money and levels the steps before it left
// behind. A step added in the middle must restore both, or the later amounts no longer hold.
TEST_F(GameRun, UiGarageBuysAndSells)
{
    Launch launch;
    // With the clock at 0 the pictures don't depend on how many passes the waits before them took.
    launch.variables.push_back(kStoppedClock);
    StartTesterOnWithUi("demo", launch);
    // The stopped clock would hold the chase camera still as well, so time runs for 60 frames of
    // 40 ms, 2.4 s, and then stops again before the first picture.
    StepFramesInTime(kChaseFrames);
    // Hides the fixture's member of the same name, the recording manager; this game runs with the
    // one from the class registry.
    IUiManager* ui = game().GetUiManager();
    ASSERT_NE(ui, nullptr);
    ai::Player* player = LocalPlayer();
    ai::UpgradeManager* upgrades = LocalUpgrades();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(upgrades, nullptr);
    // The demo player starts with some upgrades: the scenario starts from the base levels.
    for (int type = 0; type < ai::kUpgradeKindCount; ++type)
        upgrades->ResetUpgrade(type);
    ASSERT_TRUE(AtBase(*upgrades));
    // The window is fetched from the registry before it is shown, so its controls can be looked up
    // here and used by the steps later.
    auto* garage = dynamic_cast<Garage*>(UiWindow(IW_GARAGE));
    ASSERT_NE(garage, nullptr);
    ASSERT_TRUE(garage->HasStateFlag(Wnd::kStateValid)) << "every control of the garage bound";
    GarageList* list = garage->GetList();
    ASSERT_NE(list, nullptr);
    // The row constants are indices into this list. An entry added or removed changes the count
    // and stops the scenario here, before it presses the buttons of a wrong row.
    ASSERT_EQ(list->GetItemCount(), 13);
    auto* speed = dynamic_cast<GarageItem*>(list->GetItem(kSpeedRow));
    ASSERT_NE(speed, nullptr);
    ASSERT_EQ(speed->GetUpgradeType(), ai::UPGRADE_SPEED);
    // The boxes get the registry's next free ids after the model view's.
    ASSERT_GE(garage->GetModelView()->GetRegistryId(), BrakkUiManager::kFixedIdLimit);
    // Each question takes a new id: with the model view at N, the first box is N + 1 and the
    // second, asked for below as box + 1, is N + 2. A window registered in between would shift
    // them.
    const int box = garage->GetModelView()->GetRegistryId() + 1;
    const auto boxShown = [&] { return TopModalId() == box; };
    // Reads the player at each call, so a step sees the amount at the time it runs and not at the
    // time the chain is built.
    const auto money = [&] { return player->GetMoney(); };
    auto* baseGun = dynamic_cast<GarageGGItem*>(list->GetItem(kBaseGunRow));
    auto* rocket = dynamic_cast<GarageGGItem*>(list->GetItem(kBaseGunRow + 1));
    auto* thorns = dynamic_cast<GarageGGItem*>(list->GetItem(kThornsRow));
    ASSERT_TRUE(baseGun && rocket && thorns);
    ASSERT_EQ(baseGun->GetUpgradeType(), ai::UPGRADE_BASE_GUN);
    ASSERT_EQ(thorns->GetUpgradeType(), ai::UPGRADE_THORNS);
    // Filled by the step that hides the garage and compared by the checks after it.
    std::string shownMoney;

    // The chain only queues the steps; they run in RunUi at the end. The lambdas hold the locals
    // by reference, so these must outlive that call.
    UiSteps steps;
    steps.Do("give the money and open the garage",
             [&] {
                 // AddMoney takes a difference, so the balance ends at 10000 whatever the player
                 // had: 2500 gets 7500 added, 12000 gets -2000.
                 player->AddMoney(kStartMoney - player->GetMoney(), true);
                 ui->ShowWindow(IW_GARAGE, true, true, false, true, nullptr);
             })
        .WaitOpen(IW_GARAGE, 20)
        .Check("the money", [&] { return Caption({IW_GARAGE, "playerMoney"}) == "#$ 10 000"; })
        .Check("the summary starts with the structure", [&] {
            return Caption({IW_GARAGE, "textList"}).find("Structure:|@ffe0e0e0Engine (lev 1)|Armour (lev 1)") !=
                   std::string::npos;
        })
        .Check("the vehicle assembled in the view", [&] { return garage->GetModelView()->GetNodeCount() > 4; })
        .Check("SPEED's minus disabled at its base level", [&] { return !speed->GetMinusButton()->IsEnabled(); })
        .Frames(kShotFrames)
        .Shot("open")
        .Do("press SPEED's plus", [&] { Press(speed->GetPlusButton()); })
        .WaitUntil("one level bought", [&] { return upgrades->GetLevel(ai::UPGRADE_SPEED) == 2; }, 20)
        .WaitUntil("the money fell by the price", [&] {
            // 10000 - 4000 = 6000. The player's money and the caption must agree in the same pass.
            return money() == kStartMoney - kSpeedPrice && Caption({IW_GARAGE, "playerMoney"}) == "#$ 6 000";
        }, 20)
        .Check("the row and the summary at level 2", [&] {
            return speed->GetLevel() == 2 && speed->GetMinusButton()->IsEnabled() &&
                   Caption({IW_GARAGE, "textList"}).find("Engine (lev 2)") != std::string::npos;
        })
        .Check("the third level is short of money", [&] {
            const GaragePlusBtn* plus = speed->GetPlusButton();
            // The price text is a prefix of eight hex digits after the @, ffff6060, followed by 7
            // 000, the price grouped as in the money caption.
            return !plus->IsEnabled() && plus->GetPrice() == 7000 &&
                   std::string(plus->GetPriceText().c_str()) == "@ffff60607 000";
        })
        .Do("press SPEED's plus", [&] { Press(speed->GetPlusButton()); })
        .Frames(3)
        .Check("a disabled plus buys nothing", [&] { return upgrades->GetLevel(ai::UPGRADE_SPEED) == 2; })
        .Frames(kShotFrames)
        .Shot("speed2")
        .Do("press uninstall all", [&] { Press(garage->FindChildById(Garage::kUninstallAllButton)); })
        .WaitUntil("the question", boxShown, 20)
        .Check("its text", [&] {
            return Caption({box, "wndMsg"}) == "Remove every upgrade and take the money back?";
        })
        .Click({box, "button_1"})
        .WaitUntil("no closes it", [&] { return TopModalId() == -1; }, 20)
        .Check("no keeps the level", [&] { return upgrades->GetLevel(ai::UPGRADE_SPEED) == 2; })
        .Do("press uninstall all", [&] { Press(garage->FindChildById(Garage::kUninstallAllButton)); })
        .WaitUntil("asked again", [&] { return TopModalId() == box + 1; }, 20)
        .Click({box + 1, "button_0"})
        .WaitUntil("yes brings the base levels back", [&] { return AtBase(*upgrades); }, 20)
        .WaitUntil("and the money", [&] {
            // The whole price comes back: 6000 + 4000 = 10000.
            return money() == kStartMoney && Caption({IW_GARAGE, "playerMoney"}) == "#$ 10 000";
        }, 20)
        .Check("the row follows", [&] { return speed->GetLevel() == 1 && speed->GetPlusButton()->IsEnabled(); })
        .Do("buy the level again", [&] { Press(speed->GetPlusButton()); })
        .WaitUntil("bought", [&] { return upgrades->GetLevel(ai::UPGRADE_SPEED) == 2; }, 20)
        .Do("ask with boxes that answer 3 (none made) and -1 (none shown)",
            [&] {
                // Each scripted box lives for one turn of the loop, so the two don't overlap. The
                // name hides the id box of the outer scope.
                for (const int answer : {3, -1}) {
                    const test::ScriptedMsgBox::Registered box(answer);
                    garage->RequestUninstallAll();
                }
            })
        .Frames(3)
        .Check("only a yes removes the upgrades",
               [&] { return upgrades->GetLevel(ai::UPGRADE_SPEED) == 2 && money() == kStartMoney - kSpeedPrice; })
        .Check("no weapon level: the summary's weapon heading stands alone",
               [&] { return Caption({IW_GARAGE, "textList"}).find("Weapon:||") != std::string::npos; })
        .Check("a weapon not installed has no minus and installs",
               [&] {
                   // An uninstalled weapon's minus button is detached from its parent, whereas
                   // SPEED's at its base level stays in place and is disabled.
                   return !baseGun->GetMinusButton()->GetParent() &&
                          baseGun->GetPlusButton()->GetMode() == GaragePlusBtn::kInstall &&
                          baseGun->GetPlusButton()->IsEnabled();
               })
        .Do("install the base gun", [&] { Press(baseGun->GetPlusButton()); })
        .WaitUntil("installed", [&] { return baseGun->GetLevel() == 1 && baseGun->GetMinusButton()->GetParent(); }, 20)
        .Check("no second weapon while one is installed",
               [&] {
                   const GaragePlusBtn* plus = rocket->GetPlusButton();
                   // The colour tells the reason apart: a price out of reach is shown with
                   // ffff6060, a weapon blocked by another with ff8c8c8c.
                   return !plus->IsEnabled() && plus->GetPriceColor() == 0xff8c8c8cu &&
                          Caption({IW_GARAGE, "textList"}).find("(lev 1)||") != std::string::npos;
               })
        .Do("buy a second level and remove the gun", [&] { Press(baseGun->GetPlusButton()); })
        .WaitUntil("level 2", [&] { return baseGun->GetLevel() == 2; }, 20)
        .Do("remove", [&] { Press(baseGun->GetMinusButton()); })
        .WaitUntil("removed with both levels refunded",
                   [&] { return baseGun->GetLevel() == 0 && money() == kStartMoney - kSpeedPrice; }, 20)
        .Do("buy two levels of thorns", [&] { Press(thorns->GetPlusButton()); })
        .WaitUntil("one", [&] { return thorns->GetLevel() == 1; }, 20)
        .Do("the second", [&] { Press(thorns->GetPlusButton()); })
        .WaitUntil("two", [&] { return thorns->GetLevel() == 2; }, 20)
        .Do("sell one", [&] { Press(thorns->GetMinusButton()); })
        .WaitUntil("a gadget sells one level", [&] { return thorns->GetLevel() == 1; }, 20)
        .Do("hide the garage and give money", [&] {
            // Taken before the garage is hidden and the money given, so that it holds the old
            // amount.
            shownMoney = Caption({IW_GARAGE, "playerMoney"});
            ui->ShowWindow(IW_GARAGE, false, false, false, false, nullptr);
            // Far above the 7000 of SPEED's next level, so its plus button is enabled as soon as
            // the rows are refreshed; that it stays disabled shows that a hidden garage doesn't
            // follow the money.
            player->AddMoney(100000, true);
        })
        .Frames(3)
        .Check("hidden", [&] { return !IsOpen(IW_GARAGE); })
        .Check("a hidden garage keeps its money caption",
               [&] { return Caption({IW_GARAGE, "playerMoney"}) == shownMoney; })
        .Check("and its rows", [&] { return !speed->GetPlusButton()->IsEnabled(); })
        .Do("show it again", [&] { ui->ShowWindow(IW_GARAGE, true, true, false, true, nullptr); })
        .WaitOpen(IW_GARAGE, 20)
        .Check("the showing refreshes them", [&] {
            return Caption({IW_GARAGE, "playerMoney"}) != shownMoney && speed->GetPlusButton()->IsEnabled();
        });
    // The limits of the sixteen waits (20 each) and the fixed frames (69) add up to 389, so
    // further steps may need a higher cap.
    RunUi(steps, 400);
}

}  // namespace gamerun
