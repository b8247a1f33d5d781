/*
 * Keeps the renderer's textures in two tables: images that each own one Direct3D texture, and
 * entries that list images as frames and are reached through handles. A load looks in the name
 * cache first and otherwise reads the file, creates the texture and stores the image in a slot;
 * the caller then puts it into an entry and takes a reference. Uses are counted on images and
 * references on entries, so an image goes when its last use does. Emptied slots of both tables are
 * recycled through free lists, which is why walks over the images test for null. A device reset
 * must release the default-pool textures first and recreate them afterwards from the stored
 * descriptions.
 */
#include "dxrender9/TexMan.h"

#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/timer/Timer.h"
#include "dxrender9/CDevice.h"
#include "dxrender9/DeviceNames.h"
#include "dxrender9/TexImageFile.h"
#include "platform/d3d9gl/PixelFormat.h"

namespace tkx {

namespace {

// Level-0 description and level count of the image's texture.
void Describe(TexMap& image)
{
    // The kind picks the cast below, so it must match the real texture type before this call.
    // AddTexMap sets it first, and ReloadFiles turns away a file whose kind differs. Just one of
    // desc and volumeDesc gets filled, so readers must choose by kind as well.
    image.levelCount = image.texture->GetLevelCount();
    if (image.IsVolume())
        static_cast<IDirect3DVolumeTexture9*>(image.texture)->GetLevelDesc(0, &image.volumeDesc);
    else if (image.IsCube())
        static_cast<IDirect3DCubeTexture9*>(image.texture)->GetLevelDesc(0, &image.desc);
    else
        static_cast<IDirect3DTexture9*>(image.texture)->GetLevelDesc(0, &image.desc);
}

}  // namespace

// Uses are added per occurrence, so a frame listed twice gains two for one reference. An image
// fresh from AddTexMap already has one use, so the first AddRef of a one-frame entry brings it to
// 2.
void TexEntry::AddRef()
{
    for (TexMap* frame : frames)
        ++frame->useCount;
    ++refCount;
}

// Only counts down and destroys nothing. TexMan::Release does the cleanup once refCount reaches 0.
void TexEntry::Release()
{
    for (TexMap* frame : frames)
        --frame->useCount;
    --refCount;
}

TexMan::TexMan(CDevice& device) : m_device(device) {}

// Walks the image list rather than the entries: an image sits there once however many frames share
// it, so it is deleted once.
TexMan::~TexMan()
{
    // The device has let its Direct3D device go by now: nothing is unbound.
    for (TexMap* image : m_images) {
        if (image && image->texture)
            image->texture->Release();
        delete image;
    }
}

void TexMan::Unbind(IDirect3DBaseTexture9* texture)
{
    // The stage cache holds plain pointers, so a texture must leave it before its Release, or a
    // stage would keep pointing at a dead object. Without the null test, a null argument would
    // match every empty stage.
    for (int stage = 0; stage < CDevice::kStages; ++stage) {
        if (texture && m_device.m_textureCache[stage] == texture)
            m_device.SetTextureCached(stage, nullptr);
    }
}

uint32_t TexMan::FrameClockNow() const
{
    // A clock given to SetFrameClock takes precedence; an empty function tests false and leaves
    // the choice to the kernel timer.
    if (m_frameClock)
        return m_frameClock();
    return g_Kernel->GetTimer()->GetRealFrameStart();
}

TexEntry* TexMan::Entry(TexHandle handle)
{
    // An entry without frames counts as free, so clearing the frames is what makes a handle
    // invalid. The index can be handed out again later, so a copy of a handle must not be used
    // after the final release.
    if (handle < 0 || handle >= int(m_entries.size()) || m_entries[handle].frames.empty())
        return nullptr;
    return &m_entries[handle];
}

const TexEntry* TexMan::Entry(TexHandle handle) const
{
    return const_cast<TexMan*>(this)->Entry(handle);
}

int TexMan::CachedIndex(const CStr& name) const
{
    const auto found = m_names.find(name);
    return found == m_names.end() ? -1 : found->second;
}

D3DFORMAT TexMan::GetPreferredFormat(bool alpha, bool compressed) const
{
    if (alpha)
        return compressed ? m_device.m_rgbaTextureFormat : m_device.m_rgbaUncompressedTextureFormat;
    return compressed ? m_device.m_rgbTextureFormat : m_device.m_rgbUncompressedTextureFormat;
}

TexMap* TexMan::AddTexMap(const CStr& name, int flags)
{
    const int cached = CachedIndex(name);
    // A hit returns the image as it was first loaded, and the flags of this call have no effect on
    // it. The index always leads to a live image because Release erases the name when it empties
    // the slot.
    if (cached >= 0) {
        ++m_images[cached]->useCount;
        return m_images[cached];
    }
    TexFileData file;
    if (!ReadTexFile(name, true, file)) {
        LogLine(LOG_INFO, CStr("Cannot open ") + name);
        return nullptr;
    }
    int32_t kind = 0;
    int resourceType = 0;
    D3DFORMAT fileFormat = D3DFMT_UNKNOWN;
    if (!KindOfFile(file, kind, resourceType, fileFormat))
        g_Kernel->Printf("addTexMap Error: invalid resource type %d for %s", resourceType, name.c_str());
    // Flag 4 asks for the uncompressed format; without it the compressed one is preferred.
    const D3DFORMAT preferred = GetPreferredFormat(true, (flags & 4) == 0);
    // A format is forced only to compress an uncompressed file. With flags 1 and a compressed
    // m_rgbaTextureFormat, an uncompressed file requests that format, while an already compressed
    // file passes D3DFMT_UNKNOWN and is not converted to it.
    const D3DFORMAT requested =
        d3d9gl::IsCompressedFormat(fileFormat) || !d3d9gl::IsCompressedFormat(preferred) ? D3DFMT_UNKNOWN : preferred;

    IDirect3DBaseTexture9* texture = nullptr;
    const HRESULT result = CreateTextureFromFile(m_device.m_pDevice, file, kind, uint32_t(flags), requested, &texture);
    if (result != D3D_OK) {
        g_Kernel->Printf("CreateTextureFromFileInMemoryEx error: %s file: %s, type = %d, flags = %u, fmt = %d",
                         GetResultName(result), name.c_str(), kind, unsigned(flags), int(requested));
        return nullptr;
    }
    auto* image = new TexMap;
    image->fileName = name;
    image->pool = D3DPOOL_MANAGED;
    image->usage = 0;
    // Format and flags are kept so that ReloadFiles can create the texture again in the same way;
    // size and time let it see whether the file changed.
    image->requestedFormat = requested;
    image->loadFlags = uint32_t(flags);
    image->fileSize = file.size;
    image->fileTime = file.time;
    image->texture = texture;
    image->kind = kind;
    Describe(*image);
    AddImage(image);
    // This use belongs to the frame the caller will store. It comes on top of the uses AddRef
    // adds, and the final Release takes it back.
    ++image->useCount;
    return image;
}

void TexMan::AddImage(TexMap* image)
{
    int index = int(m_images.size());
    if (!m_freeImages.empty()) {
        index = m_freeImages.back();
        m_freeImages.pop_back();
        m_images[index] = image;
    } else {
        m_images.push_back(image);
    }
    // emplace leaves an existing key alone, so the name goes on leading to the first image and the
    // newcomer is reached through its entry.
    m_names.emplace(image->fileName, index);
}

TexHandle TexMan::AllocHandle()
{
    if (!m_freeEntries.empty()) {
        const int index = m_freeEntries.back();
        m_freeEntries.pop_back();
        // An index is reused only if its entry is still without frames; otherwise it is dropped
        // and a new entry is added.
        if (m_entries[index].frames.empty())
            return index;
    }
    m_entries.emplace_back();
    return TexHandle(m_entries.size() - 1);
}

void TexMan::DestroyImage(TexMap* image)
{
    if (image->texture) {
        Unbind(image->texture);
        image->texture->Release();
    }
    delete image;
}

int TexMan::Release(TexHandle& handle)
{
    TexEntry* entry = Entry(handle);
    if (!entry)
        return 0;
    // Takes back the uses of this one reference. While other references remain, the frames stay
    // and the handle keeps its value.
    entry->Release();
    if (entry->refCount != 0)
        return entry->refCount;
    for (TexMap* frame : entry->frames) {
        // Takes back the use each frame got at loading. For a one-frame entry the count goes 2, 1
        // in entry->Release(), then 0 here. A frame that occurs twice reaches 0 at its last
        // occurrence, so the loop does not touch it after it is destroyed.
        if (--frame->useCount != 0)
            continue;
        for (size_t index = 0; index < m_images.size(); ++index) {
            if (m_images[index] != frame)
                continue;
            // The slot is emptied, not erased, because the name cache stores indices that must not
            // shift.
            m_images[index] = nullptr;
            m_freeImages.push_back(int(index));
            // A second generated image under a cached name leaves the entry to the first.
            const auto cached = m_names.find(frame->fileName);
            if (cached != m_names.end() && cached->second == int(index))
                m_names.erase(cached);
            break;
        }
        DestroyImage(frame);
    }
    entry->frames.clear();
    m_freeEntries.push_back(handle);
    handle = -1;
    m_device.InvalidateResourceStatistics();
    return 0;
}

bool TexMan::IsGenerated(TexHandle handle) const
{
    const TexEntry* entry = Entry(handle);
    if (!entry || entry->frames.size() != 1)
        return false;
    const int32_t kind = entry->frames[0]->kind;
    return kind == 1 || kind == 2 || kind == 4 || kind == 5 || kind == 7;
}

void TexMan::ReleaseDefaultPool()
{
    // Direct3D 9 refuses a device reset while default-pool resources exist; managed textures
    // survive it. The TexMap stays with its description, level count and usage, so entries keep
    // their frames and RestoreDefaultPool knows what to create.
    for (TexMap* image : m_images) {
        if (image && image->pool == D3DPOOL_DEFAULT && image->texture) {
            Unbind(image->texture);
            image->texture->Release();
            image->texture = nullptr;
        }
    }
}

bool TexMan::RestoreDefaultPool()
{
    // Must follow ReleaseDefaultPool, since the texture pointers are overwritten without a
    // Release. Only the storage comes back, not the pixels, so the contents have to be drawn
    // again.
    IDirect3DDevice9* device = m_device.m_pDevice;
    int failed = 0;
    for (size_t index = 0; index < m_images.size(); ++index) {
        TexMap* image = m_images[index];
        if (!image || image->pool != D3DPOOL_DEFAULT)
            continue;
        HRESULT result = D3DERR_INVALIDCALL;
        if (image->IsVolume()) {
            IDirect3DVolumeTexture9* volume = nullptr;
            result = device->CreateVolumeTexture(image->volumeDesc.Width, image->volumeDesc.Height,
                                                 image->volumeDesc.Depth, image->levelCount, image->usage,
                                                 image->volumeDesc.Format, D3DPOOL_DEFAULT, &volume, nullptr);
            image->texture = volume;
        } else if (image->IsCube()) {
            IDirect3DCubeTexture9* cube = nullptr;
            result = device->CreateCubeTexture(image->desc.Width, image->levelCount, image->usage, image->desc.Format,
                                               D3DPOOL_DEFAULT, &cube, nullptr);
            image->texture = cube;
        } else {
            IDirect3DTexture9* plain = nullptr;
            result = device->CreateTexture(image->desc.Width, image->desc.Height, image->levelCount, image->usage,
                                           image->desc.Format, D3DPOOL_DEFAULT, &plain, nullptr);
            image->texture = plain;
        }
        if (result != D3D_OK) {
            // The image stays listed with a null texture and the loop goes on, so one failure does
            // not keep the others from returning.
            image->texture = nullptr;
            LogLine(LOG_INFO, CStr("cannot restore texmap ") + CStr(int(index)));
            ++failed;
        }
    }
    if (failed) {
        LogLine(LOG_ERROR, CStr("Error: TexMan failed to restore ") + CStr(failed) + " textures");
        return false;
    }
    return true;
}

int TexMan::ReloadFiles(bool force)
{
    int reloaded = 0;
    for (TexMap* image : m_images) {
        if (!image || !image->IsFile())
            continue;
        TexFileData file;
        // This first read serves only the size and time comparison; the second one, with true,
        // happens just for files that will be recreated.
        if (!ReadTexFile(image->fileName, false, file)) {
            LogLine(LOG_INFO, CStr("error reloading texture: cannot open ") + image->fileName);
            continue;
        }
        if (!force && file.size == image->fileSize && file.time == image->fileTime)
            continue;
        if (!ReadTexFile(image->fileName, true, file)) {
            LogLine(LOG_INFO, CStr("error reloading texture: cannot open ") + image->fileName);
            continue;
        }
        int32_t kind = 0;
        int resourceType = 0;
        D3DFORMAT fileFormat = D3DFMT_UNKNOWN;
        KindOfFile(file, kind, resourceType, fileFormat);
        // Entries and descriptions rely on the kind, so a file that turned from 2D into cube, for
        // instance, is skipped and the old texture stays.
        if (kind != image->kind) {
            LogLine(LOG_INFO, CStr("error reloading texture: types do not match for ") + image->fileName);
            continue;
        }
        IDirect3DBaseTexture9* texture = nullptr;
        const HRESULT result = CreateTextureFromFile(m_device.m_pDevice, file, kind, image->loadFlags,
                                                     D3DFORMAT(image->requestedFormat), &texture);
        // The old texture is let go only after the new one exists, so a failed reload leaves the
        // image usable.
        if (result != D3D_OK) {
            g_Kernel->Printf("error reloading texture: CreateTextureFromFileInMemoryEx error: %s file: %s",
                             GetResultName(result), image->fileName.c_str());
            continue;
        }
        // The image is renewed in place: entries, slot and name cache keep pointing at it.
        if (image->texture) {
            Unbind(image->texture);
            image->texture->Release();
        }
        image->texture = texture;
        image->pool = D3DPOOL_MANAGED;
        image->usage = 0;
        image->fileSize = file.size;
        image->fileTime = file.time;
        Describe(*image);
        ++reloaded;
    }
    return reloaded;
}

}  // namespace tkx
