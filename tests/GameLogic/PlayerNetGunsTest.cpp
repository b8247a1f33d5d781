// The aux and special guns of network games: the aux gun timer's pause and expiry for the local
// player, a bot and a remote player, the special gun used up, and the faults of a missing aux
// part and of a special slot part that is not a gun.
#include "LevelGameLogic.h"
#include "PlayerWorldFixture.h"

#include "GameLogic/Objects/Base/CriticalError.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/BotPlayer.h"
#include "GameLogic/Objects/BotPlayerPrototypeInfo.h"
#include "support/AssertRecorder.h"
#include "support/LogCapture.h"
#include "support/game/RecordingNetwork.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace playernetgunstest {
namespace {

using ai::Player;
using ai::Vehicle;
using Replacement = test::NetworkState::PartReplacement;

// Builds a world with one fighter and players of three kinds, then drives their aux gun timer and
// special gun through the player's updates and checks what left the slots. MakeRecord supplies the
// bot's prototype and leaves other class names to the player world. Tests mount guns with Fighter,
// set the timer or the shell counts, run a pass and compare the slots with the part replacements
// collected by the recording network. A spent gun of a local player or bot leaves its slot at
// once; for a remote player the slot stays filled and a replacement is sent.
ai::PrototypeInfo* MakeRecord(const CStr& className)
{
    if (className == "BotPlayer")
        return new ai::BotPlayerPrototypeInfo;
    return playerworld::MakePlayerRecord(className);
}

constexpr const char* kAux = "CABIN_BIG_GUN";
// Must equal the PartDescription id in kItems and the slot name given to the multiplayer type, or
// the gun would be mounted in one slot and looked for in another.
constexpr const char* kSpecial = "CABIN_SPECIAL_WEAPON";

// The special guns: charges of two, one with a pool of three, one without a limit.
const std::string kItems =
    "<Item Class='BotPlayer' Name='bot'/>"
    "<Item Class='TestLauncher' Name='auxGun' ModelFile='hauler_cannon' Mass='10' ResourceType='BIG_GUN'/>"
    "<Item Class='TestLauncher' Name='pooled' ModelFile='hauler_cannon' Mass='10' ChargeSize='2' "
    "  ShellsPoolSize='3' ResourceType='SPECIAL_WEAPON'/>"
    "<Item Class='TestLauncher' Name='unlimited' ModelFile='hauler_cannon' Mass='10' ChargeSize='2' "
    "  ResourceType='SPECIAL_WEAPON'/>" +
    vehicleworld::VehicleItem("fighter", vehicleworld::kHaulerEngine, vehicleworld::kHaulerParts, 4,
                              gunworld::kCabinGunSlots +
                                  "<PartDescription id='CABIN_SPECIAL_WEAPON' partResourceType='SPECIAL_WEAPON' "
                                  "lpName='LP_GUN02'/>");

// Local and Bot have their guns removed directly, while Remote has the removal sent as a part
// replacement, so a loop over the values covers both routes.
enum class Who { Local, Bot, Remote };

struct NetGunClasses {
    test::RecordingNetworkClass network;
};

// NetGunClasses stands first among the bases because C++ constructs bases in declaration order and
// destroys them in reverse: the recording network thus exists before the world is built and
// outlives it.
class NetGuns : protected NetGunClasses,
                protected levelgamelogic::LevelGameLogic,
                protected gunworld::GunClasses,
                public playerworld::PlayerWorld {
protected:
    NetGuns() : PlayerWorld(kItems, &MakeRecord)
    {
        ai::Gun::RegisterProperties();
        // The slot names come from the multiplayer type, so this single entry decides which part
        // is the aux gun and which is the special gun. The list is global and outlives the test,
        // hence the destructor empties it.
        ai::MultiplayerType type;
        type.m_name = "Deathmatch";
        type.m_baseSlotName = "CABIN_SMALL_GUN";
        type.m_auxSlotName = kAux;
        type.m_specialSlotName = kSpecial;
        ai::g_GlobalProperties.m_multiplayerTypes = {type};
    }
    ~NetGuns() override { ai::g_GlobalProperties.m_multiplayerTypes.clear(); }

    Player* NewOf(Who who)
    {
        if (who == Who::Bot)
            return New<ai::BotPlayer>("bot");
        return NewPlayer(who == Who::Local);
    }
    // The player's fighter with a gun of each prototype given in its slot.
    Vehicle* Fighter(Player* player, const std::vector<std::pair<const char*, const char*>>& guns)
    {
        Vehicle* vehicle = NewVehicle("fighter", CVector(64.0f, 5.0f, 64.0f));
        for (const auto& [slot, prototype] : guns)
            vehicle->SetPart(CStr(slot), New<gunworld::Launcher>(prototype), false);
        player->AddChild(vehicle);
        return vehicle;
    }
    static std::string SlotPart(const Vehicle& vehicle, const char* slot)
    {
        // A slot without a part gives an empty string, so one string comparison tells an empty
        // slot from one holding the wrong part.
        const ai::VehiclePart* part = vehicle.GetPartByName(CStr(slot));
        return part ? part->GetPrototypeInfo()->GetName().c_str() : "";
    }
    // The single-player frame for the local player, the server pass for the others.
    static void Pass(Player* player, Who who, float dt)
    {
        if (who == Who::Local)
            player->Update(dt, 0);
        else
            player->UpdateOnServer(dt);
    }
};

TEST_F(NetGuns, AnExpiredAuxGunLeavesTheOwnVehicleAtOnceAndARemoteOneThroughTheNetwork)
{
    for (Who who : {Who::Local, Who::Bot, Who::Remote}) {
        test::Network().partReplacements.clear();
        Player* player = NewOf(who);
        Vehicle* vehicle = Fighter(player, {{kAux, "auxGun"}});
        // Fetched before the expiry, since an emptied slot can no longer give the gun, while its
        // life state and prototype id are still checked.
        ai::VehiclePart* aux = vehicle->GetPartByName(CStr(kAux));
        player->StartAuxGunTimeout(1.0f);
        Pass(player, who, 0.6f);
        EXPECT_TRUE(player->IsAuxGunTimerRunning()) << int(who);
        EXPECT_EQ(SlotPart(*vehicle, kAux), "auxGun") << int(who);

        // The first 0.6 of the 1.0 leaves 0.4 and the gun stays; the second brings the total to
        // 1.2 and the timer runs out.
        Pass(player, who, 0.6f);
        EXPECT_FALSE(player->IsAuxGunTimerRunning()) << int(who);
        if (who == Who::Remote) {
            EXPECT_EQ(SlotPart(*vehicle, kAux), "auxGun") << "the client replaces it";
            EXPECT_EQ(test::Network().partReplacements,
                      (std::vector<Replacement>{{vehicle->GetId(), kAux, -1, aux->GetPrototypeId()}}));
        } else {
            EXPECT_EQ(SlotPart(*vehicle, kAux), "") << int(who);
            EXPECT_FALSE(aux->IsAlive()) << int(who);
            EXPECT_TRUE(test::Network().partReplacements.empty()) << int(who);
        }
    }
}

TEST_F(NetGuns, APausedTimerWarnsOnceWhenPausedAgainAndDoesNotRunDown)
{
    Player* player = NewPlayer();
    Vehicle* vehicle = Fighter(player, {{kAux, "auxGun"}});
    player->StartAuxGunTimeout(2.0f);
    const struct {
        bool pause;
        float rate;
        const char* warning;
    } cases[] = {{true, 0.0f, "Trying to pause timeout for aux gun for player, but it is already paused!!!"},
                 {false, -1.0f, "Trying to unpause timeout for aux gun for player, but it is already unpaused!!!"}};
    // The rows depend on their order: the first leaves the timer paused, which the second needs so
    // that its first call is silent and its second call gives the one warning.
    for (const auto& c : cases) {
        test::LogCapture log;
        player->PauseAuxGunTimeout(c.pause);
        player->PauseAuxGunTimeout(c.pause);
        EXPECT_EQ(log.texts(), std::vector<std::string>{c.warning});
        EXPECT_EQ(player->GetAuxGunTimer().GetRate(), c.rate);
        if (c.pause) {
            // At rate 0 even 100 seconds take nothing off the 2.0 left; at rate -1 the value falls
            // by one per second.
            player->CheckAuxGunTimeout(100.0f);
            EXPECT_TRUE(player->IsAuxGunTimerRunning());
            EXPECT_FLOAT_EQ(player->GetAuxGunTimer().GetValue(), 2.0f);
        }
    }
    // Exactly the 2.0 left is taken, giving 0, so reaching zero already counts as expiry.
    player->CheckAuxGunTimeout(2.0f);
    EXPECT_FALSE(player->IsAuxGunTimerRunning());
    EXPECT_EQ(SlotPart(*vehicle, kAux), "");
}

TEST_F(NetGuns, AVehicleWithoutTheAuxPartIsReportedAndNothingIsTaken)
{
    for (Who who : {Who::Local, Who::Remote}) {
        test::Network().partReplacements.clear();
        Player* player = NewOf(who);
        Vehicle* vehicle = Fighter(player, {{"CABIN_SMALL_GUN", "auxGun"}});
        player->StartAuxGunTimeout(0.5f);
        test::AssertRecorder asserts;
        test::LogCapture log;
        player->CheckAuxGunTimeout(1.0f);
        EXPECT_EQ(asserts.texts(), std::vector<std::string>{ai::kCriticalError});
        EXPECT_EQ(log.texts(), std::vector<std::string>{std::string("Error: vehicle of ") + player->Describe().c_str() +
                                                        " hasn't part 'CABIN_BIG_GUN'"});
        // The timer ends even though no aux gun was found, and the gun in the other slot is not
        // taken in its place.
        EXPECT_FALSE(player->IsAuxGunTimerRunning());
        EXPECT_EQ(SlotPart(*vehicle, "CABIN_SMALL_GUN"), "auxGun");
        EXPECT_TRUE(test::Network().partReplacements.empty());
    }
}

TEST_F(NetGuns, TheSpecialGunGoesOnlyOnceItsChargeAndItsLimitedPoolAreEmpty)
{
    // A shell in the charge (1/0) or in the pool (0/2) is enough to keep the gun. With 0/0 both
    // prototypes count as used up, the one without a limit included.
    const struct {
        const char* prototype;
        uint32_t charge, pool;
        Who who;
        bool usedUp;
    } cases[] = {
        {"pooled", 1, 0, Who::Local, false},     {"unlimited", 1, 0, Who::Local, false},
        {"pooled", 0, 2, Who::Local, false},     {"pooled", 0, 0, Who::Local, true},
        {"unlimited", 0, 0, Who::Bot, true},     {"pooled", 0, 0, Who::Remote, true},
    };
    for (const auto& c : cases) {
        test::Network().partReplacements.clear();
        Player* player = NewOf(c.who);
        Vehicle* vehicle = Fighter(player, {{kSpecial, c.prototype}});
        auto* gun = static_cast<ai::Gun*>(vehicle->GetPartByName(CStr(kSpecial)));
        gun->SetShellsInCurrentCharge(c.charge);
        gun->SetShellsInPool(c.pool);
        player->SetSpecialGunGiven(true);
        player->UpdateOnServer(0.1f);
        const std::string row = std::string(c.prototype) + " " + std::to_string(c.charge) + "/" + std::to_string(c.pool);
        // The given flag falls for a remote player as well, although its gun still fills the slot
        // here.
        EXPECT_EQ(player->IsSpecialGunGiven(), !c.usedUp) << row;
        const bool takenHere = c.usedUp && c.who != Who::Remote;
        EXPECT_EQ(SlotPart(*vehicle, kSpecial), takenHere ? "" : c.prototype) << row;
        EXPECT_EQ(gun->IsAlive(), !takenHere) << row;
        const std::vector<Replacement> sent =
            c.usedUp && c.who == Who::Remote
                ? std::vector<Replacement>{{vehicle->GetId(), kSpecial, -1, gun->GetPrototypeId()}}
                : std::vector<Replacement>{};
        EXPECT_EQ(test::Network().partReplacements, sent) << row;
    }
}

TEST_F(NetGuns, AnEmptySpecialSlotKeepsTheGunGivenAndAPartThatIsNoGunIsSkipped)
{
    Player* player = NewPlayer();
    Vehicle* vehicle = Fighter(player, {});
    player->SetSpecialGunGiven(true);
    player->UpdateOnServer(0.1f);
    EXPECT_TRUE(player->IsSpecialGunGiven());

    vehicle->SetPart(CStr(kSpecial), New<ai::VehiclePart>("basket"), false);
    // Stops the test if the part was refused, since the rest would then only repeat the empty slot
    // case.
    ASSERT_EQ(SlotPart(*vehicle, kSpecial), "basket");
    // The recorder collects the failed kind check as text, so the test can go on to see that flag
    // and part are unchanged.
    test::AssertRecorder asserts;
    player->UpdateOnServer(0.1f);
    EXPECT_EQ(asserts.texts(), std::vector<std::string>{"IS_KIND_OF( vp, Gun )"});
    EXPECT_TRUE(player->IsSpecialGunGiven());
    EXPECT_EQ(SlotPart(*vehicle, kSpecial), "basket");
}

}  // namespace
}  // namespace playernetgunstest
