// The base of the node kinds that place an item of one server with the node's world transform
// and a radius (the point lights and the projectors): the node stores a short run of parameter
// words for the server, the radius among them as float bits. Each kind attaches the node to its
// server in its own constructors and releases the links in its destructor, where the node is
// whole.
#pragma once
#include "Engine/scene/nodes/SgNode.h"
#include "Engine/tkxapp.h"

#include <cstdint>

class DataServer;

// What tells one kind from another: its server, its run of parameter words and their defaults.
struct RadiusItemLayout {
    static constexpr int kMaxParams = 3;
    tkx::tkxApplication::ServerKind server;
    int firstParam;
    int paramCount;  // at most kMaxParams
    int radiusParam;
    bool listsEveryParam;  // GetParamIds names the whole run, else the radius alone
    int32_t defaults[kMaxParams];
};

class SgRadiusItemNode : public SgNode {
public:
    // 4360 and the stored words of the run.
    bool SetParam(int id, const void* value) override;
    bool GetParam(int id, void* value) override;
    bool GetParamIds(tkx::Set<int>& ids) override;
    INodeServer* GetServer() override;
    // The server draws a copy of the render-side world matrix with the radius.
    bool Render(int flags, const CMatrix* matrix, int reserved1, int reserved2) override;
    // A cube of the item's radius (the server's answer to the radius parameter, 10 when it has
    // none); empty without an item.
    void ComputeLocalBounds(CVector& min, CVector& max) override;

    // The radius the node draws with.
    float GetLightRadius() const;

protected:
    explicit SgRadiusItemNode(const RadiusItemLayout& layout);
    SgRadiusItemNode(const SgRadiusItemNode& other) = default;
    DataServer* Server() const;

private:
    bool InRun(int id) const
    {
        return id >= m_layout->firstParam && id < m_layout->firstParam + m_layout->paramCount;
    }

    const RadiusItemLayout* m_layout;
    int32_t m_params[RadiusItemLayout::kMaxParams];
};
