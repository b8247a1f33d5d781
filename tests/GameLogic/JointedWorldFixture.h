// A live world for the jointed objects: the body world (BodyWorldFixture.h) with a flat terrain
// at height 0 over its 512 x 512 square, the demo rag doll and rope models and three test models
// in the animated-models server, the prototypes "Member", "RagDoll", "brokenRope" and "jointed",
// and a breakable stand-in "post" (a crate of the class name the extra joints look for).
//
//   rootbox  one node with one volume
//   twins    root (a volume) <- arm (two volumes) <- hand (one volume), and a second root without
//            a volume; limits on arm with lower.y 0 and upper.z 10
//   chain3   three nodes along z at 0, 1 and 3 with volumes on the first and the last
//   bare     one node without a volume
//   boxball  two roots: a box (1, 2, 3) and a sphere of radius 1 (debris, prototype "BrokenModel")
#pragma once
#include "BodyWorldFixture.h"

#include "Engine/landscape/GeomObject.h"
#include "Engine/skelModel/AnimatedModelInstance.h"
#include "GameLogic/GameClasses.h"
#include "GameLogic/Objects/Base/CompositeObj.h"
#include "GameLogic/Objects/Base/GeomObj.h"
#include "GameLogic/Objects/Base/JointedObj.h"
#include "GameLogic/Objects/Base/RagDollObj.h"
#include "Physics/Terrain.h"
#include "tools/modelgen/DemoModels.h"

#include <string>
#include <utility>
#include <vector>

namespace jointedworld {

// The class name AddExtraJoint takes for a breakable object.
class Post : public test::Crate {
public:
    using Crate::Crate;
    static tkx::Class s_class;
    tkx::Class* GetClass() const override { return &s_class; }
};
inline tkx::Class Post::s_class = {"BreakableObject", sizeof(Post), nullptr, &test::Crate::StaticClass};

class PostRecord : public test::CratePrototypeInfo {
public:
    ai::Obj* CreateObject() const override { return new Post(this); }
};

inline ai::PrototypeInfo* MakeRecord(const CStr& className)
{
    if (className == "BreakableObject")
        return new PostRecord;
    for (const char* jointed : {"GeomObj", "JointedObj", "RagDollObj", "CompositeObj"})
        if (className == jointed)
            return ai::CreatePrototypeInfo(className);
    return test::MakeCrateRecord(className);
}

inline draftwriter::Model TestModel(std::vector<draftwriter::Node> nodes,
                                    std::vector<std::pair<int, draftwriter::Vec3>> volumes)
{
    draftwriter::Model model;
    model.nodes = std::move(nodes);
    for (const auto& [node, size] : volumes)
        model.nodeShapes.push_back({draftwriter::Shape{0, {}, {}, size, 0}, node});
    draftwriter::Animation stand;
    stand.name = "STAND1";
    stand.frames.emplace_back();
    for (const draftwriter::Node& node : model.nodes)
        stand.frames.back().push_back({node.position, node.rotation});
    model.animations.push_back(stand);
    return model;
}

// Registered before the live world is made again, so that its contact table knows them.
struct JointedClasses {
    livetest::ScopedClass geomObj{ai::GeomObj::StaticClass()};
    livetest::ScopedClass jointed{ai::JointedObj::StaticClass()};
    livetest::ScopedClass ragDoll{ai::RagDollObj::StaticClass()};
    livetest::ScopedClass composite{ai::CompositeObj::StaticClass()};
    livetest::ScopedClass post{&Post::s_class};
};

class JointedWorld : public bodyworld::BodyWorld, protected JointedClasses {
protected:
    static constexpr float kSide = 512.0f;

    JointedWorld() : BodyWorld(&MakeRecord)
    {
        scene.reset();
        scene = std::make_unique<ai::DynamicScene>();
        ai::DynamicScene::MakeCurrent(scene.get());
        AddModels();
        const std::string path = folder.Write(
            "Jointed.xml", "<Prototypes><Item Class='GeomObj' Name='Member'/><Item Class='RagDollObj' Name='RagDoll'/>"
                           "<Item Class='JointedObj' Name='brokenRope'/><Item Class='JointedObj' Name='jointed'/>"
                           "<Item Class='BreakableObject' Name='post'/><Item Class='CompositeObj' Name='BrokenModel'/>"
                           "</Prototypes>");
        prototypes.AddFromFile(path.c_str());
        const std::vector<float> heights(64 * 64, 0.0f);
        terrain.SetGeom(phys::TerrainYCreate(ai::g_MainCollisionSpace, heights.data(), kSide, 64, true, false));
        phys::GeomEnable(terrain.GetGeom());
    }
    ~JointedWorld() override
    {
        container->Clear(true);
        terrain.FreeGeom();
    }

    template <class Kind = ai::JointedObj> Kind* New(const char* prototype)
    {
        const ai::ObjId id = container->CreateNewObject(prototypes.GetPrototypeIdByName(prototype), "",
                                                        ai::INVALID_ID, -1);
        return dynamic_cast<Kind*>(container->GetEntityByObjId(id));
    }
    // A new object of the prototype built from the model at the position, not rotated, and queued
    // for its deferred activation.
    template <class Kind = ai::JointedObj>
    Kind* Build(const char* model, const CVector& position, const char* prototype = "jointed", float stretch = 1.0f)
    {
        Kind* obj = New<Kind>(prototype);
        obj->CreateFromModel(model, position, Quaternion(), 50.0f, nullptr, stretch);
        container->AddToPendingList(obj);
        return obj;
    }
    // Deferred activation, then frames of physics and updates.
    void Run(ai::JointedObj& obj, int frames, float step = 0.04f)
    {
        container->ApplyPendingChanges();
        for (int i = 0; i < frames; ++i) {
            Tick(step);
            obj.Update(step, 0);
        }
    }
    static CVector Force(const ai::GeomObj& member)
    {
        const dReal* f = dBodyGetForce(member.GetBody());
        return {float(f[0]), float(f[1]), float(f[2])};
    }

    GeomObjectLandscape terrain;

private:
    void AddModels()
    {
        using draftwriter::Node;
        const std::vector<std::pair<const char*, draftwriter::Model>> models = {
            {"demo_ragdoll", modelgen::MakeRagDoll()},
            {"demo_rope", modelgen::MakeRope()},
            {"rootbox", TestModel({{"root", -1, {}, {}}}, {{0, {0.5f, 0.5f, 0.5f}}})},
            {"twins", [] {
                 draftwriter::Model model = TestModel(
                     {{"root", -1, {}, {}}, {"arm", 0, {0, 1, 0}, {}}, {"hand", 1, {0, 1, 0}, {}}, {"spare", -1, {}, {}}},
                     {{0, {0.4f, 0.4f, 0.4f}}, {1, {0.2f, 0.5f, 0.2f}}, {1, {0.3f, 0.3f, 0.3f}}, {2, {0.2f, 0.2f, 0.2f}}});
                 model.jointLimits.push_back({1, {0.0f, 0.0f, -0.5f}, {0.0f, 0.5f, 10.0f}});
                 return model;
             }()},
            {"chain3", TestModel({{"a", -1, {}, {}}, {"b", 0, {0, 0, 1}, {}}, {"c", 1, {0, 0, 2}, {}}},
                                 {{0, {0.2f, 0.2f, 0.2f}}, {2, {0.2f, 0.2f, 0.2f}}})},
            {"bare", TestModel({{"root", -1, {}, {}}}, {})},
            {"boxball", [] {
                 draftwriter::Model model = TestModel({{"box", -1, {}, {}}, {"ball", -1, {3, 0, 0}, {}}},
                                                      {{0, {1.0f, 2.0f, 3.0f}}, {1, {1.0f, 0.0f, 0.0f}}});
                 model.nodeShapes[1].shape.kind = 1;
                 return model;
             }()},
        };
        test::WriteModels(modelFolder, *server, "JointedModels.xml", models);
    }
};

}  // namespace jointedworld
