// The demo sounds and music, all written by this program and the same bytes on every run:
// under sounds/ an interface click (40 ms), a low engine hum that loops without a seam (1 s),
// a beep, a door opening and closing, a siren's rise, wail and fall, the rain of the rain
// weathers, a gun's recharge, a vehicle's horn, gunfire, a bullet's impact and an explosion,
// and the interface sounds under sounds/ui, the town ambience loops under sounds/ambience and the picture dialog's horn under if/art,
// all mono 16-bit WAV at 22,050 Hz as the sound manager expects of 3D sounds; under music/
// short stereo Ogg Vorbis tracks of four seconds at 22,050 Hz: two themes, the loops of the
// music blocks and one track in each of the player's music folders.
#pragma once
#include <string>
#include <vector>

namespace soundgen {

constexpr int kDemoRate = 22050;

// Values in -1..1, one channel.
std::vector<float> MakeClick();
std::vector<float> MakeEngineHum();
// The interface's window-animation sounds (ui/anim_move.wav, ui/anim_stop.wav).
std::vector<float> MakeAnimationMove();
std::vector<float> MakeAnimationStop();
// A 1 kHz beep of 150 ms.
std::vector<float> MakeBeep();
// Noise bursts: a rising creak and a falling thump.
std::vector<float> MakeDoorOpen();
std::vector<float> MakeDoorClose();
// A siren's rise (400 to 800 Hz), a wail that loops without a seam, and its fall.
std::vector<float> MakeSirenStart();
std::vector<float> MakeSirenLoop();
std::vector<float> MakeSirenEnd();
// Stereo, interleaved: a calm track over a steady 220 Hz drone and a faster one over 110 Hz.
std::vector<float> MakeMenuTheme();
std::vector<float> MakeBattleTheme();
// Stereo loops of the in-game music blocks (driving, alarm, battle) and the player's own
// tracks (music/CustomPeace, music/CustomBattle).
std::vector<float> MakeDrivingLoop();
std::vector<float> MakeAlarmLoop();
std::vector<float> MakeBattleLoop();
std::vector<float> MakeCustomPeace();
std::vector<float> MakeCustomBattle();
// The picture dialog's looping truck horn (if/art/horn.wav).
std::vector<float> MakeDepotHorn();
// Mono loops of one second for the town interiors (sounds/ambience).
std::vector<float> MakeShopAmbience();
std::vector<float> MakeWorkshopAmbience();
// The rain weathers' mono loop of two seconds (sounds/rain.wav).
std::vector<float> MakeRain();
// A gun's recharge (sounds/weapon_recharge.wav, 300 ms) and a vehicle's single honk
// (sounds/vehicle_horn.wav, 450 ms).
std::vector<float> MakeWeaponRecharge();
std::vector<float> MakeVehicleHorn();
// Combat: a cannon's or shotgun's shot (sounds/gun_shot.wav, 350 ms), a machine gun's burst that
// loops (sounds/machine_gun_burst.wav, 400 ms), a bullet striking (sounds/bullet_impact.wav,
// 150 ms) and an explosion (sounds/explosion.wav, 900 ms).
std::vector<float> MakeGunShot();
std::vector<float> MakeMachineGunBurst();
std::vector<float> MakeBulletImpact();
std::vector<float> MakeExplosion();

// Writes mono 16-bit WAV at kDemoRate; false when the file can't be written.
bool WriteMonoWav(const std::string& path, const std::vector<float>& values);
// Writes stereo Ogg Vorbis at kDemoRate with a fixed stream serial number (the encoder picks a
// random one); false when the file can't be written.
bool WriteStereoOgg(const std::string& path, const std::vector<float>& values);
// Writes every demo sound under dataFolder/sounds (the horn under dataFolder/if/art) and every
// track under dataFolder/music; false when a file can't be written.
bool WriteDemoSounds(const std::string& dataFolder);

}  // namespace soundgen
