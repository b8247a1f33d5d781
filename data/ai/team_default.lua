-- The decision matrix of teams. Upper states Idle, Move and Attack; command 1 (S1) moves, 2 (S2)
-- attacks the id-typed target, 3 (S3) stops. Move runs the sublevel StartSearch -> PathFind ->
-- MoveAlongPath -> Done (a team on an external path goes straight to MoveAlongPath); Attack runs
-- StartAttack -> AttackOrder -> AttackEnd, until no vehicle attacks any more. The state functions
-- are the team's TeamAI* functions; a function's return value n raises the signal its state maps
-- to slot Sn.

local function BuildMoveSublevel()
    local move = g_AIManager:CreateNewDecisionMatrix()
    move:AddState("StartSearch", "TeamAIOnStartSearch")
    move:AddState("PathFind", "TeamAIOnPathFind")
    move:AddState("MoveAlongPath", "TeamAIOnMoveAlongPath")
    move:AddState("Reached", "TeamAIOnTargetReached")
    move:AddState("Unreachable", "TeamAIOnTargetUnreachable")
    move:AddState("Done", "TeamAIOnMoveFinished")
    move:AddSignal("Searching", "", "")
    move:AddSignal("Found", "", "")
    move:AddSignal("External", "", "")
    move:AddSignal("Failed", "", "")
    move:AddSignal("Finished", "", "")
    move:FitMatrix()
    move:SetDefaultState("StartSearch")
    move:SetExitState("Done")
    move:SetRetValueInterpretation("StartSearch", "S1", "Searching")
    move:SetRetValueInterpretation("StartSearch", "S2", "Failed")
    move:SetRetValueInterpretation("StartSearch", "S3", "External")
    move:SetRetValueInterpretation("PathFind", "S1", "Found")
    move:SetRetValueInterpretation("PathFind", "S3", "Failed")
    move:SetRetValueInterpretation("MoveAlongPath", "S1", "Finished")
    move:SetRetValueInterpretation("Reached", "S1", "Finished")
    move:SetRetValueInterpretation("Unreachable", "S1", "Finished")
    move:AddCommand("StartSearch", "Searching", "PathFind")
    move:AddCommand("StartSearch", "External", "MoveAlongPath")
    move:AddCommand("StartSearch", "Failed", "Unreachable")
    move:AddCommand("PathFind", "Found", "MoveAlongPath")
    move:AddCommand("PathFind", "Failed", "Unreachable")
    move:AddCommand("MoveAlongPath", "Finished", "Reached")
    move:AddCommand("Reached", "Finished", "Done")
    move:AddCommand("Unreachable", "Finished", "Done")
    return move
end

local function BuildAttackSublevel()
    local attack = g_AIManager:CreateNewDecisionMatrix()
    attack:AddState("StartAttack", "TeamAIOnStartAttack")
    attack:AddState("AttackOrder", "TeamAIOnAttackOrder")
    attack:AddState("AttackEnd", "TeamAIOnEnemyDestroyed")
    attack:AddSignal("Next", "", "")
    attack:FitMatrix()
    attack:SetDefaultState("StartAttack")
    attack:SetExitState("AttackEnd")
    attack:SetRetValueInterpretation("StartAttack", "S1", "Next")
    attack:SetRetValueInterpretation("AttackOrder", "S1", "Next")
    attack:AddCommand("StartAttack", "Next", "AttackOrder")
    attack:AddCommand("AttackOrder", "Next", "AttackEnd")
    return attack
end

function BuildMatrix()
    local matrix = g_AIManager:CreateNewDecisionMatrix()
    matrix:AddState("Idle", "TeamAIOnIdle")
    matrix:AddState("Move", "TeamAIOnMove")
    matrix:AddState("Attack", "TeamAIOnAttack")
    matrix:AddSignal("OnMove", "S1", "")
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
    matrix:AddSublevel("Move", BuildMoveSublevel())
    matrix:AddSublevel("Attack", BuildAttackSublevel())
    return matrix
end
