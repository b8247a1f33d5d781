// A scene node with collision data, as the landscape links static nodes into its collision
// cells: it answers parameter 4360 with its item, and its data server answers item parameter
// 16394 with a model that holds only collision data (vertices, 16-bit triangles, shapes). It
// can also carry an intersection shape (parameter 8718).
#pragma once
#include "Engine/landscape/CellShape.h"
#include "Engine/scene/nodes/INodeServer.h"
#include "Engine/scene/nodes/SgNode.h"
#include "Engine/scene/servers/AnimatedModelParams.h"
#include "Engine/skelModel/AnimatedModel.h"

#include <initializer_list>
#include <memory>

namespace test {

// Serves one collision model as item 0.
class CollisionServer final : public INodeServer {
public:
    bool GetItemParam(int item, int id, void* out) override
    {
        if (item != 0 || id != model_item::kModel)
            return false;
        *static_cast<tkx::AnimatedModel**>(out) = &model;
        return true;
    }
    bool SetItemParam(int, int, const void*) override { return false; }

    // A 2 x 2 square in the x-z plane around the origin, two triangles.
    void AddSquare()
    {
        model.m_CollisionVertices = {{-1, 0, -1}, {1, 0, -1}, {-1, 0, 1}, {1, 0, 1}};
        model.m_CollisionTriangles = {{{0, 2, 1}}, {{1, 2, 3}}};
    }
    void AddShape(int32_t kind, const CVector& position, const Quaternion& rotation, const CVector& size)
    {
        tkx::PhysicShape shape;
        shape.kind = kind;
        shape.position = position;
        shape.rotation = rotation;
        shape.size = size;
        model.m_PhysicShapes.push_back(shape);
    }

    tkx::AnimatedModel model;
};

class StaticsNode final : public SgNode {
public:
    // The node's intersection shape, a pointer-sized value.
    static constexpr int kShapeParam = 8718;

    // item -1 shows nothing; answersItem false leaves 4360 unanswered.
    explicit StaticsNode(INodeServer* server, int32_t item = 0, bool answersItem = true)
        : m_server(server), m_item(item), m_answersItem(answersItem)
    {
    }
    bool GetParam(int id, void* value) override
    {
        if (id == kServerItemParam) {
            if (m_answersItem)
                *static_cast<int32_t*>(value) = m_item;
            return m_answersItem;
        }
        if (id == kShapeParam && shape) {
            *static_cast<ICellShape**>(value) = shape;
            return true;
        }
        return SgNode::GetParam(id, value);
    }
    INodeServer* GetServer() override { return m_server; }
    void ComputeLocalBounds(CVector& min, CVector& max) override
    {
        min = boxMin;
        max = boxMax;
    }
    // Places the node's box and transform at once, as the scene graph's update would.
    void Place(const CVector& position, const Quaternion& rotation = Quaternion(), const CVector& scale = {1, 1, 1})
    {
        SetOrigin(position);
        SetRotation(rotation);
        SetScale(scale);
        Update(false, true);
    }

    // Answered to 8718 when set.
    ICellShape* shape = nullptr;
    // The unscaled local box.
    CVector boxMin{0, 0, 0};
    CVector boxMax{0, 0, 0};

private:
    INodeServer* m_server;
    int32_t m_item;
    bool m_answersItem;
};

}  // namespace test
