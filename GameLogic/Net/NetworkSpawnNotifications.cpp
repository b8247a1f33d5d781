// What a server announces of its world outside the players: an object spawned, in the record of
// its class (a dummy object with its model and scale, a scene-node object or a physical object
// with its place, any other object by its fields alone), and an effect node at a point.
#include "GameLogic/Net/Network.h"

#include "Core/Assert.h"
#include "GameLogic/Net/NetBelong.h"
#include "GameLogic/Net/NetObjectPackets.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PhysicObj.h"
#include "GameLogic/Objects/DummyObject.h"
#include "GameLogic/Objects/SgNodeObj.h"

namespace ai {

void Network::SendCreateObject(ObjId objectId, int connection)
{
    if (!tkx::Assert(m_networkMode == SERVER_GAME, "SERVER_GAME == m_networkMode") || !theObjects)
        return;
    Obj* obj = theObjects->GetEntityByObjId(objectId);
    if (!obj || !tkx::Assert(obj->GetServerId() != INVALID_ID, "obj->GetServerId() != INVALID_ID"))
        return;
    const Obj* owner = obj->GetParent();
    const auto send = [&](const tkx::NetPacketBytes& packet) {
        if (connection < 0)
            BroadcastToClients(packet, 0);
        else
            SendTo(connection, packet);
    };
    const tkx::NetObjectFields fields{obj->GetName(), static_cast<uint32_t>(obj->GetServerId()),
                                      owner ? static_cast<uint32_t>(owner->GetServerId()) : tkx::kNetNoId,
                                      static_cast<uint32_t>(obj->GetPrototypeId()), ToNetBelong(obj->GetBelong())};
    if (const auto* dummy = dynamic_cast<const DummyObject*>(obj)) {
        // The receiver makes its own dummy prototype with the model.
        tkx::NetPacketCreateDummyObject create;
        create.object = fields;
        create.object.prototypeIndex = tkx::kNetNoId;
        create.position = tkx::NetVector(dummy->GetPosition());
        create.rotation = tkx::NetQuaternion(dummy->GetRotation());
        create.modelName = dummy->GetModelName();
        create.nodeScale = dummy->GetNodeScale();
        send(create.Write());
    } else if (const auto* physical = dynamic_cast<const PhysicObj*>(obj)) {
        tkx::NetPacketCreatePhysicObject create;
        create.object = fields;
        create.position = tkx::NetVector(physical->GetPosition());
        create.rotation = tkx::NetQuaternion(physical->GetRotation());
        send(create.Write());
    } else if (const auto* node = dynamic_cast<const SgNodeObj*>(obj)) {
        tkx::NetPacketCreatePhysicObject create;
        create.kind = tkx::PACKET_CREATE_SGNODE_OBJECT;
        create.object = fields;
        create.position = tkx::NetVector(node->GetPosition());
        create.rotation = tkx::NetQuaternion(node->GetRotation());
        send(create.Write());
    } else {
        tkx::NetPacketCreateObject create;
        create.object = fields;
        send(create.Write());
    }
}

void Network::SendCreateEffect(ServerItemHandle effect, const CVector& position)
{
    if (!tkx::Assert(m_networkMode == SERVER_GAME, "SERVER_GAME == m_networkMode") ||
        !tkx::Assert(effect != item_handle::kAnimatedModel, "DYNAMIC_MODEL_ID != effectId"))
        return;
    tkx::NetPacketCreateEffect create;
    create.effectHandle = effect;
    create.position = tkx::NetVector(position);
    BroadcastToClients(create.Write(), 0);
}

}  // namespace ai
