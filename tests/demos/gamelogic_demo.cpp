// gamelogic_demo: the game side of a level brought up in the game folder (build/game): the
// level descriptor data\maps\<map>.ssl, then the game logic's level start and server load,
// whose logged steps and vehicle-part prototypes (guns with their figures) it prints, then frames of 0.02 s, printing every
// new line of the log and, once per simulated second, the live objects, the physics ticks of that
// second, the awake bodies, the height of every prop and each chest's money and items. The engine
// world is the bare level descriptor over a flat collision terrain at the level's camera height
// (support/demos/HeadlessLevel.h).
// The player drives its vehicle at 10 units a second into the level's passage (the location
// "QuarryExit"); while the passage fades the frames keep to the clock, and once it departs the
// demo loads the map it leads to, as the interface will, and runs its frames. The player is a
// stand-in of the class that its own subsystem will bring; the props are the game's breakable
// objects; the vehicle is the game's, out of the simulation and moved by the demo with its
// placement on the ground.
// With --drive 0 the vehicle stands short of the passage.
//   gamelogic_demo [--map demo] [--frames 200] [--drive 1] [--game FOLDER]
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/console/IConsole.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/CameraParams.h"
#include "Engine/GameInterface.h"
#include "Engine/landscape/GeomObject.h"
#include "Engine/world/World.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/GameClasses.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GameObjectInterfaces.h"
#include "GameLogic/GeomRepository.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjectsInOrder.h"
#include "GameLogic/Objects/Base/PhysicObj.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/BreakableObject.h"
#include "GameLogic/Objects/Cabin.h"
#include "GameLogic/Objects/Chassis.h"
#include "GameLogic/Objects/Chest.h"
#include "GameLogic/Objects/Guns/GunPrototypeInfo.h"
#include "GameLogic/Objects/Location.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/VehiclePrototypeInfo.h"
#include "GameLogic/Objects/Wheel.h"
#include "GameLogic/PassageData.h"
#include "GameLogic/Placement.h"
#include "platform/Thread.h"
#include "platform/crash/ProcessState.h"
#include "support/HeadlessApplication.h"
#include "support/TempFolder.h"
#include "support/demos/DemoGameFolder.h"
#include "support/demos/HeadlessLevel.h"


#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 0.02f;
constexpr int kFramesPerSecond = 50;
constexpr const char* kPassage = "QuarryExit";
constexpr float kDriveSpeed = 10.0f;
constexpr float kDriveRunUp = 20.0f;
constexpr int kLevelsAtMost = 4;

// The player's vehicle: the game's vehicle (of its class, which the locations accept), its body
// and wheels without gravity and without collisions, moved by the demo along the ground that the
// game logic knows (the height of the level's landscape, which the demo does not load: 0) with the
// vehicle's own placement on the ground, where the locations sit too. The locations find it by its
// intersection sphere.
class DemoVehicle : public ai::Vehicle {
public:
    explicit DemoVehicle(const ai::VehiclePrototypeInfo* prototype) : ai::Vehicle(prototype) {}
    void PostBuild() override
    {
        ai::Vehicle::PostBuild();
        Float(*this);
        for (const WheelInfo& info : GetWheels())
            Float(*info.wheel);
    }
    void SetGodMode(bool on) override
    {
        ai::Vehicle::SetGodMode(on);
        tkx::LogLine(tkx::LOG_INFO, CStr("Demo vehicle: god mode ") + (on ? "on" : "off"));
    }

private:
    static void Float(ai::PhysicObj& body)
    {
        body.SetGravity(false);
        body.SuspendCollision(true);
    }
};

// The first player: its vehicle is carried along when it passes to another map.
class DemoPlayer : public ai::Obj, public ai::IPlayer {
public:
    void OnAddedToGame() override {}
    ai::Obj* GetVehicle() override { return ai::theObjects ? ai::theObjects->GetEntityByObjId(vehicle) : nullptr; }
    void SetControlInput(const CameraParams&) override {}
    void SetFireButton(int, bool) override {}
    void RefreshInfoCone() override {}
    void SetCompassDestination(int) override {}
    void PassToAnotherMap() override
    {
        ai::Obj::PassToAnotherMap();
        if (ai::Obj* carried = GetVehicle())
            carried->PassToAnotherMap();
    }
    ai::ObjId vehicle = ai::INVALID_ID;
    static tkx::Class s_class;
    tkx::Class* GetClass() const override { return &s_class; }
};
tkx::Class DemoPlayer::s_class = {"Player", sizeof(DemoPlayer), nullptr, &ai::Obj::StaticClass};

// Writes the locations' enter and leave events into the log.
class EventLogger : public ai::Obj {
public:
    bool ProcessEvent(const ai::GameEvent& event) override
    {
        const ai::Obj* obj = ai::theObjects->GetEntityByObjId(event.m_param1.AsInt());
        const ai::Obj* location = ai::theObjects->GetEntityByObjId(event.m_sender);
        const char* what =
            event.m_eventId == ai::GE_OBJECT_ENTERS_LOCATION ? "GE_OBJECT_ENTERS_LOCATION" : "GE_OBJECT_LEAVES_LOCATION";
        tkx::LogLine(tkx::LOG_INFO, CStr(what) + ": '" + (obj ? obj->GetName() : CStr()) + "' location '" +
                                        (location ? location->GetName() : CStr()) +
                                        FormatStr("' kind %d", event.m_param2.AsInt()));
        return true;
    }
};

template <class Kind> class DemoRecord : public ai::PrototypeInfo {
public:
    ai::Obj* CreateObject() const override { return new Kind; }
};

class VehicleRecord : public ai::VehiclePrototypeInfo {
public:
    ai::Obj* CreateObject() const override { return new DemoVehicle(this); }
};

ai::PrototypeInfo* MakeDemoRecord(const CStr& className)
{
    if (className == "Player")
        return new DemoRecord<DemoPlayer>;
    if (className == "Vehicle")
        return new VehicleRecord;
    return ai::CreatePrototypeInfo(className);
}

struct Options {
    std::string map = "demo";
    int frames = 200;
    // Off: the vehicle stands short of the passage and the level runs all its frames.
    bool drive = true;
    fs::path game;
};

bool ParseOptions(int argc, char** argv, Options& options)
{
    options.game = fs::path(platform::ExecutablePath()).parent_path().parent_path().parent_path() / "game";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        if (name == "--map")
            options.map = argv[i + 1];
        else if (name == "--frames")
            options.frames = std::max(1, std::atoi(argv[i + 1]));
        else if (name == "--game")
            options.game = argv[i + 1];
        else if (name == "--drive")
            options.drive = std::atoi(argv[i + 1]) != 0;
        else
            return false;
    }
    return true;
}

// The vehicle parts among the game's prototypes as the server load left them: the shapes their
// models gave them, and the chassis's and the cabin's own figures.
void PrintVehicleParts()
{
    const ai::PrototypeManager& prototypes = *ai::GetPrototypeManager();
    for (int id = 0; id < prototypes.GetCount(); ++id) {
        const auto* part = dynamic_cast<const ai::VehiclePartPrototypeInfo*>(prototypes.GetPrototypeInfo(id));
        if (!part)
            continue;
        char figures[96] = "";
        if (const auto* chassis = dynamic_cast<const ai::ChassisPrototypeInfo*>(part))
            std::snprintf(figures, sizeof figures, "; health %.0f, fuel %.0f", double(chassis->GetMaxHealth()),
                          double(chassis->GetMaxFuel()));
        else if (const auto* cabin = dynamic_cast<const ai::CabinPrototypeInfo*>(part))
            std::snprintf(figures, sizeof figures, "; top speed %.1f m/s, torque %.0f", double(cabin->GetMaxSpeed()),
                          double(cabin->GetMaxTorque()));
        else if (const auto* gun = dynamic_cast<const ai::GunPrototypeInfo*>(part))
            std::snprintf(figures, sizeof figures, "; %.0f shots a minute, charge %u, pool %u, %zu barrels, pitch %.0f to %.0f",
                          double(gun->GetFiringRate()), gun->GetChargeSize(), gun->GetShellsPoolSize(),
                          gun->GetFireLoadPoints().size(), double(gun->GetPitchLowStop() / ai::GunPrototypeInfo::kDegree),
                          double(gun->GetPitchHighStop() / ai::GunPrototypeInfo::kDegree));
        std::printf("part %s (%s): %zu shapes, %.0f kg, durability %.0f, %zu load points%s\n", part->GetName().c_str(),
                    part->GetClassName().c_str(), part->GetDescriptions().size(), double(part->GetMass()),
                    double(part->GetDurability()), part->GetLoadPoints().size(), figures);
    }
}

size_t LogSize()
{
    return test::ReadWholeFile(tkx::g_Kernel->m_log->GetPath().c_str()).size();
}

// The texts of the log's lines from the mark on; the mark after them.
size_t PrintLogLines(size_t mark)
{
    const std::string log = test::ReadWholeFile(tkx::g_Kernel->m_log->GetPath().c_str());
    std::istringstream lines(log.substr(std::min(mark, log.size())));
    for (std::string line; std::getline(lines, line);) {
        // The prefix ends with the time "hh:mm:ss" and a blank.
        const size_t time = line.find(':', line.find(':') + 1);
        const size_t blank = time == std::string::npos ? std::string::npos : line.find(' ', time);
        std::printf("log: %s\n", blank == std::string::npos ? line.c_str() : line.c_str() + blank + 1);
    }
    return log.size();
}

std::vector<ai::PhysicObj*> Props()
{
    std::vector<ai::PhysicObj*> props;
    for (ai::Obj* obj : ai::ObjectsOf<ai::Obj>())
        if (obj->IsKindOf(ai::BreakableObject::StaticClass()))
            props.push_back(static_cast<ai::PhysicObj*>(obj));
    return props;
}

// Each chest still there: its name, its money and the items it holds.
std::string ChestContents()
{
    std::string text;
    for (const ai::Chest* chest : ai::ObjectsOf<const ai::Chest>()) {
        if (chest->GetFlags() & ai::OF_REMOVED)
            continue;
        char entry[96];
        std::snprintf(entry, sizeof entry, "  %s %d money %d items", chest->GetName().c_str(), chest->GetMoney(),
                      chest->GetRepository()->GetItemsCount());
        text += entry;
    }
    return text;
}

// The logger hears every location's enter and leave events.
void ListenToLocations()
{
    auto* logger = new EventLogger;
    ai::theObjects->AddObject(logger);
    for (ai::Location* location : ai::ObjectsOf<ai::Location>()) {
        location->AddEventRecipient(ai::GE_OBJECT_ENTERS_LOCATION, logger->GetId());
        location->AddEventRecipient(ai::GE_OBJECT_LEAVES_LOCATION, logger->GetId());
    }
}

DemoPlayer* FirstPlayer(const ai::GameLogic& logic)
{
    return logic.GetPlayers().empty() ? nullptr : dynamic_cast<DemoPlayer*>(logic.GetPlayers()[0]);
}

// A vehicle for the player that has none, short of the level's passage and facing it.
void StartDrive(const ai::GameLogic& logic)
{
    DemoPlayer* player = FirstPlayer(logic);
    const auto* passage = dynamic_cast<ai::PhysicObj*>(ai::theObjects->GetEntityByObjName(kPassage));
    const ai::PrototypeManager* prototypes = ai::GetPrototypeManager();
    if (!player || player->GetVehicle() || !passage || !prototypes)
        return;
    player->vehicle = ai::theObjects->CreateNewObject(prototypes->FindPrototypeId("dustHauler"), "PlayerVehicle",
                                                      ai::INVALID_ID, player->GetBelong());
    auto* vehicle = dynamic_cast<DemoVehicle*>(player->GetVehicle());
    if (!vehicle)
        return;
    const CVector target = passage->GetPosition();
    vehicle->SetGamePositionOnGround(target - CVector(kDriveRunUp, 0.0f, 0.0f));
    vehicle->SetDirection(CVector(1.0f, 0.0f, 0.0f));
}

// The player's vehicle a frame nearer the passage, until a passage begins.
void Drive(const ai::GameLogic& logic)
{
    DemoPlayer* player = FirstPlayer(logic);
    auto* vehicle = player ? dynamic_cast<DemoVehicle*>(player->GetVehicle()) : nullptr;
    const auto* passage = dynamic_cast<ai::PhysicObj*>(ai::theObjects->GetEntityByObjName(kPassage));
    if (!vehicle || !passage || ai::g_PassageData)
        return;
    CVector toward = passage->GetPosition() - vehicle->GetPosition();
    toward.y = 0.0f;
    if (toward.Length() > kDriveSpeed * kFrame)
        vehicle->SetGamePositionOnGround(vehicle->GetPosition() + toward.Normalized() * (kDriveSpeed * kFrame));
}

// The level's frames; the map a departed passage leads to, empty when none departed.
std::string Run(const std::string& map, const Options& options, ai::GameLogic& logic, World& world)
{
    testsupport::HeadlessLevel level(logic, world);
    if (!level.Load(map, "gamelogic_demo"))
        return std::string();
    std::printf("level %s\n", map.c_str());
    size_t mark = LogSize();
    level.Start(level.GetCamera().WorldOrigin.y);
    ListenToLocations();
    StartDrive(logic);
    mark = PrintLogLines(mark);
    PrintVehicleParts();

    const float step = ai::g_GlobalProperties.m_physicStepTime;
    std::printf("%5s %8s %6s %6s  %s  %s\n", "time", "objects", "ticks", "awake", "prop heights", "chests");
    int ticks = 0;
    std::string next;
    for (int frame = 1; frame <= options.frames && next.empty(); ++frame) {
        // The kernel's frame step, as the application's frame takes it.
        tkx::g_Kernel->Update();
        if (options.drive)
            Drive(logic);
        logic.Update(kFrame, true);
        level.UpdateCells();
        ticks += static_cast<int>(std::lround(logic.GetSteppedPhysicsTime() / step));
        if (ai::g_PassageData && ai::g_PassageData->HasDeparted())
            next = ai::g_PassageData->GetMapName().c_str();
        else if (ai::g_PassageData)
            // The fade before the next map runs on the kernel's clock.
            platform::SleepMilliseconds(static_cast<unsigned>(kFrame * 1000.0f));
        mark = PrintLogLines(mark);
        if (frame % kFramesPerSecond != 0 && frame != options.frames && next.empty())
            continue;
        int awake = 0;
        std::string propHeights;
        for (ai::PhysicObj* prop : Props()) {
            awake += prop->IsEnabled() ? 1 : 0;
            char text[32];
            std::snprintf(text, sizeof text, " %.2f", prop->GetPosition().y);
            propHeights += text;
        }
        std::printf("%4.1fs %8d %6d %6d %s%s\n", frame * kFrame, ai::theObjects->GetCount(), ticks, awake,
                    propHeights.c_str(), ChestContents().c_str());
        ticks = 0;
    }
    return next;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: gamelogic_demo [--map NAME] [--frames N] [--drive 0|1] [--game FOLDER]\n");
        return 2;
    }
    if (!testsupport::EnterGameFolder(options.game, "gamelogic_demo"))
        return 1;
    testsupport::HeadlessApplication application("Skidrail.log");
    // The console's commands, "/conScript" among them, as the application's start-up gives them.
    if (tkx::IConsole* console = tkx::g_Kernel->GetEngineCfg()->GetConsole())
        console->Init(1024, 768);
    RegisterLandscapeClasses();
    ai::RegisterClasses();
    tkx::g_Kernel->RegisterClass(&DemoPlayer::s_class);

    auto* logic = new ai::GameLogic;
    ai::g_GameLogic = logic;
    tkx::GetGameInterface().gameLogic = logic;
    // The demo's stand-in classes make objects; every other class keeps the game's record.
    delete ai::GetPrototypeManager();
    auto* prototypes = new ai::PrototypeManager(&MakeDemoRecord);
    prototypes->SetRefreshObserver([](int id) { ai::g_GameLogic->OnPrototypeRefreshed(id); });
    ai::SetPrototypeManager(prototypes);
    logic->Init();
    // The demo's level and the ones its passages lead to, a few at most.
    std::string map = options.map;
    for (int level = 0; level < kLevelsAtMost && !map.empty(); ++level) {
        World world{WorldServices{}};
        map = Run(map, options, *logic, world);
    }
    ai::DiscardPendingPassage();
    tkx::DestroyGameLogic();
    return 0;
}
