-- A level script of the demo level that paints the local player's hauler with a custom skin:
-- the trade mask in red, green and blue (colours above 0x7fffffff pass as their negative ints).

local g_Player = GET_GLOBAL_OBJECT("g_Player")

g_Player:SetCustomSkin(0, -65536, -16711936, -16776961)
LOG("player_skin: painted")
