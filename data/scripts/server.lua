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
