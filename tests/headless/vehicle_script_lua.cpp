// vehicle_script_lua: the Lua demo data\scripts\tests\vehicle_script_test.lua drives the demo
// vehicles on flat_test through their script methods. Its start function makes a dustHauler,
// checks the speed and torque limits, attaches "haulerTrailer" and sends it along
// "drive_square"; after 15 s of 0.04 s frames a second function checks the drive, sounds the
// horn, takes the guns off a second truck and soft-kills it. The check prints the lines the script gave and
// fails unless they are the expected ones, in order.
//   vehicle_script_lua [GAME_FOLDER]
#include "Core/Kernel.h"
#include "Core/Random.h"
#include "Core/script/ScriptError.h"
#include "Core/script/ScriptServer.h"
#include "Core/script/sArgStack.h"
#include "Engine/world/World.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "support/demos/HeadlessCheck.h"
#include "support/demos/HeadlessLevel.h"

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kScript = "data\\scripts\\tests\\vehicle_script_test.lua";
constexpr float kFrame = 0.04f;
constexpr float kDriveSeconds = 15.0f;
constexpr unsigned kSeed = 149;
constexpr float kStartX = 200.0f, kStartZ = 600.0f;
// FLAT_SOIL of data/tiles/TilesProps.xml.
constexpr float kFlatSoilFriction = 1.0f, kFlatSoilResistance = 0.02f;

const std::vector<std::string> kExpected = {
    "hauler made: true",
    "cruising speed under the limit: 20",
    "max speed without the limit: 30",
    "forced max torque: 50",
    "cabin max torque: 80",
    "trailer attached: true",
    "cruising speed for the path: 10",
    "driven away from the start: true",
    "trailer towed along: true",
    "horn: true",
    "guns taken off: 1",
    "guns left: 0",
    "second truck soft-killed: true",
};

const std::vector<const char*> kModels = {"hauler_chassis",        "hauler_cabin",  "hauler_basket",
                                          "hauler_wheel",          "hauler_cannon", "hauler_shock_absorber",
                                          "hauler_trailer_chassis"};

// The function's text split into lines; false with a line on stderr when the call failed.
bool CallForLines(const char* function, sArgStack& stack, std::vector<std::string>& lines)
{
    ScriptServer* scripts = tkx::g_Kernel->GetScriptServer();
    const int result = scripts->CallFunction(function, stack, 1);
    if (result != SCRIPT_OK) {
        std::fprintf(stderr, "vehicle_script_lua: %s failed (%d): %s\n", function, result, GetLastScriptError()->m_message.c_str());
        return false;
    }
    std::istringstream text(stack.NextOut().GetString());
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    return true;
}

bool RunScript(ai::GameLogic& logic)
{
    World world{WorldServices{}};
    testsupport::HeadlessLevel level(logic, world);
    if (!level.Load("flat_test", "vehicle_script_lua"))
        return false;
    ai::g_GlobalProperties.m_defaultLandscapeFriction = kFlatSoilFriction;
    ai::g_GlobalProperties.m_defaultLandscapeResistance = kFlatSoilResistance;
    level.Start(0.0f);
    tkx::SRand(kSeed);
    if (tkx::g_Kernel->GetScriptServer()->ExecuteScriptFile(kScript) != SCRIPT_OK) {
        std::fprintf(stderr, "vehicle_script_lua: %s does not run\n", kScript);
        return false;
    }
    std::vector<std::string> lines;
    sArgStack start;
    if (!CallForLines("vehicle_script_start", start, lines))
        return false;
    for (float time = 0.0f; time < kDriveSeconds; time += kFrame)
        level.Step(kFrame);
    sArgStack after;
    after.PushIn().SetFloat(kStartX);
    after.PushIn().SetFloat(kStartZ);
    if (!CallForLines("vehicle_script_after_drive", after, lines))
        return false;

    bool same = lines.size() == kExpected.size();
    for (size_t i = 0; i < lines.size(); ++i) {
        const bool expected = i < kExpected.size() && lines[i] == kExpected[i];
        std::printf("%s %s\n", expected ? "  " : "!!", lines[i].c_str());
        same = same && expected;
    }
    if (lines.size() != kExpected.size())
        std::printf("!! %zu lines, %zu expected\n", lines.size(), kExpected.size());
    return same;
}

}  // namespace

int main(int argc, char** argv)
{
    return testsupport::RunHeadlessCheck(
        argc, argv, "vehicle_script_lua", kModels, RunScript,
        {"the vehicle script ran as expected", "the vehicle script did not run as expected"});
}
