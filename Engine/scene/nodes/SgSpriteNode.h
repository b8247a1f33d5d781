// SgSpriteNode shows an item of the sprites server at the node's world position: a flat sprite
// whose frames play over a period (9219) from a start time (9218), looped or held on the last
// phase (9221), turning once per angular period (9220) or standing at the node's own heading,
// in a mode (9216) and colour (9217) the server applies. Prefab and world files carry the six
// values as "spr..." attributes. It is neither attached to the server nor registered.
#pragma once
#include "Engine/scene/nodes/SgNode.h"

#include <cstdint>

class SgSpriteNode : public SgNode {
public:
    static constexpr int kModeParam = 9216;
    static constexpr int kColorParam = 9217;
    static constexpr int kTimeStartedParam = 9218;
    static constexpr int kPeriodParam = 9219;
    static constexpr int kAngularPeriodParam = 9220;
    static constexpr int kLoopedParam = 9221;

    SgSpriteNode() = default;
    SgSpriteNode(const SgSpriteNode& other) = default;

    Object* Clone() const override;
    // The node, then each "spr..." attribute present (decimal, any 32-bit pattern).
    bool ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    bool WriteToXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    bool SetParam(int id, const void* value) override;
    bool GetParam(int id, void* value) override;
    bool GetParamIds(tkx::Set<int>& ids) override;
    tkx::Class* GetClass() const override { return &s_class; }
    INodeServer* GetServer() override;
    bool Render(int flags, const CMatrix* matrix, int reserved1, int reserved2) override;
    // Always (-5, -1, -5)..(5, 1, 5).
    void ComputeLocalBounds(CVector& min, CVector& max) override;

    // (now - time started) / period in unsigned milliseconds, held at 1 unless looped.
    float GetPhase(uint32_t now) const;
    // One turn per angular period; without one the heading of the node's local rotation.
    float GetAngle(uint32_t now) const;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

private:
    static constexpr int kParamCount = 6;
    int32_t& Param(int id) { return m_params[id - kModeParam]; }
    int32_t Param(int id) const { return m_params[id - kModeParam]; }

    // mode, colour, time started, period, angular period, looped
    int32_t m_params[kParamCount] = {0, -1, 0, 1500, 0, 1};
};
