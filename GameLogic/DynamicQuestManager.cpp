/*
 * Creates a dynamic quest for a target and a hirer and announces it. CreateQuestByNames resolves
 * names to ids and goes on to CreateQuest, which checks its input, builds the object through
 * NewQuest, and fills in the parties and then the reward before OnCreated runs and the events go
 * out. Refusals go through Fail, which logs the error and returns null.
 */
#include "GameLogic/DynamicQuestManager.h"

#include "Core/Log.h"
#include "Engine/tkxapp.h"
#include "GameLogic/GameLogicEnums.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/DynamicQuest.h"
#include "GameLogic/Objects/DynamicQuestTreasure.h"

namespace ai {

namespace {

constexpr const char* kPrototypePrefix = "dynamicQuest";
constexpr const char* kPeaceTargetPrefix = "Belong_";
constexpr int kPeaceCreatedNotification = 4;

DynamicQuest* Fail()
{
    tkx::LogLine(tkx::LOG_ERROR, "Error: couldn't create dynamic quest");
    return nullptr;
}

// A new object of the type's prototype, built while its names are still empty.
DynamicQuest* NewQuest(int type)
{
    const PrototypeManager* prototypes = GetPrototypeManager();
    if (!prototypes)
        return nullptr;
    // The type indexes the name table unchecked, so the caller must have tested its range.
    const CStr name = CStr(kPrototypePrefix) + g_DynamicQuestTypeNames[type];
    const ObjId id = theObjects->CreateNewObject(prototypes->GetPrototypeIdByName(name.c_str()), "", INVALID_ID, -1);
    // Gives null as well when the object is of a class other than a quest.
    return dynamic_cast<DynamicQuest*>(theObjects->GetEntityByObjId(id));
}

}  // namespace

DynamicQuest* DynamicQuestManager::CreateQuest(int type, ObjId targetId, ObjId hirerId)
{
    Obj* target = theObjects ? theObjects->GetEntityByObjId(targetId) : nullptr;
    Obj* hirer = theObjects ? theObjects->GetEntityByObjId(hirerId) : nullptr;
    if (!target || !hirer || type < 0 || type >= DQT_COUNT)
        return Fail();
    DynamicQuest* quest = NewQuest(type);
    if (!quest)
        return Fail();
    quest->SetHirer(hirerId, hirer->GetName());
    quest->SetTarget(targetId, target->GetName());
    // A peace quest is aimed at the target's belong number, not at the object: a belong of 7
    // replaces the target id with 7 and the name with Belong_7.
    if (type == DQT_PEACE)
        quest->SetTarget(target->GetBelong(), CStr(kPeaceTargetPrefix) + CStr(target->GetBelong()));
    // Comes after the last SetTarget, so the peace replacement is in place when the reward is
    // worked out.
    quest->SetReward(quest->ComputeReward());
    if (auto* treasure = dynamic_cast<DynamicQuestTreasure*>(quest))
        treasure->PlaceTreasure();
    quest->OnCreated();
    tkx::LogLine(tkx::LOG_INFO, quest->Describe() + " created");
    tkx::LogLine(tkx::LOG_INFO, CStr("targetName = '") + quest->GetTargetName() + "', hirerName = '" +
                                    quest->GetHirerName() + "', reward = " + CStr(quest->GetReward()));
    if (tkx::APP0) {
        tkx::APP0->PostEvent(AE_DYNAMIC_QUEST_CREATED, quest->GetId(), hirerId);
        if (type == DQT_PEACE)
            tkx::APP0->PostEvent(AE_UI_NOTIFICATION, kPeaceCreatedNotification, 0);
    }
    return quest;
}

DynamicQuest* DynamicQuestManager::CreateQuestByNames(int type, const CStr& targetName, const CStr& hirerName)
{
    if (!theObjects)
        return Fail();
    return CreateQuest(type, theObjects->GetObjIdByName(targetName.c_str()), theObjects->GetObjIdByName(hirerName.c_str()));
}

}  // namespace ai
