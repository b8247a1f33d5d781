// Item names to handles and scene nodes from handles, over fake servers, a fake prefab list, the
// engine's game unit nodes and node classes of the test registered under the engine's other node
// class names.
#include "ApplicationDoubles.h"

#include "Core/Random.h"
#include "Engine/scene/IPrefabList.h"
#include "Engine/scene/nodes/SgNode.h"
#include "scene/servers/FakeServers.h"
#include "support/LogCapture.h"

#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <set>

namespace apptest {
namespace {

using namespace item_handle;
using servertest::FakeDataServer;

// A node kind of the test: remembers its class, the server item it was given and a tag that
// tells prefab variants apart.
class ItemNode : public SgNode {
public:
    // Takes the server item through an int pointer and keeps it for the tests to read; other
    // parameters go to the base node.
    bool SetParam(int id, const void* value) override
    {
        if (id == SgNode::kServerItemParam) {
            item = *static_cast<const int*>(value);
            return true;
        }
        return SgNode::SetParam(id, value);
    }
    bool GetParam(int id, void* value) override
    {
        if (id == SgNode::kServerItemParam) {
            *static_cast<int*>(value) = item;
            return true;
        }
        return SgNode::GetParam(id, value);
    }
    // The copy takes class, item and tag along, so a node made from a prefab still shows which
    // variant it came from.
    Object* Clone() const override { return new ItemNode(*this); }
    // Nodes made directly, such as the prefab variants, have no kind and report the base node's
    // class.
    tkx::Class* GetClass() const override { return kind ? kind : SgNode::StaticClass(); }
    tkx::Class* kind = nullptr;
    // -1 means that no item was ever set; it can't be mistaken for item 0.
    int item = -1;
    int tag = 0;
};

// Declared ahead because the table and the creators need each other: CreateKind takes the address
// of an entry, and each entry holds a CreateKind.
extern tkx::Class g_nodeClasses[3];

// The creator stored in a class takes no arguments, so the table index is a template argument. Row
// K of the table must use CreateKind<K>, or its nodes would report another class.
template <int K> Object* CreateKind()
{
    ItemNode* node = new ItemNode;
    node->kind = &g_nodeClasses[K];
    return node;
}

tkx::Class g_nodeClasses[3] = {
    {"SgProjectorNode", sizeof(ItemNode), CreateKind<0>, &SgNode::StaticClass},
    {"SgPointLightSourceNode", sizeof(ItemNode), CreateKind<1>, &SgNode::StaticClass},
    {"SgSpriteNode", sizeof(ItemNode), CreateKind<2>, &SgNode::StaticClass},
};

// Starts from -2, so a node that leaves the value untouched differs from an ItemNode without an
// item, which gives -1.
int ItemOf(SgNode& node)
{
    int item = -2;
    node.GetParam(SgNode::kServerItemParam, &item);
    return item;
}

// A prefab list held in memory. It owns the variants and lends out plain pointers, so nodes handed
// to a caller must be copies.
class PrefabListDouble final : public IPrefabList {
public:
    struct Entry {
        CStr name;
        std::vector<std::unique_ptr<ItemNode>> variants;
    };
    // An exact, case-sensitive search in order of insertion; -1 when the name is not there.
    int GetPrefabIndex(const CStr& name) const override
    {
        for (size_t i = 0; i < entries.size(); ++i)
            if (std::strcmp(entries[i].name.c_str(), name.c_str()) == 0)
                return int(i);
        return -1;
    }
    int GetPrefabCount() const override { return int(entries.size()); }
    // at() throws on an index outside the list, and a negative index becomes a huge size_t and
    // throws too. The application therefore has to check a handle's range before it asks.
    const CStr& GetPrefabName(int index) const override { return entries.at(size_t(index)).name; }
    int GetVariantCount(int index) const override { return int(entries.at(size_t(index)).variants.size()); }
    const SgNode* GetVariant(int index, int variant) const override
    {
        return entries.at(size_t(index)).variants.at(size_t(variant)).get();
    }
    void Add(const char* name, int variantCount)
    {
        Entry& entry = entries.emplace_back();
        entry.name = CStr(name);
        for (int v = 0; v < variantCount; ++v) {
            entry.variants.push_back(std::make_unique<ItemNode>());
            // Tags count from 1, so a variant never has the default tag 0.
            entry.variants.back()->tag = v + 1;
        }
    }
    std::deque<Entry> entries;
};

// The model server answers the animation-length parameter: animation n lasts n + 0.5 s.
class ModelServer final : public FakeDataServer {
public:
    // The block is used both ways: word 0 brings the animation number, word 1 receives the length
    // as the bits of a float. Animation 2 gives 2.5. Other parameters and items out of range go to
    // the base server.
    bool GetItemParam(int item, int id, void* block) override
    {
        if (id != kAnimationLengthParam || item < 0 || item >= GetItemCount())
            return FakeDataServer::GetItemParam(item, id, block);
        int32_t* words = static_cast<int32_t*>(block);
        const float seconds = float(words[0]) + 0.5f;
        // Copies the bytes, because the block is typed as integers and the value is a float.
        std::memcpy(&words[1], &seconds, sizeof seconds);
        return true;
    }
};

class Items : public ApplicationTest {
protected:
    Items()
    {
        for (tkx::Class& node : g_nodeClasses)
            if (!tkx::g_Kernel->FindClass(node.m_name))
                tkx::g_Kernel->RegisterClass(&node);
        Fill(models, {"Crate", "Barrel"});
        Fill(projectors, {"Spot"});
        // "crate" differs from the model "Crate" only in case, so a lookup ignoring case finds two
        // candidates and the order of the servers decides.
        Fill(lights, {"Lamp", "crate"});
        Fill(sprites, {"Flag"});
        // One, three and no variants: the plain copy, the choice among several and the prefab that
        // can't give a node.
        prefabs.Add("Tree", 1);
        prefabs.Add("Rocks", 3);
        prefabs.Add("Empty", 0);
        TestApplication& application = Make();
        application.SetServer(tkx::tkxApplication::kAnimatedModelsServer, &models);
        application.SetServer(tkx::tkxApplication::kProjectorsServer, &projectors);
        application.SetServer(tkx::tkxApplication::kLightsServer, &lights);
        application.SetServer(tkx::tkxApplication::kSpritesServer, &sprites);
        application.SetPrefabList(&prefabs);
    }
    // Adds the items in order, so the first name is item 0, and then rebuilds the name index once
    // for all of them.
    static void Fill(FakeDataServer& server, std::initializer_list<const char*> ids)
    {
        for (const char* id : ids)
            server.AddRuntimeItem(id);
        server.RebuildNameIndex();
    }
    // The caller owns the node created from a handle, hence the unique_ptr.
    std::unique_ptr<SgNode> Node(ServerItemHandle handle) { return std::unique_ptr<SgNode>(app->CreateNodeFromHandle(handle)); }
    // A node of a prefab variant, a node of the test.
    std::unique_ptr<ItemNode> PrefabNode(ServerItemHandle handle)
    {
        // The cast holds for prefab handles only: the variants are ItemNodes and so are their
        // clones. A model handle gives an engine node of another type.
        return std::unique_ptr<ItemNode>(static_cast<ItemNode*>(app->CreateNodeFromHandle(handle)));
    }

    ModelServer models;
    FakeDataServer projectors, lights, sprites;
    PrefabListDouble prefabs;
};

// A handle is the base value of its kind plus the index there, so "Rocks", the second prefab, is
// kWorldPrefab + 1. A name found nowhere gives kFallback and a log line; the empty name gives
// kFallback silently.
TEST_F(Items, NamesResolveInServerOrderServersIgnoringCasePrefabsExactly)
{
    const struct {
        const char* name;
        ServerItemHandle handle;
        bool logged;
    } cases[] = {
        {"Crate", kAnimatedModel + 0, false},  // the light server holds it too
        {"cRATE", kAnimatedModel + 0, false},
        {"barrel", kAnimatedModel + 1, false},
        {"SPOT", kProjector + 0, false},
        {"lamp", kPointLight + 0, false},
        {"Flag", kSprite + 0, false},
        {"Rocks", kWorldPrefab + 1, false},
        {"rocks", kFallback, true},
        {"", kFallback, false},
        {"Nothing", kFallback, true},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so messages of earlier names are not counted.
        test::LogCapture log;
        EXPECT_EQ(app->GetServerItemHandle(CStr(c.name)), c.handle) << c.name;
        const std::vector<std::string> expected =
            c.logged ? std::vector<std::string>{std::string("Cant find server item for name: '") + c.name + "'"}
                     : std::vector<std::string>{};
        EXPECT_EQ(log.texts(), expected) << c.name;
    }
    app->SetPrefabList(nullptr);
    EXPECT_EQ(app->GetServerItemHandle(CStr("Rocks")), kFallback);
}

TEST_F(Items, NodesFromServerHandlesAreNewNodesOfTheirKindWithTheItem)
{
    const struct {
        ServerItemHandle handle;
        const char* className;
        int item;
    } cases[] = {
        {kAnimatedModel + 1, "SgGameUnitNode", 1},
        {kProjector + 0, "SgProjectorNode", 0},
        {kPointLight + 1, "SgPointLightSourceNode", 1},
        {kSprite + 7, "SgSpriteNode", 7},  // the node decides what an unknown item shows
    };
    for (const auto& c : cases) {
        auto first = Node(c.handle);
        auto second = Node(c.handle);
        ASSERT_TRUE(first && second) << c.className;
        EXPECT_NE(first.get(), second.get());
        EXPECT_STREQ(first->GetClass()->m_name, c.className);
        EXPECT_EQ(ItemOf(*first), c.item);
        const int other = 0;
        // Changing the first node must leave the second alone. This tells something for the items
        // other than 0, since 0 is the value written.
        first->SetParam(SgNode::kServerItemParam, &other);
        EXPECT_EQ(ItemOf(*second), c.item);
    }
}

TEST_F(Items, PrefabNodesAreCopiesOfOneVariantAndBadPrefabHandlesGiveNull)
{
    auto tree = PrefabNode(kWorldPrefab + 0);
    ASSERT_TRUE(tree);
    // The list keeps its own node; the caller gets a separate one with the same tag.
    EXPECT_NE(tree.get(), prefabs.entries[0].variants[0].get());
    EXPECT_EQ(tree->tag, 1);

    // The fixed seed makes the series of picks the same on each run, so whether 40 nodes cover all
    // three variants does not vary by chance.
    tkx::SRand(7);
    std::set<int> seen;
    for (int i = 0; i < 40; ++i) {
        auto rocks = PrefabNode(kWorldPrefab + 1);
        ASSERT_TRUE(rocks);
        seen.insert(rocks->tag);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));

    // In order: the prefab without variants, the first index past the three prefabs, an index far
    // beyond them, and two values that belong to no kind.
    for (ServerItemHandle bad : {kWorldPrefab + 2, kWorldPrefab + 3, kWorldPrefab + 0xFFFFF, ServerItemHandle(5), 0u})
        EXPECT_EQ(app->CreateNodeFromHandle(bad), nullptr) << std::hex << bad;
    app->SetPrefabList(nullptr);
    EXPECT_EQ(app->CreateNodeFromHandle(kWorldPrefab), nullptr);
}

TEST_F(Items, NamesAndAnimationLengthsOfHandles)
{
    // Names come back as they were stored: the light is "crate" in lower case. Handles with no
    // item behind them give an empty name.
    const std::map<ServerItemHandle, std::string> names = {
        {kAnimatedModel + 1, "Barrel"}, {kProjector + 0, "Spot"}, {kPointLight + 1, "crate"},
        {kSprite + 0, "Flag"},          {kWorldPrefab + 1, "Rocks"},
        {kSprite + 5, ""},  // beyond the server's items
        {kWorldPrefab + 9, ""}, {5u, ""}, {0u, ""},
    };
    for (const auto& [handle, name] : names)
        EXPECT_STREQ(app->GetServerItemName(handle).c_str(), name.c_str()) << std::hex << handle;

    EXPECT_FLOAT_EQ(app->GetAnimationLength(kAnimatedModel + 1, 2), 2.5f);
    EXPECT_FLOAT_EQ(app->GetAnimationLength(kAnimatedModel + 5, 2), 0.0f);  // the server does not answer
    // Only models have animations; handles of other kinds give a length of 0.
    for (ServerItemHandle other : {kProjector, kPointLight, kSprite, kWorldPrefab + 1, 0u})
        EXPECT_FLOAT_EQ(app->GetAnimationLength(other, 2), 0.0f) << std::hex << other;
}

}  // namespace
}  // namespace apptest
