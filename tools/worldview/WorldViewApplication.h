// The application of worldview: the engine application with a WorldHolder as its game. Its
// game update runs the World's update and render preparation and carries out the queued
// post-effect requests; its scene drawing draws the World and then the post effects. Start-up
// and shutdown are the engine's own; LoadLevel and RunFrames drive it, StartPostEffect queues a
// sequence, ShowCameraPath moves the camera along a camera path, Spawn places game objects, and
// WriteShot saves the frame drawn last.
#pragma once
#include "Engine/PostEffects/PostEffectManager.h"
#include "Engine/tkxapp.h"
#include "Engine/world/ApplicationWorldHost.h"
#include "Engine/world/WorldHolder.h"
#include "Game/World/WorldResources.h"
#include "GameLogic/ApplicationDebugCanvas.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/Map.h"
#include "tools/worldview/LiveObjects.h"
#include "tools/worldview/ModelView.h"
#include "tools/worldview/WorldViewOptions.h"

#include <memory>
#include <string>
#include <vector>

namespace worldview {

class WorldViewApplication final : public tkx::tkxApplication {
public:
    WorldViewApplication();
    ~WorldViewApplication() override;

    // Makes the World and loads the level into it with the main camera; false when the World
    // refused the level.
    bool LoadLevel(const std::string& path);
    // Runs n main-loop passes (messages, input, one frame each); stops early when the window
    // closes. The number of frames drawn.
    int RunFrames(int n);
    // The back buffer of the frame drawn last as a PNG; false when it cannot be read or written.
    bool WriteShot(const std::string& path);
    // Unloads and destroys the World (before the devices go).
    void ReleaseWorld();
    // The statistics lines the World's drawing added in the frame drawn last.
    const std::vector<std::string>& GetLastFrameLines() const { return m_lastFrameLines; }
    // Queues the start of a post-effect sequence; false without the post effects.
    bool StartPostEffect(const std::string& sequence);
    // The level weather at index made current and applied; false without that weather.
    bool SetWeather(int index);
    // The time of day restored as a saved game restores it (0 sunrise .. 3 night).
    bool SetTimeOfDay(int timeOfDay);
    // From now on each frame draws only this model of the level's animated models, playing the
    // action, instead of the world, wearing the custom skin when one is given; false with a
    // message in error when it can't.
    bool ShowModel(const std::string& modelPath, const std::string& action, const ai::CustomSkinInfo* skin,
                   std::string& error);
    // The main camera at the position, its heading turned from +z toward +x and looking down by
    // the pitch (radians, no roll), its projection renewed.
    void PlaceCamera(const CVector& position, float heading, float pitch);
    // The cinematic plays the level's camera path of that name (from camera_paths.xml in the
    // level folder) up to the time: the main camera stands where the path has it then. False
    // when the file or the path is missing.
    bool ShowCameraPath(const std::string& name, float seconds);
    // The path editing mode on the level's camera path of that name: every frame draws its
    // overlay over the world. False when the file or the path is missing.
    bool EditCameraPath(const std::string& name);
    // A wheel that skids ahead of the camera for the next points frames, with the track
    // texture skidTexName (as the game registers its own).
    void StartSkid(int points);
    // A live world of the game over the level (physics worlds and the DynamicScene, no game
    // logic or objects), the level's navigation map made current as the game's level start
    // makes it, and the application's debug canvas: every frame draws the live world's debug
    // overlay after the world, as the game's world drawing does, with the mouse cursor placed at
    // the pixel.
    void StartDebugOverlay(float cursorX, float cursorY);
    // An object of the game's prototype on the terrain at (x, z) in the live world (made as for
    // the debug overlay when there is none yet); its position in placed. False with a message
    // without a level or when the prototype makes no physical object.
    bool Spawn(const Spawn& spawn, CVector& placed, std::string& error);
    // The placed vehicles drive to the ground point below (x, z); nothing without a live world.
    void SendVehiclesTo(float x, float z);

    // The weather's sequence goes to the post effects, as in the game.
    void StartPostEffect(const CStr& name, float value) override;
    void ReloadPostEffects() override;

    // Makes the post effects (a missing or broken effects file leaves them out, logged).
    bool InitMedia() override;
    void DoneMedia() override { m_postEffects.reset(); }
    void RenderDebugInfo(bool redrawAll) override;
    void UpdateGame() override;
    void OnLoopPass() override {}

private:
    // The physics worlds, the game's objects and prototypes (LiveObjects.h), the DynamicScene and
    // the debug canvas, once.
    void StartLiveWorld();
    void DrawCinematicDebug();
    // The next point of the demo track.
    void Skid();
    // The level's camera path file loaded into the cinematic and the path made current.
    bool SelectCameraPath(const std::string& name);
    void LoadNavigationMap();

    ApplicationWorldHost m_host{*this};
    WorldResources m_resources;
    std::unique_ptr<WorldHolder> m_holder;
    std::vector<std::string> m_lastFrameLines;
    std::unique_ptr<tkx::PostEffectManager> m_postEffects;
    std::unique_ptr<ModelView> m_modelView;
    std::unique_ptr<LiveObjects> m_liveObjects;
    std::unique_ptr<ai::DynamicScene> m_liveWorld;
    std::unique_ptr<ai::Map> m_navigationMap;
    ai::ApplicationDebugCanvas m_debugCanvas;
    int m_skidPoints = 0;
    int m_skidStep = 0;
};

}  // namespace worldview
