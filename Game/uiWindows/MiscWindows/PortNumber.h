// The UDP ports a player may give the multiplayer dialogs: 1 to 65535.
#pragma once

inline bool IsPortNumber(long long value)
{
    return value >= 1 && value <= 65535;
}
