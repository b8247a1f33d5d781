// SgNode is the base of every node of the scene: a transform node in a tree of Objects with a
// local position, scale and rotation, the world transform derived from them and from the
// parent, bounds, a copy of the world transform for the render side, small parameter stores
// that other modules give roles to, and an optional link to an item of a scene data server.
// Node kinds (models, sprites, particles, lights, sound sources, the landscape) derive from it.
//
// Changes are deferred: the setters store the value, flag the node and its ancestors and queue
// the node with the current scene graph (SceneGraph), which runs Update on the queued nodes in
// its Purge and copies their transforms to the render copies in its Update. Everything except
// the render copies belongs to the main thread; the render side reads only the render copies.
#pragma once
#include "Core/Object.h"
#include "Core/math/CMatrix.h"
#include "Core/math/Quaternion.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

class INodeServer;
struct GridLink;
struct ScriptMethod;

class SgNode : public Object {
public:
    // Change bits of the local transform.
    static constexpr int kScaleChanged = 1;
    static constexpr int kPositionChanged = 2;
    static constexpr int kRotationChanged = 4;
    static constexpr int kAllChanged = kScaleChanged | kPositionChanged | kRotationChanged;
    // Registration bits.
    static constexpr int kRegistered = 1;
    static constexpr int kAttachedToServer = 2;
    // Parameter ids that SgNode answers itself.
    static constexpr int kNameParam = 4096;
    static constexpr int kFirstBlockParam = 4352;
    static constexpr int kLastBlockParam = 4362;
    static constexpr int kServerItemParam = 4360;
    static constexpr int kUserWordCount = 3;
    static constexpr int kBlockWordCount = kLastBlockParam - kFirstBlockParam + 1;

    SgNode();
    // Copies the transform, bounds, flags and stores; see Clone for what starts cleared.
    SgNode(const SgNode& other);
    // Deletes the children that die with it and moves the others under the scene root (see the
    // source), then leaves the scene graph and the data server.
    ~SgNode() override;

    Object* Clone() const override;
    // The node's XML attributes (SgNodeXml.cpp): "org", "orgRel", "rot" and "scale" after the
    // object's part, and in the second pass the server item "id" by name (by number for a kind
    // without a server).
    bool ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    bool PostReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    bool WriteToXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // The name (4096, a CStr at value both ways), the user words (0..2) and the block
    // (4352..4362, an int32 at value); 4360 is left to the node kinds.
    bool SetParam(int id, const void* value) override;
    bool GetParam(int id, void* value) override;
    bool GetParamIds(tkx::Set<int>& ids) override;
    // Object's append; the child takes this node's border band.
    bool AddChild(Object* child) override;
    tkx::Class* GetClass() const override { return &s_class; }

    // The node kind's data server; none for the base.
    virtual INodeServer* GetServer();
    // Whether the node may be deleted now.
    virtual bool IsFree();
    // Called when an ancestor is deleted while this node survives it.
    virtual void OnParentDeleted();
    // Restarts what the node plays.
    virtual void Restart();
    // Distance from start to where the ray enters the node's oriented box; -1 for a miss or a
    // start inside the box. The node is stored in hit before the clip (the caller takes it only
    // for a distance of 0 or more).
    virtual float IntersectRay(const CVector& start, const CVector& direction, SgNode** hit);
    // Rebuilds what changed: bounds, local and world transform, the children (see the source).
    virtual bool Update(bool recurse, bool force);
    // Copies the world transform of this node and of its whole subtree to the render copies.
    virtual void CopyToRenderState();
    // Per-frame tick; the base asks for no further ticks.
    virtual bool Tick(int step, int now, bool onMainThread);
    virtual bool Render(int flags, const CMatrix* matrix, int reserved1, int reserved2);
    // True: ticked on the main thread; false: on the render side.
    virtual bool TicksOnMainThread();
    // The unscaled local box; the base is empty at the origin.
    virtual void ComputeLocalBounds(CVector& min, CVector& max);

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    static const ScriptMethod s_scriptMethods[];

    // Local transform setters (main thread): flag, queue, return true. SetOrigin also ends the
    // terrain-relative placement.
    bool SetOrigin(const CVector& position);
    bool SetScale(const CVector& scale);
    bool SetRotation(const Quaternion& rotation);

    // Main-thread accessors (asserted).
    const CVector& GetOrigin() const;
    const Quaternion& GetRotation() const;
    // The world matrix's translation row.
    CVector GetWorldPosition() const;
    const Quaternion& GetWorldRotation() const;
    const CVector& GetWorldCenter() const;
    const CMatrix& GetWorldMatrix() const;
    const CVector& GetScale() const { return m_scale; }
    const CMatrix& GetLocalMatrix() const { return m_localMatrix; }
    float GetRadius() const { return m_radius; }
    const CVector& GetHierarchyMin() const { return m_hierarchyMin; }
    const CVector& GetHierarchyMax() const { return m_hierarchyMax; }
    const CVector& GetLocalMin() const { return m_localMin; }
    const CVector& GetLocalMax() const { return m_localMax; }

    // Render-side accessors (the render-side rule is asserted).
    const CMatrix& GetRenderMatrix() const;
    // Replaces the render matrix until the next copy from the main side (a renderer's
    // temporary turn of the node, written back after its draw).
    void SetRenderMatrix(const CMatrix& matrix);
    // The render matrix's translation row.
    CVector GetRenderWorldPosition() const;
    const CVector& GetRenderWorldCenter() const;
    const Quaternion& GetRenderWorldRotation() const;
    // The matrix a node kind draws with: the render world matrix, swayed by the wind when the
    // server item asks for it; mode 1 gives it x other, mode 2 other x it.
    void GetRenderWorldMatrix(CMatrix& out, int mode, const CMatrix& other);

    // The server item's parameters; false without a server or an item.
    bool GetServerItemParam(int id, void* out);
    bool SetServerItemParam(int id, const void* value);

    bool IsTerrainRelative() const { return m_terrainRelative; }
    void SetTerrainRelative(bool relative) { m_terrainRelative = relative; }
    int GetChangeFlags() const { return m_changeFlags; }
    void SetChangeFlags(int flags) { m_changeFlags = flags; }
    void SetBoundsDirty() { m_boundsDirty = true; }

    int GetTickStart() const { return m_tickStart; }
    void SetTickStart(int time) { m_tickStart = time; }
    int GetLastTick() const { return m_lastTick; }
    void SetLastTick(int time) { m_lastTick = time; }
    int GetTimeOfDeath() const { return m_timeOfDeath; }
    void SetTimeOfDeath(int time) { m_timeOfDeath = time; }

    bool GetDeleteWithParent() const { return m_deleteWithParent; }
    void SetDeleteWithParent(bool value) { m_deleteWithParent = value; }
    bool IsBeingRemoved() const { return m_beingRemoved; }
    void SetBeingRemoved(bool value) { m_beingRemoved = value; }
    bool IsInRemoveIfFree() const { return m_inRemoveIfFree; }
    void SetInRemoveIfFree(bool value) { m_inRemoveIfFree = value; }
    bool IsQueuedForUpdate() const { return m_queuedForUpdate; }
    void SetQueuedForUpdate(bool value) { m_queuedForUpdate = value; }
    // The node's index in its scene graph's update queue; -1 before it was first queued.
    int GetUpdateSlot() const { return m_updateSlot; }
    void SetUpdateSlot(int slot) { m_updateSlot = slot; }
    bool IsHighlighted() const { return m_highlighted; }
    void SetHighlighted(bool value) { m_highlighted = value; }
    uint32_t GetContourColor() const { return m_contourColor; }
    void SetContourColor(uint32_t color) { m_contourColor = color; }
    float GetContourWidth() const { return m_contourWidth; }
    void SetContourWidth(float width) { m_contourWidth = width; }

    int GetTransparentFrame() const { return m_transparentFrame; }
    void SetTransparentFrame(int frame) { m_transparentFrame = frame; }
    int GetTransparencyMode() const { return m_transparencyMode; }
    void SetTransparencyMode(int mode) { m_transparencyMode = mode; }
    // What a see-through node is drawn with (the transparency policy sets them): its
    // transparency, the distance at which it starts and the object's width.
    float GetTransparency() const { return RareOrDefaults().transparency; }
    void SetTransparency(float value) { Rare().transparency = value; }
    float GetTransparencyStartDistance() const { return RareOrDefaults().transparencyStartDistance; }
    void SetTransparencyStartDistance(float distance) { Rare().transparencyStartDistance = distance; }
    float GetObjectWidth() const { return RareOrDefaults().objectWidth; }
    void SetObjectWidth(float width) { Rare().objectWidth = width; }
    int GetBorderBand() const { return m_borderBand; }
    void SetBorderBand(int band) { m_borderBand = band; }
    int GetServerItem() const { return m_serverItem; }
    void SetServerItem(int item) { m_serverItem = item; }
    int GetPreviousVisibleFrame() const { return m_previousVisibleFrame; }
    void SetPreviousVisibleFrame(int frame) { m_previousVisibleFrame = frame; }
    int GetVisibleFrame() const { return m_visibleFrame; }
    void SetVisibleFrame(int frame) { m_visibleFrame = frame; }
    int GetNearFrame() const { return m_nearFrame; }
    void SetNearFrame(int frame) { m_nearFrame = frame; }
    // The frame in which the node's box last took part in a shadow-map split's fitting.
    int GetShadowFitFrame() const { return m_shadowFitFrame; }
    void SetShadowFitFrame(int frame) { m_shadowFitFrame = frame; }
    float GetFadeValue() const { return RareOrDefaults().fadeValue; }
    void SetFadeValue(float value) { Rare().fadeValue = value; }
    bool IsCollected() const { return m_collected; }
    void SetCollected(bool collected) { m_collected = collected; }
    bool IsSceneRoot() const { return m_sceneRoot; }
    void SetSceneRoot(bool root) { m_sceneRoot = root; }
    int GetUserWord(int index) const { return RareOrDefaults().userWords[index]; }
    const CStr& GetParamName() const { return RareOrDefaults().paramName; }
    int GetRegistration() const { return m_registration; }
    void SetRegistration(int bits) { m_registration = bits; }

    // The parent as a scene node; null for a top of tree or a parent of another class.
    SgNode* GetParentNode() const;
    // Start loading what a walk over many nodes, scattered in memory, works on next while it
    // updates this one: the fields of Update, those of CopyToRenderState, and what the world
    // transform reads from the parent (this reads the parent link). The fetches are inlined
    // into their callers all the way: GCC takes a function that only fetches for one without
    // effect and drops the calls to it.
    [[gnu::always_inline]] void PrefetchUpdateFields() const { PrefetchUpdateFieldsOf(this); }
    [[gnu::always_inline]] void PrefetchRenderCopyFields() const { PrefetchRenderCopyFieldsOf(this); }
    [[gnu::always_inline]] void PrefetchParentTransform() const
    {
        PrefetchBytes(GetParent(), 0, OffsetOf(&m_position));
        PrefetchBytes(GetParent(), OffsetOf(&m_worldMatrix), OffsetOf(&m_worldMatrix + 1));
    }

    // The cells of the visibility grid that the world bounding sphere covers, clamped to the
    // current level; min > max (empty) without a level.
    void GetGridCellRect(int min[2], int max[2]) const;
    // True when the node has no grid link or its cells changed since it was linked.
    bool NeedsGridRelink() const;
    // The node's record in the visibility grid while linked; the scene graph owns it.
    GridLink* GetGridLink() const { return m_gridLink; }
    void SetGridLink(GridLink* link) { m_gridLink = link; }

private:
    // Values most nodes never set, made on the first set: the parameter stores and what a
    // see-through node is drawn with. The node's footprint stays in the allocator's class of
    // 512 bytes, which halves the memory a walk over many nodes goes through. The render side
    // reads the see-through values, so the record is published with release order.
    struct RareFields : tkx::KernelHeap {
        int32_t userWords[kUserWordCount] = {};
        int32_t block[kBlockWordCount] = {0, 1000, 0, 0, 0, 0, 0, 0, 1, 0, -1};
        CStr paramName;
        float transparency = 1.0f;
        float transparencyStartDistance = 10000.0f;
        float objectWidth = 0.0f;
        float fadeValue = 0.0f;
    };
    static const RareFields s_rareDefaults;
    const RareFields& RareOrDefaults() const
    {
        const RareFields* rare = m_rare.load(std::memory_order_acquire);
        return rare ? *rare : s_rareDefaults;
    }
    RareFields& Rare();

    // Asks for the cache lines of bytes [from, to) of the object; fetching reads nothing, so
    // the object may be of any class (the range then runs past its fields) or null.
    [[gnu::always_inline]] static void PrefetchBytes(const void* object, size_t from, size_t to)
    {
        constexpr uintptr_t kCacheLine = 64;
        const auto start = reinterpret_cast<uintptr_t>(object);
        if (start != 0)
            for (uintptr_t line = (start + from) & ~(kCacheLine - 1); line < start + to; line += kCacheLine)
                __builtin_prefetch(reinterpret_cast<const void*>(line), 1);
    }
    size_t OffsetOf(const void* field) const
    {
        return static_cast<size_t>(static_cast<const char*>(field) - reinterpret_cast<const char*>(this));
    }
    // The same stretches of another object of the tree, by this node's layout.
    [[gnu::always_inline]] void PrefetchUpdateFieldsOf(const Object* node) const
    {
        PrefetchBytes(node, 0, OffsetOf(&m_renderWorldMatrix));
    }
    [[gnu::always_inline]] void PrefetchRenderCopyFieldsOf(const Object* node) const
    {
        PrefetchBytes(node, 0, OffsetOf(&m_changeFlags));
        PrefetchBytes(node, OffsetOf(&m_worldMatrix), OffsetOf(&m_renderWorldRotation + 1));
    }
    void FlagAncestors();
    void RequestUpdate();
    void BuildLocalMatrix();
    // Returns whether the world matrix's first three rows kept their bits.
    bool BuildWorldTransform();
    void RebuildHierarchyBounds();
    void DestroyOrAdoptChildren();
    void AdoptSurvivor(SgNode* child);

    // A frame walks many nodes, scattered in memory; each should cost few cache lines. What
    // Update alone works on comes first, then the world transform it writes and
    // CopyToRenderState reads, then the render copies (each walk loads one stretch). The radius
    // and the local box follow: the update of a moved node whose box and rows stay, most of a
    // frame's, touches neither.
    int32_t m_changeFlags = 0;
    bool m_boundsDirty = true;
    bool m_terrainRelative = false;
    bool m_sceneRoot = false;
    bool m_queuedForUpdate = false;
    int32_t m_updateSlot = -1;
    CVector m_position{0.0f, 0.0f, 0.0f};
    CVector m_scale{1.0f, 1.0f, 1.0f};
    Quaternion m_rotation;
    CMatrix m_localMatrix = CMatrix::Identity();
    CVector m_hierarchyMin{0.0f, 0.0f, 0.0f};
    CVector m_hierarchyMax{0.0f, 0.0f, 0.0f};
    CMatrix m_worldMatrix = CMatrix::Identity();
    Quaternion m_worldRotation;
    CVector m_worldCenter{0.0f, 0.0f, 0.0f};
    // m_worldRotation is the rotation of m_worldMatrix's rows with m_scale divided out; a world
    // transform whose rows keep their bits keeps it. Cleared when the scale is set.
    bool m_worldRotationFromRows = false;
    bool m_collected = false;
    CMatrix m_renderWorldMatrix = CMatrix::Identity();
    CVector m_renderWorldCenter{0.0f, 0.0f, 0.0f};
    Quaternion m_renderWorldRotation;
    float m_radius = 0.0f;
    CVector m_localMin{0.0f, 0.0f, 0.0f};
    CVector m_localMax{0.0f, 0.0f, 0.0f};
    int32_t m_tickStart = 1;
    int32_t m_lastTick = 1;
    int32_t m_timeOfDeath = 0;
    bool m_deleteWithParent = true;
    bool m_beingRemoved = false;
    bool m_inRemoveIfFree = false;
    bool m_highlighted = false;
    uint32_t m_contourColor = 0;
    float m_contourWidth = 0.0f;
    int32_t m_transparentFrame = -1;
    int32_t m_transparencyMode = 0;
    int32_t m_borderBand = -1;
    int32_t m_serverItem = -1;
    int32_t m_previousVisibleFrame = 0;
    int32_t m_visibleFrame = 0;
    int32_t m_nearFrame = 0;
    int32_t m_shadowFitFrame = 0;
    int32_t m_registration = 0;
    std::atomic<RareFields*> m_rare{nullptr};
    GridLink* m_gridLink = nullptr;
};
