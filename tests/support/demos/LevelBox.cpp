/*
 * Makes one demo crate twice over, as a drawn node and as collision statics, from the same spot
 * and scale so that the two coincide. Make creates the node first, because the model that the
 * statics are built from is read from it.
 */
#include "support/demos/LevelBox.h"

#include "Core/math/Quaternion.h"
#include "Engine/landscape/GeomObject.h"
#include "Engine/landscape/StaticGeoms.h"
#include "Engine/scene/nodes/SgNode.h"
#include "Engine/scene/servers/AnimatedModelParams.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/Objects/PhysicBodies/Effects.h"
#include "Physics/Geom.h"

namespace testsupport {

LevelBox::~LevelBox()
{
    // The statics are owned here, and their geoms are freed before the objects holding them. The
    // node is left alone.
    for (GeomObjectStatics* statics : m_statics) {
        statics->FreeGeom();
        delete statics;
    }
}

bool LevelBox::Make(float ground)
{
    const CVector spot = Spot(ground);
    m_node = ai::CreateOrientedEffect("demo_crate", spot, Quaternion(), false, 1.0f);
    const tkx::AnimatedModel* model = nullptr;
    if (m_node)
        m_node->GetServerItemParam(model_item::kModel, &model);
    if (!model)
        return false;
    m_node->SetScale(Scale());
    staticgeoms::MakeStatics(ai::g_MainCollisionSpace, *model, Scale(), "box", m_statics);
    // Placing comes before enabling, so a geom is switched on where it belongs.
    for (GeomObjectStatics* statics : m_statics) {
        staticgeoms::Place(*statics, Scale(), spot, Quaternion());
        phys::GeomEnable(statics->GetGeom());
    }
    return !m_statics.empty();
}

}  // namespace testsupport
