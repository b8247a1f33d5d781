// The prototype manager loads every prototype of the game from the game objects file and the
// files it includes (Folder elements), numbers them densely in reading order and answers lookups
// by name and id. The record of each prototype comes from a factory of record kinds by class
// name (the game's class table).
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"

namespace tkx::cmn {
class XmlFile;
class XmlNode;
}  // namespace tkx::cmn

namespace ai {

class PrototypeInfo;

class PrototypeManager : public tkx::KernelHeap {
public:
    using RecordFactory = PrototypeInfo* (*)(const CStr& className);
    // Told the id of every prototype the refresh pass has refreshed.
    using RefreshObserver = void (*)(int id);

    explicit PrototypeManager(RecordFactory factory);
    ~PrototypeManager();
    PrototypeManager(const PrototypeManager&) = delete;
    PrototypeManager& operator=(const PrototypeManager&) = delete;

    void LoadFromFile(const char* path);
    // The prototypes of another file after those loaded (a tool's own besides the game's).
    void AddFromFile(const char* path);
    void Refresh(const char* path);
    void SetRefreshObserver(RefreshObserver observer) { m_refreshObserver = observer; }
    void Clear();

    int GetPrototypeId(const CStr& name) const;
    int GetPrototypeIdByName(const char* name) const { return GetPrototypeId(CStr(name)); }
    // As GetPrototypeId, without a log line for an unknown name.
    int FindPrototypeId(const CStr& name) const;
    CStr GetPrototypeName(int id) const;
    PrototypeInfo* GetPrototypeInfo(int id) const;
    int GetCount() const { return static_cast<int>(m_prototypes.size()); }
    // The ids, in id order, of the prototypes whose resource type is the given one or descends
    // from it; none while the resource types are not installed.
    void GetPrototypeIdsByResourceType(int resourceType, tkx::Vector<int32_t>& ids) const;

    CStr GetLocalizedName(const CStr& name) const;
    CStr GetLocalizedPrototypeName(int id) const { return GetLocalizedName(GetPrototypeName(id)); }
    int GetLocForm(int id) const;
    void SetLocalizedName(const CStr& name, const CStr& text) { m_localizedNames[name] = text; }
    void SetLocForm(const CStr& name, int form) { m_forms[name] = form; }

private:
    using Handler = void (PrototypeManager::*)(tkx::cmn::XmlFile*, tkx::cmn::XmlNode*);
    struct Includes;

    void ReadFile(const CStr& path, Handler handler, Includes& includes);
    void ReadChildren(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* parent, const CStr& folder, Handler handler,
                      Includes& includes);
    void LoadPrototype(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node);
    void RefreshPrototype(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node);
    PrototypeInfo* FindByName(const CStr& name) const;

    tkx::Map<CStr, CStr> m_localizedNames;
    tkx::Map<CStr, int32_t> m_forms;
    tkx::Map<CStr, int32_t> m_nameToId;
    // The id of the first prototype of each name, which lookups during loading find.
    tkx::Map<CStr, int32_t> m_firstByName;
    tkx::Vector<PrototypeInfo*> m_prototypes;
    int32_t m_loadingDepth = 0;
    RecordFactory m_factory;
    RefreshObserver m_refreshObserver = nullptr;
};

// The game's prototype manager; null while there is none.
PrototypeManager* GetPrototypeManager();
void SetPrototypeManager(PrototypeManager* manager);

}  // namespace ai
