// SgProjectorNode places an item of the projectors server, a texture projected onto what lies
// under it, with the node's world transform and a radius (10241, a float). It also stores the
// value 10240 for the server. It is attached to the server from construction to destruction.
#pragma once
#include "Engine/scene/nodes/SgNode.h"

#include <cstdint>

class DataServer;

class SgProjectorNode : public SgNode {
public:
    static constexpr int kFirstParam = 10240;
    static constexpr int kParamCount = 2;
    static constexpr int kRadiusParam = 10241;

    // Attached to the application's server from the start.
    SgProjectorNode();
    SgProjectorNode(const SgProjectorNode& other);
    ~SgProjectorNode() override;

    Object* Clone() const override;
    // 4360 and the stored words 10240..10241.
    bool SetParam(int id, const void* value) override;
    bool GetParam(int id, void* value) override;
    bool GetParamIds(tkx::Set<int>& ids) override;
    tkx::Class* GetClass() const override { return &s_class; }
    INodeServer* GetServer() override;
    // The server draws a copy of the render-side world matrix with the radius.
    bool Render(int flags, const CMatrix* matrix, int reserved1, int reserved2) override;
    // A cube of the item's radius (the server's answer to 10241, 10 when it has none);
    // empty without an item.
    void ComputeLocalBounds(CVector& min, CVector& max) override;

    // The radius the node draws with.
    float GetLightRadius() const;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

private:
    static DataServer* Server();

    // 10240 a value the server gives meaning to (0), 10241 the radius as float bits (10).
    int32_t m_params[kParamCount];
};
