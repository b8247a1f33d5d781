// The loaded-models report of s_modelsInfo: every item of the animated models server with the
// number of scene nodes of the current world that show it, its mesh and polygon counts and its
// model file, most used first, with totals.
#include "Engine/scene/servers/AnimatedModelsServer.h"

#include "Core/cvar/EngineConfig.h"
#include "Core/file/ReportFile.h"
#include "Engine/scene/NodeWalk.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/scene/servers/ModelNodeAccess.h"
#include "Engine/scene/servers/ModelsReportName.h"

#include <algorithm>
#include <utility>

using namespace tkx;

namespace {

// The item number travels with its count because sorting breaks the match between position and
// item.
struct ModelUse {
    int item;
    int32_t instances;
};

// The columns follow the heading: InstanceCount has 13 letters and 3 blanks after it, which takes
// a row from column 31 to 47.
CStr ModelsReportRow(const CStr& name, int32_t instances, uint32_t meshes, uint32_t polygons, const CStr& file)
{
    CStr row = CStr("   ") + name;
    PadToColumn(row, 31);
    row += CStr(int(instances));
    PadToColumn(row, 47);
    row += CStr(unsigned(meshes));
    PadToColumn(row, 59);
    row += CStr(unsigned(polygons));
    PadToColumn(row, 72);
    return row + file + "\n";
}

}  // namespace

bool AnimatedModelsServer::WriteModelsInfo(const char* fileName)
{
    Vector<ModelUse> uses;
    // Every item gets an entry, even one that no node shows, so that until the sort the position
    // equals the item number and the count below can index directly.
    for (int item = 0; item < GetItemCount(); ++item)
        uses.push_back({item, 0});
    // Without a scene graph the report is still written, with each count at 0.
    if (SceneGraph* graph = GetSceneGraph()) {
        ForEachNodeBelow(graph->GetRoot(), [&](SgNode* node) {
            // Item numbers mean something only within one server, so nodes of other servers must
            // not be counted.
            if (node->GetServer() != static_cast<INodeServer*>(this))
                return;
            const int item = ModelNodeItem(node);
            if (item >= 0 && item < int(uses.size()))
                ++uses[size_t(item)].instances;
        });
    }
    // Equal counts keep item order: counts 2, 5, 2 give items 1, 0, 2.
    std::stable_sort(uses.begin(), uses.end(),
                     [](const ModelUse& a, const ModelUse& b) { return a.instances > b.instances; });

    ReportFile report;
    if (!report.Open(fileName))
        return false;
    report.WriteBanner("Loaded models info");
    report.Text("** General stats **\n");
    report.Text("Level name: ").Text(ModelsReportLevelName(CVAR(levFileName).GetS())).Text("\n");
    report.Text("Total models count: ").Text(CStr(GetItemCount())).Text("\n\n");
    report.Text("** Models **\n");
    report.Text("   Id                          InstanceCount   MeshCount   PolyCount   FileName\n");
    const CStr rule = RepeatChar('-', 98) + "\n";
    report.Text(rule);
    int32_t totalInstances = 0;
    uint32_t totalMeshes = 0, totalInstanceMeshes = 0;
    for (const ModelUse& use : uses) {
        // An item without a model gets no row and adds nothing to the sums, though the total
        // models count above includes it.
        const AnimatedModel* model = ModelOf(use.item);
        if (!model)
            continue;
        const uint32_t meshes = uint32_t(model->m_Meshes.size());
        uint32_t polygons = 0;
        for (const ModelMesh& mesh : model->m_Meshes)
            polygons += uint32_t(mesh.triangleCount);
        report.Text(ModelsReportRow(GetItemName(use.item), use.instances, meshes, polygons, GetItemPath(use.item)));
        totalInstances += use.instances;
        totalMeshes += meshes;
        // A model with 4 meshes shown 3 times adds 4 to the one mesh total and 12 to the other.
        totalInstanceMeshes += uint32_t(use.instances) * meshes;
    }
    report.Text(rule).Text("\n");
    report.Text("Total instance count: ").Text(CStr(int(totalInstances))).Text("\n");
    report.Text("Total mesh count (for 1 instance of every model): ").Text(CStr(unsigned(totalMeshes))).Text("\n");
    report.Text("Total mesh count (for each instance of every model): ")
        .Text(CStr(unsigned(totalInstanceMeshes)))
        .Text("\n");
    return report.Close();
}
