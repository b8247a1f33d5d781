// The tagged model file tests: models read from draft files built with the draft-writer library
// (DraftFixture.h), written with SaveGAM and read back with LoadGAM, and the chunks of a written
// file taken apart, changed and put together again.
#pragma once
#include "Core/file/ChunkFile.h"
#include "Engine/DraftModel/DraftFixture.h"

#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace gamfixture {

using namespace draftfixture;

// Every chunk id a tagged file may hold, in the order they are written.
inline constexpr uint32_t kGamChunkIds[] = {1, 2, 4, 8, 15, 256, 16, 32, 64, 128, 240};

// The type, version and chunks of a chunk file.
struct ChunkSet {
    std::string type;
    uint32_t version = 0;
    std::map<uint32_t, std::string> chunks;

    bool Read(const std::string& path)
    {
        tkx::ChunkFile file;
        if (file.Open(path.c_str(), tkx::ChunkFile::MODE_MAP) != tkx::ChunkFile::RESULT_OK)
            return false;
        const char* name = nullptr;
        file.GetType(name);
        type = name;
        file.GetVersion(version);
        chunks.clear();
        for (const uint32_t id : kGamChunkIds) {
            tkx::ChunkFile::ChunkInfo info = {};
            if (file.GetChunkInfo(id, info) == tkx::ChunkFile::RESULT_OK)
                chunks[id] = std::string(reinterpret_cast<const char*>(info.body), info.size);
        }
        file.Close();
        return true;
    }
    bool Write(const std::string& path) const
    {
        tkx::ChunkFile file;
        bool ok = file.Open(path.c_str(), tkx::ChunkFile::MODE_WRITE) == tkx::ChunkFile::RESULT_OK &&
                  file.SetType(type.c_str()) == tkx::ChunkFile::RESULT_OK &&
                  file.SetVersion(version) == tkx::ChunkFile::RESULT_OK;
        for (const uint32_t id : kGamChunkIds) {
            const auto found = chunks.find(id);
            if (found == chunks.end())
                continue;
            ok = ok && file.AddChunk(id) == tkx::ChunkFile::RESULT_OK;
            if (!found->second.empty())
                ok = ok && file.Write(id, uint32_t(found->second.size()), found->second.data()) == tkx::ChunkFile::RESULT_OK;
        }
        return file.Close() == tkx::ChunkFile::RESULT_OK && ok;
    }
    template <class T> void Put(uint32_t id, size_t offset, T value)
    {
        std::memcpy(&chunks.at(id).at(offset), &value, sizeof value);
    }
    template <class T> T Get(uint32_t id, size_t offset) const
    {
        T value{};
        std::memcpy(&value, &chunks.at(id).at(offset), sizeof value);
        return value;
    }
};

class GamTest : public DraftTest {
protected:
    // The draft model read and written as "<name>.gam" below the test's folder; its path.
    std::string SaveAsGam(const dw::Model& description, const std::string& name = "model")
    {
        EXPECT_TRUE(Load(description));
        return SaveModelAsGam(*m_model, name);
    }
    std::string SaveModelAsGam(const tkx::AnimatedModel& model, const std::string& name = "model")
    {
        const std::string path = m_folder / (name + ".gam");
        EXPECT_TRUE(model.SaveGAM(path.c_str()));
        return path;
    }
    // A fresh model with the fixture's flags, read from the tagged file.
    std::unique_ptr<tkx::AnimatedModel> LoadGam(const std::string& path, bool useNextActions = true,
                                                bool* loaded = nullptr)
    {
        auto model = std::make_unique<tkx::AnimatedModel>();
        model->m_LoadAllSkins = m_loadAllSkins;
        const bool ok = model->LoadGAM(path.c_str(), useNextActions);
        if (loaded)
            *loaded = ok;
        return model;
    }
};

}  // namespace gamfixture
