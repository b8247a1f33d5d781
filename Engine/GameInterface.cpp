#include "Engine/GameInterface.h"

namespace tkx {

GameInterface& GetGameInterface()
{
    static GameInterface record;
    return record;
}

}  // namespace tkx
