// The engine's application with its real window system, input and event queue but no game: no
// media, no debug display, no game update, nothing between loop passes and no crash handler.
// Its frames are drawn on the main thread (mt_render_in_separate_thread is off while it lives),
// where the callers draw too. Tests and demonstrations run it offscreen
// (SDL_VIDEODRIVER=offscreen) and push SDL's own events into its window with PushMouseEvent
// (MouseEvents.h).
#pragma once
#include "Core/cvar/EngineConfig.h"
#include "Engine/tkxapp.h"
#include "support/CVarOverride.h"

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace testsupport {

class HeadlessApplication : public tkx::tkxApplication {
public:
    explicit HeadlessApplication(const char* logFileName) : tkxApplication(logFileName) {}
    bool InitMedia() override { return true; }
    void DoneMedia() override {}
    void RenderDebugInfo(bool) override {}
    void UpdateGame() override {}
    void OnLoopPass() override {}

protected:
    void InstallCrashHandler() override {}
    void RemoveCrashHandler() override {}

private:
    test::CVarOverride m_mainThreadFrames{CVAR(mt_render_in_separate_thread), "no"};
};

// A headless application over a render device made elsewhere (a demonstration's or a
// benchmark's), which the interface server's quad batch and fonts reach through it, and over
// data servers and a sound manager the test gives it; it owns none of them.
class DeviceApplication final : public HeadlessApplication {
public:
    DeviceApplication(tkx::IDevice* device, const char* logFileName) : HeadlessApplication(logFileName)
    {
        m_device = device;
    }
    ~DeviceApplication() override
    {
        m_device = nullptr;
        m_sound = nullptr;
        for (DataServer*& server : m_dataServers)
            server = nullptr;
    }
    void SetServer(ServerKind kind, DataServer* server) { m_dataServers[kind] = server; }
    // The game's modes as a test sets them; the engine's -1 until then.
    int GetGameMode() override { return gameMode; }
    int GetCameraMode() override { return cameraMode; }
    void SetCameraMode(int mode) override { cameraMode = mode; }
    int gameMode = -1;
    int cameraMode = -1;
    // A sound manager the caller owns; null for none.
    void SetSoundManager(tkx::ISoundManager* sound) { m_sound = sound; }
    // Empties the frame's statistics lines, as the end of a drawn frame does.
    void ClearFrameTextLines() { m_frameTextLines.Clear(); }

    // Dispatched events are kept (type, first integer, text) from RecordEvents on; TakeEvents
    // dispatches the queue and hands over those kept since the last call. TakeFullEvents does the
    // same with the first three integers, TakeObjects with the objects events carried.
    using Event = std::tuple<int, int, std::string>;
    using FullEvent = std::tuple<int, int, int, int, std::string>;
    void RecordEvents() { m_recording = true; }
    std::vector<Event> TakeEvents()
    {
        DispatchEvents();
        std::vector<Event> events;
        events.swap(m_events);
        m_fullEvents.clear();
        m_objects.clear();
        return events;
    }
    std::vector<FullEvent> TakeFullEvents()
    {
        DispatchEvents();
        std::vector<FullEvent> events;
        events.swap(m_fullEvents);
        m_events.clear();
        m_objects.clear();
        return events;
    }
    std::vector<std::shared_ptr<const tkx::ApplicationEventObject>> TakeObjects()
    {
        DispatchEvents();
        std::vector<std::shared_ptr<const tkx::ApplicationEventObject>> objects;
        objects.swap(m_objects);
        m_events.clear();
        m_fullEvents.clear();
        return objects;
    }
    int OnEvent(const tkx::ApplicationEvent& event) override
    {
        if (m_recording) {
            m_events.emplace_back(event.m_type, event.m_payload.i[0], event.m_text.c_str());
            m_fullEvents.emplace_back(event.m_type, event.m_payload.i[0], event.m_payload.i[1],
                                      event.m_payload.i[2], event.m_text.c_str());
            if (event.m_object)
                m_objects.push_back(event.m_object);
        }
        return HeadlessApplication::OnEvent(event);
    }

private:
    bool m_recording = false;
    std::vector<Event> m_events;
    std::vector<FullEvent> m_fullEvents;
    std::vector<std::shared_ptr<const tkx::ApplicationEventObject>> m_objects;
};

}  // namespace testsupport
