// The server lists of a level: two XML files (the level's own list and a common one shared by
// every level) that name, for each of the eight listed data servers, the items to load. The
// world loader calls LoadServers right after the landscape (a false result fails the level
// load), then loads the prefabs and calls RefreshServers before the world's nodes are read.
//
// File format: root element "Servers"; under it one element per server named by its type name
// (kTypeNames, also the id of the server's display name among the interface strings); under a
// server element "Item" elements with "id", "file" and "params". On reading each server takes
// the first element of its name (order and other elements are ignored); on writing the eight
// elements are written in list order.
//
// The application owns the servers and hands them over in list order. The loader draws its
// progress either as a bare bar on the render device or through the application's
// loading-screen operation; both, the interface strings and the screen-rectangle drawer are
// given by their owners and may be absent (no progress drawn; ids shown as they are).
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/ref_ptr.h"
#include "Core/stringtkx.h"
#include "Engine/scene/servers/DataServer.h"

#include <array>
#include <cstdint>

namespace tkx {
class IDevice;
class IUiStrings;
}  // namespace tkx

class ServerLists {
public:
    static constexpr int kServerCount = 8;
    static constexpr int kModelServer = 0;
    static const char* const kTypeNames[kServerCount];
    static constexpr const char* kDefaultLevelList = "data\\models\\servers.xml";
    static constexpr const char* kDefaultCommonList = "data\\models\\commonservers.xml";
    static constexpr uint32_t kBarColour = 0xFFAAAAAA;

    // The screen-sprite drawer: a rectangle in pixels with its texture corners and one colour.
    using SpriteRectDrawer = void (*)(float left, float top, float uLeft, float vTop, float right, float bottom,
                                      float uRight, float vBottom, uint32_t colour);
    using Servers = std::array<DataServer*, kServerCount>;

    // The eight servers in list order (animated models, lights, sprites, particles, sounds,
    // music, projectors, decals); a null entry is skipped by every operation.
    explicit ServerLists(const Servers& servers) : m_servers(servers) {}

    void SetDevice(tkx::IDevice* device) { m_device = device; }
    void SetUiStrings(const tkx::IUiStrings* strings) { m_strings = strings; }
    void SetSpriteRectDrawer(SpriteRectDrawer drawer) { m_drawSpriteRect = drawer; }
    void SetLoadingScreen(DataServer::ProgressCallback loadingScreen) { m_loadingScreen = std::move(loadingScreen); }

    // Fills the servers from the two lists (an empty path reads the fallback without a
    // message); false only when a list and its fallback cannot be opened, and then no server
    // is loaded. plainProgressBar draws the bare bar, otherwise the loading screen is used.
    bool LoadServers(const CStr& levelListPath, const CStr& commonListPath, bool plainProgressBar);
    // The document and its "Servers" element from path, else from defaultPath; failures are
    // logged ("Load servers: " and the reader's error text, or "Load servers: cannot find
    // Servers"). False when the fallback fails too.
    static bool OpenServerList(const CStr& path, const CStr& defaultPath, ref_ptr<tkx::cmn::XmlFile>& file,
                               ref_ptr<tkx::cmn::XmlNode>& root);
    // Refresh on each server in list order.
    void RefreshServers();
    // Every item of every server; false (and a log line) when the file cannot be written.
    bool SaveServers(const CStr& path);
    // The model items used by the nodes of the current scene plus the extras, in ascending
    // index order; the other seven elements stay empty.
    bool SaveUsedServers(const CStr& path, const tkx::Set<int>& extraModelItems);
    // The bare progress display: a grey bar along the bottom of the screen (the text is not
    // drawn), one whole frame presented.
    void DrawLoadingBar(int percent, const CStr* text);

    DataServer* GetServer(int position) const { return m_servers[size_t(position)]; }

private:
    CStr DisplayName(const char* typeName) const;
    bool WriteDocument(tkx::cmn::XmlFile* document, const CStr& path);
    void CollectUsedItems(std::array<tkx::Set<int>, kServerCount>& used) const;

    Servers m_servers;
    tkx::IDevice* m_device = nullptr;
    const tkx::IUiStrings* m_strings = nullptr;
    SpriteRectDrawer m_drawSpriteRect = nullptr;
    DataServer::ProgressCallback m_loadingScreen;
};
