// The effects cache of the particles server: every particle system of the game in its fixed
// binary form, built in one sequential read. Little-endian: the version (2), the system count,
// then per system its item name in 50 bytes, the 620-byte system record, the attractor count and
// the 216-byte attractor records. Every read is checked against what the file still holds.
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/file/FileServer.h"
#include "Core/file/IFile.h"
#include "Engine/particles/ParticleRecords.h"
#include "Engine/particles/ParticleSystem.h"
#include "Engine/scene/servers/ParticlesServer.h"

#include <algorithm>
#include <cstring>
#include <memory>

using namespace tkx;

namespace particlecache {

constexpr size_t kNameField = 50;

// A short read counts as a failure, even though part of the buffer may have been filled.
bool ReadExactly(IFile& file, void* buffer, size_t size)
{
    return file.Read(buffer, uint32_t(size)) == size;
}

// Puts the word together byte by byte, so the result doesn't depend on the machine's byte order:
// 02 00 00 00 gives 2.
bool ReadWord(IFile& file, uint32_t& value)
{
    uint8_t bytes[4];
    if (!ReadExactly(file, bytes, sizeof(bytes)))
        return false;
    value = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
    return true;
}

void WriteWord(IFile& file, uint32_t value)
{
    const uint8_t bytes[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
    file.Write(bytes, sizeof(bytes));
}

// The system of the record's class, read from the records.
ParticleSystem* CreateFromRecords(const ParticleSystemRecord& record, const Vector<AttractorRecord>& attractors)
{
    // The record's own class name decides which object New makes, so it is read before the rest of
    // the record is applied.
    const CStr className = RecordReader(record.data(), record.size()).Text(systemrecord::kClassName, systemrecord::kNameSize);
    ParticleSystem* system = ParticleSystem::New(className.c_str());
    system->ReadFromRecord(record, attractors);
    return system;
}

}  // namespace particlecache

// Sets the loaded flag only after the whole file was read, so after a fallback a later call tries
// the file again.
void ParticlesServer::LoadCache(DescriptorList& descriptors)
{
    if (m_cacheLoaded)
        return;
    std::unique_ptr<IFile> file(g_Kernel->GetFileServer()->CreateFile());
    if (!file || !file->Open(kCachePath, FILE_READ) || !file->IsOpen()) {
        LoadRequestedItems(descriptors);
        return;
    }
    uint32_t version = 0;
    // The version is checked before anything else is read, because the record sizes below hold for
    // this one layout only.
    if (!particlecache::ReadWord(*file, version) || version != kCacheVersion) {
        file->Close();
        LoadRequestedItems(descriptors);
        return;
    }
    const bool read = ReadCacheEntries(*file);
    file->Close();
    if (!read) {
        LogLine(LOG_ERROR, CStr("Error: particle cache is damaged: ") + kCachePath);
        LoadRequestedItems(descriptors);
        return;
    }
    m_cacheLoaded = true;
}

bool ParticlesServer::ReadCacheEntries(IFile& file)
{
    // The list may already hold items; only those from this index on belong to this read and are
    // removed if it fails.
    const int firstNew = GetItemCount();
    uint32_t count = 0;
    bool whole = particlecache::ReadWord(file, count);
    ParticleSystemRecord record{};
    Vector<AttractorRecord> attractors;
    for (uint32_t entry = 0; whole && entry < count; ++entry) {
        // One byte longer than the field and zeroed, so a name that fills all 50 bytes still ends
        // in a null.
        char name[particlecache::kNameField + 1] = {};
        uint32_t attractorCount = 0;
        whole = particlecache::ReadExactly(file, name, particlecache::kNameField) &&
                particlecache::ReadExactly(file, record.data(), record.size()) &&
                particlecache::ReadWord(file, attractorCount);
        if (!whole)
            break;
        // Checked before the vector is sized, so a damaged count can't ask for a huge allocation.
        // The product is taken in 64 bits: 20,000,000 records of 216 bytes are 4,320,000,000
        // bytes, which would wrap in 32 bits to 25,032,704 and could pass.
        const int64_t left = int64_t(file.GetSize()) - file.Tell();
        if (left < 0 || uint64_t(attractorCount) * kAttractorRecordSize > uint64_t(left)) {
            whole = false;
            break;
        }
        attractors.assign(attractorCount, AttractorRecord{});
        for (AttractorRecord& attractor : attractors)
            whole = whole && particlecache::ReadExactly(file, attractor.data(), attractor.size());
        if (!whole)
            break;
        const CStr itemName(name);
        AppendItem(particlecache::CreateFromRecords(record, attractors), itemName, itemName, itemName);
    }
    if (whole)
        return true;
    // The list holds bare payload pointers, so the systems are deleted before their entries are
    // cut off.
    for (int item = GetItemCount() - 1; item >= firstNew; --item)
        delete static_cast<ParticleSystem*>(Items()[item].payload);
    Items().resize(firstNew);
    return false;
}

void ParticlesServer::SaveCache()
{
    std::unique_ptr<IFile> file(g_Kernel->GetFileServer()->CreateFile());
    if (!file || !file->Open(kCachePath, FILE_WRITE) || !file->IsOpen())
        return;
    particlecache::WriteWord(*file, kCacheVersion);
    particlecache::WriteWord(*file, uint32_t(GetItemCount()));
    ParticleSystemRecord record{};
    Vector<AttractorRecord> attractors;
    for (const Item& item : Items()) {
        // The record is reused, so it is zeroed to keep bytes of the previous system out of this
        // one.
        record.fill(0);
        static_cast<const ParticleSystem*>(item.payload)->WriteToRecord(record, attractors);
        char name[particlecache::kNameField] = {};
        // The item id is what is saved, cut to 50 bytes; a shorter one is padded with zeros by the
        // buffer.
        std::memcpy(name, item.id.c_str(), std::min(particlecache::kNameField, size_t(item.id.Length())));
        file->Write(name, sizeof(name));
        file->Write(record.data(), uint32_t(record.size()));
        particlecache::WriteWord(*file, uint32_t(attractors.size()));
        for (const AttractorRecord& attractor : attractors)
            file->Write(attractor.data(), uint32_t(attractor.size()));
    }
    file->Close();
}
