/*
 * Recognises triggers by a run-time cast; a null object gives null.
 */
#include "GameLogic/Objects/Base/TriggerDefinition.h"

#include "GameLogic/Objects/Base/Obj.h"

namespace ai {

ITriggerDefinition* AsTrigger(Obj* obj)
{
    return dynamic_cast<ITriggerDefinition*>(obj);
}

}  // namespace ai
