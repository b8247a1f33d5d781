#include "NetworkDummy.h"

#include "GameLogic/Net/Network.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjectsInOrder.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/DummyObject.h"

#include <cstdio>

namespace netbed {

namespace {

constexpr const char* kDummyName = "NetbedDummy";
constexpr const char* kDummyModel = "demo_barrel";
const CVector kDummyPlace(256.0f, 1.0f, 240.0f);

void PrintDummy(const char* what, const ai::DummyObject& dummy)
{
    const CVector at = dummy.GetPosition();
    std::printf("dummy: %s%s model %s scale %.2f at %.1f %.1f %.1f\n", what, dummy.GetName().c_str(),
                dummy.GetModelName().c_str(), double(dummy.GetNodeScale()), double(at.x), double(at.y), double(at.z));
    std::fflush(stdout);
}

}  // namespace

bool SpawnNetworkDummy(ai::Network& network)
{
    const ai::PrototypeManager* prototypes = ai::GetPrototypeManager();
    const int prototype = prototypes ? prototypes->GetPrototypeId(CStr("mpDummyObject")) : -1;
    auto* dummy = prototype >= 0 ? dynamic_cast<ai::DummyObject*>(ai::theObjects->GetEntityByObjId(
                                       ai::theObjects->CreateNewObject(prototype, kDummyName, ai::INVALID_ID, -1)))
                                 : nullptr;
    if (!dummy)
        return false;
    dummy->SetPosition(kDummyPlace);
    dummy->ChangeModel(kDummyModel);
    if (dummy->GetModelName() != kDummyModel) {
        dummy->Remove();
        return false;
    }
    ai::theObjects->AddServerObject(dummy, -1);
    network.SendCreateObject(dummy->GetId());
    PrintDummy("spawned ", *dummy);
    return true;
}

void PrintReplicatedDummies(std::set<ai::ObjId>& printed)
{
    for (const ai::DummyObject* dummy : ai::ObjectsOf<const ai::DummyObject>(ai::theObjects->GetServerObjects()))
        if (printed.insert(dummy->GetServerId()).second)
            PrintDummy("", *dummy);
}

}  // namespace netbed
