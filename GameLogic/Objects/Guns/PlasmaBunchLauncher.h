// A PlasmaBunchLauncher fires plasma bunches (PlasmaBunch.h) from its fire point, each faster by
// half its vehicle's speed. The chain launcher (launcher type 1) counts as aimed at any point and
// draws one chain effect through the bunches of a burst: while the trigger is held each new bunch
// joins the current chain, which the launcher's update redraws from the fire point through its
// first 20 live bunches; released, the chain is finished and lives on through its live bunches
// until the update in which the last of them is gone. The chain effect takes its 20 points
// (parameter 9475 at first, 9474 after), the bunches' radii (9476) and flight times (9477)
// through the game logic's render-request collector.
//
// In a network game the server makes the bunches (Gun.h): a client asks it for those of the
// local player's vehicle. Objects come from its prototypes only
// (PlasmaBunchLauncherPrototypeInfo.h).
#pragma once
#include "GameLogic/Objects/Guns/Gun.h"

namespace ai {

class PlasmaBunchLauncherPrototypeInfo;

class PlasmaBunchLauncher : public Gun {
public:
    static constexpr int kChainPoints = 20;

    // A chain's effect and its bunches, oldest first.
    struct Chain {
        SgNode* effect = nullptr;
        tkx::Vector<ObjId> members;
    };
    // One drawing of a chain: its points, radii and ages, the first entries those of its live
    // bunches.
    struct ChainFrame {
        tkx::Vector<CVector> points;
        tkx::Vector<float> radii;
        tkx::Vector<float> ages;
        int live = 0;
    };

    explicit PlasmaBunchLauncher(const PlasmaBunchLauncherPrototypeInfo* prototype);
    // Every chain's effect goes from the scene.
    ~PlasmaBunchLauncher() override;

    // The gun's update, then the chains.
    void Update(float dt, int updateKind) override;
    // A chain launcher always is.
    bool IsAimedAt(const CVector& point, float tolerance) const override;
    // Counts the shot and launches one bunch; the chain launcher adds it to the current chain.
    void Fire() override;
    bool AsksServerForShells() const override { return true; }
    // The chains' nodes went with the scene.
    void PassToAnotherMap() override;

    // The chain's frame with the unfilled points at the fill point; bunches that are gone or
    // beyond the 20th live one leave the members.
    static ChainFrame CollectChain(tkx::Vector<ObjId>& members, const CVector& fill);
    // A finished chain's frame: past its live bunches it repeats the last of them.
    static ChainFrame CollectFinishedChain(tkx::Vector<ObjId>& members);

    const Chain& GetCurrentChain() const { return m_current; }
    const tkx::Vector<Chain>& GetFinishedChains() const { return m_finished; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    const PlasmaBunchLauncherPrototypeInfo* GetLauncherPrototype() const;
    void AddToChain(const PhysicObj& bunch);
    void UpdateCurrentChain();
    void UpdateFinishedChains();
    static void QueueChainFrame(SgNode* effect, const ChainFrame& frame);

    Chain m_current;
    tkx::Vector<Chain> m_finished;
};

}  // namespace ai
