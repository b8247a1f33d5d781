// Mesh configurations: variants of the groups, numbers and choices, the visible-mesh lists and
// their copy for the render side through the server's queue.
#include "ConfigurationQueueDouble.h"
#include "ModelBuilder.h"

#include "Core/cvar/EngineConfig.h"
#include "Engine/RenderThreadState.h"
#include "Engine/skelModel/ModelConfiguration.h"
#include "support/AssertRecorder.h"
#include "support/CVarOverride.h"
#include "support/HeadlessApplication.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <thread>
#include <vector>

namespace modelconfigurationtest {
namespace {

using namespace modelbuilder;
using tkx::ModelConfiguration;

using Variants = std::vector<std::vector<int>>;

// Checks how the variants of mesh groups combine into one configuration number and how the
// selected meshes reach the render side. Each group contributes one digit, its choice, whose base
// is the group's number of variants, and the last group changes fastest. A ModelConfiguration
// rebuilds its mesh list when its model or number changes and puts itself in the server's queue;
// the list for the render side follows only when the queue is synchronised.
Variants VariantsOf(const tkx::ConfigurationGroup& group)
{
    Variants variants;
    for (const auto& variant : group.variants)
        variants.emplace_back(variant.begin(), variant.end());
    return variants;
}

// A model with groups of the given mesh counts (largest, smallest), meshes numbered in order.
std::unique_ptr<tkx::AnimatedModel> GroupModel(std::initializer_list<std::array<int, 3>> groups)
{
    auto model = NewModel();
    AddNode(*model, "root", -1);
    for (const auto& [meshes, largest, smallest] : groups) {
        tkx::ConfigurationGroup group;
        for (int i = 0; i < meshes; ++i) {
            // The current size is the index the mesh added on the next line will get.
            group.meshes.push_back(int32_t(model->m_Meshes.size()));
            AddMesh(*model, tkx::ModelMesh::RIGID, 0);
        }
        group.largest = largest;
        group.smallest = smallest;
        model->m_ConfigurationGroups.push_back(group);
    }
    // The variants have to exist before the configurations are counted, since the count is the
    // product of their numbers.
    model->GenerateConfigurationVariants();
    model->AssignMeshConfigurationGroups();
    model->CountConfigurations();
    return model;
}

std::vector<int> MeshIndices(const tkx::AnimatedModel& model, const tkx::Vector<const tkx::ModelMesh*>& list)
{
    std::vector<int> indices;
    // The list holds pointers into m_Meshes, so the distance from its start is the mesh number.
    // This works only while that vector has not been reallocated.
    for (const tkx::ModelMesh* mesh : list)
        indices.push_back(int(mesh - model.m_Meshes.data()));
    return indices;
}

TEST(ModelConfiguration, VariantGeneration)
{
    // Variants run from the largest size down to the smallest, and within one size in ascending
    // mesh order: three meshes with sizes 2 to 0 give three pairs, three single meshes and the
    // empty set. If smallest exceeds largest, only the largest size is made.
    const struct {
        int meshes, largest, smallest;
        Variants expected;
    } cases[] = {
        {3, 2, 0, {{0, 1}, {0, 2}, {1, 2}, {0}, {1}, {2}, {}}},
        {3, 1, 0, {{0}, {1}, {2}, {}}},
        {3, 3, 2, {{0, 1, 2}, {0, 1}, {0, 2}, {1, 2}}},
        {2, 5, 2, {{0, 1}}},  // largest beyond the meshes counts as all of them
        {2, 0, 0, {{}}},
        {2, 1, 3, {{0}, {1}}},
    };
    for (const auto& c : cases) {
        auto model = GroupModel({{c.meshes, c.largest, c.smallest}});
        EXPECT_EQ(c.expected, VariantsOf(model->m_ConfigurationGroups[0]))
            << c.meshes << " " << c.largest << " " << c.smallest;
        EXPECT_EQ(int(c.expected.size()), model->m_ConfigurationCount);
    }
    // The first group takes meshes 0 and 1, so mesh 2 is the first of group 1.
    EXPECT_EQ(0, GroupModel({{2, 1, 0}, {3, 1, 0}})->m_Meshes[1].configurationGroup);
    EXPECT_EQ(1, GroupModel({{2, 1, 0}, {3, 1, 0}})->m_Meshes[2].configurationGroup);
    // Without groups there is still one configuration, the empty product.
    EXPECT_EQ(1, GroupModel({})->m_ConfigurationCount);
}

class Configurations : public ::testing::Test {
protected:
    // The body runs after all members are built, so the queue exists here although it is declared
    // after the application.
    Configurations() { m_app.SetServer(tkx::tkxApplication::kAnimatedModelsServer, &m_queue); }

    // Declared first so that the setting is in force before the application is created.
    test::CVarOverride m_renderHere{CVAR(mt_render_in_separate_thread), "no"};
    testsupport::DeviceApplication m_app{nullptr, "Skidrail.log"};
    modelqueuedouble::QueueServer m_queue;
};

TEST_F(Configurations, NumbersAndChoices)
{
    // Groups with 3 and 4 variants: two meshes (largest 1) and three meshes (largest 1).
    auto model = GroupModel({{2, 1, 0}, {3, 1, 0}});
    ASSERT_EQ(12, model->m_ConfigurationCount);
    ModelConfiguration selector;
    // A number set before there is a model is kept and takes effect in SetModel.
    selector.SetConfiguration(7);
    selector.SetModel(model.get());
    // 7 = 1 * 4 + 3, so the first group takes choice 1 and the second choice 3, its empty variant.
    EXPECT_EQ((std::vector<uint8_t>{1, 3}), std::vector<uint8_t>(selector.GetMeshMask().begin(), selector.GetMeshMask().end()));
    EXPECT_EQ((std::vector<int>{1}), MeshIndices(*model, selector.GetMeshList()));  // mesh 1, then the empty variant
    selector.SetConfiguration(4);
    EXPECT_EQ((std::vector<int>{1, 2}), MeshIndices(*model, selector.GetMeshList()));
    // Numbers past the end are clamped to the last of the 12 configurations.
    selector.SetConfiguration(500);
    EXPECT_EQ(11u, selector.m_Number);

    m_queue.queued.clear();
    // The selector already stands at 11, so nothing is rebuilt and nothing queued.
    selector.SetConfiguration(11);
    EXPECT_TRUE(m_queue.queued.empty());
}

TEST_F(Configurations, MaskGivesTheNumberAndClampsEachChoice)
{
    // Groups of 4 and 5 variants: three meshes (largest 1) and four meshes (largest 1).
    auto model = GroupModel({{3, 1, 0}, {4, 1, 0}});
    ModelConfiguration selector;
    selector.SetModel(model.get());
    model->SetConfigurationMask(selector, {1, 3});
    // The second group has 5 variants, so the number is 1 * 5 + 3 = 8. Its fourth mesh is mesh 6,
    // because the first group holds meshes 0 to 2.
    EXPECT_EQ(8u, selector.m_Number);
    EXPECT_EQ((std::vector<int>{1, 6}), MeshIndices(*model, selector.GetMeshList()));
    // Each choice is clamped to its own group, 9 to 3 and 200 to 4, which gives 3 * 5 + 4 = 19.
    // Both are the empty variants.
    model->SetConfigurationMask(selector, {9, 200});
    EXPECT_EQ((std::vector<uint8_t>{3, 4}), std::vector<uint8_t>(selector.m_Choices.begin(), selector.m_Choices.end()));
    EXPECT_EQ(19u, selector.m_Number);
    EXPECT_TRUE(MeshIndices(*model, selector.GetMeshList()).empty());
}

TEST_F(Configurations, RenderListChangesOnlyAtTheSync)
{
    auto model = GroupModel({{3, 1, 0}});
    ModelConfiguration selector;
    selector.SetModel(model.get());
    selector.SetConfiguration(2);
    EXPECT_EQ(2u, m_queue.queued.size());  // queued at each rebuild
    EXPECT_TRUE(selector.GetVisibleMeshes().empty());
    m_queue.Sync();
    EXPECT_EQ((std::vector<int>{2}), MeshIndices(*model, selector.GetVisibleMeshes()));

    selector.SetModel(nullptr);
    EXPECT_TRUE(selector.GetMeshList().empty());
    EXPECT_TRUE(selector.GetMeshMask().empty());
    // Dropping the model empties the selector's own lists at once, while the render side keeps its
    // old list until the next Sync.
    EXPECT_EQ(1u, selector.GetVisibleMeshes().size());
    m_queue.Sync();
    EXPECT_TRUE(selector.GetVisibleMeshes().empty());
}

TEST_F(Configurations, DestroyedSelectorLeavesTheQueue)
{
    auto model = GroupModel({{3, 1, 0}});
    auto kept = std::make_unique<ModelConfiguration>();
    {
        ModelConfiguration gone;
        gone.SetModel(model.get());
        kept->SetModel(model.get());
        gone.SetConfiguration(1);
        // gone is queued twice, by SetModel and SetConfiguration, and kept once.
        ASSERT_EQ(3u, m_queue.queued.size());
    }
    // The destructor has to remove both entries of gone, or Sync would reach a destroyed object.
    EXPECT_EQ((std::vector<ModelConfiguration*>{kept.get()}), m_queue.queued);
    m_queue.Sync();
    EXPECT_EQ(1u, kept->GetVisibleMeshes().size());
}

TEST_F(Configurations, GroupWithoutVariantsCountsAsOneChoice)
{
    auto model = GroupModel({{2, 1, 0}, {2, 1, 0}});
    model->m_ConfigurationGroups[0].variants.clear();
    model->CountConfigurations();
    EXPECT_EQ(3, model->m_ConfigurationCount);
    ModelConfiguration selector;
    selector.SetConfiguration(1);
    selector.SetModel(model.get());
    // The first group has no variant to show and counts as a factor of 1, so number 1 is choice 1
    // of the second group, whose meshes are 2 and 3.
    EXPECT_EQ((std::vector<int>{3}), MeshIndices(*model, selector.GetMeshList()));
}

// The render side of threaded rendering runs on a thread of its own and is not suspended.
class RunningRenderThread final : public tkx::RenderThreadState {
public:
    // Registers itself as the global state, so an instance should live only as long as the test
    // needs a running render thread.
    RunningRenderThread() { tkx::SetRenderThreadState(this); }
    ~RunningRenderThread() override { tkx::SetRenderThreadState(nullptr); }
    bool IsRenderThreadSuspended() const override { return false; }
    uint32_t GetRenderThreadId() const override { return 0; }

private:
    // As a member it is set before the constructor body and restored after the destructor body, so
    // threading is on for the whole time the state is registered.
    test::CVarOverride m_threaded{CVAR(mt_render_in_separate_thread), "yes"};
};

TEST_F(Configurations, ListsAssertTheirThreads)
{
    ModelConfiguration selector;
    test::AssertRecorder asserts;
    {
        RunningRenderThread renderThread;
        selector.GetVisibleMeshes();
    }
    ASSERT_EQ(1u, asserts.texts().size());
    EXPECT_NE(std::string::npos, asserts.texts()[0].find("IsRenderThreadSuspended"));
    asserts.clear();
    // The state registered above is gone by now, so only the check for the main thread can fire.
    // The join comes before the texts are read, so the call has finished by then.
    std::thread([&] { selector.GetMeshList(); }).join();
    ASSERT_EQ(1u, asserts.texts().size());
    EXPECT_EQ("GetCurrentThreadId() == tkx::g_Kernel->GetMainThreadId()", asserts.texts()[0]);
}

}  // namespace
}  // namespace modelconfigurationtest
