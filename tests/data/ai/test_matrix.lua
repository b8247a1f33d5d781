-- The decision matrix of the AI tests and of decision_matrix_demo. Its owner idles, moves to the
-- position of a move command through a sublevel that drives until it arrives, and attacks the
-- target of an attack command; an attack during a move lies on top of the move, which goes on
-- when the attack ends. Commands: 1 move (position), 2 attack (target id), 3 stop. The state
-- functions are registered by the test: IdleFn, MoveFn, AttackFn (1 when the attack is over),
-- DriveFn (1 on arrival), ArriveFn and the move signal's SignalFn (not 0: the move command is
-- done as soon as it is given).

local function BuildMoveSteps()
    local steps = g_AIManager:CreateNewDecisionMatrix()
    steps:AddState("Drive", "DriveFn")
    steps:AddState("Arrive", "ArriveFn")
    steps:AddSignal("Reached", "", "")
    steps:FitMatrix()
    steps:SetRetValueInterpretation("Drive", "S1", "Reached")
    steps:AddCommand("Drive", "Reached", "Arrive")
    steps:SetDefaultState("Drive")
    steps:SetExitState("Arrive")
    return steps
end

function BuildMatrix()
    local matrix = g_AIManager:CreateNewDecisionMatrix()
    matrix:AddState("Idle", "IdleFn")
    matrix:AddState("Move", "MoveFn")
    matrix:AddState("Attack", "AttackFn")
    matrix:AddSignal("OnMove", "S1", "SignalFn")
    matrix:AddSignal("OnAttack", "S2", "")
    matrix:AddSignal("OnStop", "S3", "")
    matrix:FitMatrix()
    matrix:SetDefaultState("Idle")
    for _, state in ipairs({"Idle", "Move", "Attack"}) do
        matrix:AddTemporaryParam("AIGetCmdParam1")
        matrix:AddCommand(state, "OnMove", "Move")
        matrix:AddTemporaryParam("AIGetCmdParam1")
        matrix:AddCommand(state, "OnAttack", "Attack")
        matrix:AddCommand(state, "OnStop", "Idle")
    end
    matrix:SetSaveStackFlag("Move", "OnAttack")
    matrix:SetRetValueInterpretation("Attack", "S1", "STACK_POP")
    matrix:AddSublevel("Move", BuildMoveSteps())
    return matrix
end
