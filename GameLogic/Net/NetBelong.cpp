/*
 * Both directions look up the base at each call, 0 without a relationship table, so sender and
 * receiver need the same lowest id.
 */
#include "GameLogic/Net/NetBelong.h"

#include "GameLogic/GameLogic.h"
#include "GameLogic/Relationship.h"

namespace ai {

namespace {

int LowestBelong()
{
    const auto* relations = g_GameLogic ? dynamic_cast<const Relationship*>(g_GameLogic->GetRelationship()) : nullptr;
    return relations ? relations->GetMinId() : 0;
}

}  // namespace

uint8_t ToNetBelong(int belong)
{
    // With a base of 1100, belong 1103 travels as 3; distances from 0 to 255 survive the cast.
    return static_cast<uint8_t>(belong - LowestBelong());
}

int FromNetBelong(uint8_t netBelong)
{
    return netBelong + LowestBelong();
}

}  // namespace ai
