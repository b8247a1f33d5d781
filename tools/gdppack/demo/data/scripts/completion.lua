-- Console completion, run by core.lua at start-up. It is packed into the demo archive, so every
-- run reads at least one script through an archive.

-- Completion of a word typed on a Lua console line: the global names that begin with the word,
-- narrowed to the longest beginning they share. The word itself when nothing matches.
function _GET_MOST_APPROPRIATE_GLOBAL_NAME(word)
    local common = nil
    for name in pairs(_G) do
        if type(name) == "string" and string.sub(name, 1, string.len(word)) == word then
            if common == nil then
                common = name
            else
                local length = 0
                while length < string.len(common) and string.sub(common, length + 1, length + 1) == string.sub(name, length + 1, length + 1) do
                    length = length + 1
                end
                common = string.sub(common, 1, length)
            end
        end
    end
    return common or word
end
