-- A level script of the demo level: how the traders (1002) regard the player's side (1100).

local objects = GET_GLOBAL_OBJECT("g_ObjContainer")
LOG(string.format("sides: traders' tolerance %.1f", objects:GetTolerance(1002, 1100)))
