-- The interface objects published to the scripts, run once the first level's interface is
-- loaded: each one that is registered becomes a script global of its name; the others are left
-- out until their window or manager exists.

for _, name in ipairs({"g_CinemaPanel", "HudTimer", "QuestCounter", "BossHp", "Intermission", "Credits",
                       "RepliesManager", "LevelInfoManager", "SavesManager", "MsgManager", "HelpManager"}) do
    local object = GET_GLOBAL_OBJECT(name)
    if object ~= nil then
        _G[name] = object
    end
end

-- The GPS asks for the point its arrow shows every frame: the level script's LevelNavpointPos,
-- which knows the level's quest targets. Without one (or without a target) the GPS shows that
-- the player is at the quest place.
function GetNavpointPos()
    if LevelNavpointPos ~= nil then
        return LevelNavpointPos()
    end
    return nil
end
