/*
 * Creates a rag doll through the object container, shapes it from a model and sets it moving over
 * the level box. The box has to be in place for the doll to land on it.
 */
#include "support/demos/DemoRagDoll.h"

#include "Core/math/Quaternion.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Base/RagDollObj.h"
#include "support/demos/LevelBox.h"

namespace testsupport {

namespace {

constexpr float kDrop = 1.5f;
constexpr float kMass = 80.0f;
constexpr float kBlowForce = 3.0f;
constexpr float kTipAngle = 0.5235988f;

}  // namespace

ai::RagDollObj* DropDemoRagDoll()
{
    // The doll and the blow are both placed from this point, so they move together when the box
    // does.
    const CVector spot = LevelBox::Spot(0.0f) + CVector(0.0f, LevelBox::Scale().y, 0.0f);
    const int prototype = ai::GetPrototypeManager()->FindPrototypeId("RagDoll");
    const ai::ObjId id = ai::theObjects->CreateNewObject(prototype, "", ai::INVALID_ID, -1);
    auto* doll = dynamic_cast<ai::RagDollObj*>(ai::theObjects->GetEntityByObjId(id));
    if (!doll)
        return nullptr;
    Quaternion tipped;
    tipped.FromAxisAngle(CVector(1.0f, 0.0f, 0.0f), kTipAngle);
    doll->CreateFromModel("demo_ragdoll", spot + CVector(0.0f, kDrop, 0.0f), tipped, kMass, nullptr, 1.0f);
    ai::theObjects->AddToPendingList(doll);
    // The blow starts at the doll's own height and 2 lower in z, so it pushes level along +z.
    doll->ApplyBlowImpulse(spot + CVector(0.0f, kDrop, -2.0f), kBlowForce);
    return doll;
}

}  // namespace testsupport
