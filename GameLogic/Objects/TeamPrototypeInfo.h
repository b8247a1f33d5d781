// The prototype record of teams (Team.h): "DecisionMatrix" (the team matrix's file, loaded
// through the AI manager; none by default), "RemoveWhenChildrenDead" (true) and a child
// "Formation" whose "Prototype" names the formation's prototype ("caravanFormation") and whose
// "DistBetweenVehicles" (30) is used only when the element carries attributes. The formation
// prototype's id is resolved once every prototype is read.
#pragma once
#include "GameLogic/Objects/Base/PrototypeInfo.h"

#include <cstdint>

namespace ai {

class TeamPrototypeInfo : public PrototypeInfo {
public:
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // The parent, then the formation prototype's id (-1 for a name that is not known).
    int ResolveParent() override;
    Obj* CreateObject() const override;

    int GetDecisionMatrix() const { return m_decisionMatrix; }
    bool GetRemoveWhenChildrenDead() const { return m_removeWhenChildrenDead; }
    const CStr& GetFormationPrototypeName() const { return m_formationPrototypeName; }
    int GetFormationPrototypeId() const { return m_formationPrototypeId; }
    bool IsDistanceGiven() const { return m_distanceGiven; }
    float GetDistBetweenVehicles() const { return m_distBetweenVehicles; }

private:
    int32_t m_decisionMatrix = -1;
    bool m_removeWhenChildrenDead = true;
    CStr m_formationPrototypeName{"caravanFormation"};
    int32_t m_formationPrototypeId = -1;
    bool m_distanceGiven = false;
    float m_distBetweenVehicles = 30.0f;
};

}  // namespace ai
