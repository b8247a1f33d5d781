/*
 * Runs the render thread and bounds the wait for its work: a wait that times out logs the stack
 * and ends the process. Waiting and stopping do nothing while no thread runs.
 */
#include "Engine/SynchronizationData.h"

#include "Core/Log.h"
#include "Core/Stackwalker.h"
#include "Engine/DebugCounters.h"

#include <cstdlib>

namespace tkx {

namespace {

constexpr const char* kWaitCounterName = "waits for render finished";

}  // namespace

SynchronizationData::SynchronizationData(Counters* counters)
{
    if (!counters)
        return;
    // The entry is kept so that CountWait can raise it directly; kind 1 makes the overlay print it
    // as a whole number.
    m_waitCounter = counters->GetEntry(counters->Register(kWaitCounterName, false));
    if (m_waitCounter) {
        m_waitCounter->kind = 1;
        m_waitCounter->value = 0;
    }
}

SynchronizationData::~SynchronizationData()
{
    Stop();
}

bool SynchronizationData::Start(platform::NativeThread::Routine routine, void* argument)
{
    return m_thread.Start(routine, argument, kStackBytes);
}

void SynchronizationData::Stop()
{
    if (!m_thread.IsRunning())
        return;
    // The exit event must be set before the join, which would otherwise wait for a thread never
    // told to end.
    m_exit.Set();
    m_thread.Join();
}

void SynchronizationData::WaitForRenderFinished(unsigned milliseconds)
{
    if (!m_thread.IsRunning())
        return;
    if (m_renderFinished.Wait(milliseconds))
        return;
    LogLine(LOG_ERROR, "Timeout in WaitForRenderFinished!");
    // A render thread that hangs can't be recovered: the crash handler reports the stacks.
    LogCurrentStack();
    std::abort();
}

void SynchronizationData::CountWait()
{
    if (m_waitCounter)
        ++m_waitCounter->value;
}

}  // namespace tkx
