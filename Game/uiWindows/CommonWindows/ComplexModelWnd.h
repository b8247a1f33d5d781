// ComplexModelWnd shows a live game object as a turning 3D model: a vehicle assembled from its
// parts and wheels, a gun or a compound gun. It copies no model: a rebuild takes a snapshot of the
// object's own scene nodes, each placed relative to the object's frame (guns in their rest
// direction, wheels by their wheel records), and puts the whole in front of the view's camera at
// a distance that follows the model's box. Each frame (interface event 112) the model turns by
// 10 degrees per second of real time, also while the game is paused; dragging with the left
// button turns it by hand. A vehicle's part change (event 80) rebuilds it. Main thread only.
#pragma once
#include "Core/math/AABB.h"
#include "Engine/ui/SgNodeArrayWnd.h"
#include "Game/uiWindows/CommonWindows/ModelTurner.h"
#include "GameLogic/Objects/Base/ObjId.h"

#include <optional>

class SgNode;

namespace ai {
class CompoundGun;
class Gun;
class Obj;
class Vehicle;
}  // namespace ai

// Where a model of the box sits before the camera: (0, lift, distance), the lift and the distance
// following the box's height and its larger horizontal extent e: 0.2 of the height and 1.8 e for
// a vehicle, 0.1 of the height and 2 / e + 2 e for a gun. Nothing for an empty box or one without
// width, which would give no distance or a negative one.
enum class ComplexModelKind { Vehicle, Gun };
std::optional<CVector> ComplexModelOffset(const AABB& box, ComplexModelKind kind);

// A vehicle of the prototype made for a model view to show: built with its scene nodes, in god
// mode, far out of the world's way and out of the simulation, its collision geometry kept. The
// caller removes it (Obj::Remove). INVALID_ID, nothing left behind, when the prototype makes no
// vehicle or there is no object container.
ai::ObjId MakePreviewVehicle(int prototypeId, const char* name);

class ComplexModelWnd : public SgNodeArrayWnd {
public:
    ComplexModelWnd();
    ~ComplexModelWnd() override;

    // A fresh window, as the constructor makes it.
    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // This window made like the pattern (a ComplexModelWnd) with its textures, style, rectangle
    // and id, its pane name and flags, and added to the pattern's parent; with replace the pattern
    // leaves and goes. False (the pattern untouched) for another kind, a pattern without a parent
    // or a failed creation.
    bool CreateFromPattern(Wnd* pattern, bool replace);

    // Rebuilds, end a drag, resets the pitch when vertical dragging is on, then the base's.
    bool OnAttach() override;
    // The base's, then the nodes go and a drag ends.
    bool OnDetach() override;
    bool OnMouseMove(const CVector2& point, const CVector2& delta) override;
    // A press starts a drag (the mouse captured); any other button state ends it.
    bool OnLeftButton(int state, const CVector2& point) override;
    // Forgets the object and resets the angles, then the base's.
    bool Done(int) override;
    // 80: the shown vehicle's parts changed (rebuild); 112: the frame's turn.
    bool OnInterfaceEvent(const UiEventParam& param, int event) override;

    // The object to show; rebuilt at once while the window is under the interface root.
    void SetObject(ai::ObjId id);
    ai::ObjId GetObjectId() const { return m_objectId; }
    // The shown object; null for none or one that is gone.
    ai::Obj* GetObject() const;
    // A new snapshot of the object and the camera placement; nothing for an object that is gone.
    void Rebuild();

    // The turning and its settings.
    ModelTurner& GetTurner() { return m_turner; }
    const ModelTurner& GetTurner() const { return m_turner; }
    const AABB& GetBox() const { return m_box; }

private:
    enum class NodeMode { Full, Position };

    void AddObjectNode(SgNode* node, const CMatrix& frame, NodeMode mode, bool subtree);
    void AddGunNodes(ai::Gun& gun, const CMatrix& frame);
    void MergeGunBox(const ai::Gun& gun);
    void SnapshotVehicle(ai::Vehicle& vehicle);
    void SnapshotGun(ai::Gun& gun);
    void SnapshotCompoundGun(ai::CompoundGun& compound);
    // The model before the camera by the box and the angles; the previous placement stays for an
    // empty box or one without width.
    void PlaceCamera();
    void FrameStep();

    ai::ObjId m_objectId = ai::INVALID_ID;
    ModelTurner m_turner;
    AABB m_box;
};
