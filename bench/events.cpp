// The game event queue's Update with 10,000 delayed events of which 100 fall due per call
// (each call posts 100 new ones, so the queue stays at 10,000), against a plain std::list walk
// doing the same ageing, delivery count and erase; and the object container's Update over 5,000
// objects whose modifier queues are empty (reported per object).
#include "Core/Kernel.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ProcessManager.h"

#include <benchmark/benchmark.h>

#include <list>

namespace {

constexpr int QUEUED = 10'000;
constexpr int DUE_PER_CALL = 100;
constexpr int OBJECTS = 5'000;

long g_delivered = 0;

class Receiver : public ai::Obj {
public:
    bool ProcessEvent(const ai::GameEvent&) override
    {
        ++g_delivered;
        return true;
    }
};

// Event i of the first fill falls due at call i / 100 + 1; posts of later calls wait 100 calls.
void BM_ProcessManagerUpdate(benchmark::State& state)
{
    ai::ObjContainer container;
    container.SetGlobal();
    auto* receiver = new Receiver();
    const ai::ObjId id = container.AddObject(receiver);
    ai::ProcessManager events;
    for (int i = 0; i < QUEUED; ++i)
        events.PostEvent(ai::GE_TIME_PERIOD, id, id, 0.0f, tkx::AIParam(), tkx::AIParam(), i / DUE_PER_CALL + 1);
    for (auto _ : state) {
        events.Update(0.0f, 1, 0);
        for (int i = 0; i < DUE_PER_CALL; ++i)
            events.PostEvent(ai::GE_TIME_PERIOD, id, id, 0.0f, tkx::AIParam(), tkx::AIParam(), QUEUED / DUE_PER_CALL);
    }
    state.counters["queued"] = static_cast<double>(events.GetQueue().size());
    state.SetItemsProcessed(state.iterations() * DUE_PER_CALL);
    container.Clear(true);
}
BENCHMARK(BM_ProcessManagerUpdate);


void BM_PlainListWalk(benchmark::State& state)
{
    std::list<ai::GameEvent> queue;
    auto post = [&](int frameDelay) {
        ai::GameEvent event;
        event.m_eventId = ai::GE_TIME_PERIOD;
        event.m_recipient = 1;
        event.m_frameDelay = frameDelay;
        queue.push_back(event);
    };
    for (int i = 0; i < QUEUED; ++i)
        post(i / DUE_PER_CALL + 1);
    for (auto _ : state) {
        for (ai::GameEvent& event : queue) {
            event.m_timeOut -= 0.0f;
            event.m_frameDelay -= 1;
        }
        for (auto event = queue.begin(); event != queue.end();) {
            if (event->m_timeOut < 0.00001f && event->m_frameDelay <= 0) {
                benchmark::DoNotOptimize(++g_delivered);
                event = queue.erase(event);
            } else {
                ++event;
            }
        }
        for (int i = 0; i < DUE_PER_CALL; ++i)
            post(QUEUED / DUE_PER_CALL);
    }
    state.counters["queued"] = static_cast<double>(queue.size());
    state.SetItemsProcessed(state.iterations() * DUE_PER_CALL);
}
BENCHMARK(BM_PlainListWalk);

void BM_ContainerUpdate(benchmark::State& state)
{
    ai::ObjContainer container;
    container.SetGlobal();
    for (int i = 0; i < OBJECTS; ++i)
        container.AddObject(new ai::Obj());
    for (auto _ : state)
        container.Update(0.02f, 2, false);
    state.SetItemsProcessed(state.iterations() * OBJECTS);
    state.counters["ns/object"] = benchmark::Counter(static_cast<double>(state.iterations() * OBJECTS),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    container.Clear(true);
}
BENCHMARK(BM_ContainerUpdate);

}  // namespace

BENCHMARK_MAIN();
