// A formation is the moving frame of reference of a team's vehicles: a position on the ground
// plane and a heading that drive along a route (a PathRequest) at the formation's own speed and
// turning rate, and a target place (a slot) for each vehicle laid out along the shape of the
// formation's prototype (FormationPrototypeInfo.h). The team makes it from the prototype its own
// prototype names, adds and removes its vehicles, places it, attaches routes and hands the slot
// positions to its vehicles as destinations; each update the formation slows down while a
// vehicle lags behind its slot and speeds up again, to at most twice the cruising speed of its
// slowest vehicle.
//
// The shape's +z axis points along the heading and its x axis along (heading.z, 0, -heading.x);
// slots lie one shape unit (DistBetweenVehicles world units) apart along the polyline, centred
// on the anchor and pushed inward so that they stay on the shape. The vehicles are kept by id;
// one that is gone is skipped. The route belongs to the team, which detaches it before it goes.
//
// Saved after Obj's attributes: "DistBetweenVehicles", "Pos", "Direction", "LinearVelocity",
// "AngularVelocity" and "NumPathPoint"; the slots are not saved. Objects come only from their
// prototype. Main thread only.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/math/CVector.h"
#include "Core/math/CVector2.h"
#include "GameLogic/GameObjectInterfaces.h"
#include "GameLogic/Objects/Base/Obj.h"

#include <cstdint>

namespace ai {

class FormationPrototypeInfo;
class PathRequest;
class Vehicle;

class Formation : public Obj, public IFormation {
public:
    explicit Formation(const FormationPrototypeInfo* prototype);

    // Asserts "Object cannot be cloned" and gives null.
    Object* Clone() const override;
    // Towards the path point being driven to; nothing without a route inside its points.
    void Update(float dt, int updateKind) override;
    void LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    void SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    // A circle of radius 3 around every vehicle's slot.
    void DrawDebugGeoms(IDebugPrimitives& draw) const override;

    // Appended; beyond the prototype's most vehicles an error line and the critical-error
    // assertion, and appended all the same.
    void AddVehicle(const Vehicle* vehicle);
    // The first entry of the vehicle; nothing when it has none.
    void RemoveVehicle(const Vehicle* vehicle);
    int GetNumVehicles() const { return int(m_vehicles.size()); }

    // The world position of slot index among count slots and the heading. An index without a
    // slot (-1, or past the slots the shape holds) gives the formation's position.
    void GetSlotPosition(int index, int count, CVector& position, CVector& heading) const;
    // Attaches the route (or none). A route of fewer than two points drives nowhere; otherwise
    // the formation drives to point 1 when restarted or when it had no point, else it goes on to
    // the point it was driving to.
    void SetPath(const PathRequest* path, bool restart);
    bool IsMovingAlongPath() const override;
    int GetNumPathPoint() const { return m_numPathPoint; }

    // The height is always 0.
    void SetPosition(const CVector& position) { m_pos = CVector(position.x, 0.0f, position.z); }
    const CVector& GetPosition() const { return m_pos; }
    // Stored as given, not normalised.
    void SetDirection(const CVector& direction) { m_direction = direction; }
    CVector GetDirection() const override { return m_direction; }
    void SetLinearVelocity(float velocity) { m_linearVelocity = velocity; }
    float GetLinearVelocity() const { return m_linearVelocity; }
    void SetAngularVelocity(float velocity) { m_angularVelocity = velocity; }
    float GetAngularVelocity() const { return m_angularVelocity; }
    void SetDistBetweenVehicles(float distance) { m_distBetweenVehicles = distance; }
    float GetDistBetweenVehicles() const { return m_distBetweenVehicles; }
    int32_t GetMaxVehicles() const { return m_maxVehicles; }

    // The steps of an update along d, the unit direction to the target point.
    void AdjustSpeed(const CVector& d);
    void TurnTowards(float dt, const CVector& d);
    void MoveAlong(float dt, const CVector& d, const CVector& target);

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    const FormationPrototypeInfo& Prototype() const;
    void ComputeSlots(int count) const;
    // The vehicles that are still there, in the order added.
    tkx::Vector<const Vehicle*> LiveVehicles() const;

    float m_distBetweenVehicles = 30.0f;
    int32_t m_maxVehicles = 0;
    float m_linearVelocity = 0.0f;
    float m_angularVelocity = 0.0f;
    CVector m_pos{0.0f, 0.0f, 0.0f};
    CVector m_direction{0.0f, 0.0f, 1.0f};
    // The slot offsets for the last count asked for, in shape units.
    mutable tkx::Vector<CVector2> m_slots;
    mutable int m_slotCount = -1;
    const PathRequest* m_path = nullptr;
    int32_t m_numPathPoint = -1;
    tkx::Vector<ObjId> m_vehicles;
};

}  // namespace ai
