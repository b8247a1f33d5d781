-- A console script of the demo level: the intro flight with its fades and two messages queued on
-- the cinema panel, Dust Town's radio call with its portrait and, two seconds after it, the
-- scrolling story; then the cinematic mode asked for.

local cinematic = GetCinematic()
LOG("cinematic_messages: paths loaded " .. tostring(cinematic:Load("camera_paths.xml")))
cinematic:SetPath("intro")
SetCinematicFadeParams(1, 1)
cinematic:Play(8)
cinematic:StartCinematic()
g_CinemaPanel:AddMessage(20, 0)
g_CinemaPanel:AddMessage(21, 2)
ChangeMode("GS_CINEMATIC")
LOG("cinematic_messages: asked")
