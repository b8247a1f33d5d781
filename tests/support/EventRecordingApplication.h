// The engine's application as a listener that records every application event dispatched to
// it (type, first integer, text; and the objects events carry), for tests of game code that posts events, and the post effects
// started and killed ("start <name> <time>", "kill <name>").
#pragma once
#include "Engine/tkxapp.h"

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace test {

class EventRecordingApplication final : public tkx::tkxApplication {
public:
    using Event = std::tuple<int, int, std::string>;

    EventRecordingApplication() : tkxApplication("Skidrail.log") {}
    bool InitMedia() override { return true; }
    void DoneMedia() override {}
    void RenderDebugInfo(bool) override {}
    void UpdateGame() override {}
    void OnLoopPass() override {}
    int OnEvent(const tkx::ApplicationEvent& event) override
    {
        m_events.emplace_back(event.m_type, event.m_payload.i[0], event.m_text.c_str());
        if (event.m_object)
            objects.push_back(event.m_object);
        return 0;
    }
    void StartPostEffect(const CStr& name, float time) override
    {
        postEffects.push_back("start " + std::string(name.c_str()) + " " + std::to_string(time));
    }
    void KillPostEffect(const CStr& name) override { postEffects.push_back("kill " + std::string(name.c_str())); }

    // The events posted since the last call.
    std::vector<Event> TakeEvents()
    {
        DispatchEvents();
        std::vector<Event> events;
        events.swap(m_events);
        return events;
    }

    std::vector<std::string> postEffects;
    std::vector<std::shared_ptr<const tkx::ApplicationEventObject>> objects;

private:
    std::vector<Event> m_events;
};

}  // namespace test
