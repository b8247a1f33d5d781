/*
 * Maintains a tree of transforms and derives world matrices, bounds and render copies from each
 * node's local position, scale and rotation. A setter stores its value, sets a change bit, marks
 * the ancestors and queues the node. Update later works downwards for matrices, since a child
 * multiplies by its parent's world matrix, and upwards for boxes, since a parent's box takes in
 * its children's. CopyToRenderState has to follow Update before the render side sees the result.
 * Rarely used values live in a side record made on the first write, and destruction sorts the
 * children into those that die and those that move under the scene root.
 */
#include "Engine/scene/nodes/SgNode.h"

#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/math/MathUtil.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/script/ScriptContext.h"
#include "Core/script/ScriptMethod.h"
#include "Engine/ThreadChecks.h"
#include "Engine/scene/GridCell.h"
#include "Engine/scene/ISceneLandscape.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/scene/NodeWalk.h"
#include "Core/timer/Timer.h"
#include "Engine/scene/nodes/INodeServer.h"
#include "Engine/scene/nodes/PolygonClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// Pushes the current local position, as last given to SetOrigin, and not the world position; with
// no node in the context nothing is pushed.
int GetOriginMethod(ScriptContext& context)
{
    if (auto* node = static_cast<SgNode*>(context.GetObject(0, "SgNode")))
        context.PushVector(node->GetOrigin());
    return 0;
}

// Sound source and sprite nodes do not widen their parent's box, and so do not enlarge its radius
// or the grid cells it covers.
bool IsLeftOutOfHierarchyBox(const Object* child)
{
    // Plain nodes, most of a tree, by their class record; the named kinds by name, as doubles of
    // them may have records of their own.
    if (child->GetClass() == SgNode::StaticClass())
        return false;
    const char* name = child->GetClassName();
    return std::strcmp(name, "SgSoundSourceNode") == 0 || std::strcmp(name, "SgSpriteNode") == 0;
}

// Rows are four floats apart: rows 0 to 2 are the axes and row 3, starting at element 12, is the
// translation.
CVector Row(const CMatrix& m, int row)
{
    const float* data = m.Data() + row * 4;
    return {data[0], data[1], data[2]};
}

// Whether the first three rows hold the same bits: a move leaves them as they were, and so the
// rotation taken from them. Compared word by word in place of a call to memcmp.
bool SameRotationRows(const CMatrix& a, const CMatrix& b)
{
    // Six 64-bit words are 48 bytes, the twelve floats of three rows. As bits are compared, 0.0
    // and -0.0 count as different, which costs only a needless rebuild.
    uint64_t left[6], right[6];
    std::memcpy(left, a.Data(), sizeof left);
    std::memcpy(right, b.Data(), sizeof right);
    uint64_t differing = 0;
    for (int i = 0; i < 6; ++i)
        differing |= left[i] ^ right[i];
    return differing == 0;
}

// The wind sway shared by every node, rebuilt once per timer frame: a shear of x and y that
// grows with the height above z = -25.
const CMatrix& SwayMatrix()
{
    static CMatrix sway = CMatrix::Identity();
    static int builtForFrame = -1;
    const tkx::Timer* timer = tkx::g_Kernel->GetTimer();
    if (timer->GetFrameCount() != builtForFrame) {
        builtForFrame = timer->GetFrameCount();
        const double t = timer->GetTimeSeconds();
        const float a = static_cast<float>(0.01 * std::sin(t));
        const float b = static_cast<float>(0.01 * std::cos(t));
        sway = CMatrix::Identity();
        sway.m31 = a;
        sway.m32 = b;
        // The translation cancels the shear at z = -25: x becomes x + (z + 25) * a. At z = 75 the
        // shift is 100 * a, at most 1 unit as a stays within 0.01.
        sway.m41 = 25.0f * a;
        sway.m42 = 25.0f * b;
    }
    return sway;
}

}  // namespace

const ScriptMethod SgNode::s_scriptMethods[] = {
    {"GetOrigin", SCRIPT_METHOD_CONTEXT, {GetOriginMethod}, 0, "CVector", "",
     "gets origin that node was initialized with"},
    {nullptr, 0, {nullptr}, 0, nullptr, nullptr, nullptr},
};

// Walks over many nodes go through the allocator's blocks of 512 bytes (see RareFields).
static_assert(sizeof(SgNode) <= 512, "a scene node outgrew its allocator class");

// Nodes without a record of their own read this shared one, so its values are the defaults they
// report.
const SgNode::RareFields SgNode::s_rareDefaults;

tkx::Class SgNode::s_class = {"SgNode", sizeof(SgNode), tkx::CreateInstanceOf<SgNode>, &Object::StaticClass, -1,
                              SgNode::s_scriptMethods};

SgNode::SgNode()
{
    tkx::AssertMainThread();
    // The contour settings are read once, at construction; a later change of the configuration
    // does not reach existing nodes.
    m_contourColor = static_cast<uint32_t>(CVAR(g_contourColor).GetI());
    m_contourWidth = CVAR(g_contourWidth).GetF();
}

// Members missing from this list start from their defaults, among them the scene root mark, the
// update queue state, the registration bits and the grid link. The grid link must not be copied,
// since both destructors would delete the same record. m_worldRotationFromRows also starts false,
// so the copy derives its world rotation afresh where it needs the rows.
SgNode::SgNode(const SgNode& other)
    : Object(other),
      m_changeFlags(other.m_changeFlags),
      m_boundsDirty(other.m_boundsDirty),
      m_terrainRelative(other.m_terrainRelative),
      m_position(other.m_position),
      m_scale(other.m_scale),
      m_rotation(other.m_rotation),
      m_localMatrix(other.m_localMatrix),
      m_hierarchyMin(other.m_hierarchyMin),
      m_hierarchyMax(other.m_hierarchyMax),
      m_worldMatrix(other.m_worldMatrix),
      m_worldRotation(other.m_worldRotation),
      m_worldCenter(other.m_worldCenter),
      m_renderWorldMatrix(other.m_renderWorldMatrix),
      m_renderWorldCenter(other.m_renderWorldCenter),
      m_renderWorldRotation(other.m_renderWorldRotation),
      m_radius(other.m_radius),
      m_localMin(other.m_localMin),
      m_localMax(other.m_localMax),
      m_tickStart(other.m_tickStart),
      m_lastTick(other.m_lastTick),
      m_timeOfDeath(other.m_timeOfDeath),
      m_deleteWithParent(other.m_deleteWithParent),
      m_contourColor(other.m_contourColor),
      m_contourWidth(other.m_contourWidth),
      m_borderBand(other.m_borderBand),
      m_serverItem(other.m_serverItem)
{
    tkx::AssertMainThread();
    // The copy takes the first user word and the block; the name and the rest start afresh.
    if (const RareFields* source = other.m_rare.load(std::memory_order_relaxed)) {
        auto* rare = new RareFields;
        rare->userWords[0] = source->userWords[0];
        std::memcpy(rare->block, source->block, sizeof(rare->block));
        // Stored only once the record is filled, so a reader that acquires the pointer sees the
        // copied words.
        m_rare.store(rare, std::memory_order_release);
    }
}

// The destructor of a derived kind has already run here, so a kind must release its own links
// there, as SgLoadpointNode does. The order below matters: the grid is left while the children are
// still linked, and the scene graph forgets the node only after its children are dealt with.
SgNode::~SgNode()
{
    tkx::AssertMainThread();
    SceneGraph* scene = GetSceneGraph();
    // The grid's cells must not keep a freed node; the unlink still reaches the children.
    if (scene && m_gridLink)
        scene->UnlinkNodeFromGrid(this);
    delete m_gridLink;
    // A node destroyed while still linked would leave its parent pointing at freed memory.
    if (Object* parent = GetParent())
        parent->UnlinkChild(this);
    DestroyOrAdoptChildren();
    if (scene && m_highlighted)
        scene->ClearNodeHighlight(this);
    if (scene && (m_registration & kRegistered) != 0)
        scene->UnregisterNode(this);
    m_registration = 0;
    // The scene root is a member of its scene graph and in none of its sets.
    if (scene && !m_sceneRoot)
        scene->ForgetNode(this);
    delete m_rare.exchange(nullptr);
}

// Takes the first child again and again; each pass unlinks it, so the loop ends even though the
// sibling list changes underneath. A scene node dies if it is marked to go with its parent, if the
// scene is deleting nodes, or if no scene graph exists to keep it. The others are adopted.
void SgNode::DestroyOrAdoptChildren()
{
    SceneGraph* scene = GetSceneGraph();
    while (Object* first = GetFirstChild()) {
        UnlinkChild(first);
        SgNode* child = AsSceneNode(first);
        if (!child) {
            // An object that is not a scene node is deleted only when nobody holds a reference;
            // otherwise it is merely unlinked and left to its holders.
            if (first->GetRefCount() <= 0)
                delete first;
            continue;
        }
        const bool dies = child->m_deleteWithParent || (scene && scene->IsDeletingNodes());
        if (dies || !scene) {
            if (!dies)
                tkx::LogLine(tkx::LOG_WARNING, CStr("Warning: no scene graph to keep a child of a deleted node, "
                                                    "destroying it, child name = '") +
                                                   child->GetName() + "', parent name = '" + GetName() + "'");
            if (scene && child->m_inRemoveIfFree) {
                tkx::LogLine(tkx::LOG_WARNING, CStr("Warning: deleting node which is in RemoveIfFree, name = '") +
                                                   child->GetName() + "', parent name = '" + GetName() + "'");
                scene->EraseFromRemoveIfFree(child);
            }
            if (scene)
                scene->DestroyNode(&child);
            else
                delete child;
            continue;
        }
        AdoptSurvivor(child);
    }
}

// Expects a child already unlinked from this node and a scene graph that exists; the caller checks
// both. The child's world position and rotation become its local ones under the scene root: a
// child at (1, 0, 0) below an unrotated, unscaled parent at (10, 0, 0) gets the local position
// (11, 0, 0). SetOrigin also ends terrain-relative placement, so the ground height already
// contained in the world position is not added a second time.
void SgNode::AdoptSurvivor(SgNode* child)
{
    SceneGraph* scene = GetSceneGraph();
    scene->RegisterNode(child);
    child->m_registration |= kRegistered;
    scene->GetRoot()->AddChild(child);
    scene->RequestNodeUpdate(child);
    // The world position and rotation carry over; the world scale does not.
    child->SetOrigin(child->GetWorldPosition());
    child->SetRotation(child->GetWorldRotation());
    scene->LinkToGrid(child);
    ForEachNodeBelow(child, [](SgNode* node) { node->OnParentDeleted(); });
    scene->RemoveIfFree(child);
    if (m_inRemoveIfFree)
        tkx::LogLine(tkx::LOG_WARNING, CStr("Adding child in RemoveIfFree in destructor, child name = '") +
                                           child->GetName() + "', parent name = '" + GetName() + "'");
}

Object* SgNode::Clone() const
{
    return new SgNode(*this);
}

bool SgNode::SetParam(int id, const void* value)
{
    if (Object::SetParam(id, value))
        return true;
    // Id 4360 lies inside the block range 4352 to 4362, so this test has to come before the range
    // check; otherwise the block would swallow the server item meant for the node kinds.
    if (id == kServerItemParam)
        return false;
    if (id == kNameParam) {
        Rare().paramName = *static_cast<const CStr*>(value);
        return true;
    }
    if (id >= kFirstBlockParam && id <= kLastBlockParam) {
        // The id's distance from 4352 is the index: 4353 writes block[1]. The first write creates
        // the record with its defaults, so the other words keep the values they reported before.
        Rare().block[id - kFirstBlockParam] = *static_cast<const int32_t*>(value);
        return true;
    }
    if (id >= 0 && id < kUserWordCount) {
        Rare().userWords[id] = *static_cast<const int32_t*>(value);
        return true;
    }
    return false;
}

// Asks Object last, whereas SetParam asks it first. Reads go through RareOrDefaults and allocate
// nothing: on an untouched node 4353 gives the default 1000.
bool SgNode::GetParam(int id, void* value)
{
    if (id >= 0 && id < kUserWordCount) {
        *static_cast<int32_t*>(value) = GetUserWord(id);
        return true;
    }
    if (id == kServerItemParam)
        return false;
    if (id >= kFirstBlockParam && id <= kLastBlockParam) {
        *static_cast<int32_t*>(value) = RareOrDefaults().block[id - kFirstBlockParam];
        return true;
    }
    if (id == kNameParam) {
        *static_cast<CStr*>(value) = GetParamName();
        return true;
    }
    return Object::GetParam(id, value);
}

// Allocates on first use, so plain reads should take RareOrDefaults instead. The record is not
// replaced before the destructor, which keeps the returned reference valid for the node's life.
SgNode::RareFields& SgNode::Rare()
{
    // Made and published on the main thread only.
    RareFields* rare = m_rare.load(std::memory_order_relaxed);
    if (!rare) {
        rare = new RareFields;
        m_rare.store(rare, std::memory_order_release);
    }
    return *rare;
}

// Adds to the set without clearing it, so a derived kind can call this and then insert its own
// ids.
bool SgNode::GetParamIds(tkx::Set<int>& ids)
{
    ids.insert({0, 1, 2, 4353});
    return true;
}

bool SgNode::AddChild(Object* child)
{
    if (!Object::AddChild(child))
        return false;
    // The band is copied once, at the moment of adding, and only to the child itself; a later
    // SetBorderBand on the parent is not passed down.
    if (SgNode* node = AsSceneNode(child))
        node->m_borderBand = m_borderBand;
    return true;
}

// With no server the item parameter calls below return false, so a plain node does not sway in the
// wind either.
INodeServer* SgNode::GetServer() { return nullptr; }
bool SgNode::IsFree() { return true; }
void SgNode::OnParentDeleted() {}
void SgNode::Restart() {}
bool SgNode::Render(int, const CMatrix*, int, int) { return false; }
bool SgNode::TicksOnMainThread() { return true; }

bool SgNode::Tick(int, int, bool)
{
    m_tickStart = 0;
    return true;
}

void SgNode::ComputeLocalBounds(CVector& min, CVector& max)
{
    min.Zero();
    max.Zero();
}

SgNode* SgNode::GetParentNode() const
{
    return AsSceneNode(GetParent());
}

// Cells are 128 units wide and the second index runs along z. With 16 cells, a centre at x = 300
// and a radius of 100 cover 200 to 400, which gives cells 1 to 3. Clamping puts a node outside the
// level into the edge cells instead of none.
void SgNode::GetGridCellRect(int min[2], int max[2]) const
{
    const SceneGraph* scene = GetSceneGraph();
    const int cells = scene ? scene->GetLevelCells() : 0;
    if (cells < 1) {
        min[0] = min[1] = 0;
        max[0] = max[1] = -1;
        return;
    }
    const auto cell = [cells](float coordinate) {
        return std::clamp(tkx::TruncateToInt(coordinate / 128.0f), 0, cells - 1);
    };
    min[0] = cell(m_worldCenter.x - m_radius);
    min[1] = cell(m_worldCenter.z - m_radius);
    max[0] = cell(m_worldCenter.x + m_radius);
    max[1] = cell(m_worldCenter.z + m_radius);
}

bool SgNode::NeedsGridRelink() const
{
    if (!m_gridLink)
        return true;
    int min[2], max[2];
    GetGridCellRect(min, max);
    // A move that stays within the same cells needs no relink, which spares the grid most small
    // movements.
    return min[0] != m_gridLink->x0 || min[1] != m_gridLink->z0 || max[0] != m_gridLink->x1 ||
           max[1] != m_gridLink->z1;
}

// Stops at the first ancestor already marked, relying on the rule that everything above a marked
// node is marked too. Clearing the mark on an ancestor while one below keeps it would cut off
// later changes from the top of the tree.
void SgNode::FlagAncestors()
{
    for (Object* ancestor = GetParent(); ancestor && !ancestor->IsSubtreeChanged(); ancestor = ancestor->GetParent())
        ancestor->SetSubtreeChanged(true);
}

// Without a scene graph nothing is queued, but the change bits and the marks stay, so the next
// Update that passes through still picks up the change.
void SgNode::RequestUpdate()
{
    FlagAncestors();
    if (SceneGraph* scene = GetSceneGraph())
        scene->RequestNodeUpdate(this);
}

bool SgNode::SetOrigin(const CVector& position)
{
    tkx::AssertMainThread();
    m_position = position;
    m_changeFlags |= kPositionChanged;
    m_terrainRelative = false;
    RequestUpdate();
    return true;
}

bool SgNode::SetScale(const CVector& scale)
{
    tkx::AssertMainThread();
    m_scale = scale;
    // The world rotation is found by dividing the scale out of the matrix rows, so a new scale
    // makes the kept rotation stale even if the rows were to come out the same.
    m_worldRotationFromRows = false;
    m_changeFlags |= kScaleChanged;
    RequestUpdate();
    return true;
}

bool SgNode::SetRotation(const Quaternion& rotation)
{
    tkx::AssertMainThread();
    m_rotation = rotation;
    m_changeFlags |= kRotationChanged;
    RequestUpdate();
    return true;
}

const CVector& SgNode::GetOrigin() const
{
    tkx::AssertMainThread();
    return m_position;
}

const Quaternion& SgNode::GetRotation() const
{
    tkx::AssertMainThread();
    return m_rotation;
}

// Gives the position as of the last Update: right after SetOrigin this is still the old one.
CVector SgNode::GetWorldPosition() const
{
    tkx::AssertMainThread();
    return Row(m_worldMatrix, 3);
}

const Quaternion& SgNode::GetWorldRotation() const
{
    tkx::AssertMainThread();
    return m_worldRotation;
}

const CVector& SgNode::GetWorldCenter() const
{
    tkx::AssertMainThread();
    return m_worldCenter;
}

const CMatrix& SgNode::GetWorldMatrix() const
{
    tkx::AssertMainThread();
    return m_worldMatrix;
}

const CMatrix& SgNode::GetRenderMatrix() const
{
    tkx::AssertRenderSide();
    return m_renderWorldMatrix;
}

void SgNode::SetRenderMatrix(const CMatrix& matrix)
{
    tkx::AssertRenderSide();
    m_renderWorldMatrix = matrix;
}

CVector SgNode::GetRenderWorldPosition() const
{
    tkx::AssertRenderSide();
    return Row(m_renderWorldMatrix, 3);
}

const CVector& SgNode::GetRenderWorldCenter() const
{
    tkx::AssertRenderSide();
    return m_renderWorldCenter;
}

const Quaternion& SgNode::GetRenderWorldRotation() const
{
    tkx::AssertRenderSide();
    return m_renderWorldRotation;
}

// Without a server or with a negative item, out is not written; callers preset it, as
// GetRenderWorldMatrix does with its wind flag.
bool SgNode::GetServerItemParam(int id, void* out)
{
    INodeServer* server = GetServer();
    return server && m_serverItem >= 0 && server->GetItemParam(m_serverItem, id, out);
}

bool SgNode::SetServerItemParam(int id, const void* value)
{
    INodeServer* server = GetServer();
    return server && m_serverItem >= 0 && server->SetItemParam(m_serverItem, id, value);
}

void SgNode::GetRenderWorldMatrix(CMatrix& out, int mode, const CMatrix& other)
{
    int32_t windFlag = 0;
    const bool sways = GetServerItemParam(1, &windFlag) && windFlag != 0;
    // The sway is the left factor, so it bends the node in its own space before the world
    // transform places it.
    const CMatrix m = sways ? CMatrix::Multiply(SwayMatrix(), m_renderWorldMatrix) : m_renderWorldMatrix;
    // Only the two low bits count, so whole render flags can be passed in: 5 acts as mode 1, while
    // 0 and 3 give the plain matrix.
    switch (mode & 3) {
    case 1:
        out = CMatrix::Multiply(m, other);
        break;
    case 2:
        out = CMatrix::Multiply(other, m);
        break;
    default:
        out = m;
        break;
    }
}

void SgNode::BuildLocalMatrix()
{
    CVector position = m_position;
    // The ground height goes into the copy only; m_position keeps the height above ground, so
    // repeated rebuilds do not pile it up. A y of 2 over ground at 30 gives 32 in the matrix.
    if (m_terrainRelative)
        if (ISceneLandscape* landscape = GetSceneLandscape())
            position.y += landscape->GetHeightClamped(position.x, position.z, -1, 1);
    // Composed from registers: through a temporary matrix, the stack's partial writes stalled
    // the reads right after them.
    const CMatrix r = m_rotation.ToMatrix();
    const CVector& s = m_scale;
    m_localMatrix = {r.m11 * s.x, r.m12 * s.x, r.m13 * s.x, r.m14,  // the rows scaled by the scale's axes
                     r.m21 * s.y, r.m22 * s.y, r.m23 * s.y, r.m24,
                     r.m31 * s.z, r.m32 * s.z, r.m33 * s.z, r.m34,
                     position.x,  position.y,  position.z,  1.0f};
}

// Needs the parent's world matrix to be current, which Update ensures by finishing a node before
// it descends to the children.
bool SgNode::BuildWorldTransform()
{
    const SgNode* parent = GetParentNode();
    const CMatrix world = parent ? CMatrix::Multiply(m_localMatrix, parent->m_worldMatrix) : m_localMatrix;
    // Has to be compared before m_worldMatrix is overwritten below; the result also tells Update
    // whether the axis lengths may have changed.
    const bool rowsKept = SameRotationRows(world, m_worldMatrix);
    // Directly below the scene root the local rotation serves as the world rotation, with no need
    // to extract it from the rows. The cleared flag forces a fresh extraction if the node later
    // gets another parent.
    if (parent && parent->m_sceneRoot) {
        m_worldRotation = m_rotation;
        m_worldRotationFromRows = false;
    } else if (!m_worldRotationFromRows || !rowsKept) {
        // The node's own scale sits in the rows of its local matrix: dividing it out of the rows
        // leaves the rotation, also for a non-uniform scale.
        CMatrix unscaled = world;
        // With a scale of (2, 1, 1), a first row of (0, 2, 0) becomes (0, 1, 0). A scale of 0
        // gives a zero row instead of a division by zero.
        const float factors[3] = {m_scale.x, m_scale.y, m_scale.z};
        float* data = &unscaled.m11;
        for (int row = 0; row < 3; ++row)
            if (factors[row] != 1.0f)  // dividing by 1 changes no bit
                for (int column = 0; column < 3; ++column)
                    data[row * 4 + column] = factors[row] != 0.0f ? data[row * 4 + column] / factors[row] : 0.0f;
        Quaternion rotation;
        rotation.FromMatrix(unscaled);
        // The quaternion is brought to unit length; one of length zero is replaced by a default
        // Quaternion, which avoids dividing by zero.
        const float lengthSq = Quaternion::Dot(rotation, rotation);
        m_worldRotation = lengthSq > 0.0f ? rotation * (1.0f / std::sqrt(lengthSq)) : Quaternion();
        m_worldRotationFromRows = true;
    }
    m_worldMatrix = world;
    if (ISceneLandscape* landscape = GetSceneLandscape())
        landscape->MoveNodeCollision(this);
    return rowsKept;
}

// Reads the children's hierarchy boxes, so they must be up to date; Update calls this after its
// descent. The scene root keeps just its own box.
void SgNode::RebuildHierarchyBounds()
{
    m_hierarchyMin = m_localMin;
    m_hierarchyMax = m_localMax;
    if (!m_sceneRoot)
        for (Object* object = GetFirstChild(); object; object = object->GetNextSibling()) {
            const SgNode* child = AsSceneNode(object);
            if (!child || IsLeftOutOfHierarchyBox(child))
                continue;
            // The child's box is shifted by its local position: a box reaching x = 1 on a child at
            // x = 5 stretches this node's box to x = 6.
            const CVector low = child->m_hierarchyMin + child->m_position;
            const CVector high = child->m_hierarchyMax + child->m_position;
            m_hierarchyMin.Set(std::min(m_hierarchyMin.x, low.x), std::min(m_hierarchyMin.y, low.y),
                               std::min(m_hierarchyMin.z, low.z));
            m_hierarchyMax.Set(std::max(m_hierarchyMax.x, high.x), std::max(m_hierarchyMax.y, high.y),
                               std::max(m_hierarchyMax.z, high.z));
        }
    // The radius is half the box's diagonal: a box of 6 by 8 by 0 gives 5.
    m_radius = 0.5f * (m_hierarchyMax - m_hierarchyMin).Length();
}

bool SgNode::Update(bool recurse, bool force)
{
    // Read before the mark is cleared further down, as the box rebuild after the descent still
    // depends on it.
    const bool descendantModified = IsSubtreeChanged();
    // The children are reached after this node's own work; their fetch overlaps it.
    PrefetchUpdateFieldsOf(GetFirstChild());
    // Moving or turning a node leaves its local box as it is; only a new scale or an explicit
    // request rebuilds it.
    const bool rebuildBounds = (m_changeFlags & kScaleChanged) != 0 || m_boundsDirty;
    if (rebuildBounds) {
        ComputeLocalBounds(m_localMin, m_localMax);
        m_localMin.Set(m_localMin.x * m_scale.x, m_localMin.y * m_scale.y, m_localMin.z * m_scale.z);
        m_localMax.Set(m_localMax.x * m_scale.x, m_localMax.y * m_scale.y, m_localMax.z * m_scale.z);
        m_boundsDirty = false;
    }
    if (m_changeFlags != 0) {
        m_changeFlags = 0;
        BuildLocalMatrix();
        // A changed local transform alters the world transform of everything below, so force is
        // handed on to the children.
        force = true;
    }
    const bool rowsKept = !force || BuildWorldTransform();

    // A recursive pass skips the subtree of a node that neither changed nor carries the mark. A
    // pass without recurse visits all scene nodes below and leaves the marks for a later recursive
    // one.
    if (!recurse || descendantModified || force) {
        if (recurse)
            SetSubtreeChanged(false);
        for (Object* child = GetFirstChild(); child; child = child->GetNextSibling()) {
            PrefetchUpdateFieldsOf(child->GetNextSibling());
            if (SgNode* node = AsSceneNode(child))
                node->Update(recurse, force);
        }
    }

    const bool boxRebuilt = rebuildBounds || descendantModified;
    if (boxRebuilt)
        RebuildHierarchyBounds();
    // Computed on every call, since a change in a child can shift the box's centre while this
    // node's own matrix stays the same.
    m_worldCenter = m_worldRotation.Rotate((m_hierarchyMin + m_hierarchyMax) * 0.5f) + Row(m_worldMatrix, 3);
    // The exact class is tested because derived kinds keep the box from their own
    // ComputeLocalBounds. An axis of length 2 turns an extent of 6 into 3, and IntersectRay
    // multiplies it back to 6. An axis of length 0 is left undivided.
    if (GetClass() == &s_class && (boxRebuilt || !rowsKept)) {
        // A group node's box is its subtree's; the world axes' lengths are divided out so that
        // the oriented box (extents scaled by those lengths) matches the subtree. The box and the
        // rows as they were give the box as it is.
        m_localMin = m_hierarchyMin;
        m_localMax = m_hierarchyMax;
        const float lengths[3] = {Row(m_worldMatrix, 0).Length(), Row(m_worldMatrix, 1).Length(),
                                  Row(m_worldMatrix, 2).Length()};
        float* low = &m_localMin.x;
        float* high = &m_localMax.x;
        for (int axis = 0; axis < 3; ++axis)
            if (lengths[axis] > 0.0f) {
                low[axis] /= lengths[axis];
                high[axis] /= lengths[axis];
            }
    }
    return true;
}

// Copies the whole subtree whether or not it changed. The fields are written without a lock, so
// this has to run while the render side is not reading them.
void SgNode::CopyToRenderState()
{
    PrefetchRenderCopyFieldsOf(GetFirstChild());
    m_renderWorldMatrix = m_worldMatrix;
    m_renderWorldCenter = m_worldCenter;
    m_renderWorldRotation = m_worldRotation;
    for (Object* child = GetFirstChild(); child; child = child->GetNextSibling()) {
        PrefetchRenderCopyFieldsOf(child->GetNextSibling());
        if (SgNode* node = AsSceneNode(child))
            node->CopyToRenderState();
    }
}

float SgNode::IntersectRay(const CVector& start, const CVector& direction, SgNode** hit)
{
    // The oriented box: the node's world axes normalised, the extents scaled by their lengths.
    CVector axes[3];
    CVector boxMin = m_localMin;
    CVector boxMax = m_localMax;
    float* low = &boxMin.x;
    float* high = &boxMax.x;
    for (int axis = 0; axis < 3; ++axis) {
        const CVector row = Row(m_worldMatrix, axis);
        const float length = row.Length();
        // An axis scaled to nothing becomes a zero vector with zero extents, so the box is flat in
        // that direction and no division by zero occurs.
        axes[axis] = length > 0.0f ? row / length : CVector(0.0f, 0.0f, 0.0f);
        low[axis] *= length;
        high[axis] *= length;
    }
    // The start is expressed along the unit axes while the extents carry the scale, so lengths in
    // this frame are world units and the result needs no conversion.
    const CVector offset = start - Row(m_worldMatrix, 3);
    const CVector local(axes[0].Dot(offset), axes[1].Dot(offset), axes[2].Dot(offset));
    if (local.x >= boxMin.x && local.x <= boxMax.x && local.y >= boxMin.y && local.y <= boxMax.y &&
        local.z >= boxMin.z && local.z <= boxMax.z)
        return -1.0f;
    if (hit)
        *hit = this;
    const CVector localDirection(axes[0].Dot(direction), axes[1].Dot(direction), axes[2].Dot(direction));
    // The reach is 20000 times the length of direction, so a unit vector finds boxes up to 20000
    // units away.
    CVector segment[2] = {local, local + localDirection * 20000.0f};
    if (!ClipSegmentToBox(segment, boxMin, boxMax))
        return -1.0f;
    // The clip moves segment[0] to the entry point. From z = -10 along (0, 0, 1) towards a box
    // from z = -2 to 2, it ends at z = -2 and the distance is 8.
    return (segment[0] - local).Length();
}
