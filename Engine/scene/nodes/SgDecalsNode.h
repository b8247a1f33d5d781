// SgDecalsNode carries the decals stuck on the model it hangs under: a decal set (Decals.h) of
// an item of the decals server, which describes the decal kind. Placing a decal (10497) and
// re-projecting the set onto a changed mesh of the model (10498) go to the server with the
// value and the node; 10496 gives the set itself. The node draws through the server with its
// render-side world matrix. It is attached to the server from construction to destruction.
#pragma once
#include "Engine/Decals.h"
#include "Engine/scene/nodes/SgNode.h"

class DataServer;

class SgDecalsNode : public SgNode {
public:
    static constexpr int kDecalSetParam = 10496;
    static constexpr int kAddDecalParam = 10497;
    static constexpr int kReprojectParam = 10498;

    SgDecalsNode();
    // The node and its item; the copy starts with an empty decal set.
    SgDecalsNode(const SgDecalsNode& other);
    ~SgDecalsNode() override;

    Object* Clone() const override;
    bool SetParam(int id, const void* value) override;
    bool GetParam(int id, void* value) override;
    bool GetParamIds(tkx::Set<int>& ids) override;
    tkx::Class* GetClass() const override { return &s_class; }
    INodeServer* GetServer() override;
    bool Render(int flags, const CMatrix* matrix, int reserved1, int reserved2) override;
    // 20 units about the origin with an item, empty without.
    void ComputeLocalBounds(CVector& min, CVector& max) override;

    tkx::Decals& GetDecals() { return m_decals; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

private:
    static DataServer* DecalsServer();

    tkx::Decals m_decals;
};
