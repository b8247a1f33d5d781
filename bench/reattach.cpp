// ReattachParts (keeping the guns' aim), what an animated multi-part object does every update, on
// an object of 10 parts three levels deep, against the same model node lookups and matrix
// products done directly, in the same run: microseconds a call and the ratio of the two. The
// parts are the demo vehicle's models (support/BodyModels.h): a chassis with four wheels, a cabin
// with two guns and a basket with a hitch, each part with its scene node; the object is turned.
//
//   build/bench/reattach [rounds]
#include "Core/Kernel.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "Engine/skelModel/AnimatedModelInstance.h"
#include "GameLogic/Objects/Base/ComplexPhysicObj.h"
#include "GameLogic/Objects/Base/ComplexPhysicObjPartDescription.h"
#include "GameLogic/Objects/Base/ComplexPhysicObjPrototypeInfo.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePartPrototypeInfo.h"
#include "support/BodyModels.h"
#include "support/CrateWorld.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kCalls = 20000;

class Rig final : public ai::ComplexPhysicObj {
public:
    using ComplexPhysicObj::ComplexPhysicObj;
    static tkx::Class s_class;
    tkx::Class* GetClass() const override { return &s_class; }
};
tkx::Class Rig::s_class = {"Rig", sizeof(Rig), nullptr, &ai::ComplexPhysicObj::StaticClass};

class RigRecord final : public ai::ComplexPhysicObjPrototypeInfo {
public:
    ai::Obj* CreateObject() const override { return new Rig(this); }
};

ai::PrototypeInfo* MakeRecord(const CStr& className)
{
    if (className == "VehiclePart")
        return new ai::VehiclePartPrototypeInfo;
    if (className == "Rig")
        return new RigRecord;
    return test::MakeCrateRecord(className);
}

constexpr const char* kPrototypes =
    "<Prototypes>"
    "<Item Class='VehiclePart' Name='chassis' ModelFile='hauler_chassis' Mass='900'/>"
    "<Item Class='VehiclePart' Name='cabin' ModelFile='hauler_cabin' Mass='300'/>"
    "<Item Class='VehiclePart' Name='basket' ModelFile='hauler_basket' Mass='250'/>"
    "<Item Class='VehiclePart' Name='wheel' ModelFile='hauler_wheel' Mass='40'/>"
    "<Item Class='Rig' Name='rig'>"
    "<MainPartDescription id='CHASSIS'>"
    "  <PartDescription id='CABIN' lpName='LP_CABIN'>"
    "    <PartDescription id='GUN1' lpName='LP_GUN01'/><PartDescription id='GUN2' lpName='LP_GUN02'/>"
    "  </PartDescription>"
    "  <PartDescription id='BASKET' lpName='LP_BASKET'><PartDescription id='HITCH' lpName='LP_TRAIL01'/>"
    "  </PartDescription>"
    "  <PartDescription id='WHEEL1' lpName='LP_WHL01L'/><PartDescription id='WHEEL2' lpName='LP_WHL01R'/>"
    "  <PartDescription id='WHEEL3' lpName='LP_WHL02L'/><PartDescription id='WHEEL4' lpName='LP_WHL02R'/>"
    "</MainPartDescription>"
    "<Parts><Part id='CHASSIS' Prototype='chassis'/><Part id='CABIN' Prototype='cabin'/>"
    "<Part id='BASKET' Prototype='basket'/><Part id='GUN1' Prototype='wheel'/><Part id='GUN2' Prototype='wheel'/>"
    "<Part id='HITCH' Prototype='wheel'/><Part id='WHEEL1' Prototype='wheel'/><Part id='WHEEL2' Prototype='wheel'/>"
    "<Part id='WHEEL3' Prototype='wheel'/><Part id='WHEEL4' Prototype='wheel'/></Parts></Item>"
    "</Prototypes>";

// The models and the scene before the live world, which finds the body classes by name.
struct Classes {
    Classes()
    {
        for (tkx::Class* cl : {ai::PhysicObj::StaticClass(), ai::PhysicBody::StaticClass(),
                               ai::VehiclePart::StaticClass(), ai::ComplexPhysicObj::StaticClass(),
                               ai::ComplexPhysicObjPartDescription::StaticClass(), &Rig::s_class})
            if (!tkx::g_Kernel->FindClass(cl->m_name))
                tkx::g_Kernel->RegisterClass(cl);
        ai::PhysicBody::RegisterProperties();
    }
};

// One step of a part's way up to the root: the load point in the model of the part above.
struct Step {
    const tkx::AnimatedModel* model;
    const tkx::AnimatedModelInstance* instance;
    CStr loadPoint;
};

struct RigWorld : test::BodyModels, Classes, test::CrateWorld {
    RigWorld() : test::CrateWorld(4, &MakeRecord)
    {
        const std::string path = folder.Write("Rig.xml", kPrototypes);
        prototypes.LoadFromFile(path.c_str());
        prototypes.Refresh(path.c_str());
        const ai::ObjId id = container->CreateNewObject(prototypes.GetPrototypeIdByName("rig"), "", ai::INVALID_ID, 1);
        rig = static_cast<Rig*>(container->GetEntityByObjId(id));
        rig->SetPosition(CVector(64.0f, 5.0f, 64.0f));
        // Turned, as a vehicle on the road is.
        Quaternion heading;
        heading.FromAxisAngle(CVector(0.0f, 1.0f, 0.0f), 0.6f);
        rig->SetRotation(heading);
        CollectWays();
    }
    ~RigWorld()
    {
        container->RemoveAll();
        container->DeleteMarkedObjects();
    }

    // Each part's steps, from its own slot up to the child of the root.
    void CollectWays()
    {
        const ai::ComplexPhysicObjPartDescription* root = rig->GetComplexPrototype()->GetMainPartDescription();
        for (const auto& [slot, part] : rig->GetParts()) {
            std::vector<Step> way;
            nodes += part->GetNode() ? 1 : 0;
            for (const ai::ComplexPhysicObjPartDescription* child = root->FindByName(slot);
                 child->GetParentDescription(); child = child->GetParentDescription()) {
                const ai::VehiclePart* above = rig->FindPart(child->GetParentDescription()->GetName());
                const SgAnimatedModelNode* node = above->GetNode();
                way.push_back(Step{above->GetModelData(), node ? node->GetInstance() : nullptr, child->GetLpName(0)});
                ++lookups;
            }
            ways.push_back(way);
        }
    }
    // The placement products done directly; the sum of the translations keeps them.
    float PlaceDirectly() const
    {
        float sum = 0.0f;
        for (const std::vector<Step>& way : ways) {
            CMatrix transform = CMatrix::Identity();
            for (const Step& step : way) {
                CMatrix matrix;
                const int index = step.model->GetNodeIndexByName(step.loadPoint.c_str());
                if (step.instance && step.instance->m_Model && !step.instance->m_NoAnimation)
                    matrix = step.instance->GetNodeTransform(index);
                else
                    step.model->GetNodeMatrix(matrix, index);
                transform = CMatrix::Multiply(transform, matrix);
            }
            sum += transform.m41 + transform.m42 + transform.m43;
        }
        return sum;
    }

    Rig* rig = nullptr;
    std::vector<std::vector<Step>> ways;
    int lookups = 0;
    int nodes = 0;
};

// Each call timed alone: between calls the container relinks the moved nodes, as at the end of
// a frame, and its queue stays short.
template <class Work> double MicrosecondsPerCall(ai::ObjContainer& container, Work work)
{
    std::chrono::duration<double, std::micro> elapsed{0.0};
    for (int call = 0; call < kCalls; ++call) {
        const auto start = std::chrono::steady_clock::now();
        work();
        elapsed += std::chrono::steady_clock::now() - start;
        container.ProcessQueuedIds();
    }
    return elapsed.count() / kCalls;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    RigWorld world;
    std::vector<double> reattach, direct;
    volatile float kept = 0.0f;
    for (int round = 0; round < rounds; ++round) {
        reattach.push_back(MicrosecondsPerCall(*world.container, [&] { world.rig->ReattachParts(true); }));
        direct.push_back(MicrosecondsPerCall(*world.container, [&] { kept = kept + world.PlaceDirectly(); }));
        std::printf("round %d: ReattachParts %.3f us a call, the lookups and products directly %.3f us\n", round + 1,
                    reattach.back(), direct.back());
    }
    const double parts = Median(reattach), bare = Median(direct);
    std::printf("%zu parts (%d with a scene node), %d load-point lookups and products a call: ReattachParts "
                "%.3f us, directly %.3f us, ratio %.2f\n",
                world.rig->GetParts().size(), world.nodes, world.lookups, parts, bare, parts / bare);
    return 0;
}
