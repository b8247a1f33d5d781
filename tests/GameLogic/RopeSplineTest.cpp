// The rope's spline table from a model's rest pose, and the rope's spline nodes posed on the curve
// through the key nodes.
#include "JointedWorldFixture.h"

#include "Core/math/CatmullRom.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "GameLogic/Objects/Base/RopeSpline.h"

#include <memory>

namespace jointedworld {
namespace {

// A chain of nodes from the root at the rest offsets given, each the child of the one before.
std::unique_ptr<tkx::AnimatedModel> Chain(const std::vector<CVector>& offsets)
{
    auto model = std::make_unique<tkx::AnimatedModel>();
    for (int n = 0; n < int(offsets.size()); ++n) {
        tkx::ModelNode node;
        node.index = n;
        node.parent = n - 1;
        node.position = offsets[size_t(n)];
        model->m_Nodes.push_back(node);
    }
    return model;
}

TEST(RopeSpline, KeyNodesAndTheCurveParameter)
{
    struct Case {
        const char* name;
        std::vector<CVector> offsets;
        tkx::Vector<int32_t> volumes;
        std::map<int, std::pair<std::array<int32_t, 4>, float>> expected;
    };
    const Case cases[] = {
        {"adjacent volume nodes", {{0, 0, 0}, {0, 0, 1}, {0, 0, 1}}, {0, 1, 2}, {}},
        {"one key above and one below, halfway", {{0, 0, 0}, {0, 0, 1}, {0, 0, 1}}, {0, 2}, {{1, {{0, 0, 2, 2}, 0.5f}}}},
        {"a quarter of the way", {{0, 0, 0}, {0, 0, 1}, {0, 0, 3}}, {0}, {{1, {{0, 0, 2, 2}, 0.25f}}}},
        // The ancestor and the descendant at the same rest z: no division.
        {"no z between the keys", {{0, 0, 0}, {0, 1, 0}, {0, 1, 0}}, {0, 2}, {{1, {{0, 0, 2, 2}, 0.0f}}}},
        // Node 3 of a five-node chain with volumes on 0, 2 and 4: two keys above it.
        {"two keys above", {{0, 0, 0}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}}, {0, 2, 4},
         {{1, {{0, 0, 2, 4}, 0.5f}}, {3, {{0, 2, 4, 4}, 0.5f}}}},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<tkx::AnimatedModel> model = Chain(c.offsets);
        const ai::RopeSpline spline = ai::BuildRopeSpline(*model, c.volumes);
        ASSERT_EQ(spline.size(), c.expected.size()) << c.name;
        for (const auto& [node, entry] : c.expected) {
            ASSERT_EQ(spline.count(node), 1u) << c.name << " node " << node;
            EXPECT_EQ(spline.at(node).nodes, entry.first) << c.name << " node " << node;
            EXPECT_FLOAT_EQ(spline.at(node).t, entry.second) << c.name << " node " << node;
        }
    }
}

class Ropes : public JointedWorld {};

TEST_F(Ropes, SplineNodesFollowTheCurveThroughTheKeys)
{
    ai::JointedObj* rope = New("brokenRope");
    rope->SetAsRope(true);
    rope->CreateFromModel("demo_rope", CVector(200, 3, 200), Quaternion(), 1.0f, nullptr, 1.0f);
    ASSERT_EQ(rope->GetRopeSpline().size(), 4u);
    EXPECT_FALSE(phys::GeomIsEnabled(rope->GetMember(0)->GetGeom()->GetGeom()));
    EXPECT_EQ(dGeomGetCategoryBits(rope->GetMember(1)->GetGeom()->GetGeom()), 0xff000000ul);
    // The LP_PART02 end bends aside; rope7 lies on the curve through rope6 and the end.
    rope->GetMember(4)->SetPosition(CVector(201, 3, 203.5f));
    rope->Update(0.01f, 0);
    const tkx::Vector<tkx::NodeTransform>& pose = rope->GetInstance()->m_Pose;
    const auto at = [&](int node) {
        return CVector(pose[size_t(node)].matrix.m41, pose[size_t(node)].matrix.m42, pose[size_t(node)].matrix.m43);
    };
    const ai::RopeSplineNode& entry = rope->GetRopeSpline().at(7);
    const CVector expected = CatmullRom(at(entry.nodes[0]), at(entry.nodes[1]), at(entry.nodes[2]),
                                        at(entry.nodes[3]), entry.t);
    EXPECT_LT((at(7) - expected).Length(), 1e-5f);
    EXPECT_GT(at(7).x, at(6).x);
}

}  // namespace
}  // namespace jointedworld
