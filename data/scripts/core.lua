-- Start-up script, run by the console once the engine's services are up.

LOG("core.lua: scripting ready")

EXECUTE_SCRIPT("data\\scripts\\completion.lua")
EXECUTE_SCRIPT("data\\scripts\\ai\\ReadMatrix.lua")
