// The table of the global natives and the one way every native reads its arguments.
#include "NativesFixture.h"

#include "Game/Natives/GameFlowNatives.h"
#include "Game/Natives/TimeScaleNatives.h"
#include "Game/Natives/WorldRuleNatives.h"
#include "Game/TestScriptFuncs.h"
#include "GameLogic/LevelManagers.h"

#include <vector>

namespace nativestest {
namespace {

// Checks the table of global natives against the script server and then the argument rules the
// natives share. The fixture has the global natives registered before a test begins, so the table
// can be compared with the server's descriptions at once, and further registrations test what
// happens to a name already taken. Argument checks look at both sides: a script gets no results
// from a refused call, code gets -1, and the state stays as it was. This helper turns a null text
// of the table into an empty one, because a std::string must not be built from a null pointer.
std::string Text(const char* text)
{
    return text ? text : "";
}

TEST_F(NativesTest, TheTableIsRegisteredInItsOrderWithItsTexts)
{
    // The lists are compared in order, so a native that is added, renamed or moved in the table
    // needs the same change here.
    const std::vector<std::string> expected = {
        "SetCameraPos", "SetCameraPosFrom", "SetCompassDst", "GetCameraPos", "SetCameraDist", "CameraModeRace",
        "CameraModeTurrel", "CameraModeWatch", "SetCameraZoom", "GetCameraZoom", "SetCameraAngle",
        "SetCameraDirectionToObj", "SetCameraBehindPlayerVehicle", "MinimapAddMark", "MinimapDelMark", "GetCinematic",
        "ChangeMode", "SetGameSpeed", "GetGameSpeed", "GetMaxTimescale", "SetMaxTimescale", "GetMinTimescale",
        "SetMinTimescale", "GetNormalTimescale", "SetNormalTimescale", "SetCinematicFadeParams",
        "SetCinematicCinemaPanel", "ResetFogOfWar", "SetBelongColor", "SetSpellBookCheated", "UpdateCinematic",
        "PlayVideo", "CreateEffectTTLed", "CreateEffectInsertedInRemove", "CreateNodeTTLed",
        "CreateNodeInsertedInRemove", "RemoveNode", "PauseRadio", "ResumeRadio", "PlayRadioSoundById",
        "EnableCinematicDebug", "CinematicPathDump", "AddCurrentPointToCinematicPath",
        "InsertCurrentPointToCinematicPath", "DisableCinematicDebug", "SetCinematicPoint",
        "MoveCurrentCinematicPointToCamera", "RemoveCurrentCinematicPoint", "DumpSceneGraph", "DumpPhysicInfo",
        "GetNodeByName", "GetProfileMotionBlur", "GetProfileMotionBlurAlpha", "GetProfileBloom",
        "SetProfileMotionBlur", "SetProfileMotionBlurAlpha", "SetProfileBloom", "VTuneResume", "VTunePause",
        "CheckMemory", "SetWindowPos", "ShowHostileVehicles", "PassToMap", "UpdateWeather", "SetWeather",
        "ChangeToWeather", "Assert", "ShowDeathMenu", "AddFadingMsgFormatted", "AddFadingMsgByStrIdFormatted",
        "AddImportantFadingMsgFormatted", "AddImportantFadingMsgByStrIdFormatted", "PlayCustomMusic",
        "StopPlayingCustomMusic", "SetCoordinateForQuest", "DumpSoundInfo", "DumpOpenFiles", "ConfigureInterface",
        "IsSphereVisible", "AllowInfectionZoneGeneration", "UnlockMap", "ShowCredits"};
    std::vector<std::string> names;
    const ScriptServer::NativeDescriptions& registered = tkx::g_Kernel->GetScriptServer()->GetNativeDescriptions();
    for (const GlobalNative& native : GetGlobalNatives()) {
        names.push_back(native.name);
        const auto found = registered.find(CStr(native.name));
        // An ASSERT, because the lines below read through the iterator, which must not be the end
        // of the map.
        ASSERT_NE(found, registered.end()) << native.name;
        EXPECT_EQ(found->second.m_returnType.c_str(), Text(native.returnType)) << native.name;
        EXPECT_EQ(found->second.m_arguments.c_str(), Text(native.arguments)) << native.name;
        EXPECT_EQ(found->second.m_description.c_str(), Text(native.description)) << native.name;
    }
    EXPECT_EQ(names, expected);
    EXPECT_EQ(names.size(), 82u);
    const auto unlock = registered.find(CStr("UnlockMap"));
    EXPECT_STREQ(unlock->second.m_description.c_str(),
                 "1) Mark a level for the current profile as available i.e. as valid to play.");
}

// The testing natives bring the network natives, so that a network game opens from the console.
TEST_F(NativesTest, TheTestingNativesIncludeTheNetworkNatives)
{
    RegisterGlobalTestingNatives();
    const ScriptServer::NativeDescriptions& registered = tkx::g_Kernel->GetScriptServer()->GetNativeDescriptions();
    // One testing native and nine network natives; a single registration call has to bring them
    // all.
    for (const char* name : {"TestSegmentStab", "NetOpenServer", "NetConnectToServer", "NetStop", "NetJoinTeam",
                             "NetAddBot", "NetRemoveBot", "NetChangeVehicleSkin", "NetPlay", "NetFinishGame"})
        ASSERT_NE(registered.find(CStr(name)), registered.end()) << name;
    EXPECT_EQ(registered.find(CStr("NetConnectToServer"))->second.m_arguments.c_str(),
              std::string("string address, int port, string password"));
}

// A second registration is refused name by name: the first natives stay in force.
TEST_F(NativesTest, ASecondRegistrationKeepsTheFirst)
{
    ScriptServer& scripts = *tkx::g_Kernel->GetScriptServer();
    // The other description and the function without effect would both show if the new entry won:
    // the first in the description check, the second in the script's call at the end.
    EXPECT_EQ(scripts.RegisterNative(n_NoEffect, "GetGameSpeed", "", "", "replaced"), SCRIPT_ALREADY_REGISTERED);
    // Registers the whole table once more over the names already taken.
    RegisterGlobalNatives();
    EXPECT_STREQ(scripts.GetNativeDescriptions().find(CStr("GetGameSpeed"))->second.m_description.c_str(), "");
    // 0.25 has an exact binary form, so the script may compare it with ==.
    tkx::g_Kernel->GetTimer()->SetTimeScale(0.25f);
    EXPECT_TRUE(Runs("assert(GetGameSpeed() == 0.25)"));
}

TEST_F(NativesTest, AWrongCountOrKindChangesNothingAndGivesTheScriptNothing)
{
    // A known scale, different from all the values passed in the refused calls, so any write would
    // be noticed.
    tkx::g_Kernel->GetTimer()->SetTimeScale(1.0f);
    EXPECT_TRUE(Runs("assert(select('#', SetGameSpeed(3, 4)) == 0)"));
    EXPECT_TRUE(Runs("assert(select('#', SetGameSpeed()) == 0)"));
    EXPECT_TRUE(Runs("assert(select('#', SetGameSpeed('fast')) == 0)"));
    EXPECT_FLOAT_EQ(tkx::g_Kernel->GetTimer()->GetTimeScale(), 1.0f);
    EXPECT_EQ(Call(n_SetGameSpeed, 2.0f, 3.0f), -1);
    EXPECT_EQ(Call(n_SetMaxTimescale, "3"), -1);
    // The limit still has the value 2 after the refused call; the text "3" was not converted.
    EXPECT_FLOAT_EQ(game.GetMaxTimescale(), 2.0f);
    // A correct call at the end shows that the earlier ones failed because of their arguments and
    // not because the native does nothing.
    EXPECT_TRUE(Runs("SetGameSpeed(1.5)"));
    EXPECT_FLOAT_EQ(tkx::g_Kernel->GetTimer()->GetTimeScale(), 1.5f);
}

// Kept outside the test because RecordGeneration, a plain function, cannot capture a local
// variable.
bool g_generationAllowed = false;
void RecordGeneration(bool allowed)
{
    g_generationAllowed = allowed;
}

// Numbers become integers toward zero; a flag takes a boolean or a number above 0.00001 in
// magnitude.
TEST_F(PlayerNativesTest, NumbersAreTruncatedAndFlagsTakeNumbers)
{
    EXPECT_TRUE(Runs("SetCompassDst(17.9)"));
    EXPECT_EQ(player->compassDestination, 17) << "script numbers arrive as floats";
    // Cutting toward zero makes -3.7 into -3, where rounding down would give -4.
    EXPECT_TRUE(Runs("SetCompassDst(-3.7)"));
    EXPECT_EQ(player->compassDestination, -3);
    EXPECT_EQ(Call(n_SetCompassDst, 5), 1) << "an int slot from code";
    EXPECT_EQ(player->compassDestination, 5);
    EXPECT_EQ(Call(n_SetCompassDst, "7"), -1);

    ai::LevelServices& services = ai::GetLevelServices();
    // The native reports its flag through this hook of the level services, which are shared and
    // not owned by the test.
    services.setInfectionZoneGeneration = RecordGeneration;
    // The two small numbers lie on either side of the limit: 0.00002 is taken as true and 0.000005
    // as false. The sign does not matter, so -0.5 is true, and nil counts as false.
    const struct {
        const char* call;
        bool allowed;
    } cases[] = {
        {"AllowInfectionZoneGeneration(0.00002)", true}, {"AllowInfectionZoneGeneration(0.000005)", false},
        {"AllowInfectionZoneGeneration(-0.5)", true},    {"AllowInfectionZoneGeneration(nil)", false},
        {"AllowInfectionZoneGeneration(true)", true},    {"AllowInfectionZoneGeneration(0)", false},
    };
    for (const auto& c : cases) {
        // Set to the opposite of what is expected, so a call that never reaches the hook fails the
        // check.
        g_generationAllowed = !c.allowed;
        EXPECT_TRUE(Runs(c.call));
        EXPECT_EQ(g_generationAllowed, c.allowed) << c.call;
    }
    // The text must be refused and not read as false, which would turn this flag off.
    g_generationAllowed = true;
    EXPECT_TRUE(Runs("assert(select('#', AllowInfectionZoneGeneration('no')) == 0)"));
    EXPECT_TRUE(g_generationAllowed);
    // The hook is removed so that a later test does not call into this one's recorder.
    services.setInfectionZoneGeneration = nullptr;
}

// The natives that have no effect still check their arguments.
TEST_F(PlayerNativesTest, NativesWithoutEffectCheckTheirArguments)
{
    const CVector point(1.0f, 2.0f, 3.0f);
    // A point and one number are the least that is accepted. A second number is optional but must
    // be a number, and the argument after it may be of another kind.
    EXPECT_EQ(Call(n_MinimapAddMark, point, 1.0f), 1);
    EXPECT_EQ(Call(n_MinimapAddMark, point, 1.0f, 2.0f, "any"), 1);
    EXPECT_EQ(Call(n_MinimapAddMark, point), -1);
    EXPECT_EQ(Call(n_MinimapAddMark, point, 1.0f, "2"), -1);
    // The first argument must be a number; the text after it is not objected to.
    EXPECT_EQ(Call(n_MinimapDelMark, 1.0f, "any"), 1);
    EXPECT_EQ(Call(n_MinimapDelMark, "1"), -1);
    // Both arguments are required, and a float and an integer both count as numbers.
    EXPECT_EQ(Call(n_SetBelongColor, 1.0f, 2), 1);
    EXPECT_EQ(Call(n_SetBelongColor, 1.0f), -1);
    EXPECT_EQ(Call(n_SetBelongColor, 1.0f, "red"), -1);
    // This one accepts arguments without looking at their kinds, unlike the others in this test.
    EXPECT_EQ(Call(n_NoEffect, "anything", 2.0f), 1);
    EXPECT_EQ(Call(n_ShowHostileVehicles, false), 1);
    EXPECT_EQ(Call(n_ShowHostileVehicles, "no"), -1);
}

}  // namespace
}  // namespace nativestest
