/*
 * Builds a view of a live object out of that object's own scene nodes and turns it before the
 * camera. SetObject, attaching and the part change event lead to Rebuild, which picks a snapshot
 * method by the object's kind; the snapshot measures m_box, adds the nodes relative to a common
 * frame, and PlaceCamera then derives the placement from that box. Mouse drags and the frame event
 * change just the angles in m_turner and call PlaceCamera again, without a new snapshot. The
 * object is held by id and looked up on each use, since it can be removed while the window lives.
 */
#include "Game/uiWindows/CommonWindows/ComplexModelWnd.h"

#include "Core/Log.h"
#include "Engine/scene/nodes/SgDecalsNode.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/uiWindows/WindowSkeleton.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Guns/CompoundGun.h"
#include "GameLogic/Objects/Guns/Gun.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/Geom.h"
#include "GameLogic/Objects/PhysicBodies/SimplePhysicBody.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/Wheel.h"

#include <algorithm>

tkx::Class ComplexModelWnd::s_class = {"ComplexModelWnd", sizeof(ComplexModelWnd),
                                       tkx::CreateInstanceOf<ComplexModelWnd>, &SgNodeArrayWnd::StaticClass};

namespace {

// The inverse of the frame of the rotation placed at the point.
CMatrix InverseFrame(const Quaternion& rotation, const CVector& origin)
{
    // With no rotation and the origin at (10, 0, 0), the world point (12, 0, 0) becomes (2, 0, 0).
    CMatrix frame;
    frame.SetRotationTranslation(rotation, origin);
    return frame.Inverse();
}

// Geom 0 alone stands for the body's size; a body without geoms leaves the box as it was.
void MergeFirstGeomBox(AABB& box, const ai::PhysicBody& body)
{
    if (body.GetNumGeoms() <= 0)
        return;
    const ai::Geom* geom = body.GetGeom(0);
    if (!geom)
        return;
    AABB geomBox;
    geom->GetAABB(geomBox.min, geomBox.max);
    box.Merge(geomBox);
}

// The vehicle's rotation goes to the identity for the snapshot and comes back on every way out.
class IdentityRotationScope {
public:
    // Geom boxes are aligned to the world axes. With the vehicle turned to the identity those are
    // its own axes, so the measured box does not depend on which way the vehicle faces.
    explicit IdentityRotationScope(ai::Vehicle& vehicle) : m_vehicle(vehicle), m_rotation(vehicle.GetRotation())
    {
        m_vehicle.SetRotation(Quaternion());
    }
    ~IdentityRotationScope() { m_vehicle.SetRotation(m_rotation); }
    IdentityRotationScope(const IdentityRotationScope&) = delete;
    IdentityRotationScope& operator=(const IdentityRotationScope&) = delete;

private:
    ai::Vehicle& m_vehicle;
    Quaternion m_rotation;
};

}  // namespace

// A vehicle box 4 wide, 6 deep and 2 high has extent 6 and gives (0, 0.4, 10.8). A gun box of
// extent 2 and height 1 gives (0, 0.1, 5).
std::optional<CVector> ComplexModelOffset(const AABB& box, ComplexModelKind kind)
{
    const float extent = std::max(box.Depth(), box.Width());
    if (box.IsEmpty() || extent <= 0.0f)
        return std::nullopt;
    const float height = box.Height();
    if (kind == ComplexModelKind::Vehicle)
        return CVector {0.0f, 0.2f * height, 1.8f * extent};
    // The 2 / extent term keeps small guns from coming too close: the distance is smallest at
    // extent 1, where it is 4, and extent 0.5 gives 5 again.
    return CVector {0.0f, 0.1f * height, 2.0f / extent + 2.0f * extent};
}

ai::ObjId MakePreviewVehicle(int prototypeId, const char* name)
{
    // Far out of the world's way.
    constexpr float kPreviewPlace = -1000;
    if (!ai::theObjects || prototypeId < 0)
        return ai::INVALID_ID;
    const ai::ObjId made = ai::theObjects->CreateNewObject(prototypeId, name, ai::INVALID_ID, -1);
    ai::Obj* object = made == ai::INVALID_ID ? nullptr : ai::theObjects->GetEntityByObjId(made);
    auto* vehicle = dynamic_cast<ai::Vehicle*>(object);
    if (!vehicle) {
        // The prototype made some other kind of object; it is removed here because the caller gets
        // no id to remove it by.
        if (object)
            object->Remove();
        return ai::INVALID_ID;
    }
    vehicle->SetGodMode(true);
    vehicle->SetPosition({kPreviewPlace, kPreviewPlace, kPreviewPlace});
    vehicle->Deactivate();
    // SnapshotVehicle measures the model from the geoms of its parts and wheels, so they are
    // enabled last, after the deactivation.
    vehicle->EnableGeoms();
    return made;
}

ComplexModelWnd::ComplexModelWnd()
{
    m_nodeClasses.clear();
    m_nodeClasses.push_back(SgAnimatedModelNode::StaticClass());
    m_nodeClasses.push_back(SgDecalsNode::StaticClass());
}

ComplexModelWnd::~ComplexModelWnd() = default;

Object* ComplexModelWnd::Clone() const { return FreshInstance<ComplexModelWnd>(); }

bool ComplexModelWnd::CreateFromPattern(Wnd* pattern, bool replace)
{
    auto* source = dynamic_cast<ComplexModelWnd*>(pattern);
    if (!source) {
        tkx::LogLine(tkx::LOG_INFO, "ComplexModelWnd::CreateFromPattern error - invalid patternWnd");
        return false;
    }
    // The checks and the creation come before anything touches the pattern, and the parent is
    // fetched while the pattern still hangs on it.
    Wnd* parent = source->GetParentWnd();
    if (!parent)
        return false;
    if (!CreateWithTexture(source->GetTexture(), source->GetStyle(), source->GetRect(), source->GetId(),
                           source->GetRenderTexture())) {
        tkx::LogLine(tkx::LOG_INFO, "ComplexModelWnd::CreateFromPattern error - cannot create");
        return false;
    }
    SetPaneName(source->GetPaneName());
    SetPaneFlags(source->GetPaneFlags());
    parent->AddChild(this);
    if (replace)
        ReleasePattern(source);
    return true;
}

bool ComplexModelWnd::OnAttach()
{
    Rebuild();
    m_turner.EndDrag(*this);
    m_turner.OnAttach();
    return SgNodeArrayWnd::OnAttach();
}

bool ComplexModelWnd::OnDetach()
{
    const bool result = SgNodeArrayWnd::OnDetach();
    // The nodes belong to the shown object, which may go away while the window is detached.
    // OnAttach takes a new snapshot from the id.
    ClearNodes();
    m_turner.EndDrag(*this);
    return result;
}

bool ComplexModelWnd::OnMouseMove(const CVector2& point, const CVector2& delta)
{
    if (m_turner.Drag(delta))
        PlaceCamera();
    return SgNodeArrayWnd::OnMouseMove(point, delta);
}

bool ComplexModelWnd::OnLeftButton(int state, const CVector2& point)
{
    m_turner.OnLeftButton(*this, state);
    return SgNodeArrayWnd::OnLeftButton(state, point);
}

bool ComplexModelWnd::Done(int flags)
{
    m_objectId = ai::INVALID_ID;
    m_turner.Reset();
    return SgNodeArrayWnd::Done(flags);
}

bool ComplexModelWnd::OnInterfaceEvent(const UiEventParam& param, int event)
{
    if (event == UIE_APP_66545) {
        // The event carries the id of the changed vehicle, so changes to other vehicles are
        // ignored. A detached window can skip it too, because OnAttach rebuilds.
        if (IsUnderUiRoot(*this) && dynamic_cast<ai::Vehicle*>(GetObject()) && param.FirstInt() == m_objectId)
            Rebuild();
    } else if (event == UIE_FRAME_SHOWN) {
        FrameStep();
    }
    return true;
}

void ComplexModelWnd::SetObject(ai::ObjId id)
{
    m_objectId = id;
    // Outside the interface root the id is just stored, and the snapshot is left to OnAttach.
    if (IsUnderUiRoot(*this))
        Rebuild();
}

ai::Obj* ComplexModelWnd::GetObject() const
{
    if (m_objectId == ai::INVALID_ID || !ai::theObjects)
        return nullptr;
    return ai::theObjects->GetEntityByObjId(m_objectId);
}

// With no object to show, the previous snapshot stays. An object of an unsupported kind clears the
// nodes and leaves the camera placement alone.
void ComplexModelWnd::Rebuild()
{
    ai::Obj* object = GetObject();
    if (!object)
        return;
    ClearNodes();
    if (auto* vehicle = dynamic_cast<ai::Vehicle*>(object))
        SnapshotVehicle(*vehicle);
    else if (auto* gun = dynamic_cast<ai::Gun*>(object))
        SnapshotGun(*gun);
    else if (auto* compound = dynamic_cast<ai::CompoundGun*>(object))
        SnapshotCompoundGun(*compound);
    else
        return;
    PlaceCamera();
}

void ComplexModelWnd::AddObjectNode(SgNode* node, const CMatrix& frame, NodeMode mode, bool subtree)
{
    if (!node)
        return;
    // Brings the node's world transform up to date before it is read; the snapshot methods may
    // just have moved or turned the object.
    node->Update(false, true);
    CMatrix transform;
    if (mode == NodeMode::Full) {
        // The world matrix is applied first and the frame second, which keeps the node's rotation
        // relative to the frame.
        transform = CMatrix::Multiply(node->GetWorldMatrix(), frame);
    } else {
        const SgNode* parent = node->GetParentNode();
        // Adds the origin to the parent's position without the parent's rotation, so an aimed gun
        // is laid out in its rest direction. A parent at (5, 0, 0) and an origin of (0, 1, 0) give
        // (5, 1, 0), and a frame centred on (5, 0, 0) turns that into (0, 1, 0).
        const CVector position = parent ? parent->GetWorldPosition() + node->GetOrigin() : node->GetWorldPosition();
        transform = CMatrix::Translation(frame.TransformPoint(position));
    }
    AddNode(node, transform, subtree);
}

// Both nodes go in without their subtrees, so the barrel needs a call of its own.
void ComplexModelWnd::AddGunNodes(ai::Gun& gun, const CMatrix& frame)
{
    AddObjectNode(gun.GetNode(), frame, NodeMode::Position, false);
    AddObjectNode(gun.GetBarrelNode(), frame, NodeMode::Position, false);
}

void ComplexModelWnd::MergeGunBox(const ai::Gun& gun)
{
    MergeFirstGeomBox(m_box, gun);
    if (SgNode* barrel = gun.GetBarrelNode()) {
        const CVector at = barrel->GetWorldPosition();
        // The barrel's local box is shifted to its world position but not rotated, in line with
        // the Position mode that AddGunNodes uses.
        m_box.Merge(AABB {barrel->GetLocalMin() + at, barrel->GetLocalMax() + at});
    }
}

void ComplexModelWnd::SnapshotVehicle(ai::Vehicle& vehicle)
{
    // Has to live until the end of the method: both the box and the node transforms below are read
    // with the rotation at the identity.
    IdentityRotationScope identity(vehicle);
    m_box.Reset();
    for (const auto& [slot, part] : vehicle.GetParts())
        if (part && !dynamic_cast<ai::Gun*>(part))
            MergeFirstGeomBox(m_box, *part);
    for (int i = 0; i < vehicle.GetNumWheels(); ++i)
        if (const ai::Wheel* wheel = vehicle.GetWheel(i); wheel && wheel->GetPhysicBody())
            MergeFirstGeomBox(m_box, *wheel->GetPhysicBody());

    // The rotation is the identity here, so the frame just moves the centre of the box to the
    // origin. For a centre at (-1000, -999, -1000), a node at (-1000, -998, -1000) ends up at (0,
    // 1, 0).
    const CMatrix frame = InverseFrame(vehicle.GetRotation(), m_box.Center());
    for (const auto& [slot, part] : vehicle.GetParts()) {
        if (!part)
            continue;
        if (auto* gun = dynamic_cast<ai::Gun*>(part)) {
            AddGunNodes(*gun, frame);
        } else if (auto* compound = dynamic_cast<ai::CompoundGun*>(part)) {
            // The nodes to show are those of the guns inside the compound gun, so its sub-parts
            // are walked instead of taking a node of its own.
            for (const auto& [name, sub] : compound->GetSubParts())
                if (auto* subGun = dynamic_cast<ai::Gun*>(sub.part))
                    AddGunNodes(*subGun, frame);
        } else {
            AddObjectNode(part->GetNode(), frame, NodeMode::Full, true);
        }
    }
    // Records and wheels share the index, so there must be at least as many records as
    // GetNumWheels reports.
    const ai::Vehicle::Wheels& records = vehicle.GetWheels();
    for (int i = 0; i < vehicle.GetNumWheels(); ++i) {
        ai::Wheel* wheel = vehicle.GetWheel(i);
        SgNode* node = wheel && wheel->GetPhysicBody() ? wheel->GetPhysicBody()->GetNode() : nullptr;
        if (node) {
            node->Update(false, true);
            CMatrix transform;
            // The rotation comes from the wheel record and just the position from the node, so the
            // node's own rotation does not show.
            transform.SetRotationTranslation(records[size_t(i)].rotation,
                                             frame.TransformPoint(node->GetWorldPosition()));
            AddNode(node, transform, false);
        }
        if (wheel)
            AddObjectNode(wheel->GetSuspensionNode(), frame, NodeMode::Full, false);
    }
}

void ComplexModelWnd::SnapshotGun(ai::Gun& gun)
{
    // Without a node nothing is added and m_box keeps its former value.
    if (!gun.GetNode())
        return;
    m_box.Reset();
    MergeGunBox(gun);
    // No rotation is undone here, because the Position mode of AddGunNodes ignores the gun's
    // rotation anyway.
    const CMatrix frame = CMatrix::Translation(-m_box.Center());
    AddGunNodes(gun, frame);
}

void ComplexModelWnd::SnapshotCompoundGun(ai::CompoundGun& compound)
{
    // Remembers where each gun was. The guns are moved to zero for the snapshot and have to be
    // back in place before the method ends.
    tkx::Vector<std::pair<ai::Gun*, CVector>> places;
    for (const auto& [name, sub] : compound.GetSubParts()) {
        if (auto* gun = dynamic_cast<ai::Gun*>(sub.part)) {
            places.emplace_back(gun, gun->GetPosition());
            gun->SetPosition(CVector {0.0f, 0.0f, 0.0f});
            // The node follows the gun's position through this call; without it the box and the
            // transforms would use the old place.
            gun->UpdateNodeTransform();
        }
    }
    m_box.Reset();
    for (const auto& [gun, place] : places)
        if (gun->GetNode())
            MergeGunBox(*gun);
    // A compound gun without an owner is taken as not rotated. The frame is centred on zero, where
    // the guns now are, not on the centre of the box.
    const ai::PhysicObj* owner = compound.GetOwner();
    const CMatrix frame = InverseFrame(owner ? owner->GetRotation() : Quaternion(), CVector {0.0f, 0.0f, 0.0f});
    for (const auto& [gun, place] : places)
        if (gun->GetNode())
            AddGunNodes(*gun, frame);
    // Must come after the nodes are added, since AddObjectNode reads their world positions.
    for (const auto& [gun, place] : places) {
        gun->SetPosition(place);
        gun->UpdateNodeTransform();
    }
}

void ComplexModelWnd::PlaceCamera()
{
    if (IsDisabled())
        return;
    ai::Obj* object = GetObject();
    std::optional<CVector> offset;
    // The kind is looked up again on each call. If the object is gone both casts fail, there is no
    // offset and the last placement stays.
    if (dynamic_cast<ai::Vehicle*>(object))
        offset = ComplexModelOffset(m_box, ComplexModelKind::Vehicle);
    else if (dynamic_cast<ai::Gun*>(object) || dynamic_cast<ai::CompoundGun*>(object))
        offset = ComplexModelOffset(m_box, ComplexModelKind::Gun);
    if (!offset)
        return;
    m_modelRotation = m_turner.GetRotation();
    m_modelTranslation = *offset;
}

void ComplexModelWnd::FrameStep()
{
    if (IsDisabled())
        return;
    // The placement is redone only if AutoTurn reports a turn; a disabled window does not get this
    // far and stands still.
    if (m_turner.AutoTurn(RealFrameMs()))
        PlaceCamera();
}
