// One frame's interface update of the game's manager (events 112 and 113, IUiManager::Update)
// to 60 subscribed windows, 40 of them attached under the station, against a plain loop of the
// same virtual calls over a vector of the windows (112 to the attached ones, 113 to all), in the
// same run. The counter "ratio" is the manager's time over the loop's; the target is at most 3.
#include "Engine/ui/UiEventParam.h"
#include "Game/UiManager/BrakkUiManager.h"
#include "Game/UiManager/UiEvents.h"
#include "support/ui/UiDoubles.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int kWindows = 60;
constexpr int kAttached = 40;

// Counts the events it gets.
class Counter final : public Wnd {
public:
    bool OnInterfaceEvent(const UiEventParam& param, int event) override
    {
        benchmark::DoNotOptimize(param.data);
        events += event;
        return true;
    }
    long events = 0;
};

class Setup {
public:
    Setup() : m_station(&m_host), m_ui(new BrakkUiManager)
    {
        m_ui->ShowInterface(true, true);
        for (int i = 0; i < kWindows; ++i) {
            auto* window = new Counter;
            window->Create(CStr("counter"), WS_VISIBLE, {0, 0, 10, 10}, 0);
            int id = -1;
            m_ui->AddWindow(window, &id, false, i < kAttached);
            m_ui->SubscribeWindow(id, {UIE_FRAME_SHOWN, UIE_FRAME});
            m_windows.push_back(window);
        }
    }
    ~Setup()
    {
        m_ui.reset();
        m_station.Done();
    }
    BrakkUiManager& Ui() { return *m_ui; }
    const std::vector<Wnd*>& Windows() const { return m_windows; }

private:
    dlgtest::IdleHost m_host;
    dlgtest::TestStation m_station;
    ref_ptr<BrakkUiManager> m_ui;
    std::vector<Wnd*> m_windows;
};

Setup& Shared()
{
    static Setup setup;
    return setup;
}

// The plain loop: 112 to the attached windows, 113 to every window.
void PlainLoop(const std::vector<Wnd*>& windows, float frameTime)
{
    const UiEventParam param {nullptr, nullptr, &frameTime};
    for (int i = 0; i < kAttached; ++i)
        windows[i]->OnInterfaceEvent(param, UIE_FRAME_SHOWN);
    for (Wnd* window : windows)
        window->OnInterfaceEvent(param, UIE_FRAME);
}

double Seconds(const std::function<void()>& run, int repeats)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < repeats; ++i)
        run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ManagerUpdate(benchmark::State& state)
{
    BrakkUiManager& ui = Shared().Ui();
    for (auto _ : state)
        ui.Update(0.04f);
    constexpr int kRepeats = 20000;
    const double manager = Seconds([&] { ui.Update(0.04f); }, kRepeats);
    const double plain = Seconds([&] { PlainLoop(Shared().Windows(), 0.04f); }, kRepeats);
    state.counters["ratio"] = manager / plain;
}
BENCHMARK(BM_ManagerUpdate);

void BM_PlainLoop(benchmark::State& state)
{
    const std::vector<Wnd*>& windows = Shared().Windows();
    for (auto _ : state)
        PlainLoop(windows, 0.04f);
}
BENCHMARK(BM_PlainLoop);

}  // namespace

BENCHMARK_MAIN();
