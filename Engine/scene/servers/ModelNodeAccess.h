// What the animated models server reads of a model node and how it places the node's effect
// nodes: the node parameters of AnimatedModelParams.h with a default for a node that does not
// answer, the node's server item and model instance, and a node moved to a model node's matrix.
#pragma once
#include "Core/math/CMatrix.h"
#include "Core/math/Quaternion.h"
#include "Engine/scene/nodes/SgNode.h"
#include "Engine/scene/servers/AnimatedModelParams.h"

namespace tkx {
class AnimatedModelInstance;
}

// The parameter's value, or otherwise when the node does not answer the id.
template <class T> T ModelNodeParam(SgNode* node, int id, T otherwise)
{
    T value = otherwise;
    return node->GetParam(id, &value) ? value : otherwise;
}

// The item the node shows: its answer to 4360, else its server item field.
inline int ModelNodeItem(SgNode* node)
{
    return ModelNodeParam<int32_t>(node, SgNode::kServerItemParam, node->GetServerItem());
}

// The model instance the server made for the node; null for a node without one.
inline tkx::AnimatedModelInstance* ModelNodeInstance(SgNode* node)
{
    return node ? ModelNodeParam<tkx::AnimatedModelInstance*>(node, model_node::kInstance, nullptr) : nullptr;
}

// Origin from the matrix's translation row, rotation from its upper 3x3.
inline void PlaceNodeAt(SgNode* node, const CMatrix& matrix)
{
    node->SetOrigin(CVector(matrix.m41, matrix.m42, matrix.m43));
    Quaternion rotation;
    rotation.FromMatrix(matrix);
    node->SetRotation(rotation);
}
