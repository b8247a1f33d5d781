// Decoding of one sound file for the sound library: libsndfile reads it through the caller's
// file callbacks (its virtual I/O), so the bytes come from wherever those callbacks take them.
// Samples read a decoder to the end once; streams read it a buffer at a time and rewind it to
// loop.
#pragma once
#include "platform/sound/SoundLibrary.h"

#include <cstdint>
#include <memory>

struct sf_private_tag;

namespace platform {

class SoundDecoder {
public:
    // Opens and identifies a file; null with error set to a SoundError code when the callbacks
    // can't open it (kSoundFileNotFound), libsndfile doesn't know it or it has more than two
    // channels (kSoundUnknownFormat).
    static std::unique_ptr<SoundDecoder> Open(const SoundFileCallbacks& callbacks, const char* name,
                                              int& error);
    ~SoundDecoder();
    SoundDecoder(const SoundDecoder&) = delete;
    SoundDecoder& operator=(const SoundDecoder&) = delete;

    int Channels() const { return m_channels; }
    int Rate() const { return m_rate; }
    int64_t Frames() const { return m_frames; }
    // Decodes up to frames frames of interleaved 16-bit samples; 0 at the end of the file or
    // after a failed read (ReadFailed then tells which).
    int Read(int16_t* out, int frames);
    bool ReadFailed() const { return m_readFailed; }
    bool Rewind();
    // Seconds spent decoding by all decoders since the process started.
    static double DecodeSeconds();

private:
    SoundDecoder(const SoundFileCallbacks& callbacks, void* file);

    // libsndfile's virtual I/O entry points; user data is the decoder.
    static int64_t VirtualLength(void* decoder);
    static int64_t VirtualSeek(int64_t offset, int origin, void* decoder);
    static int64_t VirtualRead(void* buffer, int64_t count, void* decoder);
    static int64_t VirtualTell(void* decoder);

    SoundFileCallbacks m_callbacks;
    void* m_file;
    ::sf_private_tag* m_sound = nullptr;
    int m_channels = 0;
    int m_rate = 0;
    int64_t m_frames = 0;
    bool m_readFailed = false;
};

}  // namespace platform
