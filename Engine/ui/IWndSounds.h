// The interface sounds windows play for their animations: by name through the interface
// server's sound table, stopped through the sound manager by the handle PlaySound gave. The
// window station holds it (WndStation::SetSounds); while it has none, windows are silent.
#pragma once

class CStr;

class IWndSounds {
public:
    // looped null: the sound's own loop setting. -1 when nothing plays.
    virtual int PlaySound(const CStr& name, const bool* looped) = 0;
    virtual void StopSound(int handle) = 0;

protected:
    ~IWndSounds() = default;
};
