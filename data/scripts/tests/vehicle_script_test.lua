-- Drives the demo vehicles through their script methods on flat_test: the speed and torque
-- limits, the path, the trailer, the guns, the horn and a soft death. Each check gives one line;
-- the headless check vehicle_script_lua compares them with its list.

local objects = GET_GLOBAL_OBJECT("g_ObjContainer")
local lines = {}

local function check(name, value)
    table.insert(lines, name .. ": " .. tostring(value))
end

local function new_vehicle(prototype, name, x, z)
    local id = objects:CreateNewObject(objects:GetPrototypeId(prototype), name, -1, 1)
    local vehicle = objects:GetEntityByObjId(id)
    if vehicle then
        vehicle:SetGamePositionOnGround(CVector(x, 0, z))
    end
    return vehicle
end

local function distance_from(object, x, z)
    local position = object:GetPosition()
    local dx, dz = position.x - x, position.z - z
    return math.sqrt(dx * dx + dz * dz)
end

-- The hauler made, its limits tried and restored, a trailer attached, and sent along
-- "drive_square".
function vehicle_script_start()
    lines = {}
    local hauler = new_vehicle("dustHauler", "scriptHauler", 200, 600)
    check("hauler made", hauler ~= nil)
    if not hauler then
        return table.concat(lines, "\n")
    end
    local cabinSpeed, cabinTorque = hauler:GetMaxSpeed(), hauler:GetMaxTorque()
    hauler:SetMaxSpeed(30)
    hauler:LimitMaxSpeed(20)
    hauler:SetCruisingSpeed(500)
    check("cruising speed under the limit", hauler:GetCruisingSpeed())
    hauler:UnlimitMaxSpeed()
    check("max speed without the limit", hauler:GetMaxSpeed())
    hauler:SetMaxTorque(80)
    hauler:SetForcedMaxTorque(50)
    check("forced max torque", hauler:GetMaxTorque())
    hauler:ResetForcedMaxTorque()
    check("cabin max torque", hauler:GetMaxTorque())
    hauler:SetMaxSpeed(cabinSpeed)
    hauler:SetMaxTorque(cabinTorque)

    hauler:SetCruisingSpeed(10)
    hauler:AttachTrailer("haulerTrailer")
    check("trailer attached", hauler:TrailerExists() == 1)
    hauler:SetExternalPathByName("drive_square")
    check("cruising speed for the path", hauler:GetCruisingSpeed())
    return table.concat(lines, "\n")
end

-- After the drive: how far the hauler came with its trailer, the horn, and a second truck
-- without its guns and soft-killed.
function vehicle_script_after_drive(startX, startZ)
    lines = {}
    local hauler = objects:GetEntityByObjName("scriptHauler")
    check("driven away from the start", distance_from(hauler, startX, startZ) > 20)
    local trailer = hauler:GetTrailer()
    check("trailer towed along", trailer ~= nil and distance_from(trailer, startX, startZ) > 15)
    hauler:SetHorn(true)
    check("horn", hauler:GetHorn() == 1)

    local truck = new_vehicle("raiderSniper", "scriptTruck", 260, 600)
    local guns = truck:TakeOffAllGuns()
    local count = 0
    for _ in pairs(guns.AsNumList) do
        count = count + 1
    end
    check("guns taken off", count)
    check("guns left", #truck:TakeOffAllGuns().AsNumList)
    truck:SoftDeath()
    check("second truck soft-killed", truck:IsAlive() ~= 1)
    return table.concat(lines, "\n")
end
