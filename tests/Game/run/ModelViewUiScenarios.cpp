// The model views in the running game: the player's vehicle in a complex view, the cannon's model
// in an item view and the cabin's prototype in a context view of a fixture dialog
// (tests/data/ui/model_views), turning by the real clock while the game is paused and turned by a
// drag.
#include "Core/Kernel.h"
#include "Core/file/FileServer.h"
#include "Engine/ui/DialogFile.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/uiWindows/CommonWindows/ComplexModelWnd.h"
#include "Game/uiWindows/CommonWindows/ContextModelWnd.h"
#include "Game/uiWindows/CommonWindows/ItemModelWnd.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjIdTable.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameRun.h"

#include <cmath>
#include <filesystem>
#include <numbers>

namespace gamerun {

namespace {

namespace fs = std::filesystem;

constexpr float kDegree = std::numbers::pi_v<float> / 180.0f;
constexpr const char* kDialog = R"(data\if\model_views\model_views.xml)";

// The demo level with the fixture dialog in the game folder.
Launch ModelViewLaunch()
{
    return {.variables = {kStoppedClock}, .prepare = [](const fs::path& folder) {
                fs::create_directories(folder / "data/if/model_views");
                fs::copy_file(Options().source / "tests/data/ui/model_views/model_views.xml",
                              folder / "data/if/model_views/model_views.xml", fs::copy_options::overwrite_existing);
                tkx::FileServer* files = tkx::g_Kernel->GetFileServer();
                files->Reset(R"(data\datasources.txt)");
                files->SetRoot(folder.c_str());
            }};
}

int PrototypeId(const char* name) { return ai::GetPrototypeManager()->GetPrototypeId(CStr(name)); }

// The objects named "TempObj" in the container.
int TempObjects()
{
    int count = 0;
    const ai::ObjIdTable& objects = ai::theObjects->GetAllObjects();
    for (int32_t slot = 0; slot < ai::MAX_OBJECTS; ++slot) {
        const ai::ObjIdTable::Record& record = objects.GetRecord(slot);
        if (record.used && record.obj && record.obj->GetName() == CStr("TempObj"))
            ++count;
    }
    return count;
}

// Registered with the interface manager and given the events of the list.
int Register(IUiManager& ui, Wnd* window, const std::vector<int>& events)
{
    int id = -1;
    if (ui.AddWindow(ref_ptr<Wnd>(window), &id, false, false))
        ui.SubscribeWindow(id, events);
    return id;
}

}  // namespace

// The player's hauler in the complex view, the cannon (its model named in capitals) in the item
// view and the cabin's prototype in the context view, shown over the paused game: the stopped
// clock keeps them still for the first picture, nine real seconds of one-second frames turn them
// by 90 degrees, and a drag of 40 units to the right turns the vehicle back by 40 degrees.
TEST_F(GameRun, UiModelViewTurns)
{
    StartTesterOnWithUi("demo", ModelViewLaunch());
    StepFramesInTime(kChaseFrames);
    IUiManager* ui = game().GetUiManager();
    ASSERT_NE(ui, nullptr);
    ref_ptr<Wnd> dialog(dynamic_cast<Wnd*>(LoadDialog(kDialog)));
    ASSERT_TRUE(dialog);
    auto* vehicleView = dynamic_cast<ComplexModelWnd*>(dialog->FindChild("vehicleModel"));
    ASSERT_NE(vehicleView, nullptr);
    auto* itemView = new ItemModelWnd;
    ASSERT_TRUE(itemView->CreateFromPattern(dynamic_cast<Wnd*>(dialog->FindChild("itemModel")), true));
    ASSERT_TRUE(itemView->SetModel("HAULER_CANNON", 0, -1)) << "the server's names in any case";
    auto* context = new ContextModelWnd;
    ASSERT_TRUE(context->CreateFromPattern(dynamic_cast<Wnd*>(dialog->FindChild("context")), true));
    ASSERT_TRUE(context->ShowPrototype(PrototypeId("haulerCabin"), true));
    ai::Vehicle* player = GetPlayerVehicle();
    ASSERT_NE(player, nullptr);
    vehicleView->SetObject(player->GetId());

    int dialogId = -1;
    ASSERT_TRUE(ui->AddWindow(dialog, &dialogId, false, false));
    ASSERT_GE(Register(*ui, vehicleView, {UIE_FRAME_SHOWN, UIE_APP_66545}), 0);
    ASSERT_GE(Register(*ui, itemView, {UIE_FRAME_SHOWN}), 0);
    float startYaw = 0.0f;
    UiSteps steps;
    steps.Do("show the dialog over the paused game", [&] { ui->ShowWindow(dialogId, true, true, false, true, nullptr); })
        .WaitOpen(dialogId, 20)
        .Check("paused", [&] { return game().IsPaused(); })
        .Check("the hauler assembled", [&] { return vehicleView->GetNodeCount() > 4; })
        .Frames(3)
        .Do("note the yaw after the pause's short frame", [&] { startYaw = vehicleView->GetTurner().GetYaw(); })
        .Frames(kShotFrames)
        .Check("still on the stopped clock", [&] { return vehicleView->GetTurner().GetYaw() == startYaw; })
        .Shot("t0")
        .Console("/timer_timestepvalue 1000")
        // Nine frames of a real second: the seven and the passes of the two console lines.
        .Frames(7)
        .Console("/timer_timestepvalue 0")
        .Frames(3)
        .Check("a quarter turn",
               [&] {
                   const float yaw = vehicleView->GetTurner().GetYaw();
                   return std::fabs(yaw - startYaw - 90.0f * kDegree) < 1e-3f &&
                          std::fabs(itemView->GetTurner().GetYaw() - yaw) < 1e-3f;
               })
        .Shot("t9s")
        .Do("note the yaw", [&] { startYaw = vehicleView->GetTurner().GetYaw(); })
        .Drag({dialogId, "dragFrom"}, {dialogId, "dragTo"})
        .Frames(3)
        .Check("dragged back by 40 degrees",
               [&] { return std::fabs(vehicleView->GetTurner().GetYaw() - (startYaw - 40.0f * kDegree)) < 1e-3f; })
        .Check("the drag ended", [&] { return !vehicleView->GetTurner().IsDragging(); })
        .Do("show the cannon's prototype in the context view",
            [&] { context->ShowPrototype(PrototypeId("haulerCannon"), true); })
        // A new gun has no scene node yet: its model shows in the item view.
        .Check("one temporary object",
               [&] { return TempObjects() == 1 && context->GetCurrentView() == context->GetItemView(); })
        .Do("show the cabin's prototype again", [&] { context->ShowPrototype(PrototypeId("haulerCabin"), true); })
        .Frames(3)
        .Check("the temporary object gone", [&] { return TempObjects() == 0; })
        .Do("close the dialog", [&] { ui->ShowWindow(dialogId, false, false, false, false, nullptr); })
        .WaitClosed(dialogId, 20);
    RunUi(steps, 300);
    EXPECT_EQ(CountInLog("ItemModelWnd: fail to init - bad pattern window"), 0);
}

}  // namespace gamerun
