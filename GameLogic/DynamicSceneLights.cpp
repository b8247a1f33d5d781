// The live world's light switch: light objects show only while the weather casts no shadows.
#include "GameLogic/DynamicScene.h"
#include "GameLogic/Objects/Base/ObjectsInOrder.h"
#include "GameLogic/Objects/LightObj.h"

namespace ai {

void DynamicScene::UpdateLightObjects(bool shadowsVisible)
{
    if (!theObjects)
        return;
    for (LightObj* light : ObjectsOf<LightObj>()) {
        if (shadowsVisible)
            light->RemoveNode();
        else
            light->CreateNode();
    }
}

}  // namespace ai
