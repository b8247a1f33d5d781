-- Decision matrices. When a prototype names a matrix file, the AI manager calls ReadMatrix with
-- the file's name and keeps the DecisionMatrix it returns. The file runs through the engine's
-- script loader and defines the global function BuildMatrix, which builds the matrix with
-- g_AIManager:CreateNewDecisionMatrix() and the matrix's methods and returns it:
--
--     function BuildMatrix()
--         local matrix = g_AIManager:CreateNewDecisionMatrix()
--         matrix:AddState("Idle", "TeamAIOnIdle")
--         ...
--         return matrix
--     end

function ReadMatrix(fileName)
    g_AIManager = GET_GLOBAL_OBJECT("g_AIManager")
    BuildMatrix = nil
    EXECUTE_SCRIPT(fileName)
    local build = BuildMatrix
    BuildMatrix = nil
    if type(build) ~= "function" then
        LOG("Error: the matrix file " .. fileName .. " defines no BuildMatrix")
        return nil
    end
    return build()
end
