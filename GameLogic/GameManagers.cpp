/*
 * Creates and releases managers by class name with one reference count each, and keeps the current
 * AI manager as a plain pointer that holds no count.
 */
#include "GameLogic/GameManagers.h"

#include "Core/Kernel.h"
#include "Core/Object.h"

namespace ai {

namespace {

IAIManager* g_currentAIManager = nullptr;

}  // namespace

Object* NewManager(const char* className)
{
    if (!tkx::g_Kernel->FindClass(className))
        return nullptr;
    Object* manager = tkx::g_Kernel->New(className);
    if (manager)
        manager->AddRef();
    return manager;
}

void ReleaseManager(Object*& manager)
{
    if (manager)
        manager->Release();
    // Cleared even if other holders keep the object alive.
    manager = nullptr;
}

IAIManager* GetCurrentAIManager()
{
    return g_currentAIManager;
}

void SetCurrentAIManager(IAIManager* manager)
{
    g_currentAIManager = manager;
}

}  // namespace ai
