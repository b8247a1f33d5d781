// Music starts and their crossfades: a new music stream fades in from silence while the music
// that plays fades out and is then stopped, linearly over the fade time.
#include "sound/CTKXSoundManager.h"

#include "Core/Assert.h"
#include "Core/math/MathUtil.h"
#include "platform/sound/SoundLibrary.h"

#include <algorithm>

namespace tkx {

namespace {

constexpr int kMusicGroup = 0;

}  // namespace

// Fades are tied to a channel number, so one left behind would change the volume of, or stop,
// whatever sound takes that channel next.
void CTKXSoundManager::DropFadesOfChannel(int channel)
{
    std::erase_if(m_musicFades, [channel](const MusicFade& fade) { return fade.channel == channel; });
}

// Walks the channel table first to turn the music already playing towards silence, then starts the
// new stream. With immediate set the walk is skipped, so even the same sound is stopped and
// started afresh.
int CTKXSoundManager::PlayStream(int soundId, bool loop, bool immediate)
{
    if (!m_inited)
        return -1;
    const SoundItem* item = FindItem(soundId);
    if (!item || item->type != SoundItem::kStream || !item->m_pStream)
        return -1;

    if (immediate)
        StopGroup(kMusicGroup);
    bool registered = false;
    for (int d = 0; !immediate && d < static_cast<int>(m_channels.size()); ++d) {
        const SoundItem* music = ChannelSound(d);
        if (!music || !IsGroupInGroup(music->groupId, kMusicGroup))
            continue;
        // Music that ended by itself no longer holds its channel.
        if (!m_library->isPlaying(d)) {
            m_channels[d] = -1;
            DropFadesOfChannel(d);
            continue;
        }
        const int entry = m_channels[d];
        const auto fade = std::find_if(m_musicFades.begin(), m_musicFades.end(),
                                       [entry](const MusicFade& f) { return f.soundId == entry; });
        const bool hasFade = fade != m_musicFades.end();
        if (entry == soundId) {
            registered = true;
            if (hasFade && !fade->fadeIn) {
                fade->fadeIn = true;
                // Mirrors the time so the level does not jump when the direction turns. With a
                // fade time of 2 and a music volume of 255, a fade-out 0.5 s old stands at 191;
                // elapsed becomes 1.5, and 1.5 / 2 * 255 truncates to 191 again.
                fade->elapsed = std::clamp(m_musicFadeTime - fade->elapsed, 0.0f, m_musicFadeTime);
                fade->volume = TruncateToInt(fade->elapsed / m_musicFadeTime * m_musicVolume);
            }
        } else if (!hasFade) {
            // At the limit the oldest fade gives way: its channel is stopped at once, whichever
            // way it was fading.
            if (static_cast<int>(m_musicFades.size()) >= kMaxMusicFades) {
                const int oldest = m_musicFades.front().channel;
                m_musicFades.erase(m_musicFades.begin());
                StopChannel(oldest);
                m_channels[oldest] = -1;
            }
            m_musicFades.push_back({entry, d, false, m_musicVolume, 0.0f, false});
        } else if (fade->fadeIn) {
            fade->fadeIn = false;
            fade->elapsed = std::clamp(m_musicFadeTime - fade->elapsed, 0.0f, m_musicFadeTime);
            // The same mirroring the other way: a fade-in 0.5 s old out of 2 (volume 63) goes on
            // as a fade-out with elapsed 1.5 and volume 255 - 191 = 64.
            fade->volume = m_musicVolume - TruncateToInt(fade->elapsed / m_musicFadeTime * m_musicVolume);
        }
    }
    // The requested music already plays and carries on, so -1 here does not mean a failure; the
    // other music has still been set fading out.
    if (registered)
        return -1;

    SetLoopBits(*item, loop);
    m_library->rewindStream(item->m_pStream);
    // Started paused so that nothing is heard before the volume is set; unpausing comes last.
    const int handle = m_library->playStream(platform::kAnyChannel, item->m_pStream, true);
    if (handle == -1)
        return -1;
    Assert(handle >= 0, "channelHandle >= 0");
    RegisterChannel(handle, soundId);
    m_library->setVolume(handle, immediate ? m_musicVolume : 0);
    m_library->setPaused(handle, false);
    const int channel = handle & platform::kChannelNumberMask;
    if (!immediate && channel < static_cast<int>(m_channels.size()))
        m_musicFades.push_back({soundId, channel, true, 0, 0.0f, false});
    return handle;
}

void CTKXSoundManager::StepMusicFades(double seconds)
{
    for (auto fade = m_musicFades.begin(); fade != m_musicFades.end();) {
        if (fade->paused) {
            ++fade;
            continue;
        }
        fade->elapsed = static_cast<float>(fade->elapsed + seconds);
        // The last step sets the end state directly, since elapsed has passed the fade time and
        // the formulas below would overshoot: full music volume, or a stopped channel with its
        // table entry freed.
        if (fade->elapsed > m_musicFadeTime) {
            if (fade->fadeIn) {
                SetChannelVolume(fade->channel, static_cast<uint8_t>(m_musicVolume & 0xFF), false);
            } else {
                StopChannel(fade->channel);
                m_channels[fade->channel] = -1;
            }
            fade = m_musicFades.erase(fade);
            continue;
        }
        // A fade time of 0 makes the ratio NaN, which gives volume 0.
        fade->volume = fade->fadeIn ? TruncateToInt(m_musicVolume / m_musicFadeTime * fade->elapsed)
                                    : TruncateToInt((1 - fade->elapsed / m_musicFadeTime) * m_musicVolume);
        SetChannelVolume(fade->channel, static_cast<uint8_t>(fade->volume & 0xFF), false);
        ++fade;
    }
}

}  // namespace tkx
