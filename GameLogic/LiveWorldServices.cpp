#include "GameLogic/LiveWorldServices.h"

namespace ai {

LiveWorldServices& GetLiveWorldServices()
{
    static LiveWorldServices services;
    return services;
}

}  // namespace ai
