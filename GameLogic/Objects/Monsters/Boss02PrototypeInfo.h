// The prototype record of Boss02 (Boss02.h): the multi-part object's record (the platform in
// "PLATFORM", the arm in "ARM") with Speed (1 unit a second), ContainerPrototype (the container
// put on the platform, of class BossMetalArmLoad) and States: one "State" child per state, its
// LoadPrototypes (names separated by "(), ;\t") and RelPos (in the boss's frame), and always one
// more state with no loads at (0, 0, 0), the walk back. Names become ids once every prototype
// is loaded. The second pass reads the container's resting place on the platform from the
// platform model's "LP_LOAD01" (and the position of "LP_LOAD02"), each missing one an error line.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/math/CVector.h"
#include "Core/math/Quaternion.h"
#include "Core/stringtkx.h"
#include "GameLogic/Objects/Base/ComplexPhysicObjPrototypeInfo.h"

namespace ai {

struct Boss02State {
    tkx::Vector<int32_t> loadPrototypeIds;
    // In the prototype relative to the boss; in a placed boss a world position.
    CVector relPos{0.0f, 0.0f, 0.0f};
    tkx::Vector<CStr> loadPrototypes;
};

class Boss02PrototypeInfo : public ComplexPhysicObjPrototypeInfo {
public:
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    void RefreshFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // The parts, then the states' load names and the container prototype to ids.
    int ResolveParent() override;
    Obj* CreateObject() const override;

    const tkx::Vector<Boss02State>& GetStates() const { return m_states; }
    float GetSpeed() const { return m_speed; }
    int GetContainerPrototypeId() const { return m_containerPrototypeId; }
    const CVector& GetContainerPosition() const { return m_containerPosition; }
    const Quaternion& GetContainerRotation() const { return m_containerRotation; }
    const CVector& GetSecondLoadPointPosition() const { return m_secondLoadPointPosition; }

    // The names of the state's loads to ids (-1 for an unknown name).
    static void ResolveLoadNames(Boss02State& state);

private:
    tkx::Vector<Boss02State> m_states;
    float m_speed = 1.0f;
    CStr m_containerPrototype;
    int32_t m_containerPrototypeId = -1;
    CVector m_containerPosition{0.0f, 0.0f, 0.0f};
    Quaternion m_containerRotation{0.0f, 0.0f, 0.0f, 1.0f};
    CVector m_secondLoadPointPosition{0.0f, 0.0f, 0.0f};
};

}  // namespace ai
