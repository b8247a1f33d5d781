// ui_views_demo [DIALOG_FILE] [OUT.png] [GAME_FOLDER]
//   (defaults data/if/dialogs/demo_views.xml, build/screens/ui_views_demo.png, build/game)
//
// Loads the picture and 3D views' dialog inside the game folder on a render device of its own
// (a hidden 1024 x 768 window), with the animated models server of the game as the queue of
// the views' mesh configurations. The demo walker and rover are read from their model files:
// the square model view plays the walker's MOVE1 with its translation fitted to the model (the
// view is a playing subclass, as the game's previews are, read from what the dialog's view
// writes), the wide view shows the rover at rest cropped to its shape, and the model array
// shows the rover and the walker side by side. The kernel timer runs on a fixed step: the frame
// is saved at t = 0 as OUT and, one second later, as OUT with "_1s" before its extension, where
// the walker of the square view has moved on while the array's models keep the pose they were
// added in; the scene-node view shows its picture and frame, no nodes being listed. It prints
// the models' boxes, the fitted translation and the walker's frame at both times. Headless
// machines run it with SDL_VIDEODRIVER=offscreen (and LIBGL_ALWAYS_SOFTWARE=1 without a GPU).
#include "Core/cvar/EngineConfig.h"
#include "Core/timer/Timer.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Engine/DraftModel/ModelTextures.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/servers/AnimatedModelsServer.h"
#include "Engine/scene/servers/MeshMaterialManager.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "Engine/skelModel/AnimatedModelInstance.h"
#include "Engine/skelModel/ModelActions.h"
#include "Engine/skelModel/ModelFileReader.h"
#include "Engine/ui/ModelArrayWnd.h"
#include "Engine/ui/ModelWnd.h"
#include "support/CVarOverride.h"
#include "tests/demos/UiScreen.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

// A model view that plays an action, as the game's item previews do.
class PlayingModelWnd final : public ModelWnd {
public:
    bool Play(const char* action) { return m_instance && m_instance->SetAction(tkx::FindModelAction(action)); }
    int Frame() const { return m_instance ? m_instance->m_Frame : -1; }
};

// The dialog's model view of the name replaced by a playing one, read from what it writes.
PlayingModelWnd* ReplaceWithPlaying(Wnd& dialog, const char* name)
{
    auto* shown = dynamic_cast<ModelWnd*>(dialog.FindChild(name));
    if (!shown)
        return nullptr;
    ref_ptr<tkx::cmn::XmlFile> document = tkx::g_Kernel->CreateXmlFile();
    ref_ptr<tkx::cmn::XmlNode> node = document->CreateNode(tkx::cmn::XML_ELEMENT, "Node");
    auto* playing = new PlayingModelWnd;
    if (!shown->WriteToXmlNode(document.get(), node.get()) || !playing->ReadFromXmlNode(document.get(), node.get())) {
        delete playing;
        return nullptr;
    }
    playing->SetName(shown->GetName());
    dialog.RemoveChild(shown);
    dialog.AddChild(playing);
    return playing;
}

std::unique_ptr<tkx::AnimatedModel> LoadModel(const char* path)
{
    auto model = std::make_unique<tkx::AnimatedModel>();
    if (!model->Load(path, true)) {
        std::fprintf(stderr, "ui_views_demo: cannot load %s\n", path);
        return nullptr;
    }
    const CVector &low = model->m_BoundsMin, &high = model->m_BoundsMax;
    std::printf("%s: box (%.2f %.2f %.2f) .. (%.2f %.2f %.2f), %zu animations\n", path, low.x, low.y, low.z, high.x,
                high.y, high.z, model->m_Animations.size());
    return model;
}

CMatrix Placed(float x)
{
    CMatrix m = CMatrix::Identity();
    m.m41 = x;
    return m;
}

// OUT with the suffix before its extension.
std::string Suffixed(const std::string& out, const char* suffix)
{
    const size_t dot = out.rfind('.');
    return dot == std::string::npos ? out + suffix : out.substr(0, dot) + suffix + out.substr(dot);
}

bool ShowViews(uidemo::UiScreen& screen, dlgtest::UiBench& ui, Wnd& dialog, const std::string& out)
{
    const test::CVarOverride fixedStep(CVAR(timer_fixedtimestep), "yes");
    const test::CVarOverride step(CVAR(timer_timestepvalue), "40");
    std::unique_ptr<DataServer> models(CreateAnimatedModelsServer(std::make_unique<tkx::ModelFileReader>(),
                                                                  std::make_unique<MeshMaterialManager>()));
    screen.Application().SetServer(tkx::tkxApplication::kAnimatedModelsServer, models.get());
    SceneGraph::DetectShadowSupport(screen.Device());
    tkx::LoadModelTextureTable();
    tkx::LoadFakeLightmap();
    auto walker = LoadModel("data/models/demo/walker.sam");
    auto rover = LoadModel("data/models/demo/rover.sam");
    PlayingModelWnd* walkerView = ReplaceWithPlaying(dialog, "walker");
    auto* roverView = dynamic_cast<ModelWnd*>(dialog.FindChild("rover"));
    auto* array = dynamic_cast<ModelArrayWnd*>(dialog.FindChild("array"));
    bool ok = walker && rover && walkerView && roverView && array;
    if (ok) {
        walkerView->SetModel(walker.get());
        ok = walkerView->Play("MOVE1");
        walkerView->SetAutoSize(true);
        const CVector& fitted = walkerView->GetModelTranslation();
        std::printf("walker view: fitted translation (%.3f %.3f %.3f)\n", fitted.x, fitted.y, fitted.z);
        roverView->SetModel(rover.get());
        array->AddModel(rover.get(), Placed(-2.6f));
        array->AddModel(walker.get(), Placed(2.6f));
    }
    for (int second = 0; second < 2 && ok; ++second) {
        if (second > 0) {
            CVAR(timer_timestepvalue).SetInt(1000, true);
            tkx::g_Kernel->GetTimer()->Tick();
        }
        models->SyncForRender();
        const std::string path = second ? Suffixed(out, "_1s") : out;
        ok = screen.Capture(ui.station, path);
        std::printf("t = %d s: walker frame %d, %s %s\n", second, walkerView->Frame(), ok ? "written" : "failed",
                    path.c_str());
    }
    // The views keep their configurations; they leave the queue once it is gone.
    screen.Application().SetServer(tkx::tkxApplication::kAnimatedModelsServer, nullptr);
    if (walkerView)
        walkerView->Done(0);
    if (roverView)
        roverView->Done(0);
    if (array)
        array->ClearModels();
    if (tkx::g_FakeLightmap >= 0)
        screen.Device()->ReleaseTexture(tkx::g_FakeLightmap);
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    return uidemo::RunDialogDemo(argc, argv, "ui_views_demo", "data/if/dialogs/demo_views.xml", ShowViews);
}
