// The maker of dynamic quests (Objects/DynamicQuest.h): a quest of a type 0..8 for a target and a
// hirer, from the prototype "dynamicQuest" + the type's name, with its reward computed and the
// interface told (66546; a Peace quest also notifies 4). The game logic makes one from Init to
// Done and installs it as the objects' dynamic quest factory, through which towns and a side
// turned hostile ask for quests. Main thread only.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"
#include "GameLogic/Objects/Base/ObjId.h"
#include "GameLogic/Objects/Base/ObjServices.h"

namespace ai {

class DynamicQuest;

class DynamicQuestManager final : public tkx::KernelHeap {
public:
    DynamicQuestManager() : m_factory(*this) {}
    DynamicQuestManager(const DynamicQuestManager&) = delete;
    DynamicQuestManager& operator=(const DynamicQuestManager&) = delete;

    // The new quest, not taken; null with "Error: couldn't create dynamic quest" when the target
    // or the hirer is missing, the type is outside 0..8 or its prototype makes no quest.
    DynamicQuest* CreateQuest(int type, ObjId targetId, ObjId hirerId);
    // The same for the unique names of the target and the hirer.
    DynamicQuest* CreateQuestByNames(int type, const CStr& targetName, const CStr& hirerName);
    IDynamicQuestFactory& GetFactory() { return m_factory; }

private:
    class Factory final : public IDynamicQuestFactory {
    public:
        explicit Factory(DynamicQuestManager& manager) : m_manager(manager) {}
        DynamicQuest* CreateQuest(int kind, ObjId target, ObjId hirer) override
        {
            return m_manager.CreateQuest(kind, target, hirer);
        }

    private:
        DynamicQuestManager& m_manager;
    };

    Factory m_factory;
};

}  // namespace ai
