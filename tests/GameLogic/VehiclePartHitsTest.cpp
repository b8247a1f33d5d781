// Hits on vehicle parts: the variant rules of breakable groups, the light points, the hit search
// on the collision copies of dmgCabin, the groups' damage, effects and repair, the decals and
// their saved form, and the runtime state across saved games and map passages.
#include "PartsWorldFixture.h"

#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/scene/nodes/SgDecalsNode.h"
#include "Engine/scene/servers/DecalsServer.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "Engine/skelModel/ModelConfiguration.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/PhysicBodies/BreakableGroups.h"
#include "GameLogic/Objects/PhysicBodies/CollisionMeshCache.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/TriMeshGeom.h"
#include "support/TestLog.h"
#include "support/XmlTestUtil.h"

#include <memory>
#include <string>

namespace vehicleparthitstest {
namespace {

using ai::PartHit;
using ai::VehiclePart;
using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

// The numbers follow the model's order of groups. They index GetGroups, the mesh mask and the
// numbered attributes of a saved part alike, so MpHealth0 belongs to the hull.
constexpr int kHull = 0;
constexpr int kLamp = 1;
// dmgCabin's link points: node 3 LP_LIGHT1, node 4 LP_PROJECTOR.
constexpr int kLight = 3;
constexpr int kProjector = 4;

TEST(BreakableGroups, HitsAndRepairsChooseTheirVariants)
{
    // The rows agree with the lost share of the health times the last variant's number, cut to a
    // whole number. With 4 variants 70 of 100 gives 0.3 * 3 = 0.9 and so 0, 60 gives 1.2 and so 1,
    // and 1 gives 2.97 and so 2; the last look needs a health of 0. A maximum of 0.01 or 0 counts
    // as none, and the first variant stays.
    const struct {
        int variants;
        float health, maximum;
        int hit;
    } hits[] = {
        {4, 100.0f, 100.0f, 0}, {4, 70.0f, 100.0f, 0}, {4, 60.0f, 100.0f, 1}, {4, 1.0f, 100.0f, 2},
        {4, 0.0f, 100.0f, 3},   {4, 0.0f, 0.01f, 0},   {4, 0.0f, 0.0f, 0},
    };
    for (const auto& c : hits)
        EXPECT_EQ(ai::HitVariant(c.variants, c.health, c.maximum), c.hit) << c.health << " of " << c.maximum;
    // At the same health a repair leaves a more damaged look than a hit.
    EXPECT_EQ(ai::HitVariant(3, 60.0f, 100.0f), 0);
    // Both rules start from 0.4 * 2 = 0.8 here: the hit rounds it down to 0, the repair up to 1.
    EXPECT_EQ(ai::RepairVariant(3, 60.0f, 100.0f), 1);
    EXPECT_EQ(ai::RepairVariant(4, 0.0f, 100.0f), 3);
    EXPECT_EQ(ai::RepairVariant(4, 50.0f, 0.0f), 3);
    // No variants: the choice stays.
    EXPECT_EQ(ai::RepairVariant(0, 50.0f, 100.0f), -1);
}

tkx::ModelNode NamedNode(const char* name, int parent)
{
    tkx::ModelNode node;
    // The name is a fixed array inside the node: snprintf cuts a longer text and still ends it
    // with a zero.
    std::snprintf(node.name, sizeof node.name, "%s", name);
    node.parent = parent;
    return node;
}

TEST(BreakableGroups, AProjectorWithoutLightsIsOff)
{
    tkx::AnimatedModel model;
    model.m_Nodes = {NamedNode("root", -1), NamedNode("LP_PROJECTOR", 0), NamedNode("LP_GUN", 0)};
    // The result holds node indices, and 1 is the projector's place in the list above. The gun
    // point stays out, so an LP_ name alone does not bring a node in.
    EXPECT_EQ(ai::DisabledLightPoints(model, {}), (tkx::Set<int32_t>{1}));
    tkx::AnimatedModel bare;
    bare.m_Nodes = {NamedNode("root", -1)};
    EXPECT_TRUE(ai::DisabledLightPoints(bare, {}).empty());
}

// Holds one loaded cabin prototype and two registered decal kinds. The figures the tests count
// with are a durability of 150 and a hull health of 100.
class PartHits : public partsworld::PartsWorld {
protected:
    PartHits()
    {
        log = Load("<Item Class='VehiclePart' Name='cabin' ModelFile='dmgCabin' Mass='2' Durability='150'>"
                   "<GroupsHealth Hull='100'/></Item>");
        const std::string descriptor = folder.Write("hole.xml", "<Decal width='0.3' height='0.3' depth='0.2'/>");
        decals = std::make_unique<DecalsServer>(nullptr);
        // The application gets a bare pointer while the fixture keeps the server, so the
        // destructor has to take it out again.
        application->SetServer(tkx::tkxApplication::kDecalsServer, decals.get());
        decals->LoadItem(("file:" + descriptor).c_str(), CStr("DC_BULLET"));
        decals->LoadItem(("file:" + descriptor).c_str(), CStr("DC_CLASH"));
        decals->RebuildNameIndex();
        bullet = scene->RegisterDecal("DC_BULLET");
        clash = scene->RegisterDecal("DC_CLASH");
    }
    ~PartHits() override
    {
        // The parts go while the decals server still stands. The server is a member of this class
        // and is destroyed before the base fixture's destructor runs, so objects left to the base
        // would outlive it.
        container->Clear(true);
        application->SetServer(tkx::tkxApplication::kDecalsServer, nullptr);
    }

    VehiclePart* Cabin()
    {
        auto* part = New<VehiclePart>("cabin");
        // At the origin the points of hits and decals read the same in the world and in the part's
        // own space. No frame loop runs here, hence the update by hand.
        part->SetPosition(CVector(0.0f, 0.0f, 0.0f));
        part->GetNode()->Update(true, true);
        return part;
    }
    // A hit on the front face (z = 0.8) of the intact hull, at the height.
    // The hit's line is its normal; its direction points back to where the shot came from.
    static PartHit Front(float damage, float height = 0.7f)
    {
        PartHit hit;
        hit.point = CVector(0.0f, height, 0.8f);
        hit.normal = CVector(0.0f, 0.0f, -1.0f);
        hit.direction = CVector(0.0f, 0.0f, 1.0f);
        hit.damage = damage;
        return hit;
    }
    static int Variant(VehiclePart& part, int group) { return part.GetNode()->GetConfiguration().GetMeshMask()[group]; }
    // The decals of the kind as the node keeps them.
    static size_t DecalCount(const VehiclePart& part, int kind)
    {
        // A kind without a node counts as 0, where at() would throw.
        const auto found = part.GetDecalNodes().find(kind);
        return found == part.GetDecalNodes().end() ? 0 : found->second->GetDecals().GetEntries().size();
    }
    static void ThreeDecals(VehiclePart& part, int kind)
    {
        for (const float x : {-0.5f, 0.0f, 0.5f})
            part.PlaceDecal(CVector(x, 0.7f, 0.8f), CVector(0.0f, 0.0f, 1.0f), CVector(1.0f, 0.0f, 0.0f), 0, kind);
    }
    // The part's runtime element after a save.
    ref_ptr<XmlNode> Saved(VehiclePart& part)
    {
        // The document stays in the member because the caller goes on to read the returned element
        // through file.get(). The next Saved or Parsed replaces it, so finish with one element
        // before asking for another.
        file = test::NewDocument();
        ref_ptr<XmlNode> runtime = ai::NewElement(file.get(), "Runtime");
        part.SaveRuntimeToXml(file.get(), runtime.get());
        return runtime;
    }
    test::XmlHeld<XmlNode> Parsed(const std::string& text)
    {
        file = test::ParseDocument(text);
        test::XmlHeld<XmlNode> root = test::NewHandle(*file);
        file->FirstChild(root.get());
        return root;
    }

    std::string log;
    std::unique_ptr<DecalsServer> decals;
    test::XmlHeld<XmlFile> file;
    // -1 is no decal kind: PlaceDecal leaves such a decal out. The registered numbers serve as the
    // keys of GetDecalNodes and as the saved Id.
    int bullet = -1, clash = -1;
};

TEST_F(PartHits, TheRefreshSharesTheDurabilityAndReadsGroupsHealth)
{
    const auto& prototype = Prototype<ai::VehiclePartPrototypeInfo>("cabin");
    // The durability of 150 is shared equally by the two groups, 75 each. GroupsHealth then
    // replaces the hull's share by 100 and leaves the lamp's as it is, so the sum may pass the
    // durability.
    EXPECT_EQ(prototype.GetGroupsHealth(), (tkx::Vector<float>{100.0f, 75.0f}));
    // Four variants of the hull and one of the lamp. The mesh numbers run on through the groups:
    // the hull has 0 to 3, the lamp 4.
    EXPECT_EQ(prototype.GetCollisionMeshes().size(), 5u);
    EXPECT_EQ(prototype.GetCriticalSpotKinds(), (tkx::Vector<int32_t>{1, 2}));
    VehiclePart* part = Cabin();
    ASSERT_EQ(part->GetGroups().size(), 2u);
    EXPECT_FLOAT_EQ(part->GetGroups()[kHull].health, 100.0f);
}

TEST_F(PartHits, TheHitSearchFindsTheStruckFaceOfTheVisibleMesh)
{
    VehiclePart* part = Cabin();
    const auto struck = part->FindHitMesh(Front(0.0f));
    ASSERT_TRUE(struck.has_value());
    EXPECT_EQ(struck->mesh, 0);
    EXPECT_EQ(struck->group, kHull);
    EXPECT_NEAR(struck->point.z, 0.8f, 1e-4f);
    EXPECT_NEAR(struck->normal.z, 1.0f, 1e-4f);

    // The lamp on the roof is struck from above.
    PartHit roof;
    roof.point = CVector(0.0f, 1.6f, 0.5f);
    roof.normal = CVector(0.0f, -1.0f, 0.0f);
    roof.direction = CVector(0.0f, 1.0f, 0.0f);
    EXPECT_EQ(part->FindHitMesh(roof)->mesh, 4);

    // A direction of length 0.2 is reported but does not end the search: the front face is still
    // found.
    PartHit weak = Front(0.0f);
    weak.normal = CVector(0.0f, 0.0f, -0.2f);
    const size_t mark = testlog::Mark();
    EXPECT_EQ(part->FindHitMesh(weak)->mesh, 0);
    EXPECT_NE(testlog::Since(mark).find("Error: invalid dir for breaking mesh: dir = 0.000 0.000 -0.200 for "),
              std::string::npos);

    const size_t empty = testlog::Mark();
    dContactGeom contacts[3];
    // 7 lies past the five collision meshes, so the call reports it and gives no contacts.
    EXPECT_EQ(part->TestCollisionMesh(ai::SharedHitRay(), 7, contacts), 0);
    EXPECT_NE(testlog::Since(empty).find("Empty info on vehicle collision meshes for model dmgCabin"),
              std::string::npos);
}

TEST_F(PartHits, HitsBreakTheGroupAndLeaveOneLingeringEffect)
{
    VehiclePart* part = Cabin();
    EXPECT_TRUE(part->GetDisabledLightPoints().empty());
    // 100 - 30 = 70 is a loss of 0.3 * 3 = 0.9, which still shows the intact hull. The second hit
    // leaves 40 and gives 1.8, so variant 1.
    part->ProcessHit(Front(30.0f));
    EXPECT_EQ(Variant(*part, kHull), 0);
    part->ProcessHit(Front(30.0f));
    EXPECT_FLOAT_EQ(part->GetGroups()[kHull].health, 40.0f);
    EXPECT_EQ(Variant(*part, kHull), 1);
    // The intact hull carried LP_LIGHT1: with no light left the projector goes too.
    EXPECT_EQ(part->GetDisabledLightPoints(), (tkx::Set<int32_t>{kLight, kProjector}));
    // The lingering effect comes with the last of the health, so at 40 there is none.
    EXPECT_EQ(part->GetGroups()[kHull].effect, nullptr);

    // The hull's look changed: the next hits strike the dented hull.
    part->ProcessHit(Front(60.0f, 0.6f));
    EXPECT_EQ(Variant(*part, kHull), 3);
    SgNode* effect = part->GetGroups()[kHull].effect;
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetParentNode(), part->GetNode());
    // A hit on a group already at 0 keeps the node it has; the same pointer shows that no second
    // effect took its place.
    part->ProcessHit(Front(10.0f, 0.2f));
    EXPECT_EQ(part->GetGroups()[kHull].effect, effect);

    // The lamp has one variant: hits keep its health.
    PartHit roof;
    roof.point = CVector(0.0f, 1.6f, 0.5f);
    roof.normal = CVector(0.0f, -1.0f, 0.0f);
    roof.direction = CVector(0.0f, 1.0f, 0.0f);
    roof.damage = 50.0f;
    part->ProcessHit(roof);
    EXPECT_FLOAT_EQ(part->GetGroups()[kLamp].health, 75.0f);
}

TEST_F(PartHits, AShellsEffectStartsAtTheLastHit)
{
    VehiclePart* part = Cabin();
    EXPECT_TRUE(part->HasEffectNode());
    // A hit without damage is enough to set the place where the effect will start.
    part->ProcessHit(Front(0.0f, 0.4f));
    part->StartEffectAtLastHit(CStr("ET_PS_EXPLOSION"));
    auto* effect = static_cast<SgNode*>(part->GetNode()->FindChild("ET_PS_EXPLOSION"));
    ASSERT_NE(effect, nullptr);
    EXPECT_NEAR((effect->GetOrigin() - CVector(0.0f, 0.4f, 0.8f)).Length(), 0.0f, 1e-4f);
}

TEST_F(PartHits, ARepairOfAnySizeClearsEffectsAndDecals)
{
    VehiclePart* part = Cabin();
    ThreeDecals(*part, bullet);
    part->ProcessHit(Front(100.0f));
    ASSERT_NE(part->GetGroups()[kHull].effect, nullptr);
    ASSERT_EQ(part->GetDecalNodes().size(), 1u);
    // The first Set leaves 50 of the 150 missing and is no repair. The second raises the
    // durability by 1, and even that clears the hull's effect and the part's decals.
    part->GetDurability().Value().Set(100.0f);
    part->GetDurability().Value().Set(101.0f);
    EXPECT_EQ(part->GetGroups()[kHull].effect, nullptr);
    EXPECT_TRUE(part->GetDecalNodes().empty());
    // 1 of the 50 missing: 2 of the hull's 100 come back, the wrecked look stays.
    EXPECT_FLOAT_EQ(part->GetGroups()[kHull].health, 2.0f);
    // The repair rounds a loss of 0.98 * 3 = 2.94 up to 3; the rule for hits would show variant 2.
    EXPECT_EQ(Variant(*part, kHull), 3);
    // This returns all that is missing, 49 of 49, and with it the hull's other 98. The intact mesh
    // is back with its light point, so the projector is on again.
    part->GetDurability().Value().Set(150.0f);
    EXPECT_FLOAT_EQ(part->GetGroups()[kHull].health, 100.0f);
    EXPECT_EQ(Variant(*part, kHull), 0);
    EXPECT_TRUE(part->GetDisabledLightPoints().empty());
}

TEST_F(PartHits, DecalsShareOneNodeAKind)
{
    VehiclePart* part = Cabin();
    // Neither a kind of -1 nor mesh 9, past the five of the model, may leave even an empty node
    // behind.
    part->PlaceDecal(CVector(0.0f, 0.7f, 0.8f), CVector(0.0f, 0.0f, 1.0f), CVector(1.0f, 0.0f, 0.0f), 0, -1);
    part->PlaceDecal(CVector(0.0f, 0.7f, 0.8f), CVector(0.0f, 0.0f, 1.0f), CVector(1.0f, 0.0f, 0.0f), 9, bullet);
    EXPECT_TRUE(part->GetDecalNodes().empty());
    ThreeDecals(*part, bullet);
    EXPECT_EQ(part->GetDecalNodes().size(), 1u);
    EXPECT_EQ(DecalCount(*part, bullet), 3u);
    part->PlaceDecal(CVector(0.0f, 0.7f, 0.8f), CVector(0.0f, 0.0f, 1.0f), CVector(1.0f, 0.0f, 0.0f), 0, clash);
    EXPECT_EQ(part->GetDecalNodes().size(), 2u);
    EXPECT_EQ(part->GetDecalNodes().at(clash)->GetParentNode(), part->GetNode());
}

TEST_F(PartHits, DecalsSaveAsOneElementAKindAndLoadAsPending)
{
    VehiclePart* part = Cabin();
    ThreeDecals(*part, bullet);
    // A decal on a mesh that is none of the model's is left out, and Size counts what is written.
    SgDecalsNode* node = part->GetDecalNodes().at(bullet);
    // The decal's mesh is keyed by a collision record of the prototype, which is none of the
    // visible model's keys, so the save finds no mesh number for it. The pointers lead into the
    // prototype's own buffers; nothing is copied here.
    tkx::DecalMesh foreign;
    const auto& record = Prototype<ai::VehiclePartPrototypeInfo>("cabin").GetCollisionMeshes()[1];
    foreign.key = &record;
    foreign.triangleCount = record.triangleCount;
    foreign.indices = record.modelMesh->GetIndices().data();
    foreign.vertices = reinterpret_cast<const uint8_t*>(record.modelMesh->GetVertices().data());
    foreign.stride = 12;
    node->GetDecals().AddDecal({CVector(0.0f, 0.1f, 0.75f), CVector(0.0f, 0.0f, 1.0f), CVector(1.0f, 0.0f, 0.0f),
                                0.3f, 0.3f, 0.2f},
                               foreign);
    // The fourth entry must be in the node first, or the Size of 3 below would prove nothing.
    ASSERT_EQ(node->GetDecals().GetEntries().size(), 4u);

    ref_ptr<XmlNode> runtime = Saved(*part);
    ref_ptr<XmlNode> element = ai::FirstChildElement(file.get(), runtime.get(), "Decals");
    ASSERT_FALSE(element->IsNull());
    EXPECT_STREQ(element->GetAttribute("Name"), "DC_BULLET");
    EXPECT_STREQ(element->GetAttribute("Size"), "3");
    EXPECT_STREQ(element->GetAttribute("Id"), std::to_string(bullet).c_str());
    for (const char* name : {"Center", "Normal", "Tangent", "Mesh"})
        for (int i = 0; i < 3; ++i)
            EXPECT_NE(element->GetAttribute((name + std::to_string(i)).c_str()), nullptr) << name << i;
    EXPECT_EQ(element->GetAttribute("Center3"), nullptr);
    EXPECT_STREQ(element->GetAttribute("Center2"), "0.500 0.700 0.800");
    EXPECT_STREQ(element->GetAttribute("Mesh1"), "0");

    VehiclePart* loaded = New<VehiclePart>("cabin");
    loaded->LoadRuntimeFromXml(file.get(), runtime.get());
    EXPECT_EQ(loaded->GetPendingDecalCount(), 3u);
}

TEST_F(PartHits, LoadedDecalsSkipElementsWithoutIdAndDropBadMeshes)
{
    VehiclePart* part = New<VehiclePart>("cabin");
    const size_t mark = testlog::Mark();
    // The first element has no Id and gives nothing. The second loses its decal on mesh 9 and
    // keeps the one on mesh 1, which has no normal or tangent of its own. The third says Size 2
    // but describes one decal, so its second repeats the first. That makes 0 + 1 + 2 = 3.
    test::XmlHeld<XmlNode> runtime = Parsed(
        "<Runtime><Decals Name='DC_BULLET' Size='2' Center0='0 0.7 0.8' Normal0='0 0 1' Mesh0='0'/>"
        "<Decals Name='DC_BULLET' Size='2' Id='0' Center0='0 0.7 0.8' Normal0='0 0 1' Tangent0='1 0 0' Mesh0='9' "
        "Center1='0.3 0.7 0.75' Mesh1='1'/>"
        "<Decals Name='DC_BULLET' Size='2' Id='0' Center0='-0.5 0.7 0.8' Mesh0='0'/></Runtime>");
    part->LoadRuntimeFromXml(file.get(), runtime.get());
    // A missing attribute keeps the decal before's value: the last decal repeats the one before.
    EXPECT_EQ(part->GetPendingDecalCount(), 3u);
    EXPECT_EQ(part->GetDecalNodes().size(), 1u);
    EXPECT_NE(testlog::Since(mark).find("Saved decal has a wrong mesh number for model dmgCabin"), std::string::npos);
    part->PostBuild();
    EXPECT_EQ(part->GetPendingDecalCount(), 0u);
    EXPECT_EQ(part->GetDecalNodes().at(0)->GetParentNode(), part->GetNode());
    // Both elements of kind 0 fill one node; the repeated decal lies on the one before.
    EXPECT_EQ(DecalCount(*part, 0), 2u);
}

TEST_F(PartHits, GroupHealthAndLingeringEffectsSurviveASavedGame)
{
    VehiclePart* part = Cabin();
    part->ProcessHit(Front(100.0f));
    const CVector at = part->GetGroups()[kHull].effect->GetOrigin();
    ref_ptr<XmlNode> runtime = Saved(*part);
    EXPECT_STREQ(runtime->GetAttribute("MpHealth0"), "0.000");
    EXPECT_STREQ(runtime->GetAttribute("MpHealth1"), "75.000");
    EXPECT_EQ(runtime->GetAttribute("MpHealth2"), nullptr);
    // A missing element comes back as a node whose IsNull is true, not as a null pointer. Only the
    // hull reached 0, so only it has an effect to save.
    EXPECT_FALSE(ai::FirstChildElement(file.get(), runtime.get(), "JadedEffect0")->IsNull());
    EXPECT_TRUE(ai::FirstChildElement(file.get(), runtime.get(), "JadedEffect1")->IsNull());

    VehiclePart* loaded = New<VehiclePart>("cabin");
    loaded->LoadRuntimeFromXml(file.get(), runtime.get());
    EXPECT_FLOAT_EQ(loaded->GetGroups()[kHull].health, 0.0f);
    // The effect exists as soon as the element is read; the same node must hang on the part's node
    // after PostBuild.
    SgNode* effect = loaded->GetGroups()[kHull].effect;
    ASSERT_NE(effect, nullptr);
    loaded->PostBuild();
    EXPECT_EQ(effect->GetParentNode(), loaded->GetNode());
    EXPECT_NEAR((effect->GetOrigin() - at).Length(), 0.0f, 1e-3f);
    EXPECT_STREQ(effect->GetName().c_str(), part->GetGroups()[kHull].effect->GetName().c_str());
}

TEST_F(PartHits, AMapPassageCarriesEffectsAndDecalsOnce)
{
    VehiclePart* part = Cabin();
    ThreeDecals(*part, bullet);
    part->ProcessHit(Front(100.0f));
    // The passage takes the node, the decals and the effects off the part and keeps what is needed
    // as data until the next build.
    part->PassToAnotherMap();
    EXPECT_EQ(part->GetNode(), nullptr);
    EXPECT_TRUE(part->GetDecalNodes().empty());
    EXPECT_EQ(part->GetGroups()[kHull].effect, nullptr);
    const size_t mark = testlog::Mark();
    // The second call must not replace the data with the state of a part already stripped: the
    // three decals below come from the first call.
    part->PassToAnotherMap();
    EXPECT_NE(testlog::Since(mark).find("Warning: Pass to another map data already created"), std::string::npos);

    part->PostBuildIfNeeded();
    ASSERT_NE(part->GetNode(), nullptr);
    // The build uses the data up, so a later one cannot add the same effects and decals again.
    EXPECT_FALSE(part->HasPassageData());
    ASSERT_NE(part->GetGroups()[kHull].effect, nullptr);
    EXPECT_EQ(part->GetGroups()[kHull].effect->GetParentNode(), part->GetNode());
    EXPECT_EQ(DecalCount(*part, bullet), 3u);
    EXPECT_EQ(part->GetDecalNodes().at(bullet)->GetParentNode(), part->GetNode());
}

}  // namespace
}  // namespace vehicleparthitstest
