// The quests' states and descriptions as the interface's rows and markers ask for them.
#include "Game/UiMisc/InterfaceHelpers.h"

#include "Game/Natives/NativeTargets.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiMisc/QuestInfoManager.h"
#include "Game/UiMisc/TrackedObjects.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GameLogicEnums.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/DynamicQuest.h"
#include "GameLogic/Objects/DynamicQuestPeace.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/QuestState.h"

namespace {

// Any value but 0 keeps a missing quest off the markers, because HasQuestInfoOnCurrentLevel
// accepts status 0 alone.
constexpr int kNoStatus = 3;
constexpr int kFriendly = 1;

// The dynamic cast turns an object of another class into null, just like a negative id or a
// missing object container, so callers have one null check to make.
ai::DynamicQuest* DynamicQuestOf(int id)
{
    return ai::theObjects && id >= 0 ? dynamic_cast<ai::DynamicQuest*>(ai::theObjects->GetEntityByObjId(id)) : nullptr;
}

}  // namespace

// The meaning of the id depends on the kind: for a static quest it is an index into the quest
// state manager, for a dynamic one an object id. A dynamic quest's own status goes through
// MapDynamicQuestState, so both kinds answer on one scale.
int GetQuestStatusKind(int kind, int id)
{
    if (kind == kStaticQuestKind) {
        const auto* states =
            ai::g_GameLogic ? dynamic_cast<ai::QuestStateManager*>(ai::g_GameLogic->GetQuestStateManager()) : nullptr;
        const ai::QuestState* state = states ? states->GetQuestStateByIndex(id) : nullptr;
        return state ? state->GetCompleteStatus() : kNoStatus;
    }
    if (kind == kDynamicQuestKind) {
        const ai::DynamicQuest* quest = DynamicQuestOf(id);
        return quest ? MapDynamicQuestState(quest->GetStatus()) : kNoStatus;
    }
    return kNoStatus;
}

// The status is checked before the info is looked up, so a quest whose status is not 0 gives false
// even when it has a coordinate on this level.
bool HasQuestInfoOnCurrentLevel(int kind, int id)
{
    if ((kind != kStaticQuestKind && kind != kDynamicQuestKind) || id == -1 || GetQuestStatusKind(kind, id) != 0)
        return false;
    QuestInfoManager* infos = GameQuestInfos();
    QuestInfo* info = !infos                      ? nullptr
                      : kind == kStaticQuestKind ? infos->GetQuestInfoByQuestId(id)
                                                 : infos->GetDynamicQuestInfo(id);
    return info && info->GetCoordinate(GetCurrentLevelName());
}

// Puts the most recently taken quest first: one taken at 5000 ms goes before one taken at 3000 ms.
// Equal times give false both ways, as a strict ordering needs.
bool CompareDynamicQuests(int firstId, int secondId)
{
    const ai::DynamicQuest* first = DynamicQuestOf(firstId);
    const ai::DynamicQuest* second = DynamicQuestOf(secondId);
    return first && second && first->GetTakeGameTime().GetMs() > second->GetTakeGameTime().GetMs();
}

bool HasPeaceQuestForBelong(int belong)
{
    const ai::Player* player = ai::Player::GetLocal();
    IUiManager* ui = GetGameUiManager();
    TrackedObjects* tracked = ui ? ui->GetTrackedObjects() : nullptr;
    // The relation is asked from the player's side towards the given belong, and anything but
    // friendly ends the search before the tracked quests are read.
    if (!player || !tracked || ai::GetRelationBetween(player->GetBelong(), belong) != kFriendly)
        return false;
    const std::set<int>* ids = tracked->GetObjectIds(ai::DynamicQuestPeace::StaticClass());
    if (!ids)
        return false;
    // Tracked ids may no longer lead to a quest, so each is resolved again and skipped when null.
    // A quest in any state other than not taken or processing doesn't count.
    for (int id : *ids) {
        const ai::DynamicQuest* quest = DynamicQuestOf(id);
        if (quest && quest->GetTargetObjId() == belong &&
            (quest->GetStatus() == ai::DQS_NOT_TAKEN || quest->GetStatus() == ai::DQS_PROCESSING))
            return true;
    }
    return false;
}
