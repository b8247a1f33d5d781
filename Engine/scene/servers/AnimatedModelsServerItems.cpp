// Reading the server's items from AnimatedModels descriptor files: the bulk reading of the
// level's requests and the single item loaded on request.
#include "Engine/scene/servers/AnimatedModelsServer.h"

#include "Core/Assert.h"
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/file/FileServer.h"
#include "Core/math/CVector.h"
#include "Core/ref_ptr.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/scene/NodeWalk.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/scene/servers/ImpostorResources.h"
#include "Engine/skelModel/ModelDevice.h"
#include "platform/MonotonicClock.h"

using namespace tkx;
using namespace tkx::cmn;

namespace {

constexpr const char* kModelTag = "model";
constexpr const char* kSoundTag = "sound";
constexpr const char* kActionTag = "action";
constexpr const char* kLinkPointTag = "lp";
// LoadDetailLevels deletes exactly this many characters from the last dot on, so model file names
// must end in a three-character extension.
constexpr int kExtensionLength = 4;  // the '.' and three characters

// Calls visit with every child element of the tag, in document order.
template <class Visit> void ForEachChild(XmlFile* document, XmlNode* parent, const char* tag, Visit visit)
{
    // One node object serves as the cursor for the whole walk and is moved on after each visit, so
    // a visitor must read what it needs during the call and not keep the pointer. A nested walk
    // creates its own cursor and leaves the outer one in place. The walk has no early exit: a
    // visitor that is done has to ignore the remaining elements itself.
    ref_ptr<XmlNode> child(document->CreateNode(XML_EMPTY));
    for (bool found = parent->FirstChild(child.get(), tag); found; found = child->NextSibling(child.get(), tag))
        visit(child.get());
}

// The action named by the attribute, -1 when it names none.
int ActionOf(const XmlNode* element, const char* attribute)
{
    CStr name;
    ReadXmlString(name, element, attribute);
    return FindModelAction(name.c_str());
}

CStr AfterPrefix(const CStr& fileSpec, int offset)
{
    return fileSpec.SubStr(offset);
}

}  // namespace

// The attributes of a "model" element with their defaults.
struct AnimatedModelsServer::ModelDescription {
    CStr id;
    CStr file;
    // The index is the flag id that AppendModelItem passes to SetItemParam. Slot 3 has no
    // attribute and is never sent to the item. Slot 7, the shadow receiver, is the one that is on
    // unless the descriptor turns it off.
    int userInts[kUserIntCount] = {0, 0, 0, 0, 0, 0, 0, 1};
    bool useImpostors = false;
    bool composite = false;
    bool passable = false;
    // Keeps an absent attribute apart from an explicit false: MakeEntry replaces the model's own
    // physics setting only when this is set.
    bool passableGiven = false;  // present with a flag word
    CVector boxMin{0.0f, 0.0f, 0.0f};
    CVector boxMax{0.0f, 0.0f, 0.0f};
    bool boxGiven = false;  // both corners present

    // Bulk reading also takes the transparency mode, the shadow volume and the impostor flag.
    void Read(const XmlNode* element, bool bulk)
    {
        ReadXmlString(id, element, "id");
        ReadXmlString(file, element, "file");
        ReadXmlInt(userInts[0], element, "shadow");
        ReadXmlInt(userInts[1], element, "windwavy");
        ReadXmlInt(userInts[4], element, "tessellate");
        ReadXmlInt(userInts[5], element, "trackland");
        ReadXmlInt(userInts[7], element, "shadowReceiver");
        ReadXmlBool(composite, element, "composite");
        passableGiven = ReadXmlBool(passable, element, "passable");
        const bool minGiven = ReadXmlVector(boxMin, element, "bBoxMin");
        const bool maxGiven = ReadXmlVector(boxMax, element, "bBoxMax");
        // One corner alone would pair a descriptor value with a default zero, so the box counts
        // only when both are there. Otherwise the loaded model keeps its own bounds.
        boxGiven = minGiven && maxGiven;
        // On the single-item path the three attributes below are not looked at, so such an item
        // gets 0 for slots 2 and 6 and no impostors, whatever the descriptor says.
        if (!bulk)
            return;
        ReadXmlInt(userInts[2], element, "trans");
        ReadXmlInt(userInts[6], element, "shadowVolume");
        ReadXmlBool(useImpostors, element, "useImpostors");
    }
};

// Brings the item list in line with the requested one in two passes: KeepListedItems drops what is
// no longer wanted and marks what is already there, then LoadListedModels reads the rest. The
// found flags in the descriptors carry the result from one pass to the next and finally decide
// which requests are logged as failed.
void AnimatedModelsServer::ReadItems(DescriptorList& descriptors)
{
    const uint32_t start = platform::MonotonicMilliseconds();
    uint32_t modelTime = 0;
    // An empty list returns before the clean-up, so it leaves all existing items loaded instead of
    // removing them.
    if (descriptors.empty())
        return;
    // The clean-up runs before the early return below, so unlisted items go even when nothing new
    // has to be read.
    const size_t matched = KeepListedItems(descriptors);
    if (matched >= descriptors.size())
        return;
    int protocol = kNoProtocol, offset = 0;
    ParseProtocol(descriptors.front().fileSpec.c_str(), protocol, offset);
    if (protocol != kFileProtocol) {
        LogLine(LOG_ERROR, CStr("Error: protocol is not supported ") + CStr(protocol));
        return;
    }
    CStr error;
    // The file of the first descriptor serves the whole list. A request whose model is not an
    // element of that document stays unfound and ends in the error log below.
    ref_ptr<XmlFile> document(ReadXmlFile(AfterPrefix(descriptors.front().fileSpec, offset).c_str(), &error));
    if (!document) {
        LogLine(LOG_ERROR, CStr("ServerAnimatedModel: ") + error);
        return;
    }
    ref_ptr<XmlNode> root(document->CreateNode(XML_EMPTY));
    if (!document->FirstChild(root.get(), kDescriptorRoot))
        return;
    LoadListedModels(document.get(), root.get(), descriptors, descriptors.size() - matched, modelTime);
    // The render side is idle while items load: the new items' atlases are drawn now, before
    // any of them can be drawn as an impostor.
    if (IsActive())
        BuildImpostorTextures();
    // Covers both a request with no matching element and one whose model failed to load, since
    // neither sets the flag.
    for (const Descriptor& descriptor : descriptors)
        if (!descriptor.found)
            LogLine(LOG_ERROR,
                    CStr("ServerAnimatedModels: cannot read file: ") + descriptor.fileSpec + " id = " + descriptor.id);
    // The second figure sums only the loads of the full-detail models in MakeEntry. Detail levels,
    // impostors and XML parsing show up in the total alone.
    LogLine(LOG_INFO, CStr("### Total time: ") + CStr(platform::MonotonicMilliseconds() - start) +
                          ", GAM time: " + CStr(modelTime));
}

// Returns how many items stayed, and ReadItems subtracts that from the request count to get the
// number still to load. Items that stay keep their relative order but may move to a lower index.
size_t AnimatedModelsServer::KeepListedItems(DescriptorList& descriptors)
{
    ItemList& items = Items();
    size_t matched = 0;
    int firstErased = -1;
    for (size_t i = 0; i < items.size();) {
        Descriptor* listed = nullptr;
        // Once as many items have matched as there are descriptors, the scan is skipped and every
        // remaining item is erased without a comparison.
        for (size_t d = 0; d < descriptors.size() && matched < descriptors.size() && !listed; ++d)
            if (descriptors[d].id.Equals(items[i].id))
                listed = &descriptors[d];
        if (listed) {
            listed->found = true;
            ++matched;
            // A kept model is not read again, so what it holds of the global cube map has to be
            // renewed here for the new level.
            if (auto* entry = static_cast<ModelEntry*>(items[i].payload); entry && entry->models[0])
                entry->models[0]->RefreshGlobalCubeMap();
            ++i;
            continue;
        }
        if (!items[i].payload)
            LogLine(LOG_INFO, "Warning: Something goes wrong!");
        // The payload is released before the erase, because afterwards the slot holds the next
        // item. For the same reason the index is not advanced on this path.
        DeleteEntry(items[i]);
        items.erase(items.begin() + std::ptrdiff_t(i));
        if (firstErased < 0)
            firstErased = int(i);
    }
    // Items before the first erased one keep their index, so only nodes at or after it can be
    // wrong. With items A, B, C and B erased, C moves from 2 to 1: a node holding 1 would show C
    // and a node holding 2 would point past the end.
    if (firstErased >= 0)
        CheckNoNodeAtOrAfter(firstErased);
    return matched;
}

// Nodes hold their item by index: a node left from the previous level would now show another
// model. The level change deletes the old nodes before the new lists are read.
void AnimatedModelsServer::CheckNoNodeAtOrAfter(int position) const
{
    SceneGraph* graph = GetSceneGraph();
    if (!graph)
        return;
    bool shifted = false;
    const INodeServer* self = this;
    ForEachNodeBelow(graph->GetRoot(), [&](SgNode* node) {
        shifted = shifted || (node->GetServer() == self && node->GetServerItem() >= position);
    });
    Assert(!shifted, "a scene node refers to an animated model item that was moved or deleted");
}

// Walks the document rather than the requests, so new items are appended in document order.
// Elements nobody asked for are skipped after their id has been read.
void AnimatedModelsServer::LoadListedModels(XmlFile* document, XmlNode* root, DescriptorList& descriptors,
                                            size_t toLoad, uint32_t& modelTime)
{
    size_t handled = 0;
    ForEachChild(document, root, kModelTag, [&](XmlNode* element) {
        ModelDescription model;
        ReadXmlString(model.id, element, "id");
        // This test also keeps the division away from zero when toLoad is 0. Elements that are
        // already loaded count as handled too, so the count can reach toLoad early and reporting
        // then stops. With 1 of 4 handled it reports 25.
        if (handled < toLoad)
            ReportProgress(int(handled * 100 / toLoad));
        // Matches items kept from before as well as a second element with an id that was loaded
        // earlier in this walk, so an id is not appended twice.
        if (GetItemByName(model.id, false) != -1) {
            ++handled;
            return;
        }
        Descriptor* request = nullptr;
        for (Descriptor& descriptor : descriptors)
            if (!descriptor.found && descriptor.id.Equals(model.id)) {
                request = &descriptor;
                break;
            }
        if (!request)
            return;
        model.Read(element, true);
        ModelEntry* entry = MakeEntry(document, element, model, true, modelTime);
        // The request stays unfound, so a later element with the same id gets another try.
        // LoadItem, in contrast, lets the first element decide.
        if (!entry)
            return;
        int protocol = kNoProtocol, offset = 0;
        ParseProtocol(request->fileSpec.c_str(), protocol, offset);
        // The item stores the file reference of its own request, without the protocol prefix.
        AppendModelItem(entry, model, AfterPrefix(request->fileSpec, offset));
        request->found = true;
        ++handled;
    });
}

// Returns the index of the item, loading it first if needed, or -1 on any failure. Items loaded
// this way have no detail levels and no impostors, because the element is read and the entry made
// with bulk off.
int AnimatedModelsServer::LoadItem(const char* fileSpec, const CStr& id)
{
    const int existing = GetItemByName(id, false);
    if (existing != -1)
        return existing;
    CStr path;
    if (!FileReferencePath(fileSpec, path))
        return -1;
    CStr error;
    ref_ptr<XmlFile> document(ReadXmlFile(path.c_str(), &error));
    if (!document) {
        LogLine(LOG_ERROR, CStr("ServerAnimatedModel: ") + error);
        return -1;
    }
    ref_ptr<XmlNode> root(document->CreateNode(XML_EMPTY));
    if (!document->FirstChild(root.get(), kDescriptorRoot))
        return -1;
    // Three states: -1 while no element of the id has been seen, -2 once its model has failed to
    // load, otherwise the new item's index. The separate -2 stops a later element with the same id
    // from being tried, and the return turns it back into -1.
    int index = -1;
    uint32_t modelTime = 0;
    ForEachChild(document.get(), root.get(), kModelTag, [&](XmlNode* element) {
        CStr elementId;
        ReadXmlString(elementId, element, "id");
        if (index != -1 || !elementId.Equals(id))
            return;
        ModelDescription model;
        model.Read(element, false);
        if (ModelEntry* entry = MakeEntry(document.get(), element, model, false, modelTime))
            index = AppendModelItem(entry, model, path);
        else
            index = -2;  // the first element of the id decides
    });
    return index < 0 ? -1 : index;
}

// Builds the complete payload of one item, or returns null with nothing left allocated when the
// base model cannot be loaded. Sounds, actions and link points are optional, and those naming an
// unknown action are skipped. The caller takes over the returned entry and passes it to
// AppendModelItem.
ModelEntry* AnimatedModelsServer::MakeEntry(XmlFile* document, XmlNode* element, const ModelDescription& model,
                                            bool bulk, uint32_t& modelTime)
{
    auto* entry = new ModelEntry;
    ForEachChild(document, element, kSoundTag, [&](XmlNode* sound) {
        const int action = ActionOf(sound, "action");
        if (action < 0)
            return;
        ReadXmlString(entry->soundIds[size_t(action)], sound, "id");
        ReadXmlInt(entry->soundLooped[size_t(action)], sound, "looped");
    });
    entry->models[0] = std::make_unique<AnimatedModel>();
    AnimatedModel& base = *entry->models[0];
    // Set ahead of the load, so the value is already in place while the reader fills the model.
    base.m_Composite = model.composite;
    const uint32_t loadStart = platform::MonotonicMilliseconds();
    const bool loaded = LoadModel(base, model.file);
    modelTime += platform::MonotonicMilliseconds() - loadStart;
    if (!loaded) {
        delete entry;
        return nullptr;
    }
    // The descriptor's overrides come after the load, so that they replace whatever the reader put
    // there.
    if (model.passableGiven)
        base.m_NoPhysicsData = model.passable;
    if (model.boxGiven) {
        base.m_BoundsMin = model.boxMin;
        base.m_BoundsMax = model.boxMax;
    }
    entry->modelCount = 1;
    if (bulk)
        LoadDetailLevels(*entry, model.file);
    ForEachChild(document, element, kActionTag, [&](XmlNode* actionElement) {
        const int action = ActionOf(actionElement, "name");
        if (action < 0)
            return;
        // Link points add up: two elements for the same action leave the effects of both in the
        // list. Only the four numbers further down are replaced.
        ModelActionInfo& info = entry->actions[size_t(action)];
        ForEachChild(document, actionElement, kLinkPointTag, [&](XmlNode* linkPoint) {
            LinkPointEffect effect;
            // Without the attributes an effect does not restart on an animation change and is
            // removed at once. Only the value 1 counts as yes for either of them.
            int restart = 0, immediate = 1;
            ReadXmlString(effect.nodeId, linkPoint, "id");
            ReadXmlString(effect.effectId, linkPoint, "effect_id");
            ReadXmlInt(restart, linkPoint, "restartOnAnimationChange");
            ReadXmlInt(immediate, linkPoint, "ImmediateRemove");
            // Node names are resolved once, against the full-detail model, so this has to follow
            // the load. The effect's own handle is not looked up here; Refresh does that.
            effect.nodeIndex = base.GetNodeIndexByName(effect.nodeId.c_str());
            effect.restart = restart == 1;
            effect.immediateRemove = immediate == 1;
            info.effects.push_back(effect);
        });
        // A later element of the same action sets all four again, with -1 for the ones it lacks.
        ModelActionInfo given;
        ReadXmlInt(given.startAttackFrame, actionElement, "startAttackFrame");
        ReadXmlInt(given.endAttackFrame, actionElement, "endAttackFrame");
        ReadXmlInt(given.skin, actionElement, "skin");
        ReadXmlInt(given.cfg, actionElement, "cfg");
        info.startAttackFrame = given.startAttackFrame;
        info.endAttackFrame = given.endAttackFrame;
        info.skin = given.skin;
        info.cfg = given.cfg;
    });
    // The flag is kept even when there is no device to build with, and AttachNode copies it to the
    // nodes.
    entry->useImpostors = bulk && model.useImpostors;
    if (IDevice* device = ModelDevice(); entry->useImpostors && device)
        BuildImpostor(*device, *entry);
    return entry;
}

// Level N is looked for beside the model as "<name>_lodN" with the extension the model files
// have. The levels stop at the first one that is missing or does not load, so that every slot
// below the model count holds a model.
void AnimatedModelsServer::LoadDetailLevels(ModelEntry& entry, const CStr& file)
{
    CStr base = file;
    const int dot = base.ReverseFind('.');
    // For "tree.gam" the dot is at 4 and four characters go, leaving "tree"; level 1 is then
    // "tree_lod1.gam" or "tree_lod1.sam", depending on the setting and not on the extension in the
    // descriptor.
    if (dot >= 0)
        base.Delete(dot, kExtensionLength);
    const char* extension = CVAR(loadFromGAM).GetB() ? ".gam" : ".sam";
    FileServer* files = g_Kernel->GetFileServer();
    // Slot 0 is the full-detail model that MakeEntry has already loaded, which is also why the
    // model count starts at 1.
    for (int level = 1; level < ModelEntry::kModelSlots; ++level) {
        const CStr name = base + "_lod" + CStr(level) + extension;
        if (!files->FileExists(name.c_str()))
            return;
        auto model = std::make_unique<AnimatedModel>();
        if (!LoadModel(*model, name))
            return;
        entry.models[size_t(level)] = std::move(model);
        ++entry.modelCount;
    }
}

bool AnimatedModelsServer::LoadModel(AnimatedModel& model, const CStr& file)
{
    // Without a reader every load fails, and MakeEntry then gives up its entry.
    return m_reader && m_reader->Load(model, file.c_str());
}

int AnimatedModelsServer::AppendModelItem(ModelEntry* entry, const ModelDescription& model, const CStr& fileReference)
{
    // From here on the entry is reached as the item's payload and lives until DeleteEntry, so the
    // callers must not delete it.
    const int index = AppendItem(entry, model.file, fileReference, model.id);
    // All listed flags are written, including those the descriptor left at their defaults, so a
    // new item does not depend on what AppendItem put there.
    for (const int flag : {0, 1, 4, 5, 6, 2, 7})
        SetItemParam(index, flag, &model.userInts[flag]);
    return index;
}
