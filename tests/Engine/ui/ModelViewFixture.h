// The 3D views over the drawing device of the model tests (which keeps the matrices the model
// draws push), with the station of doubles on that device, the configuration queue as the
// application's animated models server, and a model of one rigid triangle whose STAND1 and
// MOVE1 animations run ten frames of 100 ms.
#pragma once
#include "Engine/skelModel/ConfigurationQueueDouble.h"
#include "Engine/skelModel/ModelDrawDoubles.h"

#include "Core/xml/XmlNode.h"
#include "support/FixedStepClock.h"
#include "support/XmlTestUtil.h"
#include "support/ui/UiDoubles.h"

#include <memory>
#include <string>

namespace modelviewfixture {

class ModelViewTest : public modeldrawdoubles::ModelDrawTest {
protected:
    void SetUp() override
    {
        ModelDrawTest::SetUp();
        ui.host.device = m_device;
        m_app->SetServer(tkx::tkxApplication::kAnimatedModelsServer, &queue);
    }
    void TearDown() override
    {
        m_app->SetServer(tkx::tkxApplication::kAnimatedModelsServer, nullptr);
        ModelDrawTest::TearDown();
    }

    std::unique_ptr<tkx::AnimatedModel> TriangleModel()
    {
        auto model = modelbuilder::NewModel();
        modelbuilder::AddNode(*model, "root", -1);
        for (const char* action : {"STAND1", "MOVE1"})
            modelbuilder::AddAnimation(*model, action, 10, 100);
        tkx::ModelMesh& mesh = modelbuilder::AddMesh(*model, tkx::ModelMesh::RIGID, 0);
        mesh.indexBuffer = m_device->AddIbPoolField(mesh.indexCount);
        mesh.vertexBuffer = m_device->AddVbPoolField(tkx::VertexType(mesh.vertexFormat), mesh.vertexCount);
        model->m_ConfigurationGroups.push_back({"all", {0}, 1, 1, {}});
        model->GenerateConfigurationVariants();
        model->CountConfigurations();
        model->BindAnimationsToActions(false);
        return model;
    }
    // A new dialog element with the attributes, as a dialog file holds it.
    tkx::cmn::XmlNode* Node(std::initializer_list<std::pair<const char*, const char*>> keys)
    {
        node = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "Node");
        for (const auto& [key, value] : keys)
            node->SetAttribute(key, value);
        return node.get();
    }
    // The references the handle has, read by taking one more and giving it back.
    int References(int handle)
    {
        const int count = m_device->AddRefTexture(handle);
        m_device->ReleaseTexture(handle);
        return count - 1;
    }
    // Draws the window on the station's context, its configurations synchronised first.
    void Draw(Wnd& window)
    {
        queue.Sync();
        ui.gfx.ClearDraws();
        m_drawDevice->pushedViews.clear();
        window.Draw({});
    }

    dlgtest::UiBench ui;
    modelqueuedouble::QueueServer queue;
    test::XmlHeld<tkx::cmn::XmlFile> document = test::NewDocument();
    test::XmlHeld<tkx::cmn::XmlNode> node;
};

}  // namespace modelviewfixture
