// Scene-node and light objects over the test models: the node made at the stored pose and scale,
// unknown names, the two ways of disposing of a node, the saved properties, lights off the
// updating list and the live world's light switch.
#include "BodyWorldFixture.h"

#include "Core/AIParam.h"
#include "Core/ref_ptr.h"
#include "Core/xml/XmlFile.h"
#include "Engine/scene/SceneGraph.h"
#include "GameLogic/GameClasses.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/LightObj.h"
#include "GameLogic/Objects/SgNodeObj.h"

#include <string>

namespace sgnodeobjtest {
namespace {

using ai::LightObj;
using ai::SgNodeObj;

// A node that counts the calls that tell it to stop producing.
class StopRecorder : public SgNode {
public:
    // Put under an object's node, it shows whether the object told the node's children to stop
    // when it gave the node up.
    void OnParentDeleted() override { ++stops; }
    int stops = 0;
};

ai::PrototypeInfo* MakeRecord(const CStr& className)
{
    // The two classes under test get the game's own records, so their real loading and creation
    // run; other class names fall back to the crate records of the tests.
    if (className == "SgNodeObj" || className == "LightObj")
        return ai::CreatePrototypeInfo(className);
    return test::MakeCrateRecord(className);
}

// The prototypes differ in one point each: "empty" has no model, "fading" has the flag that lets
// an old node die out, and "busyLamp" is the light that asks for updates.
constexpr const char* kPrototypes = "<Prototypes>"
                                    "<Item Class='SgNodeObj' Name='empty'/>"
                                    "<Item Class='SgNodeObj' Name='effect' ModelFile='prim3'/>"
                                    "<Item Class='SgNodeObj' Name='fading' ModelFile='prim3' InsertInRemoveIfFree='1'/>"
                                    "<Item Class='LightObj' Name='lamp' ModelFile='prim3'/>"
                                    "<Item Class='LightObj' Name='busyLamp' ModelFile='prim3' IsUpdating='1'/>"
                                    "</Prototypes>";

class SgNodeObjects : public bodyworld::BodyWorld {
protected:
    SgNodeObjects() : BodyWorld(&MakeRecord)
    {
        // Registered before any object exists, since the tests reach the position, scale and model
        // through property ids.
        SgNodeObj::RegisterProperties();
        const std::string path = folder.Write("Nodes.xml", kPrototypes);
        prototypes.LoadFromFile(path.c_str());
    }
    // This body runs before the base fixture is torn down, so the objects and their nodes go while
    // the world is still there.
    ~SgNodeObjects() override { container->Clear(true); }

    template <class Kind = SgNodeObj> Kind* New(const char* prototype)
    {
        // The cast is unchecked, so Kind has to match the class of the prototype: New<LightObj> is
        // for the lamps only.
        const ai::ObjId id = container->CreateNewObject(prototypes.GetPrototypeIdByName(prototype), "", ai::INVALID_ID, 1);
        return static_cast<Kind*>(container->GetEntityByObjId(id));
    }
    bool IsUnderRoot(const SgNode* node)
    {
        // Looks at the direct children of the root only. It compares addresses and never reads
        // through the argument, so a caller may pass a node that its object has already given up.
        for (Object* child = Graph().GetRoot()->GetFirstChild(); child; child = child->GetNextSibling())
            if (child == node)
                return true;
        return false;
    }
    // The object's element as a save of a level writes it.
    static std::string Saved(SgNodeObj& obj, const char* attribute)
    {
        ref_ptr<tkx::cmn::XmlFile> document(tkx::g_Kernel->CreateXmlFile());
        ref_ptr<tkx::cmn::XmlNode> element = ai::NewElement(document.get(), "Object");
        // The same object is saved several times in a test, each time into a new element, so the
        // flag is cleared before each save.
        obj.ResetSavedFlag();
        obj.SaveToXml(document.get(), element.get());
        const char* value = element->GetAttribute(attribute);
        // A missing attribute becomes "(none)", which keeps it apart from one saved empty. The
        // text is copied into the result before the element is released.
        return value ? value : "(none)";
    }
};

TEST_F(SgNodeObjects, AnEmptyModelHasNoNodeAndSetSgNodeMakesOneAtTheStoredPoseAndScale)
{
    SgNodeObj* obj = New("empty");
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->GetSgNode(), nullptr);
    // A quarter turn about y: the sine and the cosine of 45 degrees are both 0.7071.
    const Quaternion turn(0.0f, 0.7071068f, 0.0f, 0.7071068f);
    // Without a node the setters have only the object to write to. The node made later must pick
    // up all three values from there.
    obj->SetPosition(CVector(4.0f, 5.0f, 6.0f));
    obj->SetRotation(turn);
    obj->SetScale(2.0f);
    EXPECT_EQ(obj->GetSgNode(), nullptr);
    EXPECT_FLOAT_EQ(obj->GetScale(), 2.0f);

    obj->SetModelName(CStr("prim3"));
    SgNode* node = obj->GetSgNode();
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(IsUnderRoot(node));
    EXPECT_FLOAT_EQ(node->GetOrigin().x, 4.0f);
    EXPECT_FLOAT_EQ(node->GetOrigin().z, 6.0f);
    EXPECT_FLOAT_EQ(node->GetRotation().y, turn.y);
    EXPECT_FLOAT_EQ(node->GetScale().y, 2.0f);
    // The node carries the id of its object; starting from -1 lets a node that gave no answer fail
    // the comparison.
    int32_t owner = -1;
    node->GetParam(4361, &owner);
    EXPECT_EQ(owner, obj->GetId());

    obj->SetModelName(CStr(""));
    EXPECT_EQ(obj->GetSgNode(), nullptr);
    EXPECT_FALSE(IsUnderRoot(node));
}

TEST_F(SgNodeObjects, AModelNameNamesAServerItemOnly)
{
    SgNodeObj* obj = New("effect");
    ASSERT_NE(obj->GetSgNode(), nullptr);
    // A file path, an unknown name and a relative path are all refused. The first one takes away
    // the node the prototype gave; the later ones check that a further bad name brings none back
    // and logs its own error.
    for (const char* name : {"data\\models\\test\\prim3.sam", "nothing", "../prim3"}) {
        const size_t mark = testlog::Mark();
        obj->SetPropertyById(45, tkx::AIParam(CStr(name)));
        EXPECT_EQ(obj->GetSgNode(), nullptr) << name;
        EXPECT_NE(testlog::Since(mark).find(std::string("Error: unknown scene item '") + name + "'"),
                  std::string::npos)
            << testlog::Since(mark);
    }
}

TEST_F(SgNodeObjects, AReplacedNodeDiesOutInRemoveIfFreeOrGoesAtOnce)
{
    for (const char* prototype : {"fading", "effect"}) {
        const bool fades = std::string(prototype) == "fading";
        SgNodeObj* obj = New(prototype);
        SgNode* old = obj->GetSgNode();
        ASSERT_NE(old, nullptr);
        auto* emitter = new StopRecorder;
        old->AddChild(emitter);
        // The name is the one the object already has, and the node is replaced all the same.
        obj->SetModelName(CStr("prim3"));
        EXPECT_NE(obj->GetSgNode(), old);
        // With the flag, the old node stays under the root, waits in the graph's list and has its
        // children told to stop once. Without it, the node leaves the scene and no such call is
        // made.
        EXPECT_EQ(emitter->stops, fades ? 1 : 0) << prototype;
        EXPECT_EQ(Graph().GetRemoveIfFreeNodes().count(old), fades ? 1u : 0u) << prototype;
        EXPECT_EQ(IsUnderRoot(old), fades) << prototype;
    }
}

TEST_F(SgNodeObjects, TheScaleReachesTheNodeAndIsNeverSaved)
{
    SgNodeObj* obj = New("effect");
    EXPECT_TRUE(obj->SetPropertyById(8, tkx::AIParam(2.0f)));
    EXPECT_FLOAT_EQ(obj->GetSgNode()->GetScale().x, 2.0f);
    EXPECT_FLOAT_EQ(obj->GetSgNode()->GetScale().z, 2.0f);
    EXPECT_FLOAT_EQ(obj->GetPropertyById(8).AsFloat(), 2.0f);
    // A negative scale is ignored, and the 2 set before stays.
    obj->SetPropertyById(8, tkx::AIParam(-1.0f));
    EXPECT_FLOAT_EQ(obj->GetScale(), 2.0f);

    // Position, rotation and model are still as the prototype gave them, so the save leaves them
    // out. The scale is left out even though it was changed to 2.
    EXPECT_EQ(Saved(*obj, "Pos"), "(none)");
    EXPECT_EQ(Saved(*obj, "Rot"), "(none)");
    EXPECT_EQ(Saved(*obj, "ModelFile"), "(none)");
    EXPECT_EQ(Saved(*obj, "NodeScale"), "(none)");
    tkx::AIParam position;
    position.SetVector(CVector(1.0f, 2.0f, 3.0f));
    obj->SetPropertyById(5, position);
    // Differs from the prototype's "prim3", which is what makes the model appear in the save.
    obj->SetModelName(CStr("zerosphere"));
    EXPECT_EQ(Saved(*obj, "Pos"), tkx::AIParam(position).ToString().c_str());
    EXPECT_EQ(Saved(*obj, "ModelFile"), "zerosphere");
}

TEST_F(SgNodeObjects, LightsStayOffTheUpdatingListYetTheirSettersReachTheNode)
{
    auto* lamp = New<LightObj>("lamp");
    auto* busy = New<LightObj>("busyLamp");
    container->DeleteMarkedObjects();
    // A light without IsUpdating has no place on the updating list; the prototype that sets it to
    // 1 gets one.
    EXPECT_EQ(lamp->GetUpdateId(), ai::INVALID_ID);
    EXPECT_NE(busy->GetUpdateId(), ai::INVALID_ID);
    // No update runs between the setters and the checks, so the values must go straight to the
    // node.
    lamp->SetPosition(CVector(7.0f, 8.0f, 9.0f));
    lamp->SetScale(3.0f);
    EXPECT_FLOAT_EQ(lamp->GetSgNode()->GetOrigin().y, 8.0f);
    EXPECT_FLOAT_EQ(lamp->GetSgNode()->GetScale().x, 3.0f);
}

TEST_F(SgNodeObjects, ShadowsSwitchEveryLightOffAndTheirAbsenceBackOn)
{
    auto* lamp = New<LightObj>("lamp");
    auto* effect = New("effect");
    // Set while the light still has its first node. The node made after the switch has to stand
    // here too, which shows that the position is kept in the object and not lost with the node.
    lamp->SetPosition(CVector(7.0f, 8.0f, 9.0f));

    scene->UpdateLightObjects(true);
    EXPECT_EQ(lamp->GetSgNode(), nullptr);
    // The switch concerns lights only: a plain scene-node object keeps its node.
    EXPECT_NE(effect->GetSgNode(), nullptr);

    scene->UpdateLightObjects(false);
    ASSERT_NE(lamp->GetSgNode(), nullptr);
    EXPECT_FLOAT_EQ(lamp->GetSgNode()->GetOrigin().z, 9.0f);
}

}  // namespace
}  // namespace sgnodeobjtest
