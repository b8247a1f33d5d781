// The game event queue: one for the running game. Objects, triggers, quests and the interface
// post events with a time delay, a frame delay or both; the game logic calls Update twice per
// frame, and Update hands every due event to its recipient's Obj::ProcessEvent (to every
// registered object for the broadcast recipient). The queue is saved with a saved game. Main
// thread only.
#pragma once
#include "Core/KernelAllocator.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/ObjServices.h"

#include <list>

namespace tkx::cmn {
class XmlFile;
class XmlNode;
}  // namespace tkx::cmn

namespace ai {

class ProcessManager final : public IGameEventQueue {
public:
    using Queue = std::list<GameEvent, tkx::KernelAllocator<GameEvent>>;

    ProcessManager();
    ~ProcessManager();
    ProcessManager(const ProcessManager&) = delete;
    ProcessManager& operator=(const ProcessManager&) = delete;

    // Makes this the game's queue, also for the objects' SendEvent.
    void SetGlobal();

    void RegisterEventName(const char* name, int id);
    // Case-sensitive; GE_UNKNOWN when no event has the name.
    int GetEventIdByName(const char* name) const;
    // "Unknown" for an id without a name.
    const char* GetEventNameById(int id) const;

    // Stamps a copy with the timer and the next sequence number and queues it; recipient -1 is
    // dropped.
    void AddEvent(const GameEvent& event) override;
    void PostEvent(int eventId, ObjId recipient, ObjId sender, float timeOut, const tkx::AIParam& param1,
                   const tkx::AIParam& param2, int frameDelay);

    // Ages every event by the time step and the frame count, then delivers the due ones in queue
    // order; events queued by handlers are reached by the same walk.
    void Update(float timeStep, int frames, int unused);

    void SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) const;
    // Appends the saved events behind those queued, as they were saved (frame delay 1).
    void LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node);

    const Queue& GetQueue() const { return m_queue; }
    int GetNumProcessedEvents() const { return m_numProcessedEvents; }
    int GetEventDebugNum() const { return m_eventDebugNum; }

private:
    struct EventName {
        int32_t id;
        CStr name;
    };

    void Deliver(const GameEvent& event);

    tkx::Vector<EventName> m_names;
    Queue m_queue;
    int32_t m_numProcessedEvents = 0;
    int32_t m_eventDebugNum = 0;
};

// The running game's queue; null while there is none.
extern ProcessManager* theProcessManager;

}  // namespace ai
