// The road manager's life cycle and files: the road sets, the road map, saving and clearing.
#include "Engine/landscape/roads/RoadManager.h"

#include "Core/Assert.h"
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/file/FileServer.h"
#include "Core/file/IFile.h"
#include "Core/ref_ptr.h"
#include "Core/scoped_ptr.h"
#include "Core/xml/WriteXmlFile.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/landscape/GeomObject.h"
#include "Engine/landscape/roads/RoadNode.h"
#include "Engine/skelModel/AnimatedModel.h"

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

namespace roadmanager {
namespace {

// Read only after the requested file has failed, to choose the second log line; no sets are taken
// from it.
constexpr const char* kFallbackRoadSets = "data/Roads.xml";
// A road map holds a few hundred nodes; the twin search pairs all of them.
constexpr int kMaxNodes = 16384;

void LogInfo(const CStr& text)
{
    tkx::LogLine(tkx::LOG_INFO, text);
}

// The document of the road map, or null after the manager's log line.
ref_ptr<XmlFile> ReadRoadMap(const CStr& path)
{
    // The scoped pointer frees the file object on each return path, the failed open included.
    scoped_ptr<tkx::IFile> in(tkx::g_Kernel->GetFileServer()->CreateFile());
    if (!in->Open(path.c_str(), tkx::FILE_READ)) {
        LogInfo(CStr("Error: RoadManager can't read the file: ") + path);
        return nullptr;
    }
    ref_ptr<XmlFile> file(tkx::g_Kernel->CreateXmlFile());
    const bool parsed = file->Load(in.get());
    in->Close();
    if (parsed)
        return file;
    const char* message = file->GetErrorText();
    LogInfo(CStr("Error: RoadManager: error in parsing: ") + path + " (" + (message ? message : "") + ") ");
    return nullptr;
}

// A new node of the element's class, which must be a RoadNode; null after a log line otherwise.
RoadNode* CreateNode(const XmlNode& element)
{
    const char* className = element.GetAttribute("class");
    tkx::Class* cl = className ? tkx::g_Kernel->FindClass(className) : nullptr;
    // The name comes from the road map, so it is checked before the unchecked static_cast below. A
    // missing attribute, an unknown name, a class not derived from RoadNode and a class without a
    // creation function all end in null, and LoadRoads goes on with the next element.
    if (!cl || !cl->IsKindOf(RoadNode::StaticClass()) || !cl->m_fnCreateObject) {
        LogInfo(CStr("Error: RoadManager: a road node of the class \"") + (className ? className : "") +
                "\" is skipped");
        return nullptr;
    }
    return static_cast<RoadNode*>(tkx::g_Kernel->CreateObject(cl));
}

}  // namespace
}  // namespace roadmanager

using roadmanager::LogInfo;

RoadManager::RoadManager(World& world) : m_world(world) {}

RoadManager::~RoadManager()
{
    Clear();
}

// Must run before LoadRoads, which refuses to work without a root, and again after Clear, which
// deletes it. A root that already exists is kept, so a repeated call doesn't drop loaded nodes.
void RoadManager::Init()
{
    TKX_ASSERT(m_roadRoot == NULL);
    if (!m_roadRoot)
        m_roadRoot = static_cast<RoadNode*>(tkx::g_Kernel->New(RoadNode::StaticClass()->m_name));
    TKX_ASSERT(m_coveredCells.empty());
}

// The manager owns the sets through raw pointers. Nodes refer to a set by index, so an index
// resolved earlier means nothing after this until it is looked up again.
void RoadManager::ClearRoadSets()
{
    for (RoadSet* set : m_roadSets)
        delete set;
    m_roadSets.clear();
}

bool RoadManager::LoadRoadSets(const CStr& path)
{
    ref_ptr<XmlFile> file(tkx::cmn::ReadXmlFile(path.c_str(), nullptr));
    if (!file) {
        LogInfo(CStr("Can't read roadset file: ") + path);
        ref_ptr<XmlFile> fallback(tkx::cmn::ReadXmlFile(roadmanager::kFallbackRoadSets, nullptr));
        if (!fallback)
            LogInfo(CStr("Can't read roadset file: ") + roadmanager::kFallbackRoadSets);
        else
            LogInfo(CStr("Can't read RoadConfig file: ") + path);
        return false;
    }
    // The old sets go only once the new file has been read, which is why a failed read keeps them.
    // A readable file without a "Roads" element still gets past this point and leaves the manager
    // with no sets, yet returns true.
    ClearRoadSets();
    ref_ptr<XmlNode> root(file->CreateNode(0));
    ref_ptr<XmlNode> item(file->CreateNode(0));
    if (!file->FirstChild(root.get(), "Roads"))
        return true;
    for (bool found = root->FirstChild(item.get(), "Set"); found; found = item->NextSibling(item.get(), "Set")) {
        auto* set = new RoadSet();
        // The default goes in first because ReadRoadSet reads the "WheelTrace" attribute into this
        // same field.
        set->m_wheelTraceTexture = CVAR(skidTexName).GetS();
        ReadRoadSet(*set, *file, *item);
        m_roadSets.push_back(set);
    }
    return true;
}

void RoadManager::ReadRoadSet(RoadSet& set, XmlFile& file, XmlNode& node)
{
    set.ClearModels();
    tkx::cmn::ReadXmlVector(set.m_scale, &node, "scale");
    tkx::cmn::ReadXmlString(set.m_name, &node, "name");
    tkx::cmn::ReadXmlString(set.m_wheelTraceTexture, &node, "WheelTrace");
    LoadSetItems(set, file, node);
    // Runs after LoadSetItems because the borders are classified against the kind's bounds, which
    // come from its first model. Each model adds one entry to both lists, so entry i belongs to
    // m_models[i]; the three must stay in step.
    for (RoadKindModels& kind : set.m_kinds)
        for (const tkx::AnimatedModel* model : kind.m_models) {
            kind.m_edgeLists.emplace_back();
            kind.m_edgeDuplicates.emplace_back();
            roadset::ClassifyBorders(model->m_Meshes.front(), kind.m_bounds, kind.m_edgeLists.back(),
                                     kind.m_edgeDuplicates.back());
        }
}

void RoadManager::LoadSetItems(RoadSet& set, XmlFile& file, XmlNode& setNode)
{
    ref_ptr<XmlNode> child(file.CreateNode(0));
    for (bool found = setNode.FirstChild(child.get(), "Item"); found; found = child->NextSibling(child.get(), "Item")) {
        // Declared inside the loop so that an item can't inherit the file name or type of the one
        // before it.
        CStr modelFile;
        int kind = 0;
        tkx::cmn::ReadXmlString(modelFile, child.get(), "model");
        tkx::cmn::ReadXmlInt(kind, child.get(), "type");
        // The type indexes m_kinds below, so a value such as -1 has to be dropped here.
        if (kind < 0 || kind >= kRoadKindCount) {
            LogInfo(CStr("RoadManager error( piece type out of 0..3 ): ") + modelFile);
            continue;
        }
        auto* model = new tkx::AnimatedModel();
        // A rejected model is freed here and takes up no number. If the second of three items of
        // one type fails, the third becomes model 1, not 2, and that is the number a node's
        // ModelNum selects.
        if (!model->Load(modelFile.c_str(), false) || !roadset::IsUsableRoadMesh(*model)) {
            LogInfo(CStr("RoadManager error( model not loaded ): ") + modelFile);
            model->Clear();
            delete model;
            continue;
        }
        RoadKindModels& models = set.m_kinds[kind];
        models.m_models.push_back(model);
        // Only the first accepted model sets the bounds of its kind; later models are measured
        // against them.
        if (models.m_models.size() == 1)
            roadset::ComputeBounds(model->m_Meshes.front(), models.m_bounds);
    }
}

// Nodes are added to those the root already holds, so replacing a network takes Clear and Init
// first. Unusable elements are skipped one by one, and the call still returns true.
bool RoadManager::LoadRoads(const CStr& path)
{
    TKX_ASSERT(m_roadRoot);
    if (!m_roadRoot)
        return false;
    ref_ptr<XmlFile> file = roadmanager::ReadRoadMap(path);
    if (!file)
        return false;
    ref_ptr<XmlNode> root(file->CreateNode(0));
    ref_ptr<XmlNode> element(file->CreateNode(0));
    if (!file->FirstChild(root.get(), "Roads")) {
        LogInfo(CStr("Error: RoadManager can't find Root node in ") + path);
        return false;
    }
    for (bool found = root->FirstChild(element.get(), "RoadNode"); found;
         found = element->NextSibling(element.get(), "RoadNode")) {
        // Counts all children of the root, those of an earlier load included. With 16383 present
        // one more is taken; at 16384 reading stops, but the nodes read so far are kept and built.
        if (m_roadRoot->GetChildCount() >= roadmanager::kMaxNodes) {
            LogInfo(CStr("Error: RoadManager: more road nodes than it takes in ") + path);
            break;
        }
        RoadNode* node = roadmanager::CreateNode(*element);
        if (!node)
            continue;
        // Has to be set before the node is read: placing a cliff node on the terrain looks up its
        // road set and the landscape through the manager.
        node->m_manager = this;
        if (!node->ReadFromXmlNode(file.get(), element.get())) {
            delete node;
            continue;
        }
        // Resolved against the sets loaded at this moment, so LoadRoadSets must come before
        // LoadRoads. An unknown name gives -1, and the node then has no model.
        node->m_roadSetIndex = GetRoadSetIndex(node->m_roadSetName);
        m_roadRoot->AddChild(node);
    }
    // Waits for the whole map, since links are stored as names and may point to nodes further down
    // the file.
    BuildAll();
    return true;
}

bool RoadManager::SaveRoads(const CStr& path)
{
    ref_ptr<XmlFile> file(tkx::g_Kernel->CreateXmlFile());
    ref_ptr<XmlNode> root(file->CreateNode(tkx::cmn::XML_ELEMENT, "Roads"));
    file->AppendChild(root.get());
    // Without a root the loop is skipped and a map with an empty "Roads" element is written. The
    // cast below relies on the root's children being RoadNodes, which CreateNode checks at
    // loading.
    for (Object* child = m_roadRoot ? m_roadRoot->GetFirstChild() : nullptr; child; child = child->GetNextSibling()) {
        ref_ptr<XmlNode> element(file->CreateNode(tkx::cmn::XML_ELEMENT, "RoadNode"));
        root->AppendChild(element.get());
        static_cast<RoadNode*>(child)->WriteToXmlNode(file.get(), element.get());
    }
    CStr error;
    if (tkx::WriteXmlFile(path.c_str(), file.get(), error))
        return true;
    LogInfo(CStr("Error: RoadManager can't write the file: ") + path + " (" + error + ")");
    return false;
}

// The order matters: a geom is unlinked from the collision cells while it still exists, then
// freed, and only then do the nodes that lead to it go. A second call, such as the destructor's,
// finds a null root and empty lists.
void RoadManager::Clear()
{
    // The geoms go first, should the landscape not have taken them already.
    UnlinkGeomsFromCells();
    ReleaseGeoms();
    if (m_roadRoot) {
        m_roadRoot->RemoveAllChildren();
        delete m_roadRoot;
        m_roadRoot = nullptr;
    }
    ClearRoadSets();
    FreeCoveredCells();
}

void RoadManager::FreeCoveredCells()
{
    // Swapping with an empty temporary gives the memory back, where clear() may keep the capacity.
    // The side length is reset with it so that the two agree.
    tkx::Vector<tkx::Vector<RoadNode*>>().swap(m_coveredCells);
    m_coveredSide = 0;
}

void RoadManager::UnlinkGeomsFromCells()
{
    for (Object* child = m_roadRoot ? m_roadRoot->GetFirstChild() : nullptr; child; child = child->GetNextSibling())
        UnlinkNodeFromCells(*static_cast<RoadNode*>(child));
}

// Call UnlinkGeomsFromCells first, because this step deletes the geoms without touching the
// collision cells.
void RoadManager::ReleaseGeoms()
{
    for (Object* child = m_roadRoot ? m_roadRoot->GetFirstChild() : nullptr; child; child = child->GetNextSibling())
        FreeNodeGeom(*static_cast<RoadNode*>(child));
}

// m_positions points into the collision mesh's own vertex array, so it is cleared together with
// the geom. Both pointers end up null, which lets the call be repeated on a node without a geom.
void RoadManager::FreeNodeGeom(RoadNode& node)
{
    if (node.m_geom) {
        node.m_geom->FreeGeom();
        delete node.m_geom;
    }
    node.m_geom = nullptr;
    node.m_positions = nullptr;
}

int RoadManager::GetRoadSetIndex(const CStr& name) const
{
    // If two sets share a name, the one loaded first wins.
    for (size_t i = 0; i < m_roadSets.size(); ++i)
        if (m_roadSets[i]->m_name == name)
            return int(i);
    return -1;
}

CStr RoadManager::GetRoadSetName(int index) const
{
    const RoadSet* set = GetRoadSet(index);
    return set ? set->m_name : CStr("");
}

// Accepts the -1 that GetRoadSetIndex gives for an unknown name, so callers can pass its result on
// and test only for null.
RoadSet* RoadManager::GetRoadSet(int index) const
{
    return index >= 0 && index < int(m_roadSets.size()) ? m_roadSets[size_t(index)] : nullptr;
}

const RoadKindModels* RoadManager::GetKindModels(const RoadNode& node) const
{
    const RoadSet* set = GetRoadSet(node.m_roadSetIndex);
    // Both the set and the kind are checked, since the kind indexes a fixed array.
    if (!set || node.m_pieceKind < 0 || node.m_pieceKind >= kRoadKindCount)
        return nullptr;
    return &set->m_kinds[node.m_pieceKind];
}

tkx::AnimatedModel* RoadManager::GetNodeModel(const RoadNode& node) const
{
    const RoadKindModels* kind = GetKindModels(node);
    // The number counts loaded models of the node's kind. With two models, 0 and 1 are valid and 2
    // gives null.
    if (!kind || node.m_modelNum < 0 || node.m_modelNum >= int(kind->m_models.size()))
        return nullptr;
    return kind->m_models[size_t(node.m_modelNum)];
}
