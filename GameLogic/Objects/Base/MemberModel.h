// The animated model that the members of a debris or jointed object pose: its scene node (owned,
// removed with the record), the model and the node's instance. Take reads the model and instance
// of a node and says what keeps the members from posing it; CreateMember makes one member, a
// GeomObj of the prototype "Member". Every frame the owner fits the node to its members, writes
// the pose from them and rebuilds the skinned meshes.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/math/CVector.h"
#include "GameLogic/Objects/Base/ObjId.h"

class SgNode;

namespace tkx {
class AnimatedModel;
class AnimatedModelInstance;
}  // namespace tkx

namespace ai {

class GeomObj;

class MemberModel {
public:
    MemberModel() = default;
    MemberModel(const MemberModel&) = delete;
    MemberModel& operator=(const MemberModel&) = delete;
    ~MemberModel() { RemoveNode(); }

    // Takes the node over; what is missing when there is no node, instance or model, the model
    // has no volume or the instance has no pose of its own to write, else null.
    const char* Take(SgNode* node);
    // The node out of the scene graph (deleted when there is none); all three null.
    void RemoveNode();
    void CollectNodes(tkx::Vector<SgNode*>& nodes) const;
    // The node moved, unturned, to the middle of the box around the members' geoms and the
    // instance's bounds set to the box; a member outside the level's square or heights is put to
    // rest out of collision and left out. Gives the middle.
    CVector FitToMembers(const tkx::Vector<ObjId>& members);
    // The skinned meshes rebuilt from the instance's pose.
    void UpdateSkinnedMeshes() const;

    // Null when there is no prototype "Member" or it makes no GeomObj.
    static GeomObj* CreateMember();

    SgNode* node = nullptr;
    tkx::AnimatedModel* model = nullptr;
    tkx::AnimatedModelInstance* instance = nullptr;
};

}  // namespace ai
