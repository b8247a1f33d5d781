// The interface's table of named images: icon pairs (two texture handles of the render device,
// variant 0 and 1, -1 for none) by string id, global ones and the current level's. A lookup
// takes the level icon first. Icon files: root "icons", "Item" children with "id", "file"
// (variant 0) and "file1" (variant 1). Each pair holds one reference on each valid handle; every
// change of a handle first waits for the render thread. Main thread only.
#pragma once
#include "Core/stringtkx.h"

#include <map>
#include <memory>

namespace tkx {
class IDevice;
}

class ObjectsIcons {
public:
    struct IconPair {
        int textures[2] = {-1, -1};
    };

    explicit ObjectsIcons(tkx::IDevice* device) : m_device(device) {}
    ~ObjectsIcons() { Clear(true); }
    ObjectsIcons(const ObjectsIcons&) = delete;
    ObjectsIcons& operator=(const ObjectsIcons&) = delete;

    // Reads one icon file into the global or the level map; false when the file fails or any
    // item was not entered.
    bool Load(const CStr& fileName, bool global);
    // Enters the pair under the id, replacing (and releasing) a pair of the same id; false for a
    // null pair or an empty id.
    bool AddIcon(const CStr& id, std::unique_ptr<IconPair> pair, bool global);
    // The texture of the variant (0 or 1): the level icon first, then the global one; -1 when
    // missing.
    int GetIcon(const CStr& id, int variant) const;
    // Drops the level icons; full drops the global ones too.
    void Clear(bool full);

private:
    using IconMap = std::map<CStr, std::unique_ptr<IconPair>>;

    // Loads the file into one variant of the pair; false for no texture.
    bool SetIconTexture(int variant, IconPair& pair, const CStr& fileName);
    void ReleasePair(IconPair& pair);
    void ClearMap(IconMap& icons);

    tkx::IDevice* m_device;
    IconMap m_globalIcons;
    IconMap m_levelIcons;
};
