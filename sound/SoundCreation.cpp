// Creating and deleting sounds and streams, their priority and the stream end notification.
// The sound table is changed only on the main thread, under the manager's lock, so an end
// callback on the library's thread never sees it in the middle of a change.
#include "sound/CTKXSoundManager.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "platform/sound/SoundLibrary.h"

#include <cstdint>

namespace tkx {

namespace {

// Sounds longer than these (in ms) stay streams instead of being loaded whole.
constexpr int kStreamedAfterMs = 10000;
// Applies to type 0 alone: a 4000 ms file stays a stream as type 0 but is loaded whole as type 1.
constexpr int kStreamed2DAfterMs = 1000;
// A sample with another default frequency is still used; the difference is only logged.
constexpr int kExpectedFrequency = 22050;

// Carries the id itself inside the pointer, which must never be dereferenced; OnStreamEnd casts it
// back the same way.
void* UserValue(int soundId)
{
    return reinterpret_cast<void*>(static_cast<intptr_t>(soundId));
}

}  // namespace

// Reads the library's last error, so call it straight after the failed open, before another
// library call can replace that error.
void CTKXSoundManager::LogOpenFailure(const char* file, unsigned mode)
{
    LogF(LOG_INFO, "Cannot open sound stream from file %s. Error: %s, flags: %u", file,
         ErrorText(m_library->lastError()), mode);
}

// The table owns the item from here on. The id must still be the one that CreateSound and
// CreateStream gave to the end notification just before, so nothing may register another sound
// between those two steps.
int CTKXSoundManager::RegisterSound(SoundItem* item)
{
    std::lock_guard lock(Lock());
    Assert(m_sounds.find(m_nextSoundId) == m_sounds.end(), "m_sounds.find( m_nextSoundId ) == m_sounds.end()");
    m_sounds[m_nextSoundId] = item;
    return m_nextSoundId++;
}

// Types 0 and 1 are opened as a stream first, because the length decides whether that stream is
// kept or replaced by a loaded sample. Type 2 stays a stream whatever its length. The group is
// checked before anything is opened, as its id later indexes the group vector.
int CTKXSoundManager::CreateSound(const char* file, int type, int groupId, int maxPlaybacks, int priority)
{
    if (!IsGroupId(groupId)) {
        LogF(LOG_INFO, "Invalid group: %d for sound '%s'", groupId, file);
        Assert(false, "!\"Critical error, see log\"");
        return -1;
    }
    if (!m_inited)
        return -1;
    const unsigned bits = m_sampleBits == 16 ? platform::kSoundDecode16Bits : platform::kSoundDecode8Bits;
    SoundItem* item = nullptr;
    if (type == 0 || type == 1) {
        const unsigned mode = type == 0 ? bits | platform::kSound2D | platform::kSoundStereo : bits;
        platform::SoundStream* stream = m_library->openStream(file, mode);
        if (!stream) {
            LogOpenFailure(file, mode);
            return -1;
        }
        // Only a warning: the sound is created all the same.
        if (type == 1 && !(m_library->streamMode(stream) & platform::kSoundMono))
            LogLine(LOG_INFO, CStr("Warning: 3D sound must be mono: '") + file + "'");
        const int length = m_library->streamLengthMs(stream);
        item = new SoundItem();
        platform::SoundSample* sample;
        if (length > kStreamedAfterMs || (type == 0 && length > kStreamed2DAfterMs)) {
            item->type = SoundItem::kStream;
            item->m_pStream = stream;
            // May be null, which is why both branches that set the defaults below test it; such a
            // sound keeps the library's settings.
            sample = m_library->streamSample(stream);
        } else {
            // The stream served only to measure the length and is closed before the file is loaded
            // again as a sample. If that load fails, the item is all that remains to free.
            m_library->closeStream(stream);
            sample = m_library->loadSample(platform::kAnySampleSlot, file, mode);
            if (!sample) {
                LogF(LOG_INFO, "Cannot load sound sample from file %s. Error: %s", file,
                     ErrorText(m_library->lastError()));
                delete item;
                return -1;
            }
            const int frequency = m_library->sampleDefaultFrequency(sample);
            if (frequency != kExpectedFrequency)
                LogF(LOG_INFO, "Warning: Invalid frequency: %d for sample '%s'", frequency, file);
            item->sample = sample;
        }
        item->groupId = groupId;
        const SoundGroup& group = *m_soundGroupVector[groupId];
        if (sample && type == 1) {
            // The distances are copied from the group once, at creation, and maxPlaybacks is not
            // used for type 1.
            m_library->setSampleDistances(sample, group.minDist, group.maxDist);
            m_library->setSampleDefaults(sample, platform::kKeepDefault, platform::kKeepDefault, 127, priority);
        } else if (sample) {
            m_library->setSampleDefaults(sample, platform::kKeepDefault, platform::kKeepDefault, platform::kKeepDefault,
                                         priority);
            m_library->setSampleMaxPlaybacks(sample, maxPlaybacks);
        }
    } else if (type == 2) {
        const unsigned mode = bits | platform::kSoundStereo;
        platform::SoundStream* stream = m_library->openStream(file, mode);
        if (!stream) {
            LogOpenFailure(file, mode);
            return -1;
        }
        if (platform::SoundSample* sample = m_library->streamSample(stream))
            m_library->setSampleDefaults(sample, platform::kKeepDefault, platform::kKeepDefault, platform::kKeepDefault,
                                         priority);
        item = new SoundItem();
        item->type = SoundItem::kStream;
        item->m_pStream = stream;
        item->groupId = groupId;
        // Uses the id that RegisterSound is about to assign: if m_nextSoundId is 7, the library
        // gets 7 and the item is stored under 7. Streams kept for types 0 and 1 get no end
        // notification, so a callback set on them is not called.
        m_library->setStreamEndCallback(stream, OnStreamEnd, UserValue(m_nextSoundId));
    }
    return RegisterSound(item);
}

// An unknown name is logged and gives -1 without the assert that CreateSound raises for a bad
// group id.
int CTKXSoundManager::CreateSoundByGroupName(const char* file, int type, const char* groupName, int maxPlaybacks,
                                             int priority)
{
    const auto found = m_soundGroupsByName.find(CStr(groupName));
    if (found == m_soundGroupsByName.end()) {
        LogF(LOG_INFO, "Invalid group name: '%s' for sound '%s'", groupName, file);
        return -1;
    }
    return CreateSound(file, type, found->second->id, maxPlaybacks, priority);
}

// Makes a stream in group 0, the group whose channels PlayStream crossfades, with priority 255.
int CTKXSoundManager::CreateStream(const char* file)
{
    if (!m_inited)
        return -1;
    const unsigned mode =
        (m_sampleBits == 16 ? platform::kSoundDecode16Bits : platform::kSoundDecode8Bits) | platform::kSoundStereo;
    platform::SoundStream* stream = m_library->openStream(file, mode);
    if (!stream) {
        LogOpenFailure(file, mode);
        return -1;
    }
    if (platform::SoundSample* sample = m_library->streamSample(stream))
        m_library->setSampleDefaults(sample, platform::kKeepDefault, platform::kKeepDefault, platform::kKeepDefault, 255);
    SoundItem* item = new SoundItem();
    item->type = SoundItem::kStream;
    item->m_pStream = stream;
    item->groupId = 0;
    // CreateSound leaves the name unset, so FindSound can find by file name only what is created
    // here.
    item->name = file;
    m_library->setStreamEndCallback(stream, OnStreamEnd, UserValue(m_nextSoundId));
    return RegisterSound(item);
}

int CTKXSoundManager::FindSound(const CStr& name)
{
    for (const auto& [id, item] : m_sounds)
        if (item && item->name == name)
            return id;
    return -1;
}

// The item's type decides, not the type passed to CreateSound: a long 2D sound is a stream here.
// Call it without holding Lock(), since OnStreamEnd needs that lock to finish and the close waits
// for it.
bool CTKXSoundManager::FreeSoundData(const SoundItem& item)
{
    if (item.type == SoundItem::kStream)
        return m_library->closeStream(item.m_pStream);
    m_library->freeSample(item.sample);
    return true;
}

// The order matters: stop the channels, release the library's data, remove the entry, then delete
// the record. A failed close makes the result false, but the sound is gone from the table either
// way.
bool CTKXSoundManager::DeleteSound(int soundId)
{
    if (!m_inited || soundId == -1)
        return false;
    const auto found = m_sounds.find(soundId);
    if (found == m_sounds.end()) {
        LogLine(LOG_INFO, "Error deleting sound: sound not found");
        return false;
    }
    SoundItem* item = found->second;
    if (!item)
        return false;
    for (int i = 0; i < static_cast<int>(m_channels.size()); ++i) {
        if (m_channels[i] != soundId)
            continue;
        // One sound can play on several channels, so the loop goes on after a match.
        m_library->stopChannel(i);
        m_channels[i] = -1;
        DropFadesOfChannel(i);
    }
    // Closed before the entry goes: a running end callback of the stream still finds it.
    const bool result = FreeSoundData(*item);
    {
        // Held for the erase alone; taking it before the close could leave the close and an end
        // callback waiting for each other.
        std::lock_guard lock(Lock());
        m_sounds.erase(soundId);
    }
    delete item;
    return result;
}

// Follows the order of DeleteSound for the whole table. A failure is remembered in the result but
// does not end the work, and m_nextSoundId is not reset, so old ids cannot come to mean new
// sounds.
bool CTKXSoundManager::DeleteAllSounds()
{
    if (!m_inited)
        return false;
    LogLine(LOG_INFO, "\tStopping all sounds");
    bool result = m_library->stopChannel(platform::kAllChannels);
    m_musicFades.clear();
    LogLine(LOG_INFO, "\tDeleting all sounds from table");
    for (const auto& [id, item] : m_sounds)
        if (item && !FreeSoundData(*item))
            result = false;
    SoundTable sounds;
    {
        std::lock_guard lock(Lock());
        // Empties the shared table in one short step under the lock; the records are then deleted
        // outside it.
        sounds.swap(m_sounds);
    }
    for (const auto& [id, item] : sounds)
        delete item;
    // Frees the entries but keeps the table's size, which is the number of channels it covers.
    m_channels.assign(m_channels.size(), -1);
    LogLine(LOG_INFO, "\tSounds deleted");
    return result;
}

bool CTKXSoundManager::SetSoundPriority(int soundId, int priority)
{
    // Before Init and for an unknown id the item is null, and the result is false.
    const SoundItem* item = m_inited ? FindItem(soundId) : nullptr;
    if (!item)
        return false;
    if (item->type == SoundItem::kSample) {
        m_library->setSampleDefaults(item->sample, platform::kKeepDefault, platform::kKeepDefault,
                                     platform::kKeepDefault, priority);
        return true;
    }
    if (item->type == SoundItem::kStream) {
        platform::SoundSample* sample = m_library->streamSample(item->m_pStream);
        if (!sample)
            return false;
        m_library->setSampleDefaults(sample, platform::kKeepDefault, platform::kKeepDefault, platform::kKeepDefault,
                                     priority);
        LogLine(LOG_INFO, "WARNING: priority of music has been lowered");
        return true;
    }
    Assert(false, "0");
    return true;
}

bool CTKXSoundManager::SetSoundEndCallback(int soundId, SoundEndCallback callback)
{
    // OnStreamEnd may read this record on the library's thread, so the callback is changed under
    // the same lock. Passing null turns the notification off.
    std::lock_guard lock(Lock());
    const auto found = m_sounds.find(soundId);
    if (found == m_sounds.end() || !found->second)
        return false;
    found->second->endCallback = callback;
    return true;
}

int CTKXSoundManager::GetSoundGroup(int soundId)
{
    const SoundItem* item = m_inited ? FindItem(soundId) : nullptr;
    return item ? item->groupId : -1;
}

// Static, so it reaches the table through m_instance and finds the sound by the id packed in user.
bool CTKXSoundManager::OnStreamEnd(platform::SoundStream* stream, void* buffer, int length, void* user)
{
    // Held until the return, so the entry cannot be erased nor its callback changed while it is in
    // use.
    std::lock_guard lock(Lock());
    Assert(!buffer, "!buff");
    Assert(!length, "!len");
    if (!Assert(m_instance != nullptr, "m_instance"))
        return false;
    const int soundId = static_cast<int>(reinterpret_cast<intptr_t>(user));
    const SoundTable& sounds = m_instance->m_sounds;
    const auto soundIter = sounds.find(soundId);
    if (!Assert(soundIter != sounds.end(), "soundIter != sounds.end()") || !soundIter->second)
        return false;
    const SoundItem* soundItem = soundIter->second;
    Assert(soundItem->m_pStream == stream, "soundItem->m_pStream == stream");
    if (soundItem->endCallback)
        soundItem->endCallback(soundId);
    return false;
}

}  // namespace tkx
