// A sound library table that records every call as a line of text ("setVolume 4096 160") and
// answers from settings the test makes: files known by name with their length, channel count and
// frequency, channels handed out lowest first with a generation above the channel number, and the
// volume and pause state last set on each channel. The table's entries are plain functions, so
// there is one instance per process; Reset clears it. Samples are named "S1", "S2"..., streams
// "T1"... and a stream's sample "T1.S" in the recorded lines.
#pragma once
#include "platform/sound/SoundLibrary.h"

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace test {

class RecordingSoundLibrary {
public:
    struct File {
        int lengthMs = 500;
        bool mono = true;
        int frequency = 22050;
    };
    struct Channel {
        bool busy = false;
        bool paused = false;
        int volume = -1;
        int handle = -1;
    };

    static RecordingSoundLibrary& Instance()
    {
        static RecordingSoundLibrary library;
        return library;
    }
    static const platform::SoundLibrary* Table();

    void Reset() { *this = RecordingSoundLibrary(); }
    std::vector<std::string> TakeCalls()
    {
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }
    // A playback that ended by itself: the channel no longer plays.
    void EndPlayback(int channel) { channels[channel].busy = false; }
    int ChannelVolume(int channel) const { return channels[channel].volume; }

    bool initResult = true;
    int error = 0;
    int channelCount = 32;
    std::map<std::string, File> files;
    std::vector<Channel> channels;
    std::vector<std::string> calls;
    int initChannels = -1;

    // Bookkeeping of the fake.
    struct Object {
        std::string name;
        unsigned mode = 0;
        File file;
    };
    std::map<uintptr_t, Object> objects;
    uintptr_t nextHandle = 0x1000;
    int made = 0;
    int generation = 1;

    std::string Name(const void* handle) const
    {
        const auto found = objects.find(reinterpret_cast<uintptr_t>(handle));
        return found == objects.end() ? "null" : found->second.name;
    }
    Object* Find(const void* handle)
    {
        const auto found = objects.find(reinterpret_cast<uintptr_t>(handle));
        return found == objects.end() ? nullptr : &found->second;
    }
    // Null when the file is unknown.
    uintptr_t Make(const char* prefix, const char* file, unsigned mode)
    {
        const auto found = files.find(file);
        if (found == files.end())
            return 0;
        const uintptr_t handle = nextHandle += 0x10;
        const unsigned reported = (mode & ~platform::kSoundMono) | (found->second.mono ? platform::kSoundMono : 0);
        objects[handle] = {prefix + std::to_string(++made), reported, found->second};
        objects[handle + 1] = {objects[handle].name + ".S", reported, found->second};
        return handle;
    }
    int Play()
    {
        for (int i = 0; i < static_cast<int>(channels.size()); ++i) {
            if (channels[i].busy)
                continue;
            channels[i] = {true, true, channels[i].volume, (generation++ << 12) | i};
            return channels[i].handle;
        }
        return -1;
    }
    // The channels a handle, a bare number or all channels address; empty when refused.
    std::vector<Channel*> Address(int handle)
    {
        std::vector<Channel*> addressed;
        if (handle == platform::kAllChannels) {
            for (Channel& channel : channels)
                addressed.push_back(&channel);
            return addressed;
        }
        const int number = handle & platform::kChannelNumberMask;
        if (handle >= 0 && number < static_cast<int>(channels.size()) &&
            (handle == number || channels[number].handle == handle))
            addressed.push_back(&channels[number]);
        return addressed;
    }
    void Record(std::string call) { calls.push_back(std::move(call)); }
};

}  // namespace test
