// A video file read through the engine's file server (loose data file or archive entry), handed
// to the platform's decoder as its byte source.
#pragma once
#include "platform/video/MediaInput.h"

#include <memory>

namespace tkx {

class IFile;

class VideoFile {
public:
    // Null when the file server has no such file.
    static std::unique_ptr<VideoFile> Open(const char* name);
    ~VideoFile();
    VideoFile(const VideoFile&) = delete;
    VideoFile& operator=(const VideoFile&) = delete;

    platform::MediaInput Input();

private:
    explicit VideoFile(IFile* file) : m_file(file) {}

    static int Read(void* file, uint8_t* buffer, int size);
    static bool Seek(void* file, int64_t position);

    IFile* m_file;
};

}  // namespace tkx
