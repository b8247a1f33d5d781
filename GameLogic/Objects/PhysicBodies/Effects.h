// Effect nodes for any game code: particle effects, models, lights and sprites made by the name of
// their server item through the application (an unknown name gives the application's fallback
// item), under the level's world root.
#pragma once
#include "Core/math/CVector.h"
#include "Core/math/Quaternion.h"
#include "Engine/ServerItemHandle.h"
#include "GameLogic/Objects/Base/ObjId.h"

class CStr;
class SgNode;

namespace ai {

// A node of the named item, added under the world root when addToScene; it plays the action
// (parameter 8704) unless that is -1, its body word (4356) is the given value (the object id the
// node stands for), scaled and updated. The caller places it. Null when no node can be made.
SgNode* CreateEffect(const CStr& name, int action, const CVector& scale, int32_t bodyWord, bool addToScene);
// A node of the named item under the world root at the pose, scaled uniformly and linked into the
// scene grid; with removeWhenFree the scene deletes it once nothing holds it any more (a one-shot
// effect that ended). Null when no node can be made.
SgNode* CreateOrientedEffect(const CStr& name, const CVector& position, const Quaternion& rotation,
                             bool removeWhenFree, float scale);
// The same for an item handle already resolved (tkxApplication::GetServerItemHandle).
SgNode* CreateOrientedEffect(ServerItemHandle handle, const CVector& position, const Quaternion& rotation,
                             bool removeWhenFree, float scale);
// The effect's root and every node below it stop producing (particles stop emitting) and the
// scene removes the tree once nothing holds it, so the effect dies out. Nothing for null.
void StopEffect(SgNode* root);

}  // namespace ai
