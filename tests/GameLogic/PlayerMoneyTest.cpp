// The player's money and its notices, the bonuses counted in the level's statistics, the quest
// items, the saved state and the script methods.
#include "PlayerWorldFixture.h"

#include "Core/Random.h"
#include "Core/script/ScriptServer.h"
#include "Core/script/sArgStack.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ContainerServices.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Statistic/IntIntRatioStatistic.h"
#include "GameLogic/Statistic/IntMultStatistic.h"
#include "GameLogic/Statistic/IntStatistic.h"
#include "support/AssertRecorder.h"
#include "support/TestLog.h"

#include <algorithm>
#include <climits>

namespace playermoneytest {
namespace {

using namespace ai;
using Events = std::vector<testsupport::DeviceApplication::FullEvent>;

// A handler for BeforeValueSet: returning true refuses the new value, whatever it is.
struct Refusal {
    bool Refuse(int*) { return true; }
};

class PlayerMoney : public playerworld::PlayerWorld {
protected:
    // The level's name is appended to the names of its statistics, as in "GDPdemo", so it has to
    // be set before any of them is counted.
    PlayerMoney() { GetContainerServices().levelName = "demo"; }
    ~PlayerMoney() override
    {
        // Both are globals that outlive the test, so the name is emptied and the properties are
        // put back for whichever test runs next.
        GetContainerServices().levelName = CStr();
        g_GlobalProperties = saved;
    }
    // Sets the sum directly and not through AddMoney, so neither statistics nor perks count it,
    // and then drops the events so that a test sees only those it causes.
    Player* RichPlayer(int money)
    {
        Player* player = NewPlayer();
        player->Money().Set(money);
        application->TakeFullEvents();
        return player;
    }
    // Gives -1 for a statistic that does not exist, which tells it apart from one that stands at
    // 0. The cast is unchecked: the name has to belong to an IntStatistic.
    int Int(const char* name)
    {
        auto* statistic = statistics.statistics.FindStatistic(CStr(name));
        return statistic ? static_cast<IntStatistic*>(statistic)->GetCount() : -1;
    }
    // Copied when the fixture is built, before a test body changes the bonuses.
    GlobalProperties saved = g_GlobalProperties;
};

TEST_F(PlayerMoney, TakingMoreThanThePlayerHasTakesWhatThereIs)
{
    Player* player = RichPlayer(200);
    // Only 200 of the 500 can be taken, and the notices carry those 200, not the amount asked for.
    player->AddMoney(-500, true);
    EXPECT_EQ(player->GetMoney(), 0);
    EXPECT_EQ(application->TakeFullEvents(), (Events{{66563, 17, 200, 0, ""}, {66559, -200, 0, 0, ""},
                                                     {66558, 0, 200, 0, ""}}));
    // Money taken away does not reach the perk's counter.
    EXPECT_EQ(player->GetPerks().GetCounter(2), 0);

    // A change of 0 sends no 66563 or 66559, but 66558 still comes.
    player->AddMoney(0, true);
    EXPECT_EQ(application->TakeFullEvents(), (Events{{66558, 0, 0, 0, ""}}));
    player->AddMoney(70, true);
    EXPECT_EQ(player->GetPerks().GetCounter(2), 70) << "the perks hear of the money";
    // Exactly 70: the 200 lost before are not subtracted from the level's statistic.
    EXPECT_EQ(Int("GDPdemo"), 70);
}

TEST_F(PlayerMoney, ARefusedChangeStillNotifiesAndTheSumSaturates)
{
    Player* player = RichPlayer(INT_MAX - 100);
    // The sum would pass INT_MAX by 400; it stops there and does not wrap around to a negative
    // value.
    player->AddMoney(500, false);
    EXPECT_EQ(player->GetMoney(), INT_MAX);
    application->TakeFullEvents();

    Refusal refusal;
    player->Money().BeforeValueSet().Install(&refusal, &Refusal::Refuse);
    // The refusal is met only when the value is set: the two notices about the amount are still
    // sent, while 66558 stays out because no new sum was accepted.
    player->AddMoney(-10, true);
    EXPECT_EQ(player->GetMoney(), INT_MAX);
    EXPECT_EQ(application->TakeFullEvents(), (Events{{66563, 17, 10, 0, ""}, {66559, -10, 0, 0, ""}}));

    test::AssertRecorder asserts;
    // The event has room for one handler, so a second installation trips the assertion, whose text
    // the recorder collects.
    player->Money().BeforeValueSet().Install(&refusal, &Refusal::Refuse);
    EXPECT_EQ(asserts.texts(), std::vector<std::string>{"m_pFunc == 0"});
}

TEST_F(PlayerMoney, BonusesAreCountedPerLevelAndPaidWhenWorthSomething)
{
    // An easy enemy is worth nothing here, which tests counting without payment. A common item is
    // worth 100 with a lowest share of 0.5, so its payment falls between 50 and 100.
    g_GlobalProperties.m_bonusEasyEnemy = 0;
    g_GlobalProperties.m_bonusCommon = 100;
    g_GlobalProperties.m_commonAndRareMinRewardCoeff = 0.5f;
    Player* player = RichPlayer(0);

    player->GiveBonus(1);
    auto* easy = statistics.statistics.GetStatistic<IntMultStatistic>(CStr("EasyEnemyKilleddemo"));
    EXPECT_EQ(easy->GetCount(), 1);
    // 0 and not -1: the totals are created even by a bonus that pays nothing.
    EXPECT_EQ(Int("BonusTotal"), 0);
    EXPECT_EQ(Int("BonusTotaldemo"), 0);
    EXPECT_TRUE(statistics.statistics.FindStatistic(CStr("BonusTotal"))->IsGlobal());
    EXPECT_EQ(player->GetMoney(), 0);

    const int before = statistics.statistics.GetCount();
    // Kind 15 matches no known bonus, so the number of statistics must not change.
    player->GiveBonus(15);
    EXPECT_EQ(statistics.statistics.GetCount(), before) << "no statistic of an unknown kind";
    application->TakeFullEvents();

    // A fixed seed makes the payment repeatable, yet the checks rely only on its range.
    tkx::SRand(7);
    player->GiveBonus(8);
    const int paid = player->GetMoney();
    EXPECT_GE(paid, 50);
    EXPECT_LE(paid, 100);
    const Events events = application->TakeFullEvents();
    ASSERT_EQ(events.size(), 2u);
    // The notice carries the sum really paid and, after it, the kind of the bonus.
    EXPECT_EQ(events[0], (testsupport::DeviceApplication::FullEvent{66563, 24, paid, 8, ""}));
    EXPECT_EQ(std::get<0>(events[1]), 66558);
    auto* usual = statistics.statistics.GetStatistic<IntIntRatioStatistic>(CStr("UsualItemsPickeddemo"));
    // The numerator adds up the money and the denominator counts the items picked up.
    EXPECT_EQ(usual->GetNumerator(), paid);
    EXPECT_EQ(usual->GetDenominator(), 1);
    EXPECT_EQ(Int("BonusTotal"), 100) << "the unadjusted amount";
    EXPECT_EQ(Int("GDPdemo"), paid);

    // The reset sets the level's count to 0 but keeps the statistic; had it been removed, Int
    // would give -1.
    statistics.statistics.ResetLevelStatistics(CStr("demo"));
    EXPECT_EQ(Int("GDPdemo"), 0);
}

TEST_F(PlayerMoney, QuestItemsAreCheckedAgainstTheirPrototypeAndResource)
{
    Player* player = NewPlayer();
    const size_t mark = testlog::Mark();
    // Two different refusals: 'nothing' has no prototype, while 'scrap' has one whose resource,
    // GOODS, is not that of a quest item.
    EXPECT_FALSE(player->AddQuestItem(CStr("nothing"), false));
    EXPECT_FALSE(player->AddQuestItem(CStr("scrap"), false));
    EXPECT_NE(testlog::Since(mark).find("Player::AddQuestItem error - cannot find prototype for prototype nothing"),
              std::string::npos);
    EXPECT_NE(testlog::Since(mark).find(
                  "Player::AddQuestItem error - invalid resource for quest item with prototype scrap: GOODS"),
              std::string::npos);
    application->TakeFullEvents();

    // The same item may be held twice. Only the second call passes true, and the two calls
    // together send a single 66563.
    EXPECT_TRUE(player->AddQuestItem(CStr("letter"), false));
    EXPECT_TRUE(player->AddQuestItem(CStr("letter"), true));
    EXPECT_EQ(application->TakeFullEvents(), (Events{{66562, 0, 0, 0, ""}, {66563, 22, 0, 0, "letter"}}));
    // Each removal takes one copy, so the letter is still present after the first, and the third
    // finds none to remove.
    EXPECT_TRUE(player->RemoveQuestItem(CStr("letter")));
    EXPECT_TRUE(player->IsQuestItemPresent(CStr("letter")));
    EXPECT_TRUE(player->RemoveQuestItem(CStr("letter")));
    EXPECT_FALSE(player->RemoveQuestItem(CStr("letter")));
    EXPECT_FALSE(player->IsQuestItemPresent(CStr("letter")));
}

// The player written as a saved game writes it and read into a new player.
class PlayerSaves : public PlayerMoney {
protected:
    // Writes the player to an XML element and reads that into a new player, all in save mode. The
    // file and the element stay in the fixture, so HasChild can look at what the last trip wrote.
    Player* RoundTrip(Player* player)
    {
        container->SetSaveMode(1);
        ref_ptr<tkx::cmn::XmlFile> file(tkx::g_Kernel->CreateXmlFile());
        element = NewElement(file.get(), "Object");
        // One player may go through several trips in a test, so the flag is cleared before each
        // write.
        player->ResetSavedFlag();
        player->SaveToXml(file.get(), element.get());
        document = file;
        // Dropped after the save, so that the events counted afterwards come only from making and
        // loading the new player.
        application->TakeFullEvents();
        Player* loaded = NewPlayer();
        loaded->LoadFromXml(file.get(), element.get());
        container->SetSaveMode(0);
        return loaded;
    }
    // Taking the events empties the queue, so a second call counts only what has happened since.
    int QuestItemNotices()
    {
        const Events events = application->TakeFullEvents();
        return int(std::count_if(events.begin(), events.end(), [](const auto& e) { return std::get<0>(e) == 66562; }));
    }
    // Needs a RoundTrip first. The lookup gives a node even when there is no such child; its type
    // tells whether it is an element.
    bool HasChild(const char* name)
    {
        return FirstChildElement(document.get(), element.get(), name)->IsType(tkx::cmn::XML_ELEMENT);
    }

    ref_ptr<tkx::cmn::XmlFile> document;
    ref_ptr<tkx::cmn::XmlNode> element;
};

TEST_F(PlayerSaves, MoneyQuestItemsPerksAndCharismaComeBack)
{
    Player* player = NewPlayer();
    Player* empty = RoundTrip(player);
    // An empty list writes no element at all, and loading without one sends no notice.
    EXPECT_FALSE(HasChild("QuestItems"));
    EXPECT_TRUE(empty->GetQuestItems().empty());
    EXPECT_EQ(QuestItemNotices(), 0) << "no 66562 without quest items";

    player->AddMoney(345, false);
    player->AddQuestItem(CStr("letter"), true);
    player->AddQuestItem(CStr("quest_goldsellector"), true);
    player->SetBaseCharisma(2);
    player->GetPerks().SetCounter(5, 9);
    // Seven updates of one second each give the 7 seconds expected after loading.
    for (int i = 0; i < 7; ++i)
        player->Update(1.0f, 0);
    Player* loaded = RoundTrip(player);
    EXPECT_EQ(loaded->GetMoney(), 345);
    EXPECT_EQ(loaded->GetQuestItems(), (tkx::Vector<CStr>{CStr("letter"), CStr("quest_goldsellector")}));
    EXPECT_EQ(loaded->GetCharisma().GetBaseValue(), 2);
    EXPECT_EQ(loaded->GetPerks().GetCounter(5), 9);
    EXPECT_EQ(loaded->GetSecondsFromGameStart(), 7);
    // One notice for the whole list, though two items were loaded.
    EXPECT_EQ(QuestItemNotices(), 1);
}

TEST_F(PlayerSaves, TheCustomSkinAScriptSetsComesBack)
{
    // The script passes the mask first and then three colours as decimal numbers: 1056816 is
    // 0x102030, 4210752 is 0x404040, and -1 becomes 0xffffffff when stored unsigned.
    constexpr const char* kScript = R"(
function player_skin(player)
    player:SetCustomSkin(1, 1056816, 4210752, -1)
end
)";
    Player* player = NewPlayer();
    // A player without a custom skin has -1, and that survives the trip too; after the script the
    // skin is 0.
    EXPECT_EQ(RoundTrip(player)->GetCustomSkin().skin, -1);
    ScriptServer* server = tkx::g_Kernel->GetScriptServer();
    ASSERT_EQ(server->Execute(kScript, "player_skin_test"), SCRIPT_OK);
    sArgStack stack;
    stack.PushIn().SetObject(player);
    ASSERT_EQ(server->CallFunction("player_skin", stack, 0), SCRIPT_OK) << GetLastScriptError()->m_message.c_str();
    // The mask also raises the charisma, at once and without a save.
    EXPECT_EQ(player->GetCharisma().GetIncreaseFromMask(), Charisma::GetMaskIncrease(1));

    const CustomSkinInfo& skin = RoundTrip(player)->GetCustomSkin();
    EXPECT_EQ(skin.skin, 0);
    EXPECT_EQ(skin.mask, 1);
    EXPECT_EQ(skin.colors[0], 0x102030u);
    EXPECT_EQ(skin.colors[1], 0x404040u);
    EXPECT_EQ(skin.colors[2], 0xffffffffu);
}

TEST_F(PlayerSaves, QuestItemNamesSplitAtCommasAndBlanks)
{
    ref_ptr<tkx::cmn::XmlFile> file(tkx::g_Kernel->CreateXmlFile());
    ref_ptr<tkx::cmn::XmlNode> node = NewElement(file.get(), "Object");
    ref_ptr<tkx::cmn::XmlNode> items = NewElement(file.get(), "QuestItems");
    // A comma followed by a blank counts as one break and gives no empty name between. The
    // repeated letter is kept, since the list allows duplicates.
    items->SetAttribute("PrototypeNames", "letter, quest_goldsellector letter");
    node->AppendChild(items.get());
    Player* player = NewPlayer();
    player->LoadFromXml(file.get(), node.get());
    EXPECT_EQ(player->GetQuestItems(),
              (tkx::Vector<CStr>{CStr("letter"), CStr("quest_goldsellector"), CStr("letter")}));
}

TEST_F(PlayerSaves, TheAuxGunTimerKeepsItsPauseAndAShortTextIsIgnored)
{
    Player* player = NewPlayer();
    ref_ptr<tkx::cmn::XmlFile> file(tkx::g_Kernel->CreateXmlFile());
    ref_ptr<tkx::cmn::XmlNode> runtime = NewElement(file.get(), "Runtime");
    // Three numbers where four are needed: the whole text is ignored and the timer keeps its
    // defaults, not running and with a maximum of 10.
    runtime->SetAttribute("TimeOutForAuxGun", "1 2 3");
    player->LoadRuntimeFromXml(file.get(), runtime.get());
    EXPECT_FALSE(player->IsAuxGunTimerRunning());
    EXPECT_EQ(player->GetAuxGunTimer().GetMax(), 10.0f);

    // The second, third and fourth numbers are the maximum, the value and the rate. A rate of -1
    // makes the timer run.
    runtime->SetAttribute("TimeOutForAuxGun", "0 10 4.5 -1");
    player->LoadRuntimeFromXml(file.get(), runtime.get());
    ASSERT_TRUE(player->IsAuxGunTimerRunning());
    // Pausing sets the rate to 0 and leaves the value at 4.5. The pause is saved simply as that
    // rate, so the loaded timer stands still as well.
    player->PauseAuxGunTimeout(true);
    ref_ptr<tkx::cmn::XmlNode> saved = NewElement(file.get(), "Runtime");
    player->SaveRuntimeToXml(file.get(), saved.get());
    EXPECT_STREQ(saved->GetAttribute("TimeOutForAuxGun"), "0.0000 10.0000 4.5000 0.0000");
    Player* loaded = NewPlayer();
    loaded->LoadRuntimeFromXml(file.get(), saved.get());
    EXPECT_EQ(loaded->GetAuxGunTimer().GetRate(), 0.0f);
    EXPECT_EQ(loaded->GetAuxGunTimer().GetValue(), 4.5f);
}

TEST_F(PlayerMoney, ScriptsAddMoneyNotifyingByDefaultAndSwitchOnlyKnownPerks)
{
    // Each wrong answer calls error, which makes CallFunction return something other than
    // SCRIPT_OK. The player has no vehicle, hence no fuel and no room for cargo. The quest item
    // calls answer with the numbers 1 and 0, not with booleans.
    constexpr const char* kScript = R"(
function player_methods(player)
    player:AddMoney(40)
    player:AddMoney(2, false)
    player:ActivatePerk("no such perk", true)
    if player:IsPerkActive("no such perk") then error("perk") end
    if player:GetMoney() ~= 42 or player:GetFuel() ~= 0 or player:GetVehicle() ~= nil then error("read") end
    if player:AddQuestItem("letter") ~= 1 or player:RemoveQuestItem("nothing") ~= 0 then error("items") end
    if player:AddItemsToRepository("letter", 1) then error("cargo") end
    if player:GetGameTimeStr() ~= "000:00:00" then error("clock") end
end
)";
    Player* player = NewPlayer();
    ScriptServer* server = tkx::g_Kernel->GetScriptServer();
    ASSERT_EQ(server->Execute(kScript, "player_script_test"), SCRIPT_OK);
    sArgStack stack;
    stack.PushIn().SetObject(player);
    ASSERT_EQ(server->CallFunction("player_methods", stack, 0), SCRIPT_OK) << GetLastScriptError()->m_message.c_str();
    const Events events = application->TakeFullEvents();
    // The script adds 40 with the default and 2 with false, so exactly one 66559 shows that
    // notifying is the default.
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const auto& e) { return std::get<0>(e) == 66559; }), 1);
}

TEST_F(PlayerMoney, TheScriptFuelIsTheChassisFuel)
{
    constexpr const char* kScript = R"(
function player_fuel(player)
    return player:GetFuel(), player:GetMaxFuel()
end
)";
    Player* player = NewPlayer();
    Vehicle* hauler = NewHauler();
    // The player has no fuel of its own: the script reads that of the vehicle, which therefore has
    // to be added before the call.
    player->AddChild(hauler);
    hauler->GetFuelValue().Value().Set(40.0f);
    ScriptServer* server = tkx::g_Kernel->GetScriptServer();
    ASSERT_EQ(server->Execute(kScript, "player_fuel_test"), SCRIPT_OK);
    sArgStack stack;
    stack.PushIn().SetObject(player);
    ASSERT_EQ(server->CallFunction("player_fuel", stack, 2), SCRIPT_OK) << GetLastScriptError()->m_message.c_str();
    // The function returns the fuel and then the maximum, so the maximum of 100 lies at index 0
    // and the fuel of 40 at index 1.
    EXPECT_FLOAT_EQ(stack.m_out[1].GetFloat(), 40.0f) << "results come last first";
    EXPECT_FLOAT_EQ(stack.m_out[0].GetFloat(), 100.0f);
}

}  // namespace
}  // namespace playermoneytest
