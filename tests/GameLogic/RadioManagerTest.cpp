// The radio manager: the requests of deaths with their witnesses, broken parts, critical hits, the
// player's hits, sides turned hostile and sightings; the network game's silence, the pause and
// the subscriptions it drops; and the vehicles of other sides that subscribe it.
#include "PlayerWorldFixture.h"

#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Relationship.h"
#include "support/AssertRecorder.h"
#include "support/TestLog.h"
#include "support/XmlTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace radiotest {
namespace {

using namespace ai;

// Side 1 is the player's; 2 is its enemy and 3 neutral to it; 4 is hostile to everybody.
const char* const kSides = "<relationship MinPlayerID='1' MaxPlayerID='4' DefaultTolerance='enemy'>"
                           "<set forwhom='1' who='3' tolerance='neutral'/></relationship>";

// A hauler that sees the vehicles around it.
const std::string kWatcher = vehicleworld::VehicleItem(
    "watcher", vehicleworld::kHaulerEngine + " LookRadius='30' IntersectionRadius='3'", vehicleworld::kHaulerParts, 4);

using Request = std::tuple<int, int, std::string>;

// The fixture plugs its own relations and network switch into the shared services, then feeds
// events straight to the radio and reads what it posted. Vehicles reach the radio by their side,
// their distance and the event parameters.
class Radio : public playerworld::PlayerWorld {
protected:
    Radio() : PlayerWorld(kWatcher)
    {
        auto document = test::ParseDocument(kSides);
        auto root = test::NewHandle(*document);
        document->FirstChild(root.get(), "relationship");
        relations.LoadFromXml(document.get(), root.get());
        GetObjServices().relations = &relations;
        // The callback captures nothing because the flag is static, so a test can turn the network
        // game on in the middle and the next query sees it.
        GetLiveWorldServices().isNetworkGame = [] { return networkGame; };
        player = NewPlayer();
        radio = NewRadio();
        player->AddChild(radio);
        // Drains what the building of the player and radio posted, so that a test's first call
        // returns its own requests alone.
        Requests();
    }
    ~Radio() override
    {
        // The services outlive the fixture while relations is its member, so the pointer must be
        // cleared before that member goes. The static flag is reset too, or the next test would
        // start in a network game.
        GetObjServices().relations = nullptr;
        GetLiveWorldServices().isNetworkGame = nullptr;
        networkGame = false;
    }

    // The radio requests posted since the last call: (sender, class, key).
    std::vector<Request> Requests()
    {
        std::vector<Request> requests;
        // Taking the events empties the application's list, so events of other types are discarded
        // along with the requests.
        for (const auto& [type, sender, messageClass, zero, key] : application->TakeFullEvents())
            if (type == AE_RADIO_REQUEST)
                requests.emplace_back(sender, messageClass, key);
        return requests;
    }
    Vehicle* Watcher(int belong, float x)
    {
        // The height and z are fixed, so the distance between two vehicles is simply the
        // difference of their x, to be compared with the look radius of 30.
        Vehicle* vehicle = NewVehicle("watcher", CVector(x, 5.0f, 64.0f));
        vehicle->SetBelong(belong);
        return vehicle;
    }
    GameEvent From(int eventId, const Obj* sender, tkx::AIParam first = tkx::AIParam(),
                   tkx::AIParam second = tkx::AIParam())
    {
        // The event is passed to ProcessEvent by hand, so neither the queue nor a subscription is
        // needed for it to arrive. Without a sender the id is INVALID_ID.
        GameEvent event;
        event.m_eventId = eventId;
        event.m_sender = sender ? sender->GetId() : INVALID_ID;
        event.m_recipient = radio->GetId();
        event.m_param1 = first;
        event.m_param2 = second;
        return event;
    }
    // The queue's events of that id to the recipient, taken.
    std::vector<GameEvent> Queued(int eventId)
    {
        std::vector<GameEvent> queued;
        for (const GameEvent& event : game.events)
            if (event.m_eventId == eventId)
                queued.push_back(event);
        // The whole queue is cleared, not just the matching events. Whoever needs two kinds of
        // event from one step cannot call this twice.
        game.events.clear();
        return queued;
    }

    static inline bool networkGame = false;
    Relationship relations;
    Player* player = nullptr;
    RadioManager* radio = nullptr;
};

TEST_F(Radio, APausedRadioSaysNothingNotEvenASample)
{
    radio->PlaySample(17);
    // A sample's number travels in the sender's place, with class -1 and no key.
    EXPECT_EQ(Requests(), (std::vector<Request>{{17, -1, ""}}));
    radio->SetEnabled(false);
    radio->PlaySample(17);
    Vehicle* hauler = Watcher(3, 64.0f);
    radio->ProcessEvent(From(GE_UNDER_ATTACK, hauler, tkx::AIParam(player->GetId())));
    radio->ProcessEvent(From(GE_PLAYER_VEHICLE_CHANGED, player));
    EXPECT_TRUE(Requests().empty());
    radio->SetEnabled(true);
    radio->ProcessEvent(From(GE_PLAYER_VEHICLE_CHANGED, player));
    // Exactly one request, from the event after the radio was enabled again: what arrived during
    // the pause is dropped, not saved up.
    EXPECT_EQ(Requests(), (std::vector<Request>{{-1, 0, ""}}));
}

TEST_F(Radio, ADeathIsToldByTheVictimsSideAndEachWitness)
{
    Vehicle* victim = Watcher(2, 64.0f);
    Watcher(3, 70.0f);
    Watcher(4, 58.0f);
    // At x = 200 this vehicle is 136 away from the victim at 64, well beyond the look radius,
    // while the other two stand 6 away on either side.
    Vehicle* far = Watcher(3, 200.0f);
    radio->ProcessEvent(From(GE_OBJECT_DIE, victim));
    EXPECT_TRUE(Requests().empty()) << "a vehicle that is not destroyed";

    // The event alone proves nothing: the radio looks at the sender's health, so it must be at
    // zero before the same event is told.
    victim->GetChassis()->GetHealth().Value().Set(0.0f);
    radio->ProcessEvent(From(GE_OBJECT_DIE, victim));
    std::vector<Request> requests = Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.front(), Request(2, 0, "enemy_self_died"));
    // The victim's line must come first, but the order of the witnesses is not fixed, so the rest
    // is sorted. In a key the first word is the speaker's relation to the player, the second the
    // victim's relation to the speaker: side 3 is neutral to the player and an enemy of side 2,
    // hence "neutral_enemy_died".
    std::sort(requests.begin() + 1, requests.end());
    EXPECT_EQ(requests, (std::vector<Request>{{2, 0, "enemy_self_died"}, {3, 0, "neutral_enemy_died"},
                                              {4, 0, "enemy_enemy_died"}}));

    far->GetChassis()->GetHealth().Value().Set(0.0f);
    radio->ProcessEvent(From(GE_OBJECT_DIE, far));
    EXPECT_EQ(Requests(), (std::vector<Request>{{3, 0, "neutral_self_died"}})) << "nobody near";
    radio->ProcessEvent(From(GE_PART_BROKEN, victim));
    requests = Requests();
    std::sort(requests.begin(), requests.end());
    EXPECT_EQ(requests, (std::vector<Request>{{2, 2, "enemy_self_broken"}, {3, 2, "neutral_enemy_broken"},
                                              {4, 2, "enemy_enemy_broken"}}));
}

TEST_F(Radio, CriticalHitsSpeakForThePlayerAndInNetworkGames)
{
    Vehicle* own = Watcher(1, 64.0f);
    Vehicle* enemy = Watcher(2, 200.0f);
    Vehicle* neutral = Watcher(3, 300.0f);
    networkGame = true;
    // The first parameter is the attacker's side and the second tells a death (1) from a mere hit
    // (0). The player's vehicle speaks when it is the victim, or when side 1 hits an enemy; a
    // neutral victim and an enemy hit by side 3 give nothing, so three of the five events are
    // told.
    radio->ProcessEvent(From(GE_CRITICAL_HIT, own, tkx::AIParam(2), tkx::AIParam(0)));
    radio->ProcessEvent(From(GE_CRITICAL_HIT, own, tkx::AIParam(2), tkx::AIParam(1)));
    radio->ProcessEvent(From(GE_CRITICAL_HIT, enemy, tkx::AIParam(1), tkx::AIParam(1)));
    radio->ProcessEvent(From(GE_CRITICAL_HIT, neutral, tkx::AIParam(1), tkx::AIParam(0)));
    radio->ProcessEvent(From(GE_CRITICAL_HIT, enemy, tkx::AIParam(3), tkx::AIParam(0)));
    EXPECT_EQ(Requests(), (std::vector<Request>{{1, 3, "neutral_self_critical_hit"},
                                                {1, 3, "neutral_self_critical_death"},
                                                {1, 3, "neutral_enemy_critical_death"}}));

    // With its health at zero this death would be told outside a network game, so the silence
    // below comes from the network flag and not from a living victim.
    enemy->GetChassis()->GetHealth().Value().Set(0.0f);
    radio->ProcessEvent(From(GE_OBJECT_DIE, enemy));
    radio->ProcessEvent(From(GE_UNDER_ATTACK, neutral, tkx::AIParam(own->GetId())));
    radio->ProcessEvent(From(GE_RELATION_CHANGED, neutral, tkx::AIParam(1)));
    radio->ProcessEvent(From(GE_NOTICE_SOMEONE, enemy, tkx::AIParam(own->GetId())));
    EXPECT_TRUE(Requests().empty()) << "deaths, hits and sightings are silent in network games";
}

TEST_F(Radio, ThePlayersHitsAndQuarrelsAreToldOncePerSubscription)
{
    Vehicle* own = Watcher(1, 64.0f);
    Vehicle* trader = Watcher(3, 200.0f);
    game.events.clear();
    radio->ProcessEvent(From(GE_UNDER_ATTACK, trader, tkx::AIParam(own->GetId())));
    EXPECT_EQ(Requests(), (std::vector<Request>{{3, 4, "neutral_player_hit_me"}}));
    // Having spoken, the radio asks the vehicle to drop it: the message goes to the trader in the
    // radio's name, with the event's id as an id-typed parameter.
    const std::vector<GameEvent> dropped = Queued(GE_UNSUBSCRIBE);
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0].m_recipient, trader->GetId());
    EXPECT_EQ(dropped[0].m_sender, radio->GetId());
    EXPECT_EQ(dropped[0].m_param1.GetType(), tkx::AIPARAM_ID);
    EXPECT_EQ(dropped[0].m_param1.AsInt(), GE_UNDER_ATTACK);

    // The trader's side turned hostile: the first event is told, the unsubscribe then keeps the
    // second from reaching the radio.
    trader->AddEventRecipient(GE_UNDER_ATTACK, radio->GetId());
    trader->ProcessEvent(dropped[0]);
    trader->SendEvent(GE_UNDER_ATTACK, 0.0f, tkx::AIParam(own->GetId()), tkx::AIParam());
    std::vector<GameEvent> sent = Queued(GE_UNDER_ATTACK);
    EXPECT_TRUE(std::none_of(sent.begin(), sent.end(),
                             [this](const GameEvent& event) { return event.m_recipient == radio->GetId(); }));

    // The parameter is the side the relation changed towards. Side 2 is none of the player's
    // business; side 1 is, and that change both speaks and drops its own subscription.
    radio->ProcessEvent(From(GE_RELATION_CHANGED, trader, tkx::AIParam(2)));
    EXPECT_TRUE(Requests().empty()) << "another side's change";
    radio->ProcessEvent(From(GE_RELATION_CHANGED, trader, tkx::AIParam(1)));
    EXPECT_EQ(Requests(), (std::vector<Request>{{3, 5, "neutral_player_become_enemy"}}));
    EXPECT_EQ(Queued(GE_UNSUBSCRIBE).size(), 1u);

    // A hit on a vehicle that is already an enemy is no quarrel, and neither is a neutral hit by
    // someone other than the player.
    Vehicle* raider = Watcher(2, 300.0f);
    radio->ProcessEvent(From(GE_UNDER_ATTACK, raider, tkx::AIParam(own->GetId())));
    radio->ProcessEvent(From(GE_UNDER_ATTACK, trader, tkx::AIParam(raider->GetId())));
    EXPECT_TRUE(Requests().empty()) << "an enemy's hit or another attacker";
}

TEST_F(Radio, SightingsOfThePlayerHailWhilePerksLetNeutralsHail)
{
    Vehicle* own = Watcher(1, 64.0f);
    Vehicle* raider = Watcher(2, 200.0f);
    Vehicle* trader = Watcher(3, 300.0f);
    radio->ProcessEvent(From(GE_NOTICE_SOMEONE, raider, tkx::AIParam(own->GetId())));
    radio->ProcessEvent(From(GE_NOTICE_SOMEONE, trader, tkx::AIParam(own->GetId())));
    radio->ProcessEvent(From(GE_NOTICE_SOMEONE, trader, tkx::AIParam(raider->GetId())));
    radio->ProcessEvent(From(GE_NOTICE_SOMEONE, trader, tkx::AIParam(INVALID_ID)));
    // The first sighting gives two lines: the player's vehicle answers an enemy before the raider
    // speaks. The neutral trader's sighting gives its own line alone. Seeing the raider, or an id
    // with no object behind it, gives none.
    EXPECT_EQ(Requests(), (std::vector<Request>{{1, 1, "neutral_first_see_other"},
                                                {2, 1, "enemy_first_see_other"},
                                                {3, 1, "neutral_first_see_other"}}));
}

// A vehicle of another player is built with the local radio listening to its sightings, attacks
// and relation changes.
TEST_F(Radio, VehiclesSubscribeTheLocalRadio)
{
    game.events.clear();
    const Vehicle* hauler = Watcher(2, 64.0f);
    std::vector<std::vector<int>> subscriptions;
    for (const GameEvent& event : Queued(GE_SUBSCRIBE))
        subscriptions.push_back({event.m_recipient, event.m_sender, event.m_param1.AsInt()});
    const int h = hauler->GetId(), r = radio->GetId();
    // The messages are compared in order and by the events' numbers, so renumbering those events
    // or subscribing in another order fails here.
    EXPECT_EQ(subscriptions, (std::vector<std::vector<int>>{{h, r, 45}, {h, r, 48}, {h, r, 44}}));
}

}  // namespace
}  // namespace radiotest
