// A sound manager double that records what the interface asks of it: the files of CreateSound
// (a file whose name holds "missing" fails with -1), the sounds played with their loop flag and
// the sounds deleted. Ids count up from 1; PlaySound answers 100 + the sound id. Everything
// else does nothing. Lives on the stack; reference counting is a no-op.
#pragma once
#include "Core/stringtkx.h"
#include "sound/ISoundManager.h"

#include <string>
#include <vector>

namespace test {

class FakeSoundManager final : public tkx::ISoundManager {
public:
    struct Created {
        std::string file;
        int type, group, maxPlaybacks, priority;
    };
    std::vector<Created> created;
    std::vector<std::pair<int, bool>> played;
    std::vector<int> deleted;

    int CreateSound(const char* file, int type, int groupId, int maxPlaybacks, int priority) override
    {
        created.push_back({file, type, groupId, maxPlaybacks, priority});
        return std::string(file).find("missing") != std::string::npos ? -1 : int(created.size());
    }
    int PlaySound(int soundId, bool loop) override
    {
        played.emplace_back(soundId, loop);
        return 100 + soundId;
    }
    bool DeleteSound(int soundId) override
    {
        deleted.push_back(soundId);
        return true;
    }

    int Release() override { return 1; }
    int AddRef() override { return 1; }
    int OwnerCall(uint32_t) override { return 0; }
    bool Init(int, int, int, const char*) override { return true; }
    bool Update(double) override { return true; }
    void SetMusicVolume(int) override {}
    void SetMusicFadeTime(float) override {}
    uint8_t GetChannelVolume(int) override { return 0; }
    bool SetChannelVolume(int, uint8_t, bool) override { return false; }
    bool SetGroupVolume(int, uint8_t) override { return false; }
    uint8_t GetGroupVolume(int) override { return 0; }
    bool IsPlaying(int) override { return false; }
    bool IsChannelActive(int) override { return false; }
    bool PauseGroup(int, bool) override { return false; }
    bool PauseAll(bool) override { return false; }
    int PlayStream(int, bool, bool) override { return -1; }
    int PlaySound3D(int, const CVector&, const CVector&, bool) override { return -1; }
    bool SetChannelLoop(int, bool) override { return false; }
    int GetChannelFrequency(int) override { return 0; }
    bool SetChannelFrequency(int, int) override { return false; }
    bool SetChannelPosition(int, const CVector&, const CVector&) override { return false; }
    bool SetListener(const CVector&, const CVector&, const CVector&, const CVector&) override { return false; }
    bool StopChannel(int) override { return false; }
    bool StopGroup(int) override { return false; }
    bool StopAll() override { return false; }
    bool MuteAllButMusic() override { return false; }
    bool RestoreChannelVolumes() override { return false; }
    int FindSound(const CStr&) override { return -1; }
    int CreateStream(const char*) override { return -1; }
    int CreateSoundByGroupName(const char*, int, const char*, int, int) override { return -1; }
    bool DeleteAllSounds() override { return false; }
    bool SetSoundPriority(int, int) override { return false; }
    bool SetSoundEndCallback(int, tkx::SoundEndCallback) override { return false; }
    float GetCPUUsage() override { return 0; }
    void GetMemoryStats(unsigned* current, unsigned* maximum) override { *current = *maximum = 0; }
    int GetSoundGroup(int) override { return -1; }
    bool GetGroupMinDist(int, float*) override { return false; }
    bool GetGroupMaxDist(int, float*) override { return false; }
    int GetGroupIdByName(const CStr&) override { return -1; }
    void DumpPlayingChannels() override {}
};

}  // namespace test
