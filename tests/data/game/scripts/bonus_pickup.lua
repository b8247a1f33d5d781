-- A level script of the demo level: puts the local player's vehicle down on a named object.

function MoveHaulerOnto(name)
    local target = GET_GLOBAL_OBJECT("g_ObjContainer"):GetEntityByObjName(name)
    local position = target:GetPosition()
    GET_GLOBAL_OBJECT("g_Player"):GetVehicle():SetPosition(CVector(position.x, position.y + 1, position.z))
    LOG("bonus_pickup: onto " .. name)
end
