// A Thunderbolt is the lightning a thunderbolt launcher (ThunderboltLauncher.h) throws at every
// enemy it gathered: a body-less object whose tree of bolts runs from the launcher's muzzle to
// each target, branching where the targets lie apart (BuildBolts). The tree is made once; its
// nodes follow the launcher and the targets while it lives, every bolt is drawn along freshly
// jittered points each frame, and each target still there takes Damage / FlyTime x dt of ENERGY
// damage every frame, the part, point and directions of the record from the bolt nearest to hit
// one of its parts. After FlyTime seconds it removes itself, dealing that frame's damage still.
// A target that goes keeps its last position and takes no more.
//
// The live world's debug pass draws the bolts (DrawDebug). Thunderbolts are not carried to
// temporary maps. Objects come from its prototypes only (ThunderboltPrototypeInfo.h).
#pragma once
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Guns/ThunderboltBolt.h"
#include "GameLogic/components/RatedValue.h"

namespace ai {

struct DamageInfo;
class ThunderboltPrototypeInfo;

class Thunderbolt : public Obj {
public:
    static constexpr uint32_t kDebugColour = 0xFFFEEE00u;

    explicit Thunderbolt(const ThunderboltPrototypeInfo* prototype);

    // Asserts "Object cannot be cloned" and gives null.
    Obj* CloneObject() override;
    void Update(float dt, int updateKind) override;
    // DrawDebug, for the live world's debug pass.
    void DrawDebugGeoms(IDebugPrimitives& draw) const override;
    // Every bolt as a freshly jittered polyline in the debug colour.
    void DrawDebug() const;

    // The start node's object and whether it follows the launcher's muzzle.
    void SetSource(ObjId id, bool useFirePoint);
    // One node per target, in order; the bolts made anew.
    void SetTargets(const tkx::Vector<ObjId>& ids);
    void SetTargetPoints(const tkx::Vector<CVector>& points);
    void RebuildBolts();
    // The tree from the start node to the targets: one bolt to a single target; for several, when
    // their mean offset is longer than 10 pieces, a bolt to a branch point halfway along it and
    // the trees from there to the targets on either side of the vertical plane through it along
    // the offset; otherwise a bolt to each.
    tkx::Vector<ThunderboltBolt> BuildBolts(ThunderboltNode& start, tkx::Vector<ThunderboltNode>& targets) const;

    // The record of a frame's damage to the target: from the launcher (a vehicle's from the
    // launcher's owner), placed by the hit of a bolt at the target on one of its parts nearest to
    // the bolt's start; without a hit, no part and zero vectors.
    DamageInfo MakeDamage(Obj& target, float amount);

    tkx::Vector<ThunderboltBolt>& GetBolts() const { return m_bolts; }
    float GetLife() const { return m_life.GetValue(); }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    const ThunderboltPrototypeInfo* GetThunderboltPrototype() const;
    void AppendBolts(ThunderboltNode& start, tkx::Vector<ThunderboltNode>& targets,
                     tkx::Vector<ThunderboltBolt>& bolts) const;
    void FindHit(Obj& target, DamageInfo& damage);

    RatedValue m_life;
    ThunderboltNode m_start;
    tkx::Vector<ThunderboltNode> m_targets;
    // Drawing moves the nodes after their objects.
    mutable tkx::Vector<ThunderboltBolt> m_bolts;
    // The points of one bolt at a time, reused.
    mutable tkx::Vector<CVector> m_points;
};

}  // namespace ai
