/*
 * Wraps one open engine file and lends it to the decoder as a bare pointer with read and seek
 * callbacks. The VideoFile keeps ownership, so it must outlive whatever uses the result of Input.
 */
#include "Engine/video/VideoFile.h"

#include "Core/Kernel.h"
#include "Core/file/FileServer.h"
#include "Core/file/IFile.h"

#include <cstdint>
#include <limits>

namespace tkx {

std::unique_ptr<VideoFile> VideoFile::Open(const char* name)
{
    IFile* file = g_Kernel->GetFileServer()->CreateFile();
    if (!file)
        return nullptr;
    if (!name || !file->Open(name, FILE_READ)) {
        delete file;
        return nullptr;
    }
    return std::unique_ptr<VideoFile>(new VideoFile(file));
}

VideoFile::~VideoFile()
{
    m_file->Close();
    delete m_file;
}

platform::MediaInput VideoFile::Input()
{
    return platform::MediaInput{m_file, Read, Seek, int64_t(m_file->GetSize())};
}

int VideoFile::Read(void* file, uint8_t* buffer, int size)
{
    if (size < 0)
        return -1;
    return int(static_cast<IFile*>(file)->Read(buffer, uint32_t(size)));
}

bool VideoFile::Seek(void* file, int64_t position)
{
    // The engine's seek takes a 32-bit offset: 2147483647 still passes, while 2147483648 is
    // refused instead of wrapping to a negative position.
    if (position < 0 || position > std::numeric_limits<int32_t>::max())
        return false;
    return static_cast<IFile*>(file)->Seek(int32_t(position), 0) == 0;
}

}  // namespace tkx
