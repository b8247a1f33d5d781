// A BulletLauncher is the gun of machine guns, cannons and shotguns: each shot launches its
// prototype's number of bullets (Bullet.h) from the fire point, each in a random direction within
// the spread cone about the fire direction, every tracer-range-th bullet of the gun with a tracer
// hung on the barrel node. The property Accuracy (32) reads and sets the cone: 100 is no spread,
// 0 the global MaxGroupingAngle. Objects come from its prototypes only
// (BulletLauncherPrototypeInfo.h).
#pragma once
#include "GameLogic/Objects/Guns/Gun.h"

namespace ai {

class Bullet;
class BulletLauncherPrototypeInfo;

class BulletLauncher : public Gun {
public:
    explicit BulletLauncher(const BulletLauncherPrototypeInfo* prototype);

    // Counts the shot, then makes and launches its bullets; a shell prototype that makes no
    // bullet skips it.
    void Fire() override;
    // The damage shared among the bullets of a shot.
    float GetDamagePerShell() const override;
    uint32_t GetBulletsPerShot() const { return m_bulletsPerShot; }
    // 100 - grouping angle / maximum x 100, within 0 to 100.
    float GetAccuracy() const;
    float GetGroupingAngle() const { return m_groupingAngle; }
    int GetTracerCounter() const { return m_tracerCounter; }

    void GetPropertyNames(tkx::Set<CStr>& names) const override;
    void GetPropertyIds(tkx::Set<int>& ids) const override;
    int GetPropertyId(const char* name) const override;
    CStr GetPropertyName(int id) const override;
    bool SetPropertyById(int id, const tkx::AIParam& value) override;
    bool GetPropertyByIndex(int id, tkx::AIParam& value) const override;
    bool GetDefaultPropertyByIndex(int id, tkx::AIParam& value) const override;

    // The property name Accuracy.
    static void RegisterProperties();
    static PropertyRegistry& GetBulletLauncherPropertyRegistry();

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    const BulletLauncherPrototypeInfo* GetBulletLauncherPrototype() const;
    // Counts the bullet and, at every tracer-range-th, hangs a tracer on the barrel node.
    void AddTracer(Bullet& bullet);

    uint32_t m_bulletsPerShot;
    float m_groupingAngle;
    int32_t m_tracerCounter = 0;
};

}  // namespace ai
