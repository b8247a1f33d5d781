-- A level script of the demo level: an effect by the tower, a tower of its own far off, what the
-- camera sees, the storm, and the game's mode.

local fire = CreateEffectTTLed("fire", CVector(286, 2, 90), Quaternion(), 5000)
LOG("level_natives: effect made " .. tostring(fire ~= nil))
local unknown = CreateEffectTTLed("no_such_model", CVector(), Quaternion(), 100)
LOG("level_natives: unknown model makes " .. tostring(unknown))

CreateNodeTTLed("demo_tower", CVector(900, 0, 900), Quaternion(), 0, "script_tower")
LOG("level_natives: node found " .. tostring(GetNodeByName("script_tower") ~= nil))

LOG("level_natives: tower in view " .. tostring(IsSphereVisible(CVector(286, 6, 80), 2)))
LOG("level_natives: deep below in view " .. tostring(IsSphereVisible(CVector(286, -5000, 80), 1)))

SetWeather(3)
SetWeather(40)
LOG("level_natives: weather set")

ChangeMode("GS_GAME")
LOG("level_natives: game speed " .. GetGameSpeed())
