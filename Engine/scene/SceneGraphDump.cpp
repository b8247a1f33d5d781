// The scene graph's diagnostics for developers: a text dump of the node tree and a log of the
// nodes of one class that the last collection found.
#include "Engine/scene/SceneGraph.h"

#include "Core/Log.h"
#include "Core/file/ReportFile.h"
#include "Core/rtClass.h"
#include "Engine/scene/NodeWalk.h"
#include "Engine/scene/nodes/INodeServer.h"
#include "Engine/scene/servers/DataServer.h"

namespace {

// "name pos(x y z) rot(x y z w) " with the local transform; no indentation, the order shows the tree.
CStr SceneDumpLine(SgNode& node)
{
    const CVector& position = node.GetOrigin();
    const Quaternion& rotation = node.GetRotation();
    return node.GetName() + FormatStr(" pos(%.3f %.3f %.3f) rot(%.4f %.4f %.4f %.4f) \n", position.x, position.y,
                                      position.z, rotation.x, rotation.y, rotation.z, rotation.w);
}

}  // namespace

bool SceneGraph::DumpToFile(const CStr& fileName)
{
    tkx::ReportFile report;
    if (!report.Open(fileName.c_str()))
        return false;
    // Pre-order in child order: the explicit stack takes the children last to first.
    tkx::Vector<Object*> stack{&m_root};
    while (!stack.empty()) {
        Object* object = stack.back();
        stack.pop_back();
        if (SgNode* node = AsSceneNode(object))
            report.Text(SceneDumpLine(*node));
        for (Object* child = object->GetLastChild(); child; child = child->GetPrevSibling())
            stack.push_back(child);
    }
    return report.Close();
}

void SceneGraph::LogCollectedNodes(const tkx::Class* nodeClass)
{
    const int slot = nodeClass ? nodeClass->m_classId : -1;
    if (slot < 0 || slot >= scenegrid::kNodeClassSlots || m_classCounts[slot] == 0)
        return;
    SgNode* const* nodes = GetClassNodes(slot);
    INodeServer* server = nodes[0]->GetServer();
    if (!server)
        return;
    for (int i = 0; i < m_classCounts[slot]; ++i) {
        int32_t item = -1;
        nodes[i]->GetParam(SgNode::kServerItemParam, &item);
        CStr line = CStr(i) + ": ";
        if (item == -1) {
            line += "Invalid node";
        } else {
            CStr name, file;
            server->GetItemParam(item, DataServer::kIdParam, &name);
            server->GetItemParam(item, DataServer::kPathParam, &file);
            line += name + " (" + file + ")";
        }
        tkx::LogLine(tkx::LOG_INFO, line);
    }
}
