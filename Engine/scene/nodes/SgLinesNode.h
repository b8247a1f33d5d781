// SgLinesNode shows an item of the lines server (a sight-indicator shape) with the node's
// transform, in a colour (9984) and a size (9985) of its own. It is neither attached to the
// server nor registered in the scene graph.
#pragma once
#include "Engine/scene/nodes/SgNode.h"

#include <cstdint>

class DataServer;

class SgLinesNode : public SgNode {
public:
    static constexpr int kColorParam = 9984;
    static constexpr int kSizeParam = 9985;

    SgLinesNode() = default;
    SgLinesNode(const SgLinesNode& other) = default;

    Object* Clone() const override;
    bool SetParam(int id, const void* value) override;
    bool GetParam(int id, void* value) override;
    bool GetParamIds(tkx::Set<int>& ids) override;
    tkx::Class* GetClass() const override { return &s_class; }
    INodeServer* GetServer() override;
    // The server draws size, colour and the render matrix for the pass flags.
    bool Render(int flags, const CMatrix* matrix, int reserved1, int reserved2) override;
    // (-size, -1, -size)..(size, 1, size).
    void ComputeLocalBounds(CVector& min, CVector& max) override;

    uint32_t GetColor() const { return m_color; }
    int GetSize() const { return m_size; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

private:
    uint32_t m_color = 0xFFFFFFFFu;
    int32_t m_size = 5;
};
