// DataServer is the base of the scene data servers: each typed server (animated models, lights,
// sprites, particles, sounds, music, projectors, decals) owns a list of named items of one kind
// of scene resource and answers for the scene nodes that use them. A node refers to its item by
// index; the server attaches and detaches the nodes of its kind, renders or plays an item for a
// node and exposes numbered item parameters.
//
// The application keeps one server of each kind; for every level the server-list loader
// (ServerLists.h) hands each server the Item elements of the level's list and the common list
// through LoadItems, which builds the descriptors, lets the typed server's ReadItems load them
// and rebuilds the case-insensitive name index. Item names are compared with the engine's one
// case table (Core/CaseMap.h), never the process locale.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/math/CMatrix.h"
#include "Core/math/CVector.h"
#include "Core/stringtkx.h"
#include "Engine/scene/nodes/INodeServer.h"

#include <cstdint>
#include <functional>

class SgNode;

namespace tkx::cmn {
class XmlFile;
class XmlNode;
}  // namespace tkx::cmn

// One drawing pass of the batch-drawing servers, handed to DataServer::Render by value. Modes:
// 0 lit colour, 1 mask, 2 projector, 3 point light, 4 contour, 5 shadow-map caster. The matrix
// is the projector's texture matrix (world to projector texture space, mode 2); position is the
// projector's or light's world position (modes 2 and 3), direction a world direction of the
// projector (mode 2) and value its radius (modes 2 and 3). The two flags matter in mode 0 only:
// the pass draws the mirrored world of the water reflection, and it may draw distant nodes as
// impostors.
struct ModelRenderParams {
    int32_t mode = 0;
    CMatrix matrix = CMatrix::Identity();
    CVector position{0.0f, 0.0f, 0.0f};
    CVector direction{0.0f, 0.0f, 0.0f};
    float value = 0.0f;
    bool reflectedPass = false;
    bool impostors = true;
};

// What AnimateNode receives for one node.
struct NodeAnimation {
    SgNode* node = nullptr;
    int elapsedMilliseconds = 0;
};

class DataServer : public INodeServer {
public:
    static constexpr int kUserIntCount = 8;
    // Item parameter ids of the base.
    static constexpr int kIdParam = 256;
    static constexpr int kPathParam = 257;
    // Special items of RenderItem.
    static constexpr int kBeginBatch = -2;
    static constexpr int kEndBatch = -3;
    static constexpr int kPrecache = -4;
    // ParseProtocol results.
    static constexpr int kNoProtocol = 0;
    static constexpr int kFileProtocol = 1;
    static constexpr int kNewProtocol = 2;

    struct Item {
        void* payload = nullptr;  // the kind's data, owned and freed by the typed server
        CStr id;
        CStr path;           // the file the item was loaded from (parameter 257)
        CStr fileReference;  // written back as "file"; empty for items made at run time
        int32_t userInts[kUserIntCount] = {};
        int32_t reserved[8] = {};
    };

    // One Item element of a server list.
    struct Descriptor {
        CStr id;
        CStr fileSpec;  // "file:" followed by the element's "file" attribute
        CStr params;
        bool found = false;  // typed servers may flag descriptors they have matched
    };

    using ItemList = tkx::Vector<Item>;
    using DescriptorList = tkx::Vector<Descriptor>;
    // Called by ReadItems before each item with the whole percent done and the progress text.
    using ProgressCallback = std::function<void(int percent, const CStr* text)>;

    DataServer() = default;
    // Frees the server's own lists; the payloads are the typed server's.
    virtual ~DataServer() = default;
    DataServer(const DataServer&) = delete;
    DataServer& operator=(const DataServer&) = delete;

    virtual bool Activate();
    virtual bool Deactivate();
    // The index of the item with this id when it exists (case-insensitive); else the item
    // loaded from the file reference (file protocol only); -1 on failure, logged by the server.
    virtual int LoadItem(const char* fileSpec, const CStr& id) = 0;
    // -1: not supported by the base.
    virtual int AddItemFromFile(const char* file);
    // Called after a list is read.
    virtual int OnItemsLoaded();
    // 0..7 the user ints (int32 at out), 256 the id and 257 the path (CStr at out).
    bool GetItemParam(int item, int id, void* out) override;
    // 0..7 the user ints (int32 at value).
    bool SetItemParam(int item, int id, const void* value) override;
    // item >= 0 draws or plays the item for the record given; kBeginBatch, kEndBatch and
    // kPrecache as named. The milliseconds the call took, 0 from servers that don't time it.
    virtual int RenderItem(int item, const void* parameters) = 0;
    // Draws the nodes of this server's kind for one pass, in one batch.
    virtual int Render(SgNode** nodes, int count, ModelRenderParams params);
    virtual void RenderTransparent(SgNode** nodes, int count);
    // Hands the nodes' casting meshes to the stencil shadow volumes; false for the base.
    virtual bool RenderShadowVolumes(SgNode** nodes, int count);
    virtual void AnimateNode(int item, const NodeAnimation& animation, int unused);
    // A node of this kind joins or leaves the server.
    virtual void AttachNode(SgNode* node);
    virtual void DetachNode(SgNode* node);
    // "id" and, when the file reference is not empty, "file"; false for an item that does not
    // exist.
    virtual bool WriteItemToXmlNode(int item, tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element);
    // Called for every listed server once the level's servers are loaded.
    virtual void Refresh();
    virtual bool WriteModelsInfo(const char* fileName);
    virtual void SyncForRender();
    // Loads every descriptor, reporting progress before each item it loads; failures are
    // logged and reading goes on.
    virtual void ReadItems(DescriptorList& descriptors) = 0;

    // With useIndex the name index answers (valid after a list was read); without, the items
    // are searched in order and the first match wins. -1 when not found.
    int GetItemByName(const CStr& name, bool useIndex) const;
    // Empty for an item that does not exist.
    CStr GetItemName(int item) const;
    CStr GetItemPath(int item) const;
    int GetItemCount() const { return int(m_items.size()); }
    const Item* GetItem(int item) const;

    // protocol kNoProtocol, kFileProtocol or kNewProtocol and offset after the first ':';
    // false with the error text "No protocol found" when the text has no protocol.
    bool ParseProtocol(const char* reference, int& protocol, int& offset);
    // The path after "file:" of the reference; false, with the line "protocol is not supported
    // N", for any other protocol.
    bool FileReferencePath(const char* reference, CStr& path);
    // Appends a descriptor for every Item child of the element, in document order; nothing for
    // a null or empty element.
    void ReadDescriptorList(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* serverElement);
    // The level's descriptors, then the common ones; ReadItems, RebuildNameIndex,
    // OnItemsLoaded; the descriptors are emptied again.
    bool LoadItems(tkx::cmn::XmlFile* levelFile, tkx::cmn::XmlNode* levelElement, tkx::cmn::XmlFile* commonFile,
                   tkx::cmn::XmlNode* commonElement);
    // A later item with the same lower-cased id replaces an earlier one.
    void RebuildNameIndex();
    // One Item element per item, in order; false as soon as one item fails to write.
    bool WriteItemsToXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* serverElement);

    void SetErrorText(const CStr& text) { m_errorText = text; }
    const CStr& GetErrorText() const { return m_errorText; }
    bool IsActive() const { return m_active; }
    const DescriptorList& GetDescriptors() const { return m_descriptors; }

    // Set by the list loader around its calls; the text must outlive them.
    void SetProgressCallback(ProgressCallback callback) { m_progressCallback = std::move(callback); }
    void SetProgressText(const CStr* text) { m_progressText = text; }
    const CStr* GetProgressText() const { return m_progressText; }

protected:
    // A new item with zero user ints; returns its index.
    int AppendItem(void* payload, const CStr& path, const CStr& fileReference, const CStr& id);
    ItemList& Items() { return m_items; }
    // Calls the progress callback, when one is set, with the progress text.
    void ReportProgress(int percent);
    // The simple servers' ReadItems: progress 100 * i / n before descriptor i, then LoadItem;
    // a -1 logs the prefix with the file reference, " id = " and the id.
    void LoadRequestedItems(const DescriptorList& descriptors, const char* failurePrefix = "DataServer: cannot read ");

    bool m_active = false;

private:
    const CStr* m_progressText = nullptr;
    ProgressCallback m_progressCallback;
    ItemList m_items;
    tkx::Map<CStr, int> m_nameIndex;
    DescriptorList m_descriptors;
    CStr m_errorText;
};
