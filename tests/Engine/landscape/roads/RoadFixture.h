// The road tests' fixture: a loaded fixture level (flat unless the test gives heights), a road
// manager over its World, road pieces written as draft models into the test's folder, and the
// road-set file and road map the test describes.
#pragma once
#include "Engine/landscape/GeomObject.h"
#include "Engine/landscape/roads/RoadManager.h"
#include "Engine/landscape/roads/RoadNode.h"
#include "Physics/PhysicsLibrary.h"
#include "support/world/WorldTest.h"
#include "tools/modelgen/DemoModels.h"
#include "tools/modelgen/draftwriter/DraftWriter.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace roadtest {

// A grid road piece along +z: columns x rows quads, x across in [-halfWidth, halfWidth], z in
// [-halfLength + shift, halfLength + shift], y given per vertex; one material with the road effect.
struct PieceSpec {
    int columns = 4;
    int rows = 8;
    float halfWidth = 6.0f;
    float halfLength = 16.0f;
    float shift = 0.0f;
    std::function<float(int column, int row)> height = [](int, int) { return 0.15f; };
    int skins = 1;
};

inline draftwriter::Model Piece(const PieceSpec& spec)
{
    draftwriter::Model model = modelgen::MakeRoadPiece(false);
    draftwriter::Mesh& mesh = model.meshes.front();
    std::vector<float> positions, normals, uvs;
    for (int row = 0; row <= spec.rows; ++row)
        for (int column = 0; column <= spec.columns; ++column) {
            const float across = float(column) / float(spec.columns), along = float(row) / float(spec.rows);
            positions.insert(positions.end(), {(2.0f * across - 1.0f) * spec.halfWidth, spec.height(column, row),
                                               (2.0f * along - 1.0f) * spec.halfLength + spec.shift});
            normals.insert(normals.end(), {0.0f, 1.0f, 0.0f});
            uvs.insert(uvs.end(), {across, along});
        }
    mesh.triangles.clear();
    const auto vertex = [&](int column, int row) { return uint16_t(row * (spec.columns + 1) + column); };
    for (int row = 0; row < spec.rows; ++row)
        for (int column = 0; column < spec.columns; ++column)
        {
            mesh.triangles.push_back({vertex(column, row + 1), vertex(column + 1, row + 1), vertex(column + 1, row)});
            mesh.triangles.push_back({vertex(column, row + 1), vertex(column + 1, row), vertex(column, row)});
        }
    mesh.vertexCount = int32_t(positions.size() / 3);
    mesh.components[0] = draftwriter::FloatComponent(0, 3, positions);
    mesh.components[1] = draftwriter::FloatComponent(1, 3, normals);
    mesh.components[2] = draftwriter::FloatComponent(3, 2, uvs);
    model.skins.resize(size_t(spec.skins), model.skins.front());
    return model;
}

// One node of a road map: its name, place (x, z, and y last) and the names of its FwdZ and BackZ
// links.
struct NodeSpec {
    std::string name;
    float x = 0.0f, z = 0.0f;
    std::string next, previous;
    std::string extra;  // further attributes as XML text
    float y = 0.0f;
};

class RoadTest : public test::WorldTest {
protected:
    RoadTest() { phys::StartLibrary(); }
    ~RoadTest() override
    {
        roads.reset();
        world->Unload();
    }

    // The dry level of 2 x 2 cells (256 units) at the heights.
    bool LoadLevel(std::function<float(int, int)> height = [](int, int) { return 6.0f; }, int levelSize = 2)
    {
        test::LevelFixtureSpec spec;
        spec.levelSize = levelSize;
        spec.height = std::move(height);
        spec.waterForm = test::LevelFixtureSpec::WaterForm::Map;
        return LoadFixture(spec);
    }
    std::string WriteModel(const std::string& name, const draftwriter::Model& model)
    {
        const std::string path = environment.Files() / name;
        draftwriter::Encode(model).Write(path);
        return path;
    }
    // A set "demo" with a straight piece and an end cap (type 3) of the given shapes.
    std::string DemoSets(const PieceSpec& straight = {}, const PieceSpec& end = {})
    {
        const std::string a = WriteModel("straight.sam", Piece(straight));
        const std::string b = WriteModel("end.sam", Piece(end));
        return "<Roads><Set scale=\"1 1 1\" name=\"demo\"><Item model=\"" + a + "\" type=\"0\"/><Item model=\"" + b +
               "\" type=\"3\"/></Set></Roads>";
    }
    bool LoadSets(const std::string& xml) { return roads->LoadRoadSets(environment.Files().Write("Roads.xml", xml).c_str()); }
    static std::string MapXml(const std::vector<NodeSpec>& nodes, const std::string& set = "demo")
    {
        std::string xml = "<Roads>";
        for (const NodeSpec& n : nodes) {
            xml += "<RoadNode class=\"RoadNode\" name=\"" + n.name + "\" roadset=\"" + set + "\" org=\"" +
                   std::to_string(n.x) + " " + std::to_string(n.y) + " " + std::to_string(n.z) + "\"";
            if (!n.next.empty())
                xml += " FwdZLink=\"" + n.next + "\"";
            if (!n.previous.empty())
                xml += " BackZLink=\"" + n.previous + "\"";
            xml += " " + n.extra + "/>";
        }
        return xml + "</Roads>";
    }
    bool LoadMapXml(const std::string& xml) { return roads->LoadRoads(environment.Files().Write("roadMap.xml", xml).c_str()); }
    bool LoadMap(const std::vector<NodeSpec>& nodes) { return LoadMapXml(MapXml(nodes)); }
    // A chain along the names, each node linked to the one before and after it.
    static std::vector<NodeSpec> Chain(const std::vector<std::pair<float, float>>& places)
    {
        std::vector<NodeSpec> nodes;
        for (size_t i = 0; i < places.size(); ++i)
            nodes.push_back({std::string(1, char('A' + i)), places[i].first, places[i].second,
                             i + 1 < places.size() ? std::string(1, char('A' + i + 1)) : "",
                             i > 0 ? std::string(1, char('A' + i - 1)) : ""});
        return nodes;
    }
    RoadNode* Node(const char* name) const { return static_cast<RoadNode*>(roads->GetRoot()->FindChild(name)); }
    // The final position of vertex i of the node's piece.
    static CVector Position(const RoadNode& node, int i)
    {
        return CVector(node.m_positions[3 * i], node.m_positions[3 * i + 1], node.m_positions[3 * i + 2]);
    }

    std::unique_ptr<RoadManager> roads = std::make_unique<RoadManager>(*world);
    test::LogCapture log;
};

}  // namespace roadtest
