// The town's gate: its node from the prototype's gate model at the town model's LP_GATE, the
// animation and the collision that follow the gate's state.
#include "Core/Log.h"
#include "Core/math/CMatrix.h"
#include "Engine/landscape/Landscape.h"
#include "Engine/scene/nodes/SgNode.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/scene/servers/AnimatedModelParams.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/PhysicBodies/Effects.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"
#include "GameLogic/Objects/PhysicBodies/SimplePhysicBody.h"
#include "GameLogic/Objects/Town.h"
#include "GameLogic/Objects/TownPrototypeInfo.h"
#include "platform/Truncate.h"

namespace ai {

namespace {

constexpr const char* kGateLoadPoint = "LP_GATE";

}  // namespace

void Town::PostBuild()
{
    Settlement::PostBuild();
    const TownPrototypeInfo* prototype = GetTownPrototype();
    SgAnimatedModelNode* townNode = GetPhysicBody() ? GetPhysicBody()->GetNode() : nullptr;
    // An existing node ends the method, so a second call adds no second gate. Towns without a gate
    // model have no node, and OpenGate, CloseGate and SyncGateModel then do nothing.
    if (m_gateNode || !prototype || prototype->GetGateModelFile().IsEmpty() || !townNode)
        return;
    m_gateNode = CreateEffect(prototype->GetGateModelFile(), -1, CVector(1.0f, 1.0f, 1.0f), 0, false);
    if (!m_gateNode)
        return;
    townNode->AddChild(m_gateNode);
    // Identity is the fallback: without a town model the error is logged and the gate still
    // appears, unturned, at the town node's origin.
    CMatrix place = CMatrix::Identity();
    const tkx::AnimatedModel* model = GetItemModel(GetModelItem(prototype->GetModelFile()));
    if (!model || !model->GetNodeMatrixByName(kGateLoadPoint, place, false))
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: LoadPoint not found! Model = '") + prototype->GetModelFile() +
                                         "', lp = " + kGateLoadPoint + " for " + Describe());
    Quaternion rotation;
    rotation.FromMatrix(place);
    m_gateNode->SetRotation(rotation);
    m_gateNode->SetOrigin(CVector(place.m41, place.m42, place.m43));
    m_gateNode->SetName(townNode->GetName() + "Gate");
    m_gateNode->Update(false, true);
    if (Landscape* landscape = CurrentLandscape())
        landscape->LinkNodeCollision(m_gateNode);
    // Brings the new node into line with the state and time the town already holds, for instance
    // from a saved game.
    SyncGateModel();
}

void Town::SyncGateModel()
{
    if (!m_gateNode)
        return;
    const TownPrototypeInfo* prototype = GetTownPrototype();
    const float closeLength = prototype ? prototype->GetGateCloseLength() : 0.0f;
    const float openLength = prototype ? prototype->GetGateOpenLength() : 0.0f;
    const bool closing = m_gateState == GS_CLOSED || m_gateState == GS_CLOSING;
    float seconds = closing ? closeLength : openLength;
    // The gate time is what remains, so it is taken off the length: opening for 2 s with 0.5 s
    // left gives 1.5 s, or 1500 ms. A resting gate takes the full length, the animation's last
    // pose.
    if (m_gateState == GS_CLOSING || m_gateState == GS_OPENING)
        seconds -= m_gateTime;
    // The animation is chosen first, then the time within it is set.
    PlayGateAnimation(closing ? kGateCloseAnimation : kGateOpenAnimation);
    const int32_t milliseconds = platform::TruncateToInt(double(seconds) * 1000.0);
    m_gateNode->SetParam(model_node::kAnimationTime, &milliseconds);
    SetGateCollision();
}

void Town::PlayGateAnimation(int animation)
{
    // Uses the gate node unchecked, so callers must have tested it. SetParam takes an address,
    // hence the local copy with a fixed width.
    const int32_t action = animation;
    m_gateNode->SetParam(model_node::kPlayAction, &action);
}

void Town::SetGateCollision()
{
    if (Landscape* landscape = CurrentLandscape())
        landscape->SetStaticsEnabled(m_gateNode, m_gateState != GS_OPEN);
}

}  // namespace ai
