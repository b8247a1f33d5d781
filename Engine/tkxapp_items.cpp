// Names of scene items to handles, and scene nodes from handles. A name is looked for in the
// animated-model, projector, light and sprite servers (case-insensitive) and then, exactly, in
// the current world's prefab list; the first hit wins. Nodes of the four server kinds are made
// by class name and told their item; a prefab is copied, one of its variants chosen at random.
#include "Engine/tkxapp.h"

#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/Random.h"
#include "Engine/scene/IPrefabList.h"
#include "Engine/scene/nodes/SgNode.h"
#include "Engine/scene/servers/DataServer.h"

#include <cstring>

namespace tkx {

namespace {

using namespace item_handle;

struct ServerKindRecord {
    tkxApplication::ServerKind server;
    ServerItemHandle bit;
    const char* nodeClass;
};

// Name lookup and node creation both go in this order; prefabs come after.
constexpr ServerKindRecord kServerKinds[] = {
    {tkxApplication::kAnimatedModelsServer, kAnimatedModel, "SgGameUnitNode"},
    {tkxApplication::kProjectorsServer, kProjector, "SgProjectorNode"},
    {tkxApplication::kLightsServer, kPointLight, "SgPointLightSourceNode"},
    {tkxApplication::kSpritesServer, kSprite, "SgSpriteNode"},
};

// Order in which the name of a handle is looked for; kServerKindCount stands for the prefab list.
constexpr struct {
    tkxApplication::ServerKind server;
    ServerItemHandle bit;
} kNameOrder[] = {
    {tkxApplication::kSpritesServer, kSprite},
    {tkxApplication::kLightsServer, kPointLight},
    {tkxApplication::kServerKindCount, kWorldPrefab},
    {tkxApplication::kAnimatedModelsServer, kAnimatedModel},
    {tkxApplication::kProjectorsServer, kProjector},
};

SgNode* CreateServerNode(const char* className, int item)
{
    Object* object = g_Kernel->New(className);
    SgNode* node = dynamic_cast<SgNode*>(object);
    if (!node) {
        delete object;
        return nullptr;
    }
    node->SetParam(SgNode::kServerItemParam, &item);
    return node;
}

}  // namespace

ServerItemHandle tkxApplication::GetServerItemHandle(const CStr& name) const
{
    for (const ServerKindRecord& kind : kServerKinds) {
        if (const DataServer* server = m_dataServers[kind.server]) {
            const int item = server->GetItemByName(name, true);
            if (item != -1)
                return static_cast<ServerItemHandle>(item) + kind.bit;
        }
    }
    if (m_prefabs) {
        const int prefab = m_prefabs->GetPrefabIndex(name);
        if (prefab != -1)
            return static_cast<ServerItemHandle>(prefab) + kWorldPrefab;
    }
    if (!name.IsEmpty())
        LogLine(LOG_INFO, CStr("Cant find server item for name: '") + name + "'");
    return kFallback;
}

// The fallback is also the handle of the animated models' first item, which a name may name.
ServerItemHandle tkxApplication::FindServerItemHandle(const CStr& name) const
{
    const ServerItemHandle handle = GetServerItemHandle(name);
    if (handle != kFallback)
        return handle;
    const DataServer* models = m_dataServers[kAnimatedModelsServer];
    return !name.IsEmpty() && models && models->GetItemByName(name, true) == 0 ? handle : 0;
}

SgNode* tkxApplication::CreateNodeFromHandle(ServerItemHandle handle) const
{
    for (const ServerKindRecord& kind : kServerKinds) {
        if (handle & kind.bit)
            return CreateServerNode(kind.nodeClass, static_cast<int>(handle - kind.bit));
    }
    if (!m_prefabs)
        return nullptr;
    // A handle without any kind bit wraps below zero here and is refused with the others.
    const int64_t prefab = int64_t(handle) - int64_t(kWorldPrefab);
    if (prefab < 0 || prefab >= m_prefabs->GetPrefabCount())
        return nullptr;
    const int index = static_cast<int>(prefab);
    const int variants = m_prefabs->GetVariantCount(index);
    if (variants <= 0) {
        LogLine(LOG_INFO, CStr("CreateNodeFromHandle: prefab '") + m_prefabs->GetPrefabName(index) + "' has no node");
        return nullptr;
    }
    const SgNode* source = m_prefabs->GetVariant(index, variants == 1 ? 0 : RandomBelow(variants));
    if (!source)
        return nullptr;
    Object* copy = source->Clone();
    SgNode* node = dynamic_cast<SgNode*>(copy);
    if (!node)
        delete copy;
    return node;
}

CStr tkxApplication::GetServerItemName(ServerItemHandle handle) const
{
    for (const auto& kind : kNameOrder) {
        if (!(handle & kind.bit))
            continue;
        const int item = static_cast<int>(handle - kind.bit);
        if (kind.server == kServerKindCount) {
            if (m_prefabs && item >= 0 && item < m_prefabs->GetPrefabCount())
                return m_prefabs->GetPrefabName(item);
            return CStr();
        }
        const DataServer* server = m_dataServers[kind.server];
        return server ? server->GetItemName(item) : CStr();
    }
    return CStr();
}

float tkxApplication::GetAnimationLength(ServerItemHandle handle, int animation) const
{
    DataServer* models = m_dataServers[kAnimatedModelsServer];
    if (handle < kAnimatedModel || handle > kAnimatedModel + kIndexMask || !models)
        return 0.0f;
    int32_t block[2] = {animation, 0};
    if (!models->GetItemParam(static_cast<int>(handle - kAnimatedModel), kAnimationLengthParam, block))
        return 0.0f;
    float seconds = 0.0f;
    std::memcpy(&seconds, &block[1], sizeof seconds);
    return seconds;
}

}  // namespace tkx
