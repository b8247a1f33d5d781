// The base of every prototype record: the settings shared by all objects made from one named
// prototype of the game objects file. Each game class has its own record kind derived from it
// that adds the class's settings and creates the class's objects.
#pragma once
#include "Core/Allocate.h"
#include "Core/stringtkx.h"

namespace tkx {
struct Class;
}
namespace tkx::cmn {
class XmlFile;
class XmlNode;
}  // namespace tkx::cmn

namespace ai {

class Obj;

class PrototypeInfo : public tkx::KernelHeap {
public:
    PrototypeInfo() = default;
    PrototypeInfo(const PrototypeInfo&) = default;
    PrototypeInfo& operator=(const PrototypeInfo&) = default;
    virtual ~PrototypeInfo() = default;

    // Reads the base attributes; a kind reads its own after it and returns false to refuse.
    virtual bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node);
    // The parent's id after the whole file is loaded (0 without a parent).
    virtual int ResolveParent();
    virtual void RefreshFromXml(tkx::cmn::XmlFile*, tkx::cmn::XmlNode*) {}
    virtual Obj* CreateObject() const = 0;
    virtual int GetPrice() const { return m_price; }
    // Kinds that allow parent prototypes copy the base fields and their own here.
    virtual void CopyFrom(const PrototypeInfo& parent);

    // Starts this record as a copy of its parent; a parent of another class is not read.
    void Copy(const PrototypeInfo& parent);
    CStr GetDescription() const;
    bool IsKindOf(const tkx::Class* cl) const;

    const CStr& GetClassName() const { return m_className; }
    void SetClassName(const CStr& name) { m_className = name; }
    const CStr& GetName() const { return m_name; }
    int GetId() const { return m_id; }
    void SetId(int id) { m_id = id; }
    int GetResourceType() const { return m_resourceType; }
    bool IsUpdating() const { return m_isUpdating; }
    bool IsVisibleInEncyclopedia() const { return m_visibleInEncyclopedia; }
    bool GetApplyAffixes() const { return m_applyAffixes; }
    bool CanBeDroppedFromEnemies() const { return m_canBeDroppedFromEnemies; }
    bool IsAbstract() const { return m_abstract; }
    const CStr& GetParentName() const { return m_parentName; }
    int GetParentId() const { return m_parentId; }
    tkx::Class* GetClass() const { return m_class; }

protected:
    // Logs that no objects of the class can be made for this prototype and gives null: the
    // create operation of a record whose class makes none here.
    Obj* RefuseToCreate() const;

    CStr m_className;
    CStr m_name;
    int32_t m_id = -1;
    int32_t m_resourceType = -1;
    bool m_isUpdating = true;
    bool m_visibleInEncyclopedia = true;
    bool m_applyAffixes = true;
    bool m_canBeDroppedFromEnemies = true;
    int32_t m_price = 0;
    bool m_abstract = false;
    CStr m_parentName;
    int32_t m_parentId = -1;
    tkx::Class* m_class = nullptr;
};

}  // namespace ai
