/*
 * Holds the shared texture settings of models and fills them from an XML table, the render device
 * and a given cube-map path. Each function replaces the earlier value of what it sets.
 */
#include "Engine/DraftModel/ModelTextures.h"

#include "Core/FilePath.h"
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/file/FileServer.h"
#include "Core/ref_ptr.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/skelModel/ModelDevice.h"
#include "dxrender9/IDevice.h"

namespace tkx {

Map<CStr, CStr> g_ModelTextures;
CStr g_GlobalCubeMapPath;
CStr g_GlobalCubeMapName;
TexHandle g_FakeLightmap = -1;

void LoadModelTextureTable()
{
    // Cleared before the first check, so every early return leaves an empty table and no old
    // entries.
    g_ModelTextures.clear();
    if (!g_Kernel->GetFileServer()->FileExists(kModelTextureTablePath)) {
        LogLine(LOG_INFO, CStr("Error: Can't open file: ") + kModelTextureTablePath);
        return;
    }
    ref_ptr<cmn::XmlFile> document(cmn::ReadXmlFile(kModelTextureTablePath, nullptr));
    if (!document) {
        LogLine(LOG_INFO, CStr("Error: Can't read file: ") + kModelTextureTablePath);
        return;
    }
    ref_ptr<cmn::XmlNode> root(document->CreateNode(cmn::XML_EMPTY));
    if (!document->FirstChild(root.get(), "Textures"))
        return;
    ref_ptr<cmn::XmlNode> entry(document->CreateNode(cmn::XML_EMPTY));
    // One node serves as the cursor: NextSibling starts from entry and stores the next element in
    // it, so the attributes must be read before the step.
    for (bool found = root->FirstChild(entry.get(), "file"); found; found = entry->NextSibling(entry.get(), "file"))
        g_ModelTextures[CStr(entry->GetAttribute("name"))] = CStr(entry->GetAttribute("path"));
}

void LoadFakeLightmap()
{
    g_FakeLightmap = -1;
    if (IDevice* device = ModelDevice())
        device->LoadTexture(&g_FakeLightmap, CStr(kFakeLightmapPath), 2);
}

void SetGlobalCubeMap(const CStr& path)
{
    g_GlobalCubeMapPath = path;
    g_GlobalCubeMapPath.NormalizeBackslashPath();
    // Taken from the normalised path, so the name has the same letter case as the path.
    g_GlobalCubeMapName = ExtractFileName(g_GlobalCubeMapPath.c_str());
}

}  // namespace tkx
