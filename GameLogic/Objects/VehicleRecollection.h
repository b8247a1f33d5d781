// A vehicle recollection remembers where one vehicle has been during the last three seconds, so
// that enemies can aim at where the player's vehicle was a moment ago. The player's vehicle keeps
// one outside network games (Vehicle::UpdateRecollection) and answers Vehicle::GetAimPoint from
// it. Each update takes a sample of the vehicle's reference point when the newest one is more
// than 0.3 s old and drops the samples older than 3 s; a vehicle that is gone ends the
// recollection. GetPositionAt interpolates between the samples, or extrapolates beyond them.
//
// Its saved state (the runtime element) is "VehicleId", "CurTime" and an "Items" child with an
// "Item" ("Position", "Time") per sample, oldest first. Objects come only from the prototype
// "vehicleRecollection" (VehicleRecollectionPrototypeInfo.h).
#pragma once
#include "Core/math/CVector.h"
#include "GameLogic/GameObjectInterfaces.h"
#include "GameLogic/Objects/Base/Obj.h"

#include <deque>

namespace ai {

class PhysicObj;

struct RecollectionItem {
    CVector position;
    // The recollection's clock when the sample was taken.
    float time = 0.0f;
};

class VehicleRecollection : public Obj, public IVehicleRecollection {
public:
    using Items = std::deque<RecollectionItem, tkx::KernelAllocator<RecollectionItem>>;

    static constexpr float kHistoryLength = 3.0f;
    static constexpr float kSampleInterval = 0.3f;

    explicit VehicleRecollection(const PrototypeInfo* prototype);

    // Asserts "Object cannot be cloned" and gives null.
    Object* Clone() const override;
    // Obj's, then the history forgotten and the clock back at 0.
    void PassToAnotherMap() override;
    void Update(float dt, int updateKind) override;
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    // A red cross at every sample, green lines between them and a yellow cross at the position
    // of the current difficulty level's shooting delay ago.
    void DrawDebugGeoms(IDebugPrimitives& draw) const override;

    // Starts remembering the vehicle from an empty history and a clock at 0.
    void Attach(Obj* vehicle) override;
    // Where the vehicle was that many seconds ago (PositionAt).
    CVector GetPositionAt(float secondsAgo) override { return PositionAt(secondsAgo); }

    const Items& GetItems() const { return m_items; }
    ObjId GetVehicleId() const { return m_vehicleId; }
    float GetCurTime() const { return m_curTime; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    // The live position while nothing is remembered (zero without the vehicle), else the
    // samples interpolated or extrapolated.
    CVector PositionAt(float secondsAgo) const;
    const PhysicObj* FindVehicle() const;
    void DropOldItems();

    Items m_items;
    ObjId m_vehicleId = INVALID_ID;
    float m_curTime = 0.0f;
};

}  // namespace ai
