// Life of the sound manager, channel operations, playing, pausing, stopping, the per-frame update
// and the channel dump.
#include "sound/CTKXSoundManager.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/math/CVector.h"
#include "platform/sound/SoundLibrary.h"
#include "sound/SoundFileCallbacks.h"

#include <iterator>
#include <new>

namespace tkx {

// The registered manager, or null; written under Lock() by Init and the destructor.
CTKXSoundManager* CTKXSoundManager::m_instance = nullptr;

namespace {

// Indexed by the library's error code, so the order is fixed: code 9 must stay "File not found". A
// new text can only go at the end.
constexpr const char* kErrorTexts[] = {
    "No errors",
    "Cannot call this command after FSOUND_Init.  Call FSOUND_Close first.",
    "This command failed because FSOUND_Init was not called",
    "Error initializing output device.",
    "The output device is already in use and cannot be reused.",
    "Playing the sound failed.",
    "Soundcard does not support the features needed for this soundsystem (16bit stereo output)",
    "Error setting cooperative level for hardware.",
    "Error creating hardware sound buffer.",
    "File not found",
    "Unknown file format",
    "Error loading file",
    "Not enough memory ",
    "The version number of this file format is not supported",
    "An invalid parameter was passed to this function",
    "Tried to use an EAX command on a non EAX enabled channel or output.",
    "Failed to allocate a new channel",
    "Recording not supported on this device",
    "Required Mediaplayer codec is not installed",
};

// The index into m_channels lies in the masked bits of a handle. Calls to the library get the
// handle whole.
int ChannelNumFromHandle(int channelHandle)
{
    return channelHandle & platform::kChannelNumberMask;
}

// Engine (x, y, z) is the library's (x, z, -y).
struct LibraryVector {
    // (1, 2, 3) becomes (1, 3, -2). Positions, velocities and directions all take this same path,
    // so they stay consistent with one another.
    explicit LibraryVector(const CVector& v) : values{v.x, v.z, -v.y} {}
    float values[3];
};

}  // namespace

const char* CTKXSoundManager::ErrorText(int code)
{
    // Negative codes and codes past the table both end in the fallback text.
    return code >= 0 && code < static_cast<int>(std::size(kErrorTexts)) ? kErrorTexts[code] : "Unknown error";
}

std::mutex& CTKXSoundManager::Lock()
{
    // Made on first use, which C++ guards against races, so the lock is ready even for code that
    // runs before main.
    static std::mutex lock;
    return lock;
}

ISoundManager* CreateSoundManager(const platform::SoundLibrary* library)
{
    // Memory comes from Allocate, and the global placement form of new builds the object in it.
    // When the allocation fails no constructor runs and the caller gets null.
    void* block = Allocate(sizeof(CTKXSoundManager));
    return block ? ::new (block) CTKXSoundManager(library) : nullptr;
}

ISoundManager* CreateSoundManager()
{
    return CreateSoundManager(&platform::GetSoundLibrary());
}

CTKXSoundManager::CTKXSoundManager(const platform::SoundLibrary* library) : m_library(library) {}

// Samples and streams are freed while the library still runs; the library is closed last.
CTKXSoundManager::~CTKXSoundManager()
{
    LogLine(LOG_INFO, "Deleting Sound...");
    if (m_inited) {
        LogLine(LOG_INFO, "Stopping all sounds in FMOD...");
        m_library->stopChannel(platform::kAllChannels);
    }
    LogLine(LOG_INFO, "Deleting all sounds...");
    DeleteAllSounds();
    if (m_inited) {
        LogLine(LOG_INFO, "Closing FMOD...");
        m_library->close();
    }
    {
        std::lock_guard lock(Lock());
        // A manager that was never registered, or whose Init failed, must not clear the entry of
        // another one.
        if (m_instance == this)
            m_instance = nullptr;
    }
    // The groups go after DeleteAllSounds, once the sounds that refer to them by id have been
    // dealt with.
    for (SoundGroup* group : m_soundGroupVector)
        delete group;
    LogLine(LOG_INFO, "Sound is uninstalled");
}

int CTKXSoundManager::Release()
{
    // The count is copied first because the object, m_refCount included, is gone after delete
    // this. Each reference taken here also took one on the owner, so both are given back together.
    const int count = --m_refCount;
    if (m_owner)
        m_owner->Release();
    if (count <= 0)
        delete this;
    return count;
}

int CTKXSoundManager::AddRef()
{
    if (m_owner)
        m_owner->AddRef();
    return ++m_refCount;
}

int CTKXSoundManager::OwnerCall(uint32_t argument)
{
    return m_owner ? m_owner->OwnerCall(argument) : 0;
}

bool CTKXSoundManager::Init(int sampleRate, int bits, int maxChannels, const char* groupsFile)
{
    if (m_inited)
        return false;
    {
        std::lock_guard lock(Lock());
        Assert(!m_instance, "!m_instance");
        // Registered before the library starts; the failure exits below take the entry back.
        m_instance = this;
    }
    // Any depth other than 8 or 16 falls back to 16, so 24 becomes 16.
    m_sampleBits = bits == 8 || bits == 16 ? bits : 16;
    if (!m_library) {
        LogLine(LOG_INFO, "Cannot initialize sound engine. Error: no sound library");
    } else {
        m_inited = m_library->init(sampleRate, maxChannels & 0xFF, 0);
        if (!m_inited)
            LogLine(LOG_INFO, CStr("Cannot initialize sound engine. Error: ") + ErrorText(m_library->lastError()));
    }
    if (!m_inited) {
        std::lock_guard lock(Lock());
        m_instance = nullptr;
        return false;
    }
    // One entry for each channel the library reports, which need not be the number asked for. An
    // entry is the id of the sound last registered on that channel, -1 for none; it does not say
    // that the sound is still playing.
    m_channels.assign(m_library->channelCount(), -1);
    LogF(LOG_INFO, "Max sound channels available: %d", static_cast<int>(m_channels.size()));
    m_library->setFileCallbacks(SoundFileCallbackTable());
    if (!LoadSoundGroups(groupsFile)) {
        std::lock_guard lock(Lock());
        m_instance = nullptr;
        return false;
    }
    LogLine(LOG_INFO, "Sound is inited successfully");
    return true;
}

bool CTKXSoundManager::Update(double seconds)
{
    if (!m_inited)
        return false;
    // Switching mus_Enable off holds the fades where they are, while the library's own update goes
    // on.
    if (CVAR(mus_Enable).GetB())
        StepMusicFades(seconds);
    m_library->update();
    return true;
}

// -1 is what the play methods return when nothing was started, so a caller may pass a failed
// result straight on and gets a quiet refusal. Anything below -1 is a caller's mistake and is
// asserted.
bool CTKXSoundManager::UsableHandle(int channelHandle) const
{
    if (!m_inited || channelHandle == -1)
        return false;
    Assert(channelHandle >= -1, "channelHandle >= -1");
    return true;
}

uint8_t CTKXSoundManager::GetChannelVolume(int channelHandle)
{
    // 0 can mean a silent channel as well as an unusable handle.
    return UsableHandle(channelHandle) ? static_cast<uint8_t>(m_library->volume(channelHandle)) : 0;
}

bool CTKXSoundManager::SetChannelVolume(int channelHandle, uint8_t volume, bool absolute)
{
    if (!UsableHandle(channelHandle))
        return false;
    return absolute ? m_library->setVolumeAbsolute(channelHandle, volume) : m_library->setVolume(channelHandle, volume);
}

bool CTKXSoundManager::IsPlaying(int channelHandle)
{
    return UsableHandle(channelHandle) && m_library->isPlaying(channelHandle);
}

bool CTKXSoundManager::SetChannelLoop(int channelHandle, bool loop)
{
    if (!m_inited || channelHandle == -1)
        return false;
    Assert(channelHandle >= 0, "channelHandle >= 0");
    // The number is masked out before the comparison, since a whole handle may be far larger than
    // the table.
    Assert(ChannelNumFromHandle(channelHandle) < static_cast<int>(m_channels.size()),
           "ChannelNumFromHandle( channelHandle ) < ( int )m_channels.size()");
    return m_library->setLoopMode(channelHandle, loop ? platform::kSoundLoopNormal : platform::kSoundLoopOff);
}

int CTKXSoundManager::GetChannelFrequency(int channelHandle)
{
    // Without a library or a channel the answer is 0 hertz.
    if (!m_inited || channelHandle == -1)
        return 0;
    Assert(channelHandle >= 0, "channelHandle >= 0");
    Assert(ChannelNumFromHandle(channelHandle) < static_cast<int>(m_channels.size()),
           "ChannelNumFromHandle( channelHandle ) < ( int )m_channels.size()");
    return m_library->frequency(channelHandle);
}

bool CTKXSoundManager::SetChannelFrequency(int channelHandle, int hertz)
{
    return UsableHandle(channelHandle) && m_library->setFrequency(channelHandle, hertz);
}

bool CTKXSoundManager::SetChannelPosition(int channelHandle, const CVector& position, const CVector& velocity)
{
    if (!UsableHandle(channelHandle))
        return false;
    const LibraryVector libraryPosition(position), libraryVelocity(velocity);
    return m_library->setChannelAttributes(channelHandle, libraryPosition.values, libraryVelocity.values);
}

bool CTKXSoundManager::SetListener(const CVector& position, const CVector& velocity, const CVector& forward,
                                   const CVector& top)
{
    if (!m_inited)
        return false;
    // The orientation vectors change axes like the positions; the library takes them as six single
    // numbers, forward first and then top.
    const LibraryVector libraryPosition(position), libraryVelocity(velocity), f(forward), t(top);
    m_library->setListener(libraryPosition.values, libraryVelocity.values, f.values[0], f.values[1], f.values[2],
                           t.values[0], t.values[1], t.values[2]);
    return true;
}

bool CTKXSoundManager::StopChannel(int channelHandle)
{
    // True means that the handle was usable, not that something was playing on it.
    if (!UsableHandle(channelHandle))
        return false;
    m_library->stopChannel(channelHandle);
    return true;
}

const SoundItem* CTKXSoundManager::FindItem(int soundId) const
{
    const auto found = m_sounds.find(soundId);
    // Looked up without inserting, so an unknown id leaves m_sounds unchanged and gives null.
    return found == m_sounds.end() ? nullptr : found->second;
}

const SoundItem* CTKXSoundManager::ChannelSound(int channel) const
{
    // Takes an index into m_channels, not a handle, and doesn't check its range. Null for a
    // channel without a sound and also when the noted id is no longer in m_sounds.
    return m_channels[channel] == -1 ? nullptr : FindItem(m_channels[channel]);
}

// The mode belongs to the sample or stream itself, not to one channel, so the choice stays with
// the item until the next call.
void CTKXSoundManager::SetLoopBits(const SoundItem& item, bool loop)
{
    const auto withLoop = [loop](unsigned mode) {
        // The two loop flags exclude each other: one is cleared as the other is set, and the
        // remaining mode bits are kept.
        return loop ? (mode & ~platform::kSoundLoopOff) | platform::kSoundLoopNormal
                    : (mode & ~platform::kSoundLoopNormal) | platform::kSoundLoopOff;
    };
    if (item.type == SoundItem::kStream)
        m_library->setStreamMode(item.m_pStream, withLoop(m_library->streamMode(item.m_pStream)));
    else
        m_library->setSampleMode(item.sample, withLoop(m_library->sampleMode(item.sample)));
}

// A handle outside the channel table is never written into it.
void CTKXSoundManager::RegisterChannel(int channelHandle, int soundId)
{
    const int channel = ChannelNumFromHandle(channelHandle);
    // Assert hands back its condition, so it serves as the range check too. The unsigned cast
    // makes a negative number huge, and one comparison covers both ends.
    if (Assert(static_cast<unsigned>(channel) < m_channels.size(), "( uint )channelNum < m_channels.size()"))
        m_channels[channel] = soundId;
}

// Shared course of PlaySound and PlaySound3D: the sound starts paused on a free channel, gets its
// volume and whatever the between step sets, and only then is heard. Returns the handle, or -1 if
// any step before that fails.
template <class Between> int CTKXSoundManager::StartPlayback(int soundId, bool loop, Between between)
{
    if (!m_inited)
        return -1;
    const SoundItem* item = FindItem(soundId);
    if (!item || (item->type != SoundItem::kSample && item->type != SoundItem::kStream))
        return -1;
    const bool stream = item->type == SoundItem::kStream;
    // A stream that yields no sample is refused just like a sample item with a null pointer,
    // before its mode is touched.
    if (!(stream ? m_library->streamSample(item->m_pStream) : item->sample))
        return -1;
    // Set on each play, so a looped play doesn't leave the next one looping.
    SetLoopBits(*item, loop);
    int handle;
    if (stream) {
        // The stream object is reused from play to play and is put back to its start here, so that
        // a repeated sound doesn't begin where the last one stopped.
        m_library->rewindStream(item->m_pStream);
        handle = m_library->playStream(platform::kAnyChannel, item->m_pStream, true);
    } else {
        handle = m_library->playSample(platform::kAnyChannel, item->sample, true);
    }
    if (handle == -1)
        return -1;
    Assert(handle >= 0, "channelHandle >= 0");
    // From here on the group calls can find the channel by its sound; this replaces the id of
    // whatever used the channel before.
    RegisterChannel(handle, soundId);
    m_library->setVolume(handle, GroupVolumeOf(*item));
    between(handle);
    // Last on purpose: unpausing earlier would let the first moments be heard at the wrong volume
    // or place.
    m_library->setPaused(handle, false);
    return handle;
}

int CTKXSoundManager::PlaySound(int soundId, bool loop)
{
    // Nothing more to set between start and unpausing.
    return StartPlayback(soundId, loop, [](int) {});
}

int CTKXSoundManager::PlaySound3D(int soundId, const CVector& position, const CVector& velocity, bool loop)
{
    // The lambda runs inside StartPlayback while the channel is still paused, so holding the
    // arguments by reference is fine.
    return StartPlayback(soundId, loop, [&](int handle) {
        const LibraryVector libraryPosition(position), libraryVelocity(velocity);
        m_library->setChannelAttributes(handle, libraryPosition.values, libraryVelocity.values);
    });
}

bool CTKXSoundManager::PauseGroup(int groupId, bool pause)
{
    if (!m_inited || !IsGroupId(groupId))
        return false;
    // Here and in the other loops over the table, the library gets the bare channel number in
    // place of a handle.
    for (int i = 0; i < static_cast<int>(m_channels.size()); ++i)
        if (const SoundItem* item = ChannelSound(i); item && IsGroupInGroup(item->groupId, groupId))
            m_library->setPaused(i, pause);
    return true;
}

bool CTKXSoundManager::PauseAll(bool pause)
{
    if (!m_inited)
        return false;
    for (int i = 0; i < static_cast<int>(m_channels.size()); ++i)
        if (ChannelSound(i))
            m_library->setPaused(i, pause);
    // Fades have a pause flag of their own, which follows the channels here; PauseGroup leaves it
    // alone.
    for (MusicFade& fade : m_musicFades)
        fade.paused = pause;
    return true;
}

bool CTKXSoundManager::StopGroup(int groupId)
{
    if (!m_inited || !IsGroupId(groupId))
        return false;
    for (int i = 0; i < static_cast<int>(m_channels.size()); ++i) {
        const SoundItem* item = ChannelSound(i);
        if (!item || !IsGroupInGroup(item->groupId, groupId))
            continue;
        // A stream is stopped through its own call first, and then its channel like any other.
        if (item->type == SoundItem::kStream)
            m_library->stopStream(item->m_pStream);
        m_library->stopChannel(i);
        // Cleared after item has been used, so later group calls pass over this channel.
        m_channels[i] = -1;
        DropFadesOfChannel(i);
    }
    // For group 2 the whole fade list goes, including fades whose channel was not matched in the
    // loop.
    if (groupId == 2)
        m_musicFades.clear();
    return true;
}

bool CTKXSoundManager::StopAll()
{
    if (!m_inited)
        return false;
    m_library->stopChannel(platform::kAllChannels);
    // Keeps the table's size and empties each entry.
    m_channels.assign(m_channels.size(), -1);
    m_musicFades.clear();
    return true;
}

bool CTKXSoundManager::MuteAllButMusic()
{
    // Each call trips the assertion, and the work below is still done if the program goes on.
    Assert(false, "!\"obsolete\"");
    if (!m_inited)
        return false;
    for (int i = 0; i < static_cast<int>(m_channels.size()); ++i)
        if (const SoundItem* item = ChannelSound(i); item && item->groupId != 0)
            m_library->setVolume(i, 0);
    return true;
}

bool CTKXSoundManager::RestoreChannelVolumes()
{
    Assert(false, "!\"obsolete\"");
    if (!m_inited)
        return false;
    // Volumes are worked out anew from the groups, so none had to be saved beforehand; a volume
    // set through SetChannelVolume is replaced too.
    for (int i = 0; i < static_cast<int>(m_channels.size()); ++i)
        if (const SoundItem* item = ChannelSound(i))
            m_library->setVolume(i, GroupVolumeOf(*item));
    return true;
}

float CTKXSoundManager::GetCPUUsage()
{
    // -1 tells a library that isn't running from a real load of 0.
    return m_inited ? m_library->cpuUsage() : -1.0f;
}

void CTKXSoundManager::GetMemoryStats(unsigned* current, unsigned* maximum)
{
    if (m_inited) {
        m_library->memoryStats(current, maximum);
        return;
    }
    // Without the library either pointer may be null and is then skipped.
    if (current)
        *current = 0;
    if (maximum)
        *maximum = 0;
}

void CTKXSoundManager::DumpPlayingChannels()
{
    LogLine(LOG_INFO, "Channels playing now: ");
    if (!m_inited)
        return;
    for (int i = 0; i < static_cast<int>(m_channels.size()); ++i) {
        // The table keeps ids of sounds that have ended, so the library is asked first. Sound 120
        // playing on channel 5 is logged as "5: 120".
        if (!IsPlaying(i))
            continue;
        if (ChannelSound(i))
            LogF(LOG_INFO, "%d: %d", i, m_channels[i]);
        else
            LogF(LOG_INFO, "%d: Invalid sound", i);
    }
}

}  // namespace tkx
