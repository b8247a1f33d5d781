// Every level of the game folder's data loaded in the running game with sound and music: the log
// names no server item that nothing defines, no unknown prototype or class and no missing file
// (sounds and music too), and every registered game class is made by a level (its objects,
// their parts and what their prototypes name) or stands in the table of the classes no level
// makes, with why.
#include "Core/Kernel.h"
#include "Core/rtClass.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/ObjectsInOrder.h"
#include "GameRun.h"
#include "platform/sound/SoundOutput.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

namespace gamerun {

namespace {

namespace fs = std::filesystem;

// The frames each level runs after its load: its spawns and scripts start.
constexpr int kFramesPerLevel = 10;

// Beginnings of the log lines that say the data names what does not exist.
const char* const kBadLines[] = {
    "Cant find server item",
    "Error: unknown prototype",
    "Cannot find object of prototype name",
    "Kernel::New -- class",
    "Warning: Unknown firing type",
    "Warning: Unknown damage type",
    "Error: cannot open",
    "Error: Can't open file",
    "Error: Can't read file",
    "Can't open file",
    "cannot load ",
    "DataServer: cannot read",
    "SoundServer: cannot add sound",
    "MusicServer: cannot read file",
    "Cannot load sound sample",
    "Cannot open sound stream",
    "Warning: PS: Can't load model",
    "ChildNodeFromXmlFile: cannot find",
    "Cannot read heightfield",
    "Cannot open watermap",
};

// The registered game classes that no level makes, each with why. The check fails on a class
// missing here and on a line whose class a level makes (that line goes).
const std::map<std::string, std::string> kNotMadeByALevel = {
    // Made at run time.
    {"Bullet", "a bullet launcher's shot, gone in the same call"},
    {"Shell", "the base of the shells, made as guns fire"},
    {"BlastWave", "made where a shell, a barrel or a zombie explodes"},
    {"Rocket", "a rocket launcher's shot"},
    {"Mine", "dropped by a mine pusher"},
    {"MortarShell", "a mortar's shot"},
    {"PlasmaBunch", "a plasma launcher's shot"},
    {"Thunderbolt", "a lightning gun's bolt"},
    {"EngineOilLocation", "an oil slick, dropped by a location pusher"},
    {"ParticleSplinter", "a splinter of something broken"},
    {"VehicleSplinter", "a splinter of a broken vehicle part"},
    {"CompositeObj", "the broken model of a breakable object"},
    {"GeomObj", "debris of something broken"},
    {"JointedObj", "debris of something broken"},
    {"RagDollObj", "the body of a dead unit"},
    {"BoxyBody", "the body of a simple physic object, made with it, never in the object list"},
    {"SphericBody", "the body of a simple physic object, made with it, never in the object list"},
    {"Bat", "sent out by a bat roost cloud when the player comes near"},
    {"Boss04Drone", "launched by the flying boss"},
    {"BotPlayer", "a bot of a network game"},
    {"SpawnManager", "a network game's spawn manager"},
    {"DynamicQuest", "made when a quest is taken"},
    {"DynamicQuestReach", "offered by a town during play"},
    {"DynamicQuestReachComplete", "put into the target town when a reach quest is taken"},
    {"DynamicQuestConvoy", "offered by a town that sends caravans during play"},
    {"CaravanTeam", "spawned by a level's wanderers manager out of sight, or sent by a town for a convoy"},
    {"VagabondTeam", "spawned by a level's wanderers manager out of sight"},
    {"DynamicQuestPeace", "offered by a friendly town when a neutral side turns hostile"},
    {"DynamicQuestDrugs", "offered by a town that sells drugs during play"},
    {"DynamicQuestSellDrugs", "offered by the buying towns when a drug load is taken"},
    {"DynamicQuestTreasure", "offered by a town during play"},
    {"DynamicQuestHunt", "offered by a town during play"},
    {"DynamicQuestDestroy", "offered by a town during play"},
    {"CinematicMover", "made by a script's cinematic"},
    {"NPCMotionController", "made by a script that moves a unit"},
    {"VehicleRoleBarrier", "taken by a vehicle's AI during play"},
    {"VehicleRoleBossBull", "taken by a vehicle's AI during play"},
    {"VehicleRoleBossToxo", "taken by a vehicle's AI during play"},
    {"VehicleRoleCheater", "taken by a vehicle's AI during play"},
    {"VehicleRoleCoward", "taken by a vehicle's AI during play"},
    {"VehicleRoleManiac", "taken by a vehicle's AI during play"},
    {"VehicleRoleMeat", "taken by a vehicle's AI during play"},
    {"VehicleRoleMeat8", "taken by a vehicle's AI during play"},
    {"VehicleRoleMines", "taken by a vehicle's AI during play"},
    {"VehicleRoleRam", "taken by a vehicle's AI during play"},
    {"VehicleRoleRockets", "taken by a vehicle's AI during play"},
    {"VehicleRoleSideAttack", "taken by a vehicle's AI during play"},
    {"VehicleRoleSniper", "taken by a vehicle's AI during play"},
    {"Zombie", "made by a zombie spawn when it wakes"},
    {"DetonationZombie", "made by a zombie spawn when it wakes"},
};

bool IsBadLine(const std::string& line)
{
    return std::any_of(std::begin(kBadLines), std::end(kBadLines),
                       [&](const char* text) { return line.starts_with(text); });
}

std::vector<std::string> LevelNames(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder / "data" / "maps"))
        if (entry.path().extension() == ".ssl")
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The classes of the live objects and the classes they derive from: a base class is made
// through its subclasses.
void AddLiveClasses(std::set<std::string>& made)
{
    for (const ai::Obj* object : ai::ObjectsOf<const ai::Obj>())
        for (const tkx::Class* cl = object->GetClass(); cl; cl = cl->m_fnGetParent ? cl->m_fnGetParent() : nullptr)
            made.insert(cl->m_name);
}

// The registered classes below Obj that can be made (abstract ones have no create function).
std::vector<std::string> GameClasses()
{
    tkx::Class** classes = nullptr;
    int count = 0;
    tkx::g_Kernel->GetClasses(classes, count);
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        if (classes[i]->m_fnCreateObject && classes[i]->IsKindOf(ai::Obj::StaticClass()))
            names.push_back(classes[i]->m_name);
    tkx::Release(classes);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST_F(GameRun, EveryLevelLoadsWithEverythingItsDataNames)
{
    // Sound and music on, mixed by the loopback device, so that their files are loaded too.
    ASSERT_TRUE(Start({.variables = {{"autoPlayVideo", "no"},
                                     {"profile", "tester"},
                                     {"timer_timestepvalue", "40"},
                                     {"snd_Enable", "yes"},
                                     {"mus_Enable", "yes"}},
                       .arguments = {"-con", "-map", "MainMenu"},
                       .prepare = WriteTesterProfile,
                       .made = [] { platform::SelectSoundOutput(platform::SoundOutputKind::Loopback); }}));
    Step();
    std::set<std::string> made;
    for (const std::string& level : LevelNames(Folder())) {
        Console("/map " + level);
        StepFrames(kFramesPerLevel);
        AddLiveClasses(made);
        std::printf("level %s: %zu classes made so far\n", level.c_str(), made.size());
    }

    std::set<std::string> bad;
    for (const std::string& line : Log())
        if (IsBadLine(line))
            bad.insert(line);
    for (const std::string& line : bad)
        ADD_FAILURE() << "the log says: " << line;

    std::printf("Game classes no level makes:\n");
    const std::vector<std::string> classes = GameClasses();
    for (const std::string& name : classes) {
        if (made.count(name))
            continue;
        const auto reason = kNotMadeByALevel.find(name);
        if (reason == kNotMadeByALevel.end()) {
            ADD_FAILURE() << name << ": no level makes it and the table doesn't say why";
            continue;
        }
        std::printf("  %s: %s\n", name.c_str(), reason->second.c_str());
    }
    for (const auto& [name, reason] : kNotMadeByALevel) {
        EXPECT_TRUE(std::binary_search(classes.begin(), classes.end(), name)) << name << " is no registered class";
        EXPECT_FALSE(made.count(name)) << name << " is made by a level: its line goes from the table";
    }
}

}  // namespace gamerun
