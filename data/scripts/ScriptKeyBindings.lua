-- Key combinations that run Lua instead of raising an impulse. Loaded after the default and the
-- profile bindings; the key-binding writer never saves these, so they live only here.
IMPULSES = GET_GLOBAL_OBJECT "IMPULSES"

IMPULSES:BindKeysToScript("KEY_CONTROL, KEY_SHIFT, KEY_L", "LOG(\"--- log marker ---\")")
