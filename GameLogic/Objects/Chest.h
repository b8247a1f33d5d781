// A Chest is a box lying in the world that holds objects and money: what a destroyed vehicle
// drops, and what a vehicle leaves behind when it drives away from the things it unloaded
// (GeomRepository::ReturnItemsToChests makes one from the prototype "chest"). Its contents are its
// child objects, mirrored in a grid inventory of 200 x 2000 cells so that vehicles move them with
// the repository transfers (GeomRepository.h): a vehicle takes them with TakeChestItems, which
// leaves each object the chest as its parent, and the chest reclaims its own when the vehicle
// gives them back.
//
// A chest removes itself when reclaiming leaves it without objects and money, and one whose
// prototype gives a LifeTime disappears once that time has run out in an update after a frame in
// which its node was not drawn. Removing a chest removes the objects it holds.
//
// As data (ChestData.cpp): the property Money (12), saved with the object when it is not 0, and
// the life time left, "ChestLifeTime" in the runtime element of saved games. The repository is not
// saved: the children are, and loading them fills it again. Objects come only from prototypes.
#pragma once
#include "Core/ref_ptr.h"
#include "GameLogic/Objects/Base/SimplePhysicObj.h"

namespace ai {

class ChestPrototypeInfo;
class GeomRepository;

class Chest : public SimplePhysicObj {
public:
    static constexpr int kRepositoryWidth = 200;
    static constexpr int kRepositoryHeight = 2000;

    // The simple object with its box, the prototype's life time, an empty repository, no money and
    // the body's auto-disabling on.
    explicit Chest(const ChestPrototypeInfo* prototype);
    ~Chest() override;
    // Asserts "Object cannot be cloned" and gives null.
    Object* Clone() const override;

    // The objects held are removed with the chest.
    void Remove() override;
    // SimplePhysicObj's, then the life time counts down.
    void Update(float dt, int updateKind) override;
    using SimplePhysicObj::AddChild;
    using SimplePhysicObj::RemoveChild;
    // Obj's; the object then has the chest as its parent and its item goes into the repository
    // from row 0 (an object whose item does not fit stays a child without an item).
    bool AddChild(Obj* child) override;
    bool CanAddChild(const tkx::Class*) const override { return true; }
    // Obj's; a child held in the repository is taken out of it, with notification, and left
    // without a parent: true. False otherwise.
    bool RemoveChild(Obj* child) override;
    // On the ground below the point (with the objects there) while the body is not active.
    void _SetPosition(const CVector& position) override;

    void GetPropertyNames(tkx::Set<CStr>& names) const override;
    void GetPropertyIds(tkx::Set<int>& ids) const override;
    int GetPropertyId(const char* name) const override;
    CStr GetPropertyName(int id) const override;
    // Money stores the value as it comes, unrounded.
    bool SetPropertyById(int id, const tkx::AIParam& value) override;
    bool GetPropertyByIndex(int id, tkx::AIParam& value) const override;
    bool GetDefaultPropertyByIndex(int id, tkx::AIParam& value) const override;
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;

    // While a vehicle takes the chest's objects: Obj's removal from the children, then the item
    // leaves the repository without notification and the object keeps the chest as its parent, so
    // that the chest can reclaim it; true. False for an object the repository does not hold.
    bool RemoveFromRepository(Obj* obj);
    // Takes the chest's own objects (with takeParentless also those without a parent) out of the
    // repository into its own, drops the repository's emptied items and, when that leaves the
    // chest without objects and money, removes the chest.
    void ReclaimItems(GeomRepository* repository, bool takeParentless);

    // Rounded away from zero to a multiple of 5.
    void SetMoney(int amount);
    int GetMoney() const { return m_money; }
    // No item in the repository and no money.
    bool IsEmpty() const;
    GeomRepository* GetRepository() const { return m_repository.get(); }
    float GetLifeTime() const { return m_lifeTime; }

    // The property name Money.
    static void RegisterProperties();

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    const ChestPrototypeInfo* GetChestPrototype() const;
    // The index of the object's item in the repository while the chest is its parent, else -1.
    int HeldIndexOf(const Obj* obj) const;
    // The life time is over and the chest's node was not drawn in the previous frame.
    bool HasExpired() const;

    ref_ptr<GeomRepository> m_repository;
    int32_t m_money = 0;
    float m_lifeTime;
};

}  // namespace ai
