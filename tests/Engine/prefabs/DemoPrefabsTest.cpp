// The demo prefabs of data/models: loaded from the repository's list, placed five times each
// (the fire's alternatives drawn with a fixed seed) under the scene root, and the root written
// as XML, whose excerpt goes to the test's output.
#include "Core/Kernel.h"
#include "Core/Random.h"
#include "Engine/prefabs/PrefabList.h"
#include "Engine/scene/ShaderFolder.h"
#include "Engine/scene/nodes/NodeKindServers.h"
#include "support/WorkingFolder.h"
#include "support/XmlTestUtil.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>

namespace demoprefabstest {

using tkx::tkxApplication;

size_t Occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST(DemoPrefabs, LampsAndFiresPlacedAndWritten)
{
    nodekinds::NodeKindsApplication app;
    app.Server(tkxApplication::kAnimatedModelsServer).Add("demo_crate");
    app.Server(tkxApplication::kLightsServer).Add("street_lamp");
    for (const char* effect : {"fire_smoke", "fire_sparks", "fire_glow"})
        app.Server(tkxApplication::kParticlesServer).Add(effect);
    testsupport::SceneWorldDouble world;
    test::WorkingFolder folder(scenetest::SourceFolder());
    ASSERT_TRUE(folder.Register("data/models/prefabs.xml"));
    ASSERT_TRUE(folder.Register("data/models/prefabs/demo.xml"));
    ASSERT_TRUE(folder.Register("data/models/prefabs/effects.xml"));

    PrefabList prefabs;
    ASSERT_TRUE(CreatePrefabsFromFile(prefabs, "data\\models\\prefabs.xml"));
    // The lamp, the fire, the three weather effects, the hauler's horn, the fourteen effects of
    // contacts, the funnel, the six effects of breaking, wrecked, sinking and placed vehicles,
    // the auto gun's three explosions, the plasma chain, the lightning bolt, a dying vehicle's
    // three explosions, a critically hit cabin's smoke and a bat roost's haze.
    ASSERT_EQ(37, prefabs.GetPrefabCount());
    app.SetPrefabList(&prefabs);
    tkx::SRand(69);
    SgNode* root = world.graph.GetRoot();
    for (const char* name : {"lamp", "fire"})
        for (int i = 1; i <= 5; ++i) {
            SgNode* node = app.CreateNodeFromHandle(app.GetServerItemHandle(name));
            ASSERT_NE(nullptr, node) << name;
            node->SetName(node->GetName() + "_" + CStr(i));
            node->SetOrigin(CVector(float(10 * i), 0.0f, name[0] == 'l' ? 0.0f : 20.0f));
            root->AddChild(node);
        }
    app.SetPrefabList(nullptr);

    auto document = test::NewDocument();
    auto element = test::NewHandle(*document, 2, "World");
    document->AppendChild(element.get());
    ASSERT_TRUE(root->WriteToXmlNode(document.get(), element.get()));
    const std::string xml = test::SaveToString(*document);
    std::cout << xml.substr(0, 2400) << (xml.size() > 2400 ? "...\n" : "\n");

    EXPECT_EQ(5u, Occurrences(xml, "id=\"demo_crate\""));
    EXPECT_EQ(5u, Occurrences(xml, "id=\"street_lamp\""));
    EXPECT_EQ(5u, Occurrences(xml, "id=\"fire_smoke\"") + Occurrences(xml, "id=\"fire_sparks\""));
    EXPECT_EQ(Occurrences(xml, "id=\"fire_sparks\""), Occurrences(xml, "id=\"fire_glow\""));
    EXPECT_EQ(5u, Occurrences(xml, "passable=\"0\""));
    world.graph.Clear();
}

}  // namespace demoprefabstest
