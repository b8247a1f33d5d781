// The record kind of a game class whose own record kind is not in the build: it reads and keeps
// the base fields only, so the class's prototypes load, are numbered and can be looked up. It
// makes no objects (there is no object class to make them from). A class that takes parent
// prototypes starts its records as a copy of the parent's base fields.
#pragma once
#include "GameLogic/Objects/Base/PrototypeInfo.h"

namespace ai {

class BaseFieldsPrototypeInfo final : public PrototypeInfo {
public:
    explicit BaseFieldsPrototypeInfo(bool copiesParent) : m_copiesParent(copiesParent) {}

    // Logs that the class has no objects and gives null.
    Obj* CreateObject() const override;
    void CopyFrom(const PrototypeInfo& parent) override;

private:
    bool m_copiesParent;
};

}  // namespace ai
