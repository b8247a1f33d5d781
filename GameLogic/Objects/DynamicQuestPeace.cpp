/*
 * Settles the whole quest in the moment it is taken. The reward field has two meanings in turn:
 * OnCreated fills it with a percentage for the offer, and OnTake overwrites it with the actual
 * payment before completing the quest. The change of relation comes last.
 */
#include "GameLogic/Objects/DynamicQuestPeace.h"

#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Utils.h"
#include "platform/Truncate.h"

namespace ai {

tkx::Class DynamicQuestPeace::s_class = {"DynamicQuestPeace", sizeof(DynamicQuestPeace), &CannotCreateDirectly,
                                         &DynamicQuest::StaticClass};

namespace {

// The relation of a side made neutral.
constexpr float kNeutralTolerance = 2.0f;

}  // namespace

bool DynamicQuestPeacePrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!DynamicQuestPrototypeInfo::LoadFromXml(file, node))
        return false;
    ReadFloatAttribute(m_playerMoneyPart, node, "PlayerMoneyPart");
    return true;
}

Obj* DynamicQuestPeacePrototypeInfo::CreateObject() const
{
    return new DynamicQuestPeace(this);
}

const DynamicQuestPeacePrototypeInfo* DynamicQuestPeace::GetPeacePrototype() const
{
    // Unchecked: the inherited constructors would accept another prototype, so this relies on
    // CreateObject being the one that makes the quest.
    return static_cast<const DynamicQuestPeacePrototypeInfo*>(GetPrototypeInfo());
}

void DynamicQuestPeace::OnCreated()
{
    // A part of 0.125 is 12.5 percent, cut to 12 and shown as 15.
    SetReward(RoundUpTo5(platform::TruncateToInt(GetPeacePrototype()->GetPlayerMoneyPart() * 100.0f)));
}

int DynamicQuestPeace::ComputeReward() const
{
    const int minReward = GetDynamicQuestPrototype()->GetMinReward();
    if (!GetLivePlayerVehicle())
        return RoundUpTo5(minReward);
    const Player* player = Player::GetLocal();
    if (!player)
        return 0;
    const int share = platform::TruncateToInt(float(player->GetMoney()) * GetPeacePrototype()->GetPlayerMoneyPart());
    // The sign makes the reward a cost: with 1000 money, a part of 0.25 and a minimum of 100, the
    // result is -250.
    return RoundUpTo5(-(minReward >= share ? minReward : share));
}

void DynamicQuestPeace::OnTake()
{
    DynamicQuest::OnTake();
    // Must precede the completion, or the quest would complete with the offer's percentage as its
    // reward.
    SetReward(ComputeReward());
    SetStatus(DQS_COMPLETE);
    const Player* player = Player::GetLocal();
    if (IRelationTable* relations = GetObjServices().relations; player && relations)
        relations->SetTolerance(player->GetBelong(), GetTargetObjId(), kNeutralTolerance);
}

}  // namespace ai
