-- A console script of the demo level: the intro flight queued through the cinematic object with
-- its fades, then the cinematic mode asked for.

local cinematic = GetCinematic()
LOG("cinematic_intro: paths loaded " .. tostring(cinematic:Load("camera_paths.xml")))
cinematic:SetPath("intro")
SetCinematicFadeParams(1, 1)
cinematic:Play(8)
cinematic:StartCinematic()
ChangeMode("GS_CINEMATIC")
LOG("cinematic_intro: asked")
