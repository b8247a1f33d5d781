/*
 * Keeps one shared record, made on first use; shutdown calls Done before deletion and empties the
 * record last.
 */
#include "Engine/GameInterface.h"

namespace tkx {

GameInterface& GetGameInterface()
{
    static GameInterface record;
    return record;
}

void DestroyGameLogic()
{
    GameInterface& record = GetGameInterface();
    if (IGameLogic* gameLogic = record.gameLogic) {
        gameLogic->Done();
        delete gameLogic;
    }
    record = GameInterface{};
}

}  // namespace tkx
