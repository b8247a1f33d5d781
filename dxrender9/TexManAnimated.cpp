// Animated textures: a description file (the header "<!-- TKX_SHADER -->", then a settings
// document whose section MAPS gives FPS, FRAME and LOOPED) names numbered frame images; the
// bound frame follows the frame clock.
#include "dxrender9/TexMan.h"

#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/file/FileServer.h"
#include "Core/file/IFile.h"
#include "Core/scoped_ptr.h"
#include "Core/xml/IniFile.h"
#include "dxrender9/CDevice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace tkx {

namespace {

constexpr char kHeader[] = "<!-- TKX_SHADER -->";
// sizeof counts the terminating zero, which the file does not contain: 20 - 1 = 19 bytes to
// compare.
constexpr uint32_t kHeaderSize = sizeof kHeader - 1;
constexpr int kMaxDigits = 3;

// LoadTexture comes here for every non-empty name, plain images included, so only the first 19
// bytes are read. A file that is missing, shorter or starts differently gives false and is then
// tried as an ordinary image.
bool HasHeader(const CStr& name)
{
    scoped_ptr<IFile> file(g_Kernel->GetFileServer()->CreateFile());
    if (!file->Open(name.c_str(), FILE_READ) || !file->IsOpen())
        return false;
    char header[kHeaderSize] = {};
    const uint32_t read = file->Read(header, kHeaderSize);
    file->Close();
    return read == kHeaderSize && std::memcmp(header, kHeader, kHeaderSize) == 0;
}

bool Opens(const CStr& name)
{
    scoped_ptr<IFile> file(g_Kernel->GetFileServer()->CreateFile());
    if (!file->Open(name.c_str(), FILE_READ) || !file->IsOpen())
        return false;
    file->Close();
    return true;
}

// The frame name: the first digits characters of the run at start replaced by number.
CStr FrameName(const char* pattern, size_t start, int digits, int number)
{
    // Eight characters suffice because digits is at most 3 and number at most 999.
    char text[8];
    // The precision pads with zeros: "fire%%.dds" with digits 2 and number 7 becomes "fire07.dds".
    // In a run longer than three, the '%' characters after the third stay in the name.
    std::snprintf(text, sizeof text, "%.*d", digits, number);
    std::string name(pattern);
    name.replace(start, size_t(digits), text);
    return CStr(name.c_str());
}

}  // namespace

TexHandle TexMan::LoadAnimated(TexHandle* handle, const CStr& name, int flags)
{
    if (!HasHeader(name))
        return -1;
    // From here on the branches set result instead of returning, so each path reaches the
    // document's Release at the end.
    cmn::IniFile* document = g_Kernel->CreateIniFile();
    document->AddRef();
    {
        scoped_ptr<IFile> file(g_Kernel->GetFileServer()->CreateFile());
        if (file->Open(name.c_str(), FILE_READ) && file->IsOpen()) {
            document->Load(file.get());
            file->Close();
        }
    }
    TexHandle result = -1;
    const CStr section("MAPS");
    if (const char* error = document->GetErrorText()) {
        LogLine(LOG_INFO, CStr("parse error: file: ") + name + " err: " + error);
    } else if (const CStr frame(document->GetString(section, CStr("FRAME"))); frame.Length() == 0) {
        LogLine(LOG_INFO, CStr("shader: ") + name + " tex frames are not specified");
    } else {
        const TexHandle index = AllocHandle();
        // The reference stays valid through AddFrames, which adds images but no entries; growing
        // m_entries would break it.
        TexEntry& entry = m_entries[index];
        if (!AddFrames(entry, frame, flags)) {
            // Back to the free list as a released entry would go.
            m_freeEntries.push_back(index);
        } else {
            const int loopMode = document->GetInt(section, CStr("LOOPED"));
            if (loopMode == 2) {
                const size_t played = entry.frames.size();
                // Appends the frames in reverse: 0 1 2 becomes 0 1 2 2 1 0, so both end frames
                // show twice in a row when looping. The size is taken beforehand because the list
                // grows meanwhile. Each added occurrence needs its own use, as Release takes one
                // back per occurrence.
                for (size_t i = played; i-- > 0;) {
                    entry.frames.push_back(entry.frames[i]);
                    ++entry.frames[i]->useCount;
                }
            }
            entry.addressU = entry.addressV = entry.addressW = D3DTADDRESS_WRAP;
            entry.maxAnisotropy = 1;
            entry.mipFilter = D3DTEXF_POINT;
            entry.magFilter = entry.minFilter = D3DTEXF_LINEAR;
            entry.borderColor = 0;
            entry.lodBias = 0.0f;
            entry.maxMipLevel = 0;
            // A rate of 0 stops the clock from driving the animation, and GetFrameIndex then gives
            // frame 0 for a negative phase.
            entry.fps = uint32_t(document->GetInt(section, CStr("FPS")));
            entry.loopMode = loopMode;
            // A recycled entry may hold the start of an earlier animation.
            entry.startTime = 0.0;
            entry.refCount = 0;
            entry.name = name;
            entry.AddRef();
            m_device.InvalidateResourceStatistics();
            result = index;
        }
    }
    document->Release();
    if (result >= 0 && handle)
        *handle = result;
    return result;
}

bool TexMan::AddFrames(TexEntry& entry, const CStr& pattern, int flags)
{
    const char* text = pattern.c_str();
    const char* run = std::strchr(text, '%');
    // A pattern without '%' names one image, which makes an entry with a single frame.
    if (!run) {
        TexMap* image = AddTexMap(pattern, flags);
        if (image)
            entry.frames.push_back(image);
        return !entry.frames.empty();
    }
    int length = 0;
    while (run[length] == '%')
        ++length;
    const int digits = std::min(length, kMaxDigits);
    // One, two or three digits allow numbers up to 9, 99 or 999.
    const int count = digits == 1 ? 10 : digits == 2 ? 100 : 1000;
    const size_t start = size_t(run - text);
    for (int number = 0; number < count; ++number) {
        const CStr name = FrameName(text, start, digits, number);
        // Numbering starts at 0 and ends at the first gap: with files 0, 1 and 3 only two frames
        // load. Probing first keeps AddTexMap from logging an error for the normal end of the
        // sequence.
        if (!Opens(name))
            break;
        TexMap* image = AddTexMap(name, flags);
        if (!image)
            break;
        entry.frames.push_back(image);
    }
    return !entry.frames.empty();
}

// A phase of 0 or more picks the frame directly, and a negative one hands the choice to the frame
// clock. The entry must have a frame, which Entry guarantees for the handles it accepts.
int TexMan::GetFrameIndex(TexEntry& entry, double phase)
{
    const int count = int(entry.frames.size());
    if (phase < 0.0 && entry.fps != 0) {
        const uint32_t now = FrameClockNow();
        if (entry.loopMode != 0) {
            const uint32_t period = uint32_t(count) * 1000u / entry.fps;
            // Four frames at 10 fps give a period of 400 ms; at 1150 ms the remainder is 350, the
            // phase 0.875 and the frame 3. The start time plays no part, so entries of equal
            // length and rate run in step. A very high rate can round the period to 0, hence the
            // test.
            phase = period ? double(now % period) / double(period) : 0.0;
        } else {
            // The first call after loading or a restart sets the start. The elapsed time is capped
            // at the duration, so the animation stays on its last frame.
            if (entry.startTime == 0.0)
                entry.startTime = now;
            const double duration = double(count) * 1000.0 / double(entry.fps);
            phase = std::min(double(now) - entry.startTime, duration) / duration;
        }
    }
    if (phase < 0.0)
        return 0;
    // Phase 1.0 with four frames computes 4, one past the end, and the clamp brings it to 3.
    return std::clamp(int(std::min(phase, 1.0) * count), 0, count - 1);
}

int TexMan::GetHandleFrameIndex(TexHandle handle, double phase)
{
    TexEntry* entry = Entry(handle);
    return entry ? GetFrameIndex(*entry, phase) : -1;
}

}  // namespace tkx
