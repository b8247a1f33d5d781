// SgPointLightSourceNode places an item of the point lights server with the node's world
// transform and a radius (8449, a float). It also stores the values 8448 and 8450 for the
// server. It is attached to the server from construction to destruction.
#pragma once
#include "Engine/scene/nodes/SgNode.h"

#include <cstdint>

class DataServer;

class SgPointLightSourceNode : public SgNode {
public:
    static constexpr int kFirstParam = 8448;
    static constexpr int kParamCount = 3;
    static constexpr int kRadiusParam = 8449;

    // Attached to the application's server from the start.
    SgPointLightSourceNode();
    SgPointLightSourceNode(const SgPointLightSourceNode& other);
    ~SgPointLightSourceNode() override;

    Object* Clone() const override;
    // 4360 and the stored words 8448..8450.
    bool SetParam(int id, const void* value) override;
    bool GetParam(int id, void* value) override;
    bool GetParamIds(tkx::Set<int>& ids) override;
    tkx::Class* GetClass() const override { return &s_class; }
    INodeServer* GetServer() override;
    // The server draws a copy of the render-side world matrix with the radius.
    bool Render(int flags, const CMatrix* matrix, int reserved1, int reserved2) override;
    // A cube of the item's radius (the server's answer to 8449, 10 when it has none);
    // empty without an item.
    void ComputeLocalBounds(CVector& min, CVector& max) override;

    // The radius the node draws with.
    float GetLightRadius() const;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

private:
    static DataServer* Server();

    // 8448 and 8450 values the server gives meaning to (-1), 8449 the radius as float bits (10).
    int32_t m_params[kParamCount];
};
