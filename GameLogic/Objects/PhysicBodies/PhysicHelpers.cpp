#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"

#include "Core/Kernel.h"
#include "Core/timer/Timer.h"
#include "Engine/scene/SceneServices.h"
#include "Engine/scene/nodes/SgNode.h"
#include "Engine/scene/servers/AnimatedModelParams.h"
#include "Engine/scene/servers/DataServer.h"

namespace ai {

tkx::AnimatedModel* GetItemModel(int item)
{
    DataServer* server = SceneModelsServer();
    tkx::AnimatedModel* model = nullptr;
    if (item < 0 || !server || !server->GetItemParam(item, model_item::kModel, &model))
        return nullptr;
    return model;
}

bool WasRenderedThisFrame(const SgNode& node)
{
    return node.GetVisibleFrame() == tkx::g_Kernel->GetTimer()->GetFrameCount();
}

}  // namespace ai
