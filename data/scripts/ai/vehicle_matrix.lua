-- The decision matrix of the demo vehicles. A vehicle moves by default, attacks on an attack
-- command, defends itself on a defend command and stays dead once dead. Commands: 1 move, 2 attack
-- (target id), 3 defend, 4 dead. The state functions are the vehicle's hooks VehicleAIOnMove,
-- VehicleAIOnAttack, VehicleAIOnDefend and VehicleAIOnDead.

function BuildMatrix()
    local matrix = g_AIManager:CreateNewDecisionMatrix()
    matrix:AddState("Move", "VehicleAIOnMove")
    matrix:AddState("Attack", "VehicleAIOnAttack")
    matrix:AddState("Defend", "VehicleAIOnDefend")
    matrix:AddState("Dead", "VehicleAIOnDead")
    matrix:AddSignal("OnMove", "S1", "")
    matrix:AddSignal("OnAttack", "S2", "")
    matrix:AddSignal("OnDefend", "S3", "")
    matrix:AddSignal("OnDead", "S4", "")
    matrix:FitMatrix()
    matrix:SetDefaultState("Move")
    for _, state in ipairs({"Move", "Attack", "Defend"}) do
        matrix:AddCommand(state, "OnMove", "Move")
        matrix:AddTemporaryParam("AIGetCmdParam1")
        matrix:AddCommand(state, "OnAttack", "Attack")
        matrix:AddCommand(state, "OnDefend", "Defend")
        matrix:AddCommand(state, "OnDead", "Dead")
    end
    return matrix
end
