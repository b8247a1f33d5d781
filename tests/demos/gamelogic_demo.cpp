// gamelogic_demo: the game side of a level brought up in the game folder (build/game): the
// level descriptor data\maps\<map>.ssl, then the game logic's level start and server load,
// whose logged steps and vehicle-part prototypes it prints, then frames of 0.02 s, printing once
// per simulated second the live objects, the physics ticks of that second, the awake bodies and
// the height of every prop. The engine world is the bare level descriptor over a flat collision
// terrain at the level's camera height; the player, the props ("BreakableObject") and the
// locations are stand-ins of the classes that their own subsystems will bring.
//   gamelogic_demo [--map demo] [--frames 200] [--game FOLDER]
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/console/IConsole.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/CameraParams.h"
#include "Engine/GameInterface.h"
#include "Engine/landscape/CollisionCells.h"
#include "Engine/landscape/GeomObject.h"
#include "Engine/level/Level.h"
#include "Engine/world/World.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/GameClasses.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GameObjectInterfaces.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PhysicObj.h"
#include "GameLogic/Objects/Base/PhysicObjPrototypeInfo.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Cabin.h"
#include "GameLogic/Objects/Chassis.h"
#include "Physics/Geom.h"
#include "Physics/Terrain.h"
#include "platform/crash/ProcessState.h"
#include "support/HeadlessApplication.h"
#include "support/TempFolder.h"
#include "support/demos/DemoGameFolder.h"

#include <ode/ode.h>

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
constexpr int kTerrainNodes = 64;

class DemoPlayer : public ai::Obj, public ai::IPlayer {
public:
    void OnAddedToGame() override {}
    ai::Obj* GetVehicle() override { return nullptr; }
    void SetControlInput(const CameraParams&) override {}
    void SetFireButton(int, bool) override {}
    void RefreshInfoCone() override {}
    static tkx::Class s_class;
    tkx::Class* GetClass() const override { return &s_class; }
};
tkx::Class DemoPlayer::s_class = {"Player", sizeof(DemoPlayer), nullptr, &ai::Obj::StaticClass};

class DemoLocation : public ai::Obj {
public:
    static tkx::Class s_class;
    tkx::Class* GetClass() const override { return &s_class; }
};
tkx::Class DemoLocation::s_class = {"Location", sizeof(DemoLocation), nullptr, &ai::Obj::StaticClass};

// A physical prop: one box of 1 x 1 x 1 and 20 kg in its own space.
class DemoProp : public ai::PhysicObj {
public:
    explicit DemoProp(const ai::PhysicObjPrototypeInfo* prototype) : ai::PhysicObj(prototype)
    {
        CreateSpace(false);
        m_box = dCreateBox(nullptr, 1, 1, 1);
        phys::SpaceAdd(GetOwnSpace(), m_box);
        phys::GeomSetData(m_box, this);
        dGeomSetBody(m_box, GetBody());
        dMass mass;
        dMassSetBoxTotal(&mass, 20, 1, 1, 1);
        dBodySetMass(GetBody(), &mass);
        SetAutoDisable(true, 0.3f, 0.3f, 10);
    }
    ~DemoProp() override { phys::GeomDestroy(m_box); }
    static tkx::Class s_class;
    tkx::Class* GetClass() const override { return &s_class; }

private:
    dGeomID m_box;
};
tkx::Class DemoProp::s_class = {"BreakableObject", sizeof(DemoProp), nullptr, &ai::PhysicObj::StaticClass};

template <class Kind> class DemoRecord : public ai::PrototypeInfo {
public:
    ai::Obj* CreateObject() const override { return new Kind; }
};

class PropRecord : public ai::PhysicObjPrototypeInfo {
public:
    ai::Obj* CreateObject() const override { return new DemoProp(this); }
};

ai::PrototypeInfo* MakeDemoRecord(const CStr& className)
{
    if (className == "Player")
        return new DemoRecord<DemoPlayer>;
    if (className == "Location")
        return new DemoRecord<DemoLocation>;
    if (className == "BreakableObject")
        return new PropRecord;
    return ai::CreatePrototypeInfo(className);
}

struct Options {
    std::string map = "demo";
    int frames = 200;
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
        std::printf("part %s (%s): %zu shapes, %.0f kg, durability %.0f, %zu load points%s\n", part->GetName().c_str(),
                    part->GetClassName().c_str(), part->GetDescriptions().size(), double(part->GetMass()),
                    double(part->GetDurability()), part->GetLoadPoints().size(), figures);
    }
}

// The texts of the log's lines from the mark on: the level start and the server load.
void PrintLoadLines(size_t mark)
{
    std::istringstream lines(test::ReadWholeFile(tkx::g_Kernel->m_log->GetPath().c_str()).substr(mark));
    for (std::string line; std::getline(lines, line);) {
        // The prefix ends with the time "hh:mm:ss" and a blank.
        const size_t time = line.find(':', line.find(':') + 1);
        const size_t blank = time == std::string::npos ? std::string::npos : line.find(' ', time);
        std::printf("log: %s\n", blank == std::string::npos ? line.c_str() : line.c_str() + blank + 1);
    }
}

std::vector<ai::PhysicObj*> Props()
{
    std::vector<ai::PhysicObj*> props;
    const ai::ObjIdTable& objects = ai::theObjects->GetAllObjects();
    for (int32_t slot = objects.GetHead(); slot >= 0; slot = objects.GetRecord(slot).next)
        if (ai::Obj* obj = objects.GetRecord(slot).obj; obj->IsKindOf(&DemoProp::s_class))
            props.push_back(static_cast<ai::PhysicObj*>(obj));
    return props;
}

void Run(const Options& options, ai::GameLogic& logic, World& world)
{
    CameraPose camera;
    const CStr path = CStr("data\\maps\\") + options.map.c_str() + ".ssl";
    if (!world.GetLevel().Load(path, camera, true)) {
        std::fprintf(stderr, "gamelogic_demo: level file %s not found\n", path.c_str());
        return;
    }
    const Level& level = world.GetLevel();
    const float side = static_cast<float>(level.m_levelSize) * 128.0f;
    const std::vector<float> heights(size_t(kTerrainNodes) * kTerrainNodes, camera.WorldOrigin.y);
    auto* terrain = static_cast<GeomObject*>(tkx::g_Kernel->New("GeomObjectLandscape"));
    terrain->SetGeom(phys::TerrainYCreate(ai::g_MainCollisionSpace, heights.data(), side, kTerrainNodes, true, false));
    phys::GeomEnable(terrain->GetGeom());
    CollisionCells cells;
    cells.Build(level.m_levelSize);
    SetCollisionCells(&cells);

    const size_t mark = test::ReadWholeFile(tkx::g_Kernel->m_log->GetPath().c_str()).size();
    logic.StartLevel(&world);
    logic.LoadServer(nullptr, nullptr, false, ai::SAVE_MODE_LEVEL, true, 15, 100);
    PrintLoadLines(mark);
    PrintVehicleParts();

    const float step = ai::g_GlobalProperties.m_physicStepTime;
    std::printf("%5s %8s %6s %6s  %s\n", "time", "objects", "ticks", "awake", "prop heights");
    int ticks = 0;
    for (int frame = 1; frame <= options.frames; ++frame) {
        logic.Update(kFrame, true);
        cells.Update();
        ticks += static_cast<int>(std::lround(logic.GetSteppedPhysicsTime() / step));
        if (frame % kFramesPerSecond != 0 && frame != options.frames)
            continue;
        int awake = 0;
        std::string propHeights;
        for (ai::PhysicObj* prop : Props()) {
            awake += prop->IsEnabled() ? 1 : 0;
            char text[32];
            std::snprintf(text, sizeof text, " %.2f", prop->GetPosition().y);
            propHeights += text;
        }
        std::printf("%4.1fs %8d %6d %6d %s\n", frame * kFrame, ai::theObjects->GetCount(), ticks, awake,
                    propHeights.c_str());
        ticks = 0;
    }

    logic.EndLevel();
    ai::theObjects->Clear(true);
    SetCollisionCells(nullptr);
    terrain->FreeGeom();
    delete terrain;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: gamelogic_demo [--map NAME] [--frames N] [--game FOLDER]\n");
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
    for (tkx::Class* cl : {&DemoPlayer::s_class, &DemoLocation::s_class, &DemoProp::s_class})
        tkx::g_Kernel->RegisterClass(cl);

    auto* logic = new ai::GameLogic;
    ai::g_GameLogic = logic;
    tkx::GetGameInterface().gameLogic = logic;
    // The demo's stand-in classes make objects; every other class keeps the game's record.
    delete ai::GetPrototypeManager();
    auto* prototypes = new ai::PrototypeManager(&MakeDemoRecord);
    prototypes->SetRefreshObserver([](int id) { ai::g_GameLogic->OnPrototypeRefreshed(id); });
    ai::SetPrototypeManager(prototypes);
    logic->Init();
    {
        World world{WorldServices{}};
        Run(options, *logic, world);
    }
    tkx::DestroyGameLogic();
    return 0;
}
