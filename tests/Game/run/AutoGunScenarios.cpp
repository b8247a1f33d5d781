// The raiders' static auto gun beside the demo road in the running game: it finds the player's
// hauler driving past, aims at where the hauler was a moment ago (the log's aim points trail the
// hauler), is drawn with the hauler's recollection under ai_vehicle_debug, and the hauler's kill
// pays the bonus of a hard enemy and leaves the wreck.
#include "Core/cvar/EngineConfig.h"
#include "Engine/CameraParams.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/DamageInfo.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Guns/Gun.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/StaticAutoGun.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameRun.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

namespace gamerun {

namespace {

// The road the hauler drives east along, past the gun.
constexpr float kRoadZ = 413.0f;

// The colours of the overlay's lines: the recollection's trail and the gun's aim line.
int PixelsOf(const Picture& picture, bool green)
{
    int count = 0;
    for (size_t i = 0; i + 2 < picture.rgb.size(); i += 3) {
        const uint8_t r = picture.rgb[i], g = picture.rgb[i + 1], b = picture.rgb[i + 2];
        count += (green ? g > 200 && r < 80 : r > 200 && g < 80) && b < 80 ? 1 : 0;
    }
    return count;
}

struct AimLine {
    float aimX = 0.0f;
    float aimZ = 0.0f;
    float targetX = 0.0f;
};

// The gun's aim lines of the log: the aim point's x and the target's x.
std::vector<AimLine> AimLines(const std::vector<std::string>& log)
{
    std::vector<AimLine> lines;
    for (const std::string& text : log) {
        const size_t at = text.find("Static auto gun ");
        AimLine line;
        float y = 0.0f, ty = 0.0f, tz = 0.0f;
        int gun = 0, target = 0;
        if (at != std::string::npos &&
            std::sscanf(text.c_str() + at, "Static auto gun %d aims at %d: (%f %f %f), the target at (%f %f %f)", &gun,
                        &target, &line.aimX, &y, &line.aimZ, &line.targetX, &ty, &tz) == 8)
            lines.push_back(line);
    }
    return lines;
}

}  // namespace

TEST_F(GameRun, TheRoadGunAimsWhereThePlayerWasAndPaysForItsKill)
{
    ASSERT_NO_FATAL_FAILURE(StartTesterOnDemo());
    ai::Vehicle* hauler = PlayerVehicle();
    ASSERT_NE(hauler, nullptr);
    auto* gun = dynamic_cast<ai::StaticAutoGun*>(
        ai::theObjects->GetEntityByObjId(ai::theObjects->GetObjIdByName("RoadAutoGun")));
    ASSERT_NE(gun, nullptr) << "the live world places the road's gun";
    ASSERT_NE(gun->GetCannon(), nullptr);

    // The hauler drives east along the road at 4 units a second, into the gun's look sphere from
    // outside it; the search finds it more than 1.5 s after its jump from the start.
    const auto driveTo = [&](int frame) {
        hauler->SetGamePositionOnGround(CVector(192.0f + 0.16f * float(frame), 0.0f, kRoadZ));
        Step();
    };
    for (int frame = 0; frame < 150; ++frame)
        driveTo(frame);
    EXPECT_NE(hauler->GetRecollectionId(), ai::INVALID_ID) << "the player's vehicle keeps its recollection";
    EXPECT_EQ(gun->GetTargetId(), hauler->GetId());
    EXPECT_LT(gun->GetCannon()->GetShellsInCurrentCharge(), gun->GetCannon()->GetChargeSize()) << "the cannon fired";
    const std::vector<AimLine> aims = AimLines(Log());
    ASSERT_GE(aims.size(), 2u);
    // An aim at the hauler's place before its jump onto the road (a search soon after the jump)
    // is off the road and not ahead of it.
    for (const AimLine& aim : aims) {
        if (std::abs(aim.aimZ - kRoadZ) < 2.0f) {
            EXPECT_LE(aim.aimX, aim.targetX + 0.5f) << "never ahead of the hauler";
        }
    }
    EXPECT_TRUE(std::any_of(aims.begin(), aims.end(), [](const AimLine& aim) { return aim.aimX < aim.targetX - 1.0f; }))
        << "the aim trails the hauler";

    // Seen low from the north of the road, the trail running off to the right behind the hauler
    // and the gun beyond the road on the left: from higher up the road's surface covers the trail,
    // which is drawn at the hauler's origin.
    CameraParams& camera = game().GetCamera();
    camera.WorldOrigin = hauler->GetPosition() + CVector(-6.0f, 3.0f, 12.0f);
    camera.RotYaw = std::numbers::pi_v<float>;
    camera.RotPitch = -0.2f;
    driveTo(150);
    const Picture plain = Shot("autogun_road", false);
    CVAR(ai_vehicle_debug).SetFromString("1", false);
    CVAR(ai_physicobject_debug).SetFromString("1", false);
    driveTo(151);
    const Picture debug = Shot("autogun_road_debug", false);
    CVAR(ai_vehicle_debug).SetFromString("0", false);
    CVAR(ai_physicobject_debug).SetFromString("0", false);
    EXPECT_GT(PixelsOf(debug, true), PixelsOf(plain, true) + 20) << "the recollection's green trail";
    EXPECT_GT(PixelsOf(debug, false), PixelsOf(plain, false) + 20) << "the red samples and the aim line";

    // Standing still, the hauler is where it was: the gun's bullets find it.
    const float standingHealth = hauler->GetHealthValue().GetValue();
    StepFrames(60);
    EXPECT_LT(hauler->GetHealthValue().GetValue(), standingHealth) << "the gun's bullets hit the standing hauler";

    game().events.clear();
    ai::DamageInfo kill;
    kill.source = hauler->GetId();
    kill.damage = 500.0f;
    gun->TakeDamage(kill);
    StepFrames(2);
    EXPECT_TRUE(gun->IsDead());
    EXPECT_EQ(gun->GetCannon(), nullptr);
    EXPECT_TRUE(LoggedInOrder({"Static auto gun destroyed: StaticAutoGun id"}));
    const bool bonus = std::any_of(game().events.begin(), game().events.end(), [](const SentEvent& event) {
        return event == SentEvent{ai::AE_PLAYER_NOTICE, ai::kNoticeBonus, 100};
    });
    EXPECT_TRUE(bonus) << "the hard enemy's bonus";
    camera.WorldOrigin = gun->GetPosition() + CVector(0.0f, 6.0f, -14.0f);
    camera.RotYaw = 0.0f;
    camera.RotPitch = -0.35f;
    StepFrames(10);
    Shot("autogun_wreck", false);
}

}  // namespace gamerun
