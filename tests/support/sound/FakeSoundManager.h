// A sound manager double that records what the interface asks of it: the sounds and streams
// created (a file whose name holds "missing" fails with -1), the sounds played with their loop
// flag, 3D positions and music flags, the channels moved and stopped, the groups stopped, the
// sounds deleted, the end callbacks set, the group and music volumes and the pauses of all sound
// and of groups. Ids count up from 1.
// PlaySound and PlaySound3D answer 100 + the sound id, PlayStream 200 + the id; such a channel plays until it is stopped or the test takes it out of
// playing. FindSound finds the streams of CreateStream by file. Everything else does nothing.
// Lives on the stack; reference counting is a no-op.
#pragma once
#include "Core/math/CVector.h"
#include "Core/stringtkx.h"
#include "sound/ISoundManager.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace test {

class FakeSoundManager final : public tkx::ISoundManager {
public:
    static constexpr int kFrequency = 22050;

    struct Created {
        std::string file;
        int type, group, maxPlaybacks, priority;
        std::string groupName = {};  // CreateSoundByGroupName only
        bool stream = false;    // CreateStream
    };
    struct Played3D {
        int sound;
        CVector position;
        bool loop;
    };
    struct Stream {
        int sound;
        bool loop, immediate;
    };
    struct Moved {
        int channel;
        CVector position;
    };
    std::vector<Created> created;
    std::vector<std::pair<int, bool>> played;
    std::vector<Played3D> played3D;
    std::vector<Stream> streams;
    std::vector<Moved> moved;
    std::vector<int> stopped;
    std::vector<int> stoppedGroups;
    int stopAllCalls = 0;
    std::vector<int> deleted;
    std::vector<std::pair<int, tkx::SoundEndCallback>> endCallbacks;
    std::vector<std::pair<int, int>> frequencies;  // channel, hertz
    std::vector<std::pair<int, int>> volumes;      // channel, volume
    std::vector<std::pair<int, int>> groupVolumes;  // group, volume
    std::vector<int> musicVolumes;
    std::vector<std::pair<int, bool>> loops;       // channel, loop
    std::set<int> playing;
    std::vector<bool> pauses;  // PauseAll's flags
    std::vector<std::pair<int, bool>> groupPauses;  // PauseGroup's group and flag
    uint8_t channelVolume = 77;

    int CreateSound(const char* file, int type, int groupId, int maxPlaybacks, int priority) override
    {
        created.push_back({file, type, groupId, maxPlaybacks, priority});
        return Made(file);
    }
    int CreateSoundByGroupName(const char* file, int type, const char* groupName, int maxPlaybacks,
                               int priority) override
    {
        created.push_back({file, type, -1, maxPlaybacks, priority, groupName});
        return Made(file);
    }
    int CreateStream(const char* file) override
    {
        created.push_back({file, 2, 0, 1, 255, "", true});
        return Made(file);
    }
    int FindSound(const CStr& name) override
    {
        for (size_t i = 0; i < created.size(); ++i)
            if (created[i].stream && created[i].file == name.c_str() && !IsDeleted(int(i) + 1))
                return int(i) + 1;
        return -1;
    }
    int PlaySound(int soundId, bool loop) override
    {
        played.emplace_back(soundId, loop);
        return Start(100 + soundId);
    }
    int PlaySound3D(int soundId, const CVector& position, const CVector&, bool loop) override
    {
        played3D.push_back({soundId, position, loop});
        return Start(100 + soundId);
    }
    int PlayStream(int soundId, bool loop, bool immediate) override
    {
        streams.push_back({soundId, loop, immediate});
        return Start(200 + soundId);
    }
    bool IsPlaying(int channelHandle) override { return playing.count(channelHandle) != 0; }
    bool SetChannelPosition(int channelHandle, const CVector& position, const CVector&) override
    {
        moved.push_back({channelHandle, position});
        return true;
    }
    bool StopGroup(int groupId) override
    {
        stoppedGroups.push_back(groupId);
        return true;
    }
    bool StopChannel(int channelHandle) override
    {
        stopped.push_back(channelHandle);
        playing.erase(channelHandle);
        return true;
    }
    int GetChannelFrequency(int channelHandle) override { return channelHandle == -1 ? 0 : kFrequency; }
    uint8_t GetChannelVolume(int channelHandle) override { return channelHandle == -1 ? 0 : channelVolume; }
    bool DeleteSound(int soundId) override
    {
        deleted.push_back(soundId);
        return true;
    }
    bool SetSoundEndCallback(int soundId, tkx::SoundEndCallback callback) override
    {
        endCallbacks.emplace_back(soundId, callback);
        return soundId >= 1 && soundId <= int(created.size());
    }

    int Release() override { return 1; }
    int AddRef() override { return 1; }
    int OwnerCall(uint32_t) override { return 0; }
    bool Init(int, int, int, const char*) override { return true; }
    bool Update(double) override { return true; }
    void SetMusicVolume(int volume) override { musicVolumes.push_back(volume); }
    void SetMusicFadeTime(float) override {}
    bool SetChannelVolume(int channelHandle, uint8_t volume, bool) override
    {
        volumes.emplace_back(channelHandle, volume);
        return channelHandle != -1;
    }
    bool SetGroupVolume(int group, uint8_t volume) override
    {
        groupVolumes.emplace_back(group, volume);
        return false;
    }
    uint8_t GetGroupVolume(int) override { return 0; }
    bool IsChannelActive(int) override { return false; }
    bool PauseGroup(int groupId, bool pause) override
    {
        groupPauses.emplace_back(groupId, pause);
        return true;
    }
    bool PauseAll(bool pause) override
    {
        pauses.push_back(pause);
        return true;
    }
    bool SetChannelLoop(int channelHandle, bool loop) override
    {
        loops.emplace_back(channelHandle, loop);
        return channelHandle != -1;
    }
    bool SetChannelFrequency(int channelHandle, int hertz) override
    {
        frequencies.emplace_back(channelHandle, hertz);
        return channelHandle != -1;
    }
    bool SetListener(const CVector&, const CVector&, const CVector&, const CVector&) override { return false; }
    bool StopAll() override
    {
        ++stopAllCalls;
        return false;
    }
    bool MuteAllButMusic() override { return false; }
    bool RestoreChannelVolumes() override { return false; }
    bool DeleteAllSounds() override { return false; }
    bool SetSoundPriority(int, int) override { return false; }
    float GetCPUUsage() override { return 0; }
    void GetMemoryStats(unsigned* current, unsigned* maximum) override { *current = *maximum = 0; }
    int GetSoundGroup(int) override { return -1; }
    bool GetGroupMinDist(int, float*) override { return false; }
    bool GetGroupMaxDist(int, float*) override { return false; }
    int GetGroupIdByName(const CStr&) override { return -1; }
    void DumpPlayingChannels() override {}

private:
    int Made(const std::string& file) const
    {
        return file.find("missing") != std::string::npos ? -1 : int(created.size());
    }
    int Start(int channel)
    {
        playing.insert(channel);
        return channel;
    }
    bool IsDeleted(int soundId) const { return std::find(deleted.begin(), deleted.end(), soundId) != deleted.end(); }
};

}  // namespace test
