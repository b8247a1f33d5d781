// The live world's light switch: light objects show only while the weather casts no shadows.
#include "GameLogic/DynamicScene.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/LightObj.h"

namespace ai {

void DynamicScene::UpdateLightObjects(bool shadowsVisible)
{
    if (!theObjects)
        return;
    const ObjIdTable& objects = theObjects->GetAllObjects();
    for (int32_t slot = objects.GetHead(); slot >= 0; slot = objects.GetRecord(slot).next) {
        Obj* obj = objects.GetRecord(slot).obj;
        if (!obj->IsKindOf(LightObj::StaticClass()))
            continue;
        auto* light = static_cast<LightObj*>(obj);
        if (shadowsVisible)
            light->RemoveNode();
        else
            light->CreateNode();
    }
}

}  // namespace ai
