// The player's transparency policy keeps the player's vehicle in sight: scenery that stands
// between the camera and the vehicle is drawn see-through while the game runs with the turret or
// the race camera. Each Player installs one into the world's scene graph when it is made (the
// scene graph owns it; the last player made wins); without a scene graph nothing is installed.
//
// Once a frame Update takes the vehicle's position and size. The radius reaches from the render
// camera to the far end of the vehicle. A near model of transparency mode 1 becomes see-through
// when its screen rectangle comes within a disc around the vehicle's screen point (the disc's
// radius L is the screen size of 0.8 of the vehicle's width): fully at g_transparencyValue while
// the rectangle reaches into the disc, fading to opaque as the gap grows to L, and towards
// opaque at the far end of the radius (relative distance 0.8 to 1). Models of mode 2 get their
// size and pixel-size factor (kept as the node's object width and transparency start distance).
#pragma once
#include "Core/math/CVector.h"
#include "Engine/scene/TransparencyPolicy.h"

namespace ai {

class PlayerVehicleTransparency final : public TransparencyPolicy {
public:
    // The camera modes in which the scenery fades.
    static constexpr int kTurretCameraMode = 2;
    static constexpr int kRaceCameraMode = 6;

    // Writes the node's transparency; false leaves the node to the scene graph (opaque).
    bool ComputeTransparency(SgNode* node, float relativeDistance) override;
    // The transparent radius; 0 without a vehicle.
    float GetRadius() override;
    // The node's screen size: false with more than two multisamples or without a model.
    bool CheckNode(SgNode* node) override;
    void Update() override;
    // What Update takes from the player's vehicle, given directly.
    void SetVehicle(const CVector& position, const CVector& size);

    bool HasVehicle() const { return m_hasVehicle; }
    const CVector& GetVehiclePosition() const { return m_vehiclePosition; }
    const CVector& GetVehicleSize() const { return m_vehicleSize; }

private:
    bool m_hasVehicle = false;
    CVector m_vehiclePosition{0.0f, 0.0f, 0.0f};
    CVector m_vehicleSize{0.0f, 0.0f, 0.0f};
};

// A new policy into the current scene graph; nothing without one.
void InstallPlayerVehicleTransparency();

}  // namespace ai
