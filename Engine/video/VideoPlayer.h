// Full-screen videos (logos, intros, scripted films). The application owns one player for the
// whole run. Play starts a video file (read through the file server; Windows Media and whatever
// else FFmpeg decodes); while Poll reports it playing, the application calls RenderFrame
// instead of its game update and drawing, which shows the newest picture over the whole screen
// through the texture "$TexMedia" (power-of-two sides, only the video-sized corner shown).
// The sound plays at the volume of snd_Enable and snd_2dVolume. Poll closes the player once
// the video has ended; Stop ends it at once (Escape released during a video does that).
// Everything but the decoding runs on the main thread, the texture included.
#pragma once
#include "dxrender9/DeviceTypes.h"

#include <memory>

namespace tkx {

class IDevice;
class tkxApplication;
class VideoStream;

class VideoPlayer {
public:
    static constexpr const char* kTextureName = "$TexMedia";

    explicit VideoPlayer(tkxApplication& application);
    // Stops a playing video first.
    ~VideoPlayer();
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;

    bool Init() { return true; }
    // False (with the reason in the log, the player closed) when the file can't be played.
    bool Play(const char* fileName);
    // Whether a video plays; closes the player once the video has ended.
    bool Poll();
    // Waits up to 30 ms for the next picture and draws it over the whole screen and presents;
    // false when none came.
    bool RenderFrame();
    bool Stop();
    void StopIfPlaying();
    bool Close();

    // The media texture; -1 before the first picture of a video.
    TexHandle GetTexture() const { return m_texture; }
    // The smallest power of two that is at least pixels and at least 2.
    static int TextureSide(int pixels);

private:
    bool Upload(IDevice& device);
    void Draw(IDevice& device);

    tkxApplication& m_application;
    std::unique_ptr<VideoStream> m_stream;
    TexHandle m_texture = -1;
    int m_width = 0;
    int m_height = 0;
};

}  // namespace tkx
