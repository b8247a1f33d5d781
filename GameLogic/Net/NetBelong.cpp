#include "GameLogic/Net/NetBelong.h"

#include "GameLogic/GameLogic.h"
#include "GameLogic/Relationship.h"

namespace ai {

uint8_t ToNetBelong(int belong)
{
    const auto* relations = g_GameLogic ? dynamic_cast<const Relationship*>(g_GameLogic->GetRelationship()) : nullptr;
    return static_cast<uint8_t>(belong - (relations ? relations->GetMinId() : 0));
}

}  // namespace ai
