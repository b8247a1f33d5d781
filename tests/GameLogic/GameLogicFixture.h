// A game logic for the tests, with recording stand-ins for the managers of other subsystems
// (registered under their class names while the fixture lives), a player and its vehicle, and
// game objects that write what happens to them into one trace.
#pragma once
#include "Core/Kernel.h"
#include "Core/Object.h"
#include "Core/Tokenizer.h"
#include "Engine/CameraParams.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GameManagers.h"
#include "GameLogic/GameObjectInterfaces.h"
#include "GameLogic/Net/NetTeamManager.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ProcessManager.h"
#include "Statistic/StatisticClasses.h"
#include "support/AssertRecorder.h"
#include "support/Crate.h"
#include "support/RepositoryFile.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace gamelogicfixture {

// One list for the whole program, since the static of an inline function is shared by the source
// files that include it. Different kinds of object write here, so a test can compare their order;
// the fixture empties it before each test.
inline std::vector<std::string>& Trace()
{
    static std::vector<std::string> trace;
    return trace;
}

// An updating object that records its updates, pending changes (queuing itself again each
// time) and events.
class Recorder : public ai::Obj {
public:
    // Lets a test hang another object below a recorder, as the cinematic test does to see whether
    // children are included.
    bool CanAddChild(const tkx::Class*) const override { return true; }
    void Update(float dt, int updateKind) override
    {
        Trace().push_back("update");
        lastDt = dt;
        lastKind = updateKind;
        ++updates;
    }
    void ApplyPendingChanges() override
    {
        Trace().push_back("pending");
        // One queued entry is thus enough for a whole test: each pass over the pending list leaves
        // one more "pending" in the trace and so marks where that pass ran.
        ai::theObjects->AddToPendingList(this);
    }
    bool ProcessEvent(const ai::GameEvent& event) override
    {
        Trace().push_back("event " + std::to_string(event.m_eventId));
        return true;
    }
    // The -1 values cannot be mistaken for a step of 0 or kind 0, both of which a real update may
    // pass.
    float lastDt = -1.0f;
    int lastKind = -1;
    int updates = 0;
};

// Writes from its destructor, so the trace shows when the container really deletes the object and
// not when Remove was called on it.
class Doomed : public ai::Obj {
public:
    ~Doomed() override { Trace().push_back("deleted"); }
};

class Vehicle : public ai::Obj, public ai::IVehicleControls {
public:
    void ClearControlFlags() override { controlFlags = 0; }
    void SetHeadlights(bool on) override { headlights = on; }
    // Starts with bits set, so that a test can see ClearControlFlags take effect.
    unsigned controlFlags = 0xFF;
    bool headlights = false;
};

// Records what the game logic asks of a player. Its vehicle is null until a test sets one, and
// each request for it goes into the trace even then.
class Player : public ai::Obj, public ai::IPlayer {
public:
    void OnAddedToGame() override { ++added; }
    ai::Obj* GetVehicle() override
    {
        Trace().push_back("vehicle");
        return vehicle;
    }
    void SetControlInput(const CameraParams&) override {}
    // The group is used as an index unchecked, so it must lie between 0 and 5.
    void SetFireButton(int group, bool pressed) override { fire[group] = pressed; }
    void RefreshInfoCone() override
    {
        // The hook is optional, and calling an empty std::function would throw.
        if (onRefreshInfoCone)
            onRefreshInfoCone();
    }
    void SetCompassDestination(int objectId) override { compassDestination = objectId; }
    std::function<void()> onRefreshInfoCone;
    ai::Obj* vehicle = nullptr;
    int compassDestination = -1;
    int added = 0;
    // All pressed at the start, so a release is visible group by group.
    bool fire[6] = {true, true, true, true, true, true};
};

struct ManagerCounts {
    int profileSaves = 0;
    int networkShutdowns = 0;
    // An input, not a count: a test sets it and FakeNetwork answers with it from then on.
    int networkMode = ai::NO_NETWORK_GAME;
    // The shells sent to the server.
    std::vector<ai::ObjId> createdShells;
    // The weapon updates sent: the fire mask, bit 15 the reload flag.
    std::vector<uint32_t> weaponUpdates;
    // In order of registration, so a name's index here is the number FakeAI returned for it.
    std::vector<std::string> aiFunctions;
    // Stays at -1 until an update passes a step, which tells an update that never ran from one
    // with step 0.
    float aiStep = -1.0f;
};

inline ManagerCounts& Counts()
{
    static ManagerCounts counts;
    return counts;
}

class FakeProfiles : public Object, public ai::IProfileManager {
public:
    void SaveCurrentProfile() override { ++Counts().profileSaves; }
    static tkx::Class s_class;
    tkx::Class* GetClass() const override { return &s_class; }
};
// Defined after the class because its size and its creating function need the complete type. The
// string is the name under which the kernel finds the class, so it must be the one the game logic
// asks for.
inline tkx::Class FakeProfiles::s_class = {"ProfileManager", sizeof(FakeProfiles),
                                           tkx::CreateInstanceOf<FakeProfiles>, &Object::StaticClass};

// Records shutdowns, shells and weapon updates in Counts and takes its mode from there. The
// remaining calls do nothing or give fixed answers such as false and 0.
class FakeNetwork : public Object, public ai::INetwork {
public:
    int GetNetworkMode() const override { return Counts().networkMode; }
    // Fixed and not 0, so a test can see that the game logic passes on the network's own answer.
    unsigned GetNetworkDifficulty() const override { return 2; }
    void Update(float) override {}
    void Shutdown() override { ++Counts().networkShutdowns; }
    void DrawPlayersTable() override {}
    int GetTeamCount() const override { return 0; }
    void ResetStatistics() override {}
    void DumpStatistics() override {}
    void DumpFrequencyTable() override {}
    void GetStatisticsLines(tkx::Vector<CStr>&, tkx::Vector<CStr>&) override {}
    int GetNetworkGameType() const override { return 0; }
    void SendVehicleDamage(ai::ObjId, const CStr&, float, float, int, int, int) override {}
    void SendCreateShell(const ai::Obj& shell) override { Counts().createdShells.push_back(shell.GetId()); }
    void SendWeaponUpdate(uint16_t fireMask, bool reload) override
    {
        // Packs both arguments into one number that a test can compare: mask 0x0003 with a reload
        // becomes 0x8003. A mask that used bit 15 itself could not be told from a reload.
        Counts().weaponUpdates.push_back(fireMask | (reload ? 0x8000u : 0u));
    }
    bool RespawnBot(ai::Obj*) override { return false; }
    bool Play() override { return false; }
    void SendDeleteObject(ai::ObjId) override {}
    void SendReplaceVehiclePart(const ai::Obj&, const CStr&, int, int) override {}
    void SendAddObjToRepository(const ai::Obj&, int) override {}
    int32_t GetClockOffset() const override { return 0; }
    bool GetParticipantClockOffset(size_t, int32_t&) const override { return false; }
    bool StartServer(const CStr&, uint16_t, const CStr&, const CStr&, const CStr&, int, uint8_t, uint8_t, uint8_t, int,
                     uint32_t) override
    {
        return false;
    }
    bool ConnectToServer(const tkx::NetAddress&, const CStr&, const CStr&) override { return false; }
    bool Stop() override { return false; }
    bool OpenLocators(bool) override { return false; }
    bool AreLocatorsOpen() const override { return false; }
    bool SendServerQuery() override { return false; }
    bool JoinTeam(int) override { return false; }
    bool JoinSpectators() override { return false; }
    const tkx::NetPacketGameStats& GetGameStats() const override { return m_stats; }
    const ai::NetTeamManager& GetTeams() const override { return m_teams; }
    bool IsGameFinished() const override { return false; }
    static tkx::Class s_class;
    tkx::Class* GetClass() const override { return &s_class; }

private:
    // Members and not temporaries, since GetGameStats and GetTeams return references to them.
    tkx::NetPacketGameStats m_stats;
    ai::NetTeamManager m_teams;
};
inline tkx::Class FakeNetwork::s_class = {"Network", sizeof(FakeNetwork), tkx::CreateInstanceOf<FakeNetwork>,
                                          &Object::StaticClass};

class FakeAI : public Object, public ai::IAIManager {
public:
    int RegisterFunction(const char* name, ai::AIFunction) override
    {
        Counts().aiFunctions.push_back(name);
        // The index of the name just added: 0 for the first, 1 for the second. Numbering starts
        // again at 0 when the fixture resets Counts.
        return int(Counts().aiFunctions.size()) - 1;
    }
    void SetFrameStep(float dt, int) override { Counts().aiStep = dt; }
    static tkx::Class s_class;
    tkx::Class* GetClass() const override { return &s_class; }
};
inline tkx::Class FakeAI::s_class = {"AIManager", sizeof(FakeAI), tkx::CreateInstanceOf<FakeAI>,
                                     &Object::StaticClass};

class GameLogicTest : public ::testing::Test {
protected:
    GameLogicTest()
    {
        testlog::Open();
        Trace().clear();
        Counts() = ManagerCounts{};
        // The kernel may know these two classes already. Only those added here are noted, so the
        // teardown does not unregister a class that was there before the test.
        for (tkx::Class* cl : {ai::ObjContainer::StaticClass(), ai::DynamicScene::StaticClass()})
            if (!tkx::g_Kernel->FindClass(cl->m_name))
                registered.push_back(cl);
        registered.insert(registered.end(), std::begin(kFakes), std::end(kFakes));
        // Has to come before the GameLogic is made, because its constructor already sets up the
        // object container.
        for (tkx::Class* cl : registered)
            tkx::g_Kernel->RegisterClass(cl);
        logic = std::make_unique<ai::GameLogic>();
        ai::g_GameLogic = logic.get();
        // Init reads the charisma tables, a critical error when they are missing.
        ai::g_GlobalProperties.m_charismaPath = test::RepositoryFile("data/gamedata/Charisma.xml").c_str();
    }
    ~GameLogicTest() override
    {
        // AddPlayer registers the player under this name, but the container owns the object. The
        // name goes first so that it never points at a deleted player.
        tkx::g_Kernel->UnregisterGlobalObject("g_Player");
        events.reset();
        // As a level's end does: the objects go before the worlds their bodies live in.
        if (ai::theObjects)
            ai::theObjects->Clear(true);
        // Null when the test destroyed the GameLogic itself, as the setup test does; the container
        // is then gone too, hence the check above.
        if (logic)
            logic->Done();
        logic.reset();
        // The class records go last, since the objects made from them refer to them through
        // GetClass.
        for (tkx::Class* cl : registered)
            tkx::g_Kernel->UnregisterClass(cl);
        ai::g_GlobalProperties.m_physicStepTime = savedStep;
        ai::g_GlobalProperties.m_charismaPath = savedCharismaPath;
    }

    // Init, a game-event queue and the level loaded.
    void StartGame()
    {
        // The order matters: Init builds the worlds and managers, the event queue is made global
        // next, and only SetInitialised lets Update do its work. A test that calls Init alone gets
        // a logic whose Update returns without effect.
        logic->Init();
        events = std::make_unique<ai::ProcessManager>();
        events->SetGlobal();
        logic->SetInitialised();
    }
    template <class Kind> Kind* Add(Kind* obj)
    {
        // The container owns the object from here and frees it at the teardown, so a test must not
        // delete it. It also gives the object its id.
        ai::theObjects->AddObject(obj);
        return obj;
    }
    void SwitchPlayerPhysics()
    {
        tkx::Tokenizer arguments("ai_switch_player_physics");
        // The command only leaves a request. The switch happens in the next Update, after the
        // physics ticks, so two calls before one Update cancel each other.
        logic->OnConsoleCommand(ai::GameLogic::kSwitchPlayerPhysicsCommand, arguments);
    }
    // Drains the container's queue of pending changes made before the test's trace starts.
    void Settle()
    {
        // The drain itself can write to the trace, which is why the trace is emptied after it and
        // not before.
        ai::theObjects->DeleteMarkedObjects();
        Trace().clear();
    }

    static constexpr tkx::Class* kFakes[] = {&FakeProfiles::s_class, &FakeNetwork::s_class, &FakeAI::s_class};
    // The classes the fixture registered, unregistered at its end.
    std::vector<tkx::Class*> registered;
    test::AssertRecorder asserts;
    // The game's statistics (its game time among them) are made by class name.
    statisticclasses::RegisteredKinds statisticKinds;
    // Crates made from this record are cleared in the destructor's body, before the members are
    // destroyed, so the record outlives them.
    test::CratePrototypeInfo crateRecord;
    // This and the charisma path below are copied before the constructor's body runs, and the body
    // overwrites the path.
    float savedStep = ai::g_GlobalProperties.m_physicStepTime;
    CStr savedCharismaPath = ai::g_GlobalProperties.m_charismaPath;
    std::unique_ptr<ai::GameLogic> logic;
    std::unique_ptr<ai::ProcessManager> events;
};

}  // namespace gamelogicfixture
