// The sound manager: the engine's only way to make sound. Interface clicks, world sounds, radio,
// ambience and music are created from files as sounds known by integer ids (never reused), are
// played on channels known by handles (-1 for none; the low 12 bits are the channel number), and
// belong to sound groups read once from the sound groups file ("MUSIC" 0, "SOUND2D" 1,
// "SOUND3D" 2, further groups by name) that give them their volume and 3D distances. Starting a
// music stream crossfades it with the music that plays.
//
// The application makes the one manager of the process with CreateSoundManager, takes a
// reference, calls Init, drives it every frame (Update, SetListener) and releases it at
// shutdown; everything else reaches it through the application's pointer. All operations run
// on the main thread; only a stream's end callback may run on the sound library's thread.
#pragma once
#include "Core/IRefCounted.h"

#include <cstdint>

class CStr;
class CVector;

namespace platform {
struct SoundLibrary;
}

namespace tkx {

// Called with the sound id when a stream made by CreateStream or CreateSound type 2 has played
// out; it may run on the sound library's thread with the manager's lock held, so it must not
// call the manager (creating or deleting a sound there would wait for that lock for ever): it
// logs or sets a flag that the main thread reads.
using SoundEndCallback = void (*)(int soundId);

class ISoundManager : public IRefCounted {
public:
    ~ISoundManager() override = default;

    virtual bool Init(int sampleRate, int bits, int maxChannels, const char* groupsFile) = 0;
    // Music fades, then the library's update; once a frame with the frame time.
    virtual bool Update(double seconds) = 0;
    virtual void SetMusicVolume(int volume) = 0;
    virtual void SetMusicFadeTime(float seconds) = 0;

    virtual uint8_t GetChannelVolume(int channelHandle) = 0;
    virtual bool SetChannelVolume(int channelHandle, uint8_t volume, bool absolute) = 0;
    // Sets the group and every group below it (through their volume factors), then gives every
    // channel the volume of its sound's group.
    virtual bool SetGroupVolume(int groupId, uint8_t volume) = 0;
    virtual uint8_t GetGroupVolume(int groupId) = 0;
    virtual bool IsPlaying(int channelHandle) = 0;
    virtual bool IsChannelActive(int channelHandle) = 0;
    virtual bool PauseGroup(int groupId, bool pause) = 0;
    // Also stops or resumes the music fades.
    virtual bool PauseAll(bool pause) = 0;

    // Starts music: the music that plays fades out while this one fades in, unless immediate.
    virtual int PlayStream(int soundId, bool loop, bool immediate) = 0;
    virtual int PlaySound(int soundId, bool loop) = 0;
    virtual int PlaySound3D(int soundId, const CVector& position, const CVector& velocity, bool loop) = 0;
    virtual bool SetChannelLoop(int channelHandle, bool loop) = 0;
    virtual int GetChannelFrequency(int channelHandle) = 0;
    virtual bool SetChannelFrequency(int channelHandle, int hertz) = 0;
    virtual bool SetChannelPosition(int channelHandle, const CVector& position, const CVector& velocity) = 0;
    virtual bool SetListener(const CVector& position, const CVector& velocity, const CVector& forward,
                             const CVector& top) = 0;
    virtual bool StopChannel(int channelHandle) = 0;
    virtual bool StopGroup(int groupId) = 0;
    virtual bool StopAll() = 0;
    // Obsolete: nothing calls them; they assert and still work.
    virtual bool MuteAllButMusic() = 0;
    virtual bool RestoreChannelVolumes() = 0;

    // The first sound made by CreateStream from that file name, -1 when none.
    virtual int FindSound(const CStr& name) = 0;
    virtual int CreateStream(const char* file) = 0;
    virtual int CreateSoundByGroupName(const char* file, int type, const char* groupName, int maxPlaybacks,
                                       int priority) = 0;
    // Type 0 a 2D sound, 1 a 3D sound, 2 a stream; long sounds are streamed, short ones loaded.
    virtual int CreateSound(const char* file, int type, int groupId, int maxPlaybacks, int priority) = 0;
    virtual bool DeleteSound(int soundId) = 0;
    virtual bool DeleteAllSounds() = 0;
    virtual bool SetSoundPriority(int soundId, int priority) = 0;
    virtual bool SetSoundEndCallback(int soundId, SoundEndCallback callback) = 0;
    virtual float GetCPUUsage() = 0;
    virtual void GetMemoryStats(unsigned* current, unsigned* maximum) = 0;
    virtual int GetSoundGroup(int soundId) = 0;
    virtual bool GetGroupMinDist(int groupId, float* out) = 0;
    virtual bool GetGroupMaxDist(int groupId, float* out) = 0;
    virtual int GetGroupIdByName(const CStr& name) = 0;
    // Logs every playing channel with its sound id.
    virtual void DumpPlayingChannels() = 0;
};

// A new manager (count 0: the creator calls AddRef first) over the process's sound library.
ISoundManager* CreateSoundManager();
// Over the given table of library operations; without one Init fails.
ISoundManager* CreateSoundManager(const platform::SoundLibrary* library);

}  // namespace tkx
