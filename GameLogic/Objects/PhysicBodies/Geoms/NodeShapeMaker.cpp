/*
 * Returns what InitFromNode gives for a newly allocated IntersectionShape, or null for a null
 * node.
 */
#include "GameLogic/Objects/PhysicBodies/Geoms/NodeShapeMaker.h"

#include "GameLogic/Objects/PhysicBodies/Geoms/IntersectionShape.h"

namespace ai {

ICellShape* NodeShapeMaker::CreateNodeShape(SgNode* node)
{
    return node ? (new IntersectionShape)->InitFromNode(node) : nullptr;
}

}  // namespace ai
