/*
 * Moves decoded pictures from a VideoStream into one texture and draws that over the screen. Play
 * opens and starts the stream; each RenderFrame then takes a picture, uploads it, returns the
 * frame to the decoding thread and draws. Play, Poll and Stop all end a video through Close, which
 * drops the stream and then the texture. A handle of -1 means no texture is held and makes Upload
 * create one.
 */
#include "Engine/video/VideoPlayer.h"

#include "Core/Log.h"
#include "Engine/DeviceValues.h"
#include "Engine/tkxapp.h"
#include "Engine/video/VideoStream.h"
#include "Engine/video/VideoVolume.h"
#include "dxrender9/IDevice.h"

#include <cstring>
#include <string>

namespace tkx {

namespace {

constexpr int kLockableColourTexture = 5;

}  // namespace

VideoPlayer::VideoPlayer(tkxApplication& application) : m_application(application) {}

VideoPlayer::~VideoPlayer()
{
    // Poll closes a stream that has already ended, and Stop closes one still running, so no stream
    // is left either way.
    StopIfPlaying();
}

// Doubles from 2 until the side is large enough: 640 gives 1024, 480 gives 512, 512 stays 512, and
// 0 or 1 gives 2.
int VideoPlayer::TextureSide(int pixels)
{
    int side = 2;
    while (side < pixels)
        side *= 2;
    return side;
}

bool VideoPlayer::Play(const char* fileName)
{
    // Also releases the texture, whose sides fit the previous video; the next Upload makes one for
    // the new size.
    Close();
    std::string error;
    m_stream = VideoStream::Open(fileName, error);
    if (!m_stream) {
        LogLine(LOG_INFO, CStr("Could not load specified video file: ") + fileName + " (" + error.c_str() + ")");
        Close();
        return false;
    }
    m_width = m_stream->Width();
    m_height = m_stream->Height();
    m_stream->Start(VideoGain(VideoVolumeFromSettings()));
    return true;
}

bool VideoPlayer::Poll()
{
    if (!m_stream)
        return false;
    if (!m_stream->Ended())
        return true;
    // The text is copied out before Close, which destroys the stream that holds it.
    const std::string failure = m_stream->Failure();
    if (!failure.empty())
        LogLine(LOG_INFO, CStr("Video decoding stopped: ") + failure.c_str());
    Close();
    return false;
}

bool VideoPlayer::RenderFrame()
{
    if (!m_stream || !m_stream->WaitForFrame())
        return false;
    IDevice* device = m_application.GetDevice();
    const bool uploaded = device && Upload(*device);
    // The frame goes back even when there is no device or the upload failed; otherwise the
    // decoding thread would find it still taken and drop the pictures that follow. Draw needs only
    // the texture, so the frame may already be overwritten by then.
    m_stream->FrameShown();
    if (!uploaded)
        return false;
    Draw(*device);
    return true;
}

bool VideoPlayer::Stop()
{
    return Close();
}

void VideoPlayer::StopIfPlaying()
{
    if (Poll())
        Stop();
}

bool VideoPlayer::Close()
{
    // The stream's thread is joined before the texture it fed goes.
    m_stream.reset();
    if (m_texture != -1) {
        if (IDevice* device = m_application.GetDevice())
            device->ReleaseTexture(m_texture);
        m_texture = -1;
    }
    return true;
}

// The texture is made for the first picture, then written row by row at the pitch the lock
// gives.
bool VideoPlayer::Upload(IDevice& device)
{
    if (m_texture == -1) {
        device.CreateTexture(&m_texture, kTextureName, TextureSide(m_width), TextureSide(m_height),
                             kLockableColourTexture);
        if (m_texture == -1)
            return false;
        device.SetTextureParam(m_texture, kAddressU, kClamp);
        device.SetTextureParam(m_texture, kAddressV, kClamp);
    }
    int pitch = 0;
    auto* bits = static_cast<uint8_t*>(device.LockTexture(m_texture, 0, &pitch, 0));
    const size_t rowBytes = size_t(m_width) * 4;
    // A pitch shorter than a picture row would make the rows overlap and the last one run past the
    // locked memory. The lock succeeded in that case, so it has to be released before giving up.
    if (!bits || pitch < int(rowBytes)) {
        if (bits)
            device.UnlockTexture(m_texture);
        return false;
    }
    const uint8_t* frame = m_stream->Frame();
    // The frame is tightly packed but the texture is not: a 640-pixel row is 2560 bytes, while a
    // 1024-pixel texture row takes at least 4096, so one single copy would skew the picture.
    for (int row = 0; row < m_height; ++row)
        std::memcpy(bits + size_t(row) * size_t(pitch), frame + size_t(row) * rowBytes, rowBytes);
    device.UnlockTexture(m_texture);
    return true;
}

void VideoPlayer::Draw(IDevice& device)
{
    int textureWidth = 0, textureHeight = 0;
    device.GetTextureSize(m_texture, &textureWidth, &textureHeight);
    device.BeginScene();
    device.Clear(kClearTargetAndDepth, kOpaqueBlack);
    device.PushAndSetBlendMode(0);
    device.PushAndSetDepthMode(0);
    device.PushAndSetLighting(false);
    device.SetTextureOp(0, kColourChannel, kSelectTexture);
    device.SetTextureOp(0, kAlphaChannel, kStageOff);
    device.SetTexture(0, m_texture, -1.0);
    // The last two coordinates cut off the unused part of the texture: 640 x 480 in 1024 x 512
    // gives 0.625 and 0.9375.
    m_application.DrawUiRect(0.0f, 0.0f, 0.0f, 0.0f, 1024.0f, 768.0f, float(m_width) / float(textureWidth),
                             float(m_height) / float(textureHeight), kWhite);
    // Popped in the reverse order of the pushes, giving back the states set before the video was
    // drawn.
    device.PopLighting();
    device.PopDepthMode();
    device.PopBlendMode();
    device.EndScene();
    device.Present();
}

}  // namespace tkx
