// The texture manager of the render device. The rest of the program never holds a Direct3D
// texture: it holds a TexHandle, an index into the manager's entries. An entry carries the
// sampler settings, a reference count, a name and its frames; each frame is an image (TexMap)
// that wraps one Direct3D texture. A plain texture has one frame; an animated texture (a
// description file naming numbered frame images) has several and picks one from the frame
// clock when it is bound. Image files are cached by name, so a file is read and uploaded once
// however many handles use it; generated textures (render targets, depth and dynamic textures)
// enter the same name cache. The CDevice texture operations (IDevice.h) are built on it; the
// device reset calls ReleaseDefaultPool and RestoreDefaultPool around the Direct3D reset.
#pragma once
#include "Core/Allocate.h"
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"
#include "dxrender9/DeviceTypes.h"
#include "platform/d3d9gl/D3D9Interfaces.h"

#include <array>
#include <cstdint>
#include <functional>

namespace tkx {

class CDevice;

// Kinds of image: 0-2 2D (file, dynamic, render target), 3-5 cube, 6-7 volume.
enum TexKind : int32_t {
    TEXKIND_FILE_2D = 0,
    TEXKIND_DYNAMIC_2D = 1,
    TEXKIND_TARGET_2D = 2,
    TEXKIND_FILE_CUBE = 3,
    TEXKIND_DYNAMIC_CUBE = 4,
    TEXKIND_TARGET_CUBE = 5,
    TEXKIND_FILE_VOLUME = 6,
    TEXKIND_DYNAMIC_VOLUME = 7,
};

// One Direct3D texture, shared by every entry frame that shows it.
struct TexMap : public KernelHeap {
    uint32_t usage = 0;
    uint32_t pool = 0;
    uint32_t requestedFormat = 0;
    uint32_t loadFlags = 0;
    D3DSURFACE_DESC desc;        // 2D and cube textures
    D3DVOLUME_DESC volumeDesc;   // volume textures
    IDirect3DBaseTexture9* texture = nullptr;
    int32_t kind = TEXKIND_FILE_2D;
    CStr fileName;
    uint32_t fileSize = 0;
    uint64_t fileTime = 0;
    int32_t useCount = 0;
    uint32_t levelCount = 1;     // kept so that a reset restores the whole chain
    int32_t lockedLevel = -1;    // the level LockTexture locked, for UnlockTexture

    bool IsVolume() const { return kind >= TEXKIND_FILE_VOLUME; }
    bool IsCube() const { return kind >= TEXKIND_FILE_CUBE && kind < TEXKIND_FILE_VOLUME; }
    bool IsFile() const { return kind == TEXKIND_FILE_2D || kind == TEXKIND_FILE_CUBE || kind == TEXKIND_FILE_VOLUME; }
    // Estimated bytes from the level-0 size and the format (TextureStatistics.cpp): 2D and cube
    // kinds, and volume kinds.
    uint32_t GetApproxSize() const;
    uint32_t GetApproxVolumeSize() const;
    // The estimate that fits the kind.
    uint32_t GetKindApproxSize() const { return IsVolume() ? GetApproxVolumeSize() : GetApproxSize(); }
};

// What a handle names: sampler settings, references and the frames in play order.
struct TexEntry {
    uint32_t addressU = 1;
    uint32_t addressV = 1;
    uint32_t addressW = 1;
    uint32_t magFilter = 2;
    uint32_t minFilter = 2;
    uint32_t mipFilter = 0;
    uint32_t borderColor = 0;
    uint32_t maxAnisotropy = 1;
    float lodBias = 0.0f;  // 0 = r_texLodBias applies
    uint32_t maxMipLevel = 0;
    int32_t refCount = 0;
    uint32_t fps = 0;
    int32_t loopMode = 0;     // 0 play once, 1 loop, 2 forward then backward
    double startTime = 0.0;   // frame-clock ms when a play-once animation started; 0 = not yet
    CStr name;
    Vector<TexMap*> frames;

    // One reference on the entry and one use on every frame occurrence.
    void AddRef();
    void Release();
};

class TexMan : public KernelHeap {
public:
    // The frame clock: real milliseconds at the start of the current frame.
    using FrameClock = std::function<uint32_t()>;
    static constexpr int kKindCount = 8;
    // The images of each kind, in image-list order.
    using KindLists = std::array<Vector<const TexMap*>, kKindCount>;

    explicit TexMan(CDevice& device);
    ~TexMan();
    TexMan(const TexMan&) = delete;
    TexMan& operator=(const TexMan&) = delete;

    // The entry of a valid handle (at least 0, in the table, with a frame); null otherwise.
    TexEntry* Entry(TexHandle handle);
    const TexEntry* Entry(TexHandle handle) const;
    // Loads an image file through the name cache, one use handed out; null on failure.
    TexMap* AddTexMap(const CStr& name, int flags);
    // A free entry index (most recently freed first) or a new entry.
    TexHandle AllocHandle();
    // The entry at an index AllocHandle gave, frames or not.
    TexEntry& EntrySlot(TexHandle index) { return m_entries[index]; }
    // Puts a new image into a free slot (or the end) and into the name cache, unless the
    // name is cached already.
    void AddImage(TexMap* image);
    // Releases one reference; on the final one the frames' uses go, images without uses are
    // destroyed and the handle becomes -1. Returns the remaining count (0 for invalid).
    int Release(TexHandle& handle);
    D3DFORMAT GetPreferredFormat(bool alpha, bool compressed) const;
    // Exactly one frame, and that frame a generated image.
    bool IsGenerated(TexHandle handle) const;

    // Around a device reset: default-pool images lose their textures, then come back.
    void ReleaseDefaultPool();
    bool RestoreDefaultPool();
    // Reloads file images whose file changed (all of them when forced); returns the count.
    int ReloadFiles(bool force);

    // Animated textures (TexManAnimated.cpp).
    TexHandle LoadAnimated(TexHandle* handle, const CStr& name, int flags);
    bool AddFrames(TexEntry& entry, const CStr& pattern, int flags);
    int GetFrameIndex(TexEntry& entry, double phase);
    int GetHandleFrameIndex(TexHandle handle, double phase);
    void SetFrameClock(FrameClock clock) { m_frameClock = std::move(clock); }

    int ImageCount() const { return int(m_images.size()); }
    TexMap* Image(int index) const { return m_images[index]; }
    int EntryCount() const { return int(m_entries.size()); }
    // The image-list index the name cache holds for the name; -1 when the name is not cached.
    int CachedIndex(const CStr& name) const;
    // Every image of the list under its kind; each image once, however many handles show it.
    void GroupByKind(KindLists& lists) const;
    bool m_forceReload = false;

private:
    void DestroyImage(TexMap* image);
    // A texture about to go is taken off the stages that show it.
    void Unbind(IDirect3DBaseTexture9* texture);
    uint32_t FrameClockNow() const;

    CDevice& m_device;
    Vector<TexMap*> m_images;
    Map<CStr, int> m_names;
    Vector<int> m_freeImages;
    Vector<TexEntry> m_entries;
    Vector<int> m_freeEntries;
    FrameClock m_frameClock;
};

}  // namespace tkx
