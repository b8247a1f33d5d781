// What the object container's frame passes need of later services: the time statistics of the
// level, the quest states, the pending map passage, the level's name and the network's word of
// deleted server objects. The game logic
// installs them; while a service is absent its step is skipped.
#pragma once
#include "Core/stringtkx.h"

#include <cstdint>

namespace ai {

class ITimeStatistics {
public:
    // Adds to the time statistic of that name, created when missing.
    virtual void AddTime(const CStr& name, int64_t milliseconds) = 0;

protected:
    ~ITimeStatistics() = default;
};

class IQuestStates {
public:
    virtual void Update(float dt) = 0;

protected:
    ~IQuestStates() = default;
};

class IMapPassage {
public:
    virtual bool IsPassagePending() const = 0;
    // The kernel timer's milliseconds when the passage's fade began.
    virtual uint32_t GetPassageStartMs() const = 0;
    // Leaves for the next map once the fade is over.
    virtual void PassToMapAfterFading() = 0;

protected:
    ~IMapPassage() = default;
};

struct ContainerServices {
    ITimeStatistics* statistics = nullptr;
    IQuestStates* quests = nullptr;
    IMapPassage* passage = nullptr;
    // An object with a server id was deleted (a server tells its clients).
    void (*serverObjectDeleted)(int32_t serverId) = nullptr;
    // The current level, the suffix of the statistics' names.
    CStr levelName;
};

ContainerServices& GetContainerServices();

}  // namespace ai
