#include "GameLogic/Objects/Base/ObjServices.h"

namespace ai {

ObjServices& GetObjServices()
{
    static ObjServices services;
    return services;
}

}  // namespace ai
