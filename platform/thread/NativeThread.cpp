/*
 * Runs a routine on a pthread with a chosen stack size. Start keeps a StartBlock on its own stack;
 * the new thread writes its id there and sets the event, which lets Start return with the id
 * known.
 */
#include "platform/thread/NativeThread.h"

#include "platform/Thread.h"
#include "platform/thread/SyncEvent.h"

#include <pthread.h>

namespace platform {

namespace {

struct StartBlock {
    NativeThread::Routine routine;
    void* argument;
    uint32_t id = 0;
    SyncEvent started{true, false};
};

void* ThreadEntry(void* data)
{
    auto* block = static_cast<StartBlock*>(data);
    // Copied out before Set, because the block lives on Start's stack and is gone once Start
    // returns.
    const NativeThread::Routine routine = block->routine;
    void* const argument = block->argument;
    block->id = CurrentThreadId();
    block->started.Set();
    routine(argument);
    return nullptr;
}

}  // namespace

NativeThread::~NativeThread()
{
    Join();
}

bool NativeThread::Start(Routine routine, void* argument, size_t stackBytes)
{
    if (m_running)
        return false;
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, stackBytes);
    StartBlock block{routine, argument};
    pthread_t handle;
    const int error = pthread_create(&handle, &attributes, ThreadEntry, &block);
    pthread_attr_destroy(&attributes);
    if (error != 0)
        return false;
    block.started.Wait(SyncEvent::kInfinite);
    m_handle = handle;
    m_id = block.id;
    m_running = true;
    return true;
}

void NativeThread::Join()
{
    if (!m_running)
        return;
    pthread_join(static_cast<pthread_t>(m_handle), nullptr);
    // Cleared so that a second Join does nothing and Start can run again.
    m_running = false;
    m_id = 0;
}

}  // namespace platform
