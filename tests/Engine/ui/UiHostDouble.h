// A window station on a host double whose nested loop delivers the posted events frame by frame,
// as the application's loop does, until RequestQuit ends the innermost run. A run that goes on
// past the frame cap fails the test instead of hanging. The frame clock is set by the test.
#pragma once
#include "Engine/ui/IWndHost.h"
#include "Engine/ui/IWndSounds.h"
#include "Engine/ui/WndStation.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace uitest {

struct Posted {
    int type, i0, i1, i2;
};

class Station final : public WndStation {
public:
    explicit Station(IWndHost* host) : WndStation(host) {}
    int OnUnhandledEvent(const tkx::ApplicationEvent&) override { return 0; }
};

class LoopHost final : public IWndHost {
public:
    static constexpr int kFrameCap = 100;

    void PostEvent(int type, int i0, int i1, int i2, int, const CStr&, const tkx::AIParam&) override
    {
        queue.push_back({type, i0, i1, i2});
        posted.push_back({type, i0, i1, i2});
    }
    int SendEvent(int type, int i0, int i1, int i2, int, const CStr&, const tkx::AIParam&) override
    {
        sent.push_back({type, i0, i1, i2});
        return station ? station->OnEvent(Event(type, i0, i1, i2)) : 0;
    }
    void RunNested() override
    {
        quit.push_back(false);
        const int depth = static_cast<int>(quit.size());
        for (int frame = 0; !quit.back(); ++frame) {
            if (frame == kFrameCap) {
                ADD_FAILURE() << "the nested run at depth " << depth << " did not end";
                break;
            }
            if (onFrame)
                onFrame(depth, frame);
            Dispatch();
        }
        quit.pop_back();
    }
    void RequestQuit() override
    {
        if (!quit.empty())
            quit.back() = true;
    }
    int GetMouseX() override { return 0; }
    int GetMouseY() override { return 0; }
    bool IsSystemCursor() override { return true; }
    void ScreenToUi(float&, float&) override {}
    uint32_t GetFrameStart() override { return now; }
    int GetFrameLength() override { return frameMs; }
    tkx::IDevice* GetDevice() override { return nullptr; }
    tkx::GameImpulse* GetImpulses() override { return nullptr; }
    void DrawUiSpriteRect(float, float, float, float, uint32_t) override {}

    static tkx::ApplicationEvent Event(int type, int i0 = 0, int i1 = 0, int i2 = 0)
    {
        tkx::ApplicationEvent event;
        event.m_type = type;
        event.m_payload.i[0] = i0;
        event.m_payload.i[1] = i1;
        event.m_payload.i[2] = i2;
        return event;
    }
    void PostKey(int key)
    {
        tkx::ApplicationEvent event = Event(tkx::AE_KEY_DOWN);
        event.m_payload.s[0] = static_cast<int16_t>(key);
        keys.push_back(event);
        queue.push_back({-1, static_cast<int>(keys.size() - 1), 0, 0});
    }
    // Delivers the queued events, the ones posted meanwhile included, until the run is asked to end.
    void Dispatch()
    {
        while (!queue.empty() && !(quit.size() && quit.back())) {
            const Posted p = queue.front();
            queue.pop_front();
            if (station)
                station->OnEvent(p.type == -1 ? keys[p.i0] : Event(p.type, p.i0, p.i1, p.i2));
        }
    }
    size_t Count(int type) const
    {
        size_t n = 0;
        for (const Posted& p : posted)
            n += p.type == type;
        return n;
    }

    WndStation* station = nullptr;
    std::function<void(int depth, int frame)> onFrame;
    std::deque<Posted> queue;
    std::vector<Posted> posted;
    std::vector<Posted> sent;
    std::vector<tkx::ApplicationEvent> keys;
    std::vector<bool> quit;
    uint32_t now = 1000;
    int frameMs = 0;
};

// Records every sound played and stopped.
class SoundsDouble final : public IWndSounds {
public:
    int PlaySound(const CStr& name, const bool* looped) override
    {
        played.push_back(std::string(name.c_str()) + (looped ? (*looped ? " looped" : " once") : " own"));
        return ++lastHandle;
    }
    void StopSound(int handle) override { stopped.push_back(handle); }
    std::vector<std::string> played;
    std::vector<int> stopped;
    int lastHandle = 0;
};

}  // namespace uitest
