// Saved games through the saves manager in the running game: F5 saves into the first quick-save
// folder of the profile and F9 loads it back after the vehicle was moved; a script saves at a
// checkpoint and asks a question by message id.
#include "Engine/ui/WndStation.h"
#include "Game/GameNames.h"
#include "Game/UiWindows_kq/LoadingScreen.h"
#include "Game/uiWindows/CommonWindows/MsgBox.h"
#include "Game/uiWindows/MainWindows/FadingMsg.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameRun.h"
#include "Core/Kernel.h"
#include "Core/script/ScriptServer.h"
#include "Game/UiManager/BrakkUiManager.h"
#include "Game/UiMisc/MsgManager.h"
#include "support/TempFolder.h"

#include <SDL_scancode.h>

#include <algorithm>
#include <filesystem>

namespace gamerun {

namespace {

namespace fs = std::filesystem;

// The captions of the important fading messages shown.
std::vector<std::string> ImportantMessages(Wnd* window)
{
    std::vector<std::string> captions;
    if (auto* list = dynamic_cast<FadingMsgList*>(window))
        for (const FadingMsgItem* item : list->GetItems())
            captions.push_back(item->GetCaption().c_str());
    return captions;
}

// The script ran without an error (an assert that fails is one).
bool ScriptSucceeds(const std::string& text)
{
    ScriptServer* scripts = tkx::g_Kernel->GetScriptServer();
    return scripts && scripts->Execute(text.c_str(), "save scenario") == SCRIPT_OK;
}

bool Shows(const std::vector<std::string>& captions, const std::string& caption)
{
    return std::find(captions.begin(), captions.end(), caption) != captions.end();
}

// Width and height of a TGA file from its header.
std::pair<int, int> TgaSize(const std::string& bytes)
{
    if (bytes.size() < 18)
        return {0, 0};
    const auto word = [&](size_t at) { return int(uint8_t(bytes[at])) | int(uint8_t(bytes[at + 1])) << 8; };
    return {word(12), word(14)};
}

}  // namespace

// F5 shows "Game saving..." at once and saves two frames later into quick_00000000 with its
// information file, screenshot and the application's maps; F9 loads it back through the loading
// screen, the vehicle stands where it was saved and "Game loaded" is shown.
TEST_F(GameRun, UiQuickSaveAndLoad)
{
    StartTesterOnWithUi("demo", {.variables = {kStoppedClock}});
    StepFramesInTime(kChaseFrames);
    const fs::path save = Folder() / "profiles/tester/saves/quick_00000000";
    ai::Vehicle* vehicle = PlayerVehicle();
    ASSERT_NE(vehicle, nullptr);
    const CVector saved = vehicle->GetPosition();
    const auto important = [&] { return ImportantMessages(UiWindow(IW_WND_IMPORTANT_FADING_MSG_LIST)); };
    const auto near = [&](const CVector& a, const CVector& b) { return (a - b).Length() < kLoadedPlaceTolerance; };
    UiSteps steps;
    steps.WaitOpen(IW_WND_IMPORTANT_FADING_MSG_LIST, 20)
        .KeyDown(SDL_SCANCODE_F5)
        .WaitUntil("saving is shown at once, nothing saved yet",
                   [&] { return Shows(important(), "Game saving...") && !fs::exists(save); }, 3)
        .Shot("saving")
        .KeyUp(SDL_SCANCODE_F5)
        .WaitUntil("saved two frames later", [&] { return fs::exists(save / "maps/currentmap.xml"); }, 5)
        .Check("the saved message",
               [&] { return Shows(important(), "Game saved: Demo valley Quick save 1"); })
        .Check("the information file",
               [&] {
                   const std::string info = test::ReadWholeFile((save / "SaveInfo.xml").string());
                   return info.find("Name=\"Demo valley Quick save 1\"") != std::string::npos &&
                          info.find("LevelName=\"demo\"") != std::string::npos &&
                          info.find("<GameTime") != std::string::npos && info.find("Seconds=\"") != std::string::npos;
               })
        .Check("the screenshot", [&] { return TgaSize(test::ReadWholeFile((save / "screenshot.tga").string())) ==
                                              std::pair{256, 128}; })
        .Do("move the vehicle", [&] { vehicle->SetPosition(saved + CVector(30.0f, 0.0f, 30.0f)); })
        .Frames(2)
        .Impulse(IM_QUICK_LOAD)
        .WaitUntil("the loading screen waits", [&] { return IsLoadingScreenWaiting(); }, 200)
        .Picture("loading")
        .Key(SDL_SCANCODE_SPACE)
        .WaitClosed(LoadingScreen::kWindowId, 200)
        .Frames(2)
        .Check("the vehicle is back", [&] { return PlayerVehicle() && near(PlayerVehicle()->GetPosition(), saved); })
        .Check("the loaded message", [&] { return Shows(important(), "Game loaded"); })
        .Console("/timer_timestepvalue 40")
        .Frames(kShotFrames)
        .Console("/timer_timestepvalue 0")
        .Frames(2)
        .Shot("loaded");
    RunUi(steps, 600);
}

// The demo level's messages shadow the game's; a script saves at the checkpoint "demo_bridge"
// (two frames later, into check_00000000 with the id and no name) and asks message 2 of the
// game's strings: the second button answers 2, and so does Escape in that two-button box.
TEST_F(GameRun, UiCheckpointAndMessageBox)
{
    StartTesterOnWithUi("demo", {.variables = {kStoppedClock}});
    StepFramesInTime(kChaseFrames);
    const fs::path info = Folder() / "profiles/tester/saves/check_00000000/SaveInfo.xml";
    const auto boxShown = [&] { return dynamic_cast<MsgBox*>(game().GetRootWindow()->GetTopModal()) != nullptr; };
    const auto answered = [&](int answer) {
        return [answer] { return ScriptSucceeds("assert(g_answer == " + std::to_string(answer) + ")"); };
    };
    MsgManager* messages = game().GetUiManager()->GetMsgManager();
    ASSERT_NE(messages, nullptr);
    const auto text = [&](int id) {
        const MsgInfo* info = messages->GetMsgInfo(id);
        return std::string(info ? info->value.c_str() : "");
    };
    EXPECT_EQ(text(1), "The bridge ahead is guarded. Drive on?") << "the level's message shadows the game's";
    EXPECT_EQ(text(10), "Dust Town trades in scrap and fuel.");
    const int box = NextUiWindowId();
    UiSteps steps;
    steps.Script("SavesManager:SaveCheckpoint(\"demo_bridge\")")
        .Check("not saved yet", [&] { return !fs::exists(info); })
        .WaitUntil("saved two frames later", [&] { return fs::exists(info); }, 5)
        .Check("the id and no name",
               [&] {
                   const std::string text = test::ReadWholeFile(info.string());
                   // "Name=" only as the end of "LevelName=".
                   const size_t name = text.find("Name=");
                   return text.find("Id=\"demo_bridge\"") != std::string::npos &&
                          text.compare(name - 5, 10, "LevelName=") == 0 &&
                          text.find("Name=", name + 1) == std::string::npos;
               })
        .Script("g_answer = MsgManager:ShowMsgBox(2, true)")
        .WaitUntil("the box", boxShown, 20)
        .Check("the box's id", [&] { return TopModalId() == box; })
        .Check("the question", [&] { return Caption({box, "wndMsg"}) == "Take the job?"; })
        .Frames(kShotFrames)
        .Shot("box")
        .Click({box, "button_1"})
        .WaitUntil("answered 2", [&] { return !boxShown(); }, 20)
        .Check("the script holds 2", answered(2))
        .Script("g_answer = 0 g_answer = MsgManager:ShowMsgBox(2, true)")
        .WaitUntil("the box again", boxShown, 20)
        .Key(SDL_SCANCODE_ESCAPE)
        .WaitUntil("closed", [&] { return !boxShown(); }, 20)
        .Check("Escape answers 2", answered(2));
    RunUi(steps, 400);
}

}  // namespace gamerun
