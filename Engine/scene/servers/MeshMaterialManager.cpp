/*
 * Chooses the material a model mesh is drawn with, and gives logo meshes, those with a negative
 * material index, an entry of a separate logos model. Load reads that model and the table from
 * belong to logo, which the setters can change afterwards. GetMeshMaterial combines the node's
 * parameters, the table and skin row 0 of the logos. A logo material it returns lies inside the
 * logos model, so the pointer is void after ReleaseModel, Clear or another Load.
 */
#include "Engine/scene/servers/MeshMaterialManager.h"

#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/file/FileServer.h"
#include "Core/ref_ptr.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/scene/servers/AnimatedModelParams.h"
#include "Engine/scene/servers/ModelNodeAccess.h"
#include "Engine/skelModel/AnimatedModel.h"

using namespace tkx;

MeshMaterialManager::MeshMaterialManager() = default;

MeshMaterialManager::~MeshMaterialManager()
{
    Clear();
}

// A model that does not load stays, emptied: it has no logos.
void MeshMaterialManager::Load(const CStr& modelPath, const CStr& tablePath)
{
    // Only the model is dropped here. Table entries from before stay unless the new file names the
    // same belong; Clear empties both.
    ReleaseModel();
    m_logos = std::make_unique<AnimatedModel>();
    if (!m_logos->Load(modelPath.c_str(), true))
        m_logos->Clear();
    ReadTable(tablePath);
}

void MeshMaterialManager::ReadTable(const CStr& path)
{
    if (!g_Kernel->GetFileServer()->FileExists(path.c_str())) {
        LogLine(LOG_ERROR, CStr("Error: BelongsToLogos: Can't open file: ") + path);
        return;
    }
    ref_ptr<cmn::XmlFile> document(cmn::ReadXmlFile(path.c_str(), nullptr));
    if (!document) {
        LogLine(LOG_INFO, CStr("Error: BelongsToLogos: Error while reading file: ") + path);
        return;
    }
    ref_ptr<cmn::XmlNode> root(document->CreateNode(cmn::XML_EMPTY));
    if (!document->FirstChild(root.get(), "Belongs"))
        return;
    ref_ptr<cmn::XmlNode> entry(document->CreateNode(cmn::XML_EMPTY));
    // Kept outside the loop so that values carry over: after id 5 with logo 2, an element with id
    // 6 and no logo maps 6 to 2. A repeated id takes the last logo read.
    int belong = 0, logo = 0;
    for (bool found = root->FirstChild(entry.get(), "Belong"); found; found = entry->NextSibling(entry.get(), "Belong")) {
        cmn::ReadXmlInt(belong, entry.get(), "id");
        cmn::ReadXmlInt(logo, entry.get(), "logo");
        m_belongs[belong] = logo;
    }
}

void MeshMaterialManager::ReleaseModel()
{
    if (m_logos)
        m_logos->Clear();
    m_logos.reset();
}

void MeshMaterialManager::Clear()
{
    ReleaseModel();
    m_belongs.clear();
}

// Row 0 alone defines the logos; no model or an emptied one counts 0, which makes every index out
// of range for the getters below.
int MeshMaterialManager::GetCount() const
{
    return m_logos && !m_logos->m_Skins.empty() ? int(m_logos->m_Skins[0].size()) : 0;
}

TexHandle MeshMaterialManager::GetEntryId(int index) const
{
    return index >= 0 && index < GetCount() ? m_logos->GetBindingTexture(0, index, 0) : -1;
}

CStr MeshMaterialManager::GetEntryName(int index) const
{
    return index >= 0 && index < GetCount() ? m_logos->GetBindingTextureName(0, index, 0) : CStr();
}

// Among equal names the lowest index wins.
int MeshMaterialManager::FindEntry(const CStr& name) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (GetEntryName(i) == name)
            return i;
    return -1;
}

// Reports an unlisted belong as -1, whereas GetMeshMaterial draws it with logo 0.
int MeshMaterialManager::GetBelongLogo(int belong) const
{
    const auto found = m_belongs.find(belong);
    return found == m_belongs.end() ? -1 : found->second;
}

void MeshMaterialManager::SetBelongLogo(int belong, int logo)
{
    m_belongs[belong] = logo;
}

void MeshMaterialManager::EraseBelong(int belong)
{
    m_belongs.erase(belong);
}

const MeshMaterial* MeshMaterialManager::GetMeshMaterial(SgNode& node, const AnimatedModel& model,
                                                         const ModelMesh& mesh) const
{
    // An ordinary mesh: the node's skin picks the material row, row 0 when the node does not
    // answer.
    if (mesh.material >= 0)
        return model.GetMeshMaterial(mesh, ModelNodeParam<int32_t>(&node, model_node::kSkin, 0));
    if (!m_logos)
        return model.GetMeshMaterial(mesh, 0);
    int logo = ModelNodeParam<int32_t>(&node, kLogoParam, -1);
    // Only -1 means unset. Another negative value, such as -2, skips the table and falls to the
    // range check.
    if (logo == -1) {
        const auto found = m_belongs.find(ModelNodeParam<int32_t>(&node, kBelongParam, 0));
        logo = found == m_belongs.end() ? 0 : found->second;
    }
    const int count = GetCount();
    // With 4 logos, a request for 7 becomes logo 0. The empty case must leave first, because the
    // return below indexes row 0 without a check.
    if (logo < 0 || logo >= count) {
        if (count == 0)
            return model.GetMeshMaterial(mesh, 0);
        logo = 0;
    }
    return &m_logos->m_Skins[0][size_t(logo)];
}
