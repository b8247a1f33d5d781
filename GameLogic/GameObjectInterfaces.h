// What the game logic needs of game objects that later subsystems define: the player, the
// player's vehicle and the vehicle parts whose render data the render-request collector changes.
// Their classes implement these beside Obj; an object that does not is treated as having none of
// these operations.
#pragma once

class CVector;
struct CameraParams;

namespace ai {

class Obj;

class IPlayer {
public:
    // The game logic listed the player; in a network game the local player takes its custom skin.
    virtual void OnAddedToGame() = 0;
    // Null when the player is dead or its vehicle removed.
    virtual Obj* GetVehicle() = 0;
    virtual void SetControlInput(const CameraParams& camera) = 0;
    // The fire button of one of the player's weapon groups.
    virtual void SetFireButton(int group, bool pressed) = 0;
    // Rebuilds the info cone from the camera; render-data step only.
    virtual void RefreshInfoCone() = 0;

protected:
    ~IPlayer() = default;
};

class IVehicleControls {
public:
    // Every driving flag off (hand brake and the others).
    virtual void ClearControlFlags() = 0;

protected:
    ~IVehicleControls() = default;
};

class IVehiclePartRenderData {
public:
    virtual void PlaceDecal(const CVector& point1, const CVector& point2, const CVector& point3, int meshGroup,
                            int decalKind) = 0;
    virtual void UpdateMeshGroup(int value1, int value2) = 0;

protected:
    ~IVehiclePartRenderData() = default;
};

IPlayer* AsPlayer(Obj* obj);
IVehicleControls* AsVehicleControls(Obj* obj);
IVehiclePartRenderData* AsVehiclePart(Obj* obj);

}  // namespace ai
