// The static descriptions the level information manager reads once at start-up: one LevelInfo
// per level (names, texts, pictures, loading-screen splashes, music blocks, north, the
// multiplayer and game-level flags) from the "LevelInfo" elements of the level-info files, and
// one CheckpointInfo per checkpoint from the "CheckpointInfo" elements of the checkpoint file.
// A LevelInfo holds one reference on each of its four picture textures (-1 = none): images 1, 2
// and descr are loaded with the description, image 0 on demand. Main thread only.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/math/CVector.h"
#include "Core/stringtkx.h"

namespace tkx::cmn {
class XmlFile;
class XmlNode;
}  // namespace tkx::cmn

class LevelInfo {
public:
    LevelInfo() = default;
    ~LevelInfo();
    LevelInfo(const LevelInfo&) = delete;
    LevelInfo& operator=(const LevelInfo&) = delete;

    // One "LevelInfo" element; false (with its log line) without "name" or "file".
    bool LoadFromXml(tkx::cmn::XmlNode* node, tkx::cmn::XmlFile* file);
    // Loads image 0 when it is named and not loaded yet; false only when that load fails.
    bool EnsureImage0Texture();

    CStr name;
    CStr fullName;
    CStr file;
    CStr diz0, diz1;
    CStr image0, image1, image2, imageDescr;
    tkx::Vector<CStr> splashes;
    tkx::Vector<CStr> musicBlocks;
    int image0Texture = -1, image1Texture = -1, image2Texture = -1, imageDescrTexture = -1;
    CVector north {0.0f, 0.0f, -1.0f};
    bool multiplayer = false;
    bool gamelevel = true;
};

struct CheckpointInfo {
    // One "CheckpointInfo" element; false (with its log line) without "id" or "levelName".
    bool LoadFromXml(tkx::cmn::XmlNode* node, tkx::cmn::XmlFile* file);

    CStr id;
    CStr fullName;
    CStr levelName;
    CStr diz;
};
