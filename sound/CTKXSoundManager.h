// The sound manager over the sound library's table of operations (platform/sound). It keeps the
// channel table (the sound id last started on each channel number), the sounds by id, the sound
// groups by id and by name, and the running music fades. Its sources: CTKXSoundManager.cpp
// (life, channels, playing, pausing, stopping), SoundGroups.cpp, SoundCreation.cpp,
// MusicFades.cpp and SoundFileCallbacks.cpp.
#pragma once
#include "Core/Allocate.h"
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"
#include "sound/ISoundManager.h"

#include <mutex>

namespace platform {
struct SoundSample;
struct SoundStream;
}  // namespace platform

namespace tkx::cmn {
class XmlFile;
class XmlNode;
}

namespace tkx {

struct SoundGroup : KernelHeap {
    int id = -1;
    int parentId = -1;
    CStr name;
    float volumeFactor = 1.0f;
    float minDist = 10.0f;
    float maxDist = 1500.0f;
    int volume = 0;  // effective volume 0..255

    const CStr& GetName() const { return name; }
};

struct SoundItem : KernelHeap {
    enum Type : int { kSample = 0, kStream = 1 };
    int type = kSample;
    platform::SoundSample* sample = nullptr;  // type kSample
    platform::SoundStream* m_pStream = nullptr;  // type kStream
    int groupId = 0;
    SoundEndCallback endCallback = nullptr;
    CStr name;
};

struct MusicFade {
    int soundId = -1;
    int channel = -1;  // channel number, not a handle
    bool fadeIn = false;
    int volume = 0;
    float elapsed = 0;
    bool paused = false;
};

class CTKXSoundManager : public ISoundManager, public KernelHeap {
public:
    static constexpr int kMaxMusicFades = 16;

    explicit CTKXSoundManager(const platform::SoundLibrary* library);
    ~CTKXSoundManager() override;
    CTKXSoundManager(const CTKXSoundManager&) = delete;
    CTKXSoundManager& operator=(const CTKXSoundManager&) = delete;

    int Release() override;
    int AddRef() override;
    int OwnerCall(uint32_t argument) override;

    bool Init(int sampleRate, int bits, int maxChannels, const char* groupsFile) override;
    bool Update(double seconds) override;
    void SetMusicVolume(int volume) override { m_musicVolume = volume; }
    void SetMusicFadeTime(float seconds) override { m_musicFadeTime = seconds; }

    uint8_t GetChannelVolume(int channelHandle) override;
    bool SetChannelVolume(int channelHandle, uint8_t volume, bool absolute) override;
    bool SetGroupVolume(int groupId, uint8_t volume) override;
    uint8_t GetGroupVolume(int groupId) override;
    bool IsPlaying(int channelHandle) override;
    bool IsChannelActive(int channelHandle) override { return IsPlaying(channelHandle); }
    bool PauseGroup(int groupId, bool pause) override;
    bool PauseAll(bool pause) override;

    int PlayStream(int soundId, bool loop, bool immediate) override;
    int PlaySound(int soundId, bool loop) override;
    int PlaySound3D(int soundId, const CVector& position, const CVector& velocity, bool loop) override;
    bool SetChannelLoop(int channelHandle, bool loop) override;
    int GetChannelFrequency(int channelHandle) override;
    bool SetChannelFrequency(int channelHandle, int hertz) override;
    bool SetChannelPosition(int channelHandle, const CVector& position, const CVector& velocity) override;
    bool SetListener(const CVector& position, const CVector& velocity, const CVector& forward,
                     const CVector& top) override;
    bool StopChannel(int channelHandle) override;
    bool StopGroup(int groupId) override;
    bool StopAll() override;
    bool MuteAllButMusic() override;
    bool RestoreChannelVolumes() override;

    int FindSound(const CStr& name) override;
    int CreateStream(const char* file) override;
    int CreateSoundByGroupName(const char* file, int type, const char* groupName, int maxPlaybacks,
                               int priority) override;
    int CreateSound(const char* file, int type, int groupId, int maxPlaybacks, int priority) override;
    bool DeleteSound(int soundId) override;
    bool DeleteAllSounds() override;
    bool SetSoundPriority(int soundId, int priority) override;
    bool SetSoundEndCallback(int soundId, SoundEndCallback callback) override;
    float GetCPUUsage() override;
    void GetMemoryStats(unsigned* current, unsigned* maximum) override;
    int GetSoundGroup(int soundId) override;
    bool GetGroupMinDist(int groupId, float* out) override;
    bool GetGroupMaxDist(int groupId, float* out) override;
    int GetGroupIdByName(const CStr& name) override;
    void DumpPlayingChannels() override;

    // Serialises stream end callbacks with the changes of the sound table.
    static std::mutex& Lock();
    // Called by the library when a stream with an end notification has played out.
    static bool OnStreamEnd(platform::SoundStream* stream, void* buffer, int length, void* user);
    // The text of a library error code.
    static const char* ErrorText(int code);

private:
    using SoundTable = Map<int, SoundItem*>;

    bool LoadSoundGroups(const char* file);
    void ReadSoundGroup(cmn::XmlFile& document, const cmn::XmlNode& element, const SoundGroup* parent);
    bool IsGroupInGroup(int groupId, int ancestorId) const;
    bool IsGroupId(int groupId) const { return groupId >= 0 && groupId < static_cast<int>(m_soundGroupVector.size()); }

    // False for handle -1 (nothing to do); a handle below -1 asserts and is passed on.
    bool UsableHandle(int channelHandle) const;
    // The record the channel's entry names, null for a free entry or an empty record.
    const SoundItem* ChannelSound(int channel) const;
    const SoundItem* FindItem(int soundId) const;
    int GroupVolumeOf(const SoundItem& item) const;
    void SetLoopBits(const SoundItem& item, bool loop);
    // Starts the sound paused with its group volume, registers the channel, then runs between
    // (position and such) before unpausing.
    template <class Between> int StartPlayback(int soundId, bool loop, Between between);
    void RegisterChannel(int channelHandle, int soundId);
    void DropFadesOfChannel(int channel);
    void StepMusicFades(double seconds);
    void LogOpenFailure(const char* file, unsigned mode);
    int RegisterSound(SoundItem* item);
    // Frees the sample or closes the stream (outside the lock: the close waits for a running end
    // callback); false when the close fails.
    bool FreeSoundData(const SoundItem& item);

    int m_refCount = 0;
    IRefCounted* m_owner = nullptr;
    SoundTable m_sounds;
    Vector<int> m_channels;
    int m_nextSoundId = 0;
    int m_musicVolume = 255;
    Vector<MusicFade> m_musicFades;
    float m_musicFadeTime = 2.0f;
    int m_sampleBits = 16;
    bool m_inited = false;
    Map<CStr, SoundGroup*> m_soundGroupsByName;
    Vector<SoundGroup*> m_soundGroupVector;
    const platform::SoundLibrary* m_library;

    static CTKXSoundManager* m_instance;
};

}  // namespace tkx
