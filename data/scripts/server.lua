-- Server-side rules of a level, run when a level starts. The game logic calls InitPlayer once
-- the level's objects are loaded and PlayerDead with the position where the player's vehicle
-- was destroyed.

function InitPlayer()
    LOG("server.lua: player ready")
end

function PlayerDead(position)
    LOG(string.format("server.lua: player destroyed at %.1f %.1f %.1f", position.x, position.y, position.z))
end

-- The demo level's bonus collection "DemoBonuses" runs this once its last bonus is taken.
function DemoBonusesDone()
    LOG("server.lua: the demo bonuses are all collected")
    GET_GLOBAL_OBJECT("g_QuestStateManager"):CompleteQuestIfTaken("demo_bonuses")
end

-- The demo level's main quest "demo_main" runs this once it is complete.
function DemoMainComplete()
    LOG("server.lua: the demo's main quest is complete")
end

-- The demo level's current quest target for the GPS arrow: Dust Town's gate while the visit is
-- open, then the first supply drop left while the hunt for them is; nil when neither is open.
function LevelNavpointPos()
    local quests = GET_GLOBAL_OBJECT("g_QuestStateManager")
    local objects = GET_GLOBAL_OBJECT("g_ObjContainer")
    if quests == nil or objects == nil then
        return nil
    end
    local targets = {{"demo_visit_town", {"DustTown_enter"}},
                     {"demo_bonuses", {"DemoBonus1", "DemoBonus2", "DemoBonus3"}}}
    for _, target in ipairs(targets) do
        if quests:IsQuestTaken(target[1]) == 1 and quests:IsQuestComplete(target[1]) ~= 1 then
            for _, name in ipairs(target[2]) do
                local object = objects:GetEntityByObjName(name)
                if object ~= nil then
                    return object:GetPosition()
                end
            end
        end
    end
    return nil
end
