-- A level script of the demo level that pays the local player: money given and taken, the
-- bonuses of a kill, a find and an unknown kind, then what the player has.

local g_Player = GET_GLOBAL_OBJECT("g_Player")

g_Player:AddMoney(500)
g_Player:AddMoney(-200, true)
g_Player:AddMoney(50, false)
g_Player:GiveBonus(1)
g_Player:GiveBonus(8)
g_Player:GiveBonus(15)
LOG("player_money: money " .. g_Player:GetMoney())
LOG("player_money: vehicle " .. tostring(g_Player:GetVehicle() ~= nil))
LOG("player_money: fuel " .. g_Player:GetFuel() .. " of " .. g_Player:GetMaxFuel())
LOG("player_money: game time " .. g_Player:GetGameTimeStr())
