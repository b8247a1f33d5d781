-- A level script of the demo level that makes peace with the traders (1002): the player's side
-- (1100) is neutral to them again.

local objects = GET_GLOBAL_OBJECT("g_ObjContainer")
objects:SetTolerance(1002, 1100, 2.0)
LOG(string.format("sides: peace, traders' tolerance %.1f", objects:GetTolerance(1100, 1002)))
