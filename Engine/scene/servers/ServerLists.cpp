/*
 * Loads the listed data servers from a level list and a common list, and writes such lists back.
 * LoadServers opens both documents first, then gives each server its two elements, precaches it
 * and reports progress through a callback. Saving runs the other way, writing one element per type
 * name, either with everything a server holds or with just the model items in use. The position in
 * the list ties it together: the same index selects the type name, the server and the set of used
 * items.
 */
#include "Engine/scene/servers/ServerLists.h"

#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/xml/WriteXmlFile.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/DeviceValues.h"
#include "Engine/scene/NodeWalk.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/ui/IUiStrings.h"
#include "dxrender9/IDevice.h"

using namespace tkx;
using namespace tkx::cmn;

// The order is fixed: these names are matched by index with m_servers, and kModelServer relies on
// the animated models being at 0. They also serve as XML tags, so renaming one makes existing
// lists lose that server's items.
const char* const ServerLists::kTypeNames[kServerCount] = {
    "AnimatedModelsServer", "LightsServer", "SpritesServer", "ParticlesServer",
    "SoundsServer", "MusicServer", "ProjectorsServer", "DecalsServer",
};

namespace {

constexpr const char* kRootTag = "Servers";
constexpr const char* kServerItemTag = "Item";

// The bar along the bottom of the 1024 x 768 virtual screen: 10.21 units per percent, so 100
// reaches the right edge.
constexpr float kBarLeft = 3.0f;
constexpr float kBarTop = 750.0f;
constexpr float kBarBottom = 765.0f;
constexpr float kBarUnitsPerPercent = 10.21f;


// Reads the document and finds its "Servers" element; logs why not.
bool ReadServerList(const CStr& path, ref_ptr<XmlFile>& file, ref_ptr<XmlNode>& root)
{
    CStr error;
    file = ReadXmlFile(path.c_str(), &error);
    if (!file) {
        LogLine(LOG_INFO, CStr("Load servers: ") + error);
        return false;
    }
    root = file->CreateNode(XML_EMPTY);
    if (!file->FirstChild(root.get(), kRootTag)) {
        LogLine(LOG_INFO, "Load servers: cannot find Servers");
        // Both handles are dropped, so a document without the root element leaves nothing behind
        // when the fallback is read.
        root.reset();
        file.reset();
        return false;
    }
    return true;
}

// The first element of that name under the root; an empty handle when there is none.
ref_ptr<XmlNode> ServerElement(XmlFile* file, XmlNode* root, const char* name)
{
    // A missing element yields an empty node rather than a null pointer, so LoadItems gets a node
    // in either case.
    ref_ptr<XmlNode> element(file->CreateNode(XML_EMPTY));
    root->FirstChild(element.get(), name);
    return element;
}

}  // namespace

bool ServerLists::OpenServerList(const CStr& path, const CStr& defaultPath, ref_ptr<XmlFile>& file,
                                 ref_ptr<XmlNode>& root)
{
    if (!path.IsEmpty() && ReadServerList(path, file, root))
        return true;
    return ReadServerList(defaultPath, file, root);
}

CStr ServerLists::DisplayName(const char* typeName) const
{
    return m_strings ? m_strings->GetStringValue(typeName) : CStr(typeName);
}

bool ServerLists::LoadServers(const CStr& levelListPath, const CStr& commonListPath, bool plainProgressBar)
{
    CStr displayNames[kServerCount];
    for (int i = 0; i < kServerCount; ++i)
        displayNames[i] = DisplayName(kTypeNames[i]);
    ref_ptr<XmlFile> levelFile, commonFile;
    ref_ptr<XmlNode> levelRoot, commonRoot;
    // Both lists are opened before the loop, so a failure in the second cannot leave some servers
    // already filled from the first.
    if (!OpenServerList(levelListPath, kDefaultLevelList, levelFile, levelRoot))
        return false;
    if (!OpenServerList(commonListPath, kDefaultCommonList, commonFile, commonRoot))
        return false;

    const CStr loading = DisplayName("Loading");
    const CStr precaching = DisplayName("Precaching");
    // May be empty when no loading screen was set, hence the test before the call below. The bar's
    // lambda captures this, another reason to take the callback away from the server after its
    // pass.
    DataServer::ProgressCallback progress = m_loadingScreen;
    if (plainProgressBar)
        progress = [this](int percent, const CStr* text) { DrawLoadingBar(percent, text); };
    for (int i = 0; i < kServerCount; ++i) {
        DataServer* server = m_servers[size_t(i)];
        if (!server)
            continue;
        CStr text = loading + " " + displayNames[i];
        server->SetProgressCallback(progress);
        // The server is given the address of this local string. The assignment after LoadItems
        // therefore changes the caption it sees to the precaching one without another call.
        server->SetProgressText(&text);
        if (progress)
            progress(0, &text);
        const ref_ptr<XmlNode> levelElement = ServerElement(levelFile.get(), levelRoot.get(), kTypeNames[i]);
        const ref_ptr<XmlNode> commonElement = ServerElement(commonFile.get(), commonRoot.get(), kTypeNames[i]);
        server->LoadItems(levelFile.get(), levelElement.get(), commonFile.get(), commonElement.get());
        text = precaching + ": " + displayNames[i];
        // Precaching comes after LoadItems because it works on the items just loaded; kPrecache
        // stands in the place of an item index.
        server->RenderItem(DataServer::kPrecache, nullptr);
        // The text lives only as long as this pass.
        server->SetProgressText(nullptr);
        server->SetProgressCallback(nullptr);
    }
    return true;
}

void ServerLists::RefreshServers()
{
    for (DataServer* server : m_servers)
        if (server)
            server->Refresh();
}

bool ServerLists::WriteDocument(XmlFile* document, const CStr& path)
{
    CStr error;
    if (WriteXmlFile(path.c_str(), document, error))
        return true;
    LogLine(LOG_INFO, CStr("Save servers: could not save servers into file ") + path);
    return false;
}

bool ServerLists::SaveServers(const CStr& path)
{
    ref_ptr<XmlFile> document(g_Kernel->CreateXmlFile());
    ref_ptr<XmlNode> root(document->CreateNode(XML_ELEMENT, kRootTag));
    document->AppendChild(root.get());
    for (int i = 0; i < kServerCount; ++i) {
        // The element is appended even for a null server, so a saved list has an element for each
        // type name.
        ref_ptr<XmlNode> element(document->CreateNode(XML_ELEMENT, kTypeNames[i]));
        if (DataServer* server = m_servers[size_t(i)])
            server->WriteItemsToXmlNode(document.get(), element.get());
        root->AppendChild(element.get());
    }
    return WriteDocument(document.get(), path);
}

void ServerLists::CollectUsedItems(std::array<Set<int>, kServerCount>& used) const
{
    SceneGraph* graph = GetSceneGraph();
    if (!graph)
        return;
    // An explicit stack replaces recursion, so a deep scene cannot exhaust the call stack. The
    // root's descendants are examined, but not the root itself.
    Vector<Object*> stack;
    for (Object* child = graph->GetRoot()->GetFirstChild(); child; child = child->GetNextSibling())
        stack.push_back(child);
    while (!stack.empty()) {
        Object* object = stack.back();
        stack.pop_back();
        // Children are pushed before the node test, so scene nodes below an object that is not
        // one, or that has no server, are still found.
        for (Object* child = object->GetFirstChild(); child; child = child->GetNextSibling())
            stack.push_back(child);
        SgNode* node = AsSceneNode(object);
        INodeServer* server = node ? node->GetServer() : nullptr;
        if (!server)
            continue;
        for (int i = 0; i < kServerCount; ++i) {
            if (!m_servers[size_t(i)] || static_cast<INodeServer*>(m_servers[size_t(i)]) != server)
                continue;
            // Preset to -1, the value for no item, so a node without one adds nothing. The set
            // removes repeats: fifty nodes showing model 7 leave a single 7.
            int32_t item = -1;
            if (node->GetParam(SgNode::kServerItemParam, &item) && item != -1)
                used[size_t(i)].insert(item);
            break;
        }
    }
}

bool ServerLists::SaveUsedServers(const CStr& path, const Set<int>& extraModelItems)
{
    std::array<Set<int>, kServerCount> used;
    CollectUsedItems(used);
    // Merged into the same set, so an extra that the scene already uses is written once: scene
    // items 2 and 5 with extras 5 and 9 give 2, 5, 9.
    used[kModelServer].insert(extraModelItems.begin(), extraModelItems.end());

    ref_ptr<XmlFile> document(g_Kernel->CreateXmlFile());
    ref_ptr<XmlNode> root(document->CreateNode(XML_ELEMENT, kRootTag));
    document->AppendChild(root.get());
    for (int i = 0; i < kServerCount; ++i) {
        ref_ptr<XmlNode> element(document->CreateNode(XML_ELEMENT, kTypeNames[i]));
        DataServer* server = m_servers[size_t(i)];
        if (i == kModelServer && server) {
            // Indices from the caller's extras may not exist in the server. The item element is
            // attached only after a successful write, so a skipped index leaves no empty "Item"
            // behind.
            for (const int index : used[kModelServer]) {
                ref_ptr<XmlNode> item(document->CreateNode(XML_ELEMENT, kServerItemTag));
                if (server->WriteItemToXmlNode(index, document.get(), item.get()))
                    element->AppendChild(item.get());
                else
                    LogF(LOG_INFO, "Save servers: model item %d does not exist, skipped", index);
            }
        }
        root->AppendChild(element.get());
    }
    return WriteDocument(document.get(), path);
}

void ServerLists::DrawLoadingBar(int percent, const CStr*)
{
    if (!m_device)
        return;
    // A complete frame from BeginScene to Present, so the bar shows at once while loading still
    // holds the thread. The depth mode pushed here is popped before the scene ends.
    m_device->BeginScene();
    m_device->Clear(D3DCLEAR_TARGET, 0xFF000000);
    m_device->PushAndSetDepthMode(0);
    m_device->SetBlendMode(0, true);
    m_device->SetAlphaTest(0, true);
    m_device->SetTextureOp(0, kColourChannel, kSelectTexture);
    m_device->SetTextureOp(0, kAlphaChannel, kSelectTexture);
    m_device->ResetTexture(0);
    // At 50 percent the right edge is 3 + 10.21 * 50 = 513.5 virtual units. VirtualToScreen
    // converts both corners in place, as the drawer expects pixels.
    float left = kBarLeft, top = kBarTop;
    float right = kBarLeft + kBarUnitsPerPercent * float(percent), bottom = kBarBottom;
    m_device->VirtualToScreen(left, top);
    m_device->VirtualToScreen(right, bottom);
    // Without a drawer the cleared black frame is still presented.
    if (m_drawSpriteRect)
        m_drawSpriteRect(left, top, 0.0f, 0.0f, right, bottom, 1.0f, 1.0f, kBarColour);
    m_device->PopDepthMode();
    m_device->EndScene();
    m_device->Present();
}
