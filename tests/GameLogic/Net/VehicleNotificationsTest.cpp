// The client's handlers of the server's vehicle notifications over a live world with a hauler:
// damage, a repair, a part replaced in a slot and a gun given to the local vehicle. A server's values are
// checked first: a refused packet changes nothing and leaves one "net_err: " line, and a check that
// refuses again within the minute leaves none.
#include "../LevelGameLogic.h"
#include "../PlayerWorldFixture.h"

#include "GameLogic/Net/NetObjectPackets.h"
#include "GameLogic/Net/NetTeamManager.h"
#include "GameLogic/Net/NetTextFields.h"
#include "GameLogic/Net/NetVehiclePackets.h"
#include "GameLogic/Net/Network.h"
#include "GameLogic/Objects/Cabin.h"
#include "GameLogic/Objects/SpecialWare.h"
#include "GameLogic/SkinManager.h"
#include "support/ConsolePrints.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// As the first base it registers the network, team and skin classes before LevelGameLogic is
// constructed.
struct NotificationClasses {
    livetest::ScopedClass network{ai::Network::StaticClass()};
    livetest::ScopedClass teams{ai::NetTeamManager::StaticClass()};
    livetest::ScopedClass skins{ai::SkinManager::StaticClass()};
};

class VehicleNotifications : protected NotificationClasses,
                             protected levelgamelogic::LevelGameLogic,
                             public playerworld::PlayerWorld {
protected:
    // Both the player and the hauler are registered as server objects, because the handlers find
    // their target by the server id in the packet.
    VehicleNotifications()
    {
        local = NewPlayer();
        hauler = NewHauler();
        local->AddChild(hauler);
        container->AddServerObject(local, -1);
        container->AddServerObject(hauler, -1);
        logic->AddPlayer(local);
    }
    ai::Network& network() const { return *static_cast<ai::Network*>(logic->GetNetwork()); }
    static int ErrorLines(const test::ConsolePrints& console)
    {
        int count = 0;
        // The prefix must stand at the very start of the line, which is what rfind with position 0
        // tests. Each match adds one.
        for (const std::string& line : console.Lines())
            count += line.rfind("net_err: ", 0) == 0;
        return count;
    }
    uint32_t HaulerId() const { return static_cast<uint32_t>(hauler->GetServerId()); }
    int PrototypeId(const char* name) const { return ai::GetPrototypeManager()->GetPrototypeId(CStr(name)); }

    ai::Player* local = nullptr;
    ai::Vehicle* hauler = nullptr;
};

// Packets are written to bytes and given straight to the handler, so no connection is needed.
TEST_F(VehicleNotifications, DamageReachesThePartOrTheHealthAndBadValuesAreRefused)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        const char* slot;
        float health;
        float durability;
        bool dead;
        bool unknownVehicle;
        // The expected drop in health and the number of error lines. A refused packet has a loss
        // of 0.
        float healthLoss;
        int errors;
    };
    // The order of rows matters. The NaN row makes the damage check write its line, so the
    // infinite value after it is refused silently. An unknown part still costs a live vehicle its
    // 7 health, but a dead one loses nothing.
    const Case cases[] = {
        {"a part's damage", "CABIN", 10.0f, 5.0f, false, false, 10.0f, 0},
        {"an unknown part on a live vehicle: the health share", "NOWHERE", 7.0f, 5.0f, false, false, 7.0f, 1},
        {"an unknown part on a dead vehicle", "NOWHERE", 7.0f, 5.0f, true, false, 0.0f, 0},
        {"an unknown vehicle", "CABIN", 10.0f, 5.0f, false, true, 0.0f, 0},
        {"a NaN health damage", "CABIN", kNaN, 5.0f, false, false, 0.0f, 1},
        {"an infinite durability damage: its check wrote its line", "CABIN", 10.0f, INFINITY, false, false, 0.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const uint32_t flags = hauler->GetFlags();
        if (c.dead)
            hauler->SetFlags(flags | ai::OF_DEAD);
        tkx::NetPacketDamageVehicle damage;
        // Seven past the hauler's id names no registered object, and the handler then ignores the
        // packet without a line.
        damage.vehicleServerId = c.unknownVehicle ? HaulerId() + 7 : HaulerId();
        damage.partSlotHash = tkx::GetPartSlotHash(c.slot);
        damage.healthDamage = c.health;
        damage.durabilityDamage = c.durability;
        // Damage adds up over the rows, so each row compares with the health just before its own
        // packet.
        const float before = hauler->GetHealthValue().GetValue();
        test::ConsolePrints console;
        ai::Network::OnDamageVehicle(network(), damage.Write(), 0);
        EXPECT_FLOAT_EQ(before - hauler->GetHealthValue().GetValue(), c.healthLoss);
        EXPECT_EQ(ErrorLines(console), c.errors);
        // Puts back the flags from before the row, so the dead flag does not carry over to the
        // next one.
        hauler->SetFlags(flags);
    }
    test::ConsolePrints console;
    // Just the two leading bytes, kind and command. The packet cannot be read, and this failure
    // writes a line of its own although the value check is already held back.
    const std::vector<uint8_t> truncated{tkx::PACKET_DAMAGE_VEHICLE, tkx::CMD_SRV_DAMAGE_VEHICLE};
    ai::Network::OnDamageVehicle(network(), truncated, 0);
    EXPECT_EQ(ErrorLines(console), 1) << "a short packet";
}

TEST_F(VehicleNotifications, ARepairSetsTheMaximumThenTheValueWithASoundForTheLocalVehicleOnly)
{
    // This player is not the local one. Its hauler is repaired in the same way but must make no
    // sound.
    ai::Player* other = NewPlayer(false);
    ai::Vehicle* otherHauler = NewHauler();
    other->AddChild(otherHauler);
    container->AddServerObject(otherHauler, -1);
    struct Case {
        const char* what;
        ai::Vehicle* vehicle;
        uint8_t part;
        float first;
        float second;
        // The local chassis and cabin expect different sounds, one for health and one for
        // durability.
        int sound;  // 0: none
        int errors;
    };
    const Case cases[] = {
        {"the local chassis", hauler, tkx::NetPacketHealVehicle::kChassis, 300.0f, 250.0f, ai::AE_HEALTH_ADDED, 0},
        {"the local cabin", hauler, tkx::NetPacketHealVehicle::kCabin, 90.0f, 80.0f, ai::AE_DURABILITY_ADDED, 0},
        {"another player's chassis", otherHauler, tkx::NetPacketHealVehicle::kChassis, 310.0f, 260.0f, 0, 0},
        {"a NaN value", hauler, tkx::NetPacketHealVehicle::kChassis, 300.0f, NAN, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cabin's repair changes its durability, the chassis's the vehicle's health. It is
        // held by reference so that the reads after the handler see the new numbers.
        ai::BoundedValue& repaired = c.part == tkx::NetPacketHealVehicle::kCabin
                                         ? c.vehicle->GetCabin()->GetDurability()
                                         : static_cast<ai::BoundedValue&>(c.vehicle->GetHealthValue());
        const float max = repaired.GetMax();
        const float value = repaired.GetValue();
        tkx::NetPacketHealVehicle heal;
        heal.vehicleServerId = static_cast<uint32_t>(c.vehicle->GetServerId());
        heal.part = c.part;
        heal.firstValue = c.first;
        heal.secondValue = c.second;
        // Taking the events empties the list, so the sounds read below come from this packet
        // alone.
        application->TakeEvents();
        test::ConsolePrints console;
        ai::Network::OnHealVehicle(network(), heal.Write(), 0);
        // The first value is the maximum and the second the current value: 300 and 250 for the
        // local chassis. With a NaN in either place both must stay as they were.
        EXPECT_FLOAT_EQ(repaired.GetMax(), c.errors ? max : c.first);
        EXPECT_FLOAT_EQ(repaired.GetValue(), c.errors ? value : c.second);
        EXPECT_EQ(ErrorLines(console), c.errors);
        std::vector<int> sounds;
        for (const auto& [type, first, text] : application->TakeEvents())
            sounds.push_back(type);
        // The whole list is compared, so a second sound fails the test as much as a missing one.
        EXPECT_EQ(sounds, c.sound ? std::vector<int>{c.sound} : std::vector<int>{});
    }
}

TEST_F(VehicleNotifications, APartReplacementTakesOnlyAPrototypeThatFitsTheSlot)
{
    struct Case {
        const char* what;
        const char* slot;
        int prototype;
        const char* cabinAfter;  // null: the slot empty
        int errors;
    };
    // The basket row makes the prototype check write its line, so 99999 after it is refused
    // silently. The unknown slot fails a different check and still writes one.
    const Case cases[] = {
        {"a cabin of the slot's list", "CABIN", PrototypeId("cabin11"), "cabin11", 0},
        {"a basket into the cabin slot", "CABIN", PrototypeId("basket"), "cabin", 1},
        {"a prototype id beyond the prototypes: its check wrote its line", "CABIN", 99999, "cabin", 0},
        {"a slot the vehicle does not have", "NOWHERE", PrototypeId("cabin11"), "cabin", 1},
        {"-1 empties the slot", "CABIN", -1, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Earlier rows may leave cabin11 or an empty slot, so the plain cabin is put back before
        // each packet. The null test comes first because an empty slot has no part to ask for its
        // prototype.
        if (ai::VehiclePart* old = hauler->FindPart("CABIN"); !old || old->GetPrototypeId() != PrototypeId("cabin")) {
            if (old) {
                // The old part is taken out of its slot before it is removed, so the vehicle does
                // not go on holding it.
                hauler->SetPart("CABIN", nullptr, false);
                old->Remove();
            }
            hauler->SetPart("CABIN", New<ai::VehiclePart>("cabin"), false);
        }
        tkx::NetPacketReplaceVehiclePart replace;
        replace.vehicleServerId = HaulerId();
        replace.slotHash = tkx::GetPartSlotHash(c.slot);
        // The cast turns -1 into the largest 32-bit value, which the handler takes as a request to
        // empty the slot.
        replace.newPrototypeIndex = static_cast<uint32_t>(c.prototype);
        test::ConsolePrints console;
        ai::Network::OnReplaceVehiclePart(network(), replace.Write(), 0);
        // The part is looked up anew, since the packet may have replaced or removed the one found
        // earlier.
        const ai::VehiclePart* cabin = hauler->FindPart("CABIN");
        if (c.cabinAfter) {
            // Fatal, because the next line reads through the pointer.
            ASSERT_NE(cabin, nullptr);
            EXPECT_EQ(cabin->GetPrototypeId(), PrototypeId(c.cabinAfter));
        } else {
            EXPECT_EQ(cabin, nullptr);
        }
        EXPECT_EQ(ErrorLines(console), c.errors);
    }
}

TEST_F(VehicleNotifications, ARepositoryGunMustBeAGunPrototype)
{
    // The check writes its line for the first; the others within the minute are held back.
    int lines = 1;
    // A cabin is a real prototype but no gun, and 99999 is beyond the prototypes. Here -1 is
    // refused as well, whereas in a part replacement it empties the slot.
    for (const int prototype : {PrototypeId("cabin"), -1, 99999}) {
        SCOPED_TRACE(prototype);
        tkx::NetPacketCreateObject gift;
        gift.command = tkx::CMD_SRV_ADD_OBJ_TO_REPOSITORY;
        gift.object.serverId = tkx::kNetNoId;
        gift.object.parentServerId = tkx::kNetNoId;
        gift.object.prototypeIndex = static_cast<uint32_t>(prototype);
        // Clears earlier events, so the check below shows that the refused gift raised none.
        application->TakeEvents();
        test::ConsolePrints console;
        ai::Network::OnAddObjToRepository(network(), gift.Write(), 0);
        EXPECT_EQ(ErrorLines(console), lines);
        EXPECT_TRUE(application->TakeEvents().empty());
        lines = 0;
    }
}

}  // namespace
