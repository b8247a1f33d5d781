// The prototype record of Boss02's arm (Boss02Arm.h): the boss arm's record (BossArmPrototypeInfo.h)
// with the frames after which the arm takes and sets down the container for the block
// (FrameToPickUpContainerForBlock, FrameToReleaseContainerForBlock) and takes and throws it when
// dying (FrameToPickUpContainerForDie, FrameToReleaseContainerForDie), the two actions
// (ActionForBlock, ActionForDie, by name) and a ContainerPrototype resolved with the parent
// prototype once every prototype is loaded (the boss's own ContainerPrototype makes the
// container). The second pass gives the two actions no follow-up and loops action 5, the walk.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"
#include "GameLogic/Objects/Monsters/BossArmPrototypeInfo.h"

namespace ai {

// The arm's action while the boss walks; it loops.
constexpr int kBoss02ArmMovingAction = 5;
// The action whose effects an arm with its effects off keeps.
constexpr int kBoss02ArmQuietEffectsAction = 9;

class Boss02ArmPrototypeInfo : public BossArmPrototypeInfo {
public:
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    void RefreshFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // The parent prototype, then the container prototype to its id.
    int ResolveParent() override;
    Obj* CreateObject() const override;

    int GetFrameToPickUpContainerForBlock() const { return m_frameToPickUpContainerForBlock; }
    int GetFrameToReleaseContainerForBlock() const { return m_frameToReleaseContainerForBlock; }
    int GetFrameToPickUpContainerForDie() const { return m_frameToPickUpContainerForDie; }
    int GetFrameToReleaseContainerForDie() const { return m_frameToReleaseContainerForDie; }
    int GetActionForBlock() const { return m_actionForBlock; }
    int GetActionForDie() const { return m_actionForDie; }
    int GetContainerPrototypeId() const { return m_containerPrototypeId; }

private:
    int32_t m_frameToPickUpContainerForBlock = 0;
    int32_t m_frameToReleaseContainerForBlock = 0;
    int32_t m_frameToPickUpContainerForDie = 0;
    int32_t m_frameToReleaseContainerForDie = 0;
    int32_t m_actionForBlock = 0;
    int32_t m_actionForDie = 0;
    CStr m_containerPrototype;
    int32_t m_containerPrototypeId = -1;
};

}  // namespace ai
