/*
 * Wraps an engine file object in five plain functions for the sound library: the pointer the open
 * function returns is the handle the others cast back to IFile, and the close function ends its
 * life.
 */
#include "sound/SoundFileCallbacks.h"

#include "Core/Assert.h"
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/file/FileServer.h"
#include "Core/file/IFile.h"
#include "platform/sound/SoundLibrary.h"

namespace tkx {

namespace {

void* SoundFileOpen(const char* name)
{
    IFile* file = g_Kernel->GetFileServer()->CreateFile();
    if (!Assert(file != nullptr, "fp"))
        return nullptr;
    if (file->Open(name, FILE_READ))
        return file;
    // No handle reaches the library on failure, so the file object has to be deleted here.
    delete file;
    LogLine(LOG_INFO, CStr("Error: Can't Open SoundFile: ") + name);
    return nullptr;
}

void SoundFileClose(void* handle)
{
    if (!Assert(handle != nullptr, "handle"))
        return;
    IFile* file = static_cast<IFile*>(handle);
    file->Close();
    delete file;
}

int SoundFileRead(void* buffer, int size, void* handle)
{
    // The size check precedes the cast to unsigned, which would turn -1 into 4294967295 bytes.
    if (!Assert(handle != nullptr, "handle") || size < 0)
        return -1;
    return static_cast<int>(static_cast<IFile*>(handle)->Read(buffer, static_cast<uint32_t>(size)));
}

int SoundFileSeek(void* handle, int position, signed char origin)
{
    if (!Assert(handle != nullptr, "handle"))
        return -1;
    return static_cast<IFile*>(handle)->Seek(position, origin);
}

int SoundFileTell(void* handle)
{
    if (!Assert(handle != nullptr, "handle"))
        return -1;
    return static_cast<int>(static_cast<IFile*>(handle)->Tell());
}

}  // namespace

const platform::SoundFileCallbacks& SoundFileCallbackTable()
{
    // A function-local static outlives each call, so the returned reference stays valid.
    static const platform::SoundFileCallbacks callbacks{SoundFileOpen, SoundFileClose, SoundFileRead, SoundFileSeek,
                                                        SoundFileTell};
    return callbacks;
}

}  // namespace tkx
